// Editing the fillings with the mouse: a control of 300 x 300 pixels with 3 doors of three equal
// fillings, door 1 selected (zoomed, so door 1 spans y 0 to 300 and x 75 to 225, its fillings
// meeting at y 100 and 200).
#include "CVantorCtrl.h"
#include "ControlProbe.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <cmath>

namespace {

constexpr double third = double(1.0f / 3.0f); // the shares as the host sends them (Single)
constexpr int doorX = 150;                    // inside door 1 only

// A move without a button held (QTest moves the system pointer for that, which needs a shown window).
void hover(QWidget &widget, const QPoint &at, Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(&widget, &move);
}

} // namespace

class TestVantorMouse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutOfTheFixture();
    void borderZone_data();
    void borderZone();
    void drag_data();
    void drag();
    void dragAboveTheFillingAbove();
    void pressWithoutMoveRaisesNoChange();
    void clickOutsideEveryFilling();
    void overlappingDoorsGrabTheDoorOnTop();
    void handlePlacement();
    void fillingHeightInMillimetres();
    void fillingPercent();
    void stockEvents();
    void handlerEventsComeBeforeTheStockEvent();
    void pointerShapes();
    void failingHandlerShowsItsText();

private:
    std::unique_ptr<CVantorCtrl> ctrl_;
    ControlProbe probe_;
    QTemporaryDir dir_;
};

void TestVantorMouse::init()
{
    probe_ = ControlProbe();
    ctrl_ = std::make_unique<CVantorCtrl>();
    CVantorCtrl &ctrl = *ctrl_;
    ctrl.resize(300, 300);
    probe_.attach(ctrl);
    invoke(ctrl, 1, {3});
    invoke(ctrl, 5, {3});
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            invoke(ctrl, 9, {i, j});
            invoke(ctrl, 18, {1.0f / 3.0f});
        }
    }
    invoke(ctrl, 9, {1, 1});
    probe_.events.clear();
}

void TestVantorMouse::cleanup() { ctrl_.reset(); }

void TestVantorMouse::layoutOfTheFixture()
{
    QCOMPARE(ctrl_->GetDoorOrigin(1), QPoint(75, 0));
    QCOMPARE(ctrl_->GetFillingRect(1, 1), (PixelRect{75, 100, 225, 200}));
    QCOMPARE(ctrl_->GetFillingRect(1, 2), (PixelRect{75, 200, 225, 300}));
    QCOMPARE(ctrl_->GetDoorOrigin(2).x(), 218); // door 2 lies over door 1's right edge
}

void TestVantorMouse::borderZone_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("border");

    QTest::newRow("top edge of filling 1") << 100 << 0;
    QTest::newRow("10 below filling 1's top") << 110 << 0;
    QTest::newRow("11 below filling 1's top") << 111 << -1;
    QTest::newRow("just above filling 1") << 99 << -1;
    QTest::newRow("top of filling 0 is no border") << 0 << -1;
    QTest::newRow("10 below filling 0's top") << 10 << -1;
    QTest::newRow("10 below filling 2's top") << 210 << 1;
}

void TestVantorMouse::borderZone()
{
    QFETCH(int, y);
    QFETCH(int, border);
    QCOMPARE(ctrl_->HitTestBorder(doorX, y), border);
    QCOMPARE(ctrl_->BorderRect.isEmpty(), border < 0);
    QTest::mousePress(ctrl_.get(), Qt::LeftButton, {}, QPoint(doorX, y));
    QCOMPARE(ctrl_->DragBorder, border);
    QVERIFY(ctrl_->MouseDown);
    QTest::mouseRelease(ctrl_.get(), Qt::LeftButton, {}, QPoint(doorX, y));
    QCOMPARE(ctrl_->DragBorder, -1);
    QVERIFY(!ctrl_->MouseDown);
}

void TestVantorMouse::drag_data()
{
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("lower");

    QTest::newRow("to y 50") << 50 << 50.0 / 300.0 << 2.0 / 3.0 - 50.0 / 300.0;
    QTest::newRow("past filling 1's bottom") << 250 << 2.0 / 3.0 << 0.0;
}

