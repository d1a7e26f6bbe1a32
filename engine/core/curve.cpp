/*
 * Evaluates and edits curves stored as a key list ordered by time. The binary searches in Evaluate
 * and AddKey depend on that order, so edits either insert at the sorted place or sort the whole
 * list again.
 */
#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Linear(0, 0, 2, 10) has slope 5. Points at the same time would divide by zero, so they get
    // slope 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (!(time > first.time)) return first.value;  // also NaN
    if (time >= last.time) return last.value;
    // First key later than time; the segment starts at the one before it.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // Here first.time < time < last.time, so hi is neither begin nor end. Also k0.time <= time <
    // k1.time, which keeps dt above zero even where keys share a time.
    const Keyframe& k1 = *hi;
    const Keyframe& k0 = *(hi - 1);
    float dt = k1.time - k0.time;
    float m0 = k0.outTangent, m1 = k1.inTangent;
    // An infinite slope would turn the sum below into infinity or NaN.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Hermite weights for s from 0 to 1. At s = 0.5 they are 0.5, 0.125, 0.5 and -0.125, so flat
    // keys of value 0 and 10 give 5. Slopes are per unit of time, hence the factor dt.
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    // The search stops at the first key not earlier than the new one, so a key at the same time
    // can only be here.
    if (at != keys_.end() && at->time == key.time) return -1;
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe{time, value});
    // Only a key with neighbours on both sides gets a slope: between (0, 0) and (2, 4) it is 2.
    // AddKey refused equal times, so the divisor is positive.
    if (index > 0 && index + 1 < length()) {
        const Keyframe& prev = keys_[static_cast<size_t>(index - 1)];
        const Keyframe& next = keys_[static_cast<size_t>(index + 1)];
        float slope = (next.value - prev.value) / (next.time - prev.time);
        Keyframe& k = keys_[static_cast<size_t>(index)];
        k.inTangent = k.outTangent = slope;
    }
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) {
        Log::Error("AnimationCurve::MoveKey: index out of range: " + std::to_string(index));
        return -1;
    }
    Keyframe old = keys_[static_cast<size_t>(index)];
    keys_.erase(keys_.begin() + index);
    // The result counts positions after the removal: with keys at 0, 1 and 2, moving key 0 to time
    // 1.5 returns 1.
    int added = AddKey(key);
    if (added < 0) keys_.insert(keys_.begin() + index, old);  // time taken: leave the curve as it was
    return added;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) {
        Log::Error("AnimationCurve::RemoveKey: index out of range: " + std::to_string(index));
        return;
    }
    keys_.erase(keys_.begin() + index);
}

}  // namespace engine
