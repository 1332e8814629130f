// Module and favourite files: UTF-16 little-endian text with a byte-order mark, CR LF after every
// line, an information block and one block per saved item.
#include "CModule.h"

#include "AtomicFile.h"
#include "CDBItem.h"
#include "ErrorFrame.h"
#include "MessageService.h"
#include "OpenProject.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextFile.h"
#include "TextTranslator.h"
#include "frmSaveFavDisk.h"
#include "frmSaveModuleDisk.h"
#include "modConv.h"
#include "modMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QString Reserved = QStringLiteral("Reserved");
const QString ItemLine = QStringLiteral("ITEM");
const QString EndItemLine = QStringLiteral("END ITEM");
const QString InfoLine = QStringLiteral("INFO");
const QString EndInfoLine = QStringLiteral("END INFO");
constexpr qsizetype ExtensionLength = 8;

// A name of a file directly in a module folder: not empty, not "." or "..", without a path
// separator or a control character.
void checkName(const QString &name)
{
    if (name.isEmpty())
        raiseError(SornError::OwnError, QStringLiteral("The file name is empty."));
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        raiseError(SornError::OwnError, QStringLiteral("\"%1\" is not a file name.").arg(name));
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\')
            raiseError(SornError::OwnError, QStringLiteral("The file name \"%1\" holds a path separator.").arg(name));
        if (c.category() == QChar::Other_Control)
            raiseError(SornError::OwnError, QStringLiteral("The file name holds a control character."));
    }
}

// Names and descriptions are single lines: a line break inside would shift every later line.
QString oneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

int32_t wholeNumber(const QString &line) { return Conv::toLong(Conv::val(line)); }
float singleNumber(const QString &line) { return float(Conv::val(line)); }

SornProject &openProject()
{
    const auto &project = gProject();
    if (!project)
        raiseError(ErrNo::ObjectNotSet);
    return *project;
}

QString boxTitle()
{
    const QString key = QStringLiteral("TITLE") + QString::number(gProductConcept());
    try {
        return TextTranslator::installed().TranslateControl(key);
    } catch (...) {
        return key;
    }
}

} // namespace

// --- Paths --------------------------------------------------------------------------------------

QString CModule::ModuleFolder(int32_t pType)
{
    return ProgramFolder::file(pType == ModuleType ? QStringLiteral("\\Projects\\Modules")
                                                   : QStringLiteral("\\Projects\\Favourites"));
}

QString CModule::ModuleFileExtension(int32_t pType)
{
    if (pType == ModuleType)
        return gProductConcept() == 4 ? QStringLiteral(".viramod") : QStringLiteral(".sornmod");
    return QStringLiteral(".sornfav");
}

