/*
 * Builds the accessory catalogue SQL with bound parameters. The uc_rows joins are added only when
 * filtering. Values are appended in the same order as their placeholders. A search text is wrapped
 * into a LIKE pattern that uses backslash as its escape.
 */
#include "AccessoryQuery.h"

namespace AccessoryQuery {

// Example: "10%_a" becomes "%10\%\_a%", so % and _ match only themselves.
QString containsPattern(const QString &text)
{
    QString escaped;
    // Two extra characters for the wrapping percent signs; escapes can grow the string further.
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_' || c == u'[')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

Statement build(const Selection &selection, const std::optional<QString> &search)
{
    Statement s;
    s.sql = QStringLiteral("select a.id, a.article_id, isnull(ad.description,'') description, p.price, a.guid"
                           " from articles a, art_desc ad, prices p, pc_rows pc");
    // The interior-model join is added only when the selection is filtered; otherwise
    // interiorModel is ignored.
    const bool model = selection.filtered && selection.interiorModel != -1;
    if (selection.filtered)
        s.sql += QStringLiteral(", uc_rows uc1");
    if (model)
        s.sql += QStringLiteral(", uc_rows uc2");
    s.sql += QStringLiteral(" where a.id = p.article_id and a.id = ad.article_id and a.guid = pc.guid"
                            " and p.region_id = ? and ad.language_id = ? and pc.pc_id = ?");
    // These three values match the first three placeholders; door kind, model and the search
    // pattern follow in the order their conditions are added.
    s.values = {selection.regionId, selection.languageId, selection.productConcept};
    if (selection.filtered) {
        s.sql += QStringLiteral(" and uc1.guid = a.guid and uc1.uc_id = ?");
        s.values << selection.doorKind;
    }
    if (model) {
        s.sql += QStringLiteral(" and uc2.guid = a.guid and uc2.uc_id = ?");
        s.values << selection.interiorModel;
    }
    if (search) {
        s.sql += QStringLiteral(" and (a.article_id like ? escape '\\' or ad.description like ? escape '\\')");
        const QString pattern = containsPattern(*search);
        // The same pattern is bound twice, once for the article number and once for the
        // description.
        s.values << pattern << pattern;
    } else {
        // Without a search only articles priced above 0.01 appear; a search also finds unpriced
        // ones.
        s.sql += QStringLiteral(" and p.price > 0.01");
    }
    s.sql += QStringLiteral(" order by a.id");
    return s;
}

} // namespace AccessoryQuery
