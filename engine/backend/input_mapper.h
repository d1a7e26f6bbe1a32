// SDL events into the engine: injected input for the next frame, and the application calls.
//
// - The mouse is the mouse (buttons left 0, right 1, middle 2; wheel as scroll); real touch
//   events are touches with small finger ids (the lowest free one on each press). SDL is told
//   not to make one from the other, and mouse events it still marks as touch-made are dropped.
// - Keys by their key code; Escape and the Android back key are KeyCode::Escape. Typed text
//   arrives as text; Backspace adds '\b' and Return '\n' (also while held down).
// - Focus changes call Engine::SendApplicationFocus, minimising and restoring call
//   SendApplicationPause (the window starts focused and not paused).
// - A press an overlay takes (a shown ad, a banner) is not passed on, nor is its release; other
//   releases always are, so nothing stays held.
#pragma once

#include <SDL_events.h>

#include <functional>
#include <map>
#include <set>

#include "engine/backend/coords.h"
#include "engine/core/input.h"

namespace engine::backend {

class InputMapper {
  public:
    void SetView(const ViewSize& view) { view_ = view; }
    const ViewSize& view() const { return view_; }

    // Takes presses at an output pixel (origin top-left) before the game sees them.
    std::function<bool(Vec2 pixel)> pressFilter;
    // While true, key presses do not reach the game (a shown ad has the screen).
    std::function<bool()> keysBlocked;

    // False for a request to close the app.
    bool Handle(const SDL_Event& e);

    bool minimized() const { return minimized_; }
    bool focused() const { return focused_; }

    static KeyCode MapKey(SDL_Keycode key, SDL_Scancode scancode);

  private:
    bool TakenByOverlay(Vec2 pixel) const { return pressFilter && pressFilter(pixel); }
    int FingerFor(SDL_FingerID id, bool create);

    ViewSize view_;
    std::map<SDL_FingerID, int> fingers_;
    std::set<int> takenFingers_;
    std::set<KeyCode> blockedKeys_;
    bool takenButtons_[3] = {false, false, false};
    bool minimized_ = false;
    bool focused_ = true;
};

}  // namespace engine::backend
