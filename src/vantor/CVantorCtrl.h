#pragma once

#include "CDoor.h"
#include "ComStandIn.h"
#include "CImageHolder.h"
#include "CTimer.h"
#include "DoorLayout.h"
#include "PixelRect.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <utility>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QMouseEvent;
struct DispatchArgument;
struct DispatchMember;

// The door preview control: a front view of the closet opening with its sliding doors, drawn from
// pictures and measurements. The host sets the public state below and repaints; the widget paints
// through OnDraw, which composes the whole picture in BackBuffer and copies it to the screen in
// one draw.
//
// Units: lengths are millimetres (float), positions are pixels of the client area from its
// top-left corner, filling heights are shares of the door height (double). Rectangles contain
// their left and top edges and not their right and bottom ones.
//
// Hosts drive it through Com::IControl: members by dispatch id (Invoke), events to the connected
// sinks, messages through the client site. Every entry from outside (Invoke, the Qt event
// handlers) ends its failures itself: no exception leaves the control.
class CVantorCtrl : public QWidget, public Com::IControl
{
    Q_OBJECT

public:
    static constexpr const char *ClassIdText = "{0AA18988-AE5F-4D16-AC7F-F79D52087289}";
    static constexpr const char *ProgId = "VANTOR.VantorCtrl.1";
    static constexpr const char *TypeName = "Vantor Control";
    static constexpr uint32_t MiscStatusBits = 131473; // set client site first, activate when visible,
                                                       // inside-out, no linking inside, recompose on resize

    // Key flags handed to the mouse handlers.
    static constexpr uint32_t MkLButton = 0x1, MkRButton = 0x2, MkShift = 0x4, MkControl = 0x8, MkMButton = 0x10;

    // Event ids of the control's event interface.
    static constexpr int32_t DispIdOnSelectFilling = 1;
    static constexpr int32_t DispIdFillingChange = 3;

    // Makes controls for the control's class id: a new one for every request.
    class CVantorCtrlFactory : public Com::IClassFactory
    {
    public:
        Com::HRESULT CreateInstance(QWidget *parent, Com::IControl **object) override;
        Com::HRESULT LockServer(bool lock) override;
        // Writes (or with `doRegister` false removes) the class's registry entries; `library` is
        // the library's full path.
        bool UpdateRegistry(Com::Registry &registry, bool doRegister, const QString &library) const;
    };

    explicit CVantorCtrl(QWidget *parent = nullptr);
    ~CVantorCtrl() override;

    // Com::IControl
    QWidget *Window() override { return this; }
    Com::HRESULT SetClientSite(Com::IControlSite *site) override;
    Com::HRESULT GetIDsOfNames(const QString &name, int32_t *dispId) override;
    Com::HRESULT Invoke(int32_t dispId, Com::InvokeKind kind, const QVariantList &arguments, QVariant *result,
                        Com::ExcepInfo *info) override;
    Com::HRESULT Advise(Com::IEventSink *sink, uint32_t *cookie) override;
    Com::HRESULT Unadvise(uint32_t cookie) override;
    Com::HRESULT DoVerb(int32_t verb) override; // 1: the property frame
    QString ClassId() const override { return QString::fromLatin1(ClassIdText); }
    uint32_t MiscStatus() const override { return MiscStatusBits; }

