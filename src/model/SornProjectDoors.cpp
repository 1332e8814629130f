#include "SornProject.h"

#include <cmath>

int16_t SornProject::DoorWidth() const
{
    if (!doors_ || doors_->NumDoors() <= 0)
        return 0;
    return Conv::toInteger(double(doors_->DoorTypesSizeFor(Width(), Overlap).width));
}

void SornProject::DoorOverlapCollision(float x, float cx, float &shift) const
{
    const std::optional<DoorJoint> joint = DoorJointAt(x, cx);
    shift = joint ? joint->shift : 0.0f;
}

std::optional<DoorJoint> SornProject::DoorJointAt(float x, float cx) const
{
    const int32_t doors = doors_ ? doors_->NumDoors() : 0;
    if (doors <= 0)
        return std::nullopt;
    const float width = DoorWidth();
    const float overlap = Overlap;
    // The joint between door k and door k + 1 runs from s to s + overlap.
    float s = width - overlap;
    for (int32_t k = 1; k < doors; ++k) {
        if (s + overlap > x && x + cx > s) {
            const float left = s - (x + cx);   // right edge onto the joint's left edge
            const float right = s + overlap - x; // left edge onto the joint's right edge
            return DoorJoint{k, s, s + overlap, std::fabs(right) <= std::fabs(left) ? right : left};
        }
        s += width - overlap;
    }
    return std::nullopt;
}