void TestVantorMouse::drag()
{
    QFETCH(int, to);
    QFETCH(double, upper);
    QFETCH(double, lower);
    CVantorCtrl &ctrl = *ctrl_;

    QTest::mousePress(&ctrl, Qt::LeftButton, {}, QPoint(doorX, 105));
    QCOMPARE(ctrl.DragBorder, 0);
    QCOMPARE(ctrl.SelectedDoor, 1);
    QCOMPARE(ctrl.SelectedFilling, 1);
    QTest::mouseMove(&ctrl, QPoint(doorX, 150));
    QTest::mouseMove(&ctrl, QPoint(doorX, to));
    QVERIFY(std::fabs(ctrl.Doors[1]->Fillings[0]->RelHeight - upper) < 1e-6);
    QVERIFY(std::fabs(ctrl.Doors[1]->Fillings[1]->RelHeight - lower) < 1e-6);
    QCOMPARE(ctrl.Doors[1]->Fillings[2]->RelHeight, third);
    QCOMPARE(ctrl.Doors[0]->Fillings[0]->RelHeight, third); // other doors keep their shares
    QVERIFY(ctrl.FillingHeightsChanged);
    QVERIFY(probe_.eventsOf(CVantorCtrl::DispIdFillingChange).empty());

    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, QPoint(doorX, to));
    const auto changes = probe_.eventsOf(CVantorCtrl::DispIdFillingChange);
    QCOMPARE(changes.size(), size_t(1));
    QCOMPARE(changes[0], (QVariantList{1, 1}));
    QVERIFY(!ctrl.HeightsChanged);
    QVERIFY(probe_.messages.empty());
}

// Pressed on the border above filling 2, the border cannot pass the top of filling 1; the
// release still reports a change.
void TestVantorMouse::dragAboveTheFillingAbove()
{
    CVantorCtrl &ctrl = *ctrl_;
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, QPoint(doorX, 205));
    QCOMPARE(ctrl.DragBorder, 1);
    QCOMPARE(ctrl.SelectedFilling, 2);
    QTest::mouseMove(&ctrl, QPoint(doorX, 50));
    for (int j = 0; j < 3; ++j)
        QCOMPARE(ctrl.Doors[1]->Fillings[j]->RelHeight, third);
    QCOMPARE(ctrl.cursor().shape(), Qt::SizeVerCursor);
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, QPoint(doorX, 50));
    QCOMPARE(probe_.eventsOf(CVantorCtrl::DispIdFillingChange), (std::vector<QVariantList>{{1, 2}}));
    QCOMPARE(ctrl.cursor().shape(), Qt::ArrowCursor);
}

void TestVantorMouse::pressWithoutMoveRaisesNoChange()
{
    QTest::mouseClick(ctrl_.get(), Qt::LeftButton, {}, QPoint(doorX, 105));
    QVERIFY(probe_.eventsOf(CVantorCtrl::DispIdFillingChange).empty());
    QVERIFY(probe_.eventsOf(CVantorCtrl::DispIdOnSelectFilling).empty()); // (1, 1) stays selected
    QVERIFY(!ctrl_->FillingHeightsChanged);
}

