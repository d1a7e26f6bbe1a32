// Per-frame input: touches, mouse, keys, named buttons and axes.
//
// Devices (the window backend, the headless runner's script, tests) inject raw events at any
// time; the input phase of the next frame turns them into this frame's state. A press and release
// injected for the same frame are spread over two frames, so "down" and "up" are each seen once.
// Screen coordinates are pixels with the origin at the bottom left, y up. Touches and the mouse
// never synthesise each other.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    Vec2 rawPosition;
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "Escape", "Space", "A", "UpArrow"...; KeyCode::None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode k);

class Input {
  public:
    // ---- reading (this frame) ----
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // The touch of that finger this frame, or null.
    static const Touch* FindTouch(int fingerId);

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec3 mousePosition();
    static Vec2 mouseScrollDelta();
    static bool mousePresent();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame ('\b' for a deleted character, '\n' for Return).
    static const std::string& inputString();

    // "Horizontal", "Vertical" (arrows and WASD), "Mouse ScrollWheel", "Mouse X", "Mouse Y".
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // "Fire1" (mouse 0, left ctrl), "Jump" (space), "Cancel" (escape), "Submit" (return).
    static bool GetButtonDown(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // The primary pointer: mouse button 0 or the first touch (what the UI calls pointer 0).
    static bool PrimaryDown();
    static bool PrimaryHeld();
    static bool PrimaryUp();
    static Vec2 PrimaryPosition();

    // Off: only one finger is reported - the first to go down while none was reported - until it
    // lifts; fingers already down then stay unreported.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);

    // ---- injection (devices, scripts, tests) ----
    static void InjectTouchDown(int fingerId, Vec2 position);
    static void InjectTouchMove(int fingerId, Vec2 position);
    static void InjectTouchUp(int fingerId, Vec2 position);
    static void InjectTouchCancel(int fingerId);
    static void InjectMouseButton(int button, bool down);
    static void InjectMousePosition(Vec2 position);
    static void InjectScroll(Vec2 delta);
    static void InjectKey(KeyCode key, bool down);
    // Typed text for the next frame's inputString (texts injected for one frame are joined).
    static void InjectText(std::string text);

    // Builds this frame's state from what was injected (the frame loop calls it).
    static void BeginFrame(float unscaledDt);
    // Clears everything (tests, scene-independent).
    static void Reset();
};

}  // namespace engine
