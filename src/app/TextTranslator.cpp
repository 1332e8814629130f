#include "TextTranslator.h"

#include "SornError.h"

namespace {
TextTranslator *current = nullptr;
}

void TextTranslator::install(TextTranslator *translator) { current = translator; }

TextTranslator &TextTranslator::installed()
{
    if (!current)
        raiseError(ErrNo::ObjectNotSet);
    return *current;
}
