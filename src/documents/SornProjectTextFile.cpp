/*
 * Saves and loads projects in the older one-value-per-line format. `Save` builds the whole text in
 * a `ValueLineWriter`: the header, one VIEW section per view with its items written recursively by
 * `SaveItem`, one ACCESSORY section per accessory, then END. It writes the file in one call.
 * `Load` hands the file's text to a `Loader`, which reads the header value by value and then the
 * sections until END or the end of the text. Each value is a step run through `attempt`, so a
 * failure asks the user whether to go on. Items are parsed by `LoadItem` without `attempt`. Values
 * shared with the open project are taken from `sharedWith` on save and handed to the open project
 * on load.
 */
#include "SornProjectTextFile.h"

#include "CView.h"
#include "CatalogueLists.h"
#include "ItemTreeLimits.h"
#include "MessageService.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextFile.h"
#include "TextTranslator.h"
#include "ValueLines.h"
#include "cItem.h"
#include "modMain.h"

#include <array>

namespace {

// Written into every filler line on save; on load the fillers are read and thrown away, so their
// content never matters.
const QString Reserved = QStringLiteral("Reserved");
const QString ViewTag = QStringLiteral("VIEW");
const QString EndViewTag = QStringLiteral("END VIEW");
const QString ItemTag = QStringLiteral("ITEM");
const QString EndItemTag = QStringLiteral("END ITEM");
const QString SnapPointTag = QStringLiteral("SNAPPOINT");
const QString AccessoryTag = QStringLiteral("ACCESSORY");
const QString EndAccessoryTag = QStringLiteral("END ACCESSORY");
const QString EndTag = QStringLiteral("END");

// Section codes and the number of fillers after each kind of section's values.
constexpr int32_t FormatNumber = 1;
// Each section's code stands on the line after its tag, and the format number on the first line.
// The loader reads these values and discards them unchecked.
constexpr int32_t ViewCode = 1;
constexpr int32_t ItemCode = 14;
constexpr int32_t AccessoryCode = 2;
// Save and the loader must agree on these counts. One filler more or less shifts every later value
// onto the wrong field.
constexpr int32_t ViewFillers = 10;
constexpr int32_t ItemFillers = 7;
constexpr int32_t AccessoryFillers = 10;
constexpr int32_t HeaderFillers = 2;
// A SNAPPOINT section inside an item is passed over as this many values; `SaveItem` never writes
// one.
constexpr int32_t SnapPointValues = 7;

// The project that the header's shared values come from: the open one, else the project itself.
SornProject &sharedWith(SornProject &project)
{
    const auto &open = gProject();
    return open ? *open : project;
}

// The view with the 0-based index; error 9 when the project has none there.
CView &viewAt(const SornProject &project, int32_t index)
{
    // Checks both the range and an empty slot before dereferencing. The index is the file's
    // 1-based view number less one, so a view number of 0 gives -1 and raises here.
    if (index < 0 || index >= int32_t(project.gViews.size()) || !project.gViews[size_t(index)])
        raiseError(ErrNo::Subscript);
    return *project.gViews[size_t(index)];
}

// The header's texts from line 3 on, in their order.
const std::array<QString SornProject::*, 16> &headerTexts()
{
    // Save writes these sixteen texts in this array order and `readHeader` reads them in the same
    // order. Reordering the array therefore changes the file format. `GetHeaderValues` uses its
    // own, longer list.
    static const std::array<QString SornProject::*, 16> fields{
        &SornProject::c_Cust_No,       &SornProject::c_Company,   &SornProject::c_Comp_Phone,
        &SornProject::c_Comp_Fax,      &SornProject::c_Salesman,  &SornProject::c_Order_Date,
        &SornProject::c_Delivery_Date, &SornProject::c_Dt_Date,   &SornProject::c_Dt_Validity,
        &SornProject::c_Cust_Name,     &SornProject::c_Cust_Phone, &SornProject::c_Goods_Address,
        &SornProject::c_Goods_Mark,    &SornProject::c_Other,     &SornProject::c_Conditions,
        &SornProject::c_ExtraText,
    };
    return fields;
}

// Pads a section with filler lines to its fixed length.
void reserved(ValueLineWriter &file, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        file.text(Reserved);
}

// Reading a file: every value is a step of its own. A failed step shows the load message; OK
// goes on with the next step, Cancel ends the load. The end of the file inside the header ends
// the load; inside a section it ends the sections.
class Loader
{
public:
    // `open_` is taken once, at construction. When it is null, no project is open and every shared
    // or open-only value read is dropped.
    Loader(SornProject &project, const QString &text) : project_(project), open_(gProject().get()), file_(text) {}

