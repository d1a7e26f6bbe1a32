// Rectangles of the UI. A rect transform replaces the object's plain transform and places the
// object inside its parent's rectangle: anchors (normalised points of the parent's rect), a pivot
// (normalised point of its own rect), an anchored position (pivot relative to the anchors) and a
// size delta (size beyond the anchors' span).
//
// The anchored values are kept: when the parent's rect changes size, children keep their anchored
// position and size delta and their local position follows. Setting the local or world position
// directly (Transform::SetLocalPosition, SetPosition, Translate) moves the anchored position with
// it. Re-parenting with worldPositionStays = false keeps the anchored values; with true it keeps
// the world position. A rect transform whose parent has no rect transform measures against an
// empty rect at the parent's origin.
#pragma once

#include <array>

#include "engine/core/geometry.h"
#include "engine/core/transform.h"

namespace engine {

class Camera;

class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform, "Engine.RectTransform")
  public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 v);
    Vec3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z}; }
    void SetAnchoredPosition3D(Vec3 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v);
    Vec2 pivot() const { return pivot_; }
    // Keeps the anchored position, so the rect moves around the new pivot.
    void SetPivot(Vec2 v);
    // Lower-left corner relative to the lower-left anchor; upper-right relative to the upper-right.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 v);

    // The rect in this object's local space (the pivot at the origin).
    Rect rect() const;
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    // The parent's rect (empty without a rect transform parent).
    Rect parentRect() const;

    // Corners bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vec3, 4>& corners) const;
    void GetWorldCorners(std::array<Vec3, 4>& corners) const;
    // World-space box of the corners, flattened to x and y.
    Rect worldRect() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to that parent edge, inset from it, with the given size along the edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Recomputes this and every descendant's local position from the anchored values.
    void ForceUpdateRectTransforms();
    // Grows with every change of any rect's anchors, size or pivot (a size can change without a
    // move): with Transform::latestChangeStamp it tells the UI that no rect changed.
    static uint64_t latestRectStamp();

    void Reflect(Reflector& r) override;

  protected:
    void OnTransformChanged() override;

  private:
    Vec2 AnchorReference() const;
    void ApplyPosition();
    void ApplySubtree();
    void RectChanged();
    void Synced();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 pivot_{0.5f, 0.5f};

    // What the local position and parent were after the last sync, to tell a direct move from a
    // re-parent or an ancestor's move.
    Vec3 syncedLocal_;
    Transform* syncedParent_ = nullptr;
    bool synced_ = false;
    bool fromData_ = false;
    bool applying_ = false;
};

// Screen-point tests and conversions for rect transforms. A null camera means an overlay canvas
// (world units are screen pixels); otherwise points go through the camera's ray.
class RectTransformUtility {
  public:
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint,
                                             const Camera* cam = nullptr);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                   const Camera* cam, Vec2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                   const Camera* cam, Vec3& worldPoint);
    static Vec2 WorldToScreenPoint(const Camera* cam, Vec3 worldPoint);
    // The screen-space box of the rect's corners.
    static Rect ScreenRect(const RectTransform* rect, const Camera* cam = nullptr);
};

}  // namespace engine
