/*
 * Queues raw device events and turns them, once per frame, into the touches, buttons, keys, text
 * and scroll that the getters read. The Inject functions append to a queue in one shared
 * InputState and change nothing visible. BeginFrame clears last frame's edges, applies the queue
 * in order and rebuilds the touch list; a second edge for the same finger, button or key stays
 * queued for the next frame. Named axes, named buttons and the primary pointer hold no state of
 * their own: they are worked out from that frame state at each call.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <optional>
#include <string>

namespace engine {

namespace {
// Indexed by KeyCode value, so the order must match the enum: entry 16 is "A" because KeyCode::A
// is 16. A key added to the enum needs its name at the same place here; a missing one would leave
// a null pointer at the end of the array.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kKeyNames = {
    "None",      "Backspace", "Tab",        "Return",      "Escape",
    "Space",     "Alpha0",    "Alpha1",     "Alpha2",      "Alpha3",
    "Alpha4",    "Alpha5",    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",    "A",         "B",          "C",           "D",
    "E",         "F",         "G",          "H",           "I",
    "J",         "K",         "L",          "M",           "N",
    "O",         "P",         "Q",          "R",           "S",
    "T",         "U",         "V",          "W",           "X",
    "Y",         "Z",         "UpArrow",    "DownArrow",   "RightArrow",
    "LeftArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",  "F1",         "F2",          "F3",
    "F4",        "F5",        "F6",         "F7",          "F8",
    "F9",        "F10",       "F11",        "F12"};

enum class EventKind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseButton,
    MouseMove,
    Scroll,
    Key,
    Text
};

struct RawEvent {
    EventKind kind;
    int id = 0;  // finger, button or key
    // Screen position for touches and mouse moves; for Scroll it carries the delta instead.
    Vec2 pos;
    // Read only for MouseButton and Key events; touches tell press from release by their kind.
    bool down = false;
    std::string text;
};

struct Finger {
    int id = 0;
    Vec2 pos;
    // Position when the frame began, or the touch-down point for a new finger; deltaPosition is
    // measured from it.
    Vec2 frameStartPos;
    TouchPhase phase = TouchPhase::Began;
    // Set by a move event on a finger that was already down; the phase is settled only after the
    // whole queue has been applied.
    bool moved = false;
};

constexpr int kButtons = 3;
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct InputState {
    std::vector<RawEvent> queue;
    std::vector<RawEvent> deferred;  // reused every frame
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    bool buttonHeld[kButtons] = {};
    bool buttonDown[kButtons] = {};
    bool buttonUp[kButtons] = {};
    Vec2 mousePos;
    Vec2 mouseFrameStart;
    Vec2 mouseDelta;
    Vec2 scroll;
    Vec2 scrollPending;
    // Set by the first MouseMove and kept until Reset.
    bool mouseSeen = false;
    std::array<bool, kKeys> keyHeld{};
    std::array<bool, kKeys> keyDown{};
    std::array<bool, kKeys> keyUp{};
    bool multiTouch = true;
    // With multitouch off: the one finger reported.
    std::optional<int> singleFinger;
    std::string inputString;
};

// The state is built on first use, so calls made during static initialisation work too. Nothing
// here locks, so injecting, BeginFrame and reading must not run at the same time on different
// threads.
InputState& S() {
    static InputState s;
    return s;
}

size_t KeyIndex(KeyCode k) {
    return static_cast<size_t>(k);
}

bool KeyHeldAny(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) {
        if (S().keyHeld[KeyIndex(k)]) return true;
    }
    return false;
}
}  // namespace

// The match is exact and case-sensitive: "a" gives None, "A" gives KeyCode::A.
KeyCode KeyCodeFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        if (name == kKeyNames[i]) return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

const char* KeyCodeName(KeyCode k) {
    size_t i = KeyIndex(k);
    return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

void Input::BeginFrame(float unscaledDt) {
    InputState& s = S();
    // Fingers that ended last frame are gone.
    std::erase_if(s.fingers, [](const Finger& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
    });
    // Surviving fingers start as Stationary with the current position as their new baseline; the
    // events below may change that.
    for (Finger& f : s.fingers) {
        f.frameStartPos = f.pos;
        f.moved = false;
        f.phase = TouchPhase::Stationary;
    }
    std::fill(std::begin(s.buttonDown), std::end(s.buttonDown), false);
    std::fill(std::begin(s.buttonUp), std::end(s.buttonUp), false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    // Must be taken before the queue is applied, or mouseDelta would come out as zero.
    s.mouseFrameStart = s.mousePos;
    s.inputString.clear();

    // One edge (press or release) per finger, button and key per frame; later events wait.
    if (s.queue.empty() && s.scrollPending.x == 0 && s.scrollPending.y == 0 && s.fingers.empty()) {
        // Nothing is queued and no finger is down, so the mouse cannot have moved. The touch list
        // still has to be emptied here, since it may hold a finger that ended last frame.
        s.touches.clear();
        s.mouseDelta = {};
        s.scroll = {};
        return;
    }
    std::vector<int> edgedFingers, blockedFingers, edgedButtons, edgedKeys;
    std::vector<RawEvent>& deferred = s.deferred;
    deferred.clear();
    auto has = [](const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    for (const RawEvent& e : s.queue) {
        switch (e.kind) {
            case EventKind::TouchDown:
            case EventKind::TouchUp:
            case EventKind::TouchCancel:
            case EventKind::TouchMove: {
                // Once one edge of a finger has been put off, its later events must wait as well,
                // moves included, or they would overtake that edge.
                if (has(blockedFingers, e.id)) {
                    deferred.push_back(e);
                    break;
                }
                auto it = std::find_if(s.fingers.begin(), s.fingers.end(),
                                       [&](const Finger& f) { return f.id == e.id; });
                if (e.kind == EventKind::TouchMove) {
                    if (it != s.fingers.end()) {
                        // Moves after the finger's first edge still apply in this frame. Down at
                        // (10,10), move to (20,10) and up at (30,10) injected together give Began
                        // at (20,10), then next frame Ended at (30,10) with a delta of (10,0).
                        it->pos = e.pos;
                        if (it->phase == TouchPhase::Stationary || it->phase == TouchPhase::Moved)
                            it->moved = true;
                    }
                    break;
                }
                if (has(edgedFingers, e.id)) {
                    blockedFingers.push_back(e.id);
                    deferred.push_back(e);
                    break;
                }
                if (e.kind == EventKind::TouchDown) {
                    if (it != s.fingers.end()) break;  // already down
                    s.fingers.push_back(Finger{e.id, e.pos, e.pos, TouchPhase::Began, false});
                } else if (it != s.fingers.end()) {
                    // A cancel event carries no position, so the finger keeps its last one.
                    it->pos = e.kind == EventKind::TouchUp ? e.pos : it->pos;
                    it->phase = e.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                }
                edgedFingers.push_back(e.id);
                break;
            }
            case EventKind::MouseButton: {
                if (e.id < 0 || e.id >= kButtons) break;
                // Buttons need no blocked list as fingers do: after the first edge, every later
                // event for that button waits, so their order holds.
                if (has(edgedButtons, e.id)) {
                    deferred.push_back(e);
                    break;
                }
                // A repeat of the current state is dropped and does not count as this frame's
                // edge.
                if (s.buttonHeld[e.id] == e.down) break;
                s.buttonHeld[e.id] = e.down;
                (e.down ? s.buttonDown : s.buttonUp)[e.id] = true;
                edgedButtons.push_back(e.id);
                break;
            }
            case EventKind::MouseMove:
                s.mousePos = e.pos;
                s.mouseSeen = true;
                break;
            case EventKind::Scroll:
                s.scrollPending += e.pos;
                break;
            case EventKind::Text:
                s.inputString += e.text;
                break;
            case EventKind::Key: {
                size_t k = static_cast<size_t>(e.id);
                // A negative id turns into a huge size_t, so this one test rejects both ends.
                if (k >= kKeys) break;
                if (has(edgedKeys, e.id)) {
                    deferred.push_back(e);
                    break;
                }
                // Auto-repeated presses of a held key end here, so keyDown is set only on the real
                // press.
                if (s.keyHeld[k] == e.down) break;
                s.keyHeld[k] = e.down;
                (e.down ? s.keyDown : s.keyUp)[k] = true;
                edgedKeys.push_back(e.id);
                break;
            }
        }
    }
    // The waiting events become the head of the queue, and anything injected later lands behind
    // them, which keeps the order. The applied events move to deferred and are cleared on its next
    // use.
    s.queue.swap(deferred);
    s.mouseDelta = s.mousePos - s.mouseFrameStart;
    s.scroll = s.scrollPending;
    s.scrollPending = {};

    s.touches.clear();
    if (!s.multiTouch) {
        // A lifted finger is still in the list during its Ended frame, so it stays the reported
        // one and its end is seen. A replacement is picked only on a later frame, and only among
        // fingers that have just gone down.
        bool present =
            s.singleFinger && std::any_of(s.fingers.begin(), s.fingers.end(),
                                          [&](const Finger& f) { return f.id == *s.singleFinger; });
        if (!present) {
            s.singleFinger.reset();
            for (const Finger& f : s.fingers) {
                if (f.phase == TouchPhase::Began) {
                    s.singleFinger = f.id;
                    break;
                }
            }
        }
    }
    for (Finger& f : s.fingers) {
        // A finger that moved but came back to its starting point within the frame stays
        // Stationary.
        if (f.phase == TouchPhase::Stationary && f.moved && !(f.pos == f.frameStartPos))
            f.phase = TouchPhase::Moved;
        if (!s.multiTouch && (!s.singleFinger || f.id != *s.singleFinger)) continue;
        Touch t;
        t.fingerId = f.id;
        t.position = f.pos;
        t.rawPosition = f.pos;
        // Movement in the same frame as the touch-down shows in position but not in the delta.
        t.deltaPosition = f.phase == TouchPhase::Began ? Vec2{} : f.pos - f.frameStartPos;
        t.deltaTime = unscaledDt;
        t.phase = f.phase;
        s.touches.push_back(t);
    }
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
// A bad index gives a default Touch, whose phase is Began and fingerId 0; compare with
// touchCount() to tell it from a real one.
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
// The pointer refers into the touch list, so it is good only until the next BeginFrame or Reset.
const Touch* Input::FindTouch(int fingerId) {
    for (const Touch& t : S().touches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && S().buttonDown[b];
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kButtons && S().buttonHeld[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && S().buttonUp[b];
}
Vec3 Input::mousePosition() {
    return Vec3(S().mousePos.x, S().mousePos.y, 0);
}
Vec2 Input::mouseScrollDelta() {
    return S().scroll;
}
bool Input::mousePresent() {
    return S().mouseSeen;
}

// k indexes the array directly, so it must be below KeyCode::Count.
bool Input::GetKeyDown(KeyCode k) {
    return S().keyDown[KeyIndex(k)];
}
bool Input::GetKey(KeyCode k) {
    return S().keyHeld[KeyIndex(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return S().keyUp[KeyIndex(k)];
}
bool Input::anyKey() {
    const InputState& s = S();
    // The three buttons are written out by hand here and in anyKeyDown, so a change to kButtons
    // must be carried over to both.
    return std::any_of(s.keyHeld.begin(), s.keyHeld.end(), [](bool b) { return b; }) || s.buttonHeld[0] ||
           s.buttonHeld[1] || s.buttonHeld[2];
}
bool Input::anyKeyDown() {
    const InputState& s = S();
    return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool b) { return b; }) || s.buttonDown[0] ||
           s.buttonDown[1] || s.buttonDown[2];
}

// Opposite keys cancel out: RightArrow with A gives 1 - 1 = 0, while RightArrow with D is still 1.
// Mouse axes are scaled by 0.1, so 25 pixels to the right read as 2.5. An unknown name gives 0.
float Input::GetAxisRaw(std::string_view name) {
    if (name == "Horizontal") {
        return (KeyHeldAny({KeyCode::RightArrow, KeyCode::D}) ? 1.0f : 0.0f) -
               (KeyHeldAny({KeyCode::LeftArrow, KeyCode::A}) ? 1.0f : 0.0f);
    }
    if (name == "Vertical") {
        return (KeyHeldAny({KeyCode::UpArrow, KeyCode::W}) ? 1.0f : 0.0f) -
               (KeyHeldAny({KeyCode::DownArrow, KeyCode::S}) ? 1.0f : 0.0f);
    }
    if (name == "Mouse ScrollWheel") return S().scroll.y * 0.1f;
    if (name == "Mouse X") return S().mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return S().mouseDelta.y * 0.1f;
    return 0.0f;
}
// Same value as GetAxisRaw, with no smoothing over time.
float Input::GetAxis(std::string_view name) {
    return GetAxisRaw(name);
}

namespace {
struct ButtonBinding {
    std::string_view name;
    KeyCode key;
    // None means there is no second key.
    KeyCode alt;
    // Mouse button index, or -1 for no mouse binding.
    int mouse;
};
constexpr ButtonBinding kButtonsMap[] = {
    {"Fire1", KeyCode::LeftControl, KeyCode::None, 0}, {"Fire2", KeyCode::LeftAlt, KeyCode::None, 1},
    {"Jump", KeyCode::Space, KeyCode::None, -1},       {"Cancel", KeyCode::Escape, KeyCode::None, -1},
    {"Submit", KeyCode::Return, KeyCode::Space, -1},
};
// Shared lookup for the three GetButton functions, which pass in the matching key and mouse
// getters. The bindings are joined with "or", so with the mouse held, pressing LeftControl still
// makes GetButtonDown("Fire1") true. An unknown name gives false.
template <class KeyFn, class MouseFn>
bool Button(std::string_view name, KeyFn key, MouseFn mouse) {
    for (const auto& b : kButtonsMap) {
        if (b.name != name) continue;
        return key(b.key) || (b.alt != KeyCode::None && key(b.alt)) || (b.mouse >= 0 && mouse(b.mouse));
    }
    return false;
}
}  // namespace

bool Input::GetButtonDown(std::string_view n) {
    return Button(n, GetKeyDown, GetMouseButtonDown);
}
bool Input::GetButton(std::string_view n) {
    return Button(n, GetKey, GetMouseButton);
}
bool Input::GetButtonUp(std::string_view n) {
    return Button(n, GetKeyUp, GetMouseButtonUp);
}

// touches[0] is the reported finger that has been down longest, because new fingers are appended
// and removal keeps the order.
bool Input::PrimaryDown() {
    return GetMouseButtonDown(0) || (!S().touches.empty() && S().touches[0].phase == TouchPhase::Began);
}
// False in the frame a touch ends or is cancelled, which is the frame PrimaryUp reports it.
bool Input::PrimaryHeld() {
    if (GetMouseButton(0)) return true;
    if (S().touches.empty()) return false;
    TouchPhase p = S().touches[0].phase;
    return p != TouchPhase::Ended && p != TouchPhase::Canceled;
}
bool Input::PrimaryUp() {
    if (GetMouseButtonUp(0)) return true;
    if (S().touches.empty()) return false;
    TouchPhase p = S().touches[0].phase;
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}
// A touch takes precedence over the mouse. In the frame it ends it is still listed, so the release
// position can be read together with PrimaryUp.
Vec2 Input::PrimaryPosition() {
    return S().touches.empty() ? S().mousePos : S().touches[0].position;
}

bool Input::multiTouchEnabled() {
    return S().multiTouch;
}
// The touch list changes only at the next BeginFrame.
void Input::SetMultiTouchEnabled(bool on) {
    S().multiTouch = on;
}

void Input::InjectTouchDown(int fingerId, Vec2 p) {
    S().queue.push_back({EventKind::TouchDown, fingerId, p, true});
}
void Input::InjectTouchMove(int fingerId, Vec2 p) {
    S().queue.push_back({EventKind::TouchMove, fingerId, p, true});
}
void Input::InjectTouchUp(int fingerId, Vec2 p) {
    S().queue.push_back({EventKind::TouchUp, fingerId, p, false});
}
void Input::InjectTouchCancel(int fingerId) {
    S().queue.push_back({EventKind::TouchCancel, fingerId, {}, false});
}
void Input::InjectMouseButton(int button, bool down) {
    S().queue.push_back({EventKind::MouseButton, button, {}, down});
}
void Input::InjectMousePosition(Vec2 p) {
    S().queue.push_back({EventKind::MouseMove, 0, p, false});
}
void Input::InjectScroll(Vec2 d) {
    S().queue.push_back({EventKind::Scroll, 0, d, false});
}
void Input::InjectText(std::string text) {
    RawEvent e{EventKind::Text, 0, {}, false, {}};
    e.text = std::move(text);
    S().queue.push_back(std::move(e));
}
const std::string& Input::inputString() {
    return S().inputString;
}
void Input::InjectKey(KeyCode key, bool down) {
    S().queue.push_back({EventKind::Key, static_cast<int>(key), {}, down});
}

// Also drops events still waiting in the queue and turns multitouch back on.
void Input::Reset() {
    S() = InputState{};
}

}  // namespace engine
