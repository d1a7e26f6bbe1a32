// The UI system (an engine::System) and the EventSystem component.
//
// Every frame, in the input phase (systems' OnInput, order 100: after the frame's input state
// is built, before Starts and Update), the UI system refreshes root canvases and layouts, builds
// the draw order of all graphics, ray-casts each pointer against it front to back and delivers
// enter/exit/down/up/click/drag/scroll events; then it sends per-collider pointer events (see
// collider_pointer.h). Touches are processed when there are any, else the mouse. In the render
// phase it refreshes canvases and layouts again and rebuilds the draw list the backend reads; the
// next input phase reuses that list unless something it derives from changed meanwhile.
//
// Draw order: overlay canvases above camera and world canvases; among those, camera depth, then
// sorting layer, then sortingOrder, then the order canvases were enabled; within a canvas,
// depth-first sibling order (later siblings on top). Nested canvases with overrideSorting sort
// like roots.
//
// Events flow while no EventSystem component exists, or while the current one is enabled.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"

namespace engine {

class LayoutController;
class ColliderPointerState;

class UISystem : public System {
  public:
    UISystem();
    ~UISystem() override;
    static UISystem& Get();

    int Order() const override { return 100; }
    void OnInput() override;
    void OnRender() override;

    // ---- registration (the components call these) ----
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    void AddLayout(LayoutController* l, Component* owner);
    void RemoveLayout(LayoutController* l);
    void AddFade(Graphic* g);

    // ---- passes ----
    void UpdateCanvases();
    void RunLayouts(const RectTransform* root = nullptr);
    void BuildDrawList();

    struct DrawItem {
        Ref<Graphic> graphic;
        Canvas* sortingCanvas = nullptr;  // the root (or overriding) canvas it is drawn with
        float alpha = 1.0f;               // canvas-group alpha
        bool clipped = false;
        Rect clip;  // world-space clip rect of enclosing masks
    };
    // Back to front, as of the last pass.
    const std::vector<DrawItem>& drawList() const { return drawList_; }

    // ---- ray casts ----
    // The front-most graphic under the point; false when none.
    bool Raycast(Vec2 screenPoint, RaycastResult& out);
    // Every graphic under the point, front first.
    void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out);

    // ---- pointers ----
    // Pointer 0 and -1 mean the primary pointer: the first touch while there is one, else the
    // mouse. Other ids are finger ids (or -2, -3 for the other mouse buttons).
    bool IsPointerOverUI(int pointerId);
    // Replaces real hit tests for IsPointerOverUI (headless scripts); nullopt restores them.
    void SetPointerOverUIOverride(std::optional<bool> over) { overUIOverride_ = over; }
    PointerEventData* FindPointer(int pointerId);
    bool eventsEnabled() const;
    int dragThreshold() const;

    GameObject* selectedObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* go, BaseEventData* data = nullptr);

  private:
    struct Pointer {
        PointerEventData data;
        bool inUse = false;
        int64_t releasedFrame = -1;
    };
    PointerEventData& GetPointer(int id, bool& created);
    void ProcessTouches();
    void ProcessMouse();
    void ProcessPress(PointerEventData& pe, bool pressed, bool released, bool isTouch);
    void ProcessMove(PointerEventData& pe);
    void ProcessDrag(PointerEventData& pe);
    void HandlePointerExitAndEnter(PointerEventData& pe, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* over, BaseEventData& data);
    void Walk(GameObject& go, Canvas* sortingCanvas, float alpha, bool clipped, Rect clip);
    void AdvanceFades();
    // The root and overriding canvases in draw order, with what sorts them, into `out`.
    struct CanvasKey {
        Canvas* canvas;
        int overlay;
        float cameraDepth;
        int layer;
        int order;
        bool operator==(const CanvasKey&) const = default;
    };
    void SortCanvases(std::vector<CanvasKey>& out) const;
    // Whether anything the draw list derives from changed since it was built.
    bool DrawListStale();

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sortingCanvases_;
    struct LayoutEntry {
        LayoutController* controller;
        Component* owner;
        int depth;
        bool group;  // groups place children after the fitters of the same rect sized it
    };
    std::vector<LayoutEntry> layouts_;
    std::vector<DrawItem> drawList_;
    // What the draw list was built from: the input phase reuses the render phase's list when
    // nothing changed in between (no object, component, pose or rect, nor a canvas's order).
    struct BuiltFrom {
        uint64_t hierarchy = ~0ull, poses = 0, rects = 0;
        std::vector<CanvasKey> canvases;
    } built_;
    std::vector<CanvasKey> scratchKeys_;
    std::vector<Ref<Graphic>> fades_;
    std::vector<std::unique_ptr<Pointer>> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    std::optional<bool> overUIOverride_;
    int drawCounter_ = 0;
    uint64_t canvasStamp_ = 0;
    std::unique_ptr<ColliderPointerState> colliderPointer_;
};

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem, "Engine.EventSystem")
  public:
    ~EventSystem() override;

    // The first enabled event system on an active object; null when there is none.
    static EventSystem* current();

    // Pixels a pointer must move before a drag begins.
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    Ref<GameObject> firstSelectedGameObject;

    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* go);
    bool alreadySelecting() const { return false; }
    // See UISystem::IsPointerOverUI; the default is the primary pointer.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& out) const;

    void Reflect(Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    bool registered_ = false;
};

}  // namespace engine
