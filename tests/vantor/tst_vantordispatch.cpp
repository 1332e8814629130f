// The door preview control as a host drives it: members by dispatch id, the conversion of their
// arguments, how calls fail, the messages, events and repaints.
#include "CVantorCtrl.h"
#include "ControlProbe.h"
#include "DispatchTable.h"
#include "TestSupport.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest/QtTest>

#include <cmath>
#include <functional>
#include <limits>

using ControlCase = std::function<void(CVantorCtrl &, ControlProbe &)>;
// Lets a test-data column hold a lambda, so failures and memberEdgeCases can run a different body
// per row against the same freshly built control and probe; DispatchType is registered the same
// way for the coercion rows.
Q_DECLARE_METATYPE(ControlCase)
Q_DECLARE_METATYPE(DispatchType)

namespace {

// Expected both as the source in ExcepInfo after an argument error and as the caption of every
// message the control shows through its site.
const QString caption = QStringLiteral("Vantor");

// n doors of f fillings each, every filling an equal share.
void setUpDoors(CVantorCtrl &ctrl, int n, int f)
{
    // Member 1 sets the door count and member 5 the default filling count; both must succeed or
    // the loop below has no records to reach. A failed comparison here records the failure and
    // returns from this helper only, so the calling test carries on.
    QCOMPARE(invoke(ctrl, 1, {n}).result, Com::S_OK);
    QCOMPARE(invoke(ctrl, 5, {f}).result, Com::S_OK);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < f; ++j) {
            // Member 9 selects door i, filling j, and member 18 then sets that filling's relative
            // height; with f = 2 every filling gets 0.5, which the failures rows later read back
            // as RelHeight. The results of these calls are not checked.
            invoke(ctrl, 9, {i, j});
            invoke(ctrl, 18, {1.0f / float(f)});
        }
    }
    // Clears the selection, so each test starts with none; SetFillingHeight with no selection
    // relies on this to fail, and SetFillingImage with no selection then works through the doors.
    invoke(ctrl, 9, {-1, -1});
}

// An argument error is not a plain failing HRESULT: the call returns DISP_E_EXCEPTION and puts
// E_INVALIDARG, the caption and a fixed description into ExcepInfo.
void expectInvalidArgument(const CallResult &call)
{
    QCOMPARE(call.result, Com::DISP_E_EXCEPTION);
    QCOMPARE(call.info.code, Com::E_INVALIDARG);
    QCOMPARE(call.info.source, caption);
    QCOMPARE(call.info.description, QStringLiteral("Invalid argument"));
}

} // namespace

// Each test builds its own control; only dir_ lives as long as the object, so pictures written by
// one test stay in the same temporary directory for the next. init runs before every test
// function.
class TestVantorDispatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void longMembersReturnZero_data();
    void longMembersReturnZero();
    void declaredOnlyAndMissing_data();
    void declaredOnlyAndMissing();
    void measuresWriteTheirOwnField_data();
    void measuresWriteTheirOwnField();
    void coercion_data();
    void coercion();
    void coercionThroughInvoke();
    void failures_data();
    void failures();
    void memberEdgeCases_data();
    void memberEdgeCases();
    void reloading();
    void repaints_data();
    void repaints();
    void properties();
    void names();
    void eventsReachEverySinkInOrder();
    void otherThreadIsRefused();

private:
    // Writes a solid 20 by 20 PNG named name.png into dir_ and returns its path, or an empty
    // string if saving failed.
    QString picture(const QString &name, const QColor &colour);
    QTemporaryDir dir_;
};

void TestVantorDispatch::init() { QVERIFY(dir_.isValid()); }

QString TestVantorDispatch::picture(const QString &name, const QColor &colour)
{
    return writePicture(dir_.filePath(name + QStringLiteral(".png")), colour);
}

// Every member here returns a long, and the test expects S_OK and an Int holding 0 from each. The
// picture paths name no existing file, yet no message is expected, so these members do not report
// a load that finds no file.
void TestVantorDispatch::longMembersReturnZero_data()
{
    QTest::addColumn<int>("dispId");
    QTest::addColumn<QVariantList>("arguments");

    const QString file = QStringLiteral("/nonexistent/picture.png");
    QTest::newRow("SetNumDoors") << 1 << QVariantList{2};
    QTest::newRow("SetDoorHeight") << 2 << QVariantList{2100.0f};
    QTest::newRow("SetWallImage") << 3 << QVariantList{file};
    QTest::newRow("SetFloorImage") << 4 << QVariantList{file};
    QTest::newRow("SetNumFillings") << 5 << QVariantList{2};
    QTest::newRow("SetFillingImage") << 6 << QVariantList{file};
    QTest::newRow("SetProfileImage") << 7 << QVariantList{file};
    QTest::newRow("SetPanelImage") << 8 << QVariantList{file};
    QTest::newRow("SetSelection") << 9 << QVariantList{0, 1};
    QTest::newRow("SetDoorImage") << 10 << QVariantList{1, file};
    QTest::newRow("SetHorizProfileImage") << 11 << QVariantList{file};
    QTest::newRow("SetVerticalProfileWidth") << 12 << QVariantList{25};
    QTest::newRow("SetDividerProfileHeight") << 13 << QVariantList{20};
    QTest::newRow("SetRoofProfileHeight") << 14 << QVariantList{30};
    QTest::newRow("SetTopProfileHeight") << 15 << QVariantList{40};
    QTest::newRow("SetBottomProfileHeight") << 16 << QVariantList{50};
    QTest::newRow("SetFloorProfileHeight") << 17 << QVariantList{60};
    QTest::newRow("SetFillingHeight") << 18 << QVariantList{0.5};
    QTest::newRow("SetDoorWidth") << 19 << QVariantList{900};
    // Member 32 takes a door index and a count; here door 1 of the two set up gets three fillings
    // of its own.
    QTest::newRow("SetNumFlexFillings") << 32 << QVariantList{1, 3};
}

void TestVantorDispatch::longMembersReturnZero()
{
    QFETCH(int, dispId);
    QFETCH(QVariantList, arguments);
    CVantorCtrl ctrl;
    ctrl.resize(300, 300);
    ControlProbe probe;
    probe.attach(ctrl);
    // Two doors of two fillings with filling (0, 0) selected, so members that act on the
    // selection, such as 6 and 18, have a target and succeed without a message.
    setUpDoors(ctrl, 2, 2);
    invoke(ctrl, 9, {0, 0});

    const CallResult call = invoke(ctrl, dispId, arguments);
    QCOMPARE(call.result, Com::S_OK);
    // The type is checked as well as the value: a long result must come back as an Int, not as an
    // empty or other variant that would still read as 0.
    QCOMPARE(call.value.metaType().id(), QMetaType::Int);
    QCOMPARE(call.value.toInt(), 0);
    QVERIFY(probe.messages.empty());
}

