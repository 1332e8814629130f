#pragma once

#include "CDSCollection.h"

#include <cstdint>

// The door catalogue tree (gDoorTypes): door type, then profile, then number of fillings, then
// the filling at position 0, 1, 2, ... down to the node that names the door article. Every
// collection keeps the order of the door-tree query (door article id, then package order).

struct CDBDoorFilling
{
    int32_t gId = 0;    // filling article (item 700) at this node's position
    int32_t gArtId = 0; // door article (item 814) on the node of the last position, else 0
    CDSCollection<CDBDoorFilling> gDoorFillings; // the nodes of the next position, by filling id
};

struct CDBDoorNumFillings
{
    CDSCollection<CDBDoorFilling> gDoorFillings; // the nodes of position 0, by filling id
    int32_t gNumFillings = 0;                    // fillings per door
};

struct CDBDoorProfile
{
    int32_t gId = 0; // profile article (item 701); 0 for door articles without a profile
    CDSCollection<CDBDoorNumFillings> gDoorNumFillings; // by number of fillings
};

struct CDBDoorType
{
    int32_t gId = 0; // door-type article (item 699)
    CDSCollection<CDBDoorProfile> gDoorProfiles;
    // Every filling node of the type, flat, by filling id: the first node met for each article.
    CDSCollection<CDBDoorFilling> gDoorFillings;
};
