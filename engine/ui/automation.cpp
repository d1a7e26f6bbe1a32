/*
 * Finds UI objects by path and drives them in two ways. ClickObject and the functions around it
 * send pointer events to handlers at once, inside the call, while TapAt, MouseClickAt and
 * DragFinger inject raw input that the frame loop turns into events. ButtonATapReaches links the
 * two: it brings layout and draw order up to date and ray casts to see whether injected input
 * would land on the button. Both ways aim at ScreenCenterOf, so a direct event carries the
 * position a tap would have.
 */
#include "engine/ui/automation.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace engine {

// Roots are matched by name, and the rest of the path is resolved below each. When a root of the
// right name lacks the child, the search goes on to the next root or scene, so two roots named
// "UI" can each hold different children. Objects waiting for destruction count as absent, both as
// root and as result.
GameObject* FindObjectByPath(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty() || !Engine::isRunning()) return nullptr;
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Scene* s : Engine::Get().LoadedScenes()) {
        for (GameObject* root : s->roots()) {
            if (root->name() != head || root->isDestroyPending()) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform()->Find(path.substr(slash + 1))) {
                if (!t->gameObject()->isDestroyPending()) return t->gameObject();
            }
        }
    }
    return nullptr;
}

namespace {
// Builds a left button event as if pressed and released on one spot. Without a rect transform the
// position stays at the origin, so handlers that read positions get no useful point from such an
// object.
PointerEventData MakeEvent(GameObject* go) {
    PointerEventData e;
    e.pointerId = 0;
    e.button = PointerEventData::InputButton::Left;
    auto* rt = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
    e.position = rt ? ScreenCenterOf(rt) : Vec2();
    e.pressPosition = e.position;
    e.pointerCurrentRaycast.gameObject = go;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    e.eligibleForClick = true;
    e.clickCount = 1;
    e.clickTime = Engine::isRunning() ? Time::unscaledTime() : 0.0f;
    return e;
}
}  // namespace

// The result tells whether a handler was found, not whether it acted on the press.
bool PointerDownOn(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    PointerEventData e = MakeEvent(go);
    GameObject* handler = ExecuteEvents::GetEventHandler<IPointerDownHandler>(go);
    ExecuteEvents::Execute<IPointerDownHandler>(handler, e);
    return handler != nullptr;
}

// The handler is looked up afresh, not remembered from PointerDownOn, so a hierarchy changed
// between the two calls can send the release elsewhere.
bool PointerUpOn(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    PointerEventData e = MakeEvent(go);
    GameObject* handler = ExecuteEvents::GetEventHandler<IPointerUpHandler>(go);
    ExecuteEvents::Execute<IPointerUpHandler>(handler, e);
    return handler != nullptr;
}

bool ClickObject(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    // A handle, not a raw pointer: a handler below may destroy the object in the middle of the
    // sequence.
    Ref<GameObject> keep(go);
    PointerEventData e = MakeEvent(go);
    // Enter goes to the object and then to each ancestor up to the root; the same list drives the
    // exit events at the end.
    for (Transform* t = go->transform(); t; t = t->parent()) {
        e.hovered.emplace_back(t->gameObject());
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), e);
        if (!keep) return false;
    }
    e.pointerEnter = go;
    // Handlers may remove objects at once: read them through handles after every call.
    Ref<GameObject> pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(go, e);
    Ref<GameObject> click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(keep.Get());
    // With no down handler in the hierarchy, the click handler stands in as the pressed object and
    // still gets its release.
    if (!pressed) pressed = click;
    e.pointerPress = pressed;
    e.pointerClick = click;
    if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed.Get(), e);
    bool clicked = false;
    // The down and up handlers may have moved or removed things, so the click is sent only if the
    // object still resolves to the same click handler.
    if (click && keep && ExecuteEvents::GetEventHandler<IPointerClickHandler>(keep.Get()) == click.Get())
        clicked = ExecuteEvents::Execute<IPointerClickHandler>(click.Get(), e);
    for (auto& h : e.hovered) {
        if (h) ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), e);
    }
    return clicked;
}