namespace {

// The measures in millimetres that members 2, 12 to 17 and 19 set.
constexpr float CVantorCtrl::*Measures[] = {&CVantorCtrl::DoorHeight,           &CVantorCtrl::VerticalProfileWidth,
                                            &CVantorCtrl::DividerProfileHeight, &CVantorCtrl::RoofProfileHeight,
                                            &CVantorCtrl::TopProfileHeight,     &CVantorCtrl::BottomProfileHeight,
                                            &CVantorCtrl::FloorProfileHeight,   &CVantorCtrl::DoorWidth};

} // namespace

// Pairs each measure member's dispatch id with its field's index in Measures, so the test can tell
// which single field must change.
void TestVantorDispatch::measuresWriteTheirOwnField_data()
{
    QTest::addColumn<int>("dispId");
    QTest::addColumn<int>("measure"); // index into Measures
    QTest::newRow("2 the door height") << 2 << 0;
    QTest::newRow("12 the vertical profile width") << 12 << 1;
    QTest::newRow("13 the divider profile height") << 13 << 2;
    QTest::newRow("14 the roof profile height") << 14 << 3;
    QTest::newRow("15 the top profile height") << 15 << 4;
    QTest::newRow("16 the bottom profile height") << 16 << 5;
    QTest::newRow("17 the floor profile height") << 17 << 6;
    QTest::newRow("19 the door width") << 19 << 7;
}

// Each measure member writes its own field and leaves every other measure as it was.
void TestVantorDispatch::measuresWriteTheirOwnField()
{
    QFETCH(int, dispId);
    QFETCH(int, measure);
    CVantorCtrl ctrl;
    std::vector<float> before;
    for (const auto field : Measures)
        before.push_back(ctrl.*field);
    // 12.75 is exact in a float (51/4), so the stored field can be compared for equality; the
    // control is neither sized nor attached, so these members need no site.
    QCOMPARE(invoke(ctrl, dispId, {12.75f}).result, Com::S_OK);
    // Every other field must equal its value read before the call, which catches a member that
    // writes a neighbouring field as well as, or instead of, its own.
    for (size_t i = 0; i < std::size(Measures); ++i)
        QCOMPARE(ctrl.*Measures[i], int(i) == measure ? 12.75f : before[i]);
}

// Kind is held as an int and cast back to Com::InvokeKind in the test. Every row expects an empty
// result, whether the call fails or succeeds.
void TestVantorDispatch::declaredOnlyAndMissing_data()
{
    QTest::addColumn<int>("dispId");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<int>("kind");
    QTest::addColumn<Com::HRESULT>("expected");
    QTest::addColumn<bool>("emptyResult");

    const int method = int(Com::InvokeKind::Method);
    const int put = int(Com::InvokeKind::PropertyPut);
    // Member 20 is declared, yet dispatch reports it as not found even with a full argument list;
    // 31 and 33 are gaps among the assigned ids and 99 lies past them.
    QTest::newRow("20 is declared only") << 20 << QVariantList{0, QString(), 1, 2} << method
                                         << Com::DISP_E_MEMBERNOTFOUND << true;
    QTest::newRow("31 is not assigned") << 31 << QVariantList{} << method << Com::DISP_E_MEMBERNOTFOUND << true;
    QTest::newRow("33 is not assigned") << 33 << QVariantList{} << method << Com::DISP_E_MEMBERNOTFOUND << true;
    QTest::newRow("no member 99") << 99 << QVariantList{} << method << Com::DISP_E_MEMBERNOTFOUND << true;
    // Members 21 and 36 succeed but set no value, as do 28 and 29 below: a caller that asks for a
    // result still gets an empty variant.
    QTest::newRow("21 delivers no result") << 21 << QVariantList{0, QStringLiteral("h.png"), 1, 2, 3} << method
                                           << Com::S_OK << true;
    QTest::newRow("36 delivers no result") << 36 << QVariantList{0, QStringLiteral("h.png"), 10, 20, 30} << method
                                           << Com::S_OK << true;
    QTest::newRow("28 has no result") << 28 << QVariantList{0, 0, 100} << method << Com::S_OK << true;
    QTest::newRow("29 has no result") << 29 << QVariantList{} << method << Com::S_OK << true;
    // Argument counts are checked before anything runs: 9 needs a door and a filling, 1 takes one
    // count, and 29 takes nothing.
    QTest::newRow("too few arguments") << 9 << QVariantList{0} << method << Com::DISP_E_BADPARAMCOUNT << true;
    QTest::newRow("too many arguments") << 1 << QVariantList{1, 2} << method << Com::DISP_E_BADPARAMCOUNT << true;
    QTest::newRow("arguments to a method without") << 29 << QVariantList{1} << method << Com::DISP_E_BADPARAMCOUNT
                                                   << true;
    // A property put needs its value and a property get takes none; 27 and 30 are the properties
    // that properties() drives.
    QTest::newRow("property put without a value") << 27 << QVariantList{} << put << Com::DISP_E_BADPARAMCOUNT
                                                   << true;
    QTest::newRow("property get with an argument") << 30 << QVariantList{1} << int(Com::InvokeKind::PropertyGet)
                                                   << Com::DISP_E_BADPARAMCOUNT << true;
    // Putting to a method is not a wrong count but an unknown member: member 1 has no property
    // form.
    QTest::newRow("a method is not written") << 1 << QVariantList{3} << put << Com::DISP_E_MEMBERNOTFOUND << true;
}

void TestVantorDispatch::declaredOnlyAndMissing()
{
    QFETCH(int, dispId);
    QFETCH(QVariantList, arguments);
    QFETCH(int, kind);
    QFETCH(Com::HRESULT, expected);
    QFETCH(bool, emptyResult);
    // The control is sized and attached with one door of two fillings, so the members that do run
    // here (21, 28, 29, 36) have a door 0 to act on.
    CVantorCtrl ctrl;
    ctrl.resize(300, 300);
    ControlProbe probe;
    probe.attach(ctrl);
    setUpDoors(ctrl, 1, 2);

    CallResult call;
    call.value = QStringLiteral("left over"); // the control empties the result first
    call.result = ctrl.Invoke(dispId, Com::InvokeKind(kind), arguments, &call.value, &call.info);
    QCOMPARE(call.result, expected);
    // The result must be emptied on failure too, not merely left alone, since the stale string put
    // in above would otherwise still be valid.
    QCOMPARE(!call.value.isValid(), emptyResult);
    QCOMPARE(call.value.toInt(), 0); // a caller reading a long gets 0
}

