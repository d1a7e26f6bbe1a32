/*
 * Moves a content rect inside a view rect and keeps scroll bars and listeners in step. Pointer and
 * wheel handlers set the content's anchored position, while LateUpdate adds inertia and edge
 * return, then reports changes. Nearly all of it rests on two boxes in the view's local space,
 * which UpdateBounds refreshes and CalculateOffset compares. They are cached, so refresh them
 * before a calculation and after a move. Scroll bars feed back through SetNormalizedPosition, and
 * LateUpdate writes their size and value without notifying.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
// Turns an overshoot into a smaller one that grows ever more slowly and stays below viewSize, with
// the sign of over. For 100 units past the edge of a 200 unit view: 100 * 0.55 / 200 = 0.275, and
// (1 - 1 / 1.275) * 200 is about 43.
float RubberDelta(float over, float viewSize) {
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / std::max(viewSize, 1e-4f) + 1.0f)) * viewSize *
           mathf::Sign(over);
}
float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Get(Vec3 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

// Can return null when no viewport is set and this object has a plain transform.
RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.Get();
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::OnEnable() {
    if (Scrollbar* h = horizontalScrollbar.Get())
        hToken_ =
            h->onValueChanged.AddListener(this, [this](float v) { SetHorizontalNormalizedPosition(v); });
    if (Scrollbar* v = verticalScrollbar.Get())
        vToken_ = v->onValueChanged.AddListener(this, [this](float x) { SetVerticalNormalizedPosition(x); });
}

// Clears the drag and the velocity too, so the content doesn't glide on when the object is enabled
// again.
void ScrollRect::OnDisable() {
    if (Scrollbar* h = horizontalScrollbar.Get()) h->onValueChanged.RemoveListener(hToken_);
    if (Scrollbar* v = verticalScrollbar.Get()) v->onValueChanged.RemoveListener(vToken_);
    dragging_ = scrolling_ = false;
    velocity_ = Vec2();
}

// Both boxes are measured in the view's local space, so they can be compared even if the content
// is rotated or scaled against the view.
void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = Bounds(Vec3(vr.center().x, vr.center().y, 0), Vec3(vr.width, vr.height, 0));
    if (!c) {
        contentBounds_ = Bounds();
        return;
    }
    std::array<Vec3, 4> corners;
    c->GetWorldCorners(corners);
    // Starts the box from a real corner; starting from zero would stretch it to the view's pivot.
    Vec3 mn = view->InverseTransformPoint(corners[0]), mx = mn;
    for (const Vec3& w : corners) {
        Vec3 l = view->InverseTransformPoint(w);
        mn = Vec3::Min(mn, l);
        mx = Vec3::Max(mx, l);
    }
    contentBounds_.SetMinMax(mn, mx);
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vec3 size = contentBounds_.size(), pos = contentBounds_.center;
    Vec2 pivot = c->pivot();
    Vec3 excess = viewBounds_.size() - size;
    if (excess.x > 0.0f) {
        // The padding keeps the pivot's side in place. With a view of 0..100, content at 0..40 and
        // pivot 0, the excess is 60 and the centre moves from 20 to 50, giving 0..100: the left
        // edge holds and the box grows to the right.
        pos.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0.0f) {
        pos.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = Bounds(pos, size);
}

// Returns the correction that brings the content back to the edge if it were moved by delta, or
// zero if it would still cover the view. With a view of 0..100 and content of -20..180, a delta of
// 50 gives 30..230, so the offset is -30.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vec3 mn = contentBounds_.min(), mx = contentBounds_.max();
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        if (mn.x > viewBounds_.min().x)
            offset.x = viewBounds_.min().x - mn.x;
        else if (mx.x < viewBounds_.max().x)
            offset.x = viewBounds_.max().x - mx.x;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        if (mx.y < viewBounds_.max().y)
            offset.y = viewBounds_.max().y - mx.y;
        else if (mn.y > viewBounds_.min().y)
            offset.y = viewBounds_.min().y - mn.y;
    }
    return offset;
}

// Axes that are switched off keep their present position. The bounds are refreshed here because
// callers go on to use them after the move.
void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition().x;
    if (!vertical) p.y = c->anchoredPosition().y;
    if (!(p == c->anchoredPosition())) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // Content that fits has no hidden part to divide by, so the answer is just one end or the
    // other.
    if (cs <= vs || mathf::Approximately(cs, vs))
        return viewBounds_.min().x > contentBounds_.min().x ? 1.0f : 0.0f;
    // With a view of 0..100 and content of -50..150, this is 50 / (200 - 100) = 0.5.
    return (viewBounds_.min().x - contentBounds_.min().x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || mathf::Approximately(cs, vs))
        return viewBounds_.min().y > contentBounds_.min().y ? 1.0f : 0.0f;
    return (viewBounds_.min().y - contentBounds_.min().y) / (cs - vs);
}

Vec2 ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

// Finds where the content's lower edge must lie and shifts the anchored position by the
// difference. With a view starting at 0, 100 units hidden and value 0.25, that edge belongs at
// -25; if it is at -50, the content moves by +25. The value isn't clamped, and the horizontal and
// vertical switches aren't consulted.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float hidden = Get(contentBounds_.size(), axis) - Get(viewBounds_.size(), axis);
    float contentMin = Get(viewBounds_.min(), axis) - value * hidden;
    Vec2 ap = c->anchoredPosition();
    float target = Get(ap, axis) + contentMin - Get(contentBounds_.min(), axis);
    if (std::fabs(Get(ap, axis) - target) > 0.01f) {
        At(ap, axis) = target;
        c->SetAnchoredPosition(ap);
        // Stops the glide on this axis, or inertia would carry the content away from the position
        // just set.
        At(velocity_, axis) = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        float cs = contentBounds_.size().x;
        // The handle shows the visible share of the content and shrinks while overscrolled: a view
        // of 100 over content of 400 gives 0.25, but 0.2 when 20 units past the edge.
        h->SetSize(cs > 0.0f ? mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / cs) : 1.0f);
        // A notifying setter would call back into SetNormalizedPosition, which can move the
        // content and stop its velocity.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        float cs = contentBounds_.size().y;
        v->SetSize(cs > 0.0f ? mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / cs) : 1.0f);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset(Vec2());
    // A non-zero offset is enough to enter, so content left outside its edges returns even without
    // velocity.
    if (!dragging_ && (!(offset == Vec2()) || !(velocity_ == Vec2())) && dt > 0.0f) {
        Vec2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && Get(offset, axis) != 0.0f) {
                float speed = Get(velocity_, axis);
                // Overshoot from the wheel gets three times the smoothing time, so it returns more
                // gently.
                float smooth = scrolling_ ? elasticity * 3.0f : elasticity;
                float cur = Get(c->anchoredPosition(), axis);
                // SmoothDamp updates speed as it goes, so it must be stored in velocity_ for the
                // next frame to continue the same motion.
                At(pos, axis) = mathf::SmoothDamp(cur, cur + Get(offset, axis), speed, smooth, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // The rate is the share of velocity left after one second, so the slowdown doesn't
                // depend on frame rate: 0.135 leaves 13.5% after a second in any number of steps.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(Get(velocity_, axis)) < 1.0f) At(velocity_, axis) = 0.0f;
                At(pos, axis) += Get(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Tests the proposed position before applying it, so clamped content stops at the edge
            // and never shows a frame beyond it.
            Vec2 off = CalculateOffset(pos - c->anchoredPosition());
            pos += off;
        }
        SetContentAnchoredPosition(pos);
    }
    // Blends in the drag's speed for the glide after release; at dt = 0.02 the new sample weighs
    // 20%. This must come before prevPosition_ is updated below, or the measured movement would be
    // zero.
    if (dragging_ && inertia && dt > 0.0f) {
        Vec2 nv = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, nv, dt * 10.0f);
    }
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(c->anchoredPosition() == prevPosition_)) {
        UpdateScrollbars(offset);
        // The first pass only records a baseline and raises no event.
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
        hasPrev_ = true;
    }
    scrolling_ = false;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Pressing the content stops a glide even if no drag follows.
    velocity_ = Vec2();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocal_ = Vec2();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                             pointerStartLocal_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content)
        return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position,
                                                                  e.pressEventCamera(), local))
        return;
    UpdateBounds();
    // Works from the start of the drag, not the last event, so rubber banding and clamping don't
    // build up errors.
    Vec2 pos = contentStartPosition_ + (local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(pos - content->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has put the content at the edge; this lets it out again by the damped amount.
        // An overshoot of 100 in a 200 unit view ends about 43 past the edge.
        if (offset.x != 0.0f) pos.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0.0f) pos.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Velocity is kept, so LateUpdate goes on with the glide or the return to the edge.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vec2 delta = e.scrollDelta;
    if (vertical && !horizontal) {
        // With one axis enabled, the stronger wheel direction drives it: (3, 1) on a vertical view
        // scrolls by 3.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    if (e.isScrolling()) scrolling_ = true;
    Vec2 pos = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate brings it back.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->anchoredPosition());
    SetContentAnchoredPosition(pos);
    UpdateBounds();
}

void ScrollRect::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("content", content);
    r("horizontal", horizontal);
    r("vertical", vertical);
    r("movementType", movementType);
    r("elasticity", elasticity);
    r("inertia", inertia);
    r("decelerationRate", decelerationRate);
    r("scrollSensitivity", scrollSensitivity);
    r("viewport", viewport);
    r("horizontalScrollbar", horizontalScrollbar);
    r("verticalScrollbar", verticalScrollbar);
    r("onValueChanged", onValueChanged);
}

}  // namespace engine
