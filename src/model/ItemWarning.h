#pragma once

#include <cstdint>

// Why the last warning-colour pass gave an item the warning colour: the placement rules it breaks
// (none when it was given another colour), and for a door joint which joint and where it lies.
struct ItemWarning
{
    enum Rule : uint32_t {
        OutsideWall = 1,      // some part lies left or right of the wall, below the floor or above the wall
        TooDeep = 2,          // deeper than the room
        DoorJoint = 4,        // reaches into a door joint
        LeftWallNeeded = 8,   // needs the left wall and does not reach its setback line
        RightWallNeeded = 16, // needs the right wall and does not reach its setback line
        BackLoose = 32,       // none of its back snap points is attached
    };

    uint32_t rules = 0;
    // With DoorJoint: the joint between door `jointDoor` and the next, from `jointFrom` to
    // `jointTo` millimetres from the wall's left end.
    int32_t jointDoor = 0;
    float jointFrom = 0.0f;
    float jointTo = 0.0f;

    bool breaks(Rule rule) const { return (rules & rule) != 0; }
    bool any() const { return rules != 0; }
};

// A door joint an item reaches into: the joint between door `door` (1 for the first from the
// left) and the next, its zone along the wall, and the move that takes the item out of it.
struct DoorJoint
{
    int32_t door = 0;
    float from = 0.0f;
    float to = 0.0f;
    float shift = 0.0f;
};