    // Reads the header; false when the file's product concept is refused.
    bool readHeader();
    void readSections();

    // The load message; the button pressed.
    static int message()
    {
        TextTranslator &language = TextTranslator::installed();
        return Msg::box(language.TranslateControl(QStringLiteral("ERROR_LOAD")), Msg::OkCancel,
                        language.TranslateControl(QStringLiteral("TITLE") + QString::number(gProductConcept())));
    }

    // Thrown out of `attempt` when the user presses Cancel, or when the text ends inside the
    // header. `Load` catches it and returns false.
    struct Stop
    {
    };

private:
    // Thrown when the text ends inside a section and the user pressed OK. It unwinds out of
    // `readView` or `readAccessory` to `readSections`, which catches it and still rebuilds the
    // bill of materials.
    struct EndReached
    {
    };

    // Runs one step, catching only `SornError`. Example: the text ends while a view's depth is
    // read and the user presses OK. `atEnd` is true and `inHeader_` false, so `EndReached` is
    // thrown. With Cancel, `Stop` is thrown whatever the error. Any other failure with OK simply
    // returns, and the step's target keeps its earlier value.
    template <typename Step>
    void attempt(Step step)
    {
        try {
            step();
        } catch (const SornError &failure) {
            const bool atEnd = failure.number() == ErrNo::PastEndOfFile;
            const bool goOn = message() == Msg::Ok;
            if (!goOn || (atEnd && inHeader_))
                throw Stop{};
            if (atEnd)
                throw EndReached{};
        }
    }
    // Each filler is a step of its own, so an unreadable filler shows its own message.
    void skipValues(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            attempt([&] { file_.text(); });
    }
    // A value for the project's field, which the open project takes into its own field too.
    template <typename T, typename Read>
    void readShared(T SornProject::*field, T SornProject::*openField, Read read)
    {
        // The read and both assignments form one step, so the open project gets the value only
        // when the read succeeded. The two fields differ only for the door and frame colours,
        // which the open project takes into its ...Open fields.
        attempt([&] {
            project_.*field = read();
            if (open_)
                open_->*openField = project_.*field;
        });
    }
    // A value that only the open project takes.
    template <typename T, typename Read>
    void readOpenOnly(T SornProject::*openField, Read read)
    {
        // The value is read even when no project is open, so that the reader still moves past it.
        attempt([&] {
            const T value = read();
            if (open_)
                open_->*openField = value;
        });
    }
    // The open project is as a file left it: unchanged, its status to be refreshed.
    void markLoaded()
    {
        // Called both after the sections and when a product concept is refused, so the open
        // project ends marked unchanged either way.
        if (open_) {
            open_->FirstTime = 1;
            open_->Changed = false;
        }
    }
    // After a failed read with OK, the tag is empty. An empty tag matches no section, and the
    // callers' loops skip it.
    QString readTag()
    {
        QString tag;
        attempt([&] { tag = file_.text(); });
        return tag;
    }
    void readView();
    void readAccessory();

