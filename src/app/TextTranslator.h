#pragma once

#include <QString>

// The translation of control texts, as the lower layers need it. The program installs its
// translation service at start-up; tests install a fake. Calling with none installed raises error 91.
class TextTranslator
{
public:
    virtual ~TextTranslator() = default;
    virtual QString TranslateControl(const QString &key) = 0;

    static void install(TextTranslator *translator);
    static TextTranslator &installed();
};

// The installed service's translation of a control text, by its key.
inline QString translated(const QString &key) { return TextTranslator::installed().TranslateControl(key); }
inline QString translated(const char *key) { return translated(QString::fromLatin1(key)); }