void TestVantorMouse::clickOutsideEveryFilling()
{
    CVantorCtrl &ctrl = *ctrl_;
    // Door 1's fillings end at y 250: below them lies no filling.
    invoke(ctrl, 9, {1, 2});
    invoke(ctrl, 18, {1.0f / 6.0f});
    invoke(ctrl, 9, {1, 1});

    QTest::mouseClick(&ctrl, Qt::LeftButton, {}, QPoint(doorX, 150));
    QVERIFY(probe_.eventsOf(CVantorCtrl::DispIdOnSelectFilling).empty());
    QTest::mouseClick(&ctrl, Qt::LeftButton, {}, QPoint(doorX, 280));
    QCOMPARE(probe_.eventsOf(CVantorCtrl::DispIdOnSelectFilling), (std::vector<QVariantList>{{-1, -1}}));
    QCOMPARE(ctrl.SelectedDoor, -1);

    // Nothing was selected: a click outside the doors raises nothing.
    probe_.events.clear();
    QTest::mouseClick(&ctrl, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(probe_.eventsOf(CVantorCtrl::DispIdOnSelectFilling).empty());
    // A click in a filling of the unzoomed view selects it.
    const QPoint origin = ctrl.GetDoorOrigin(0);
    QTest::mouseClick(&ctrl, Qt::LeftButton, {}, origin + QPoint(5, 5));
    QCOMPARE(probe_.eventsOf(CVantorCtrl::DispIdOnSelectFilling), (std::vector<QVariantList>{{0, 0}}));
}

// Where doors overlap, the door drawn on top (the later one) gives both the border and the
// selection, so a drag moves a border of the door pressed.
void TestVantorMouse::overlappingDoorsGrabTheDoorOnTop()
{
    CVantorCtrl &ctrl = *ctrl_;
    const QList<float> shares{0.5f, 0.25f, 0.25f};
    for (int j = 0; j < 3; ++j) {
        invoke(ctrl, 9, {2, j});
        invoke(ctrl, 18, {shares[j]});
    }
    invoke(ctrl, 9, {1, 1});
    // x 220 lies in door 1 (75..225) and door 2 (218..368); door 2's filling 1 begins at y 150.
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, QPoint(220, 155));
    QCOMPARE(ctrl.SelectedDoor, 2);
    QCOMPARE(ctrl.SelectedFilling, 1);
    QCOMPARE(ctrl.DragBorder, 0);
    QTest::mouseMove(&ctrl, QPoint(220, 120));
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, QPoint(220, 120));
    QVERIFY(std::fabs(ctrl.Doors[2]->Fillings[0]->RelHeight - 120.0 / 300.0) < 1e-6);
    QVERIFY(std::fabs(ctrl.Doors[2]->Fillings[1]->RelHeight - (0.75 - 120.0 / 300.0)) < 1e-6);
    for (int j = 0; j < 3; ++j)
        QCOMPARE(ctrl.Doors[1]->Fillings[j]->RelHeight, third);
    QCOMPARE(probe_.eventsOf(CVantorCtrl::DispIdOnSelectFilling), (std::vector<QVariantList>{{2, 1}}));
}

void TestVantorMouse::handlePlacement()
{
    CVantorCtrl &ctrl = *ctrl_;
    const QString handle = writePicture(dir_.filePath(QStringLiteral("handle.png")), Qt::magenta, 10, 10);
    invoke(ctrl, 21, {1, handle, 0, 0, 40});
    invoke(ctrl, 21, {2, handle, 0, 0, 0});
    ctrl.PlaceDoorHandle = 1;

    // A second click on the selected door places its handle, from the door's left edge.
    QTest::mouseClick(&ctrl, Qt::LeftButton, {}, QPoint(120, 140));
    QCOMPARE(ctrl.Doors[1]->HandleX, 120 - 75);
    QCOMPARE(ctrl.Doors[1]->HandleY, 140);
    QCOMPARE(ctrl.Doors[1]->HandleHeight, 40);
    QCOMPARE(ctrl.Doors[2]->HandleX, 0);

    // A click on another door only selects it.
    QTest::mouseClick(&ctrl, Qt::LeftButton, {}, QPoint(280, 140));
    QCOMPARE(ctrl.SelectedDoor, 2);
    QCOMPARE(ctrl.Doors[2]->HandleX, 0);
    QCOMPARE(ctrl.Doors[1]->HandleX, 45);

    // With Shift: every door with a handle takes the position and the selected door's length.
    const int left2 = ctrl.GetDoorOrigin(2).x();
    QTest::mouseClick(&ctrl, Qt::LeftButton, Qt::ShiftModifier, QPoint(left2 + 30, 60));
    for (int door : {1, 2}) {
        QCOMPARE(ctrl.Doors[door]->HandleX, 30);
        QCOMPARE(ctrl.Doors[door]->HandleY, 60);
        QCOMPARE(ctrl.Doors[door]->HandleHeight, 0);
    }
    QCOMPARE(ctrl.Doors[0]->HandleX, 0); // no handle picture: unchanged
    QCOMPARE(ctrl.Doors[0]->HandleY, 0);

    // Without handle mode a second click places nothing.
    ctrl.PlaceDoorHandle = 0;
    QTest::mouseClick(&ctrl, Qt::LeftButton, {}, QPoint(left2 + 60, 90));
    QCOMPARE(ctrl.Doors[2]->HandleX, 30);
}

