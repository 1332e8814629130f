#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Where the main window's controls go for a window size, the chosen tab and the open project: a
// pure function from those facts to positions and sizes in twips. A control keeps every value the
// plan does not give. Controls on the tabs are placed in tab coordinates (0 at the tab control's
// top-left corner), the splitter in those of frameArticles, the concept logo in those of
// fraRightPanel, everything else in the window's client area.
namespace MainLayout {

enum class Frame { Client, Tab, ArticlesFrame, RightPanel };

struct Geometry
{
    std::optional<double> left;
    std::optional<double> top;
    std::optional<double> width;
    std::optional<double> height;
};

struct Placement
{
    QString name; // the control's objectName
    Frame frame = Frame::Client;
    Geometry geometry;
};

struct ColumnWidths
{
    QString list;               // the report list
    std::vector<double> widths; // columns 1, 2, ... from the first
};

// The design values the layout reads (they never change) and the facts of the moment.
struct Input
{
    double innerWidth = 0;
    double innerHeight = 0;
    double toolbarHeight = 360;
    double statusHeight = 315;
    double splitterLeft = 3330; // picResizer in frameArticles; moved by the splitter
    int tab = 0;
    bool projectOpen = false;
    int32_t numDoors = 0;
};

struct Plan
{
    std::vector<Placement> placements; // in the order they are applied
    std::vector<ColumnWidths> columns;
    bool showNoProjectLabel = false;    // lblNoProject made visible
    bool scaleAndRedraw = false;        // AdjustScale and RedrawDesign follow

    // The placement of a control that is applied last (the one in force), or nullptr.
    const Placement *find(const QString &name) const;
};

// Design values in twips.
constexpr double TabTop = 480;
constexpr double SplitterWidth = 75;
constexpr double RightPanelWidth = 2535;
constexpr double DoorStripHeight = 495;
constexpr double ScreenTop = 885;
constexpr double DesignTop = 855;
constexpr double LogoLeft = 120;
constexpr double LogoHeight = 1170;
constexpr double AllAccLeft = 120;
constexpr double AllAccTop = 840;
constexpr double AddAccWidth = 1695;
constexpr double ButtonHeight = 435; // cmdAddAcc, cmdDelAcc, cmdDelItem
constexpr double ItemsLeft = 120;
constexpr double ItemsTop = 780;
constexpr double FillingsWidth = 4740;
constexpr double WallWidth = 2425;
constexpr double FloorWidth = 1680;
constexpr double ProfilesWidth = 3200;
constexpr double SidePanelsWidth = 3200;
constexpr double ResellerWidth = 5175;
constexpr double CustomerWidth = 5175;
constexpr double CalculateWidth = 3600;

// One layout pass for a window that is not minimised (a minimised window is not laid out).
Plan compute(const Input &input);

} // namespace MainLayout
