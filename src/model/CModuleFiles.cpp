// Module and favourite files: UTF-16 little-endian text with a byte-order mark, CR LF after every
// line, an information block and one block per saved item.
#include "CModule.h"

#include "AtomicFile.h"
#include "CDBItem.h"
#include "CatalogueFacts.h"
#include "ErrorFrame.h"
#include "ItemTreeLimits.h"
#include "MessageService.h"
#include "ModuleSaveQuestions.h"
#include "OpenProject.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "SizeLimits.h"
#include "SornProject.h"
#include "TextFile.h"
#include "TextTranslator.h"
#include "modMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cmath>

namespace {

// Filler lines that keep the fixed line count of each block.
const QString Reserved = QStringLiteral("Reserved");
const QString ItemLine = QStringLiteral("ITEM");
const QString EndItemLine = QStringLiteral("END ITEM");
const QString InfoLine = QStringLiteral("INFO");
const QString EndInfoLine = QStringLiteral("END INFO");
// Each of ".sornmod", ".viramod" and ".sornfav" has 8 characters, the length cut from a file name
// to get the root's name.
constexpr qsizetype ExtensionLength = 8;

// A name of a file directly in a module folder: a name the user may type, and not "." or "..",
// without a path separator.
void checkName(const QString &name)
{
    // The checks run in order: the typed-name rules, then the dot names, then separators. Each
    // raises OwnError with its own text.
    if (const QString refusal = CModule::NameRefusal(name); !refusal.isEmpty())
        raiseError(SornError::OwnError, refusal);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        raiseError(SornError::OwnError, QStringLiteral("\"%1\" is not a file name.").arg(name));
    for (const QChar c : name)
        if (c == u'/' || c == u'\\')
            raiseError(SornError::OwnError, QStringLiteral("The file name \"%1\" holds a path separator.").arg(name));
}

// Names and descriptions are single lines: a line break inside would shift every later line.
QString oneLine(QString text)
{
    // Both CR and LF become spaces, so "a\r\nb" is written as "a  b" on one line.
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// The largest module or favourite file read; anything larger is refused before it is read.
constexpr qint64 MaxModuleFileSize = 8 * 1024 * 1024;

// Numbers of the file, each checked against the field it goes into (error 6 when it does not fit).
int32_t wholeNumber(const QString &line) { return Conv::toLong(Conv::val(line)); }
double finiteNumber(const QString &line)
{
    const double value = Conv::val(line);
    // Infinity and NaN from Conv::val are refused with error Overflow.
    if (!std::isfinite(value))
        raiseError(ErrNo::Overflow);
    return value;
}
// Sizes and counts are 16-bit wherever the model stores them whole; the fraction is kept.
double size16(const QString &line)
{
    const double value = finiteNumber(line);
    // Called only for its range check; the result is dropped, so 799.5 is kept as 799.5.
    Conv::toInteger(value);
    return value;
}

QString boxTitle()
{
    // The key is TITLE followed by the concept number. If translating throws, the key itself
    // becomes the title so the error box still shows.
    const QString key = QStringLiteral("TITLE") + QString::number(gProductConcept());
    try {
        return TextTranslator::installed().TranslateControl(key);
    } catch (...) {
        return key;
    }
}

} // namespace

// --- Names --------------------------------------------------------------------------------------

QString CModule::NameRefusal(const QString &name)
{
    // Blank-only names are refused too, since trimmed() removes the spaces.
    if (name.trimmed().isEmpty())
        return QStringLiteral("The name is empty.");
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("The name holds a control character (a tab or a line break).");
        // A high surrogate followed by a low one is a whole character and both are skipped. A lone
        // low surrogate, or a high one at the end, is refused.
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return QStringLiteral("The name holds an incomplete character.");
    }
    return QString();
}

// --- Paths --------------------------------------------------------------------------------------

QString CModule::ModuleFolder(int32_t pType)
{
    // Any type other than ModuleType uses the favourites folder.
    return ProgramFolder::file(pType == ModuleType ? QStringLiteral("\\Projects\\Modules")
                                                   : QStringLiteral("\\Projects\\Favourites"));
}