// Drives DispatchTable::coerce directly, with no control built; rows that fail carry an empty
// expected value, which the test never reads.
void TestVantorDispatch::coercion_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<DispatchType>("type");
    QTest::addColumn<Com::HRESULT>("expected");
    QTest::addColumn<QVariant>("converted"); // integer, real, text or flag, by type

    using T = DispatchType;
    const auto ok = Com::S_OK;
    // Reals go to integers by rounding half to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2,
    // where rounding half away from zero would give 3, 4 and -3.
    QTest::newRow("2.5 to long, half to even") << QVariant(2.5) << T::Long << ok << QVariant(2);
    QTest::newRow("3.5 to long") << QVariant(3.5) << T::Long << ok << QVariant(4);
    QTest::newRow("-2.5 to long") << QVariant(-2.5) << T::Long << ok << QVariant(-2);
    QTest::newRow("float 2.5 to int") << QVariant(2.5f) << T::Int << ok << QVariant(2);
    // True converts to -1 and false to 0; that same -1 does not fit an unsigned char of 0 to 255,
    // which is why true to UChar overflows further down.
    QTest::newRow("true to long") << QVariant(true) << T::Long << ok << QVariant(-1);
    QTest::newRow("false to short") << QVariant(false) << T::Short << ok << QVariant(0);
    // Text is parsed as a number: surrounding spaces are dropped, and "7.5" rounds like a real,
    // half to even, to 8. Only a point marks the decimal part, so "7,5" is a type mismatch rather
    // than 75 or 7.
    QTest::newRow("number text") << QVariant(QStringLiteral(" 12 ")) << T::Long << ok << QVariant(12);
    QTest::newRow("decimal text rounds") << QVariant(QStringLiteral("7.5")) << T::Long << ok << QVariant(8);
    QTest::newRow("comma is no decimal point") << QVariant(QStringLiteral("7,5")) << T::Long
                                               << Com::DISP_E_TYPEMISMATCH << QVariant();
    QTest::newRow("other text") << QVariant(QStringLiteral("three")) << T::Long << Com::DISP_E_TYPEMISMATCH
                                << QVariant();
    // The long range ends at 2147483647, so 3e9 overflows; 1 shifted left by 40 is 1099511627776,
    // and it and the largest unsigned 64-bit value both overflow too, instead of being cut to 32
    // bits.
    QTest::newRow("long overflow") << QVariant(3e9) << T::Long << Com::DISP_E_OVERFLOW << QVariant();
    QTest::newRow("64-bit overflow") << QVariant(qlonglong(1) << 40) << T::Long << Com::DISP_E_OVERFLOW
                                     << QVariant();
    QTest::newRow("unsigned overflow") << QVariant(std::numeric_limits<qulonglong>::max()) << T::Long
                                       << Com::DISP_E_OVERFLOW << QVariant();
    // A short holds up to 32767, so 40000 overflows; an unsigned char takes 255 but not 256.
    QTest::newRow("short overflow") << QVariant(40000) << T::Short << Com::DISP_E_OVERFLOW << QVariant();
    QTest::newRow("unsigned char 255") << QVariant(255) << T::UChar << ok << QVariant(255);
    QTest::newRow("unsigned char 256") << QVariant(256) << T::UChar << Com::DISP_E_OVERFLOW << QVariant();
    QTest::newRow("true to unsigned char") << QVariant(true) << T::UChar << Com::DISP_E_OVERFLOW << QVariant();
    // Infinity has no integer value and counts as an overflow, not a mismatch.
    QTest::newRow("infinity to long") << QVariant(std::numeric_limits<double>::infinity()) << T::Long
                                      << Com::DISP_E_OVERFLOW << QVariant();
    // An empty argument converts to 0 for a number without error; coercionThroughInvoke shows how
    // a string parameter takes it.
    QTest::newRow("empty to long") << QVariant() << T::Long << ok << QVariant(0);
    QTest::newRow("whole number to float") << QVariant(20) << T::Float << ok << QVariant(20.0);
    // A double narrows to float and is held widened back in real, so the expected value is the
    // float nearest 1/3, not 1/3 itself.
    QTest::newRow("double to float") << QVariant(1.0 / 3.0) << T::Float << ok << QVariant(double(1.0f / 3.0f));
    QTest::newRow("text to float") << QVariant(QStringLiteral("0.25")) << T::Float << ok << QVariant(0.25);
    QTest::newRow("true to double") << QVariant(true) << T::Double << ok << QVariant(-1.0);
    // 1e300 is far above the largest float, about 3.4e38, so it overflows rather than becoming
    // infinity.
    QTest::newRow("float overflow") << QVariant(1e300) << T::Float << Com::DISP_E_OVERFLOW << QVariant();
    QTest::newRow("empty to float") << QVariant() << T::Float << ok << QVariant(0.0);
    // Numbers turn into their shortest text, 42 and 0.25, and a string result must not be the null
    // string.
    QTest::newRow("text stays") << QVariant(QStringLiteral("a.png")) << T::String << ok
                                << QVariant(QStringLiteral("a.png"));
    QTest::newRow("whole number to text") << QVariant(42) << T::String << ok << QVariant(QStringLiteral("42"));
    QTest::newRow("real to text") << QVariant(0.25) << T::String << ok << QVariant(QStringLiteral("0.25"));
    // Any non-zero number is true; text is parsed first, so "0" is false.
    QTest::newRow("not 0 is true") << QVariant(2) << T::Bool << ok << QVariant(true);
    QTest::newRow("0 text is false") << QVariant(QStringLiteral("0")) << T::Bool << ok << QVariant(false);
    // Values with no scalar form, such as a point or a list, are a type mismatch whatever the
    // target.
    QTest::newRow("a point is no number") << QVariant(QPoint(1, 2)) << T::Long << Com::DISP_E_TYPEMISMATCH
                                          << QVariant();
    QTest::newRow("a list is no text") << QVariant(QVariantList{1}) << T::String << Com::DISP_E_TYPEMISMATCH
                                       << QVariant();
}

