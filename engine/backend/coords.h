// Between the window's coordinates and the engine's screen.
//
// SDL reports pointer positions in window coordinates (origin top-left, y down) and touches as
// fractions of the window; the renderer draws in output pixels (the same grid, but larger on
// high-density displays). The engine's screen is output pixels with the origin at the bottom left
// and y up, the bottom-left pixel being (0, 0).
#pragma once

#include "engine/core/math.h"

namespace engine::backend {

struct ViewSize {
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// A pointer event's window position to the engine's screen.
Vec2 WindowToScreen(float x, float y, const ViewSize& view);
// A touch's normalised window position (0..1 each way) to the engine's screen.
Vec2 TouchToScreen(float nx, float ny, const ViewSize& view);
// A point of the engine's screen to output pixels (origin top-left, y down), for drawing. The
// mapping is continuous: the screen's bottom edge (y = 0) is the bottom edge of the last row.
Vec2 ScreenToPixel(Vec2 screen, int pixelHeight);
// The inverse of ScreenToPixel.
Vec2 PixelToScreen(Vec2 pixel, int pixelHeight);

}  // namespace engine::backend