void TestVantorMouse::fillingHeightInMillimetres()
{
    CVantorCtrl &ctrl = *ctrl_;
    const double s = ctrl.ComputeLayout(ctrl.clientRect()).MMPerPixel; // 2000 mm over 300 pixels
    // The lowest filling gets the height; the one above it gives or takes the difference.
    QCOMPARE(invoke(ctrl, 28, {1, 2, 500}).result, Com::S_OK);
    QVERIFY(std::abs(invoke(ctrl, 25, {1, 2}).value.toInt() - 500) <= 2 * s);
    QVERIFY(std::fabs(ctrl.Doors[1]->Fillings[0]->RelHeight - third) < 1e-6);
    QVERIFY(std::fabs(ctrl.Doors[1]->Fillings[1]->RelHeight + ctrl.Doors[1]->Fillings[2]->RelHeight - 2 * third) < 1e-6);
    // Any other filling is given the height itself.
    QCOMPARE(invoke(ctrl, 28, {1, 0, 1000}).result, Com::S_OK);
    QVERIFY(std::abs(invoke(ctrl, 25, {1, 0}).value.toInt() - 1000) <= 2 * s);
    QVERIFY(ctrl.FillingHeightsChanged);

    // With a default count of 1 nothing changes, whatever the door's own count.
    invoke(ctrl, 5, {1});
    const double before = ctrl.Doors[1]->Fillings[0]->RelHeight;
    QCOMPARE(invoke(ctrl, 28, {1, 0, 300}).result, Com::S_OK);
    QCOMPARE(ctrl.Doors[1]->Fillings[0]->RelHeight, before);
    // A door showing one filling while the default is not 1: there is no filling above.
    invoke(ctrl, 5, {3});
    invoke(ctrl, 32, {1, 1});
    QCOMPARE(invoke(ctrl, 28, {1, 0, 300}).result, Com::DISP_E_EXCEPTION);
    QVERIFY(probe_.messages.empty());
}

void TestVantorMouse::fillingPercent()
{
    CVantorCtrl &ctrl = *ctrl_;
    invoke(ctrl, 1, {2});
    invoke(ctrl, 5, {2});
    const QStringList names{QStringLiteral("oak.png"), QStringLiteral("glass.png")};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            invoke(ctrl, 9, {i, j});
            invoke(ctrl, 18, {0.5});
            invoke(ctrl, 6, {names[(i + j) % 2]});
        }
    }
    QCOMPARE(invoke(ctrl, 23, {QStringLiteral("oak.png")}).value.toDouble(), 0.5);
    QCOMPARE(invoke(ctrl, 23, {QStringLiteral("OAK.png")}).value.toDouble(), 0.0); // exact names
    QCOMPARE(ctrl.ComputeFillingPercent(QStringLiteral("glass.png")), 0.5);
}

