// Generates the demo picture library that the demo catalogue names:
//
//   mkpictures <catalogue.db> <output folder> <door preview library>
//
// writes <output>/img/... (every picture name the catalogue's data uses, in the folder its reader
// looks in, plus the fixed pictures the windows load), <output>/logo.png (the reseller logo) and
// <output>/help.pdf. Materials are painted from seeded noise; item previews and solutions are
// drawn by the wall view's drawing; doors, door styles, environments and the start pictures by
// the door preview control (the library given, loaded as the program loads it). The output
// depends only on the catalogue and this program: running it twice gives the same bytes. The old
// <output>/img is replaced. A name no rule knows gets a neutral picture and is listed once.
#include "Artwork.h"
#include "CDBCon.h"
#include "CatalogueLoader.h"
#include "CatalogueProcedures.h"
#include "Materials.h"
#include "Previews.h"
#include "Scenes.h"
#include "SornError.h"
#include "modMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHashFunctions>
#include <QImageWriter>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

// Connection name used by the constructor, every query in rows and the destructor. The same name
// is passed to removeDatabase when the Catalogue goes away.
const QString Connection = QStringLiteral("mkpictures");

// What a picture shows. The role decides which phase of Generator::run writes it: materials,
// drawings, the wall view's drawing or the door preview control. Missing is also the default role
// of a Picture.
enum class Role {
    Texture,
    Floor,
    Swatch,
    Filling,
    DoorPicture,
    Profile,
    ProfileHoriz,
    ProfilePreview,
    Panel,
    Folding,
    DoorStyle,
    FoldingStyle,
    ItemPreview,
    Solution,
    Environment,
    OwnDrawing,
    Missing,
    Tab,
    TabBlue,
    Measure,
    Button,
    StartButton,
    ToolButton,
    Icon,
    Logo,
    Start
};

// One picture to write: its folder below img/ ("" for img/ itself), its file name, its size, what
// it shows and the catalogue id it shows (an article, item, module or product concept).
struct Picture
{
    QString folder;
    QString name;
    // Always set by Generator::add, either the size it is given or the one sizeFor picks from
    // folder and name.
    QSize size;
    Role role = Role::Missing;
    // Meaning depends on the role: an article id for door, style and folding pictures, an item or
    // module id for previews and solutions, a product concept for environments, icons, logos and
    // start pictures, and 0 for fixed pictures.
    int32_t id = 0;
};

// Which catalogue columns name pictures, the folder each reader looks in and what they show. The
// first column is the name, the second the id of what it shows, lowest first.
struct Source
{
    QString folder;
    Role role;
    // Must yield the picture name in column 0 and the shown id in column 1. plan reads the columns
    // by position.
    QString sql;
};

// Builds the select of article property strings for the given item ids and property ids; extra is
// appended as raw SQL and must start with a space. For example, articlePictures("700", "1") gives
// "... where a.item_id in (700) and v.ap_id in (1) order by a.id".
QString articlePictures(const QString &items, const QString &properties, const QString &extra = {})
{
    return QStringLiteral("select v.sval, a.id from ap_values v join articles a on a.id = v.article_id"
                          " where a.item_id in (%1) and v.ap_id in (%2)%3 order by a.id")
        .arg(items, properties, extra);
}

// True when the article has a child article of item 813 in art_hier. The door-picture source
// appends it after " and not" and the folding-door source after " and", so each item-814 article's
// picture goes to exactly one of the two folders.
const QString FoldingDoors = QStringLiteral(" exists (select 1 from art_hier h join articles s on s.id = h.art_id"
                                            " and s.item_id = 813 where h.parent_art_id = a.id)");

