// The control as hosts drive it: the dispatch members, the conversion of their arguments, how a
// call fails, the event sinks, the client site and the verbs.
#include "CVantorCtrl.h"

#include "CVantorApp.h"
#include "CVantorPropPage.h"
#include "DispatchTable.h"
#include "IntegerPart.h"
#include "InvalidArgumentError.h"
#include "PropertyFrame.h"

#include <QMessageBox>
#include <QPointer>
#include <QThread>

#include <new>

namespace {

// A call that ends with a plain failure code rather than an exception.
struct CallFailure
{
    // The code that Invoke returns to the host as it is, with the exception record left empty;
    // only a member that does not dispatch and SetFillingImageAt's null argument throw this.
    Com::HRESULT result;
};

// No call may make more door or filling records than this at once: far beyond any door set, and
// small enough that a mistaken count fails at once instead of exhausting memory.
constexpr int64_t maxNewRecords = int64_t(1) << 20;

// Shown through showMessage when a door index reaches the size of Doors. SetFillingRelHeight then
// returns 0, while SetDoorHandleImageName and SetFillingImageAt go on to doorAt and throw
// InvalidArgumentError if it finds no record.
const QString doorOutOfBounds = QStringLiteral("Door index is out of bounds");
const QString fillingOutOfBounds = QStringLiteral("Filling index is out of bounds");

// Fills the exception record that Invoke pairs with DISP_E_EXCEPTION. A null record is allowed and
// left alone, so a caller that asks for no details still gets the failure code.
void setInfo(Com::ExcepInfo *info, Com::HRESULT code, const QString &description)
{
    if (!info)
        return;
    info->code = code;
    info->source = CVantorApp::instance().AppName;
    info->description = description;
}

} // namespace

// --- Com::IControl ---------------------------------------------------------------------------

Com::HRESULT CVantorCtrl::SetClientSite(Com::IControlSite *site)
{
    // A call from any thread but the control's own is refused, and the site is not stored.
    if (QThread::currentThread() != thread())
        return Com::RPC_E_WRONG_THREAD;
    // showMessage goes through this site whenever it is set; with none it falls back to a local
    // message box.
    site_ = site;
    return Com::S_OK;
}

// Unlike the other entry points, this one does no thread check.
Com::HRESULT CVantorCtrl::GetIDsOfNames(const QString &name, int32_t *dispId)
{
    if (!dispId)
        return Com::E_POINTER;
    *dispId = -1;
    try {
        // With the type library registered, an unimplemented member still gets its id here; Invoke
        // then answers DISP_E_MEMBERNOTFOUND for it.
        const DispatchMember *member = DispatchTable::findName(name);
        // Without the registered type library only the implemented members are known by name.
        if (!member || (!member->implemented && !isTypeLibraryRegistered()))
            return Com::DISP_E_UNKNOWNNAME;
        *dispId = member->dispId;
        return Com::S_OK;
    } catch (...) {
        return Com::E_UNEXPECTED;
    }
}

