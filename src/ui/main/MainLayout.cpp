/*
 * Builds a Plan by appending placements in the order they are applied, so a later placement of a
 * control overrides an earlier one. compute first places the articles frame, the tab control and
 * the right panel. It then lays out the canvas for tabs 0 to 3, and the own controls of tab 3, 4,
 * 5 or 6. The right-panel logo is placed last. All values are in twips and derived from the
 * window's inner size, the splitter position and the design constants.
 */
#include "MainLayout.h"

namespace MainLayout {

const Placement *Plan::find(const QString &name) const
{
    // Scanning from the back finds the last placement of a name. Without a project, picScreen,
    // picDesign and lblNoProject are placed twice on tabs 0 to 3.
    for (auto it = placements.rbegin(); it != placements.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

namespace {

class Builder
{
public:
    explicit Builder(Plan &plan) : plan_(plan) {}

    void place(const char *name, Frame frame, Geometry geometry)
    {
        plan_.placements.push_back(Placement{QString::fromLatin1(name), frame, geometry});
    }
    // Only one coordinate is given, so the control keeps its other values.
    void left(const char *name, Frame frame, double value) { place(name, frame, Geometry{value, {}, {}, {}}); }
    void top(const char *name, Frame frame, double value) { place(name, frame, Geometry{{}, value, {}, {}}); }
    // Each fraction is a share of the list's width: a width of 10000 with {0.12, 0.66, 0.12} gives
    // 1200, 6600 and 1200.
    void columns(const char *list, double width, std::initializer_list<double> fractions)
    {
        ColumnWidths entry{QString::fromLatin1(list), {}};
        for (double fraction : fractions)
            entry.widths.push_back(fraction * width);
        plan_.columns.push_back(entry);
    }

private:
    Plan &plan_;
};

void layOutCanvas(const Input &in, Builder &b, Plan &plan, double tabLeft, double tabWidth, double tabHeight)
{
    const double left = tabLeft + 80;
    // The canvas is inset by 80 on each side: a tab 9000 wide gives a canvas 8840 wide.
    const double width = tabWidth - 160;
    // With a project whose door set has doors, the strip of rails takes the bottom.
    const double height = tabHeight - 480 - (in.projectOpen && in.numDoors != 0 ? DoorStripHeight : 0);
    b.place("picDesign", Frame::Client, Geometry{left, {}, width, height});
    b.place("picScreen", Frame::Client, Geometry{left, {}, width, height});
    // Without a project, the label is centred vertically and neither the door strip nor the
    // rescale follows.
    if (!in.projectOpen) {
        b.place("lblNoProject", Frame::Client, Geometry{0, height / 2, width, {}});
        plan.showNoProjectLabel = true;
        return;
    }
    // The door strip starts directly below the design area.
    b.place("picDoors", Frame::Client, Geometry{left, DesignTop + height, width, {}});
    plan.scaleAndRedraw = true;
}

void layOutDoorTab(Builder &b, double tabWidth)
{
    // A tab 10000 wide gives fillings at (10000 - 8935) / 2 = 532.5, the wall at 5302.5 and the
    // floor at 7757.5.
    const double fillings = (tabWidth - (FillingsWidth + WallWidth + FloorWidth + 90)) / 2;
    const double wall = fillings + FillingsWidth + 30;
    const double floor = wall + WallWidth + 30;
    // Profiles share the fillings' left edge; the side panels sit 30 to the right of them, and the
    // divider frame sits 30 to the right of the side panels.
    const double sidePanels = fillings + ProfilesWidth + 30;
    b.left("pvFillings", Frame::Tab, fillings);
    b.left("lblFillings", Frame::Tab, fillings);
    b.left("pvWall", Frame::Tab, wall);
    b.left("lblWalls", Frame::Tab, wall);
    b.left("pvFloor", Frame::Tab, floor);
    b.left("lblFloors", Frame::Tab, floor);
    b.left("pvProfiles", Frame::Tab, fillings);
    b.left("lblProfiles", Frame::Tab, fillings);
    b.left("pvSidePanels", Frame::Tab, sidePanels);
    b.left("lblSidePanels", Frame::Tab, sidePanels);
    b.left("fmeSidePanels", Frame::Tab, sidePanels);
    b.left("Vantor", Frame::Tab, fillings);
    b.left("frmDivider", Frame::Tab, sidePanels + SidePanelsWidth + 30);
}

void layOutAccessoriesTab(Builder &b, double tabWidth, double tabHeight)
{
    const double width = tabWidth - AllAccLeft - 80;
    // The delete button's height counts twice.
    const double height = (tabHeight - ButtonHeight - ButtonHeight - ButtonHeight - 660) / 2;
    const double chosenTop = AllAccTop + height + ButtonHeight + 160;
    b.place("lvwAllAcc", Frame::Tab, Geometry{{}, {}, width, height});
    b.place("lvwAccessories", Frame::Tab, Geometry{{}, chosenTop, width, height});
    // The add button sits 80 in from the tab's right edge, 80 below the upper list.
    b.place("cmdAddAcc", Frame::Tab, Geometry{tabWidth - AddAccWidth - 80, AllAccTop + height + 80, {}, {}});
    b.top("cmdDelAcc", Frame::Tab, chosenTop + height + 80);
    b.top("lblAccessories", Frame::Tab, AllAccTop + height + 200);
    b.columns("lvwAccessories", width, {0.06, 0.1, 0.62, 0.12});
    b.columns("lvwAllAcc", width, {0.12, 0.66, 0.12});
}

void layOutTenderTab(Builder &b, double tabWidth, double tabHeight)
{
    const double width = tabWidth - ItemsLeft - 80;
    const double height = tabHeight - ButtonHeight - ItemsTop - 160;
    const double buttonTop = ItemsTop + height + 80;
    b.place("lvwItems", Frame::Tab, Geometry{{}, {}, width, height});
    b.top("cmdDelItem", Frame::Tab, buttonTop);
    b.top("cmdChangeCT", Frame::Tab, buttonTop);
    b.top("cCT", Frame::Tab, buttonTop);
    b.top("lblInteriorColor", Frame::Tab, buttonTop + 60);
    b.columns("lvwItems", width, {0.06, 0.12, 0.52, 0.12});
}

void layOutCustomerTab(Builder &b, double tabWidth)
{
    // A tab 10000 wide gives (10000 - 5175 - 3600 - 120) / 2 = 552.5 for the left column and
    // 5847.5 for the right.
    const double reseller = (tabWidth - ResellerWidth - CalculateWidth - 120) / 2;
    const double calculate = reseller + CustomerWidth + 120;
    b.left("fraReseller", Frame::Tab, reseller);
    b.left("fraCustomer", Frame::Tab, reseller);
    b.left("fraCalculate", Frame::Tab, calculate);
    b.left("fraOrder", Frame::Tab, calculate);
}

} // namespace

Plan compute(const Input &in)
{
    Plan plan;
    Builder b(plan);

    // The frame of the window, on every tab.
    b.place("picResizer", Frame::ArticlesFrame,
            Geometry{{}, {}, {}, in.innerHeight - in.statusHeight - in.toolbarHeight - 120});
    const double tabLeft = in.splitterLeft + SplitterWidth;
    // With innerWidth 15000 and the splitter at 3330, tabLeft is 3405 and tabWidth is 15000 - 3405
    // - 160 - 2535 = 8900.
    const double tabWidth = in.innerWidth - tabLeft - 160 - RightPanelWidth;
    const double tabHeight = in.innerHeight - TabTop - in.statusHeight - 40;
    b.place("tabViews", Frame::Client, Geometry{tabLeft, {}, tabWidth, tabHeight});
    const double panelHeight = tabHeight;
    b.place("fraRightPanel", Frame::Client, Geometry{tabLeft + tabWidth + 100, {}, {}, panelHeight});
    // On tabs 0 to 3, layOutCanvas places these controls again and its placements are the ones in
    // force; on tabs 4 to 6 these stand.
    if (!in.projectOpen) {
        b.place("picScreen", Frame::Client, Geometry{{}, {}, tabWidth - 390, tabHeight - 650});
        b.place("picDesign", Frame::Client, Geometry{{}, {}, tabWidth - 390, tabHeight - 650});
        b.place("lblNoProject", Frame::Client, Geometry{{}, (tabHeight - 650) / 2, tabWidth - 390, {}});
    }

    // The chosen tab.
    if (in.tab >= 0 && in.tab <= 3)
        layOutCanvas(in, b, plan, tabLeft, tabWidth, tabHeight);
    // Tab 3 gets the canvas placements as well as its own; tabs 4 to 6 get no canvas.
    if (in.tab == 3)
        layOutDoorTab(b, tabWidth);
    else if (in.tab == 4)
        layOutAccessoriesTab(b, tabWidth, tabHeight);
    else if (in.tab == 5)
        layOutTenderTab(b, tabWidth, tabHeight);
    else if (in.tab == 6)
        layOutCustomerTab(b, tabWidth);

    // The logo's gap to the panel's bottom edge equals its gap to the left edge.
    b.top("imgSornLogo", Frame::RightPanel, panelHeight - LogoLeft - LogoHeight);
    return plan;
}

} // namespace MainLayout