// On failure only the HRESULT matters; on success the field matching the target type is compared,
// with every integer type read through integer.
void TestVantorDispatch::coercion()
{
    QFETCH(QVariant, value);
    QFETCH(DispatchType, type);
    QFETCH(Com::HRESULT, expected);
    QFETCH(QVariant, converted);

    DispatchArgument out;
    QCOMPARE(DispatchTable::coerce(value, type, out), expected);
    if (Com::failed(expected))
        return;
    switch (type) {
    case DispatchType::Float:
    case DispatchType::Double:
        // real holds the float already widened to double, so exact equality with the widened
        // expected value holds.
        QCOMPARE(out.real, converted.toDouble());
        break;
    case DispatchType::String:
        QCOMPARE(out.text, converted.toString());
        // A string argument is never the null string, even when converted from a number.
        QVERIFY(!out.isNull);
        break;
    case DispatchType::Bool:
        QCOMPARE(out.flag, converted.toBool());
        break;
    default:
        QCOMPARE(out.integer, converted.toInt());
        break;
    }
}

void TestVantorDispatch::coercionThroughInvoke()
{
    CVantorCtrl ctrl;
    ctrl.resize(300, 300);
    ControlProbe probe;
    probe.attach(ctrl);

    // Text "3" sets three doors and 2.5 sets two, by the same half-to-even rounding as coerce, so
    // Invoke converts arguments before calling the member.
    QCOMPARE(invoke(ctrl, 1, {QStringLiteral("3")}).result, Com::S_OK);
    QCOMPARE(ctrl.DoorCount, 3);
    QCOMPARE(invoke(ctrl, 1, {2.5}).result, Com::S_OK);
    QCOMPARE(ctrl.DoorCount, 2);
    // A failed conversion calls nothing.
    QCOMPARE(invoke(ctrl, 1, {3e9}).result, Com::DISP_E_OVERFLOW);
    // Filling "x" fails to convert, so member 9 never runs: the door count stays 2 and the
    // selection stays at -1, where a fresh control starts.
    QCOMPARE(invoke(ctrl, 9, {0, QStringLiteral("x")}).result, Com::DISP_E_TYPEMISMATCH);
    QCOMPARE(ctrl.DoorCount, 2);
    QCOMPARE(ctrl.SelectedDoor, -1);
    // A whole number reaches a float parameter as 2400.0.
    QCOMPARE(invoke(ctrl, 2, {2400}).result, Com::S_OK);
    QCOMPARE(ctrl.DoorHeight, 2400.0f);

    // An empty argument is the null string to a string parameter: SetFillingImage fails with
    // E_FAIL, the other picture setters take it as no picture. A string is never null.
    invoke(ctrl, 5, {2});
    // E_FAIL comes back as the call's own result, not wrapped in DISP_E_EXCEPTION with ExcepInfo
    // as argument errors are; member 5 first gave the doors filling records to set.
    QCOMPARE(invoke(ctrl, 6, {QVariant()}).result, Com::E_FAIL);
    QCOMPARE(invoke(ctrl, 6, {QString()}).result, Com::S_OK);
    // For the wall, the empty argument leaves no picture loaded and shows no message.
    QCOMPARE(invoke(ctrl, 3, {QVariant()}).result, Com::S_OK);
    QVERIFY(!ctrl.WallImage.IsLoaded());
    QVERIFY(probe.messages.empty());
}

// Each row is a lambda that failures runs against a 300 by 300 control with the probe as site and
// sink, so a row can check both results and shown messages.
void TestVantorDispatch::failures_data()
{
    QTest::addColumn<ControlCase>("check");

    QTest::newRow("invalid argument, earlier changes stay") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &probe) {
        setUpDoors(ctrl, 2, 2);
        // Door 2 is added after the setup, so it has no filling records while doors 0 and 1 have
        // two each.
        invoke(ctrl, 1, {3}); // door 2 has no fillings yet
        // With no selection the setter works through the doors: doors 0 and 1 take the name before
        // door 2 fails, and the test expects those changes to remain alongside one message and an
        // invalid argument error.
        const CallResult call = invoke(ctrl, 6, {QStringLiteral("f.png")});
        expectInvalidArgument(call);
        QVERIFY(!call.value.isValid());
        QCOMPARE(ctrl.Doors[1]->Fillings[1]->Image.FileName, QStringLiteral("f.png"));
        QCOMPARE(probe.messages.size(), size_t(1));
        QCOMPARE(probe.messages[0].caption, caption);
        QCOMPARE(probe.messages[0].text, QStringLiteral("Filling index is out of bounds"));
    });
    QTest::newRow("SetFillingHeight with no selection") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &probe) {
        setUpDoors(ctrl, 2, 2);
        // With no selection SetFillingHeight fails as an invalid argument but, unlike
        // SetFillingImage above, shows no message.
        expectInvalidArgument(invoke(ctrl, 18, {0.5}));
        QVERIFY(probe.messages.empty());
    });
    QTest::newRow("SetFillingHeight past the records") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &probe) {
        setUpDoors(ctrl, 2, 2);
        invoke(ctrl, 9, {2, 0});
        // Selecting door 2 of two records is allowed; the height call then still returns S_OK and
        // 0 and reports the bad index only by a message. Every filling keeps the 0.5 from
        // setUpDoors, so nothing was written.
        const CallResult call = invoke(ctrl, 18, {0.75});
        QCOMPARE(call.result, Com::S_OK);
        QCOMPARE(call.value.toInt(), 0);
        QCOMPARE(probe.messages.size(), size_t(1));
        QCOMPARE(probe.messages[0].caption, caption);
        QCOMPARE(probe.messages[0].text, QStringLiteral("Door index is out of bounds"));
        for (const auto &door : ctrl.Doors)
            for (const auto &filling : door->Fillings)
                QCOMPARE(filling->RelHeight, 0.5);
        // Filling 2 of door 1 lies past its two records and gives the filling message instead,
        // again with S_OK.
        invoke(ctrl, 9, {1, 2});
        QCOMPARE(invoke(ctrl, 18, {0.75}).result, Com::S_OK);
        QCOMPARE(probe.messages.back().text, QStringLiteral("Filling index is out of bounds"));
    });
    QTest::newRow("SetDoorImage below 0") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &) {
        setUpDoors(ctrl, 2, 2);
        // A negative door index is an argument error here, while an index past the records is
        // accepted (see SetDoorImage in memberEdgeCases).
        expectInvalidArgument(invoke(ctrl, 10, {-1, QStringLiteral("d.png")}));
    });
    QTest::newRow("getters outside the doors") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &probe) {
        setUpDoors(ctrl, 2, 2);
        // Door 2 is past the two doors for the handle getters 24, 26, 34 and 35; 25 fails on
        // filling 2 of door 0 and 32 on door -1. None of these show a message.
        for (int id : {24, 26, 34, 35})
            expectInvalidArgument(invoke(ctrl, id, {2}));
        expectInvalidArgument(invoke(ctrl, 25, {0, 2}));
        expectInvalidArgument(invoke(ctrl, 32, {-1, 3}));
        QVERIFY(probe.messages.empty());
    });
    QTest::newRow("handle of a door that is not there") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &probe) {
        setUpDoors(ctrl, 1, 2);
        // Door 1 past the single door shows one message and returns an invalid argument; door -1
        // gives the same error without a second message.
        expectInvalidArgument(invoke(ctrl, 21, {1, QStringLiteral("h.png"), 1, 2, 3}));
        QCOMPARE(probe.messages.size(), size_t(1));
        QCOMPARE(probe.messages[0].text, QStringLiteral("Door index is out of bounds"));
        expectInvalidArgument(invoke(ctrl, 36, {-1, QStringLiteral("h.png"), 1, 2, 3}));
        QCOMPARE(probe.messages.size(), size_t(1)); // below 0: no message
    });
    QTest::newRow("no memory for a huge count") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &) {
        setUpDoors(ctrl, 2, 2);
        // Asking for INT32_MAX doors or fillings fails with E_OUTOFMEMORY inside DISP_E_EXCEPTION,
        // and the counts and door records stay as they were.
        for (const auto &[id, count] : {std::pair{1, std::numeric_limits<int32_t>::max()},
                                        std::pair{5, std::numeric_limits<int32_t>::max()}}) {
            const CallResult call = invoke(ctrl, id, {count});
            QCOMPARE(call.result, Com::DISP_E_EXCEPTION);
            QCOMPARE(call.info.code, Com::E_OUTOFMEMORY);
        }
        QCOMPARE(ctrl.DoorCount, 2);
        QCOMPARE(ctrl.DefaultFillingCount, 2);
        QCOMPARE(ctrl.Doors.size(), size_t(2));
    });
}