Com::HRESULT CVantorCtrl::Invoke(int32_t dispId, Com::InvokeKind kind, const QVariantList &arguments,
                                 QVariant *result, Com::ExcepInfo *info)
{
    if (QThread::currentThread() != thread())
        return Com::RPC_E_WRONG_THREAD;
    // Both outputs are cleared first, so nothing from an earlier call survives any failure below.
    if (result)
        *result = QVariant();
    if (info)
        *info = Com::ExcepInfo();
    try {
        const DispatchMember *member = DispatchTable::find(dispId);
        if (!member || !member->implemented)
            return Com::DISP_E_MEMBERNOTFOUND;

        // A property is read by a get (or a call without arguments) and written by a put; a
        // method is called, never written.
        int expected = member->paramCount();
        // For a property put, the single argument is coerced to the property's own result type; a
        // get coerces nothing.
        DispatchType argumentType = DispatchType::None;
        if (member->isProperty) {
            if (kind == Com::InvokeKind::PropertyPut) {
                expected = 1;
                argumentType = member->result;
            } else {
                expected = 0;
            }
        } else if (kind == Com::InvokeKind::PropertyPut) {
            return Com::DISP_E_MEMBERNOTFOUND;
        }
        // The count must match exactly: there are no optional arguments, and a get with arguments
        // fails here.
        if (arguments.size() != expected)
            return Com::DISP_E_BADPARAMCOUNT;

        std::vector<DispatchArgument> args;
        // Sized up front so that coerce writes each converted argument in place; callMember
        // indexes this vector without checks.
        args.resize(size_t(expected));
        for (int n = 0; n < expected; ++n) {
            const DispatchType type = member->isProperty ? argumentType : member->params[n];
            // A conversion failure is returned unchanged, with the exception record still empty.
            if (const Com::HRESULT converted = DispatchTable::coerce(arguments[n], type, args[size_t(n)]);
                Com::failed(converted))
                return converted;
        }

        // callMember may throw InvalidArgumentError, CallFailure or bad_alloc (from
        // checkNewRecords). The handlers below turn each of them into a return code.
        const QVariant value = callMember(*member, kind, args);
        if (result)
            *result = value;
        return Com::S_OK;
    } catch (const InvalidArgumentError &) {
        setInfo(info, Com::E_INVALIDARG, QStringLiteral("Invalid argument"));
        return Com::DISP_E_EXCEPTION;
    } catch (const CallFailure &failure) {
        return failure.result;
    } catch (const std::bad_alloc &) {
        setInfo(info, Com::E_OUTOFMEMORY, QStringLiteral("Out of memory"));
        return Com::DISP_E_EXCEPTION;
    } catch (...) {
        setInfo(info, Com::E_UNEXPECTED, QStringLiteral("Unexpected failure"));
        return Com::DISP_E_EXCEPTION;
    }
}

// Relies on Invoke having checked the argument count against the member, because a is indexed
// directly. A member marked implemented in the table but without a case here ends in
// DISP_E_MEMBERNOTFOUND.
QVariant CVantorCtrl::callMember(const DispatchMember &member, Com::InvokeKind kind,
                                 const std::vector<DispatchArgument> &a)
{
    using DispatchTable::resultValue;
    // Wraps a member's int32 status as a Long result; the unused double and bool slots are zero
    // and false.
    const auto longResult = [](int32_t value) { return resultValue(DispatchType::Long, value, 0.0, false); };

    switch (member.dispId) {
    case 1: return longResult(SetNumDoors(a[0].integer));
    case 2: return longResult(SetDoorHeight(float(a[0].real)));
    case 3: return longResult(SetWallImage(a[0].text));
    case 4: return longResult(SetFloorImage(a[0].text));
    case 5: return longResult(SetNumFillings(a[0].integer));
    // Passes the argument's null flag along with its text; SetFillingImageAt turns a null into
    // E_FAIL.
    case 6: return longResult(SetFillingImage(a[0].text, a[0].isNull));
    case 7: return longResult(SetProfileImage(a[0].text));
    case 8: return longResult(SetPanelImage(a[0].text));
    case 9: return longResult(SetSelection(a[0].integer, a[1].integer));
    case 10: return longResult(SetDoorImage(a[0].integer, a[1].text));
    case 11: return longResult(SetHorizProfileImage(a[0].text));
    case 12: return longResult(SetVerticalProfileWidth(float(a[0].real)));
    case 13: return longResult(SetDividerProfileHeight(float(a[0].real)));
    case 14: return longResult(SetRoofProfileHeight(float(a[0].real)));
    case 15: return longResult(SetTopProfileHeight(float(a[0].real)));
    case 16: return longResult(SetBottomProfileHeight(float(a[0].real)));
    case 17: return longResult(SetFloorProfileHeight(float(a[0].real)));
    case 18: return longResult(SetFillingHeight(float(a[0].real)));
    case 19: return longResult(SetDoorWidth(float(a[0].real)));
    case 21:
        SetDoorHandler(a[0].integer, a[1].text, a[2].integer, a[3].integer, a[4].integer);
        return QVariant(); // declared with a result, delivers none
    case 22: return longResult(GetDoorXPoint(a[0].integer));
    case 23: return resultValue(DispatchType::Double, 0, GetFillingPercent(a[0].text), false);
    case 24: return longResult(GetHandleXMM(a[0].integer));
    case 25: return longResult(GetFillingHeightMM(a[0].integer, a[1].integer));
    case 26: return longResult(GetHandleYMM(a[0].integer));
    case 27:
        if (kind == Com::InvokeKind::PropertyPut) {
            // Keeps only the low eight bits of the coerced integer; 300, for example, would be
            // stored as 44.
            PlaceDoorHandle = uint8_t(a[0].integer);
            // Marks the control modified; unlike the setter members, it does not redraw.
            OnPropertyChanged();
            return QVariant();
        }
        return resultValue(DispatchType::UChar, PlaceDoorHandle, 0.0, false);
    case 28:
        SetFillingHeightMM(a[0].integer, a[1].integer, a[2].integer);
        return QVariant();
    case 29:
        ForceRedraw();
        return QVariant();
    case 30:
        if (kind == Com::InvokeKind::PropertyPut) {
            FillingHeightsChanged = a[0].flag;
            OnPropertyChanged();
            return QVariant();
        }
        return resultValue(DispatchType::Bool, 0, 0.0, FillingHeightsChanged);
    case 32: return longResult(SetNumFlexFillings(a[0].integer, a[1].integer));
    case 34: return longResult(GetHandleXPos(a[0].integer));
    case 35: return longResult(GetHandleYPos(a[0].integer));
    case 36:
        SetDoorHandler2(a[0].integer, a[1].text, a[2].integer, a[3].integer, a[4].integer);
        return QVariant();
    default:
        break;
    }
    throw CallFailure{Com::DISP_E_MEMBERNOTFOUND};
}

