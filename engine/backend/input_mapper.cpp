/*
 * Translates one SDL event per Handle call into injected engine input or into focus and pause
 * calls, and returns false when the app is asked to close. Positions are scaled with the view last
 * given to SetView, so that must be current before events are handled. Mouse and finger presses
 * are offered to the overlay filter first, and key presses are held back while keysBlocked says
 * so. What was withheld is remembered per button, finger and key, so that the matching release can
 * be withheld too.
 */
#include "engine/backend/input_mapper.h"

#include <SDL_touch.h>

#include <algorithm>

#include "engine/core/engine.h"

namespace engine::backend {

namespace {

// The result also indexes takenButtons_, which has three slots. Any other button gives -1, and
// Handle must drop it before using it as an index.
int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

KeyCode InputMapper::MapKey(SDL_Keycode key, SDL_Scancode scancode) {
    // Tested before the key code, so the back key maps to Escape whatever key code comes with it.
    if (scancode == SDL_SCANCODE_AC_BACK) return KeyCode::Escape;
    // Relies on the letters being consecutive in both enums: SDLK_c is 2 past SDLK_a, so it
    // becomes KeyCode::A + 2. The digit and function key ranges below depend on the same thing.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// Looks up the small number for an SDL finger. Only a press passes create; for motion and release
// an unknown finger gives -1 and the caller ignores the event.
int InputMapper::FingerFor(SDL_FingerID id, bool create) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // Takes the lowest number no current finger holds: with 0 and 2 in use, the next press gets 1.
    int n = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; })) ++n;
    fingers_[id] = n;
    return n;
}

bool InputMapper::Handle(const SDL_Event& e) {
    Engine& engine = Engine::Get();
    const ViewSize& v = view_;
    // Mouse events come in window units while the overlay filter expects output pixels. With a
    // window 800 wide and 1600 pixels of output, x = 100 becomes 200. A size of zero falls back to
    // a scale of 1 instead of dividing by it.
    auto windowPixel = [&](float x, float y) {
        float sx =
            v.windowWidth > 0 ? static_cast<float>(v.pixelWidth) / static_cast<float>(v.windowWidth) : 1.0f;
        float sy = v.windowHeight > 0 ? static_cast<float>(v.pixelHeight) / static_cast<float>(v.windowHeight)
                                      : 1.0f;
        return Vec2(x * sx, y * sy);
    };
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // The flag lets only a real change through, so a repeated event does not call
                    // the engine twice.
                    if (!focused_) engine.SendApplicationFocus(true);
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (focused_) engine.SendApplicationFocus(false);
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Minimised and hidden share one flag, so getting both events still sends a
                    // single pause.
                    if (!minimized_) engine.SendApplicationPause(true);
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimized_) engine.SendApplicationPause(false);
                    minimized_ = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    return false;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectMousePosition(
                WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), v));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = ButtonIndex(e.button.button);
            if (b < 0) break;
            auto x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
            // Sent before the button and before the overlay check, so the pointer position is up
            // to date even when the press is taken.
            Input::InjectMousePosition(WindowToScreen(x, y, v));
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down && TakenByOverlay(windowPixel(x, y))) {
                takenButtons_[b] = true;
                break;
            }
            // Drops one release for a taken press, wherever the pointer is by then. The filter is
            // not asked about releases.
            if (!down && takenButtons_[b]) {
                takenButtons_[b] = false;
                break;
            }
            Input::InjectMouseButton(b, down);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL marks reversed wheel directions as flipped; the sign turns them back, so 1
            // reported as flipped is injected as -1.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::InjectScroll(Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * sign);
            break;
        }
        case SDL_FINGERDOWN: {
            // The number is assigned even if the overlay then takes the press, because motion and
            // release need it to find the finger in takenFingers_. Finger coordinates are
            // fractions of the window, hence the multiplication by the pixel size.
            int id = FingerFor(e.tfinger.fingerId, true);
            if (TakenByOverlay(Vec2(e.tfinger.x * static_cast<float>(v.pixelWidth),
                                    e.tfinger.y * static_cast<float>(v.pixelHeight)))) {
                takenFingers_.insert(id);
                break;
            }
            Input::InjectTouchDown(id, TouchToScreen(e.tfinger.x, e.tfinger.y, v));
            break;
        }
        case SDL_FINGERMOTION: {
            int id = FingerFor(e.tfinger.fingerId, false);
            if (id < 0 || takenFingers_.count(id)) break;
            Input::InjectTouchMove(id, TouchToScreen(e.tfinger.x, e.tfinger.y, v));
            break;
        }
        case SDL_FINGERUP: {
            int id = FingerFor(e.tfinger.fingerId, false);
            if (id < 0) break;
            // Forgotten before the overlay check, so the number becomes free for the next press on
            // either path.
            fingers_.erase(e.tfinger.fingerId);
            if (takenFingers_.erase(id)) break;
            Input::InjectTouchUp(id, TouchToScreen(e.tfinger.x, e.tfinger.y, v));
            break;
        }
        case SDL_KEYDOWN: {
            KeyCode k = MapKey(e.key.keysym.sym, e.key.keysym.scancode);
            if (keysBlocked && keysBlocked()) {
                if (k != KeyCode::None) blockedKeys_.insert(k);
                break;
            }
            // Repeats do not press the key again, but they do reach the text lines below, so
            // holding Backspace keeps deleting.
            if (k != KeyCode::None && e.key.repeat == 0) Input::InjectKey(k, true);
            if (k == KeyCode::Backspace) Input::InjectText("\b");
            if (k == KeyCode::Return) Input::InjectText("\n");
            break;
        }
        case SDL_KEYUP: {
            KeyCode k = MapKey(e.key.keysym.sym, e.key.keysym.scancode);
            if (blockedKeys_.erase(k)) break;  // its press never reached the game
            if (k != KeyCode::None) Input::InjectKey(k, false);
            break;
        }
        case SDL_TEXTINPUT:
            if (keysBlocked && keysBlocked()) break;
            Input::InjectText(e.text.text);
            break;
        default:
            break;
    }
    return true;
}

}  // namespace engine::backend