void TestVantorDispatch::failures()
{
    QFETCH(ControlCase, check);
    CVantorCtrl ctrl;
    ctrl.resize(300, 300);
    ControlProbe probe;
    probe.attach(ctrl);
    check(ctrl, probe);
}

void TestVantorDispatch::memberEdgeCases_data()
{
    QTest::addColumn<ControlCase>("check");

    // Door records past a lowered count are kept, but raising the count again gives indices from
    // the old count up a fresh record: index 2 is replaced while index 0 stays.
    QTest::newRow("door records after SetNumDoors 3, 2, 3") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &) {
        setUpDoors(ctrl, 3, 3);
        CDoor *first = ctrl.Doors[0].get();
        CDoor *third = ctrl.Doors[2].get();
        invoke(ctrl, 1, {2});
        QCOMPARE(ctrl.DoorCount, 2);
        QCOMPARE(ctrl.Doors.size(), size_t(3)); // records beyond the count stay, unseen
        QCOMPARE(ctrl.Doors[2].get(), third);
        invoke(ctrl, 1, {3});
        QCOMPARE(ctrl.Doors[0].get(), first);
        QVERIFY(ctrl.Doors[2].get() != third); // a fresh record without fillings
        QVERIFY(ctrl.Doors[2]->Fillings.empty());
        // A fresh record has no filling records, yet it still shows the default count of three;
        // SetNumFillings then creates them.
        QCOMPARE(ctrl.ShownFillingCount(*ctrl.Doors[2]), 3);
        QCOMPARE(invoke(ctrl, 5, {3}).result, Com::S_OK);
        QCOMPARE(ctrl.Doors[2]->Fillings.size(), size_t(3));
    });
    // Unlike doors, filling records kept past a lowered count come back unchanged, with the height
    // 1/3 set by setUpDoors, stored as a float widened to double.
    QTest::newRow("fillings after SetNumFillings 3, 2, 3") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &) {
        setUpDoors(ctrl, 2, 3);
        CFilling *third = ctrl.Doors[1]->Fillings[2].get();
        invoke(ctrl, 5, {2});
        invoke(ctrl, 5, {3});
        QCOMPARE(ctrl.Doors[1]->Fillings.size(), size_t(3));
        QCOMPARE(ctrl.Doors[1]->Fillings[2].get(), third);
        QCOMPARE(third->RelHeight, double(1.0f / 3.0f));
    });
    QTest::newRow("own filling counts") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &probe) {
        setUpDoors(ctrl, 3, 2);
        // Member 32 gives one door its own count: 4 shows on door 1 only, a count of 0 returns it
        // to the default of 2, and door 3 of three is an argument error with no message.
        QCOMPARE(invoke(ctrl, 32, {1, 4}).result, Com::S_OK);
        QCOMPARE(ctrl.ShownFillingCount(*ctrl.Doors[1]), 4);
        QCOMPARE(ctrl.ShownFillingCount(*ctrl.Doors[0]), 2);
        invoke(ctrl, 32, {1, 0});
        QCOMPARE(ctrl.ShownFillingCount(*ctrl.Doors[1]), 2);
        expectInvalidArgument(invoke(ctrl, 32, {3, 1}));
        QVERIFY(probe.messages.empty());
    });
    QTest::newRow("SetFillingImage with (0, -1) sets every door") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &) {
        setUpDoors(ctrl, 2, 2);
        // Door 0 with filling -1 makes SetFillingImage set every filling of every door; a later
        // single selection changes only that filling.
        invoke(ctrl, 9, {0, -1});
        QCOMPARE(invoke(ctrl, 6, {QStringLiteral("all.png")}).result, Com::S_OK);
        for (const auto &door : ctrl.Doors)
            for (const auto &filling : door->Fillings)
                QCOMPARE(filling->Image.FileName, QStringLiteral("all.png"));
        invoke(ctrl, 9, {1, 0});
        invoke(ctrl, 6, {QStringLiteral("one.png")});
        QCOMPARE(ctrl.Doors[1]->Fillings[0]->Image.FileName, QStringLiteral("one.png"));
        QCOMPARE(ctrl.Doors[0]->Fillings[0]->Image.FileName, QStringLiteral("all.png"));
    });
    QTest::newRow("SetDoorImage at and past the records") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &probe) {
        setUpDoors(ctrl, 2, 2);
        // Door 2 past the two records is accepted silently, unlike door -1 in failures.
        QCOMPARE(invoke(ctrl, 10, {2, QStringLiteral("d.png")}).result, Com::S_OK);
        QVERIFY(probe.messages.empty());
        invoke(ctrl, 10, {1, QStringLiteral("d.png")});
        QCOMPARE(ctrl.Doors[1]->Image.FileName, QStringLiteral("d.png"));
        invoke(ctrl, 10, {1, QString()});
        QCOMPARE(ctrl.Doors[1]->Image.FileName, QStringLiteral("d.png")); // unloads, keeps the name
    });
    QTest::newRow("GetDoorXPoint of any door, heights of no door") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &probe) {
        setUpDoors(ctrl, 2, 2);
        // GetDoorXPoint answers for door 5 beyond the count, matching GetDoorOrigin; the filling
        // height getter returns 0 for a negative door or filling, while an index past the end
        // fails (see failures).
        const CallResult x = invoke(ctrl, 22, {5});
        QCOMPARE(x.result, Com::S_OK);
        QCOMPARE(x.value.toInt(), ctrl.GetDoorOrigin(5).x());
        QCOMPARE(invoke(ctrl, 25, {-1, 0}).value.toInt(), 0);
        QCOMPARE(invoke(ctrl, 25, {0, -1}).value.toInt(), 0);
        QVERIFY(probe.messages.empty());
    });
    QTest::newRow("handles by pixels and millimetres") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &) {
        setUpDoors(ctrl, 2, 2);
        // Member 21 takes pixel positions; the second call, with an empty name, clears the name
        // and keeps the positions and height from the first call. Members 34 and 35 read them back
        // in pixels.
        invoke(ctrl, 21, {0, QStringLiteral("h.png"), 10, 20, 30});
        invoke(ctrl, 21, {0, QString(), 1, 2, 3});
        CDoor &door = *ctrl.Doors[0];
        QVERIFY(door.HandleImageName.isEmpty());
        QCOMPARE(door.HandleX, 10);
        QCOMPARE(door.HandleY, 20);
        QCOMPARE(door.HandleHeight, 30);
        QCOMPARE(invoke(ctrl, 34, {0}).value.toInt(), 10);
        QCOMPARE(invoke(ctrl, 35, {0}).value.toInt(), 20);

        // Member 36 takes millimetres: positions are divided by the millimetres per pixel and
        // floored, and the height is stored as given. With 3 mm per pixel, 100 becomes floor(33.3)
        // = 33 pixels, and member 24 reads it back as 33 * 3 = 99, so a round trip can lose part
        // of a pixel.
        invoke(ctrl, 36, {0, QString(), 100, 200, 300});
        const double s = ctrl.ComputeLayout(ctrl.clientRect()).MMPerPixel;
        QCOMPARE(door.HandleX, int(std::floor(100 / s)));
        QCOMPARE(door.HandleY, int(std::floor(200 / s)));
        QCOMPARE(door.HandleHeight, 300);
        QCOMPARE(invoke(ctrl, 24, {0}).value.toInt(), int(door.HandleX * s));
        QCOMPARE(invoke(ctrl, 26, {0}).value.toInt(), int(door.HandleY * s));
    });
    QTest::newRow("unusable scale: handle positions 0, millimetres 0") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &) {
        setUpDoors(ctrl, 2, 2);
        invoke(ctrl, 2, {0}); // zoomed to a door of height 0: no scale
        invoke(ctrl, 9, {0, 0});
        // With no scale the millimetre getters return 0, member 36 stores positions of 0, and
        // SetFillingHeightMM succeeds without changing the relative height.
        invoke(ctrl, 21, {0, QStringLiteral("h.png"), 10, 20, 0});
        QCOMPARE(invoke(ctrl, 24, {0}).value.toInt(), 0);
        QCOMPARE(invoke(ctrl, 25, {0, 0}).value.toInt(), 0);
        invoke(ctrl, 36, {0, QStringLiteral("h.png"), 100, 200, 30});
        QCOMPARE(ctrl.Doors[0]->HandleX, 0);
        QCOMPARE(ctrl.Doors[0]->HandleY, 0);
        const double before = ctrl.Doors[0]->Fillings[0]->RelHeight;
        QCOMPARE(invoke(ctrl, 28, {0, 0, 500}).result, Com::S_OK);
        QCOMPARE(ctrl.Doors[0]->Fillings[0]->RelHeight, before);
    });
    QTest::newRow("counts below 0 are kept and show nothing") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &) {
        setUpDoors(ctrl, 2, 2);
        // Negative counts are stored as given and leave the records alone; with no door shown,
        // SetFillingImage succeeds doing nothing, the percent is 0 and drawing completes.
        QCOMPARE(invoke(ctrl, 1, {-2}).result, Com::S_OK);
        QCOMPARE(invoke(ctrl, 5, {-1}).result, Com::S_OK);
        QCOMPARE(ctrl.DoorCount, -2);
        QCOMPARE(ctrl.DefaultFillingCount, -1);
        QCOMPARE(ctrl.Doors.size(), size_t(2));
        QCOMPARE(invoke(ctrl, 6, {QStringLiteral("x.png")}).result, Com::S_OK); // no door to set
        QCOMPARE(invoke(ctrl, 23, {QStringLiteral("x.png")}).value.toDouble(), 0.0);
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        ctrl.OnDraw(painter, ctrl.clientRect());
        // Going from -2 to 2 gives fresh records from index 0 up, as raising a count does from the
        // old count, so door 0 loses its fillings.
        QCOMPARE(invoke(ctrl, 1, {2}).result, Com::S_OK);
        QVERIFY(ctrl.Doors[0]->Fillings.empty()); // fresh records from index 0 up
    });
    // Counts are set without any heights shared out, and the percent still comes back as a Double,
    // 0.0.
    QTest::newRow("GetFillingPercent with no share") << ControlCase([](CVantorCtrl &ctrl, ControlProbe &) {
        invoke(ctrl, 1, {2});
        invoke(ctrl, 5, {2});
        const CallResult call = invoke(ctrl, 23, {QString()});
        QCOMPARE(call.result, Com::S_OK);
        QCOMPARE(call.value.metaType().id(), QMetaType::Double);
        QCOMPARE(call.value.toDouble(), 0.0);
    });
}

