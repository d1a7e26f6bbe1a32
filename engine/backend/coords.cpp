/*
 * Converts points between window, touch, screen and pixel coordinates with pure functions; the
 * pointer and touch paths land on pixel rows, while the drawing pair maps edges.
 */
#include "engine/backend/coords.h"

#include <algorithm>

namespace engine::backend {

namespace {
float Ratio(int pixels, int window) {
    // A window of zero size gives 1 instead of a division by zero.
    return window > 0 ? static_cast<float>(pixels) / static_cast<float>(window) : 1.0f;
}
}  // namespace

Vec2 WindowToScreen(float x, float y, const ViewSize& v) {
    float px = x * Ratio(v.pixelWidth, v.windowWidth);
    // With a 400-high window and 800 pixel rows, y = 100 becomes row 200, which the flip below
    // turns into 599.
    float py = y * Ratio(v.pixelHeight, v.windowHeight);
    // Pixel rows count from the top; the engine's row 0 is the bottom one.
    return {px, static_cast<float>(v.pixelHeight - 1) - py};
}

Vec2 TouchToScreen(float nx, float ny, const ViewSize& v) {
    nx = std::clamp(nx, 0.0f, 1.0f);
    ny = std::clamp(ny, 0.0f, 1.0f);
    float w = static_cast<float>(std::max(v.pixelWidth - 1, 0));
    float h = static_cast<float>(std::max(v.pixelHeight - 1, 0));
    return {nx * w, (1.0f - ny) * h};
}

Vec2 ScreenToPixel(Vec2 s, int pixelHeight) {
    return {s.x, static_cast<float>(pixelHeight) - s.y};
}

Vec2 PixelToScreen(Vec2 p, int pixelHeight) {
    return {p.x, static_cast<float>(pixelHeight) - p.y};
}

}  // namespace engine::backend
