// Driving the UI from the headless runner's script and from tests.
//
// ClickButtonByPath and a tap over the same button reach the same handlers: the click goes
// through the event system's path (enter, down, up, click, exit on the button's object), at once;
// a tap is injected input that the next frames process like a finger.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

// The object at "Root/Child/Leaf" in the loaded scenes (inactive ones included, the first root of
// that name whose path resolves); a leading '/' is ignored. Null when there is none.
GameObject* FindObjectByPath(std::string_view objectPath);

// Presses the button at the path as a tap would, now. Needs an object active in the hierarchy with
// an enabled, interactable button; otherwise logs why and returns false.
bool ClickButtonByPath(std::string_view objectPath);

// The button at the path when a tap at its centre would click it (the same checks, then the UI
// ray cast at that point finds the button's object on top); otherwise null and why not, naming
// what covers it. `centre` is set to the screen point of its centre.
Button* ButtonATapReaches(std::string_view objectPath, Vec2& centre, std::string& why);

// A finger tap at a screen point: down in the next frame, up in the one after.
void TapAt(Vec2 screenPoint, int fingerId = 0);
// The same with mouse button 0 (the pointer moves there first).
void MouseClickAt(Vec2 screenPoint);
// A drag of a finger from one point to another over `frames` frames (then up).
void DragFinger(Vec2 from, Vec2 to, int frames, int fingerId = 0);

// The screen point at the centre of a rect (through its canvas's camera).
Vec2 ScreenCenterOf(const RectTransform* rect);

// Sends what a press on the object would, through its handlers: down (then up, then click).
bool PointerDownOn(GameObject* go);
bool PointerUpOn(GameObject* go);
bool ClickObject(GameObject* go);

// Forces the answer of "is the pointer over the UI" (nullopt: real hit tests).
void SetPointerOverUIOverride(std::optional<bool> over);

}  // namespace engine
