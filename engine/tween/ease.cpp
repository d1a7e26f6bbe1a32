/*
 * Turns a progress value into an eased one through closed formulas picked by a switch, with shared
 * helpers for the bounce and elastic families. Evaluate settles both ends first, so the formulas
 * see nothing but values strictly between 0 and 1. EvaluateCurve is a separate route that reads a
 * keyed curve instead. The functions keep no state, so calls can come in any order.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

namespace {

constexpr float kPi = mathf::kPi;
constexpr float kHalfPi = mathf::kPi * 0.5f;

// Four parabolas joined where they touch 1. The factor 7.5625 is 2.75 squared, so the first arc
// reaches 1 at t = 1/2.75; the second is centred on 1.5/2.75 with its low point at 0.75.
float OutBounce(float t) {
    float v;
    if (t < 1.0f / 2.75f) {
        v = 7.5625f * t * t;
    } else if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        v = 7.5625f * t * t + 0.75f;
    } else if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        v = 7.5625f * t * t + 0.9375f;
    } else {
        t -= 2.625f / 2.75f;
        v = 7.5625f * t * t + 0.984375f;
    }
    // Rounding may nudge the last arc past 1; a bounce never overshoots.
    return std::min(v, 1.0f);
}

float Elastic(float t, float amplitude, float period, bool in) {
    float p = period > 0.0f ? period : 0.3f;
    float a = amplitude;
    float s;
    // Below 1 the asin further down would take an argument above 1 and give NaN. A quarter period
    // is what that formula yields for an amplitude of exactly 1.
    if (a < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else {
        s = p / (2.0f * kPi) * std::asin(1.0f / a);
    }
    // The phase s makes the sine equal -1/a where the power is 1, so the in form lands on 1 at t =
    // 1 and the out form starts from 0.
    if (in) {
        t -= 1.0f;
        return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
    }
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    // Written as a negation so that a NaN t also gives 0.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        // No curve is passed in here, so Curve takes the default shape as Unset does.
        case Ease::Unset:
        case Ease::Curve:
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            return -2.0f * t * t + 4.0f * t - 1.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic:
            return Elastic(t, s, period, true);
        case Ease::OutElastic:
            return Elastic(t, s, period, false);
        case Ease::InOutElastic:
            // Each half is a full elastic at half height, with 0.45 in place of 0.3 as the default
            // period.
            if (t < 0.5f) return 0.5f * Elastic(2.0f * t, s, period > 0.0f ? period : 0.45f, true);
            return 0.5f * Elastic(2.0f * t - 1.0f, s, period > 0.0f ? period : 0.45f, false) + 0.5f;
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // At half height the dip would shrink; for the default 1.70158 the larger factor
            // brings it back to about 0.1, as in InBack.
            float s2 = s * 1.525f;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            u -= 2.0f;
            return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    return t;
}

float EvaluateCurve(const AnimationCurve& curve, float t) {
    if (curve.length() == 0) return t;
    float t0 = curve[0].time;
    float span = curve.Duration();
    // Without a span there is nothing to scale by, so t is added as it is, unclamped.
    if (span <= 0.0f) return curve.Evaluate(t0 + t);
    // A first key at 2 and a span of 3 read time 3.5 for t = 0.5. The result is not pinned to 0
    // and 1 as in Evaluate.
    return curve.Evaluate(t0 + mathf::Clamp01(t) * span);
}

}  // namespace engine
