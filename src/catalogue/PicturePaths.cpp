/*
 * Builds the paths of catalogue pictures in the picture folders of the program folder. Each
 * GetXImagePath looks up a record by id in a catalogue list and uses a lambda to pick one of its
 * picture names. picture() then passes that name to inFolder, which takes only a plain name and
 * otherwise falls back to a name in the same folder or to an empty string.
 */
#include "PicturePaths.h"

#include "CatalogueLists.h"
#include "ProgramFolder.h"

namespace PicturePaths {

// ProgramFolder::file gives the folder's path, and "/" is added so that a picture name can follow
// it directly.
QString folder(const QString &backslashFolder) { return ProgramFolder::file(backslashFolder) + u'/'; }

bool isPlainName(const QString &name)
{
    // An empty name passes, so a record with no picture gives the folder path itself.
    return !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String("..") && name != QLatin1String(".");
}

QString inFolder(const QString &backslashFolder, const QString &name, const QString &fallback)
{
    if (isPlainName(name))
        return folder(backslashFolder) + name;
    // For example, a name of "..\x.jpg" with the fallback "missing.jpg" gives the folder path plus
    // "missing.jpg"; with an empty fallback it gives an empty string.
    return fallback.isEmpty() ? QString() : folder(backslashFolder) + fallback;
}

} // namespace PicturePaths

namespace modMain {

using PicturePaths::inFolder;

namespace {

const QString Textures = QStringLiteral("\\img\\Textures\\");
const QString Fillings = QStringLiteral("\\img\\Fillings\\");
const QString Profiles = QStringLiteral("\\img\\Profiles\\");
const QString Panels = QStringLiteral("\\img\\Panels\\");
const QString Missing = QStringLiteral("missing.jpg");

// The record's picture in the folder, or `whenMissing` (a name in the folder, or empty for an
// empty result) without a record.
template <typename Record, typename Picture>
QString picture(const std::shared_ptr<Record> &record, const QString &folder, Picture picture, const QString &whenMissing)
{
    // A record that is not there follows the same fallback rule as inFolder, and the picture
    // accessor is never called.
    if (!record)
        return whenMissing.isEmpty() ? QString() : PicturePaths::folder(folder) + whenMissing;
    return inFolder(folder, picture(*record), whenMissing);
}

} // namespace

QString GetFloorImagePath(int32_t floorId)
{
    return picture(gDBFloors().items(floorId), Textures, [](const CDBFloor &r) { return r.gImage; }, Missing);
}

QString GetWallImagePath(int32_t wallId)
{
    // Walls fall back to an empty string, both for an unknown wall and for a name that is not
    // plain.
    return picture(gDBWalls().items(wallId), Textures, [](const CDBWall &r) { return r.gImage; }, QString());
}

QString GetFillingImagePath(int32_t articleId)
{
    return picture(gDBArticles().items(articleId), Fillings, [](const CDBArticle &r) { return r.gImage; }, Missing);
}

QString GetProfileImagePath(int32_t articleId)
{
    return picture(gDBArticles().items(articleId), Profiles, [](const CDBArticle &r) { return r.gImage; }, Missing);
}

QString GetProfileHorizImagePath(int32_t articleId)
{
    // The horizontal picture also falls back to an empty string, not to "missing.jpg".
    return picture(gDBArticles().items(articleId), Profiles, [](const CDBArticle &r) { return r.gImageHoriz; }, QString());
}

QString GetSidePanelImagePath(int32_t materialId)
{
    return picture(gDBSidePanels().items(materialId), Panels, [](const CDBSidePanel &r) { return r.gImage; }, Missing);
}

} // namespace modMain
