#pragma once

#include "CDoor.h"
#include "CImageHolder.h"
#include "CTimer.h"
#include "DoorLayout.h"
#include "PixelRect.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

// The door preview control: a front view of the closet opening with its sliding doors, drawn from
// pictures and measurements. The host sets the public state below and repaints; the widget paints
// through OnDraw, which composes the whole picture in BackBuffer and copies it to the screen in
// one draw.
//
// Units: lengths are millimetres (float), positions are pixels of the client area from its
// top-left corner, filling heights are shares of the door height (double). Rectangles contain
// their left and top edges and not their right and bottom ones.
class CVantorCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CVantorCtrl(QWidget *parent = nullptr);
    ~CVantorCtrl() override;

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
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