QString CModule::ModuleFileExtension(int32_t pType)
{
    // Only modules depend on the concept; every other type gets ".sornfav".
    if (pType == ModuleType)
        return gProductConcept() == CatalogueFacts::SecondConcept ? QStringLiteral(".viramod") : QStringLiteral(".sornmod");
    return QStringLiteral(".sornfav");
}

QString CModule::ModuleFilePath(int32_t pType, const QString &pFilename)
{
    checkName(pFilename);
    // Both paths are cleaned and absolute, so the parent of the result must equal the folder
    // exactly. A name that resolves elsewhere is refused.
    const QString folder = QDir::cleanPath(QFileInfo(ModuleFolder(pType)).absoluteFilePath());
    const QString path = QDir::cleanPath(folder + u'/' + pFilename);
    if (QFileInfo(path).absolutePath() != folder)
        raiseError(SornError::OwnError, QStringLiteral("The file \"%1\" would not lie in the folder %2.").arg(pFilename, folder));
    return path;
}

// --- Reading ------------------------------------------------------------------------------------

QString CModule::FileLines::ReadLine()
{
    if (next_ >= lines_.size())
        raiseError(ErrNo::PastEndOfFile);
    return lines_[next_++];
}

// When no matching END line comes, the rest of the stream is consumed without an error.
void CModule::LoadModuleDiskUnknown(FileLines &pStream, const QString &pName)
{
    const QString end = QStringLiteral("END ") + pName;
    while (!pStream.AtEndOfStream()) {
        if (pStream.ReadLine() == end)
            return;
    }
}

std::shared_ptr<cItem> CModule::LoadModuleDisk(int32_t pType, const QString &pFilename, bool pInfoOnly)
{
    const QString path = ModuleFilePath(pType, pFilename);
    QFile file(path);
    if (!file.exists())
        raiseError(ErrNo::FileNotFound, QStringLiteral("File not found: ") + path);
    if (file.size() > MaxModuleFileSize)
        raiseError(SornError::OwnError, QStringLiteral("The file %1 is larger than %2 bytes.").arg(path).arg(MaxModuleFileSize));
    if (!file.open(QIODevice::ReadOnly))
        raiseError(ErrNo::PathFileAccess, file.errorString());
    // At most one byte over the limit is read. The size is checked again because the file can grow
    // between the first check and the read.
    const QByteArray bytes = file.read(MaxModuleFileSize + 1);
    file.close();
    if (bytes.size() > MaxModuleFileSize)
        raiseError(SornError::OwnError, QStringLiteral("The file %1 is larger than %2 bytes.").arg(path).arg(MaxModuleFileSize));
    return LoadModuleBytes(pType, bytes, pFilename, pInfoOnly);
}