// Cookies come from nextCookie_ in increasing order. The same sink advised twice gets two entries
// and is fired twice per event.
Com::HRESULT CVantorCtrl::Advise(Com::IEventSink *sink, uint32_t *cookie)
{
    if (QThread::currentThread() != thread())
        return Com::RPC_E_WRONG_THREAD;
    if (!sink || !cookie)
        return Com::E_POINTER;
    try {
        *cookie = nextCookie_++;
        sinks_.emplace_back(*cookie, sink);
        return Com::S_OK;
    } catch (...) {
        return Com::E_OUTOFMEMORY;
    }
}

Com::HRESULT CVantorCtrl::Unadvise(uint32_t cookie)
{
    if (QThread::currentThread() != thread())
        return Com::RPC_E_WRONG_THREAD;
    // Removes only the first entry with this cookie; an unknown cookie gives
    // CONNECT_E_NOCONNECTION.
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
        if (it->first == cookie) {
            sinks_.erase(it);
            return Com::S_OK;
        }
    }
    return Com::CONNECT_E_NOCONNECTION;
}

Com::HRESULT CVantorCtrl::DoVerb(int32_t verb)
{
    if (QThread::currentThread() != thread())
        return Com::RPC_E_WRONG_THREAD;
    // Only verb 1, the Properties verb, is served; every other verb is E_NOTIMPL.
    if (verb != 1)
        return Com::E_NOTIMPL;
    try {
        // The Properties verb: the property frame with the control's one page.
        auto *frame = new PropertyFrame(this, QString::fromLatin1(TypeName) + QStringLiteral(" Properties"));
        Com::IControl *page = nullptr;
        const Com::HRESULT made = CVantorApp::instance().pageFactory().CreateInstance(nullptr, &page);
        // If the page cannot be made, the frame is deleted before the factory's code is returned,
        // so a failed verb leaves no frame behind.
        if (Com::failed(made)) {
            delete frame;
            return made;
        }
        frame->addPage(page->Window(), QString::fromLatin1(CVantorPropPage::Caption));
        frame->open();
        return Com::S_OK;
    } catch (const std::bad_alloc &) {
        return Com::E_OUTOFMEMORY;
    } catch (...) {
        return Com::E_UNEXPECTED;
    }
}

// Asked of the application on each call, so GetIDsOfNames follows registration changes at once.
bool CVantorCtrl::isTypeLibraryRegistered() const { return CVantorApp::instance().isTypeLibraryRegistered(); }

// --- events, messages, redraw ------------------------------------------------------------------