    SornProject &project_;
    SornProject *open_;
    ValueLineReader file_;
    // Decides whether the end of the text stops the whole load or only the sections.
    bool inHeader_ = true;
};

bool Loader::readHeader()
{
    SornProject &p = project_;
    attempt([&] { file_.whole(); });
    attempt([&] {
        // A count of 0 or 4 raises an own error. With OK, `TotalViews` keeps its earlier value,
        // and `CreateViews` then works with that.
        const int16_t views = file_.integer();
        if (views < 1 || views > 3)
            raiseError(SornError::OwnError, QStringLiteral("A project has 1 to 3 views, not %1.").arg(views));
        p.TotalViews = views;
    });
    // Runs after the view count step whether that step succeeded or not, and before the per-view
    // setters below.
    attempt([&] { p.CreateViews(); });
    for (QString SornProject::*field : headerTexts())
        attempt([&] { p.*field = file_.text(); });
    // `currency()` converts from the double that `real()` parses.
    attempt([&] { p.c_ExtraCost = file_.currency(); });
    const auto whole = [this] { return file_.whole(); };
    const auto integer = [this] { return file_.integer(); };
    readShared(&SornProject::Showtax, &SornProject::Showtax, whole);
    readShared(&SornProject::Showdiscount, &SornProject::Showdiscount, whole);
    // Rebates 1 to 4, one line each, in the same order as Save's loop.
    for (int32_t i = 1; i <= 4; ++i)
        attempt([&] { p.LetRebate(i, file_.integer()); });
    attempt([&] { p.LetHeight(file_.integer()); });
    attempt([&] { p.LetCeilingHeight(file_.integer()); });
    attempt([&] { p.LetTotalWidth(file_.integer()); });
    // Copies view 0's ceiling height and total width into views 1 and 2 by pointing `CurrentView`
    // at each in turn, then puts `CurrentView` back. It covers views 1 and 2 whatever `TotalViews`
    // is.
    attempt([&] {
        // The second and third views take the sizes of the first.
        const int16_t current = p.CurrentView;
        p.CurrentView = 0;
        const int16_t ceiling = p.CeilingHeight();
        const int16_t totalWidth = p.TotalWidth();
        for (int16_t view = 1; view <= 2; ++view) {
            p.CurrentView = view;
            p.LetCeilingHeight(ceiling);
            p.LetTotalWidth(totalWidth);
        }
        p.CurrentView = current;
    });
    attempt([&] { p.Sidebars = file_.integer(); });
    readShared(&SornProject::SidebarColor, &SornProject::SidebarColor, integer);
    attempt([&] { p.SidebarWidth = file_.integer(); });
    readShared(&SornProject::gInteriorModel, &SornProject::gInteriorModel, whole);
    readShared(&SornProject::gWallType, &SornProject::gWallType, whole);
    attempt([&] { p.gDoors()->gType = file_.whole(); });
    attempt([&] { p.gDoors()->LetStyle(file_.whole()); });
    readShared(&SornProject::DoorColor, &SornProject::DoorColorOpen, integer);
    readShared(&SornProject::FrameColor, &SornProject::FrameColorOpen, integer);
    readOpenOnly(&SornProject::CmbiVariant, integer);
    attempt([&] { p.LastIndex = file_.integer(); });
    attempt([&] { p.gColorTheme = file_.whole(); });
    // `gDoorKindText` is a program-wide value, not a project field, so loading any file overwrites
    // it.
    attempt([&] { gDoorKindText() = file_.text(); });
    readOpenOnly(&SornProject::c_OrderNo, [this] { return file_.text(); });
    // Stays 0 when its read fails, and 0 lets the file load under any product concept.
    int16_t fileConcept = 0;
    attempt([&] { fileConcept = file_.integer(); });
    attempt([&] { p.gProjectId = file_.whole(); });
    skipValues(HeaderFillers);
    // From here on, the end of the text ends only the sections.
    inHeader_ = false;

    // On a refused concept, the header values already read stay in the project. The open project
    // is marked loaded, and the message is shown with its button ignored.
    if (fileConcept != 0 && fileConcept != gProductConcept()) {
        markLoaded();
        message();
        return false;
    }
    return true;
}

void Loader::readSections()
{
    try {
        // A tag other than VIEW, ACCESSORY or END is taken as one stray value and skipped. Unknown
        // lines between sections are therefore passed over one at a time.
        while (!file_.atEnd()) {
            const QString tag = readTag();
            if (tag == EndTag)
                break;
            if (tag == ViewTag)
                readView();
            else if (tag == AccessoryTag)
                readAccessory();
        }
    } catch (const EndReached &) {
    }
    // Runs whether the sections ended at END, at the end of the text, or by `EndReached`.
    attempt([&] { project_.RebuildArticlesList(); });
    markLoaded();
}

void Loader::readView()
{
    // Stays 0 when the view number cannot be read, so every index below is -1 and `viewAt` raises
    // for it.
    int32_t view = 0;
    attempt([&] { file_.whole(); });
    attempt([&] { view = file_.whole(); });
    attempt([&] {
        const int16_t width = file_.integer();
        project_.SetWidth(view - 1, width);
    });
    attempt([&] {
        const int16_t depth = file_.integer();
        project_.SetDepth(view - 1, depth);
    });
    // Setbacks go only to the open project's view, matching Save, which takes them from the shared
    // project.
    attempt([&] {
        const int32_t setback = file_.whole();
        if (open_)
            viewAt(*open_, view - 1).gSetbackLeft = setback;
    });
    attempt([&] {
        const int32_t setback = file_.whole();
        if (open_)
            viewAt(*open_, view - 1).gSetbackRight = setback;
    });
    skipValues(ViewFillers);
    // Items are read until END VIEW; any other tag is skipped as one value.
    while (!file_.atEnd()) {
        const QString tag = readTag();
        if (tag == EndViewTag)
            break;
        if (tag == ItemTag) {
            // The whole item is one step. A failure inside it drops that item and its children.
            // The reader stays where the failure left it, so the following values may be taken as
            // tags.
            attempt([&] {
                auto item = SornProjectTextFile::LoadItem(file_);
                // Items go to the project's own view, never to the open project's.
                viewAt(project_, view - 1).gItems.push_back(std::move(item));
            });
        }
    }
}

void Loader::readAccessory()
{
    // These defaults of 0 stand when a read fails, and the accessory is still added with them.
    int32_t id = 0;
    int32_t amount = 0;
    double cutLength = 0.0;
    attempt([&] { file_.whole(); });
    attempt([&] { id = file_.whole(); });
    attempt([&] { amount = file_.whole(); });
    attempt([&] { cutLength = file_.real(); });
    skipValues(AccessoryFillers);
    // Read as a number only to move past the END ACCESSORY line; its value is not checked.
    attempt([&] { file_.real(); }); // the section's end line
    // The amount is narrowed through `Conv::toInteger` before being passed on.
    attempt([&] { project_.AddAccessory(id, cutLength, Conv::toInteger(double(amount))); });
}

} // namespace

