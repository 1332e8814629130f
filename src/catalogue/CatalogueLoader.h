#pragma once

#include "CatalogueQueries.h"

#include <cstdint>

namespace modMain {

// Reads the whole catalogue of the product concept, region and language into the program-wide
// catalogue lists (CatalogueLists.h) and links the records into one graph, moving the start-up
// progress from 11 to 27, then to 50 before the module catalogue and 60 before the mesh
// catalogue. The lists are expected empty. Has no error frame: a query that fails (after the
// connection's box) or a value that cannot be converted raises to the caller, and the
// catalogue read so far is dropped.
void LoadCatalogue(const CatalogueSelection &selection);

// The same for the program's product concept (gProductConcept), region (gRegionId) and language
// (gLanguage), as the start-up loads it.
void LoadCatalogue();

// True when the first package parent of the article that has a price row in the region is
// priced above 0. False for an article without package memberships or without priced parents.
bool IsPricedViaParent(int32_t articleId);

// Empties and releases every catalogue list, those the end of the run leaves alone included, and
// closes the program-wide connection; the next touch of either creates it anew, empty.
void ReleaseCatalogue();

} // namespace modMain
