/*
 * Keeps the installed translator in a file-level pointer, never deleted here; asking before
 * install, or after installing null, raises ObjectNotSet.
 */
#include "TextTranslator.h"

#include "SornError.h"

namespace {
TextTranslator *installedTranslator = nullptr;
}

void TextTranslator::install(TextTranslator *translator) { installedTranslator = translator; }

TextTranslator &TextTranslator::installed()
{
    if (!installedTranslator)
        raiseError(ErrNo::ObjectNotSet);
    return *installedTranslator;
}
