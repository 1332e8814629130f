#pragma once

#include <QString>

#include <cstdint>

// Paths of the pictures the door preview and the door pickers show, in the picture folders of
// the program folder. A record with an empty picture name gives the folder path itself (ending
// in "/"). A name that would leave its folder (one holding "/" or "\", or "..") counts as a
// missing record.
namespace PicturePaths {

// The folder (a backslash path such as "\img\Fillings\") in the program folder, ending in "/".
QString folder(const QString &backslashFolder);
// True for a picture name that stays in its folder: no "/" or "\", not "." or "..".
bool isPlainName(const QString &name);
// `name` in the folder; `fallback` (a name in the same folder, or empty for an empty result)
// when the name is not plain.
QString inFolder(const QString &backslashFolder, const QString &name, const QString &fallback);

} // namespace PicturePaths

namespace modMain {

// "\img\Textures\" and the floor's picture; its "missing.jpg" for a floor not in gDBFloors.
QString GetFloorImagePath(int32_t floorId);
// "\img\Textures\" and the wall's picture; empty for a wall not in gDBWalls.
QString GetWallImagePath(int32_t wallId);
// "\img\Fillings\" and the article's picture; its "missing.jpg" for an article not in gDBArticles.
QString GetFillingImagePath(int32_t articleId);
// "\img\Profiles\" and the article's picture; its "missing.jpg" for an article not loaded.
QString GetProfileImagePath(int32_t articleId);
// "\img\Profiles\" and the article's horizontal picture; empty for an article not loaded.
QString GetProfileHorizImagePath(int32_t articleId);
// "\img\Panels\" and the side panel's picture (by material id); its "missing.jpg" for a panel not
// in gDBSidePanels.
QString GetSidePanelImagePath(int32_t materialId);

} // namespace modMain
