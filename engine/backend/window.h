// The SDL2 window: the engine's rendering, input and sound backend for people.
//
//     if (engine::backend::DisplayAvailable()) engine::backend::RunWindow({});
//
// RunWindow opens a resizable window (portrait phone proportions by default), then loops: SDL
// events become injected input and application calls (input_mapper.h), the engine's Screen
// follows the window's pixel size, one Engine::Frame runs with the measured frame time, and in
// its render phase the window draws every camera, renderer and canvas (draw_list.h, painter.h),
// then banners and a shown ad (ad_overlay.h). Frames are capped at
// Application::targetFrameRate() (60 when it is 0 or less). Sound plays through SDL2_mixer
// (mixer_sink.h); links open with SDL_OpenURL; the Android bridge's move-task-to-back minimises.
// Nothing here runs unless the window is opened; headless runs never touch SDL's video.
#pragma once

#include <functional>
#include <string>

namespace engine::backend {

struct WindowOptions {
    int width = 540;
    int height = 960;
    // Empty: Application::productName().
    std::string title;
    // Written as PNG from the last frame drawn, when the loop ends.
    std::string screenshot;
    // Stop after this many frames; below 0, run until the window closes or the app quits.
    long frames = -1;
    // Each frame advances the clock by 1 / target frame rate and frames are not capped, so what
    // is drawn depends on the frame count only (screenshots, tests).
    bool fixedStep = false;
    bool sound = true;
    bool openLinks = true;
};

// A display to open a window on (X11, Wayland, or a driver named in SDL_VIDEODRIVER).
bool DisplayAvailable();
// Why no window can be opened here; empty when one can.
std::string DisplayProblem();

// Runs frames in a window until it closes, Application::Quit, the frame limit, or `beforeFrame`
// (called before each frame, after the events) returns false. 0 on success; 2 when no window
// could be opened; 1 when the screenshot could not be written.
int RunWindow(const WindowOptions& options, const std::function<bool()>& beforeFrame = {});

}  // namespace engine::backend
