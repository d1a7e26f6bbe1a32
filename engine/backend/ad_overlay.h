// How the window shows the ad stand-ins: a full-screen ad covers everything with its own close
// control (top right) and takes every press while it shows; visible, loaded banners are strips at
// the bottom (or top) of the screen that take the presses on them. Layout is in output pixels,
// origin top-left, scaled with the screen.
#pragma once

#include <vector>

#include "engine/backend/draw_list.h"

namespace engine::backend {

struct AdLayout {
    Rect close;                 // the close control of a shown ad
    std::vector<Rect> banners;  // visible, loaded banners
    float unit = 1.0f;          // pixels per layout point (540 points across a portrait screen)
};

enum class AdPress { None, Close, Ad, Banner };

AdLayout LayoutAds(int pixelWidth, int pixelHeight);
// Adds the banners and the shown ad, drawn over everything else.
void AppendAdOverlay(int pixelWidth, int pixelHeight, std::vector<DrawCommand>& out);
// A press at an output pixel: what it hits. Close and Ad act at once (CloseShowingAd /
// ClickShowingAd); any answer but None means the game must not see the press.
AdPress PressAds(Vec2 pixel, int pixelWidth, int pixelHeight);

}  // namespace engine::backend