    // The dispatch members, by their dispatch ids. Members with a long result return 0 unless
    // noted. Index failures raise InvalidArgumentError after the message the member shows.
    int32_t SetNumDoors(int32_t numDoors);                       // 1
    int32_t SetDoorHeight(float height);                         // 2
    int32_t SetWallImage(const QString &fileName);               // 3
    int32_t SetFloorImage(const QString &fileName);              // 4
    int32_t SetNumFillings(int32_t numFillings);                 // 5
    int32_t SetFillingImage(const QString &fileName, bool isNull); // 6; a null name fails with E_FAIL
    int32_t SetProfileImage(const QString &fileName);            // 7
    int32_t SetPanelImage(const QString &fileName);              // 8
    int32_t SetSelection(int32_t door, int32_t filling);         // 9, unchecked
    int32_t SetDoorImage(int32_t door, const QString &fileName); // 10
    int32_t SetHorizProfileImage(const QString &fileName);       // 11, no redraw
    int32_t SetVerticalProfileWidth(float width);                // 12
    int32_t SetDividerProfileHeight(float height);               // 13
    int32_t SetRoofProfileHeight(float height);                  // 14
    int32_t SetTopProfileHeight(float height);                   // 15
    int32_t SetBottomProfileHeight(float height);                // 16
    int32_t SetFloorProfileHeight(float height);                 // 17
    int32_t SetFillingHeight(float height);                      // 18, no redraw
    int32_t SetDoorWidth(float width);                           // 19
    void SetDoorHandler(int32_t door, const QString &imageFileName, int32_t x, int32_t y, int32_t height); // 21
    int32_t GetDoorXPoint(int32_t door) const;                   // 22, any index
    double GetFillingPercent(const QString &fillingFileName) const; // 23
    int32_t GetHandleXMM(int32_t door) const;                    // 24
    int32_t GetFillingHeightMM(int32_t door, int32_t filling) const; // 25
    int32_t GetHandleYMM(int32_t door) const;                    // 26
    void SetFillingHeightMM(int32_t door, int32_t filling, int32_t height); // 28
    void ForceRedraw();                                          // 29
    int32_t SetNumFlexFillings(int32_t door, int32_t numFillings); // 32
    int32_t GetHandleXPos(int32_t door) const;                   // 34
    int32_t GetHandleYPos(int32_t door) const;                   // 35
    void SetDoorHandler2(int32_t door, const QString &imageFileName, int32_t xMM, int32_t yMM, int32_t height); // 36

    // Operations the members share.
    int32_t SetDoorHandleImageName(int32_t door, const QString &name);
    int32_t SetFillingImageAt(int32_t door, int32_t filling, const QString &name, bool isNull);
    int32_t SetFillingRelHeight(int32_t door, int32_t filling, float value);
    // After a property was written: the control counts as modified.
    void OnPropertyChanged();

