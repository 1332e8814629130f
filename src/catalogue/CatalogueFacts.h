#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// Catalogue ids whose meaning the program's rules fix: the rules test these numbers, the catalogue
// database holds the records behind them. Query texts and the stand-ins of the stored procedures
// write their ids into the SQL itself.
namespace CatalogueFacts {

// --- Product concepts (gProductConcept) ---

// The second brand edition: its own module-file extension and module fitting rule, blue group
// tabs, no door position stops, and light-article lines in place of transformers for spotlights.
constexpr int16_t SecondConcept = 4;

// --- Catalogue items (CDBItem::gId, CDBArticle::gItemId) ---

constexpr int32_t ModuleRootItem = 695; // invisible root of a module or favourite; has no article
constexpr int32_t DoorItem = 814;       // door articles: the doors' price group
constexpr int32_t SidePanelItem = 815;  // side-panel articles: the side panels' price group
constexpr int32_t SingleLightItem = 448; // its article in the light colour, per single light of the second concept
constexpr int32_t AskingDrawerItem = 846; // asks for its sections and lids when it is placed
constexpr int32_t SectionEightItem = 843;       // the "1X8" section
constexpr int32_t SectionTwentyFourItem = 844;  // the "1X24" section
constexpr int32_t LidItem = 845;
constexpr int32_t FeetItem = 93;   // linked feet, which the user may turn into wheels
constexpr int32_t WheelsItem = 91;

// --- Built-in drawings (cItem::gDrawingId) ---

// A clothes figure whose size the user picks when the item is placed; it becomes one of the three
// clothes drawings, which follow each other in the order of the picker's rows.
constexpr int32_t PickedClothesDrawing = 13;
constexpr int32_t TallClothesDrawing = 50;  // a person over 175 cm: garments 1000 mm long
constexpr int32_t ShortClothesDrawing = 51; // a person under 175 cm: 850 mm
constexpr int32_t ChildClothesDrawing = 52; // a child: 500 mm

// --- Door set (CDoorContainer) ---

// Door kind of folding doors or dividers: priced from their material, not shown in the preview.
constexpr int32_t FoldingDoorType = 14;
// The most doors a set has: no door style makes more than six sliding doors or two folding doors.
constexpr int32_t MostSlidingDoors = 6;
constexpr int32_t MostFoldingDoors = 2;
// The two door series whose door lines carry the series name. Doors of the Lomira series take no
// position stops, and with three fillings show two quarter-height fillings above a half one.
constexpr int32_t SeriesVestra = 3252;
constexpr int32_t SeriesLomira = 3253;

// --- Light kinds (CDoorContainer::gLighting, a catalogue item id; 0 is none) ---

// The light bars have two sets, and they differ on purpose: 740 is billed as a light bar, cut to
// the wall's width, while the door settings' fill counts it one per door like any other lighting.
// - The door settings (door tab and wizard) offer lighting when one of these bars is priced, and
//   their fill fixes the quantity at 1, or 2 on a wide wall.
constexpr std::array<int32_t, 3> DoorSettingsLightBars{132, 738, 741};
// - The bill of materials cuts these to the wall's width (SornProject::IsLightBarLighting), and
//   a lighting the user chooses on the door settings has the fixed quantity for these.
constexpr std::array<int32_t, 4> BilledLightBars{132, 738, 740, 741};
// Spotlights: counted by the quantity, with a transformer line per six.
constexpr std::array<int32_t, 2> SpotLights{138, 445};
// With the Vestra series this light bar needs no rails.
constexpr int32_t RaillessLightBar = 738;

template <size_t N>
constexpr bool isOneOf(int32_t id, const std::array<int32_t, N> &ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace CatalogueFacts
