// SDL events as the engine sees them in the next frame. The events are built by hand; no SDL
// subsystem is needed.
#include "engine/backend/input_mapper.h"

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

using namespace engine;
using engine::backend::InputMapper;
using testing_support::EngineTest;

namespace {

// Feeds hand-built SDL events to an InputMapper and checks what Input and a component's
// application callbacks then report. The helpers zero an SDL_Event, fill in the fields a case
// needs and pass it to Handle. Frames(1) moves the engine on, after which Input's static queries
// show the events sent since the last frame. Down and Up answers hold for a single frame, so each
// check has to follow the Frames call that delivers its event.
constexpr int kW = 540, kH = 960;

// Records the application calls it receives.
class AppCalls : public Component {
    ENGINE_COMPONENT(AppCalls, "Test.BackendAppCalls")
  public:
    std::vector<std::string> calls;

  protected:
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
};

class InputMapperTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(kW, kH);
        // Both size pairs are equal, so mouse coordinates come through unscaled: a press at (30,
        // 40) reaches pressFilter as (30, 40).
        input.SetView({kW, kH, kW, kH});
    }

    // Handle has to return true for every event sent this way. SDL_QUIT makes it return false, so
    // that case calls Handle directly.
    void Send(const SDL_Event& e) { EXPECT_TRUE(input.Handle(e)); }
    // SDL_Event is a union, so the type decides whether the motion or the button member is filled
    // in.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        Send(e);
    }
    // x and y are fractions of the view from 0 to 1, as SDL reports fingers, not pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    // The scancode stays unknown unless given, so the events sent here have to be mapped by
    // keycode alone.
    void Key(Uint32 type, SDL_Keycode sym, bool repeat = false, SDL_Scancode sc = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat ? 1 : 0;
        Send(e);
    }
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Send(e);
    }

    InputMapper input;
};

TEST_F(InputMapperTest, TheMouseIsTheMouseInBottomLeftPixels) {
    Mouse(SDL_MOUSEMOTION, 10, 20);
    // Moves on from (10, 20) within the same frame; the later event decides the reported position.
    Mouse(SDL_MOUSEBUTTONDOWN, 12, 30);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y down from the top and the engine up from the bottom: 960 - 1 - 30 = 929.
    EXPECT_EQ(Input::mousePosition(), Vec3(12, kH - 1 - 30, 0));
    EXPECT_EQ(Input::touchCount(), 0);  // never a touch as well
    EXPECT_TRUE(Input::PrimaryDown());

    Mouse(SDL_MOUSEBUTTONUP, 12, 30);
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));

    // Mouse events SDL made from touches are dropped.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Frames(1);
    // The left button was released a frame earlier, so a press that slipped through would show as
    // a new Down here.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputMapperTest, TouchesGetTheLowestFreeFingerIdAndNoMouse) {
    Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.0f);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The fraction is scaled by size - 1: x is 0.5 * 539 = 269.5, and y 0 at the top becomes 959.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(0.5f * (kW - 1), kH - 1));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::SetMultiTouchEnabled(true);
    Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_NE(Input::FindTouch(1), nullptr);

    // The lift gets a frame of its own. SDL finger 42 keeps id 1, which leaves 0 as the lowest
    // free id for finger 7.
    Finger(SDL_FINGERUP, 9001, 0.5f, 0.0f);
    Frames(1);
    Finger(SDL_FINGERDOWN, 7, 0.2f, 0.2f);  // finger 0 is free again
    Finger(SDL_FINGERMOTION, 42, 0.3f, 0.9f);
    Frames(1);
    ASSERT_NE(Input::FindTouch(0), nullptr);
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Began);
    ASSERT_NE(Input::FindTouch(1), nullptr);
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Moved);
}

TEST_F(InputMapperTest, KeysEscapeIsBackAndTypingMakesText) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode sc;
        KeyCode key;
    };
    // Two different keys map to Escape, keypad Enter shares Return, and a key without a mapping
    // gives None.
    for (const Case& c :
         {Case{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KeyCode::Escape},
          Case{SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, KeyCode::Escape}, Case{SDLK_q, SDL_SCANCODE_Q, KeyCode::Q},
          Case{SDLK_7, SDL_SCANCODE_7, KeyCode::Alpha7}, Case{SDLK_F5, SDL_SCANCODE_F5, KeyCode::F5},
          Case{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KeyCode::Return},
          Case{SDLK_LEFT, SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
          Case{SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, KeyCode::None}}) {
        EXPECT_EQ(InputMapper::MapKey(c.sym, c.sc), c.key) << SDL_GetKeyName(c.sym);
    }

    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // held: no second press
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    // No key-up was sent, so the key stays held while its Down answer ends with the first frame.
    Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "ab");
    Send(text);
    // SDL sends backspace as a key event and not as text, so the mapper has to add the \b itself,
    // one for each press or repeat.
    Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    Key(SDL_KEYDOWN, SDLK_BACKSPACE, true);  // repeats delete too
    Frames(1);
    EXPECT_EQ(Input::inputString(), "ab\b\b");
}

TEST_F(InputMapperTest, FocusAndMinimiseBecomeApplicationCalls) {
    auto* calls = GameObject::Create("App")->AddComponent<AppCalls>();
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);  // already focused: nothing
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    // Hidden after minimized must not pause a second time; likewise restored and shown together
    // give one resume.
    Window(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_TRUE(input.minimized());
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_SHOWN);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    // No frame runs before this check, so the calls have to arrive without waiting for one.
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input.Handle(quit));
}

TEST_F(InputMapperTest, PressesAnOverlayTakesNeverReachTheGame) {
    bool covered = true;
    std::vector<Vec2> seen;
    // Returning true takes the press away from the game. Both hooks capture covered by reference,
    // so changing it later changes their answers.
    input.pressFilter = [&](Vec2 pixel) {
        seen.push_back(pixel);
        return covered;
    };
    input.keysBlocked = [&] { return covered; };
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // Only the mouse and the finger ask pressFilter; the key goes through keysBlocked.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Vec2(30, 40));  // output pixels, origin top-left
    // The filter gets the finger scaled by the full size, 0.5 * 540 and 0.5 * 960, unlike the size
    // - 1 used for touch positions.
    EXPECT_EQ(seen[1], Vec2(270, 480));

    // The overlay went away: the releases of its presses stay hidden, new presses pass.
    covered = false;
    // The hooks now answer false, so the mapper can hide these releases only by remembering which
    // presses it held back.
    Mouse(SDL_MOUSEBUTTONUP, 30, 40);
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    Key(SDL_KEYUP, SDLK_ESCAPE);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // A press made before the overlay came is released normally.
    covered = true;
    Mouse(SDL_MOUSEBUTTONUP, 30, 40);
    // The game saw this press, so it must see the release as well, or the button would stay held
    // for it.
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
