// Easing functions: progress 0..1 in, eased progress out.
#pragma once

#include "engine/core/curve.h"

namespace engine {

enum class Ease {
    Unset,  // the library default (OutQuad)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Curve,  // set through SetEase(AnimationCurve)
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// Every ease gives exactly 0 at t <= 0 and exactly 1 at t >= 1. `overshoot` is the back eases'
// overshoot and the elastic eases' amplitude (values below 1 count as 1 there); `period` the
// elastic period (0: 0.3). The bounce eases never leave 0..1.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);
// A curve ease reads the curve over its keys' span (or 0..1 with a single key).
float EvaluateCurve(const AnimationCurve& curve, float t);

}  // namespace engine
