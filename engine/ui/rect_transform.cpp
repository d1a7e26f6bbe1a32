/*
 * Keeps a rect's anchored values and its local position in agreement, in both directions. Setters
 * change the anchored values and push positions down through the subtree; a local position changed
 * from elsewhere arrives in OnTransformChanged, which either works the anchored position back out
 * of it or restores the position from the anchors. The pass counter and applying_ stop one
 * direction from setting off the other. Sizes are not stored but derived from the parent chain on
 * request. The utility functions at the end convert between screen points and rects.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/render/camera.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// While a layout pass runs, the transforms it moves do not react to their own change calls: the
// pass visits them in order (parents before children).
int g_pass = 0;
// Guards nest, as when RectChanged calls ApplyPosition, so this counts instead of setting a flag:
// the inner guard's exit must not end the outer pass.
struct PassGuard {
    PassGuard() { ++g_pass; }
    ~PassGuard() { --g_pass; }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;
};
}  // namespace

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};
}

// sizeDelta is added to the span between the anchors. Parent width 400, anchors 0.25 and 0.75 and
// sizeDelta -20 give 200 - 20 = 180; with equal anchors, sizeDelta is the size itself.
Vec2 RectTransform::size() const {
    Rect pr = parentRect();
    return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// The local origin is the pivot: width 100 with pivot 0.5 runs from -50 to 50.
Rect RectTransform::rect() const {
    Vec2 s = size();
    return Rect(-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y);
}

// The point in the parent's space that anchoredPosition counts from: the pivot's fraction of the
// way between the two anchors. For a parent running from -200 to 200, anchors 0.25 and 0.75 lie at
// -100 and 100, and pivot 0.5 picks 0.
Vec2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    Vec2 amin(pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y);
    Vec2 amax(pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y);
    return amin + Vec2::Scale(amax - amin, pivot_);
}

// Takes the snapshot that OnTransformChanged compares with to tell a moved transform from a
// reparented one.
void RectTransform::Synced() {
    syncedLocal_ = localPosition();
    syncedParent_ = parent();
    synced_ = true;
    fromData_ = false;
}

void RectTransform::ApplyPosition() {
    Vec2 xy = AnchorReference() + anchoredPosition_;
    Vec3 lp = localPosition();
    if (lp.x != xy.x || lp.y != xy.y) {
        PassGuard guard;
        applying_ = true;
        SetLocalPosition(Vec3(xy.x, xy.y, lp.z));
        applying_ = false;
    }
    Synced();
}

// Parents are placed before their children. The walk stops at a plain transform, since a rect
// below one doesn't take its size from this rect.
void RectTransform::ApplySubtree() {
    for (Transform* c : children()) {
        auto* rc = dynamic_cast<RectTransform*>(c);
        if (!rc) continue;
        rc->ApplyPosition();
        rc->ApplySubtree();
    }
}

namespace {
uint64_t g_rectStamp = 0;
}  // namespace

uint64_t RectTransform::latestRectStamp() {
    return g_rectStamp;
}

// Children are placed again because their anchor points depend on this rect's size and pivot. Pure
// moves don't come through here, so they leave the stamp alone.
void RectTransform::RectChanged() {
    ++g_rectStamp;
    PassGuard guard;
    ApplyPosition();
    ApplySubtree();
}

void RectTransform::OnTransformChanged() {
    if (applying_ || g_pass > 0) return;
    PassGuard guard;
    Vec3 lp = localPosition();
    bool parentChanged = parent() != syncedParent_;
    // Subtracting anchoredPosition_ from this gives back the anchor reference. With the reference
    // at 100, a local x of 130 means an anchored x of 30.
    Vec2 expected = AnchorReference() + anchoredPosition_;
    bool matches = lp.x == expected.x && lp.y == expected.y;
    if (synced_) {
        if (parentChanged) {
            // Kept local values keep the anchored values; a kept world pose keeps the world pose.
            if (lp == syncedLocal_)
                ApplyPosition();
            else
                anchoredPosition_ = Vec2(lp.x, lp.y) - (expected - anchoredPosition_);
            ApplySubtree();
        } else if (!(lp == syncedLocal_)) {
            anchoredPosition_ = Vec2(lp.x, lp.y) - (expected - anchoredPosition_);
        }
    } else {
        // First change of a new transform. Copies and scene data keep their anchored values when
        // placed under a new parent, and so does a new object moved from the scene's roots under a
        // parent (SetParent reports the change while the object is still listed as a root). A
        // transform that took over a plain one under its parent keeps its place.
        bool leavingRoots = false;
        if (parentChanged && parent()) {
            if (Scene* sc = gameObject()->scene()) leavingRoots = sc->IsListedRoot(*gameObject());
        }
        if ((fromData_ && parentChanged) || leavingRoots)
            ApplyPosition();
        else if (!matches)
            anchoredPosition_ = Vec2(lp.x, lp.y) - (expected - anchoredPosition_);
        ApplySubtree();
    }
    Synced();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    RectChanged();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    RectChanged();
}

void RectTransform::SetAnchors(Vec2 mn, Vec2 mx) {
    if (mn == anchorMin_ && mx == anchorMax_) return;
    anchorMin_ = mn;
    anchorMax_ = mx;
    RectChanged();
}

// Children are not visited: their local positions depend on this rect's size and pivot, which a
// move doesn't change.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    PassGuard guard;
    ApplyPosition();
}

void RectTransform::SetAnchoredPosition3D(Vec3 v) {
    anchoredPosition_ = Vec2(v.x, v.y);
    Vec3 lp = localPosition();
    // z is written first, because ApplyPosition keeps whatever z it finds.
    if (lp.z != v.z) {
        PassGuard guard;
        applying_ = true;
        SetLocalPosition(Vec3(lp.x, lp.y, v.z));
        applying_ = false;
    }
    PassGuard guard;
    ApplyPosition();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    RectChanged();
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    RectChanged();
}

// Distance of the lower-left corner from the lower-left anchor. Anchored 20, sizeDelta 100 and
// pivot 0.5 give -30, and offsetMax gives 70.
Vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2(1.0f - pivot_.x, 1.0f - pivot_.y));
}

// Moves the lower-left corner and leaves the opposite one in place. From -30 to -20 in that
// example, sizeDelta drops to 90 and the anchored value rises to 25, so offsetMax is still 25 + 45
// = 70.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += Vec2::Scale(d, Vec2(1.0f - pivot_.x, 1.0f - pivot_.y));
    RectChanged();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += Vec2::Scale(d, pivot_);
    RectChanged();
}

// Order: lower left, upper left, upper right, lower right.
void RectTransform::GetLocalCorners(std::array<Vec3, 4>& c) const {
    Rect r = rect();
    c[0] = Vec3(r.xMin(), r.yMin(), 0);
    c[1] = Vec3(r.xMin(), r.yMax(), 0);
    c[2] = Vec3(r.xMax(), r.yMax(), 0);
    c[3] = Vec3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(std::array<Vec3, 4>& c) const {
    GetLocalCorners(c);
    for (Vec3& p : c) p = TransformPoint(p);
}

// The bounding box along the world axes, so a rotated rect yields a box larger than itself.
Rect RectTransform::worldRect() const {
    std::array<Vec3, 4> c;
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Solves size() for sizeDelta: for size 180 in a parent of 400 with an anchor span of 0.5 it is
// 180 - 200 = -20.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Rect pr = parentRect();
    float parentSize = i == 0 ? pr.width : pr.height;
    Vec2 sd = sizeDelta_;
    float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? sd.x : sd.y) = s - parentSize * span;
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    Vec2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
    float& pv = vertical ? pivot_.y : pivot_.x;
    (vertical ? amin.y : amin.x) = anchor;
    (vertical ? amax.y : amax.x) = anchor;
    (vertical ? sd.y : sd.x) = s;
    (vertical ? ap.y : ap.x) = end ? -inset - s * (1.0f - pv) : inset + s * pv;
    anchorMin_ = amin;
    anchorMax_ = amax;
    sizeDelta_ = sd;
    anchoredPosition_ = ap;
    // The fields are set directly and applied once; separate setters would place the subtree after
    // each change.
    RectChanged();
}

void RectTransform::ForceUpdateRectTransforms() {
    RectChanged();
}

void RectTransform::Reflect(Reflector& r) {
    Transform::Reflect(r);
    r("anchorMin", anchorMin_);
    r("anchorMax", anchorMax_);
    r("anchoredPosition", anchoredPosition_);
    r("sizeDelta", sizeDelta_);
    r("pivot", pivot_);
    // Once synced, later reads leave the snapshot alone; the flag matters just for the first
    // change.
    if (!synced_) {
        // Copies and scene data bring their own anchored values; remember where they were read.
        fromData_ = true;
        syncedParent_ = parent();
    }
}

// ---- utility -----------------------------------------------------------------------------------

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 sp,
                                                              const Camera* cam, Vec3& world) {
    world = Vec3();
    if (!rect) return false;
    Vec3 origin = rect->position();
    // Without a camera, screen and world x and y are the same, so the ray starts 1000 units before
    // the rect and runs along z.
    Ray ray = cam ? cam->ScreenPointToRay(Vec3(sp.x, sp.y, 0))
                  : Ray(Vec3(sp.x, sp.y, origin.z - 1000.0f), Vec3::Forward());
    Plane plane(rect->rotation() * Vec3::Back(), origin);
    float enter = 0.0f;
    // The plane has no edges, so a point outside the rect still succeeds;
    // RectangleContainsScreenPoint adds the bounds test.
    if (!plane.Raycast(ray, enter)) return false;
    world = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 sp,
                                                              const Camera* cam, Vec2& local) {
    local = Vec2();
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, cam, world)) return false;
    Vec3 l = rect->InverseTransformPoint(world);
    local = Vec2(l.x, l.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vec2 sp,
                                                        const Camera* cam) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, local)) return false;
    // Tested in local space, so the rect's rotation and scale are already accounted for.
    return rect->rect().Contains(local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vec3 p) {
    if (!cam) return Vec2(p.x, p.y);
    Vec3 s = cam->WorldToScreenPoint(p);
    return Vec2(s.x, s.y);
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rect, const Camera* cam) {
    if (!rect) return {};
    std::array<Vec3, 4> c;
    rect->GetWorldCorners(c);
    Vec2 p0 = WorldToScreenPoint(cam, c[0]);
    float x0 = p0.x, x1 = p0.x, y0 = p0.y, y1 = p0.y;
    for (const Vec3& w : c) {
        Vec2 p = WorldToScreenPoint(cam, w);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine
