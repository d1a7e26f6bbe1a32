// Scroll views: a content rect moved inside a viewport by dragging and the scroll wheel, with
// elastic or clamped edges, inertia (in real time) and optional scroll bars.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/event_data.h"
#include "engine/ui/selectable.h"

namespace engine {

// Handlers and LateUpdate share the cached bounds, the velocity and the drag state below. Movement
// while dragging comes from OnDrag; otherwise LateUpdate moves the content.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect, "Engine.ScrollRect")
  public:
    // Elastic lets content pass its edges and springs it back, Clamped stops it there, and
    // Unrestricted has no edges.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Smoothing time of the return to the edge, in seconds; used by Elastic only.
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    // Unset: this object's rect.
    Ref<RectTransform> viewport;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    // Raised from LateUpdate with the normalized position when the bounds or the content's
    // position changed, so several moves in a frame give one event.
    SceneEvent<Vec2> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    // In anchored units per second. Without inertia, LateUpdate drops it to zero unless an elastic
    // return is using it.
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vec2(); }

    // 0 shows the content's left / bottom edge, 1 its right / top edge.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void Reflect(Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars(Vec2 offset);

    Bounds viewBounds_;
    Bounds contentBounds_;
    // State at the last report, compared in LateUpdate to find changes.
    Bounds prevViewBounds_;
    Bounds prevContentBounds_;
    Vec2 prevPosition_;
    Vec2 velocity_;
    // Pointer in the view's local space and content position when the drag began; OnDrag measures
    // from this pair.
    Vec2 pointerStartLocal_;
    Vec2 contentStartPosition_;
    bool dragging_ = false;
    // Set by OnScroll and cleared at the end of LateUpdate.
    bool scrolling_ = false;
    bool hasPrev_ = false;
    EventToken hToken_, vToken_;
};

}  // namespace engine
