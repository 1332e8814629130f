#include "CatalogueProcedures.h"

#include "CDBCon.h"
#include "SornError.h"

#include <QString>
#include <QVariantList>

#include <mutex>
#include <vector>

namespace CatalogueProcedures {

namespace {

// A procedure: one query whose `?` placeholders take the call's arguments in the order `binds`
// names them (an argument may be bound several times).
struct Definition
{
    const char *name;
    int minArguments;
    int maxArguments;
    QString sql;
    std::vector<int> binds;
};

// Text of a row in a language: the largest, or the empty text when there is none.
QString textIn(const QString &table, const QString &keyColumn, const QString &key, const QString &languageColumn,
               const QString &textColumn = QStringLiteral("description"))
{
    return QStringLiteral("coalesce((select max(x.%4) from %1 x where x.%2 = %3 and x.%5 = ?), '')")
        .arg(table, keyColumn, key, textColumn, languageColumn);
}

// Door articles (item 814) of a product concept with their sliding style (item 699) and number of
// fillings: what the door chooser narrows down.
const QString chooserDoors = QStringLiteral(
    "(select a.id door, s.id style,"
    " (select count(*) from art_hier hf join articles f on f.id = hf.art_id and f.item_id = 700"
    "  where hf.parent_art_id = a.id) fillings"
    " from articles a"
    " join pc_rows pc on pc.guid = a.guid and pc.pc_id = ?"
    " join art_hier hs on hs.parent_art_id = a.id"
    " join articles s on s.id = hs.art_id and s.item_id = 699"
    " where a.item_id = 814)");

// A door holds a part of the item whose material lies in the group (tag 0: any group). Binds the
// tag twice.
QString holdsPartOfGroup(int item)
{
    return QStringLiteral("(? = 0 or exists (select 1 from art_hier hp"
                          " join articles p on p.id = hp.art_id and p.item_id = %1"
                          " join art_mat pm on pm.article_id = p.id"
                          " join materials m on m.id = pm.material_id"
                          " where hp.parent_art_id = d.door and m.group_id = ?))")
        .arg(item);
}

const QString fillingOfGroup = holdsPartOfGroup(700);
const QString profileOfGroup = holdsPartOfGroup(701);
const QString fillingCount = QStringLiteral("(? = 0 or d.fillings = ?)");
const QString separateFillings = QStringLiteral(
    "(? = 0 or exists (select 1 from ap_values v where v.article_id = d.style and v.ap_id = 100 and v.fval = 1))");

// The caption of a material group: the translation of its GUID.
const QString groupText = QStringLiteral(
    "coalesce((select max(t.text) from translations t where t.lang_id = ? and t.guid = g.guid), '')");

// Texts of a material: colour and type in a language.
QString materialText(const QString &materialId, const QString &descTable, const QString &descKey,
                     const QString &materialColumn)
{
    return QStringLiteral("coalesce((select max(x.description) from materials m join %2 x on x.%3 = m.%4"
                          " and x.lang_id = ? where m.id = %1), '')")
        .arg(materialId, descTable, descKey, materialColumn);
}

std::vector<Definition> definitions()
{
    const QString articleText = textIn(QStringLiteral("art_desc"), QStringLiteral("article_id"),
                                       QStringLiteral("a.id"), QStringLiteral("language_id"));
    const QString colorOf = materialText(QStringLiteral("am.material_id"), QStringLiteral("color_desc"),
                                         QStringLiteral("color_id"), QStringLiteral("color_id"));
    const QString typeOf = materialText(QStringLiteral("am.material_id"), QStringLiteral("mat_type_desc"),
                                        QStringLiteral("mat_type_id"), QStringLiteral("mat_type_id"));

    std::vector<Definition> list;

    // (language, item group): the group's text; no row when its GUID has none.
    list.push_back({"spGetItemGroupDesc", 2, 2,
                    QStringLiteral("select t.text description from item_groups g"
                                   " join translations t on t.guid = g.guid and t.lang_id = ?"
                                   " where g.id = ? and t.text is not null"),
                    {0, 1}});

    // (language, style): the lighting items the style offers.
    list.push_back({"sp_get_lighting", 2, 2,
                    QStringLiteral("select coalesce((select max(d.description) from item_desc d"
                                   " where d.item_id = a.item_id and d.lang_id = ?), max(i.name)) description,"
                                   " a.item_id item_id"
                                   " from style_options o join articles a on a.id = o.article_id"
                                   " join items i on i.id = a.item_id"
                                   " where o.style_id = ? and o.kind = 1"
                                   " group by a.item_id order by min(o.sort_order), a.item_id"),
                    {0, 1}});

    // (concept, language, height): the side-panel materials of panels that hold the height.
    list.push_back({"sp_get_sidepanels", 3, 3,
                    QStringLiteral("select am.material_id material_id, coalesce(max(v.sval), 'missing.jpg') image, ")
                        + colorOf + QStringLiteral(" color, ") + typeOf
                        + QStringLiteral(" material_type"
                                         " from articles a"
                                         " join pc_rows pc on pc.guid = a.guid and pc.pc_id = ?"
                                         " join art_mat am on am.article_id = a.id"
                                         " join dimensions d on d.id = a.dim_id"
                                         " left join ap_values v on v.article_id = a.id and v.ap_id = 1"
                                         " where a.item_id = 815 and d.y_min <= ? and d.y_max >= ?"
                                         " group by am.material_id order by am.material_id"),
                    {1, 1, 0, 2, 2}});

    // (style, fixed 1/0): the size range of the style's door articles (fixed widths only with 1)
    // and the style's overlaps; no row when no door article qualifies.
    list.push_back({"sp_get_door_dim", 1, 2,
                    QStringLiteral("select min(d.x_min) x_min, max(d.x_max) x_max, min(d.y_min) y_min,"
                                   " max(d.y_max) y_max,"
                                   " (select max(v.fval) from ap_values v where v.article_id = ? and v.ap_id = 2) overlap,"
                                   " (select max(v.fval) from ap_values v where v.article_id = ? and v.ap_id = 3) overlap_min,"
                                   " (select max(v.fval) from ap_values v where v.article_id = ? and v.ap_id = 4) overlap_max"
                                   " from articles a"
                                   " join art_hier h on h.parent_art_id = a.id and h.art_id = ?"
                                   " join dimensions d on d.id = a.dim_id"
                                   " where a.item_id = 814 and (? = 0 or d.x_min = d.x_max)"
                                   " having count(*) > 0"),
                    {0, 0, 0, 0, 1}});

    // (style): the distinct fixed widths of its door articles, ascending.
    list.push_back({"sp_get_fixed_width_door", 1, 1,
                    QStringLiteral("select distinct d.x_min Width from articles a"
                                   " join art_hier h on h.parent_art_id = a.id and h.art_id = ?"
                                   " join dimensions d on d.id = a.dim_id"
                                   " where a.item_id = 814 and d.x_min = d.x_max order by 1"),
                    {0}});

    // Door chooser. Filling type: the material group of a filling; profile group: the material
    // group of a profile; dividers: the number of fillings; separate fillings: style property 100.
    // A tag of 0 means any.

    // (concept, language)
    list.push_back({"sp_get_filling_types", 2, 2,
                    QStringLiteral("select ") + groupText
                        + QStringLiteral(" text, g.id id from material_groups g where g.id in"
                                         " (select m.group_id from ")
                        + chooserDoors
                        + QStringLiteral(" d join art_hier hf on hf.parent_art_id = d.door"
                                         " join articles f on f.id = hf.art_id and f.item_id = 700"
                                         " join art_mat fm on fm.article_id = f.id"
                                         " join materials m on m.id = fm.material_id)"
                                         " order by text, g.id"),
                    {1, 0}});

    // (concept, language, filling type)
    list.push_back({"sp_get_profile_types", 3, 3,
                    QStringLiteral("select ") + groupText
                        + QStringLiteral(" text, g.id profile_mat_group from material_groups g where g.id in"
                                         " (select m.group_id from ")
                        + chooserDoors
                        + QStringLiteral(" d join art_hier hp on hp.parent_art_id = d.door"
                                         " join articles p on p.id = hp.art_id and p.item_id = 701"
                                         " join art_mat pm on pm.article_id = p.id"
                                         " join materials m on m.id = pm.material_id where ")
                        + fillingOfGroup + QStringLiteral(") order by text, g.id"),
                    {1, 0, 2, 2}});

    // (concept, filling type, profile group): note the order of the two tags.
    list.push_back({"sp_get_divider_types", 3, 3,
                    QStringLiteral("select distinct d.fillings no_of_fillings from ") + chooserDoors
                        + QStringLiteral(" d where ") + fillingOfGroup + QStringLiteral(" and ") + profileOfGroup
                        + QStringLiteral(" order by 1"),
                    {0, 1, 1, 2, 2}});

    // (concept, language, profile group, filling type, number of fillings, separate fillings):
    // the profile tag comes before the filling tag here.
    list.push_back({"sp_get_door_types", 6, 6,
                    QStringLiteral("select ")
                        + textIn(QStringLiteral("art_desc"), QStringLiteral("article_id"), QStringLiteral("s.id"),
                                 QStringLiteral("language_id"))
                        + QStringLiteral(" name, coalesce((select max(v.sval) from ap_values v"
                                         " where v.article_id = s.id and v.ap_id = 1), 'missing.jpg') image,"
                                         " s.id article_id"
                                         " from articles s where s.id in (select d.style from ")
                        + chooserDoors + QStringLiteral(" d where ") + profileOfGroup + QStringLiteral(" and ")
                        + fillingOfGroup + QStringLiteral(" and ") + fillingCount + QStringLiteral(" and ")
                        + separateFillings + QStringLiteral(") order by name, s.id"),
                    {1, 0, 2, 2, 3, 3, 4, 4, 5}});

    // (style, lighting item, language): the colours of the style's lights of that item.
    list.push_back({"sp_get_light_color", 3, 3,
                    QStringLiteral("select am.material_id material_id, ") + typeOf + QStringLiteral(" material_type, ")
                        + colorOf
                        + QStringLiteral(" color from style_options o"
                                         " join articles a on a.id = o.article_id and a.item_id = ?"
                                         " join art_mat am on am.article_id = a.id"
                                         " where o.style_id = ? and o.kind = 1"
                                         " group by am.material_id order by am.material_id"),
                    {2, 2, 1, 0}});

    // (style, profile): the profile's colours that the style's lights come in.
    list.push_back({"sp_get_light_preferred_color", 2, 2,
                    QStringLiteral("select distinct am.material_id material_id from art_mat am"
                                   " where am.article_id = ? and am.material_id in"
                                   " (select lm.material_id from style_options o"
                                   " join art_mat lm on lm.article_id = o.article_id"
                                   " where o.style_id = ? and o.kind = 1)"
                                   " order by 1"),
                    {1, 0}});

    // (material, region, height, language, concept): the side panels in that material for the
    // height, priced in the region.
    list.push_back({"sp_get_sidepanel_art", 5, 5,
                    QStringLiteral("select a.id id, a.article_id article_id, ") + articleText
                        + QStringLiteral(" description, p.price price from articles a"
                                         " join pc_rows pc on pc.guid = a.guid and pc.pc_id = ?"
                                         " join art_mat am on am.article_id = a.id and am.material_id = ?"
                                         " join dimensions d on d.id = a.dim_id"
                                         " join prices p on p.article_id = a.id and p.region_id = ? and p.price > 0"
                                         " where a.item_id = 815 and d.y_min <= ? and d.y_max >= ?"
                                         " order by a.id"),
                    {3, 4, 0, 1, 2, 2}});

    // (style, lighting item, colour, language, region): the style's lights of that item in the
    // colour, priced in the region, shortest first.
    list.push_back({"sp_get_light_art", 5, 5,
                    QStringLiteral("select a.id id, a.article_id article_id, ") + articleText
                        + QStringLiteral(" description, p.price price,"
                                         " coalesce(d.x_min, 0) x_min, coalesce(d.x_max, 0) x_max"
                                         " from style_options o"
                                         " join articles a on a.id = o.article_id and a.item_id = ?"
                                         " join art_mat am on am.article_id = a.id and am.material_id = ?"
                                         " join prices p on p.article_id = a.id and p.region_id = ? and p.price > 0"
                                         " left join dimensions d on d.id = a.dim_id"
                                         " where o.style_id = ? and o.kind = 1"
                                         " order by x_min, a.id"),
                    {3, 1, 2, 4, 0}});

    // (light article, language, region): its transformer; price 0 when the region has none.
    list.push_back({"sp_get_light_transformer_art", 3, 3,
                    QStringLiteral("select a.id id, a.article_id article_id, ") + articleText
                        + QStringLiteral(" description, coalesce((select max(p.price) from prices p"
                                         " where p.article_id = a.id and p.region_id = ?), 0) price"
                                         " from light_transformers lt join articles a on a.id = lt.transformer_art_id"
                                         " where lt.light_art_id = ? order by a.id"),
                    {1, 2, 0}});

    // (style, profile, language, concept, width): the style's rails in a colour of the profile,
    // shortest first. The width is not needed: the caller chooses the number of rails.
    list.push_back({"sp_get_rail_art", 5, 5,
                    QStringLiteral("select a.id id, a.article_id article_id, ") + articleText
                        + QStringLiteral(" description, coalesce(d.x_min, 0) x_min, coalesce(d.x_max, 0) x_max"
                                         " from style_options o"
                                         " join articles a on a.id = o.article_id"
                                         " join pc_rows pc on pc.guid = a.guid and pc.pc_id = ?"
                                         " left join dimensions d on d.id = a.dim_id"
                                         " where o.style_id = ? and o.kind = 2 and exists"
                                         " (select 1 from art_mat am join art_mat pm on pm.material_id = am.material_id"
                                         " where am.article_id = a.id and pm.article_id = ?)"
                                         " order by x_min, a.id"),
                    {2, 3, 0, 1}});

    // (style): its position stops (item 137); text and price are not read by the caller.
    list.push_back({"sp_get_posstop_art", 1, 1,
                    QStringLiteral("select a.id id, a.article_id article_id,"
                                   " coalesce((select max(x.description) from art_desc x where x.article_id = a.id), '')"
                                   " description,"
                                   " coalesce((select max(p.price) from prices p where p.article_id = a.id), 0) price"
                                   " from style_options o join articles a on a.id = o.article_id and a.item_id = 137"
                                   " where o.style_id = ? and o.kind = 3 order by a.id"),
                    {0}});

    return list;
}

ResultSet run(const Definition &definition, CDBCon &connection, const CDBCon::ProcedureArgs &args)
{
    const QString name = QString::fromLatin1(definition.name);
    if (args.count() < definition.minArguments || args.count() > definition.maxArguments) {
        const QString expected = definition.minArguments == definition.maxArguments
                                     ? QString::number(definition.minArguments)
                                     : QStringLiteral("%1 to %2").arg(definition.minArguments).arg(definition.maxArguments);
        throw SornError(SornError::OwnError,
                        QStringLiteral("Procedure %1 expects %2 arguments, %3 given.").arg(name, expected).arg(args.count()),
                        name);
    }
    QVariantList values;
    values.reserve(qsizetype(definition.binds.size()));
    for (const int index : definition.binds)
        values.push_back(QVariant(qlonglong(args.toLong(index))));
    return connection.GetRecordset(definition.sql, values);
}

} // namespace

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const Definition &definition : definitions()) {
            CDBCon::registerProcedure(QString::fromLatin1(definition.name),
                                      [definition](CDBCon &connection, const CDBCon::ProcedureArgs &args) {
                                          return run(definition, connection, args);
                                      });
        }

        CDBCon::registerFunction(QStringLiteral("pcvalid"), 2,
                                 [](CDBCon::FunctionContext &context, const QVariantList &args) {
                                     return context.scalar(
                                         QStringLiteral("select count(*) from pc_rows where guid = ? and pc_id = ?"),
                                         {args.at(0), args.at(1)});
                                 });

        CDBCon::registerFunction(QStringLiteral("get_translation"), 3,
                                 [](CDBCon::FunctionContext &context, const QVariantList &args) {
                                     const QVariant text = context.scalar(
                                         QStringLiteral("select max(text) from translations where lang_id = ? and guid = ?"),
                                         {args.at(0), args.at(1)});
                                     return text.isNull() ? args.at(2) : text;
                                 });
    });
}

QStringList procedureNames()
{
    QStringList names;
    for (const Definition &definition : definitions())
        names.push_back(QString::fromLatin1(definition.name));
    return names;
}

} // namespace CatalogueProcedures