QString CModule::ModuleFilePath(int32_t pType, const QString &pFilename)
{
    checkName(pFilename);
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
    auto root = std::make_shared<cItem>();
    root->gModuleType = pType;
    root->gId = cItem::ModuleRootItemId;
    gpItem = root;

    const QString path = ModuleFilePath(pType, pFilename);
    QFile file(path);
    if (!file.exists())
        raiseError(ErrNo::FileNotFound, QStringLiteral("File not found: ") + path);
    if (!file.open(QIODevice::ReadOnly))
        raiseError(ErrNo::PathFileAccess, file.errorString());
    QByteArray bytes = file.readAll();
    file.close();
    if (bytes.startsWith("\xFF\xFE"))
        bytes.remove(0, 2);
    QStringDecoder decode(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    FileLines stream(TextFile::splitLines(decode(bytes)));

    while (!stream.AtEndOfStream()) {
        const QString line = stream.ReadLine();
        if (line == ItemLine) {
            LoadModuleDiskNode(stream, *root);
        } else if (line == InfoLine) {
            gDoorWidth = Conv::val(stream.ReadLine());
            gDoorOverlap = Conv::val(stream.ReadLine());
            gNumDoors = Conv::val(stream.ReadLine());
            gProjectWidth = Conv::val(stream.ReadLine());
            gMProductConcept = wholeNumber(stream.ReadLine());
            gInteriorModel = wholeNumber(stream.ReadLine());
            gShrinkMax = wholeNumber(stream.ReadLine());
            for (int i = 0; i < 10; ++i)
                stream.ReadLine();
            if (pInfoOnly)
                break;
        } else {
            LoadModuleDiskUnknown(stream, line);
        }
    }

    if (gProjectWidth <= 0.0)
        gProjectWidth = root->GetRight();
    if (pFilename.size() < ExtensionLength)
        raiseError(ErrNo::InvalidCall, QStringLiteral("The file name \"%1\" has no extension.").arg(pFilename));
    root->gName = pFilename.left(pFilename.size() - ExtensionLength);
    return root;
}

void CModule::LoadModuleDiskNode(FileLines &pStream, cItem &pParent)
{
    auto item = std::make_shared<cItem>();
    item->gId = wholeNumber(pStream.ReadLine());
    item->gMatId = wholeNumber(pStream.ReadLine());
    item->gDrawingId = wholeNumber(pStream.ReadLine());
    for (int axis = 1; axis <= 3; ++axis)
        item->gV[axis] = singleNumber(pStream.ReadLine());
    for (int axis = 1; axis <= 3; ++axis)
        item->gCV[axis] = singleNumber(pStream.ReadLine());
    item->gMeshId = wholeNumber(pStream.ReadLine());
    item->gName = pStream.ReadLine();
    item->gDescription = pStream.ReadLine();
    item->gModuleType = wholeNumber(pStream.ReadLine());
    pStream.ReadLine();
    pStream.ReadLine();

    item->LoadSnapPoints();
    if (const auto definition = item->GetDefinition())
        item->gVariableZDepth = definition->gVariableZDepth;
    pParent.gChilds.push_back(item);
    // The linked children the catalogue gives the item, except those saved with modules.
    SornProject &project = openProject();
    AxisVector extent(item->gCV[1], item->gCV[2], 0.0f);
    item->LoadChilds(extent, project.gColorTheme, project.gWallType, 0, true);

    while (!pStream.AtEndOfStream()) {
        const QString line = pStream.ReadLine();
        if (line == ItemLine)
            LoadModuleDiskNode(pStream, *item);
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
    try {
        if (!pProject)
            return;
        if (!CanSaveAsType(pType))
            return;

        QString name;
        float shrink = 0.0f;
        TextTranslator &language = TextTranslator::installed();
        if (pType == ModuleType) {
            frmSaveModuleDisk &dialog = frmSaveModuleDisk::instance();
            dialog.setWindowTitle(language.TranslateControl(dialog.windowTitle()));
            if (dialog.RunModal() != 1)
                return;
            name = dialog.txtName->text();
        } else {
            frmSaveFavDisk &dialog = frmSaveFavDisk::instance();
            dialog.setWindowTitle(language.TranslateControl(dialog.windowTitle()));
            if (dialog.RunModal() != 1)
                return;
            shrink = float(modConv::ToNumber(dialog.txtShrinkMax->text()));
            name = dialog.txtName->text();
        }

        checkName(name);
        const QString path = ModuleFilePath(pType, name + ModuleFileExtension(pType));
        if (QFileInfo::exists(path)
            && Msg::box(QStringLiteral("Filen finns redan. Skriv över?"), Msg::YesNo) != Msg::Yes)
            return;

        SornProject &project = *pProject;
        QStringList lines;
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
        const QByteArray bytes = encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        // The old file is replaced only by a completely written new one.
        AtomicFile::write(path, bytes);
    } catch (...) {
        const FailureInfo failure = describeFailure(std::current_exception());
        Msg::box(QString::number(failure.number) + QStringLiteral(": ") + failure.description, Msg::OkOnly, boxTitle());
    }
}
