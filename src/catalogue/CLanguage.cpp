/*
 * Fills three case-insensitive text tables from the database for one language and the region,
 * answers control, GUID and article-number lookups from them, and asks the database afresh for
 * each item-group name. Create must run first; until then every table is empty and each lookup
 * gives its fallback. GUID and article keys are stored and sought with the same "K" prefix, and
 * every key passes through add and find, which case-fold it, so a lookup matches whatever letter
 * case the database used. gLanguage holds the single program-wide instance and removes it from
 * TextTranslator before freeing it.
 */
#include "CLanguage.h"

#include "CDBCon.h"
#include "CatalogueLists.h"
#include "ErrorFrame.h"
#include "SornError.h"
#include "modError.h"
#include "modLanguage.h"
#include "modMain.h"

#include <memory>

namespace {

// Put before GUID and article keys both when they are stored and when they are sought, so the two
// sides match.
const QString keyPrefix = QStringLiteral("K");

QString textOrEmpty(const QVariant &value) { return value.isNull() ? QString() : value.toString(); }

// A whole number from the database as decimal text ("12", never "12.0").
QString idText(const QVariant &value)
{
    // A whole number such as 12.0 comes back as "12", which matches the QString::number(articleId)
    // key built in TranslateArticleNo; a value that is not a whole number falls back to its plain
    // text.
    bool ok = false;
    const qlonglong id = value.toLongLong(&ok);
    return ok ? QString::number(id) : value.toString();
}

// Counts only spaces, so tabs and line breaks stay part of the key; for "  Save " it gives 2.
qsizetype leadingBlanks(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n] == u' ')
        ++n;
    return n;
}

// Counts spaces from the end; for "  Save " it gives 1, and for an all-blank text its whole
// length.
qsizetype trailingBlanks(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && text[text.size() - 1 - n] == u' ')
        ++n;
    return n;
}

} // namespace

template <typename Record>
void CLanguage::add(Texts<Record> &texts, const QString &key, const QString &text)
{
    // Keys are case-folded here, so "Save" and "SAVE" collide: the second one raises
    // KeyAlreadyPresent, which Create turns into its error box and false.
    const QString folded = key.toCaseFolded();
    if (texts.contains(folded))
        raiseError(ErrNo::KeyAlreadyPresent);
    texts.insert(folded, Record{text});
}

template <typename Record>
const Record *CLanguage::find(const Texts<Record> &texts, const QString &key)
{
    // Returns a pointer into the hash, valid only while that table is not changed.
    const auto found = texts.constFind(key.toCaseFolded());
    return found == texts.constEnd() ? nullptr : &found.value();
}

bool CLanguage::Create(CDBCon &connection, int32_t languageId)
{
    // Stored before any query, so TranslateItemGroup can use the connection and LangId reports the
    // language even when a later step of the load fails.
    connection_ = &connection;
    languageId_ = languageId;
    const QString language = QString::number(languageId);
    try {
        ResultSet rows = connection.GetRecordset(QStringLiteral("select code from languages where id = ") + language);
        rows.value(QStringLiteral("code"));

        rows = connection.GetRecordset(
            QStringLiteral("select ct.text, c.name from control_texts ct, controls c where c.id = ct.control_id and ct.language_id = ")
            + language);
        while (!rows.atEnd()) {
            // Each "%n" in a control text becomes a CR-LF line break before the text is stored.
            const QString text = modLanguage::ReplaceAll(textOrEmpty(rows.value(QStringLiteral("text"))), QStringLiteral("%n"),
                                                         QStringLiteral("\r\n"));
            add(controlTexts_, rows.value(QStringLiteral("name")).toString(), text);
            rows.next();
        }

        rows = connection.GetRecordset(QStringLiteral("select * from translations where lang_id = ") + language);
        while (!rows.atEnd()) {
            add(guidTexts_, keyPrefix + rows.value(QStringLiteral("guid")).toString(), textOrEmpty(rows.value(QStringLiteral("text"))));
            rows.next();
        }

        rows = connection.GetRecordset(QStringLiteral("select * from article_translations where region_id = ")
                                       + QString::number(gRegionId()));
        while (!rows.atEnd()) {
            const QVariant text = rows.value(QStringLiteral("text"));
            // Unlike the other tables, a NULL article number aborts the whole load instead of
            // giving an empty text.
            if (text.isNull())
                raiseError(ErrNo::InvalidNull);
            add(articleNumbers_, keyPrefix + idText(rows.value(QStringLiteral("article_id"))), text.toString());
            rows.next();
        }
        return true;
    } catch (...) {
        // A failed query has shown the connection's box already.
        const FailureInfo failure = describeFailure(std::current_exception());
        // The box is shown at most once per failure: here only when the failing step has not shown
        // one already.
        if (!failure.shown)
            modError::ShowErrorBox(QStringLiteral("CLanguage::Create"), standardErrorText(failure.number), QString());
        return false;
    }
}

