#include "ModuleSaveQuestions.h"

#include "SornError.h"

namespace {
ModuleSaveQuestions *current = nullptr;
}

void ModuleSaveQuestions::install(ModuleSaveQuestions *questions) { current = questions; }

ModuleSaveQuestions &ModuleSaveQuestions::installed()
{
    if (!current)
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No module save questions are installed."));
    return *current;
}
