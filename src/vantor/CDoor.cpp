/*
 * Keeps a door's filling records: setting either count only grows the owned list, and a lookup
 * outside the list gives nullptr.
 */
#include "CDoor.h"

void CDoor::growFillings(int32_t n)
{
    // A count below 0 grows nothing.
    while (int64_t(Fillings.size()) < n)
        Fillings.push_back(std::make_unique<CFilling>());
}

void CDoor::CreateFillings(int32_t n)
{
    growFillings(n);
    CreatedFillingCount = n;
}

void CDoor::CreateOwnFillings(int32_t n)
{
    growFillings(n);
    OwnFillingCount = n;
}

CFilling *CDoor::fillingAt(int32_t j) const
{
    if (j < 0 || j >= int64_t(Fillings.size()))
        return nullptr;
    return Fillings[size_t(j)].get();
}