std::shared_ptr<cItem> CModule::LoadModuleBytes(int32_t pType, QByteArray bytes, const QString &pFilename, bool pInfoOnly)
{
    // Refused before anything is built, because the root's name drops ExtensionLength characters.
    if (pFilename.size() < ExtensionLength)
        raiseError(ErrNo::InvalidCall, QStringLiteral("The file name \"%1\" has no extension.").arg(pFilename));
    auto root = std::make_shared<cItem>();
    root->gModuleType = pType;
    root->gId = cItem::ModuleRootItemId;

    // The byte-order mark is optional; the rest is decoded as UTF-16 LE.
    if (bytes.startsWith("\xFF\xFE"))
        bytes.remove(0, 2);
    QStringDecoder decode(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    FileLines stream(TextFile::splitLines(decode(bytes)));

    // The information block is read into locals: a refused file changes nothing of the module.
    double doorWidth = 0.0, doorOverlap = 0.0, numDoors = 0.0, projectWidth = 0.0;
    int32_t productConcept = 0, interiorModel = 0, shrinkMax = 0;
    // The rethrown error keeps its number and source and adds the file name to the description.
    try {
        while (!stream.AtEndOfStream()) {
            const QString line = stream.ReadLine();
            if (line == ItemLine) {
                LoadModuleDiskNode(stream, *root, 1);
            } else if (line == InfoLine) {
                doorWidth = size16(stream.ReadLine());
                doorOverlap = size16(stream.ReadLine());
                numDoors = size16(stream.ReadLine());
                projectWidth = size16(stream.ReadLine());
                productConcept = wholeNumber(stream.ReadLine());
                interiorModel = wholeNumber(stream.ReadLine());
                shrinkMax = wholeNumber(stream.ReadLine());
                // Seven values are followed by ten lines, matching the nine Reserved lines and END
                // INFO that SaveModuleDisk writes.
                for (int i = 0; i < 10; ++i)
                    stream.ReadLine();
                // With pInfoOnly reading stops after the information block. Item blocks placed
                // before it would already be loaded.
                if (pInfoOnly)
                    break;
            } else {
                LoadModuleDiskUnknown(stream, line);
            }
        }
    } catch (const SornError &error) {
        throw SornError(error.number(), error.description() + QStringLiteral(" (file %1)").arg(pFilename), error.source());
    }

    // The fields change only after the whole stream was read without an error.
    gDoorWidth = doorWidth;
    gDoorOverlap = doorOverlap;
    gNumDoors = numDoors;
    // A design width of 0 or less is replaced by the loaded tree's right edge.
    gProjectWidth = projectWidth > 0.0 ? projectWidth : root->GetRight();
    gMProductConcept = productConcept;
    gInteriorModel = interiorModel;
    gShrinkMax = shrinkMax;
    // Example: "Kitchen.sornfav" gives the root the name "Kitchen".
    root->gName = pFilename.left(pFilename.size() - ExtensionLength);
    gpItem = root;
    return root;
}

void CModule::LoadModuleDiskNode(FileLines &pStream, cItem &pParent, int32_t pDepth)
{
    // The depth is checked before any line of the block is read; root blocks come in at depth 1.
    if (pDepth > MaxItemTreeDepth)
        raiseError(SornError::OwnError, QStringLiteral("Items are nested deeper than %1 levels.").arg(MaxItemTreeDepth));
    auto item = std::make_shared<cItem>();
    // The line order, id, material, drawing, three positions, three sizes, mesh, name,
    // description, module type and two reserved lines, mirrors SaveModuleDiskNode.
    item->gId = wholeNumber(pStream.ReadLine());
    item->gMatId = wholeNumber(pStream.ReadLine());
    item->gDrawingId = wholeNumber(pStream.ReadLine());
    static const QString positions[] = {QString(), QStringLiteral("Item position x"), QStringLiteral("Item position y"),
                                        QStringLiteral("Item position z")};
    static const QString sizes[] = {QString(), QStringLiteral("Item width"), QStringLiteral("Item height"),
                                    QStringLiteral("Item depth")};
    // Axes run 1 to 3; index 0 of the label arrays is unused.
    for (int axis = 1; axis <= 3; ++axis)
        item->gV[axis] = SizeLimits::position(Conv::val(pStream.ReadLine()), positions[axis]);
    for (int axis = 1; axis <= 3; ++axis)
        item->gCV[axis] = float(SizeLimits::size(Conv::val(pStream.ReadLine()), sizes[axis]));
    item->gMeshId = wholeNumber(pStream.ReadLine());
    item->gName = pStream.ReadLine();
    item->gDescription = pStream.ReadLine();
    item->gModuleType = wholeNumber(pStream.ReadLine());
    pStream.ReadLine();
    pStream.ReadLine();

    item->LoadSnapPoints();
    if (const auto definition = item->GetDefinition())
        item->gVariableZDepth = definition->gVariableZDepth;
    // The item joins its parent before its catalogue children and nested blocks are loaded.
    // LoadChilds gets the width and height with depth 0.
    pParent.gChilds.push_back(item);
    // The linked children the catalogue gives the item, except those saved with modules.
    SornProject &project = openProject();
    AxisVector extent(item->gCV[1], item->gCV[2], 0.0f);
    item->LoadChilds(extent, project.gColorTheme, project.gWallType, 0, true);

    // A nested ITEM recurses one level deeper and END ITEM ends the block. Other lines open blocks
    // that are skipped; the stream ending without END ITEM also ends the block.
    while (!pStream.AtEndOfStream()) {
        const QString line = pStream.ReadLine();
        if (line == ItemLine)
            LoadModuleDiskNode(pStream, *item, pDepth + 1);
        else if (line == EndItemLine)
            return;
        else
            LoadModuleDiskUnknown(pStream, line);
    }
}

// --- Writing ------------------------------------------------------------------------------------

void CModule::SaveModuleDiskNode(int32_t pType, QStringList &pStream, const cItem &pItem, const AxisVector &pMinPos)
{
    pStream << ItemLine << Conv::str(pItem.gId) << Conv::str(pItem.gMatId) << Conv::str(pItem.gDrawingId);
    for (int axis = 1; axis <= 3; ++axis) {
        // Module positions are stored relative to the project's minimum position, favourite
        // positions as they stand.
        const float position = pType == ModuleType ? pItem.gV[axis] - pMinPos[axis] : pItem.gV[axis];
        pStream << Conv::str(position);
    }
    for (int axis = 1; axis <= 3; ++axis)
        pStream << Conv::str(pItem.gCV[axis]);
    pStream << Conv::str(pItem.gMeshId) << oneLine(pItem.gName) << oneLine(pItem.gDescription)
            << QString::number(pItem.gModuleType) << Reserved << Reserved;
    for (const auto &child : pItem.gChilds)
        if (child->ShouldSaveWithModule())
            SaveModuleDiskNode(pType, pStream, *child, pMinPos);
    pStream << EndItemLine;
}

void CModule::SaveModuleDisk(const std::shared_ptr<SornProject> &pProject, int32_t pType)
{
    // Any failure inside ends the save and shows its number and description in a box.
    try {
        if (!pProject)
            return;
        if (!CanSaveAsType(pType))
            return;

        const std::optional<ModuleSaveValues> answer = ModuleSaveQuestions::installed().AskFileSave(pType);
        if (!answer)
            return;
        const QString &name = answer->name;
        // Modules are always written with a shrink of 0; only favourites take the answer.
        const float shrink = pType == ModuleType ? 0.0f : answer->shrink;

        // The typed name is checked before the extension is added. ModuleFilePath checks the full
        // name again.
        checkName(name);
        const QString path = ModuleFilePath(pType, name + ModuleFileExtension(pType));
        // Any answer other than Yes ends the save and leaves the existing file untouched.
        if (QFileInfo::exists(path)
            && Msg::box(translated(QStringLiteral("Filen finns redan. Skriv över?")), Msg::YesNo) != Msg::Yes)
            return;

        SornProject &project = *pProject;
        QStringList lines;
        // Width, overlap and project width are written as whole numbers. Nine Reserved lines and
        // END INFO follow, which the reader skips as ten lines.
        lines << InfoLine << Conv::str(int32_t(project.DoorWidth())) << Conv::str(int32_t(project.Overlap))
              << Conv::str(project.gDoors()->NumDoors()) << Conv::str(int32_t(project.Width()))
              << Conv::str(int32_t(gProductConcept())) << Conv::str(project.gInteriorModel) << Conv::str(shrink);
        for (int i = 0; i < 9; ++i)
            lines << Reserved;
        lines << EndInfoLine;

        AxisVector minPos;
        project.GetMinPos(minPos);
        for (const auto &item : project.currentView().gItems)
            if (item->ShouldSaveWithModule())
                SaveModuleDiskNode(pType, lines, *item, minPos);

        QStringEncoder encode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        // Every line, the last one included, ends in CR LF, and the encoder writes the byte-order
        // mark.
        const QByteArray bytes = encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        // The old file is replaced only by a completely written new one.
        AtomicFile::write(path, bytes);
    } catch (...) {
        const FailureInfo failure = describeFailure(std::current_exception());
        Msg::box(QString::number(failure.number) + QStringLiteral(": ") + failure.description, Msg::OkOnly, boxTitle());
    }
}
