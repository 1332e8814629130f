/*
 * Reads display texts for printing: an article's description from the catalogue, and a material's
 * colour and type texts from the database in the current language.
 */
#include "modPrint.h"

#include "CDBArticle.h"
#include "CDBCon.h"
#include "CLanguage.h"
#include "CatalogueLists.h"
#include "SornError.h"

namespace modPrint {

QString GetArticleDesc(int32_t articleId)
{
    const auto article = gDBArticles().items(articleId);
    // An id not in the catalogue gives an empty text.
    return article ? article->gDesc : QString();
}

QString GetMaterialDesc(int16_t materialId)
{
    const int32_t language = gLanguage().LangId();
    ResultSet rs = gCon().GetRecordset(
        QStringLiteral("SELECT cd.description AS color, md.description AS material_type "
                       "FROM materials m "
                       "INNER JOIN color_desc cd ON cd.color_id = m.color_id AND cd.lang_id = ? "
                       "INNER JOIN mat_type_desc md ON md.mat_type_id = m.mat_type_id AND md.lang_id = ? "
                       "WHERE m.id = ?"),
        {QVariant(language), QVariant(language), QVariant(int32_t(materialId))});
    // A failed query raises an error.
    if (!rs)
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("The material's texts could not be read."));
    // A material without a text in both description tables yields no row, because both joins are
    // inner, and so gives an empty text.
    if (rs.atEnd())
        return QString();
    QString color = rs.value(QStringLiteral("color")).toString();
    // The blank is added only after a non-empty colour, so a material without a colour text prints
    // its type alone.
    if (!color.isEmpty())
        color += u' ';
    return color + rs.value(QStringLiteral("material_type")).toString();
}

} // namespace modPrint
