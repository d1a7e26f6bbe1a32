/*
 * Computes plain 2D angle and axis arithmetic and holds the one random generator that the header's
 * shuffles draw from. Apart from that generator nothing keeps state; the two angle ranges share
 * one folding helper and put the sign back themselves.
 */
#include "framework/misc/kiv_utilities.h"

#include <cmath>

namespace KivUtilities {

engine::Rng& RandomUtility::Generator() {
    // The mask keeps the low 31 bits, so the seed is never negative. The seeding runs at the first
    // call only.
    static engine::Rng rng(static_cast<int>(engine::Clock::UtcNowMs() & 0x7fffffff));
    return rng;
}

float Angle2DUtility::Angle(engine::Vec2 v) {
    return std::atan2(v.y, v.x) * 57.29578f;
}

namespace {

// |a| modulo 360, brought to at most 180.
float Folded(float angle) {
    // The sign is dropped here and the result can still be negative: 350 gives -10, while 180
    // stays 180.
    float m = std::fmod(std::fabs(angle), 360.0f);
    return m > 180 ? m - 360 : m;
}

}  // namespace

float Angle2DUtility::ExpressAngleBetween180AndMinus180(float angle) {
    // -350 folds to -10 and the sign turns it into 10.
    return Folded(angle) * (angle < 0 ? -1.0f : 1.0f);
}

float Angle2DUtility::ExpressAngleBetween0AndMinus360(float angle) {
    const float m = Folded(angle);
    return angle < 0 ? 360 - m : m;
}

float Angle2DUtility::DistanceBetweenAngleSigned(float from, float to) {
    return ExpressAngleBetween180AndMinus180(to) - ExpressAngleBetween180AndMinus180(from);
}

float _2DSpaceUtility::GetAxisValue(engine::Vec2 v, E2DSpaceAxis axis) {
    switch (axis) {
        case E2DSpaceAxis::X:
            return v.x;
        case E2DSpaceAxis::Y:
            return v.y;
    }
    return 0;
}

engine::Vec2 _2DSpaceUtility::GetAxis(E2DSpaceAxis axis) {
    switch (axis) {
        case E2DSpaceAxis::X:
            return {1, 0};
        case E2DSpaceAxis::Y:
            return {0, 1};
    }
    return {};
}

float _3DSpaceUtility::GetAxisValue(engine::Vec3 v, E3DSpaceAxis axis) {
    switch (axis) {
        case E3DSpaceAxis::X:
            return v.x;
        case E3DSpaceAxis::Y:
            return v.y;
        case E3DSpaceAxis::Z:
            return v.z;
    }
    return 0;
}

}  // namespace KivUtilities
