#pragma once

#include "TextTranslator.h"

#include <QHash>
#include <QString>

#include <cstdint>

class CDBCon;

// One text of the language: of a control or message key, of a catalogue GUID, or the region's own
// number of an article.
struct CDBControlText
{
    QString gText;
};
struct CDBTranslation
{
    QString gText;
};
struct CDBArticleNoTranslation
{
    QString gText;
};

// The translation service: filled once by Create for one language and the region, then answers
// from memory. Keys are found without regard to letter case. Item-group names alone are asked of
// the database on each call.
class CLanguage : public TextTranslator
{
public:
    // Loads the language's code, control texts, GUID texts and the region's article numbers
    // (gRegionId). On any failure (a failed query, no languages row, a key met twice in any letter
    // case, a NULL article number) shows the error box "CLanguage::Create" and returns false; what
    // was loaded before the failure stays.
    bool Create(CDBCon &connection, int32_t languageId);

    int32_t LangId() const { return languageId_; }

    // The text of a key; blanks around the key are kept around the text. A missing key (an empty
    // or all-blank one included) comes back unchanged.
    QString TranslateControl(const QString &key) override;
    // The text of a catalogue GUID, or the GUID itself.
    QString Translate(const QString &guid) const;
    // The region's article number in upper case; else the article's own number; else "-1".
    QString TranslateArticleNo(int32_t articleId) const;
    // The item group's name in the language (spGetItemGroupDesc), else its item_groups name; "Error"
    // on any failure.
    QString TranslateItemGroup(int16_t itemGroupId) const;

private:
    template <typename Record>
    using Texts = QHash<QString, Record>; // keyed by the case-folded key

    template <typename Record>
    static void add(Texts<Record> &texts, const QString &key, const QString &text);
    template <typename Record>
    static const Record *find(const Texts<Record> &texts, const QString &key);

    int32_t languageId_ = 0;
    CDBCon *connection_ = nullptr;
    Texts<CDBControlText> controlTexts_;
    Texts<CDBTranslation> guidTexts_;
    Texts<CDBArticleNoTranslation> articleNumbers_;
};

// The program-wide translation service, created (empty) on first use; ReleaseGlobals releases it.
CLanguage &gLanguage();
