// Generates the demo picture library that the demo catalogue names:
//
//   mkpictures <catalogue.db> <output folder>
//
// writes <output>/img/... (every picture name the catalogue's data uses, in the folder its reader
// looks in, plus the fixed pictures the windows load), <output>/logo.png (the reseller logo) and
// <output>/help.pdf. Each picture is a solid colour derived from its name, with a border and the
// name printed on it. The output depends only on the catalogue: running it twice gives the same
// bytes. The old <output>/img is replaced.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

// One picture to write: its folder below img/ ("" for img/ itself), its file name and its size.
struct Picture
{
    QString folder;
    QString name;
    QSize size;
    bool tileable = false;
};

// Which catalogue columns name pictures, and the folder each reader looks in.
struct Source
{
    QString folder;
    QString sql;
};

const QList<Source> &sources()
{
    static const QList<Source> list{
        // fillings: picture and preview; the door picture of sliding door articles
        {QStringLiteral("Fillings"), QStringLiteral("select v.sval from ap_values v join articles a on a.id = v.article_id"
                                                    " where a.item_id = 700 and v.ap_id in (1, 5)")},
        {QStringLiteral("Fillings"),
         QStringLiteral("select v.sval from ap_values v join articles a on a.id = v.article_id"
                        " where a.item_id = 814 and v.ap_id = 1 and not exists (select 1 from art_hier h"
                        " join articles s on s.id = h.art_id and s.item_id = 813 where h.parent_art_id = a.id)")},
        {QStringLiteral("Profiles"), QStringLiteral("select v.sval from ap_values v join articles a on a.id = v.article_id"
                                                    " where a.item_id = 701 and v.ap_id in (1, 11)")},
        {QStringLiteral("Profiles/Previews"),
         QStringLiteral("select v.sval from ap_values v join articles a on a.id = v.article_id"
                        " where a.item_id = 701 and v.ap_id = 5")},
        {QStringLiteral("Panels"), QStringLiteral("select v.sval from ap_values v join articles a on a.id = v.article_id"
                                                  " where a.item_id = 815 and v.ap_id = 1")},
        {QStringLiteral("DoorTypes"), QStringLiteral("select v.sval from ap_values v join articles a on a.id = v.article_id"
                                                     " where a.item_id in (699, 813) and v.ap_id = 1")},
        {QStringLiteral("FoldingDoors"),
         QStringLiteral("select v.sval from ap_values v join articles a on a.id = v.article_id"
                        " where a.item_id = 814 and v.ap_id = 1 and exists (select 1 from art_hier h"
                        " join articles s on s.id = h.art_id and s.item_id = 813 where h.parent_art_id = a.id)")},
        {QStringLiteral("Textures"), QStringLiteral("select image from walls union select image from floors"
                                                    " union select image_preview from floors")},
        {QStringLiteral("ItemPreviews"), QStringLiteral("select preview_image from items")},
        {QStringLiteral("Solutions"), QStringLiteral("select image_preview from modules where image_preview <> '-1'")},
    };
    return list;
}

// Every folder that holds pictures gets a "missing.jpg".
const QStringList &pictureFolders()
{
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
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QStringLiteral("..")) && !name.startsWith(QLatin1Char('.'))
           && !name.contains(QLatin1Char(':'));
}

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

// FNV-1a over the UTF-8 bytes: a hash that does not change between runs.
quint32 stableHash(const QString &text)
{
    quint32 hash = 2166136261u;
    for (const char c : text.toUtf8()) {
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return hash;
}

QImage draw(const QString &label, const QSize &size, bool tileable)
{
    const quint32 hash = stableHash(label);
    const QColor fill = QColor::fromHsv(int(hash % 360), 60 + int((hash >> 9) % 80), 200 + int((hash >> 17) % 50));
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (tileable) {
        // A seamless pattern: lines whose spacing divides the size.
        painter.setPen(fill.darker(115));
        for (int x = 0; x < size.width(); x += 16)
            painter.drawLine(x, 0, x, size.height() - 1);
    } else {
        const int border = qMax(1, qMin(size.width(), size.height()) / 32);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill.darker(160));
        painter.drawRect(0, 0, size.width(), border);
        painter.drawRect(0, size.height() - border, size.width(), border);
        painter.drawRect(0, 0, border, size.height());
        painter.drawRect(size.width() - border, 0, border, size.height());
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setPixelSize(qBound(7, qMin(size.width(), size.height()) / 7, 28));
    painter.setFont(font);
    painter.setPen(fill.darker(300));
    const QRect area = QRect(QPoint(0, 0), size).adjusted(4, 4, -4, -4);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWrapAnywhere, label);
    painter.end();
    return image;
}