void TestVantorDispatch::memberEdgeCases()
{
    QFETCH(ControlCase, check);
    CVantorCtrl ctrl;
    ctrl.resize(300, 300);
    ControlProbe probe;
    probe.attach(ctrl);
    check(ctrl, probe);
}

// A picture file rewritten between two calls with its name: the filling and the horizontal
// profile keep what they loaded, the wall loads again.
void TestVantorDispatch::reloading()
{
    CVantorCtrl ctrl;
    ctrl.resize(300, 300);
    ControlProbe probe;
    probe.attach(ctrl);
    // One door of one filling and no selection, so member 6 reaches that filling.
    setUpDoors(ctrl, 1, 1);
    const QString file = picture(QStringLiteral("rewritten"), Qt::red);
    // The red picture goes to the wall (3), the filling (6) and the horizontal profile (11) under
    // one file name.
    for (int id : {3, 6, 11})
        QCOMPARE(invoke(ctrl, id, {file}).result, Com::S_OK);
    // Same name, new content: only a member that reads the file again sees blue.
    writePicture(file, Qt::blue);
    for (int id : {3, 6, 11})
        QCOMPARE(invoke(ctrl, id, {file}).result, Com::S_OK);

    // The wall shows blue, so it reloads on every call; the filling and the profile keep red, so a
    // repeated name does not load them again.
    QCOMPARE(centreColour(ctrl.WallImage.Picture), QColor(Qt::blue).rgb());
    QCOMPARE(centreColour(ctrl.Doors[0]->Fillings[0]->Image.Picture), QColor(Qt::red).rgb());
    QCOMPARE(centreColour(ctrl.HorizProfileImage.Picture), QColor(Qt::red).rgb());

    // An empty name drops the profile picture and its name: picked again, it is read again.
    invoke(ctrl, 11, {QString()});
    QVERIFY(!ctrl.HorizProfileImage.IsLoaded());
    QVERIFY(ctrl.HorizProfileImage.FileName.isEmpty());
    invoke(ctrl, 11, {file});
    QCOMPARE(centreColour(ctrl.HorizProfileImage.Picture), QColor(Qt::blue).rgb());
}

