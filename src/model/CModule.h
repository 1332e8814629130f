#pragma once

#include "CDSList.h"
#include "Conversions.h"
#include "cItem.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class SornProject;
struct CDBMItem;

// A stretchable top-level item of a favourite with the touching nodes of the fixed items on its
// left and right and their left edges when they were found.
class CStretchModEntry
{
public:
    std::shared_ptr<cItem> gItem;
    std::shared_ptr<cItem> gItemConLeft;
    float gItemLeftPos = 0.0f;
    std::shared_ptr<cItem> gItemConRight;
    float gItemRightPos = 0.0f;
};

// Nodes standing one above the other in a column, narrowed together.
class CStretchModSection
{
public:
    bool gCanStretch = false; // every item of the section can stretch
    ItemList gItems;
};

// A saved group of placed items: a module (type 1) or a favourite (type 2), with the door layout
// and wall width it was designed for and one invisible root item (catalogue item 695) holding the
// saved items. A loader fills it once; the caller may fit a favourite to the open project's wall
// with StretchModule and then takes the root with GetRoot and adds it to a view.
class CModule
{
public:
    static constexpr int32_t ModuleType = 1;
    static constexpr int32_t FavouriteType = 2;

    double gDoorOverlap = 0.0;
    double gDoorWidth = 0.0;
    double gNumDoors = 0.0;
    double gProjectWidth = 0.0;   // the design width; a loader puts the tree's right edge for 0 or less
    int32_t gMProductConcept = 0;
    int32_t gInteriorModel = 0;
    int32_t gShrinkMax = 0;       // how much narrower than the design width the wall may be (mm)
    std::shared_ptr<cItem> gpItem;

    // The root item, or none before a loader ran.
    std::shared_ptr<cItem> GetRoot() const;

    // Fits the tree to the open project's current wall and moves it right by the plan's left
    // setback: StretchModuleVira under product concept 4, StretchModuleClassic otherwise. Without an
    // open project or a root this fails with error 91; the tree keeps what was done until then.
    void StretchModule();
    // Narrows by the scale plan width / design width, keeping fixed items at their door joints.
    void StretchModuleClassic();
    // Shares the excess over the plan width among the columns that can stretch.
    void StretchModuleVira();

    // Module and favourite files. The file lines of a load, read one by one; reading past the
    // last line fails with error 62.
    class FileLines
    {
    public:
        explicit FileLines(QStringList lines) : lines_(std::move(lines)) {}
        bool AtEndOfStream() const { return next_ >= lines_.size(); }
        QString ReadLine();

    private:
        QStringList lines_;
        qsizetype next_ = 0;
    };

    // Skips the lines up to and including "END " followed by the name, or to the end.
    void LoadModuleDiskUnknown(FileLines &pStream, const QString &pName);
    // Reads the file `pFilename` of the module (type 1) or favourite folder and returns the root,
    // named after the file less its 8-character extension. With `pInfoOnly` only the information
    // block is read. A name that is empty, "." or "..", or holds a path separator or a control
    // character fails with error 1000; a missing file with 53; a name under 8 characters with 5.
    // Why a typed module or favourite name is refused, or an empty text when it is accepted: one
    // rule for files and the database. Empty and blank-only names, control characters (tab, line
    // break) and unpaired surrogates are refused; quotes and any other letters are kept verbatim.
    static QString NameRefusal(const QString &name);
    // A file over 8 MiB is refused before it is read (error 1000); see LoadModuleBytes for the rest.
    std::shared_ptr<cItem> LoadModuleDisk(int32_t pType, const QString &pFilename, bool pInfoOnly);
    // Reads the bytes of a module or favourite file named `pFilename`. A number that is not finite
    // or does not fit its field (16-bit sizes and counts, Single positions, Long ids) fails with
    // error 6, items nested deeper than the item-tree limit with 1000; the description then names
    // the file, and neither the module's fields nor gpItem change.
    std::shared_ptr<cItem> LoadModuleBytes(int32_t pType, QByteArray bytes, const QString &pFilename, bool pInfoOnly);
    // Appends the item's block and the blocks of its children saved with modules.
    void SaveModuleDiskNode(int32_t pType, QStringList &pStream, const cItem &pItem, const AxisVector &pMinPos);
    // Asks for a name and writes the current view of the project as a module or favourite file.
    // Failures are shown in a message box and end the save; an existing file is replaced only
    // after the user agreed and only by a completely written new one.
    void SaveModuleDisk(const std::shared_ptr<SornProject> &pProject, int32_t pType);

    // The folder of module (type 1) or favourite files, and the extension a module or favourite
    // file is written with under the current product concept.
    static QString ModuleFolder(int32_t pType);
    static QString ModuleFileExtension(int32_t pType);
    // The path of `pFilename` directly in the folder of the type; error 1000 for a name that could
    // lead elsewhere.
    static QString ModuleFilePath(int32_t pType, const QString &pFilename);

private:
    CDSList<cItem> GetItemsSortedByRight() const;
    CDSList<cItem> GetItemsSortedByLeft() const;
    // Reads one item block at nesting level `pDepth` (1 for a root item) with its children.
    void LoadModuleDiskNode(FileLines &pStream, cItem &pParent, int32_t pDepth);
    // False, after telling the user, when the open project's current view holds root items of a
    // kind that may not be nested in the type.
    bool CanSaveAsType(int32_t pType) const;

    // --- Storage in the catalogue database (CModuleSave.cpp) -------------------------------------
public:
    // Builds the tree of the stored module `pModuleId` from the module catalogue (gDBModules) and
    // returns its root, or none (gpItem none too) when the id is not there. With `pInfoOnly` the
    // root stays without children. A module whose group is not in the catalogue fails with error
    // 91, and so does an item to load without an open project.
    std::shared_ptr<cItem> loadModule(int32_t pModuleId, bool pInfoOnly);
    // Adds the item's module_items row under `pParentId` (a row id, or a null QVariant at the top)
    // and the rows of its children saved with modules; a module's positions less `pMinPos`.
    void SaveNode(int32_t pType, int32_t pModuleId, const QVariant &pParentId, const cItem &pItem,
                  const AxisVector &pMinPos);
    // Asks for the name and group and stores the project's current view as a module (type 1) or
    // favourite (type 2) in the catalogue database, all in one transaction: a failure rolls every
    // row back and goes on to the caller. Declining to overwrite keeps only a new group row with
    // its product-concept pair.
    void Save(const std::shared_ptr<SornProject> &pProject, int32_t pType);

private:
    void LoadModuleNode(const CDBMItem &pItem, cItem &pParent);
};
