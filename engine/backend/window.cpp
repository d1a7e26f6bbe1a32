/*
 * Opens an SDL window, runs engine frames in it until something ends the loop, and takes
 * everything down again. Each pass polls events into the input mapper, copies the window's pixel
 * size to Screen and to the render system, and calls Engine::Frame, whose render phase fills and
 * paints the command list. The pass then presents the picture. The render system is reached
 * through the engine, so it only borrows the painter while the loop runs. Handlers given to
 * Application, AudioSystem and the Android bridge are withdrawn before the objects they use are
 * destroyed.
 */
#include "engine/backend/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/backend/ad_overlay.h"
#include "engine/backend/draw_list.h"
#include "engine/backend/input_mapper.h"
#include "engine/backend/mixer_sink.h"
#include "engine/backend/painter.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/render/texture.h"
#include "engine/platform/ads.h"
#include "engine/platform/android_bridge.h"
#include "engine/web/image.h"

namespace engine::backend {

namespace {

// Draws in the render phase, after the UI rebuilt its draw list (order 100).
class WindowRenderSystem : public System {
  public:
    int Order() const override { return 1000; }
    void OnRender() override {
        // The painter is null outside RunWindow, so an engine frame run without a window draws
        // nothing here.
        if (!painter || width <= 0 || height <= 0) return;
        builder_.Build(width, height, commands_);
        AppendAdOverlay(width, height, commands_);
        painter->Paint(commands_);
        drew = true;
    }

    Painter* painter = nullptr;
    int width = 0;
    int height = 0;
    // Stays false until a frame has really been painted; RunWindow uses it to tell a drawn frame
    // texture from an untouched one.
    bool drew = false;