bool CVantorCtrl::fire(int32_t dispId, const QVariantList &arguments)
{
    // Lets fire notice that a sink destroyed the control; it then returns false so that the caller
    // touches no more members.
    const QPointer<CVantorCtrl> self(this);
    // A sink may connect or disconnect sinks, so the list is copied and each sink looked up again.
    const auto connected = sinks_;
    for (const auto &entry : connected) {
        const auto &sink = entry.second;
        // Matched by cookie against the live list: a sink removed by an earlier sink in this round
        // is skipped, and one added during the round is not fired until the next event.
        const bool stillConnected = std::any_of(sinks_.begin(), sinks_.end(),
                                                [&](const auto &other) { return other.first == entry.first; });
        if (!stillConnected)
            continue;
        sink->Fire(dispId, arguments);
        if (!self)
            return false;
    }
    return true;
}

void CVantorCtrl::showMessage(const QString &text)
{
    const QString caption = CVantorApp::instance().AppName;
    if (site_) {
        site_->ShowMessage(caption, text);
        return;
    }
    // Modal and parented to the control; exec blocks until the box is closed.
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, this);
    box.exec();
}

void CVantorCtrl::redraw() { update(); }

// Only sets the flag; the caller decides whether a redraw follows.
void CVantorCtrl::OnPropertyChanged() { Modified = true; }

// Zero and negative growth always pass. For example, 2000000 new records from none exceed 1048576
// and throw bad_alloc, which Invoke reports as out of memory before anything has changed.
void CVantorCtrl::checkNewRecords(int64_t count)
{
    if (count > maxNewRecords)
        throw std::bad_alloc();
}

// --- the members -------------------------------------------------------------------------------

