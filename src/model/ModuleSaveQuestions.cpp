/*
 * Holds the installed questions in one file-level pointer, not owned; installed() raises
 * ObjectNotSet rather than returning null.
 */
#include "ModuleSaveQuestions.h"

#include "SornError.h"

namespace {
ModuleSaveQuestions *installedQuestions = nullptr;
}

void ModuleSaveQuestions::install(ModuleSaveQuestions *questions) { installedQuestions = questions; }

ModuleSaveQuestions &ModuleSaveQuestions::installed()
{
    if (!installedQuestions)
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No module save questions are installed."));
    return *installedQuestions;
}