// Every row expects S_OK, and repaints says whether the control paints afterwards. The picture
// paths name no file, so a repaint does not depend on a load succeeding; SetDoorImage with door 5
// past the records still repaints.
void TestVantorDispatch::repaints_data()
{
    QTest::addColumn<int>("dispId");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<bool>("repaints");

    const QString file = QStringLiteral("/nonexistent/p.png");
    const QList<std::tuple<const char *, int, QVariantList, bool>> rows = {
        {"SetNumDoors", 1, {2}, true},
        {"SetDoorHeight", 2, {2100}, true},
        {"SetWallImage", 3, {file}, true},
        {"SetFloorImage", 4, {file}, true},
        {"SetNumFillings", 5, {2}, true},
        {"SetFillingImage", 6, {file}, true},
        {"SetProfileImage", 7, {file}, true},
        {"SetPanelImage", 8, {file}, true},
        {"SetSelection", 9, {0, 0}, true},
        {"SetDoorImage", 10, {5, file}, true},
        {"SetHorizProfileImage", 11, {file}, false},
        {"SetVerticalProfileWidth", 12, {20}, true},
        {"SetDividerProfileHeight", 13, {20}, true},
        {"SetRoofProfileHeight", 14, {20}, true},
        {"SetTopProfileHeight", 15, {20}, true},
        {"SetBottomProfileHeight", 16, {20}, true},
        {"SetFloorProfileHeight", 17, {20}, true},
        {"SetFillingHeight", 18, {0.5}, false},
        {"SetDoorWidth", 19, {900}, true},
        {"SetDoorHandler", 21, {0, file, 1, 2, 3}, false},
        {"GetDoorXPoint", 22, {0}, false},
        {"GetFillingPercent", 23, {file}, false},
        {"GetHandleXMM", 24, {0}, false},
        {"GetFillingHeightMM", 25, {0, 0}, false},
        {"GetHandleYMM", 26, {0}, false},
        {"SetFillingHeightMM with a default count of 1", 28, {0, 0, 100}, false},
        {"ForceRedraw", 29, {}, true},
        {"SetNumFlexFillings", 32, {0, 2}, true},
        {"GetHandleXPos", 34, {0}, false},
        {"GetHandleYPos", 35, {0}, false},
        {"SetDoorHandler2", 36, {0, file, 10, 20, 30}, false},
    };
    for (const auto &[name, id, arguments, repaints] : rows)
        QTest::newRow(name) << id << arguments << repaints;
}

// Which members repaint: paints are counted by an event filter on a shown control.
void TestVantorDispatch::repaints()
{
    QFETCH(int, dispId);
    QFETCH(QVariantList, arguments);
    QFETCH(bool, repaints);

    CVantorCtrl ctrl;
    ctrl.resize(300, 300);
    ControlProbe probe;
    probe.attach(ctrl);
    setUpDoors(ctrl, 2, 1);
    invoke(ctrl, 9, {0, 0});
    ctrl.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ctrl));

    int paints = 0;
    struct PaintCounter : QObject
    {
        int &count;
        explicit PaintCounter(int &c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            return false;
        }
    } counter(paints);
    // Paints from showing are let through first and the filter is installed only after them, so
    // just the paints that follow the call are counted; the 50 ms wait gives a scheduled repaint
    // time to arrive.
    QTest::qWait(20);
    ctrl.installEventFilter(&counter);
    QCOMPARE(invoke(ctrl, dispId, arguments).result, Com::S_OK);
    QTest::qWait(50);
    QCOMPARE(paints > 0, repaints);
    QVERIFY(probe.messages.empty());
}