int32_t CVantorCtrl::SetNumDoors(int32_t numDoors)
{
    // A negative DoorCount counts as zero, so the growth is measured from an empty set.
    const int64_t from = std::max<int32_t>(DoorCount, 0);
    checkNewRecords(int64_t(numDoors) - from);
    // Doors only grows. Lowering the count keeps the records past it, and the loop below then
    // replaces them when the count rises again; a negative count creates nothing but is still
    // stored.
    if (int64_t(Doors.size()) < numDoors)
        Doors.resize(size_t(numDoors));
    // Every index from the old count up gets a fresh record; one left there by a larger count
    // before is replaced.
    for (int64_t i = from; i < numDoors; ++i)
        Doors[size_t(i)] = std::make_unique<CDoor>();
    DoorCount = numDoors;
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetDoorHeight(float height)
{
    DoorHeight = height;
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetWallImage(const QString &fileName)
{
    WallImage.FileName = fileName;
    // The name is stored whatever the load does.
    WallImage.LoadFromFile(fileName);
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetFloorImage(const QString &fileName)
{
    FloorImage.FileName = fileName;
    FloorImage.LoadFromFile(fileName);
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetNumFillings(int32_t numFillings)
{
    int64_t growth = 0;
    // Growth is summed over the shown doors and checked after each one, so a rejected count
    // changes nothing. With four doors of two fillings each, a count of 5 adds 3 per door, 12 in
    // all.
    for (int32_t i = 0; i < doorsShown(); ++i) {
        if (const CDoor *door = doorAt(i))
            growth += std::max<int64_t>(0, int64_t(numFillings) - int64_t(door->Fillings.size()));
        checkNewRecords(growth);
    }
    DefaultFillingCount = numFillings;
    for (int32_t i = 0; i < doorsShown(); ++i) {
        if (CDoor *door = doorAt(i))
            door->CreateFillings(numFillings);
    }
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetFillingImage(const QString &fileName, bool isNull)
{
    // With both indices selected, only that filling changes. Otherwise every door below DoorCount
    // and every filling below DefaultFillingCount is set, and the first index without a record
    // ends the call with the fillings before it already set.
    if (SelectedDoor != -1 && SelectedFilling != -1) {
        SetFillingImageAt(SelectedDoor, SelectedFilling, fileName, isNull);
    } else {
        for (int32_t i = 0; i < DoorCount; ++i) {
            for (int32_t j = 0; j < DefaultFillingCount; ++j)
                SetFillingImageAt(i, j, fileName, isNull);
        }
    }
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetProfileImage(const QString &fileName)
{
    ProfileImage.FileName = fileName;
    ProfileImage.LoadFromFile(fileName);
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetPanelImage(const QString &fileName)
{
    PanelImage.FileName = fileName;
    PanelImage.LoadFromFile(fileName);
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetSelection(int32_t door, int32_t filling)
{
    // Stored without a range check; the drawing code looks the door up and skips indices that have
    // no record.
    SelectedDoor = door;
    SelectedFilling = filling;
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetDoorImage(int32_t door, const QString &fileName)
{
    // A negative door is rejected. An index with no record is passed over, so the call only
    // redraws.
    if (door < 0)
        throw InvalidArgumentError();
    if (CDoor *record = doorAt(door)) {
        // An empty name unloads the picture but keeps its stored name, so that name can still be
        // read later.
        if (!fileName.isEmpty()) {
            record->Image.FileName = fileName;
            record->Image.LoadFromFile(fileName);
        } else if (record->Image.IsLoaded()) {
            record->Image.Unload(); // the stored name stays
        }
    }
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetHorizProfileImage(const QString &fileName)
{
    // Repeating the current name does nothing, not even a reload. Neither branch below redraws.
    if (fileName == HorizProfileImage.FileName)
        return 0;
    if (!fileName.isEmpty()) {
        HorizProfileImage.LoadFromFile(fileName);
        HorizProfileImage.FileName = fileName;
    } else {
        // The name goes with the picture, so that the same profile picked again is loaded again.
        HorizProfileImage.Unload();
        HorizProfileImage.FileName.clear();
    }
    return 0;
}

int32_t CVantorCtrl::SetVerticalProfileWidth(float width)
{
    VerticalProfileWidth = width;
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetDividerProfileHeight(float height)
{
    DividerProfileHeight = height;
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetRoofProfileHeight(float height)
{
    RoofProfileHeight = height;
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetTopProfileHeight(float height)
{
    TopProfileHeight = height;
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetBottomProfileHeight(float height)
{
    BottomProfileHeight = height;
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetFloorProfileHeight(float height)
{
    FloorProfileHeight = height;
    redraw();
    return 0;
}

int32_t CVantorCtrl::SetFillingHeight(float height)
{
    // Works on the current selection and reports 0 whatever SetFillingRelHeight returns, including
    // after an out-of-bounds message.
    SetFillingRelHeight(SelectedDoor, SelectedFilling, height);
    return 0;
}

int32_t CVantorCtrl::SetDoorWidth(float width)
{
    DoorWidth = width;
    redraw();
    return 0;
}

void CVantorCtrl::SetDoorHandler(int32_t door, const QString &imageFileName, int32_t x, int32_t y, int32_t height)
{
    // This throws if the door has no record, so the record below exists. An empty name clears the
    // handle picture and leaves the handle's position and height as they were.
    SetDoorHandleImageName(door, imageFileName);
    if (imageFileName.isEmpty())
        return;
    CDoor *record = doorAt(door);
    record->HandleX = x;
    record->HandleY = y;
    record->HandleHeight = height;
}

int32_t CVantorCtrl::GetDoorXPoint(int32_t door) const { return GetDoorOrigin(door).x(); }

double CVantorCtrl::GetFillingPercent(const QString &fillingFileName) const
{
    return ComputeFillingPercent(fillingFileName);
}

// HandleX is kept in pixels. For example, 40 pixels at 2.5 mm per pixel give 100 mm; without a
// usable layout the result is 0.
int32_t CVantorCtrl::GetHandleXMM(int32_t door) const
{
    const CDoor *record = doorAt(door);
    if (!record)
        throw InvalidArgumentError();
    const DoorLayout layout = ComputeLayout(clientRect());
    return layout.usable ? integerPart(record->HandleX * layout.MMPerPixel) : 0;
}

int32_t CVantorCtrl::GetFillingHeightMM(int32_t door, int32_t filling) const
{
    // Negative indices give 0 instead of an error.
    if (door < 0 || filling < 0)
        return 0;
    const PixelRect r = GetFillingRect(door, filling);
    const DoorLayout layout = ComputeLayout(clientRect());
    return layout.usable ? integerPart(double(r.height()) * layout.MMPerPixel) : 0;
}

int32_t CVantorCtrl::GetHandleYMM(int32_t door) const
{
    const CDoor *record = doorAt(door);
    if (!record)
        throw InvalidArgumentError();
    const DoorLayout layout = ComputeLayout(clientRect());
    return layout.usable ? integerPart(record->HandleY * layout.MMPerPixel) : 0;
}

void CVantorCtrl::ForceRedraw() { redraw(); }

int32_t CVantorCtrl::SetNumFlexFillings(int32_t door, int32_t numFillings)
{
    CDoor *record = doorAt(door);
    if (!record)
        throw InvalidArgumentError();
    // Measured against this door's current filling records only.
    checkNewRecords(int64_t(numFillings) - int64_t(record->Fillings.size()));
    record->CreateOwnFillings(numFillings);
    redraw();
    return 0;
}

int32_t CVantorCtrl::GetHandleXPos(int32_t door) const
{
    const CDoor *record = doorAt(door);
    if (!record)
        throw InvalidArgumentError();
    return record->HandleX;
}

int32_t CVantorCtrl::GetHandleYPos(int32_t door) const
{
    const CDoor *record = doorAt(door);
    if (!record)
        throw InvalidArgumentError();
    return record->HandleY;
}

// Unlike SetDoorHandler, this sets the position and height even when the name is empty.
void CVantorCtrl::SetDoorHandler2(int32_t door, const QString &imageFileName, int32_t xMM, int32_t yMM,
                                  int32_t height)
{
    SetDoorHandleImageName(door, imageFileName);
    // Exists here because SetDoorHandleImageName threw for a door without a record.
    CDoor *record = doorAt(door);
    record->HandleHeight = height;
    // Millimetres to pixels of the current layout; without a usable scale the positions are 0.
    const DoorLayout layout = ComputeLayout(clientRect());
    // For example, 100 mm at 2.5 mm per pixel gives 40 pixels, rounded down.
    record->HandleX = layout.usable ? floorPart(xMM / layout.MMPerPixel) : 0;
    record->HandleY = layout.usable ? floorPart(yMM / layout.MMPerPixel) : 0;
}

// --- shared operations -------------------------------------------------------------------------

int32_t CVantorCtrl::SetDoorHandleImageName(int32_t door, const QString &name)
{
    // The message comes first; whether the call then fails depends only on doorAt finding a
    // record.
    if (door >= int64_t(Doors.size()))
        showMessage(doorOutOfBounds);
    CDoor *record = doorAt(door);
    if (!record)
        throw InvalidArgumentError();
    record->HandleImageName = name;
    // Always 1 when it returns; the callers shown here ignore the value.
    return 1;
}

int32_t CVantorCtrl::SetFillingImageAt(int32_t door, int32_t filling, const QString &name, bool isNull)
{
    if (door >= int64_t(Doors.size()))
        showMessage(doorOutOfBounds);
    CDoor *record = doorAt(door);
    if (!record)
        throw InvalidArgumentError();
    if (filling >= int64_t(record->Fillings.size()))
        showMessage(fillingOutOfBounds);
    CFilling *target = record->fillingAt(filling);
    if (!target)
        throw InvalidArgumentError();
    // Checked after both indices, so a bad index is reported before a null name, and a null name
    // changes nothing.
    if (isNull)
        throw CallFailure{Com::E_FAIL};
    // The same name again skips the reload.
    if (name == target->Image.FileName)
        return 1;
    target->Image.FileName = name;
    target->Image.LoadFromFile(name);
    return 1;
}

int32_t CVantorCtrl::SetFillingRelHeight(int32_t door, int32_t filling, float value)
{
    // Unlike the other shared operations, an index past the records only shows the message and
    // returns 0. A negative index passes this test and is left to doorAt.
    if (door >= int64_t(Doors.size())) {
        showMessage(doorOutOfBounds);
        return 0;
    }
    CDoor *record = doorAt(door);
    if (!record)
        throw InvalidArgumentError();
    if (filling >= int64_t(record->Fillings.size())) {
        showMessage(fillingOutOfBounds);
        return 0;
    }
    CFilling *target = record->fillingAt(filling);
    if (!target)
        throw InvalidArgumentError();
    // Stored as a share of the door height, which drawDoor multiplies by the door's pixel height;
    // nothing here checks its range or redraws.
    target->RelHeight = double(value);
    return 1;
}
