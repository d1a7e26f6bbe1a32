// Keyframed float curves: cubic Hermite between keys, held flat outside them.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A key with the curve's slope arriving at it (inTangent) and leaving it (outTangent).
// An infinite slope on either side of a segment makes that segment a step that holds the earlier value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys sharing a time keep their given order.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    bool operator==(const AnimationCurve&) const = default;

    // A straight line through both points (slopes equal to the line's).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: 3s^2 - 2s^3 between the points.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 without keys; the first key's value before it and the last key's value after it.
    float Evaluate(float time) const;

    // Index of the new key, or -1 (nothing added) when a key already sits at that time.
    int AddKey(const Keyframe& key);
    // The new key's slope follows its neighbours: the slope between them when it has two, flat otherwise.
    int AddKey(float time, float value);
    // Replaces key `index` and re-sorts; the key's new index, or -1 when index is out of range or
    // another key already sits at the new time.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }
    void SetKeys(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }
    // The first key's value, 0 without keys.
    float FirstValue() const { return keys_.empty() ? 0.0f : keys_.front().value; }
    float LastValue() const { return keys_.empty() ? 0.0f : keys_.back().value; }
    // Time span from the first to the last key, 0 with fewer than two keys.
    float Duration() const { return keys_.size() < 2 ? 0.0f : keys_.back().time - keys_.front().time; }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
