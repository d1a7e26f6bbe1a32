/*
 * Plain vector maths, plus the mapping of a screen point to canvas units for the camera-drawn
 * mode.
 */
#include "runner/tools/extensions.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace runner::ToolScripts {

engine::Vec2 ConversionExtentions::Rotate(engine::Vec2 v, float degrees) {
    const float a = degrees * engine::mathf::kPi / 180.0f;
    // Positive degrees turn x towards y: (1, 0) by 90 becomes about (0, 1).
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

engine::Vec3 ConversionExtentions::ProjectedVector(engine::Vec3 a, engine::Vec3 b) {
    const float b2 = b.SqrMagnitude();
    // Dividing by the squared length frees b from being a unit vector: a = (3, 4, 0) on b = (2, 0,
    // 0) gives 2 * (6 / 4) = 3 along x.
    return b2 > 0.0f ? b * (engine::Vec3::Dot(b, a) / b2) : engine::Vec3{};
}

engine::Vec2 ConversionExtentions::ScreenToCanvasPosition(engine::Vec2 screenPoint,
                                                          const engine::GameObject& canvas) {
    const auto* c = canvas.GetComponent<engine::Canvas>();
    if (!c || c->renderMode != engine::RenderMode::ScreenSpaceCamera) {
        engine::Log::Error("RenderMode should be ScreenSpaceCamera. Other render modes not supported yet!");
        return {};
    }
    const auto* rect = canvas.GetComponent<engine::RectTransform>();
    const engine::Vec2 size = rect ? engine::Vec2(rect->rect().width, rect->rect().height) : engine::Vec2{};
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    // At width 1000 on a canvas 800 wide, x = 750 gives (0.75 - 0.5) * 800 = 200.
    return {(screenPoint.x / w - 0.5f) * size.x, (screenPoint.y / h - 0.5f) * size.y};
}

}  // namespace runner::ToolScripts