// Member 27 is read and written as an unsigned char and member 30 as a flag; a write to either
// sets Modified.
void TestVantorDispatch::properties()
{
    CVantorCtrl ctrl;
    const auto get = Com::InvokeKind::PropertyGet;
    const auto put = Com::InvokeKind::PropertyPut;

    // A fresh control reads 0 and is not modified; the put of 1 changes both.
    CallResult call = invoke(ctrl, 27, {}, get);
    QCOMPARE(call.result, Com::S_OK);
    QCOMPARE(call.value.toInt(), 0);
    QVERIFY(!ctrl.Modified);
    QCOMPARE(invoke(ctrl, 27, {1}, put).result, Com::S_OK);
    QCOMPARE(ctrl.PlaceDoorHandle, uint8_t(1));
    QVERIFY(ctrl.Modified);
    QCOMPARE(invoke(ctrl, 27, {}, Com::InvokeKind::Method).value.toInt(), 1); // read by a call
    // 300 does not fit an unsigned char (0 to 255), so the put fails with overflow and the stored
    // 1 stays.
    QCOMPARE(invoke(ctrl, 27, {300}, put).result, Com::DISP_E_OVERFLOW);
    QCOMPARE(ctrl.PlaceDoorHandle, uint8_t(1));

    // Reset so that the put on member 30 can be seen to set Modified again.
    ctrl.Modified = false;
    QCOMPARE(invoke(ctrl, 30, {}, get).value, QVariant(false));
    // -1 is non-zero, so it converts to true.
    QCOMPARE(invoke(ctrl, 30, {-1}, put).result, Com::S_OK);
    QCOMPARE(invoke(ctrl, 30, {}, get).value, QVariant(true));
    QVERIFY(ctrl.Modified);
}

// Names match regardless of case and map to their dispatch ids.
void TestVantorDispatch::names()
{
    CVantorCtrl ctrl;
    int32_t id = 0;
    QCOMPARE(ctrl.GetIDsOfNames(QStringLiteral("setnumdoors"), &id), Com::S_OK);
    QCOMPARE(id, 1);
    QCOMPARE(ctrl.GetIDsOfNames(QStringLiteral("FILLINGHEIGHTSCHANGED"), &id), Com::S_OK);
    QCOMPARE(id, 30);
    QCOMPARE(ctrl.GetIDsOfNames(QStringLiteral("SetDoorHandler2"), &id), Com::S_OK);
    QCOMPARE(id, 36);
    // Declared only: known by name through the registered type library alone (none here).
    QCOMPARE(ctrl.GetIDsOfNames(QStringLiteral("SetDoorHandle"), &id), Com::DISP_E_UNKNOWNNAME);
    QCOMPARE(ctrl.GetIDsOfNames(QStringLiteral("OnSelectFilling"), &id), Com::DISP_E_UNKNOWNNAME);

    // Each member's help string is its kind, property or method, followed by a space and its name.
    for (const DispatchMember &member : DispatchTable::members())
        QCOMPARE(QString::fromLatin1(member.helpString),
                 (member.isProperty ? QStringLiteral("property ") : QStringLiteral("method "))
                     + QString::fromLatin1(member.name));
}

void TestVantorDispatch::eventsReachEverySinkInOrder()
{
    CVantorCtrl ctrl;
    ctrl.resize(300, 300);
    QStringList order;
    struct NamedSink : Com::IEventSink
    {
        NamedSink(const QString &n, QStringList *o) : name(n), order(o) {}
        QString name;
        QStringList *order;
        void Fire(int32_t dispId, const QVariantList &arguments) override
        {
            order->append(name + QLatin1Char(':') + QString::number(dispId) + QLatin1Char(':')
                          + arguments.value(0).toString() + QLatin1Char(',') + arguments.value(1).toString());
        }
    } first(QStringLiteral("first"), &order), second(QStringLiteral("second"), &order);
    // The two sinks get distinct cookies; each appends name:id:first,second argument to one shared
    // list, which records the order of firing.
    uint32_t cookieFirst = 0, cookieSecond = 0;
    QCOMPARE(ctrl.Advise(&first, &cookieFirst), Com::S_OK);
    QCOMPARE(ctrl.Advise(&second, &cookieSecond), Com::S_OK);
    QVERIFY(cookieFirst != cookieSecond);
    setUpDoors(ctrl, 2, 1);

    // A press at (5, 5) lies outside every door, so no event 1 fires.
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, QPoint(5, 5)); // outside every door: nothing selected
    QVERIFY(order.filter(QStringLiteral(":1:")).isEmpty());
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, QPoint(5, 5));
    order.clear();
    // Five pixels right of door 0's origin, halfway down the 300-pixel control, lies inside door
    // 0.
    const QPoint inDoor0(ctrl.GetDoorOrigin(0).x() + 5, 150);
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, inDoor0);
    // The press fires event 1 with 0, 0 to both sinks, first then second, in the order they were
    // advised.
    QCOMPARE(order.filter(QStringLiteral(":1:")), (QStringList{QStringLiteral("first:1:0,0"), QStringLiteral("second:1:0,0")}));

    QCOMPARE(ctrl.Unadvise(cookieFirst), Com::S_OK);
    // A cookie that has already been unadvised is refused with CONNECT_E_NOCONNECTION.
    QCOMPARE(ctrl.Unadvise(cookieFirst), Com::CONNECT_E_NOCONNECTION);
    order.clear();
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, inDoor0);
    // With the first sink gone, the release fires event -607 with 1, 0 to the second sink only.
    QCOMPARE(order.filter(QStringLiteral(":-607:")), QStringList{QStringLiteral("second:-607:1,0")});
}

// Calls made from a thread other than the control's are refused with RPC_E_WRONG_THREAD, whether
// they are Invoke, DoVerb or Advise.
void TestVantorDispatch::otherThreadIsRefused()
{
    CVantorCtrl ctrl;
    Com::HRESULT invoked = Com::S_OK, verb = Com::S_OK, advised = Com::S_OK;
    ControlProbe probe;
    QThread *thread = QThread::create([&] {
        QVariant result;
        // No ExcepInfo is passed; the call is still expected to return RPC_E_WRONG_THREAD.
        invoked = ctrl.Invoke(1, Com::InvokeKind::Method, {3}, &result, nullptr);
        verb = ctrl.DoVerb(1);
        uint32_t cookie = 0;
        advised = ctrl.Advise(&probe, &cookie);
    });
    thread->start();
    // Waits up to five seconds for the thread before deleting it, so the results are read only
    // after it has finished.
    QVERIFY(thread->wait(5000));
    delete thread;
    QCOMPARE(invoked, Com::RPC_E_WRONG_THREAD);
    QCOMPARE(verb, Com::RPC_E_WRONG_THREAD);
    QCOMPARE(advised, Com::RPC_E_WRONG_THREAD);
    // The door count is still 0, so the refused Invoke set no doors.
    QCOMPARE(ctrl.DoorCount, 0);
}

SORN_TEST_MAIN(TestVantorDispatch)
#include "tst_vantordispatch.moc"
