// Placing the chosen catalogue item into the current wall view: at the marker, from the left or
// right wall end, over a spacing (fill run or repeat run) or into the free span at the marker.
#include "CDBItem.h"
#include "CPlaceLeftRight.h"
#include "CatalogueLists.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "WaitCursor.h"
#include "MessageService.h"
#include "OpenProject.h"
#include "PlacingRules.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "cItem.h"
#include "frmMain.h"
#include "modUndo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <cmath>
#include <optional>

namespace {

// A size text: empty 0, else the whole text as a number (error 13 otherwise).
float sizeOf(const QString &text) { return text.isEmpty() ? 0.0f : float(Conv::strictNumber(text)); }

// The spacing typed or chosen, when it is a finite number.
std::optional<float> spacingOf(const QString &text)
{
    try {
        const double value = Conv::strictNumber(text);
        if (std::isfinite(value) && std::isfinite(float(value)))
            return float(value);
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

} // namespace

// Places the chosen catalogue entry into the project. pForceSide is handed to ModSideOpt once
// placement is done. pAlignRight treats the marker as the right edge of what is placed. The click
// handlers below pass 0/false for plain placement, 1/false from the left end and 2/true from the
// right end.
void frmMain::PlaceItem(int32_t pForceSide, bool pAlignRight)
{
    // The wait cursor is held in an optional so it starts only after the size check and stops
    // before the tree click and redraw; being outside the lambda, it is also dropped when
    // PlaceItem returns early.
    std::optional<WaitCursor> busy; // from the size check on; restored on every way out
    ErrorFrame frame("frmMain", "PlaceItem");
    frame.run([&] {
        frame.step(100);
        // Without a project, with an empty catalogue list or with no material chosen, nothing is
        // placed and nothing is marked changed.
        if (!gProject() || lvItems->count() == 0 || cMaterials->currentIndex() < 0)
            return;
        SornProject &project = *gProject();
        frame.step(200);
        // The marker must lie on the wall. x must be below the width, while y may equal the
        // height, so a MarkerX of exactly Width() is refused. With pAlignRight this check is
        // skipped.
        if (!pAlignRight && (MarkerX < 0 || MarkerX >= project.Width() || MarkerY < 0 || MarkerY > project.Height()))
            return;
        frame.step(300);
        project.UpdateItemColors();
        project.Changed = true;

        frame.step(400);
        // The entry's key minus its first character is the catalogue item id looked up below; an
        // entry without a key stops here.
        const QString key = entryKey(lvItems->currentItem());
        if (key.isEmpty())
            return;
        const int32_t itemId = Conv::toLong(QVariant(key.mid(1)));
        // Material and size choices are saved so they can be put back after the entry is clicked
        // again at the end.
        const int savedMaterial = cMaterials->currentIndex();
        int savedDim[3];
        for (size_t i = 0; i < 3; ++i)
            savedDim[i] = cDim[i]->currentIndex();
        const auto definition = gDBItems().items(itemId);
        if (!definition)
            return;
        const int32_t matId = cMaterials->currentData().toInt();

        frame.step(500);
        const float height = sizeOf(cDim[1]->currentText().trimmed());
        const float depth = sizeOf(cDim[2]->currentText().trimmed());
        const QString widthText = cDim[0]->currentText().trimmed();
        const QString spacingText = cOpt->currentText().trimmed();
        // The whole-length rule applies only when the width is left on auto and the placing rules
        // name this item for it.
        const bool wholeLength = widthText == QLatin1String("auto") && PlacingRules::isWholeLength(itemId);
        float width = 0;
        // With auto width, every listed width that is not auto is parsed strictly, together with
        // the spacing, and autoWidth picks from them. A spacing that does not parse makes the call
        // fail.
        if (widthText == QLatin1String("auto")) {
            QList<float> listed;
            for (int i = 0; i < cDim[0]->count(); ++i)
                if (cDim[0]->itemText(i) != QLatin1String("auto"))
                    listed << float(Conv::strictNumber(cDim[0]->itemText(i)));
            width = PlacingRules::autoWidth(listed, float(Conv::strictNumber(spacingText)));
        } else {
            width = sizeOf(widthText);
        }

        frame.step(600);
        // A refused size leaves the design untouched and resets every non-empty size combo to its
        // first entry.
        if (!PlacingRules::sizeAccepted(*definition, width, height, depth)) {
            Msg::box(translated("ERROR_COMPONENT_WRONG_DIMENSIONS"), Msg::OkOnly);
            for (QComboBox *combo : cDim)
                if (combo->count() > 0)
                    chooseEntry(combo, 0);
            return;
        }

        frame.step(700);
        // From here on, the cursor shows work in progress until the reset after the tender list is
        // rebuilt.
        busy.emplace();
        // One item of this placement loaded at x (top at the marker's y) with the chosen material
        // and sizes: its tree's extent and cursor axis come back.
        const auto load = [&](float x, float w, int32_t placeCount, AxisVector &extent, int32_t &axis) {
            // Each call builds a fresh item tree. measure throws its tree away after reading the
            // size, so nothing loaded there enters the project.
            auto item = std::make_shared<cItem>();
            item->Load(itemId, x, MarkerY, matId, project.gColorTheme, w, height, depth, extent, axis,
                       project.gWallType, placeCount, false);
            return item;
        };
        // Component 1 of an AxisVector is x, as the marker updates below show. measure therefore
        // returns the loaded item's width along the wall.
        const PlacingRules::Measure measure = [&](float x, float w, int32_t placeCount) {
            AxisVector extent;
            int32_t axis = 0;
            AxisVector size;
            load(x, w, placeCount, extent, axis)->GetMaxSize(size);
            return size[1];
        };
        std::vector<std::shared_ptr<cItem>> warned; // the placed trees in the warning colour

        frame.step(800);
        // An empty spacing means a single item. Any spacing text goes to one of the runs, or to
        // none if it is not a finite number.
        if (spacingText.isEmpty()) {
            // Single placement at the marker.
            if (pAlignRight)
                MarkerX -= measure(MarkerX, width, 0);
            // When aligning right, the marker has just been moved left by the measured width, so
            // the item ends where the marker was: a marker at 2400 with a 600 wide item loads at
            // 1800.
            AxisVector extent;
            int32_t axis = 0;
            auto item = load(MarkerX, width, 0, extent, axis);
            AxisVector preMove, postMove;
            // The item definition turns the loaded extent into a move before snapping and a marker
            // move after it.
            definition->GetMarkerMovement(extent, preMove, postMove);
            item->Move(preMove);
            AxisVector correction;
            bool snapped = false;
            project.SnapNode(*item, correction, true, snapped);
            // A failed snap moves by the zero vector, so any value SnapNode left in correction is
            // ignored.
            item->Move(snapped ? correction : AxisVector());
            // An explicit post movement wins. Otherwise the marker steps over the item along its
            // axis, with the sign of the axis: axis -2 with extent[2] of 300 lowers MarkerY by
            // 300. Axis 0 or any other value leaves the marker in place.
            if (postMove[1] != 0 || postMove[2] != 0) {
                MarkerX += postMove[1];
                MarkerY += postMove[2];
            } else {
                const float sign = axis < 0 ? -1.0f : 1.0f;
                if (std::abs(axis) == 1)
                    MarkerX += extent[1] * sign;
                else if (std::abs(axis) == 2)
                    MarkerY += extent[2] * sign;
            }
            AxisVector markerSnap;
            bool markerSnapped = false;
            bool categoryMatch = false;
            const AxisVector marker(MarkerX, MarkerY, 0);
            // The advanced marker is snapped as well, so a following placement starts on a snap
            // point.
            project.SnapToTest(marker, marker, -1, 0, true, markerSnap, markerSnapped, categoryMatch);
            if (markerSnapped) {
                MarkerX += markerSnap[1];
                MarkerY += markerSnap[2];
            }
            project.AddItem(item);
            // Only definitions asking for it replace the selection with the new item's tree.
            if (definition->gSelectOnInsert != 0) {
                project.DeselectItems();
                item->SelectItemTree();
            }
            // Colours are recomputed before the warning check, because the check reads the colour
            // they set.
            project.UpdateItemColors();
            if (item->HasWarningColor())
                Msg::box(PlacingRules::warningText({item}, project), Msg::Exclamation | Msg::OkOnly);
        } else {
            // Runs start from an empty selection. The repeat run then selects each item it adds.
            project.DeselectItems();
            const std::optional<float> spacing = spacingOf(spacingText);
            // A finite spacing with the option ticked fills. Left unticked, it repeats. A spacing
            // that is not a finite number places nothing, but the refresh below still runs.
            if (spacing && chkOpt->isChecked()) {
                // Fill run: consecutive pieces under one module root.
                frame.step(900);
                // The group is a fresh root whose children are the run's pieces; the callback
                // hands the fill rules each piece's x extent.
                auto group = std::make_shared<cItem>();
                PlacingRules::fillRun(MarkerX, project.Width(), *spacing, width, wholeLength, definition->gAllowJoin != 0,
                                      pAlignRight, measure, [&](float x, float w, int32_t placeCount) {
                                          AxisVector extent;
                                          int32_t axis = 0;
                                          group->gChilds.push_back(load(x, w, placeCount, extent, axis));
                                          return extent[1];
                                      });
                if (!group->gChilds.empty()) {
                    frame.step(1000);
                    const auto &first = group->gChilds.front();
                    // The group sits at the first piece's x and y, with z at 0, and gets the fixed
                    // id shown.
                    group->gV = AxisVector(first->gV[1], first->gV[2], 0);
                    group->gId = 695;
                    AxisVector correction;
                    bool snapped = false;
                    project.SnapNode(*group, correction, true, snapped);
                    group->Move(snapped ? correction : AxisVector());
                    // A lone stretchable piece grows by twice the x correction: a correction of 5
                    // turns 600 into 610 and, being non-negative, moves its start back by 10. The
                    // new width is kept only if IsValidDim accepts it, while the start is moved
                    // regardless.
                    if (group->gChilds.size() == 1 && first->CanStretch()) {
                        const float d = std::fabs(snapped ? correction[1] : 0.0f);
                        const float stretched = first->gCV[1] + 2 * d;
                        if ((snapped ? correction[1] : 0.0f) >= 0)
                            first->gV[1] -= 2 * d;
                        if (first->IsValidDim(1, stretched))
                            first->gCV[1] = stretched;
                    }
                    frame.step(1100);
                    {
                        // The pieces are fitted one by one as roots and taken out again; only
                        // the group's addition below is recorded, so one undo takes the run away.
                        const modUndo::SuspendRecording quiet;
                        for (const auto &piece : group->gChilds) {
                            project.AddItem(piece);
                            project.DeselectItems();
                            piece->SelectItemTree();
                            // Each piece is the only selection when ModSideOpt runs, so side
                            // options are worked out for one piece at a time.
                            project.ModSideOpt(0);
                        }
                        for (const auto &piece : group->gChilds) {
                            piece->SelectItemTree();
                            project.DeleteSelected();
                        }
                    }
                    // Only this addition is recorded (see above); the pieces stay as children of
                    // the group.
                    project.AddItem(group);
                    project.UpdateItemColorsNode(*group);
                    if (group->HasWarningColor())
                        warned.push_back(group);
                }
            } else if (spacing) {
                // Repeat run: one item every spacing millimetres.
                frame.step(1200);
                // The two callbacks share item and correction. The first loads and snaps an item
                // at x and reports its extent and whether it snapped; the second adds whichever
                // item the first loaded last.
                std::shared_ptr<cItem> item;
                AxisVector correction;
                PlacingRules::repeatRun(
                    MarkerX, project.Width(), *spacing, width, pAlignRight, measure,
                    [&](float x) {
                        AxisVector extent;
                        int32_t axis = 0;
                        item = load(x, width, 0, extent, axis);
                        correction = AxisVector();
                        bool snapped = false;
                        project.SnapNode(*item, correction, true, snapped);
                        if (!snapped)
                            correction = AxisVector();
                        return PlacingRules::RepeatPass{extent[1], snapped};
                    },
                    [&] {
                        item->Move(correction);
                        // Colours are computed before and again after the item joins the project,
                        // and the warning check reads the second result.
                        project.UpdateItemColorsNode(*item);
                        project.AddItem(item);
                        item->SelectItemTree();
                        project.UpdateItemColorsNode(*item);
                        if (item->HasWarningColor())
                            warned.push_back(item);
                    });
            }
            // All warned items of a run are reported in one message rather than one per item.
            if (!warned.empty())
                Msg::box(PlacingRules::warningText(warned, project), Msg::Exclamation | Msg::OkOnly);
        }

        frame.step(1300);
        // The forced side is applied after every kind of placement; plain placement passes 0.
        project.ModSideOpt(pForceSide);
        RefreshTenderList();
        lblFloorWidth->setText(project.FloorWidthString());
        busy.reset();
        frame.step(1400);
        // Clicking the current group node again, if any, refreshes whatever hangs on it after the
        // change.
        if (QTreeWidgetItem *groupNode = tvIG->currentItem())
            tvIG_NodeClick(groupNode);
        RedrawDesign();
        frame.step(1500);
        // The choice as it was: the item with its material, then its sizes.
        if (ListItemExists(key)) {
            QListWidgetItem *entry = itemEntries_.value(key);
            lvItems->setCurrentItem(entry);
            lvItems_ItemClick(entry);
            lvItems->scrollToItem(entry);
            lvItems->setFocus();
            if (savedMaterial < cMaterials->count())
                chooseEntry(cMaterials, savedMaterial);
            for (size_t i = 0; i < 3; ++i)
                if (savedDim[i] >= 0 && savedDim[i] < cDim[i]->count())
                    chooseEntry(cDim[i], savedDim[i]);
        } else if (savedMaterial < cMaterials->count()) {
            frame.step(1600);
            chooseEntry(cMaterials, savedMaterial);
        }
    });
}

void frmMain::cmdPlace_Click()
{
    ErrorFrame frame("frmMain", "cmdPlace_Click");
    frame.run([&] {
        // Placement happens at the current marker only when refusedForMissingView reports nothing
        // to refuse.
        if (!refusedForMissingView())
            PlaceItem(0, false);
    });
}

void frmMain::cmdArtPlaceLeft_Click()
{
    ErrorFrame frame("frmMain", "cmdArtPlaceLeft_Click");
    frame.run([&] {
        frame.step(100);
        if (refusedForMissingView())
            return;
        // The marker's x comes from the left insert point, and placement runs with side 1 and left
        // alignment.
        MarkerX = CPlaceLeftRight().GetLeftInsertPoint();
        frame.step(200);
        PlaceItem(1, false);
    });
}

void frmMain::cmdArtPlaceRight_Click()
{
    ErrorFrame frame("frmMain", "cmdArtPlaceRight_Click");
    frame.run([&] {
        frame.step(100);
        if (refusedForMissingView())
            return;
        // The right insert point becomes the right edge: side 2 with right alignment, so the item
        // is moved left by its width.
        MarkerX = CPlaceLeftRight().GetRightInsertPoint();
        frame.step(200);
        PlaceItem(2, true);
    });
}

void frmMain::cmdPlaceFill_Click()
{
    ErrorFrame frame("frmMain", "cmdPlaceFill_Click");
    frame.run([&] {
        frame.step(100);
        if (refusedForMissingView())
            return;
        if (const auto &project = gProject()) {
            float x1 = 0;
            float x2 = 0;
            // HitLeftRight fills x1 and x2 with the free span around the marker.
            project->HitLeftRight(AxisVector(MarkerX, MarkerY, 0), x1, x2);
            frame.step(200);
            // The marker goes to the span's left edge rounded down, with y unchanged; x1 of 120.4
            // gives 120.
            SetMarker(std::floor(x1), MarkerY, true);
            frame.step(300);
            // Ticking the option and typing the span's width as spacing makes the placement below
            // a fill run: x1 120.4 and x2 2520.4 give a spacing of 2400.
            chkOpt->setChecked(true);
            frame.step(400);
            cOpt->setEditText(Conv::number(double(x2) - double(x1)));
            frame.step(500);
            cmdPlace_Click();
        }
    });
    // The design is redrawn after the frame has finished, outside it.
    RedrawDesign();
}