  private:
    DrawListBuilder builder_;
    std::vector<DrawCommand> commands_;
};

// SDL_Quit also frees what the subsystems leave behind (its D-Bus connection); only when nothing
// else in the process still uses SDL.
void QuitVideo() {
    // SDL counts initialisations per subsystem, and video brings events in with it, so this
    // balances an init of video alone as well as one of both.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// A variable that is set but empty counts as not set.
bool NonEmpty(const char* s) {
    return s && *s;
}

// The window fits the display: a portrait window taller than the screen is scaled down.
void FitToDisplay(int& w, int& h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    // Only the height is limited, and the width follows in proportion: 540x960 with 768 usable
    // rows gives room 728 and a window of 409x728. The width must be worked out before h is
    // overwritten. With less than 200 rows of room the size is left alone.
    int room = usable.h - 40;  // the title bar
    if (h <= room || room < 200) return;
    w = std::max(1, w * room / h);
    h = room;
}

// A null frame means that nothing was drawn, which is logged and reported as a failure.
bool SaveScreenshot(SDL_Renderer* r, SDL_Texture* frame, const std::string& path) {
    int w = 0, h = 0;
    if (!frame || SDL_QueryTexture(frame, nullptr, nullptr, &w, &h) != 0) {
        Log::Error("No frame was drawn for the screenshot " + path);
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // SDL_RenderReadPixels reads the current target, so the frame is bound for the read and the
    // window is made the target again straight after.
    SDL_SetRenderTarget(r, frame);
    int read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
    SDL_SetRenderTarget(r, nullptr);
    bool ok = read == 0;
    if (ok) {
        // The screen is opaque, whatever blending left in the alpha channel.
        auto* bytes = static_cast<Uint8*>(s->pixels);
        // Rows are stepped by pitch, which may be larger than w * 4. In RGBA32 the alpha is the
        // fourth byte of a pixel on any byte order.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) bytes[y * s->pitch + x * 4 + 3] = 255;
        }
        // "shots/a.png" gives "shots"; a path without a slash gives an empty folder, and none is
        // created.
        std::string dir =
            path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
        if (!dir.empty()) files::CreateDirectories(dir);
        ok = IMG_SavePNG(s, path.c_str()) == 0;
    }
    if (!ok) Log::Error("Could not write the screenshot " + path + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

std::string DisplayProblem() {
    // The environment is looked at first, so a headless run gets its answer without starting SDL's
    // video.
    if (!NonEmpty(std::getenv("DISPLAY")) && !NonEmpty(std::getenv("WAYLAND_DISPLAY")) &&
        !NonEmpty(std::getenv("SDL_VIDEODRIVER")))
        return "no display: DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are not set";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("the display could not be opened: ") + SDL_GetError();
    // Counted before QuitVideo, because the list of displays goes away with the subsystem.
    bool ok = SDL_GetNumVideoDisplays() > 0;
    QuitVideo();
    return ok ? "" : "the display has no screens";
}

bool DisplayAvailable() {
    return DisplayProblem().empty();
}

int RunWindow(const WindowOptions& o, const std::function<bool()>& beforeFrame) {
    // One pointer device each: no mouse from touches, no touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        return 2;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Sizes of 0 or below become 1. Fitting has to come after the video init, since it asks SDL
    // for the display's bounds.
    int w = std::max(1, o.width), h = std::max(1, o.height);
    FitToDisplay(w, h);
    std::string title = o.title.empty() ? Application::productName() : o.title;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        QuitVideo();
        return 2;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Falls back to software drawing when there is no accelerated renderer. Both ask for render
    // targets, which the screenshot texture needs.
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        Log::Error(std::string("Could not draw in the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        QuitVideo();
        return 2;
    }
    if (!Texture2D::hasImageDecoder()) web::InstallImageDecoder();

    // Held in an optional so that it can be destroyed by hand before the renderer whose textures
    // it keeps.
    std::optional<Painter> painter(std::in_place, renderer);
    std::optional<MixerSink> sink;
    // If the device does not open, the sink stays empty and the game runs without sound.
    if (o.sound && MixerSink::OpenDevice()) {
        sink.emplace();
        AudioSystem::Get().SetSink(&*sink);
    }
    if (o.openLinks) {
        Application::SetUrlOpener([](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Could not open " + url + ": " + SDL_GetError());
        });
    }
    // The handler keeps the raw window pointer, so it must be cleared before the window is
    // destroyed.
    android::Bridge::SetMoveTaskToBackHandler([window] { SDL_MinimizeWindow(window); });

    ViewSize view;
    InputMapper input;
    input.pressFilter = [&view](Vec2 pixel) {
        return PressAds(pixel, view.pixelWidth, view.pixelHeight) != AdPress::None;
    };
    input.keysBlocked = [] { return ads::Showing().has_value(); };
    // Window units and pixels can differ on high-density displays, so both sizes are kept. If the
    // renderer cannot tell its size, they are taken as equal.
    auto updateView = [&] {
        SDL_GetWindowSize(window, &view.windowWidth, &view.windowHeight);
        if (SDL_GetRendererOutputSize(renderer, &view.pixelWidth, &view.pixelHeight) != 0) {
            view.pixelWidth = view.windowWidth;
            view.pixelHeight = view.windowHeight;
        }
        input.SetView(view);
    };

    Engine& engine = Engine::Get();
    auto& drawer = engine.GetSystem<WindowRenderSystem>();
    drawer.painter = &*painter;
    // Screenshots draw into a texture, so the last frame can be read back after it was shown.
    SDL_Texture* frameTexture = nullptr;
    bool keepFrame = !o.screenshot.empty();

    const Uint64 freq = SDL_GetPerformanceFrequency();
    // Zero means that no frame has run yet; the first one gets the nominal step, having nothing to
    // measure from.
    Uint64 last = 0;
    long frames = 0;
    bool running = true;
    // A limit of 0 runs no frame at all. Idle passes leave through continue and do not count
    // towards the limit.
    while (running && (o.frames < 0 || frames < o.frames)) {
        const Uint64 start = SDL_GetPerformanceCounter();
        updateView();
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (!input.Handle(ev)) running = false;
            // Later events of the same batch must already be mapped with the new size.
            if (ev.type == SDL_WINDOWEVENT) updateView();
        }
        if (!running) break;
        // A minimised app runs no frames, nor an unfocused one that must not run in the background.
        bool idle = input.minimized() || (!input.focused() && !Application::runInBackground);
        // A fixed-step run goes on without focus, so that its frame count is reached, but an empty
        // view makes any run wait. Waiting with a null event leaves the event queued for the next
        // poll.
        if ((idle && !o.fixedStep) || view.pixelWidth <= 0 || view.pixelHeight <= 0) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // Set before beforeFrame, so that the callback and the frame see the same size. A square
        // view counts as portrait.
        Screen::SetSize(view.pixelWidth, view.pixelHeight);
        Screen::SetOrientation(view.pixelWidth > view.pixelHeight ? ScreenOrientation::LandscapeLeft
                                                                  : ScreenOrientation::Portrait);
        if (beforeFrame && !beforeFrame()) break;

        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        double dt = 1.0 / fps;
        // Measured from start to start, so it includes the previous frame's delay. With fixedStep
        // at 60 frames per second it stays 1/60 whatever the real time.
        if (!o.fixedStep && last != 0) dt = static_cast<double>(start - last) / static_cast<double>(freq);
        last = start;

        if (keepFrame) {
            int tw = 0, th = 0;
            if (frameTexture) SDL_QueryTexture(frameTexture, nullptr, nullptr, &tw, &th);
            // Made anew when the pixel size changes. If creation fails, the null target is the
            // window itself: the frame still shows, but the screenshot fails at the end.
            if (!frameTexture || tw != view.pixelWidth || th != view.pixelHeight) {
                if (frameTexture) SDL_DestroyTexture(frameTexture);
                frameTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                                 view.pixelWidth, view.pixelHeight);
            }
            SDL_SetRenderTarget(renderer, frameTexture);
        }
        drawer.width = view.pixelWidth;
        drawer.height = view.pixelHeight;
        engine.Frame(dt);
        if (frameTexture) {
            // The window must be the target again before the copy, or the texture would be copied
            // onto itself.
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderCopy(renderer, frameTexture, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer);
        painter->EndFrame();
        if (sink) sink->Update();
        ++frames;
        // Checked after presenting, so the frame that asked to quit is still shown and counted.
        if (Application::quitRequested()) break;

        if (!o.fixedStep) {
            double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
            // At 60 frames per second with 6 ms spent, 10.67 ms are left and the delay is 10 ms,
            // the fraction being cut off.
            double left = 1.0 / fps - spent;
            if (left > 0.0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }

    int code = 0;
    // Has to happen while the renderer and the frame texture still exist.
    if (keepFrame && !SaveScreenshot(renderer, drawer.drew ? frameTexture : nullptr, o.screenshot)) code = 1;

    drawer.painter = nullptr;
    drawer.drew = false;
    if (sink) {
        // The audio system lets go of the sink before it is destroyed, and the device closes last.
        AudioSystem::Get().SetSink(nullptr);
        sink.reset();
        MixerSink::CloseDevice();
    }
    if (o.openLinks) Application::SetUrlOpener(nullptr);
    android::Bridge::SetMoveTaskToBackHandler(nullptr);
    // Textures go before their renderer, and the renderer before its window.
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    QuitVideo();
    return code;
}

}  // namespace engine::backend