// Built once on first use. Order matters, because add keeps the first entry for a folder/name key.
// A name that is both a Filling and a Swatch in Fillings keeps the Filling role, and a floor
// picture also named as a floor preview stays a Floor.
const QList<Source> &sources()
{
    static const QList<Source> list{
        {QStringLiteral("Fillings"), Role::Filling, articlePictures(QStringLiteral("700"), QStringLiteral("1"))},
        {QStringLiteral("Fillings"), Role::Swatch, articlePictures(QStringLiteral("700"), QStringLiteral("5"))},
        {QStringLiteral("Fillings"), Role::DoorPicture,
         articlePictures(QStringLiteral("814"), QStringLiteral("1"), QStringLiteral(" and not") + FoldingDoors)},
        {QStringLiteral("Profiles"), Role::Profile, articlePictures(QStringLiteral("701"), QStringLiteral("1"))},
        {QStringLiteral("Profiles"), Role::ProfileHoriz, articlePictures(QStringLiteral("701"), QStringLiteral("11"))},
        {QStringLiteral("Profiles/Previews"), Role::ProfilePreview,
         articlePictures(QStringLiteral("701"), QStringLiteral("5"))},
        {QStringLiteral("Panels"), Role::Panel, articlePictures(QStringLiteral("815"), QStringLiteral("1"))},
        {QStringLiteral("DoorTypes"), Role::DoorStyle, articlePictures(QStringLiteral("699"), QStringLiteral("1"))},
        {QStringLiteral("DoorTypes"), Role::FoldingStyle, articlePictures(QStringLiteral("813"), QStringLiteral("1"))},
        {QStringLiteral("FoldingDoors"), Role::Folding,
         articlePictures(QStringLiteral("814"), QStringLiteral("1"), QStringLiteral(" and") + FoldingDoors)},
        {QStringLiteral("Textures"), Role::Texture, QStringLiteral("select image, id from walls order by id")},
        {QStringLiteral("Textures"), Role::Floor, QStringLiteral("select image, id from floors order by id")},
        {QStringLiteral("Textures"), Role::Swatch, QStringLiteral("select image_preview, id from floors order by id")},
        {QStringLiteral("ItemPreviews"), Role::ItemPreview,
         QStringLiteral("select preview_image, id from items order by id")},
        {QStringLiteral("Solutions"), Role::Solution,
         QStringLiteral("select image_preview, id from modules where image_preview <> '-1' order by id")},
    };
    return list;
}

// Every folder that holds pictures gets a "missing.jpg".
const QStringList &pictureFolders()
{
    // The empty string stands for img/ itself. run creates each of these folders and plan adds a
    // missing.jpg to each.
    static const QStringList list{QString(),
                                  QStringLiteral("Textures"),
                                  QStringLiteral("Fillings"),
                                  QStringLiteral("Panels"),
                                  QStringLiteral("Profiles"),
                                  QStringLiteral("Profiles/Previews"),
                                  QStringLiteral("DoorTypes"),
                                  QStringLiteral("FoldingDoors"),
                                  QStringLiteral("ItemPreviews"),
                                  QStringLiteral("Solutions"),
                                  QStringLiteral("Environments"),
                                  QStringLiteral("GUI"),
                                  QStringLiteral("Icons")};
    return list;
}

// A plain file name: no folder part, no "..", nothing hidden.
bool isPlainFileName(const QString &name)
{
    // Rejects any separator, any "..", a leading dot and any colon. So "oak.jpg" passes while
    // "a/b.jpg", ".hidden" and "x..jpg" are refused. plan collects refused names and then stops.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral("..")) && !name.startsWith(QLatin1Char('.')) &&
           !name.contains(QLatin1Char(':'));
}

// Only the name is compared case-insensitively; the folder must match exactly. For example,
// "Oak_Preview.jpg" in Fillings gets 96x96 and "oak.jpg" there gets 160x400. Root, GUI, Icons and
// any other folder fall through to 96x96 unless add is given a size.
QSize sizeFor(const QString &folder, const QString &name)
{
    const QString lower = name.toLower();
    if (lower == QStringLiteral("missing.jpg"))
        return {64, 64};
    if (folder == QStringLiteral("Fillings"))
        return lower.contains(QStringLiteral("_preview")) ? QSize(96, 96) : QSize(160, 400);
    if (folder == QStringLiteral("Profiles"))
        return lower.contains(QStringLiteral("_horiz")) ? QSize(400, 40) : QSize(40, 400);
    if (folder == QStringLiteral("Profiles/Previews"))
        return {96, 96};
    if (folder == QStringLiteral("Panels"))
        return {120, 400};
    if (folder == QStringLiteral("DoorTypes"))
        return {180, 280};
    if (folder == QStringLiteral("FoldingDoors"))
        return {120, 320};
    if (folder == QStringLiteral("Textures"))
        return lower.contains(QStringLiteral("_preview")) ? QSize(96, 96) : QSize(256, 256);
    if (folder == QStringLiteral("ItemPreviews"))
        return {160, 160};
    if (folder == QStringLiteral("Solutions"))
        return {400, 300};
    if (folder == QStringLiteral("Environments"))
        return {320, 240};
    return {96, 96};
}