bool write(const QImage &image, const QString &path, const QByteArray &format)
{
    QImageWriter writer(path, format);
    if (format == "jpg")
        writer.setQuality(90);
    if (!writer.write(image)) {
        std::fprintf(stderr, "mkpictures: cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

// help.pdf: a page saying what the demo is; its dates are fixed so the file does not change.
bool writeHelp(const QString &path)
{
    {
        QPdfWriter pdf(path);
        pdf.setTitle(QStringLiteral("Help"));
        pdf.setCreator(QStringLiteral("sorn"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&pdf);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(14);
        painter.setFont(font);
        const QRect page(0, 0, pdf.width(), pdf.height());
        painter.drawText(page.adjusted(0, 0, 0, -page.height() / 2), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Closet planner - demo help\n\nStart a new project with the wizard, "
                                        "furnish the walls from the catalogue and print the offer."));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    // Same length, so the file's byte offsets stay right.
    static const QRegularExpression date(QStringLiteral("D:[0-9]{14}"));
    QString text = QString::fromLatin1(bytes);
    text.replace(date, QStringLiteral("D:20240101000000"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toLatin1());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: mkpictures <catalogue.db> <output folder>\n");
        return 2;
    }
    const QString databasePath = args.at(1);
    const QDir output(args.at(2));
    if (!QFileInfo::exists(databasePath)) {
        std::fprintf(stderr, "mkpictures: no catalogue %s\n", qPrintable(databasePath));
        return 1;
    }

    // Pictures by folder and name; a name met twice is written once.
    QMap<QString, Picture> pictures;
    auto add = [&pictures](const QString &folder, const QString &name, QSize size = {}, bool tileable = false) {
        const QString key = folder + QLatin1Char('/') + name;
        if (!pictures.contains(key))
            pictures.insert(key, {folder, name, size.isValid() ? size : sizeFor(folder, name), tileable});
    };
    QStringList badNames;
    QList<int> concepts;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mkpictures"));
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            std::fprintf(stderr, "mkpictures: %s\n", qPrintable(db.lastError().text()));
            return 1;
        }
        auto names = [&db](const QString &sql) {
            QStringList list;
            QSqlQuery query(db);
            if (!query.exec(sql)) {
                std::fprintf(stderr, "mkpictures: %s\n", qPrintable(query.lastError().text()));
                std::exit(1);
            }
            while (query.next())
                if (!query.value(0).isNull() && !query.value(0).toString().isEmpty())
                    list.push_back(query.value(0).toString());
            return list;
        };
        for (const Source &source : sources()) {
            for (const QString &name : names(source.sql)) {
                if (!isPlainFileName(name)) {
                    badNames.push_back(name);
                    continue;
                }
                add(source.folder, name, {}, source.folder == QStringLiteral("Textures") && !name.contains(QStringLiteral("_preview")));
            }
        }
        for (const QString &productConcept : names(QStringLiteral("select distinct pc_id from pc_rows where pc_id > 0 order by 1")))
            concepts.push_back(productConcept.toInt());
        // Environments: the stem of the group's picture name, the productConcept and ".jpg".
        for (const QString &name : names(QStringLiteral("select image_preview from module_groups where type_id = 2"))) {
            if (!isPlainFileName(name) || name.size() <= 4) {
                badNames.push_back(name);
                continue;
            }
            for (const int productConcept : concepts)
                add(QStringLiteral("Environments"), name.left(name.size() - 4) + QString::number(productConcept) + QStringLiteral(".jpg"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mkpictures"));
    if (!badNames.isEmpty()) {
        std::fprintf(stderr, "mkpictures: picture names must be plain file names: %s\n",
                     qPrintable(badNames.join(QStringLiteral(", "))));
        return 1;
    }

    for (const QString &folder : pictureFolders())
        add(folder, QStringLiteral("missing.jpg"));
    add(QStringLiteral("Environments"), QStringLiteral("OwnDrawing.jpg"));
    add(QStringLiteral("GUI"), QStringLiteral("tab.jpg"), {120, 24});
    add(QStringLiteral("GUI"), QStringLiteral("tab_blue.jpg"), {120, 24});
    add(QStringLiteral("GUI"), QStringLiteral("Measure.jpg"), {320, 320});
    for (const char *button : {"cancel_blue.jpg", "arrow_left_blue.jpg", "arrow_right_blue.jpg", "help_blue.jpg"})
        add(QStringLiteral("GUI"), QString::fromLatin1(button), {120, 32});
    for (const int productConcept : concepts) {
        const QString n = QString::number(productConcept);
        add(QString(), QStringLiteral("sorn") + n + QStringLiteral(".ico"), {32, 32});
        add(QStringLiteral("Icons"), QStringLiteral("sorn") + n + QStringLiteral(".ico"), {32, 32});
        add(QString(), QStringLiteral("logo") + n + QStringLiteral(".jpg"), {240, 80});
        add(QStringLiteral("Icons"), QStringLiteral("logo") + n + QStringLiteral(".jpg"), {240, 80});
        add(QStringLiteral("Icons"), QStringLiteral("start") + n + QStringLiteral(".jpg"), {800, 580});
    }

    QDir img(output.filePath(QStringLiteral("img")));
    if (img.exists() && !img.removeRecursively()) {
        std::fprintf(stderr, "mkpictures: cannot replace %s\n", qPrintable(img.path()));
        return 1;
    }
    for (const Picture &picture : std::as_const(pictures)) {
        const QString folder = picture.folder.isEmpty() ? img.path() : img.filePath(picture.folder);
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "mkpictures: cannot create %s\n", qPrintable(folder));
            return 1;
        }
        const QByteArray format = QFileInfo(picture.name).suffix().toLower().toLatin1();
        const QByteArray writeFormat = format == "jpeg" ? QByteArray("jpg") : format;
        if (!QImageWriter::supportedImageFormats().contains(writeFormat)) {
            std::fprintf(stderr, "mkpictures: no writer for %s\n", qPrintable(picture.name));
            return 1;
        }
        const QString label = QFileInfo(picture.name).completeBaseName();
        if (!write(draw(label, picture.size, picture.tileable), QDir(folder).filePath(picture.name), writeFormat))
            return 1;
    }
    if (!write(draw(QStringLiteral("Reseller"), {150, 60}, false), output.filePath(QStringLiteral("logo.png")), "png"))
        return 1;
    if (!writeHelp(output.filePath(QStringLiteral("help.pdf")))) {
        std::fprintf(stderr, "mkpictures: cannot write help.pdf\n");
        return 1;
    }
    return 0;
}
