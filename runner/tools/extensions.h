// Small extension methods for lists, vectors and floats.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/core.h"

namespace runner::ToolScripts {

struct ListExtentions {
    // An element drawn with the same chance each; the list must not be empty.
    template <class T>
    static const T& RandomItem(const std::vector<T>& list) {
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static const T& LastItem(const std::vector<T>& list) {
        return list[list.size() - 1];
    }
    // Shuffles in place from the end; for each new position, the position its element had.
    template <class T>
    static std::vector<int> Shuffle(std::vector<T>& list) {
        std::vector<int> from(list.size());
        for (size_t i = 0; i < from.size(); ++i) from[i] = static_cast<int>(i);
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            const int k = engine::Random::Range(0, n);
            std::swap(list[static_cast<size_t>(n - 1)], list[static_cast<size_t>(k)]);
            std::swap(from[static_cast<size_t>(n - 1)], from[static_cast<size_t>(k)]);
        }
        return from;
    }
};

struct ConversionExtentions {
    static engine::Vec3 Rotate(engine::Vec3 v, float degrees, engine::Vec3 axis) {
        return engine::Quat::AngleAxis(degrees, axis) * v;
    }
    static engine::Vec2 Rotate(engine::Vec2 v, float degrees);
    // The projection of a onto b; zero for a zero b.
    static engine::Vec3 ProjectedVector(engine::Vec3 a, engine::Vec3 b);
    // A screen point in the canvas's own units, from its centre; only for camera-drawn canvases.
    static engine::Vec2 ScreenToCanvasPosition(engine::Vec2 screenPoint, const engine::GameObject& canvas);
};

struct FloatExtensions {
    static bool EqualTo(float a, float b) { return std::fabs(a - b) < engine::mathf::kEpsilon; }
    static bool GreaterThan(float a, float b) { return a - b > engine::mathf::kEpsilon; }
    static bool LessThan(float a, float b) { return a - b < engine::mathf::kEpsilon; }
};

}  // namespace runner::ToolScripts
