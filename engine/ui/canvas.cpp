/*
 * Keeps canvases registered with the UI system, sizes root canvases to the screen or camera, and
 * answers what canvas groups allow. A CanvasScaler computes a scale factor and hands it to its
 * Canvas through SetScaleFactor, and UpdateRootRect turns that factor into the root's size,
 * position and scale. Nested canvases skip this step and follow their parents. Canvas and group
 * lookups walk up the transform parents at each call and cache nothing, so they follow changes to
 * the hierarchy.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"

namespace engine {

// ---- canvas ----------------------------------------------------------------------------------

Canvas::~Canvas() {
    // Covers a canvas destroyed without OnDisable, which clears the flag. FindSystem may find
    // nothing during shutdown, hence the check.
    if (registered_ && Engine::isRunning()) {
        if (auto* s = Engine::Get().FindSystem<UISystem>()) s->RemoveCanvas(this);
    }
}

void Canvas::Awake() {
    // The sizing code needs a rect transform, so an object with a plain transform gets one here.
    if (!dynamic_cast<RectTransform*>(transform())) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UISystem::Get().AddCanvas(this);
    registered_ = true;
    // The scale comes first so that the rect is computed with it. UpdateRootRect is still called
    // afterwards, because SetScaleFactor returns early when the factor has not changed.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Handle();
    UpdateRootRect();
}

void Canvas::OnDisable() {
    if (!registered_) return;
    if (auto* s = Engine::Get().FindSystem<UISystem>()) s->RemoveCanvas(this);
    registered_ = false;
}

void Canvas::SetScaleFactor(float f) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // UpdateRootRect divides by this factor.
    if (!(f > 0.0f) || f == scaleFactor_) return;
    scaleFactor_ = f;
    UpdateRootRect();
}

// Only enabled canvases above count: under a disabled parent canvas, this one becomes a root and
// is sized as one.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        Canvas* c = t->gameObject()->GetComponent<Canvas>();
        if (c && c->isActiveAndEnabled()) return false;
    }
    return true;
}

// Keeps overwriting `top` on the way up, so the outermost enabled canvas wins; without one above,
// the canvas is its own root.
Canvas* Canvas::rootCanvas() const {
    Canvas* top = const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        Canvas* c = t->gameObject()->GetComponent<Canvas>();
        if (c && c->isActiveAndEnabled()) top = c;
    }
    return top;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

// The root's render mode decides, whatever a nested canvas has set. Null means that canvas
// coordinates are already screen pixels, which also holds for camera mode without a camera, since
// UpdateRootRect then lays the canvas out as an overlay.
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera.Get();
        case RenderMode::WorldSpace:
            return root->worldCamera ? root->worldCamera.Get() : Camera::main();
    }
    return nullptr;
}

Vec2 Canvas::renderingDisplaySize() const {
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
        Rect p = worldCamera->pixelRect();
        return {p.width, p.height};
    }
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Size times scale covers the display. As an overlay on a 2160 x 3840 screen with factor 2, the
// rect is 1080 x 1920 units, scaled by 2 and centred at (1080, 1920).
void Canvas::UpdateRootRect() {
    RectTransform* rt = rectTransform();
    if (!rt || !isActiveAndEnabled() || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    float s = scaleFactor_;
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    Vec3 position, scale;
    Quat rotation;
    Vec2 size;
    if (!cam) {
        auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        size = Vec2(w / s, h / s);
        position = Vec3(w * 0.5f, h * 0.5f, 0.0f);
        scale = Vec3(s, s, s);
    } else {
        Rect p = cam->pixelRect();
        size = Vec2(p.width / s, p.height / s);
        // The height of the camera's view in world units: fixed for an orthographic camera,
        // growing with the plane distance for a perspective one.
        float viewHeight = cam->orthographic
                               ? 2.0f * cam->orthographicSize
                               : 2.0f * planeDistance * std::tan(cam->fieldOfView * mathf::kDeg2Rad * 0.5f);
        // World units per canvas unit. With a view 10 units high, 1000 pixels and factor 2, k is
        // 0.02; the canvas is 500 units high, and 500 * 0.02 fills the 10. An empty pixel rect
        // falls back to 1 instead of dividing by zero.
        float k = p.height > 0.0f ? viewHeight / p.height * s : 1.0f;
        position = cam->ViewportToWorldPoint(Vec3(0.5f, 0.5f, planeDistance));
        rotation = cam->transform()->rotation();
        scale = Vec3(k, k, k);
    }
    // Both anchors on one point make the size delta the full size, independent of any parent.
    rt->SetAnchors(Vec2(0, 0), Vec2(0, 0));
    rt->SetPivot(Vec2(0.5f, 0.5f));
    rt->SetSizeDelta(size);
    if (!(rt->localScale() == scale)) rt->SetLocalScale(scale);
    // Small tolerances keep rounding noise from rewriting the transform when nothing has really
    // moved.
    if (!Vec3::Approx(rt->position(), position, 1e-4f) || Quat::Angle(rt->rotation(), rotation) > 1e-3f)
        rt->SetPositionAndRotation(position, rotation);
}

// Layouts need the canvas sizes and the draw list needs the laid out rects, so the order of the
// three steps matters.
void Canvas::ForceUpdateCanvases() {
    if (!Engine::isRunning()) return;
    UISystem& s = UISystem::Get();
    s.UpdateCanvases();
    s.RunLayouts();
    s.BuildDrawList();
}

// Starts at the object itself, so a canvas on it is returned before those above. Disabled canvases
// are passed over.
Canvas* Canvas::Of(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        Canvas* c = t->gameObject()->GetComponent<Canvas>();
        if (c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

void Canvas::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("renderMode", renderMode);
    r("worldCamera", worldCamera);
    r("planeDistance", planeDistance);
    r("sortingOrder", sortingOrder);
    r("sortingLayerID", sortingLayerID);
    r("overrideSorting", overrideSorting);
    r("pixelPerfect", pixelPerfect);
    r("referencePixelsPerUnit", referencePixelsPerUnit);
}

// ---- scaler ----------------------------------------------------------------------------------

float CanvasScaler::ComputeScaleFactor(Vec2 screen, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // The floor of 1e-3 keeps the divisions and logarithms below finite when a screen or
            // reference side is zero.
            float rw = std::max(referenceResolution.x, 1e-3f), rh = std::max(referenceResolution.y, 1e-3f);
            float sw = std::max(screen.x, 1e-3f), sh = std::max(screen.y, 1e-3f);
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blending in log space treats doubling and halving as equal steps. With
                    // reference 1080 x 1920, a 2160 x 1920 screen at match 0.5 gives 2^0.5, about
                    // 1.41; twice the width with half the height gives exactly 1, where a plain
                    // average would give 1.25.
                    float lw = std::log2(sw / rw), lh = std::log2(sh / rh);
                    return std::pow(2.0f, mathf::Lerp(lw, lh, matchWidthOrHeight));
                }
                case ScreenMatchMode::Expand:
                    // The smaller ratio leaves the canvas at least as large as the reference on
                    // both axes: 2160 x 1920 against 1080 x 1920 gives 1. Shrink takes the larger,
                    // here 2, so the canvas is 1080 x 960 and never exceeds the reference.
                    return std::min(sw / rw, sh / rh);
                case ScreenMatchMode::Shrink:
                    return std::max(sw / rw, sh / rh);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            // `target` below is the number of units in an inch, so the result is pixels per unit:
            // 144 dpi in points gives 2, and 254 dpi in millimetres gives 10. A screen that
            // reports no dpi uses the fallback.
            float d = dpi > 0.0f ? dpi : fallbackScreenDPI;
            float target = 72.0f;
            switch (physicalUnit) {
                case Unit::Centimeters:
                    target = 2.54f;
                    break;
                case Unit::Millimeters:
                    target = 25.4f;
                    break;
                case Unit::Inches:
                    target = 1.0f;
                    break;
                case Unit::Points:
                    target = 72.0f;
                    break;
                case Unit::Picas:
                    target = 6.0f;
                    break;
            }
            return d / target;
        }
    }
    return 1.0f;
}

// Does nothing on nested or world space canvases, whose size does not come from the screen. It
// does not check whether the scaler is enabled; Canvas::OnEnable does that before calling.
void CanvasScaler::Handle() {
    Canvas* c = GetComponent<Canvas>();
    if (!c || !c->isRootCanvas() || c->renderMode == RenderMode::WorldSpace) return;
    c->referencePixelsPerUnit = referencePixelsPerUnit;
    c->SetScaleFactor(ComputeScaleFactor(c->renderingDisplaySize(), Screen::dpi()));
}

void CanvasScaler::OnEnable() {
    Handle();
}

void CanvasScaler::OnDisable() {
    // Without an active scaler, one canvas unit is one pixel again.
    if (Canvas* c = GetComponent<Canvas>()) c->SetScaleFactor(1.0f);
}

void CanvasScaler::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("uiScaleMode", uiScaleMode);
    r("scaleFactor", scaleFactor);
    r("referenceResolution", referenceResolution);
    r("screenMatchMode", screenMatchMode);
    r("matchWidthOrHeight", matchWidthOrHeight);
    r("referencePixelsPerUnit", referencePixelsPerUnit);
    r("physicalUnit", physicalUnit);
    r("fallbackScreenDPI", fallbackScreenDPI);
    r("defaultSpriteDPI", defaultSpriteDPI);
}

// ---- groups ----------------------------------------------------------------------------------

namespace {
// Visits enabled groups from the object upwards until `fn` returns false. A group that ignores its
// parents ends the walk only after its whole object is done, so other groups on the same object
// still count.
template <class Fn>
void ForEachGroup(const GameObject* go, Fn fn) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            if (!fn(*g)) return;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

// Alphas multiply: a group at 0.5 inside another at 0.5 gives 0.25. With no group the result is 1.
float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

// A single group that is not interactable settles the answer, so returning `ok` ends the walk
// there. An inner group can't undo an outer one unless it ignores its parents.
bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        if (!g.interactable) ok = false;
        return ok;
    });
    return ok;
}

// The same rule as for interaction, on its own flag: a group can let rays through and still be
// interactable.
bool CanvasGroup::BlocksRaycasts(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts) ok = false;
        return ok;
    });
    return ok;
}

void CanvasGroup::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("alpha", alpha);
    r("interactable", interactable);
    r("blocksRaycasts", blocksRaycasts);
    r("ignoreParentGroups", ignoreParentGroups);
}

void GraphicRaycaster::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("ignoreReversedGraphics", ignoreReversedGraphics);
}

}  // namespace engine