namespace {
// The enabled, interactable button at the path, with the event system on; null with the reason.
Button* ClickableButton(std::string_view path, std::string& why) {
    GameObject* go = FindObjectByPath(path);
    std::string p(path);
    if (!go) {
        why = "no object at '" + p + "'";
        return nullptr;
    }
    if (!go->activeInHierarchy()) {
        why = "'" + p + "' is not active";
        return nullptr;
    }
    Button* b = go->GetComponent<Button>();
    if (!b || !b->isActiveAndEnabled()) {
        why = "'" + p + "' has no enabled button";
        return nullptr;
    }
    if (!b->isInteractable()) {
        why = "the button at '" + p + "' is not interactable";
        return nullptr;
    }
    if (Engine::isRunning() && !Engine::Get().GetSystem<UISystem>().eventsEnabled()) {
        why = "the event system is disabled";
        return nullptr;
    }
    return b;
}
}  // namespace

bool ClickButtonByPath(std::string_view path) {
    std::string why;
    Button* b = ClickableButton(path, why);
    if (!b) {
        Log::Error("ClickButtonByPath: " + why);
        return false;
    }
    return ClickObject(b->gameObject());
}

Button* ButtonATapReaches(std::string_view path, Vec2& centre, std::string& why) {
    Button* b = ClickableButton(path, why);
    if (!b || !Engine::isRunning()) return nullptr;
    // The order the next input phase will see, with what changed since the last frame.
    UISystem& uiSystem = UISystem::Get();
    uiSystem.UpdateCanvases();
    uiSystem.RunLayouts();
    uiSystem.BuildDrawList();
    // Taken after the layouts have run, since they can move the button.
    centre = ScreenCenterOf(dynamic_cast<RectTransform*>(b->transform()));
    RaycastResult hit;
    GameObject* top = uiSystem.Raycast(centre, hit) ? hit.gameObject.Get() : nullptr;
    // The topmost hit may be a child of the button, such as an image, so compare the object that
    // would handle the click, not the hit itself.
    GameObject* handler = top ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(top) : nullptr;
    if (handler == b->gameObject()) return b;
    why = "'" + std::string(path) + "' is covered by " +
          (top ? "'" + top->Path() + "'" : "nothing that takes taps");
    return nullptr;
}

void TapAt(Vec2 p, int fingerId) {
    // The input phase spreads a press and a release over two frames.
    Input::InjectTouchDown(fingerId, p);
    Input::InjectTouchUp(fingerId, p);
}

void MouseClickAt(Vec2 p) {
    Input::InjectMousePosition(p);
    Input::InjectMouseButton(0, true);
    Input::InjectMouseButton(0, false);
}

void DragFinger(Vec2 from, Vec2 to, int frames, int fingerId) {
    // At least one move step, so the finger arrives at the end point before it lifts.
    if (frames < 1) frames = 1;
    Input::InjectTouchDown(fingerId, from);
    Engine::Get().Frame();
    for (int i = 1; i <= frames; ++i) {
        // Dividing by `frames` makes the last step land exactly on `to`: from x 0 to 100 in 4
        // frames, the moves go to 25, 50, 75 and 100.
        Input::InjectTouchMove(fingerId,
                               Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        Engine::Get().Frame();
    }
    // Only queued: unlike the press and the moves, the release waits for the next frame the caller
    // runs.
    Input::InjectTouchUp(fingerId, to);
}

Vec2 ScreenCenterOf(const RectTransform* rect) {
    if (!rect) return {};
    Canvas* c = Canvas::Of(rect->gameObject());
    Camera* cam = c ? c->eventCamera() : nullptr;
    // The rect's centre is in local space and depends on the pivot: a 100 x 40 rect with pivot (0,
    // 0) has it at (50, 20), not at the origin.
    Vec3 centre = rect->TransformPoint(Vec3(rect->rect().center().x, rect->rect().center().y, 0));
    return RectTransformUtility::WorldToScreenPoint(cam, centre);
}

void SetPointerOverUIOverride(std::optional<bool> over) {
    if (Engine::isRunning()) UISystem::Get().SetPointerOverUIOverride(over);
}

}  // namespace engine