void TestVantorMouse::stockEvents()
{
    CVantorCtrl &ctrl = *ctrl_;
    QTest::mousePress(&ctrl, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(doorX, 150));
    QTest::mouseMove(&ctrl, QPoint(doorX + 10, 160));
    QTest::mouseRelease(&ctrl, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(doorX + 10, 160));
    QTest::mouseClick(&ctrl, Qt::RightButton, Qt::AltModifier, QPoint(20, 30));

    const auto moves = probe_.eventsOf(Com::DISPID_MOUSEMOVE);
    QVERIFY(!moves.empty());
    const QVariantList held = moves.back();
    QCOMPARE(held.value(0).toInt(), 1); // left button held
    QCOMPARE(held.value(2).toInt(), doorX + 10);
    QCOMPARE(held.value(3).toInt(), 160);
    QCOMPARE(held.value(0).metaType().id(), QMetaType::Short);

    const auto ups = probe_.eventsOf(Com::DISPID_MOUSEUP);
    QCOMPARE(ups.size(), size_t(2));
    QCOMPARE(ups[0], (QVariantList{QVariant::fromValue<short>(1), QVariant::fromValue<short>(3), doorX + 10, 160}));
    QCOMPARE(ups[1], (QVariantList{QVariant::fromValue<short>(2), QVariant::fromValue<short>(4), 20, 30}));
    // No other events: no press or click events, and the two declared ones are never raised.
    for (const ControlProbe::Event &event : probe_.events)
        QVERIFY(event.dispId == Com::DISPID_MOUSEMOVE || event.dispId == Com::DISPID_MOUSEUP);
}

// A host learns of the selection and the change before the stock event of the same message: the
// handler's own event comes first, then the framework's MouseUp.
void TestVantorMouse::handlerEventsComeBeforeTheStockEvent()
{
    CVantorCtrl &ctrl = *ctrl_;
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, QPoint(doorX, 205)); // selects (1, 2) and grabs border 1
    QTest::mouseMove(&ctrl, QPoint(doorX, 230));
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, QPoint(doorX, 230));
    std::vector<int32_t> order;
    for (const ControlProbe::Event &event : probe_.events)
        order.push_back(event.dispId);
    QCOMPARE(order, (std::vector<int32_t>{CVantorCtrl::DispIdOnSelectFilling, Com::DISPID_MOUSEMOVE,
                                          CVantorCtrl::DispIdFillingChange, Com::DISPID_MOUSEUP}));
    QCOMPARE(probe_.events[2].arguments, (QVariantList{1, 2}));
}

void TestVantorMouse::pointerShapes()
{
    CVantorCtrl &ctrl = *ctrl_;
    QVERIFY(ctrl.hasMouseTracking());
    hover(ctrl, QPoint(doorX, 105));
    QCOMPARE(ctrl.cursor().shape(), Qt::SizeVerCursor);
    hover(ctrl, QPoint(doorX, 150));
    QCOMPARE(ctrl.cursor().shape(), Qt::ArrowCursor);
    ctrl.PlaceDoorHandle = 1;
    hover(ctrl, QPoint(doorX, 160));
    QCOMPARE(ctrl.cursor().shape(), Qt::CrossCursor);
    hover(ctrl, QPoint(doorX, 205), Qt::ShiftModifier);
    QCOMPARE(ctrl.cursor().shape(), Qt::SizeVerCursor);
    const auto moves = probe_.eventsOf(Com::DISPID_MOUSEMOVE);
    QCOMPARE(moves.size(), size_t(4)); // every move, also without a button
    QCOMPARE(moves.back(), (QVariantList{QVariant::fromValue<short>(0), QVariant::fromValue<short>(1), doorX, 205}));
}

// A handler that meets a bad index shows the text through the site and skips the rest of that
// message, the stock event included.
void TestVantorMouse::failingHandlerShowsItsText()
{
    CVantorCtrl &ctrl = *ctrl_;
    ctrl.MouseDown = true;
    ctrl.DragBorder = 7; // no such border
    ctrl.SelectedFilling = 0;
    hover(ctrl, QPoint(doorX, 150));
    QCOMPARE(probe_.messages.size(), size_t(1));
    QCOMPARE(probe_.messages[0].caption, QStringLiteral("Vantor"));
    QCOMPARE(probe_.messages[0].text, QStringLiteral("Invalid argument"));
    QVERIFY(probe_.eventsOf(Com::DISPID_MOUSEMOVE).empty());
    QVERIFY(!ctrl.HeightsChanged);
}

SORN_TEST_MAIN(TestVantorMouse)
#include "tst_vantormouse.moc"