namespace SornProjectTextFile {

void Save(SornProject &project, const QString &fileName)
{
    // Shared values come from the open project when one is open; all the others come from the
    // project being saved.
    SornProject &shared = sharedWith(project);
    ValueLineWriter file;

    // Each call writes one line. `Loader::readHeader` reads them in exactly this order, so the two
    // must change together.
    file.whole(FormatNumber);
    file.whole(project.TotalViews);
    for (QString SornProject::*field : headerTexts())
        file.text(project.*field);
    file.currency(project.c_ExtraCost);
    file.whole(shared.Showtax);
    file.whole(shared.Showdiscount);
    for (int32_t i = 1; i <= 4; ++i)
        file.whole(project.Rebate(i));
    file.whole(project.Height());
    file.whole(project.CeilingHeight());
    file.whole(project.TotalWidth());
    file.whole(project.Sidebars);
    file.whole(project.SidebarColor);
    file.whole(project.SidebarWidth);
    file.whole(project.gInteriorModel);
    file.whole(project.gWallType);
    file.whole(project.gDoors()->gType);
    file.whole(project.gDoors()->Style());
    // Runs before the colours are written. It changes the open project even when a different
    // project is being saved.
    if (const auto &open = gProject()) {
        open->DoorColorOpen = open->DoorColor;
        open->FrameColorOpen = open->FrameColor;
    }
    file.whole(shared.DoorColor);
    file.whole(shared.FrameColor);
    file.whole(shared.CmbiVariant);
    file.whole(project.LastIndex);
    file.whole(project.gColorTheme);
    file.text(gDoorKindText());
    file.text(shared.c_OrderNo);
    file.whole(gProductConcept());
    file.whole(project.gProjectId);
    reserved(file, HeaderFillers);

    // Views are numbered from 1 in the file; `GetWidth`, `GetDepth` and `viewAt` take the 0-based
    // index.
    for (int32_t i = 1; i <= project.TotalViews; ++i) {
        file.text(ViewTag);
        file.whole(ViewCode);
        file.whole(i);
        // Width and depth are narrowed through `Conv::toInteger`, since the loader reads them back
        // with `integer()`.
        file.whole(Conv::toInteger(project.GetWidth(i - 1)));
        file.whole(Conv::toInteger(project.GetDepth(i - 1)));
        // Setbacks come from the shared project's view at the same index. The open project must
        // have at least as many views as the project saved, or `viewAt` raises.
        const CView &setbacks = viewAt(shared, i - 1);
        file.whole(setbacks.gSetbackLeft);
        file.whole(setbacks.gSetbackRight);
        reserved(file, ViewFillers);
        for (const auto &item : viewAt(project, i - 1).gItems)
            SaveItem(file, *item);
        file.text(EndViewTag);
    }

    // Each accessory is closed by END ACCESSORY, which the loader reads as a number and discards.
    for (const auto &accessory : project.gAccessories) {
        file.text(AccessoryTag);
        file.whole(AccessoryCode);
        file.whole(accessory->gId);
        file.whole(accessory->gAmount);
        file.real(accessory->gCutoffLength);
        reserved(file, AccessoryFillers);
        file.text(EndAccessoryTag);
    }
    file.text(EndTag);

    // The whole text is built in memory first, so a failure before this call leaves the file
    // untouched. `Changed` is cleared only after the write returns.
    TextFile::write(fileName, file.contents());
    project.Changed = false;
}

// Children are written inside their parent's section, before its END ITEM, depth first; `LoadItem`
// rebuilds the tree from that nesting.
void SaveItem(ValueLineWriter &file, const cItem &item)
{
    file.text(ItemTag);
    file.whole(ItemCode);
    file.whole(item.gId);
    file.whole(item.gMatId);
    file.whole(item.gDrawingId);
    file.truth(item.gLinked);
    file.whole(item.gUniqueId);
    file.whole(item.gTrueObjectId);
    file.whole(item.gShowObjectId);
    // `gV` and `gCV` are used at indices 1 to 3, each written as a quoted number with a point.
    for (int axis = 1; axis <= 3; ++axis)
        file.numberText(item.gV[axis]);
    for (int axis = 1; axis <= 3; ++axis)
        file.numberText(item.gCV[axis]);
    file.whole(item.gMeshId);
    file.text(item.gName);
    file.text(item.gDescription);
    file.whole(item.gModuleType);
    file.whole(item.gModuleId);
    reserved(file, ItemFillers);
    for (const auto &child : item.gChilds)
        SaveItem(file, *child);
    file.text(EndItemTag);
}

std::shared_ptr<cItem> LoadItem(ValueLineReader &file, int32_t level)
{
    // The depth check comes before any read, so the recursion through child sections stops at
    // `MaxItemTreeDepth`.
    if (level > MaxItemTreeDepth)
        raiseError(SornError::OwnError,
                   QStringLiteral("Item sections are nested deeper than %1 levels.").arg(MaxItemTreeDepth));
    // The item code, read and not checked.
    file.whole();
    auto item = std::make_shared<cItem>();
    item->gId = file.whole();
    item->gMatId = file.whole();
    item->gDrawingId = file.whole();
    item->gLinked = file.truth();
    item->gUniqueId = file.whole();
    item->gTrueObjectId = file.whole();
    item->gShowObjectId = file.whole();
    for (int axis = 1; axis <= 3; ++axis)
        item->gV[axis] = file.numberText();
    for (int axis = 1; axis <= 3; ++axis)
        item->gCV[axis] = file.numberText();
    item->gMeshId = file.whole();
    item->gName = file.text();
    item->gDescription = file.text();
    item->gModuleType = file.whole();
    item->gModuleId = file.whole();
    file.skip(ItemFillers);

    // A module found for `gModuleId` replaces the name and description read from the file. An item
    // definition found for `gId` supplies the variable depth.
    if (const auto module = gDBModules().items(item->gModuleId)) {
        item->gName = module->gName;
        item->gDescription = module->gDescription;
    }
    item->LoadSnapPoints();
    if (const auto definition = gDBItems().items(item->gId))
        item->gVariableZDepth = definition->gVariableZDepth;

    // Any tag other than ITEM, SNAPPOINT or END ITEM is skipped as one value. If the text ends
    // without END ITEM, the item is returned as read so far.
    while (!file.atEnd()) {
        const QString tag = file.text();
        if (tag == EndItemTag)
            break;
        if (tag == ItemTag)
            item->gChilds.push_back(LoadItem(file, level + 1));
        else if (tag == SnapPointTag)
            file.skip(SnapPointValues);
    }
    return item;
}

bool Load(SornProject &project, const QString &fileName)
{
    // Set before anything is read, so these print switches are on even when the load fails.
    project.t_PrintOverview = true;
    project.t_PrintList = true;
    project.t_PrintDesign = true;
    project.t_Discount = true;

    QString text;
    try {
        // A read failure shows the load message and gives false, whichever button is pressed.
        text = TextFile::read(fileName);
    } catch (const SornError &) {
        Loader::message();
        return false;
    }
    Loader loader(project, text);
    try {
        // False here means a refused product concept. `Stop`, from Cancel or from an end inside
        // the header, also gives false.
        if (!loader.readHeader())
            return false;
        loader.readSections();
    } catch (const Loader::Stop &) {
        return false;
    }
    return true;
}

// Counting the values: 2 leading values, 23 texts, the extra cost and 2 switches, 4 rebates, 8
// sizes and kinds, and the door count, type and style make 43. A set of 3 doors adds 3 door types,
// for 46 in all.
QVariantList GetHeaderValues(SornProject &project)
{
    const SornProject &shared = sharedWith(project);
    // The `int(...)` casts store the 16-bit project values in the list as plain `int`.
    QVariantList values{FormatNumber, int(project.TotalViews)};
    for (const QString *text :
         {&project.c_Cust_No, &project.c_Company, &project.c_Res_Adress, &project.c_Res_City, &project.c_Res_zip,
          &project.c_Comp_Phone, &project.c_Comp_Fax, &project.c_Salesman, &project.c_Order_Date,
          &project.c_Delivery_Date, &project.c_Dt_Date, &project.c_Dt_Validity, &project.c_Cust_Name,
          &project.c_Cust_Phone, &project.c_Goods_Address, &project.c_Goods_Address_Additional,
          &project.c_Goods_Address_City, &project.c_Goods_Address_Line2, &project.c_Goods_Address_Zip,
          &project.c_Goods_Mark, &project.c_Other, &project.c_Conditions, &project.c_ExtraText})
        values << *text;
    values << project.c_ExtraCost.toDouble() << shared.Showtax << shared.Showdiscount;
    for (int32_t i = 1; i <= 4; ++i)
        values << int(project.Rebate(i));
    values << int(project.Height()) << int(project.CeilingHeight()) << int(project.TotalWidth())
           << int(project.Sidebars) << int(project.SidebarColor) << int(project.SidebarWidth)
           << project.gInteriorModel << project.gWallType;
    const auto &doors = project.gDoors();
    values << doors->NumDoors() << doors->gType << doors->Style();
    // `doorType` takes the door's 0-based index.
    for (int32_t i = 0; i < doors->NumDoors(); ++i)
        values << int(project.doorType(i));
    return values;
}

} // namespace SornProjectTextFile
