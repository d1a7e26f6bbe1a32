// The squash-and-stretch spring shared by the disco ball and the squash components: the speed of
// the object (zero in its first frame) drives a damped spring; a negative squash stretches.
#pragma once

#include "engine/core/math.h"

namespace Rivulo {

struct SquashSpring {
    float Strength = 15.0f;
    float Dampening = 0.3f;
    float VelocityStretch = 0.0f;
    float _squash = 0.0f;
    float _squashVelocity = 0.0f;
    engine::Vec3 _lastPosition;
    bool firstUpdate = true;

    // Measures the velocity since the last frame and steps the spring; returns the velocity.
    engine::Vec3 Step(engine::Vec3 position, float deltaTime) {
        engine::Vec3 v;
        if (firstUpdate || deltaTime <= 0.0f) {
            firstUpdate = false;
        } else {
            v = (position - _lastPosition) / deltaTime;
        }
        _lastPosition = position;
        _squashVelocity += (-v.Magnitude() * VelocityStretch - _squash) * Strength * deltaTime;
        _squashVelocity *= 1.0f - Dampening;
        _squash += _squashVelocity;
        return v;
    }
    // The scale of a target squashed along the last move's axis.
    engine::Vec3 Scale(bool horizontal) const {
        return horizontal ? engine::Vec3(1 - _squash, 1, 1) : engine::Vec3(1, 1 - _squash, 1);
    }
};

}  // namespace Rivulo
