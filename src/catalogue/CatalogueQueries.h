#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The SELECT texts of the catalogue load, one per step, in the server's dialect (the connection
// adapts them to SQLite), with the columns the loader reads of each. The loader and the
// benchmark's baseline both read this table, so they always run the same texts.

// What selects the rows: written into the texts as C-locale decimals.
struct CatalogueSelection
{
    int16_t productConcept = 0;
    int32_t regionId = 0;
    int32_t languageId = 0;
};

struct CatalogueQuery
{
    const char *name;                 // the step, for messages ("articles", "meshes", ...)
    const char *sql;                  // with {PC}, {R} and {L} for the selection
    std::vector<const char *> columns; // read by the loader, in this order
};

namespace CatalogueQueries {

// Steps of the catalogue load, in load order (step 17 of the load needs no query).
enum Step {
    Dimensions,        // 1
    RegionPrices,      // 2
    Articles,          // 3
    ArticlePrices,     // 4
    ArticleTexts,      // 5
    SnapCategories,    // 6
    ColorThemes,       // 7
    ThemeColors,       // 8
    Items,             // 9
    LinkedItems,       // 10
    SnapGroups,        // 11
    SnapPoints,        // 12
    InsertGroups,      // 13
    InsertActions,     // 14
    LinkGroups,        // 15
    ItemLinks,         // 16
    Materials,         // 18
    MaterialGroups,    // 19
    ArticleMaterials,  // 20
    Packages,          // 21
    RegionSettings,    // 22
    ChoiceGroups,      // 23
    UserChoices,       // 24
    ChoiceArticles,    // 25
    Walls,             // 26
    Floors,            // 27
    SidePanels,        // 28
    ModuleGroups,      // the module catalogue
    ModuleTexts,
    Modules,
    ModuleItems,
    Meshes,            // the mesh catalogue
    MeshPlacements,
    MeshTransforms,
    Primitives,
    Vertices,
    ItemMeshes,
    StepCount
};

const CatalogueQuery &query(Step step);

// The text of a step with the selection written in.
QString text(Step step, const CatalogueSelection &selection);

} // namespace CatalogueQueries
