// Pointer events: the event records, the handler interfaces any component may implement, and
// ExecuteEvents, which delivers an event to the handlers of an object (also from code).
//
//     class Backdrop : public engine::Component, public engine::IPointerDownHandler {
//         ENGINE_COMPONENT(Backdrop, "Demo.Backdrop")
//     public:
//         void OnPointerDown(engine::PointerEventData& e) override { ... }
//     };
//
// An event goes to every active and enabled component of the target object that implements the
// handler, in component order. Exceptions thrown by a handler are logged and the next one runs.
#pragma once

#include <array>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/render/camera.h"

namespace engine {

class EventSystem;

struct BaseEventData {
    virtual ~BaseEventData() = default;
    bool used = false;
    void Use() { used = true; }
    void Reset() { used = false; }
    // The object the event system has selected (see EventSystem).
    GameObject* selectedObject() const;
};

struct RaycastResult {
    Ref<GameObject> gameObject;
    // Hit distance along the camera ray (0 for overlay canvases).
    float distance = 0.0f;
    // Draw order of the hit graphic.
    int depth = 0;
    int sortingOrder = 0;
    Vec3 worldPosition;
    Vec2 screenPosition;
    Ref<Camera> eventCamera;
    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult(); }
};

struct PointerEventData : BaseEventData {
    enum class InputButton { Left, Right, Middle };

    // Touches: the finger id. Mouse: -1 left, -2 right, -3 middle.
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 scrollDelta;
    float clickTime = 0.0f;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    InputButton button = InputButton::Left;

    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerClick;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // Objects the pointer is inside of (the entered object and its ancestors).
    std::vector<Ref<GameObject>> hovered;

    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.Get(); }
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.Get(); }
    bool isPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool isScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

// ---- handler interfaces ------------------------------------------------------------------------

#define ENGINE_POINTER_HANDLER(Name, Method, Data)            \
    class Name {                                              \
      public:                                                 \
        using EventData = Data;                               \
        virtual ~Name() = default;                            \
        virtual void Method(Data& eventData) = 0;             \
        static void Invoke(Name& h, Data& d) { h.Method(d); } \
    };

ENGINE_POINTER_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
ENGINE_POINTER_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
ENGINE_POINTER_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
ENGINE_POINTER_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
ENGINE_POINTER_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
ENGINE_POINTER_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
ENGINE_POINTER_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
ENGINE_POINTER_HANDLER(IDragHandler, OnDrag, PointerEventData)
ENGINE_POINTER_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
ENGINE_POINTER_HANDLER(IDropHandler, OnDrop, PointerEventData)
ENGINE_POINTER_HANDLER(IScrollHandler, OnScroll, PointerEventData)
ENGINE_POINTER_HANDLER(ISelectHandler, OnSelect, BaseEventData)
ENGINE_POINTER_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
ENGINE_POINTER_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
ENGINE_POINTER_HANDLER(ICancelHandler, OnCancel, BaseEventData)
ENGINE_POINTER_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)
#undef ENGINE_POINTER_HANDLER

// ---- delivery --------------------------------------------------------------------------------

namespace ExecuteEvents {

namespace detail {
// The handlers of one object, gathered before any runs (a handler may change the object).
template <class H>
struct HandlerList {
    std::array<Ref<Component>, 8> fixed;
    std::vector<Ref<Component>> more;
    size_t count = 0;
    void Add(Component* c) {
        if (count < fixed.size())
            fixed[count] = Ref<Component>(c);
        else
            more.emplace_back(c);
        ++count;
    }
    Component* Get(size_t i) const {
        return i < fixed.size() ? fixed[i].Get() : more[i - fixed.size()].Get();
    }
};
}  // namespace detail

template <class H>
bool CanHandleEvent(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components()) {
        if (c->isActiveAndEnabled() && !c->isDestroyPending() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}

// Runs the handler on every eligible component of target; true when at least one ran.
template <class H>
bool Execute(GameObject* target, typename H::EventData& data) {
    if (!target || !target->activeInHierarchy()) return false;
    detail::HandlerList<H> list;
    for (const auto& c : target->components()) {
        if (c->isActiveAndEnabled() && !c->isDestroyPending() && dynamic_cast<H*>(c.get())) list.Add(c.get());
    }
    for (size_t i = 0; i < list.count; ++i) {
        Component* c = list.Get(i);
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            H::Invoke(*dynamic_cast<H*>(c), data);
        } catch (const std::exception& e) {
            Log::Error(e.what(), c);
        }
    }
    return list.count > 0;
}

// The first object from `root` upwards that has a handler (null when none).
template <class H>
GameObject* GetEventHandler(GameObject* root) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
        if (CanHandleEvent<H>(t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

// Delivers to the first object from `root` upwards that handles the event; returns it, or null
// when none handles it or a handler removed it at once.
template <class H>
GameObject* ExecuteHierarchy(GameObject* root, typename H::EventData& data) {
    GameObject* go = GetEventHandler<H>(root);
    if (!go) return nullptr;
    Ref<GameObject> handler(go);
    Execute<H>(go, data);
    return handler.Get();
}

}  // namespace ExecuteEvents

}  // namespace engine
