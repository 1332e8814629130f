#pragma once

// The geometry of one picture of the control, made afresh from the client rectangle for every
// paint, hit test and millimetre conversion (CVantorCtrl::ComputeLayout). Lengths named ...MM are
// millimetres, ...Px client pixels; MMPerPixel is the scale between them.
struct DoorLayout
{
    double SetWidthMM = 0;   // width of the door set
    double SetWidthPx = 0;
    double ViewWidthMM = 0;  // width shown
    double MMPerPixel = 0;
    double ViewHeightMM = 0; // height shown, at least the door height + 500
    double TopMarginMM = 0;  // space above the doors (the same is left below them)
    double TopMarginPx = 0;  // y of the door tops
    double FloorLineMM = 0;  // door bottom line
    double FloorLinePx = 0;  // y of the door bottoms
    double InsetMM = 0;      // how far the back wall is set in, and the side wall's width
    double InsetPx = 0;
    double WallTopPx = 0;    // where the back wall begins
    double WallBottomPx = 0; // where the back wall ends and the floor begins
    double DoorWidthMM = 0;
    double OriginXPx = 0;    // x of door 0's left edge
    double DoorWidthPx = 0;
    double DoorHeightPx = 0;
    double OverlapPx = 0;
    double Zoom = 0;         // how much the view of a selected door enlarges

    // False when the client area is empty or the scale is not a finite positive number (a door
    // height of 0, say): nothing is drawn, rectangles are empty and millimetres 0.
    bool usable = false;
};