QString CLanguage::TranslateControl(const QString &key)
{
    const qsizetype lead = leadingBlanks(key);
    // An empty or all-blank key is returned as it is; this also keeps the length passed to mid
    // from going negative, since lead and trail would both equal the size.
    if (lead == key.size())
        return key;
    const qsizetype trail = trailingBlanks(key);
    const CDBControlText *found = find(controlTexts_, key.mid(lead, key.size() - lead - trail));
    if (!found)
        return key;
    // Example: "  Save " is looked up as "Save" and, when its text is "Store", comes back as "
    // Store ".
    return QString(lead, u' ') + found->gText + QString(trail, u' ');
}

QString CLanguage::Translate(const QString &guid) const
{
    const CDBTranslation *found = find(guidTexts_, keyPrefix + guid);
    return found ? found->gText : guid;
}

QString CLanguage::TranslateArticleNo(int32_t articleId) const
{
    // A region number found here wins over the article's own number and is upper-cased; the
    // article's own number is returned as stored.
    if (const CDBArticleNoTranslation *found = find(articleNumbers_, keyPrefix + QString::number(articleId)))
        return found->gText.toUpper();
    const std::shared_ptr<CDBArticle> article = gDBArticles().items(articleId);
    return article ? article->gArticleId : QStringLiteral("-1");
}

QString CLanguage::TranslateItemGroup(int16_t itemGroupId) const
{
    try {
        // Before Create has stored a connection this throws, and the catch turns it into "Error".
        if (!connection_)
            raiseError(ErrNo::ObjectNotSet);
        const QString group = QString::number(itemGroupId);
        ResultSet rows = connection_->GetRecordset(QStringLiteral("spGetItemGroupDesc ") + QString::number(languageId_)
                                                   + QStringLiteral(", ") + group);
        QVariant name;
        // No row from the procedure means the language has no name for the group, so the group's
        // own item_groups name is read instead.
        if (rows.atEnd()) {
            rows = connection_->GetRecordset(QStringLiteral("select name from item_groups where id = ") + group);
            name = rows.value(QStringLiteral("name"));
        } else {
            name = rows.value(QStringLiteral("description"));
        }
        if (name.isNull())
            raiseError(ErrNo::InvalidNull);
        return name.toString();
    } catch (...) {
        // Every failure, a NULL name included, yields the literal "Error" without an error box.
        return QStringLiteral("Error");
    }
}

namespace {

std::unique_ptr<CLanguage> &programLanguage()
{
    // A function-local static, so the pointer exists from the first call and gLanguage can make a
    // new instance after the release hook has reset it.
    static std::unique_ptr<CLanguage> language;
    return language;
}

} // namespace

CLanguage &gLanguage()
{
    std::unique_ptr<CLanguage> &language = programLanguage();
    // The release hook is registered only when an instance is made, so each instance gets one
    // hook; a call after the release makes a new instance and a new hook.
    if (!language) {
        language = std::make_unique<CLanguage>();
        modMain::AddReleaseHook([] {
            std::unique_ptr<CLanguage> &held = programLanguage();
            try {
                // Uninstalled only when this very instance is the installed translator, so any
                // other translator is left in place.
                if (&TextTranslator::installed() == held.get())
                    TextTranslator::install(nullptr);
            } catch (const SornError &) {
                // Nothing installed.
            }
            held.reset();
        });
    }
    return *language;
}