    // Mouse editing. Positions are client pixels; flags are the Mk... key flags.
    int32_t HitTestDoor(int32_t x, int32_t y) const;    // the door drawn on top at the point, or -1
    int32_t HitTestFilling(int32_t x, int32_t y) const; // its filling under the point, or -1
    int32_t HitTestBorder(int32_t x, int32_t y);        // upper filling of the border grabbed there, or -1
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y);
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y);
    // Moves the border below filling b of the door to y pixels below the door's top; the two
    // fillings keep their summed share.
    void MoveBorder(int32_t door, int32_t b, int32_t y);
    // The share (0 to 1) of all filling heights whose picture file is `name`; 0 when the shares
    // add up to 0.
    double ComputeFillingPercent(const QString &name) const;

    // The number of fillings a door shows: its own count when that is 1 or more, else the
    // count given to every door. A door shows only the filling records it has.
    int32_t ShownFillingCount(const CDoor &door) const;

    // The geometry of the picture for a client rectangle, zoomed to the selected door when there
    // is one.
    DoorLayout ComputeLayout(const PixelRect &client) const;
    void ZoomToSelectedDoor(DoorLayout &layout, const PixelRect &client) const;

    // Left edge and top of door i, from a fresh layout of the client area; any index is taken.
    QPoint GetDoorOrigin(int32_t i) const;
    // The pixels of filling f of door d. Either index below 0 gives the empty rectangle; a door
    // or a filling (0 to f) without a record raises InvalidArgumentError.
    PixelRect GetFillingRect(int32_t d, int32_t f) const;
    // The filling's height in whole millimetres at the current scale; InvalidArgumentError when
    // the door or the filling has no record.
    int32_t GetFillingHeightMMAt(int32_t d, int32_t f) const;

    // Covers (xStart, yStart)-(xEnd, yEnd) with copies of the holder's picture stretched to
    // tileWidth x tileHeight; the last column and row are cut, taking the same share of the
    // picture. Nothing happens for a tile size below 1 or a holder without a picture.
    void TileImage(int32_t xStart, QPainter &dc, const CImageHolder &holder, int32_t tileWidth, int32_t tileHeight,
                   int32_t yStart, int32_t xEnd, int32_t yEnd) const;

    // Paints the whole picture for the bounds (the client rectangle) into dc.
    void OnDraw(QPainter &dc, const PixelRect &bounds);
    // The selected door's fillings as thumbnails with their heights, at the bottom right.
    void DrawFillingLegend(QPainter &dc) const;

    PixelRect clientRect() const;
    // The door record at index i, or nullptr when there is none.
    CDoor *doorAt(int32_t i) const;

    // State, public so that the dispatch layer and the tests set it directly.
    CTimer Stopwatch;            // times the wall tiling
    bool MouseDown = false;      // the left button went down on the control and is still down
    bool HeightsChanged = false; // the mouse moved during a border drag since the press
    int32_t DragBorder = -1;     // upper filling of the border being dragged, -1 none
    int32_t DoorCount = 0;
    int32_t DefaultFillingCount = 0;
    int32_t SelectedDoor = -1;
    int32_t SelectedFilling = -1;
    float DoorWidth = 1000.0f;
    float DoorHeight = 2000.0f;
    float Overlap = 50.0f; // of neighbouring doors
    float VerticalProfileWidth = 1.0f;
    float DividerProfileHeight = 1.0f; // band at the top of each filling
    float RoofProfileHeight = 1.0f;    // bands along the top and bottom of the door set
    float TopProfileHeight = 1.0f;     // kept, not drawn
    float BottomProfileHeight = 1.0f;  // kept, not drawn
    float FloorProfileHeight = 1.0f;   // kept, not drawn
    PixelRect HitRect;
    PixelRect BorderRect;
    CImageHolder WallImage;
    CImageHolder FloorImage;
    CImageHolder ProfileImage;      // vertical profiles
    CImageHolder HorizProfileImage; // divider, roof and floor bands
    CImageHolder PanelImage;        // the left side wall
    std::vector<std::unique_ptr<CDoor>> Doors; // may hold more records than DoorCount
    QImage BackBuffer; // the picture is composed here; remade only when the size changes
    uint8_t PlaceDoorHandle = 0;
    bool FillingHeightsChanged = false;
    bool Modified = false; // a property was written

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QVariant callMember(const DispatchMember &member, Com::InvokeKind kind, const std::vector<DispatchArgument> &args);
    // Runs one mouse handler; a failure shows its text and ends the handling of that message.
    template <typename Handler> bool guarded(Handler &&handler);
    // Raises an event to every connected sink; false when the control was destroyed meanwhile.
    bool fire(int32_t dispId, const QVariantList &arguments);
    // A modal message captioned with the library's name: through the client site, else a box.
    void showMessage(const QString &text);
    void redraw();
    // Throws std::bad_alloc when a call would make more records than any door set needs.
    static void checkNewRecords(int64_t count);
    bool isTypeLibraryRegistered() const;

    Com::IControlSite *site_ = nullptr;
    std::vector<std::pair<uint32_t, Com::IEventSink *>> sinks_; // in connection order
    uint32_t nextCookie_ = 1;
    void drawScene(QPainter &dc, const DoorLayout &layout, const PixelRect &bounds);
    void drawSideWall(QPainter &dc, const DoorLayout &layout) const;
    void drawDoor(QPainter &dc, const DoorLayout &layout, int32_t i, const CDoor &door) const;
    void drawHandle(QPainter &dc, const DoorLayout &layout, const CDoor &door, int32_t x, int32_t y0) const;
    void drawSetBands(QPainter &dc, const DoorLayout &layout) const;
    void drawSelectionMarks(QPainter &dc, const DoorLayout &layout) const;
    QPoint doorOrigin(const DoorLayout &layout, int32_t i) const;
    // Doors a loop over DoorCount can reach: never beyond the records.
    int32_t doorsShown() const;
};