// Throws std::runtime_error, which main catches, prints and turns into exit code 1. [[noreturn]]
// lets callers use it as the only branch of an if.
[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// The catalogue's rows as the generator reads them, on its own read-only connection.
class Catalogue
{
public:
    explicit Catalogue(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
        db.setDatabaseName(path);
        // The generator opens the catalogue read-only; it only reads.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            fail(db.lastError().text());
    }
    ~Catalogue() { QSqlDatabase::removeDatabase(Connection); }

    // Each row's columns, for a query with bound values.
    QList<QVariantList> rows(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery query(QSqlDatabase::database(Connection));
        if (!query.prepare(sql))
            fail(query.lastError().text());
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            fail(query.lastError().text());
        QList<QVariantList> result;
        while (query.next()) {
            QVariantList row;
            for (int c = 0; c < query.record().count(); ++c)
                row << query.value(c);
            result << row;
        }
        return result;
    }

    // First column of each row as an int; a NULL value becomes 0.
    QList<int32_t> ids(const QString &sql, const QVariantList &values = {}) const
    {
        QList<int32_t> list;
        for (const QVariantList &row : rows(sql, values))
            list << row.value(0).toInt();
        return list;
    }

    // A door article's style, profile and fillings from the top.
    Scenes::Door door(int32_t article) const
    {
        Scenes::Door door;
        door.article = article;
        for (const QVariantList &row :
             rows(QStringLiteral("select h.art_id, a.item_id from art_hier h join articles a on a.id = h.art_id"
                                 " where h.parent_art_id = ? order by h.package_order, h.art_id"),
                  {article})) {
            const int32_t part = row.value(0).toInt();
            switch (row.value(1).toInt()) {
            case 699: door.style = part; break;
            case 701: door.profile = part; break;
            case 700: door.fillings << part; break;
            default: break;
            }
        }
        return door;
    }

    // The sliding-door styles, in id order.
    QList<int32_t> styles() const
    {
        return ids(QStringLiteral("select distinct h.art_id from art_hier h join articles a on a.id = h.art_id"
                                  " where a.item_id = 699 order by 1"));
    }

    // The doors a style's pictures show: among the style's door articles with the most different
    // fillings, those of one profile (the style's place among the styles picks it, so that
    // neighbouring styles show different profiles), the one with the most fillings (then the
    // lowest id) first, and its siblings with other fillings taking turns with it.
    QList<Scenes::Door> showcase(int32_t style, int count) const
    {
        QList<Scenes::Door> doors;
        // The door articles (item 814) having this style as a child, in id order. This order is
        // what makes the lowest id win ties below.
        for (const int32_t id : ids(QStringLiteral("select h.parent_art_id from art_hier h join articles p on p.id ="
                                                   " h.parent_art_id where h.art_id = ? and p.item_id = 814"
                                                   " order by h.parent_art_id"),
                                    {style}))
            doors << door(id);
        // Number of distinct fillings. For example, fillings {a, b, a} give 2.
        const auto variety = [](const Scenes::Door &d) {
            return QSet<int32_t>(d.fillings.begin(), d.fillings.end()).size();
        };
        qsizetype most = 0;
        for (const Scenes::Door &d : doors)
            most = std::max(most, variety(d));
        QList<int32_t> profiles;
        for (const Scenes::Door &d : doors)
            if (variety(d) == most && !profiles.contains(d.profile))
                profiles << d.profile;
        if (profiles.isEmpty())
            return {};
        std::sort(profiles.begin(), profiles.end());
        // The style's position among all styles picks one profile by modulo, and a style not in
        // the list counts as position 0. For example, with profiles {5, 7, 9} the style at
        // position 4 takes 4 % 3 = 1, so profile 7.
        const int32_t profile = profiles[std::max<qsizetype>(0, styles().indexOf(style)) % profiles.size()];
        const Scenes::Door *best = nullptr;
        // Never stays null: the chosen profile came from a door with the highest variety. The
        // strict ">" keeps the lowest-id door among those with equally many fillings.
        for (const Scenes::Door &d : doors)
            if (variety(d) == most && d.profile == profile && (!best || d.fillings.size() > best->fillings.size()))
                best = &d;
        QList<Scenes::Door> turns{*best};
        // Siblings with the same profile, filling count and variety but a different filling list.
        // best itself is skipped because its fillings already equal the first turn.
        for (const Scenes::Door &d : doors)
            if (d.profile == best->profile && d.fillings.size() == best->fillings.size() && variety(d) == most &&
                !std::any_of(turns.begin(), turns.end(),
                             [&](const Scenes::Door &t) { return t.fillings == d.fillings; }))
                turns << d;
        QList<Scenes::Door> set;
        // Repeats the turns in order. For example, turns [A, B] with count 3 give A, B, A.
        for (int i = 0; i < count; ++i)
            set << turns[i % turns.size()];
        return set;
    }

    // The id of the first wall or floor whose picture name holds the word, else the first one.
    int32_t surface(const QString &table, const QString &word) const
    {
        const QList<QVariantList> all = rows(QStringLiteral("select id, image from %1 order by id").arg(table));
        for (const QVariantList &row : all)
            if (row.value(1).toString().contains(word, Qt::CaseInsensitive))
                return row.value(0).toInt();
        return all.isEmpty() ? 0 : all.front().value(0).toInt();
    }

    // Text of the control named TITLE plus the number, in the lowest language id. Without such a
    // control the title falls back to "Closet Planner".
    QString title(int productConcept) const
    {
        const auto found =
            rows(QStringLiteral("select t.text from controls c join control_texts t on t.control_id = c.id"
                                " where c.name = ? order by t.language_id"),
                 {QStringLiteral("TITLE") + QString::number(productConcept)});
        return found.isEmpty() ? QStringLiteral("Closet Planner") : found.front().value(0).toString();
    }
};

bool write(const QImage &image, const QString &path)
{
    // The format comes from the lower-cased suffix, with "jpeg" mapped to "jpg" so both suffixes
    // share the quality setting.
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format == "jpeg")
        format = "jpg";
    QImageWriter writer(path, format);
    if (format == "jpg")
        writer.setQuality(92);
    // Prints the writer's error and returns false; the callers turn that into fail.
    if (!writer.write(image)) {
        std::fprintf(stderr, "mkpictures: cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

// Room kinds of the environments: their wall and floor, by a word of the picture names.
struct RoomLook
{
    // Compared exactly with the environment stem. wall and floor are the words given to
    // Catalogue::surface.
    const char *kind;
    const char *wall;
    const char *floor;
};
// An environment whose stem matches no kind here gets a null image from controlled and is then
// written neutral and listed.
const RoomLook RoomLooks[] = {
    {"bedroom", "stripes", "carpet"}, {"hall", "white", "tiles"},        {"attic", "white", "oak"},
    {"office", "brick", "oak"},       {"kidsroom", "stripes", "carpet"}, {"walkin", "white", "oak"},
};

// plan must run before run. plan fills pictures_, keyed by folder/name. run writes them in phases,
// and written_ keeps a picture from being written by a later phase.
class Generator
{
public:
    Generator(const QString &databasePath, const QDir &output, const QString &controlPath)
        : catalogue_(databasePath)
        , databasePath_(databasePath)
        , output_(output)
        , controlPath_(controlPath)
    {
    }

    // Gathers every picture name: catalogue names first, then environments, then the fixed
    // pictures. Because add keeps the first entry per key, catalogue roles win over fixed ones of
    // the same name.
    void plan()
    {
        QStringList badNames;
        for (const Source &source : sources()) {
            for (const QVariantList &row : catalogue_.rows(source.sql)) {
                const QString name = row.value(0).toString();
                // NULL or empty names mean "no picture" and are skipped silently.
                if (row.value(0).isNull() || name.isEmpty())
                    continue;
                if (!isPlainFileName(name)) {
                    // Collected rather than failing at once, so one run lists every bad name.
                    badNames << name;
                    continue;
                }
                add(source.folder, name, source.role, row.value(1).toInt());
            }
        }
        // Product concepts above 0, ascending. The first one also chooses the catalogue loaded in
        // drawn, the first style in setFor and the help file's title.
        concepts_ = catalogue_.ids(QStringLiteral("select distinct pc_id from pc_rows where pc_id > 0 order by 1"));
        // Environments: the stem of the group's picture name, the productConcept and ".jpg".
        for (const QVariantList &row : catalogue_.rows(
                 QStringLiteral("select image_preview, id from module_groups where type_id = 2 order by id"))) {
            const QString name = row.value(0).toString();
            if (row.value(0).isNull() || name.isEmpty())
                continue;
            // The last four characters are dropped as the extension, so a name of four or fewer
            // characters would leave no stem.
            if (!isPlainFileName(name) || name.size() <= 4) {
                badNames << name;
                continue;
            }
            // One picture per group and concept. For example, "bedroom.jpg" with concept 3 gives
            // "bedroom3.jpg".
            for (const int32_t productConcept : std::as_const(concepts_))
                add(QStringLiteral("Environments"),
                    name.left(name.size() - 4) + QString::number(productConcept) + QStringLiteral(".jpg"),
                    Role::Environment, productConcept);
        }
        if (!badNames.isEmpty())
            fail(QStringLiteral("picture names must be plain file names: ") + badNames.join(QStringLiteral(", ")));

        // Added after the catalogue names, so a catalogue picture called "missing.jpg" keeps its
        // catalogue role.
        for (const QString &folder : pictureFolders())
            add(folder, QStringLiteral("missing.jpg"), Role::Missing);
        add(QStringLiteral("Environments"), QStringLiteral("OwnDrawing.jpg"), Role::OwnDrawing);
        add(QStringLiteral("GUI"), QStringLiteral("tab.jpg"), Role::Tab, 0, {120, 24});
        add(QStringLiteral("GUI"), QStringLiteral("tab_blue.jpg"), Role::TabBlue, 0, {120, 24});
        add(QStringLiteral("GUI"), QStringLiteral("Measure.jpg"), Role::Measure, 0, {320, 320});
        // Explicit sizes, since sizeFor would give GUI pictures only 96x96.
        for (const char *button : {"cancel_blue.jpg", "arrow_left_blue.jpg", "arrow_right_blue.jpg", "help_blue.jpg"})
            add(QStringLiteral("GUI"), QString::fromLatin1(button), Role::Button, 0, {120, 32});
        // The start window's picture buttons (615 twips): lossless, so the mask colour stays exact.
        for (const char *button : {"start_new.png", "start_open.png", "start_blank.png"})
            add(QStringLiteral("GUI"), QString::fromLatin1(button), Role::StartButton, 0, {41, 41});
        // The main window's Print button: drawn at twice the toolbar's 16 pixels, scaled down there.
        add(QStringLiteral("GUI"), QStringLiteral("tlb_print.png"), Role::ToolButton, 0, {32, 32});
        // Each concept gets an icon in img/ and in Icons, two logos of different boxes, and a
        // start picture.
        for (const int32_t productConcept : std::as_const(concepts_)) {
            const QString n = QString::number(productConcept);
            add(QString(), QStringLiteral("sorn") + n + QStringLiteral(".ico"), Role::Icon, productConcept, {32, 32});
            add(QStringLiteral("Icons"), QStringLiteral("sorn") + n + QStringLiteral(".ico"), Role::Icon,
                productConcept, {32, 32});
            // The brand logo fills the offer's logo box, 1755 x 930 twips, unstretched (the main window's
            // box has nearly its proportions); the wizard's, below, its 2600 x 870 twips box.
            add(QString(), QStringLiteral("logo") + n + QStringLiteral(".jpg"), Role::Logo, productConcept, {351, 186});
            // 240x80 has nearly the 2600x870 proportions of the wizard's box (3.0 against 2.99).
            add(QStringLiteral("Icons"), QStringLiteral("logo") + n + QStringLiteral(".jpg"), Role::Logo,
                productConcept, {240, 80});
            add(QStringLiteral("Icons"), QStringLiteral("start") + n + QStringLiteral(".jpg"), Role::Start,
                productConcept, {800, 580});
        }
    }

    // Writes the pictures in the order their makers need them: materials first, since the door
    // preview reads them from their files.
    void run()
    {
        // The whole old img/ tree is deleted first, so pictures no longer named by the catalogue
        // do not stay behind.
        QDir img(output_.filePath(QStringLiteral("img")));
        if (img.exists() && !img.removeRecursively())
            fail(QStringLiteral("cannot replace ") + img.path());
        for (const QString &folder : pictureFolders())
            if (!QDir().mkpath(folder.isEmpty() ? img.path() : img.filePath(folder)))
                fail(QStringLiteral("cannot create ") + img.filePath(folder));
        for (const Picture &picture : std::as_const(pictures_)) {
            const QByteArray format = QFileInfo(picture.name).suffix().toLower().toLatin1();
            // Every suffix is checked against the available image writers before anything is
            // drawn, so a missing format fails before any picture is written.
            if (!QImageWriter::supportedImageFormats().contains(format == "jpeg" ? QByteArray("jpg") : format))
                fail(QStringLiteral("no writer for ") + picture.name);
        }
        const QList<Role> materials{Role::Texture, Role::Floor,        Role::Swatch,         Role::Filling,
                                    Role::Profile, Role::ProfileHoriz, Role::ProfilePreview, Role::Panel,
                                    Role::Folding, Role::Missing};
        // Material makers return a null image for a name they have no look for; writePicture turns
        // that into a neutral picture and lists it.
        writeAll([&](const Picture &p) { return materials.contains(p.role); },
                 [&](const Picture &p) { return material(p); });
        const QList<Role> drawings{Role::OwnDrawing,  Role::Tab,        Role::TabBlue, Role::Measure, Role::Button,
                                   Role::StartButton, Role::ToolButton, Role::Icon,    Role::Logo};
        writeAll([&](const Picture &p) { return drawings.contains(p.role); },
                 [&](const Picture &p) { return artwork(p); });
        drawn();
        controlled();
        // Any picture no phase wrote is written neutral here and listed as having no rule.
        for (const Picture &picture : std::as_const(pictures_))
            if (!written_.contains(key(picture)))
                writePicture(picture, Materials::neutral(picture.size), true);

        // The reseller logo lives beside img/, not inside it.
        if (!write(Artwork::logo(QStringLiteral("Reseller"), QStringLiteral("Closets and interiors"),
                                 QColor(70, 90, 80), {150, 60}),
                   output_.filePath(QStringLiteral("logo.png"))))
            fail(QStringLiteral("cannot write logo.png"));
        // The help file uses the first concept's title and accent, or concept 1 when the catalogue
        // has none.
        const int32_t first = concepts_.isEmpty() ? 1 : concepts_.front();
        if (!Artwork::writeHelp(output_.filePath(QStringLiteral("help.pdf")), catalogue_.title(first),
                                Artwork::accentOf(first)))
            fail(QStringLiteral("cannot write help.pdf"));
        // Listed once, at the end, on stdout.
        if (!unknown_.isEmpty())
            std::printf("mkpictures: no rule for %s: neutral pictures\n",
                        qPrintable(unknown_.join(QStringLiteral(", "))));
    }

private:
    // A root picture gets a key starting with "/". writePicture strips that slash again when it
    // lists the name.
    static QString key(const Picture &p) { return p.folder + QLatin1Char('/') + p.name; }

    void add(const QString &folder, const QString &name, Role role, int32_t id = 0, QSize size = {})
    {
        // A default QSize is invalid, so add falls back to sizeFor. The first add for a key wins
        // and later ones are ignored.
        const Picture picture{folder, name, size.isValid() ? size : sizeFor(folder, name), role, id};
        if (!pictures_.contains(key(picture)))
            pictures_.insert(key(picture), picture);
    }

    QString path(const Picture &p) const
    {
        const QDir img(output_.filePath(QStringLiteral("img")));
        return p.folder.isEmpty() ? img.filePath(p.name) : img.filePath(p.folder + QLatin1Char('/') + p.name);
    }

    void writePicture(const Picture &p, const QImage &image, bool unknown = false)
    {
        // A null image or a forced unknown gives a neutral picture. It is listed unless it is a
        // missing.jpg, which is meant to be neutral.
        if (image.isNull() || unknown) {
            if (p.role != Role::Missing)
                unknown_ << key(p).mid(p.folder.isEmpty() ? 1 : 0);
            if (!write(Materials::neutral(p.size), path(p)))
                fail(QStringLiteral("cannot write ") + path(p));
        } else {
            // Stretched, ignoring aspect ratio, to exactly the planned size when the maker returns
            // another size.
            QImage sized =
                image.size() == p.size ? image : image.scaled(p.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (!write(sized, path(p)))
                fail(QStringLiteral("cannot write ") + path(p));
        }
        // Recorded in both branches, so no later phase or the final fallback writes the picture
        // again.
        written_.insert(key(p));
    }

    void writeAll(const std::function<bool(const Picture &)> &which, const std::function<QImage(const Picture &)> &make)
    {
        // QMap iterates in key order, so pictures are drawn and written in the same order on every
        // run.
        for (const Picture &picture : std::as_const(pictures_))
            if (!written_.contains(key(picture)) && which(picture))
                writePicture(picture, make(picture));
    }

    QImage material(const Picture &p)
    {
        if (p.role == Role::Missing)
            return Materials::neutral(p.size);
        // completeBaseName keeps everything before the last dot. For example, "oak.light.jpg"
        // gives "oak.light".
        const QString stem = QFileInfo(p.name).completeBaseName();
        const bool metal = p.role == Role::Profile || p.role == Role::ProfileHoriz || p.role == Role::ProfilePreview;
        // The metal flag is set for the three profile roles and the texture flag only for wall
        // textures.
        const auto look = Materials::lookOf(stem, metal, p.role == Role::Texture);
        if (!look)
            return {};
        switch (p.role) {
        case Role::Profile: return Materials::profileBar(*look, p.size);
        case Role::ProfileHoriz:
            // Drawn upright at the transposed size and turned a quarter. For example, a 400x40
            // horizontal profile is drawn 40x400 and rotated to 400x40.
            return Materials::profileBar(*look, p.size.transposed()).transformed(QTransform().rotate(90));
        case Role::ProfilePreview: return Materials::profileCorner(*look, p.size);
        case Role::Swatch: return Materials::swatch(*look, p.size);
        case Role::Folding: return Materials::foldingDoor(*look, p.size);
        case Role::Floor: return Materials::texture(*look, p.size, true);
        default: return Materials::texture(*look, p.size);
        }
    }

    QImage artwork(const Picture &p) const
    {
        const QString stem = QFileInfo(p.name).completeBaseName();
        switch (p.role) {
        case Role::OwnDrawing: return Scenes::ownDrawing(p.size);
        case Role::Tab: return Artwork::tab(QColor(150, 156, 166), p.size);
        case Role::TabBlue: return Artwork::tab(QColor(46, 74, 149), p.size);
        case Role::Measure: return Artwork::measure(p.size);
        case Role::Button:
            // The first match wins in the order left, right, cancel, help. For example,
            // "arrow_left_blue" gives "left".
            return Artwork::button(stem.contains(QStringLiteral("left"))     ? QStringLiteral("left")
                                   : stem.contains(QStringLiteral("right"))  ? QStringLiteral("right")
                                   : stem.contains(QStringLiteral("cancel")) ? QStringLiteral("cancel")
                                                                             : QStringLiteral("help"),
                                   p.size);
        // The text after the first underscore, so "start_new" gives "new". Without an underscore,
        // indexOf gives -1 and the whole stem is used.
        case Role::StartButton: return Artwork::startButton(stem.mid(stem.indexOf(QLatin1Char('_')) + 1), p.size);
        case Role::ToolButton: return Artwork::printer(p.size);
        case Role::Icon: return Artwork::mark(Artwork::accentOf(p.id), p.size);
        case Role::Logo: {
            const QString title = catalogue_.title(p.id);
            // The title is split at the first space into two lines. For example, "Closet Planner"
            // gives "Closet" and "Planner". A title with no space, or one starting with a space,
            // stays whole with an empty second line.
            const qsizetype blank = title.indexOf(QLatin1Char(' '));
            return Artwork::logo(blank > 0 ? title.left(blank) : title, blank > 0 ? title.mid(blank + 1) : QString(),
                                 Artwork::accentOf(p.id), p.size);
        }
        default: return {};
        }
    }

    // Item previews and solutions: the wall view's drawing on the program's catalogue lists.
    void drawn()
    {
        // The catalogue procedures are installed before the program's global connection opens the
        // same database file.
        CatalogueProcedures::install();
        if (!gCon().Connect(QStringLiteral("sqlite:") + databasePath_))
            fail(QStringLiteral("cannot open the catalogue ") + databasePath_);
        // Narrowed to 16 bits for the program's globals. The catalogue is loaded for the first
        // concept and region 1 before any preview is drawn.
        const int16_t productConcept = int16_t(concepts_.isEmpty() ? 1 : concepts_.front());
        gProductConcept() = productConcept;
        gRegionId() = 1;
        modMain::LoadCatalogue(CatalogueSelection{productConcept, 1, 1});
        // One stage serves every item preview and solution.
        Previews::Stage stage;
        writeAll([](const Picture &p) { return p.role == Role::ItemPreview; },
                 [&](const Picture &p) { return Previews::item(stage, p.id, p.size); });
        writeAll([](const Picture &p) { return p.role == Role::Solution; },
                 [&](const Picture &p) { return Previews::module(stage, p.id, p.size); });
    }

    // productConcept is looked up in concepts_. The first concept, and any value not in the list
    // such as the 0 the style pictures pass, gets the first style. Every later concept gets the
    // last style. For example, with concepts [1, 2], concept 2 shows the last style.
    Scenes::DoorSet setFor(int productConcept, int doors, const char *wall, const char *floor) const
    {
        const QList<int32_t> styles = catalogue_.styles();
        Scenes::DoorSet set;
        if (!styles.isEmpty()) {
            const qsizetype index = concepts_.indexOf(productConcept) > 0 ? styles.size() - 1 : 0;
            set.doors = catalogue_.showcase(styles[index], doors);
        }
        set.wall = catalogue_.surface(QStringLiteral("walls"), QString::fromLatin1(wall));
        set.floor = catalogue_.surface(QStringLiteral("floors"), QString::fromLatin1(floor));
        const QList<int32_t> panels = catalogue_.ids(
            QStringLiteral("select am.material_id from art_mat am join articles a on a.id = am.article_id"
                           " where a.item_id = 815 order by a.id"));
        set.panel = panels.isEmpty() ? 0 : panels.front();
        return set;
    }

    // Doors, styles, environments and start pictures: the door preview control's drawing.
    void controlled()
    {
        // The control is made once for all phases below. If it could not be made, the run stops
        // with the control's error.
        Scenes::DoorControl control(controlPath_);
        if (!control.error().isEmpty())
            fail(control.error());
        writeAll([](const Picture &p) { return p.role == Role::DoorPicture; },
                 [&](const Picture &p) { return Scenes::door(control, catalogue_.door(p.id), p.size); });
        writeAll([](const Picture &p) { return p.role == Role::DoorStyle; },
                 [&](const Picture &p) {
                     // Only wall, floor and panel are used from this set; the doors are replaced
                     // by the style's own showcase.
                     Scenes::DoorSet set = setFor(0, 3, "white", "oak");
                     set.doors = catalogue_.showcase(p.id, 3);
                     set.doorWidth = 800.0f;
                     // A style with no door article gives a null image, which is then written
                     // neutral and listed.
                     return set.doors.isEmpty() ? QImage() : Scenes::style(control, set, p.size);
                 });
        writeAll([](const Picture &p) { return p.role == Role::FoldingStyle; },
                 [&](const Picture &p) {
                     // The parents of the folding style, lowest first. The first one's picture
                     // (property 1) gives the leaf's look.
                     const QList<int32_t> leaves = catalogue_.ids(
                         QStringLiteral("select h.parent_art_id from art_hier h where h.art_id = ? order by 1"),
                         {p.id});
                     const auto picture =
                         leaves.isEmpty()
                             ? QList<QVariantList>()
                             : catalogue_.rows(
                                   QStringLiteral("select sval from ap_values where article_id = ? and ap_id = 1"),
                                   {leaves.front()});
                     const QString name = picture.isEmpty() ? QString() : picture.front().value(0).toString();
                     const auto look = Materials::lookOf(QFileInfo(name).completeBaseName());
                     // No leaf, no picture name or no look for it: a null image, written neutral.
                     if (!look)
                         return QImage();
                     // Zero doors: the preview's room stays empty for the folding door drawn
                     // across it.
                     const Scenes::DoorSet room = setFor(0, 0, "white", "oak");
                     return Scenes::foldingStyle(control, room, Materials::swatch(*look, QSize(120, 640)), p.size);
                 });
        writeAll([](const Picture &p) { return p.role == Role::Environment; },
                 [&](const Picture &p) {
                     // Removes the concept number appended in plan. For example, "bedroom3" with
                     // id 3 gives "bedroom", which is then matched against RoomLooks.
                     const QString stem = QFileInfo(p.name).completeBaseName().chopped(QString::number(p.id).size());
                     for (const RoomLook &look : RoomLooks) {
                         if (stem != QLatin1String(look.kind))
                             continue;
                         Scenes::DoorSet set = setFor(p.id, 2, look.wall, look.floor);
                         set.doorWidth = 800.0f;
                         set.doorHeight = 2200.0f;
                         return Scenes::environment(control, set, stem, Artwork::accentOf(p.id), p.size);
                     }
                     return QImage();
                 });
        writeAll([](const Picture &p) { return p.role == Role::Start; },
                 [&](const Picture &p) {
                     // The first concept's start picture has white walls and the others striped
                     // ones.
                     Scenes::DoorSet set = setFor(p.id, 3, concepts_.indexOf(p.id) > 0 ? "stripes" : "white", "oak");
                     set.doorWidth = 800.0f;
                     return Scenes::start(control, set, catalogue_.title(p.id), Artwork::accentOf(p.id), p.size);
                 });
    }

    // Declared first, so it is constructed and the catalogue opened before the other members.
    Catalogue catalogue_;
    QString databasePath_;
    QDir output_;
    QString controlPath_;
    QList<int32_t> concepts_;
    // Ordered by "folder/name", which fixes the drawing order.
    QMap<QString, Picture> pictures_;
    // Keys of pictures already written, filled by writePicture.
    QSet<QString> written_;
    // Names written neutral that were not missing.jpg, in the order they were written.
    QStringList unknown_;
};

} // namespace

int main(int argc, char *argv[])
{
    // Qt's hashes decide, among other things, the order of the fonts in the help file: seeded
    // the same every run, the bytes are the same.
    QHashSeed::setDeterministicGlobalSeed();
    // An offscreen platform is used unless the caller chose one, so no display is needed to draw.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Wrong argument count exits with 2; other failures exit with 1.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: mkpictures <catalogue.db> <output folder> <door preview library>\n");
        return 2;
    }
    // Paths are made absolute before the control and the catalogue loader receive them.
    const QString databasePath = QFileInfo(args.at(1)).absoluteFilePath();
    const QDir output(QFileInfo(args.at(2)).absoluteFilePath());
    if (!QFileInfo::exists(databasePath)) {
        std::fprintf(stderr, "mkpictures: no catalogue %s\n", qPrintable(databasePath));
        return 1;
    }
    // The door preview reads the pictures where the program would: the output is the program
    // folder. No preference file of the user is read.
    qputenv("SORN_HOME", output.absolutePath().toLocal8Bit());
    // Points at a name inside the output folder instead of the user's own preference file.
    qputenv("SORN_PREFS", output.filePath(QStringLiteral("mkpictures-none.ini")).toLocal8Bit());
    QElapsedTimer timer;
    timer.start();
    try {
        // The Generator's constructor already opens the catalogue, so a bad database fails inside
        // this try.
        Generator generator(databasePath, output, QFileInfo(args.at(3)).absoluteFilePath());
        generator.plan();
        generator.run();
    } catch (const SornError &error) {
        std::fprintf(stderr, "mkpictures: %s (%d)\n", qPrintable(error.description()), error.number());
        return 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "mkpictures: %s\n", error.what());
        return 1;
    }
    std::printf("mkpictures: pictures written in %lld ms\n", static_cast<long long>(timer.elapsed()));
    return 0;
}
