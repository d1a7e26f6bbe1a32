// The real window loop on SDL's offscreen video driver with the software renderer: SDL mouse
// events click a button that loads a scene, its back button returns, and the last frame is
// written as a PNG of the window's size.
#include "engine/backend/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/render/render.h"
#include "engine/ui/ui.h"
#include "tests/support/engine_fixture.h"

// SDL loads and unloads its drivers' libraries at run time; blocks that only an unloaded
// library still pointed at look leaked to LeakSanitizer. Keeping libraries loaded in this test
// program lets it see them.
extern "C" int dlclose(void*) {
    return 0;
}

using namespace engine;
using testing_support::EngineTest;

namespace {

constexpr int kW = 270, kH = 480;

GameObject* ButtonScreen(const char* title, Color background, const char* target) {
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>(title);
    canvasGo->AddComponent<Canvas>();
    GameObject* bg = GameObject::CreateWith<RectTransform>("Background");
    bg->transform()->SetParent(canvasGo->transform(), false);
    auto* bgRt = static_cast<RectTransform*>(bg->transform());
    bgRt->SetAnchors({0, 0}, {1, 1});
    bgRt->SetSizeDelta({0, 0});
    bg->AddComponent<Image>()->color = background;
    bg->GetComponent<Image>()->raycastTarget = false;
    // A button in the lower half of the screen.
    GameObject* b = GameObject::CreateWith<RectTransform>("Button");
    b->transform()->SetParent(canvasGo->transform(), false);
    auto* rt = static_cast<RectTransform*>(b->transform());
    rt->SetAnchors({0.5f, 0.25f}, {0.5f, 0.25f});
    rt->SetSizeDelta({160, 80});
    b->AddComponent<Image>()->color = Color(0.9f, 0.6f, 0.1f, 1);
    auto* button = b->AddComponent<Button>();
    std::string to = target;
    button->onClick.AddListener([to] { SceneManager::LoadScene(to); });
    GameObject* label = GameObject::CreateWith<RectTransform>("Label");
    label->transform()->SetParent(b->transform(), false);
    auto* lrt = static_cast<RectTransform*>(label->transform());
    lrt->SetAnchors({0, 0}, {1, 1});
    lrt->SetSizeDelta({0, 0});
    auto* text = label->AddComponent<Text>();
    text->text = title;
    text->fontSize = 28;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return canvasGo;
}

class WindowTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        if (!SceneManager::Exists("BackendHub")) {
            SceneManager::Register("BackendHub", -1, [](Scene&) {
                ButtonScreen("Hub", Color(0.1f, 0.2f, 0.4f, 1), "BackendGame");
            });
            SceneManager::Register("BackendGame", -1, [](Scene&) {
                ButtonScreen("Game", Color(0.4f, 0.1f, 0.1f, 1), "BackendHub");
            });
        }
        if (!backend::DisplayAvailable()) GTEST_SKIP() << "SDL has no offscreen video driver here";
    }

    // The button's centre in window coordinates (y down).
    static SDL_Point ButtonCentre() { return {kW / 2, kH - kH / 4}; }

    static void PushClick(Uint32 type, SDL_Point p) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = p.x;
        e.button.y = p.y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowTest, MouseClicksThroughTheWindowLoadScenesAndTheBackButtonReturns) {
    SceneManager::LoadScene("BackendHub");
    std::vector<std::string> seen;
    int frame = 0;
    auto script = [&] {
        ++frame;
        const std::string& active = SceneManager::GetActiveScene()->name();
        if (seen.empty() || seen.back() != active) seen.push_back(active);
        // Press and release over the button, a few frames apart, twice.
        if (frame == 5 || frame == 25) PushClick(SDL_MOUSEBUTTONDOWN, ButtonCentre());
        if (frame == 8 || frame == 28) PushClick(SDL_MOUSEBUTTONUP, ButtonCentre());
        if (frame == 32) {  // away, so the button is no longer highlighted
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.x = 5;
            e.motion.y = 5;
            SDL_PushEvent(&e);
        }
        return frame < 45;
    };
    std::string shot = (std::filesystem::path(dataDir()) / "shots" / "last.png").string();
    backend::WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.fixedStep = true;
    o.sound = false;
    o.openLinks = false;
    o.screenshot = shot;
    ASSERT_EQ(backend::RunWindow(o, script), 0) << log.Dump();
    EXPECT_EQ(seen, (std::vector<std::string>{"", "BackendHub", "BackendGame", "BackendHub"}));
    EXPECT_EQ(Screen::width(), kW);
    EXPECT_EQ(Screen::height(), kH);
    EXPECT_EQ(engine().time().frameCount, 44);
    // The fixed step: 44 frames of 1/60 s.
    EXPECT_NEAR(engine().time().realtimeSinceStartup, 44.0 / 60.0, 1e-9);

    SDL_Surface* img = IMG_Load(shot.c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_EQ(img->w, kW);
    EXPECT_EQ(img->h, kH);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    auto px = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color32(p[0], p[1], p[2], p[3]);
    };
    // Back on the hub: its background at the top, the button's orange under the pointer.
    EXPECT_EQ(px(5, 5), Color32(Color(0.1f, 0.2f, 0.4f, 1)));
    EXPECT_EQ(px(ButtonCentre().x - 70, ButtonCentre().y), Color32(Color(0.9f, 0.6f, 0.1f, 1)));
    // The label drew something lighter than the button in its middle.
    std::set<uint32_t> colours;
    for (int x = ButtonCentre().x - 60; x < ButtonCentre().x + 60; ++x) {
        Color32 c = px(x, ButtonCentre().y);
        colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
    }
    EXPECT_GT(colours.size(), 3u);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(img);
}

TEST_F(WindowTest, QuittingEndsTheLoopAndAnEmptyRunWritesNoPicture) {
    SceneManager::LoadScene("BackendHub");
    int frame = 0;
    backend::WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.fixedStep = true;
    o.sound = false;
    o.openLinks = false;
    ASSERT_EQ(backend::RunWindow(o,
                                 [&] {
                                     if (++frame == 3) Application::Quit();
                                     return true;
                                 }),
              0);
    EXPECT_EQ(engine().time().frameCount, 3);

    // No frame drawn: the screenshot is an error, not a blank file.
    o.frames = 0;
    o.screenshot = (std::filesystem::path(dataDir()) / "none.png").string();
    Application::ClearQuitRequest();
    EXPECT_EQ(backend::RunWindow(o), 1);
    EXPECT_FALSE(std::filesystem::exists(o.screenshot));
    EXPECT_TRUE(log.Contains("No frame was drawn for the screenshot"));
}

}  // namespace
