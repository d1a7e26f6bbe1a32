/*
 * Builds the triangles, tint fades and pointer tests for drawn UI elements. PopulateMesh clears
 * the mesh it is given, reads the object's rect and appends quads or fans in local space, so a
 * call leaves no geometry from an earlier one. A pointer test starts in Graphic::Raycast, which
 * climbs from the graphic towards the root and asks the enabled canvas groups and raycast filters
 * on the way; images and both masks take part as such filters. Fades live in the graphic but tint
 * the canvas renderer: CrossFadeColor stores the end points and registers with the UI system, and
 * UpdateFade then moves the tint along.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {

// ---- mesh ------------------------------------------------------------------------------------

void UIMesh::AddQuad(Vec2 mn, Vec2 mx, Vec2 uvMin, Vec2 uvMax, Color32 c) {
    // Indices are absolute within the mesh, so the base has to be read before the new vertices go
    // in. For a second quad base is 4 and the indices become 4, 5, 6, 6, 7, 4.
    int base = static_cast<int>(vertices.size());
    vertices.push_back({Vec3(mn.x, mn.y, 0), c, Vec2(uvMin.x, uvMin.y)});
    vertices.push_back({Vec3(mn.x, mx.y, 0), c, Vec2(uvMin.x, uvMax.y)});
    vertices.push_back({Vec3(mx.x, mx.y, 0), c, Vec2(uvMax.x, uvMax.y)});
    vertices.push_back({Vec3(mx.x, mn.y, 0), c, Vec2(uvMax.x, uvMin.y)});
    for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(base + i);
}

void UIMesh::AddTriangle(UIVertex a, UIVertex b, UIVertex c) {
    // Corners are not shared with earlier triangles: each call adds three vertices and three
    // indices, even where a fan repeats its centre.
    int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    for (int i = 0; i < 3; ++i) indices.push_back(base + i);
}

// ---- graphic ---------------------------------------------------------------------------------

void Graphic::Awake() {
    // Meshes and hit tests read a rect, so a graphic on an object with a plain transform gets a
    // rect transform here. Before Awake has run rectTransform() can still be null, which the mesh
    // builders check for.
    if (!dynamic_cast<RectTransform*>(transform())) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(gameObject());
}

CanvasRenderer* Graphic::canvasRenderer() {
    // Callers must handle null, as CrossFadeColor does.
    auto* r = GetComponent<CanvasRenderer>();
    if (r || gameObject()->isDestroyPending()) return r;  // nothing is added to a dying object
    return gameObject()->AddComponent<CanvasRenderer>();
}

bool Graphic::Raycast(Vec2 sp, const Camera* cam) const {
    if (!isActiveAndEnabled() || !raycastTarget) return false;
    // Set once a group with ignoreParentGroups has been met. From then on further groups are
    // passed over, but filters such as masks are still asked.
    bool ignoreGroups = false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        bool stop = false;
        // The walk starts at the graphic's own object, so an Image's alpha test is reached here as
        // well. Filters on parents count too: one refusal anywhere on the path rejects the hit.
        for (const auto& c : t->gameObject()->components()) {
            Component* comp = c.get();
            if (!comp->enabled()) continue;
            if (auto* cv = dynamic_cast<Canvas*>(comp)) {
                // The walk ends at a canvas with its own sorting, but only after the rest of this
                // object's components have been asked, whatever their order.
                if (cv->overrideSorting) stop = true;
                continue;
            }
            if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
                if (ignoreGroups) continue;
                if (!g->blocksRaycasts) return false;
                if (g->ignoreParentGroups) ignoreGroups = true;
                continue;
            }
            if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(comp)) {
                if (!f->IsRaycastLocationValid(sp, cam)) return false;
            }
        }
        if (stop) break;
    }
    return true;
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    // Clearing comes before the rect check, so a graphic without a rect transform yields an empty
    // mesh rather than stale triangles.
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    mesh.AddQuad(r.min(), r.max(), Vec2(0, 0), Vec2(1, 1), Color32(color));
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    CanvasRenderer* cr = canvasRenderer();
    if (!cr || (!useRGB && !useAlpha)) return;
    // The fade starts from the tint shown now, so one begun halfway through another continues
    // without a jump. Channels that are not selected keep this value at both ends and so stay
    // constant.
    Color from = cr->GetColor();
    Color to = from;
    if (useRGB) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha) to.a = target.a;
    // An inactive graphic takes the target at once instead of waiting for updates. Zeroing the
    // duration also cancels a fade already in progress, which would otherwise overwrite the colour
    // set here.
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        cr->SetColor(to);
        fadeDuration_ = 0.0f;
        return;
    }
    // There is one set of fade fields per graphic, so a new fade replaces the running one,
    // including channels the new one does not select.
    fadeFrom_ = from;
    fadeTo_ = to;
    fadeDuration_ = duration;
    fadeElapsed_ = 0.0f;
    fadeUnscaled_ = ignoreTimeScale;
    UISystem::Get().AddFade(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white in the target is never used, because useRGB is false and only alpha is copied.
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::UpdateFade(float scaledDt, float unscaledDt) {
    // A zero duration marks the idle state, and this return also keeps the division below from
    // dividing by zero.
    if (fadeDuration_ <= 0.0f) return;
    fadeElapsed_ += fadeUnscaled_ ? unscaledDt : scaledDt;
    float t = mathf::Clamp01(fadeElapsed_ / fadeDuration_);
    // The renderer is looked up without being added, so a fade whose renderer has gone still runs
    // out its time. With a duration of 0.5 and 0.25 elapsed, t is 0.5 and the tint is midway.
    if (auto* cr = GetComponent<CanvasRenderer>()) cr->SetColor(Color::Lerp(fadeFrom_, fadeTo_, t));
    // The end colour has been written by now, since t is clamped to 1; only then does isFading()
    // turn false.
    if (t >= 1.0f) fadeDuration_ = 0.0f;
}

void Graphic::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("color", color);
    r("raycastTarget", raycastTarget);
    r("raycastPadding", raycastPadding);
    r("material", material);
}

// ---- image -----------------------------------------------------------------------------------

void Image::SetFillAmount(float v) {
    fillAmount_ = mathf::Clamp01(v);
}

bool Image::hasBorder() const {
    auto s = activeSprite();
    if (!s) return false;
    Vec4 b = s->border();
    // The border is held as left, bottom, right, top in sprite pixels, the order the slicing code
    // relies on.
    return b.x + b.y + b.z + b.w > 0.0f;
}

float Image::pixelsPerUnit() const {
    auto s = activeSprite();
    float spritePpu = s ? s->pixelsPerUnit() : 100.0f;
    Canvas* c = canvas();
    float refPpu = c ? c->referencePixelsPerUnit : 100.0f;
    // A sprite at 200 pixels per unit on a canvas with a reference of 100 gives 2, so 64 sprite
    // pixels cover 32 canvas units. Without a sprite or canvas the missing side counts as 100, and
    // the floor avoids a division by zero.
    return spritePpu / std::max(refPpu, 1e-4f);
}

void Image::SetNativeSize() {
    auto s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    Vec2 size(s->rect().width / ppu, s->rect().height / ppu);
    // With both anchors at one point the size delta is the size itself; with stretched anchors it
    // would be added to the span between them.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
}

std::shared_ptr<Texture> Image::mainTexture() const {
    auto s = activeSprite();
    return s ? std::static_pointer_cast<Texture>(s->texture()) : nullptr;
}

namespace {
// Normalised uv rect of a sprite in its texture.
void SpriteUV(const Sprite* s, Vec2& uvMin, Vec2& uvMax) {
    // The whole texture is the fallback when there is no sprite, no texture or no size to divide
    // by. Otherwise a sprite 64 wide at x 128 in a texture 512 wide gets u from 0.25 to 0.375.
    uvMin = Vec2(0, 0);
    uvMax = Vec2(1, 1);
    if (!s || !s->texture() || s->texture()->width() <= 0 || s->texture()->height() <= 0) return;
    auto w = static_cast<float>(s->texture()->width()), h = static_cast<float>(s->texture()->height());
    Rect r = s->rect();
    uvMin = Vec2(r.xMin() / w, r.yMin() / h);
    uvMax = Vec2(r.xMax() / w, r.yMax() / h);
}

// Interpolates x and y by separate factors, which turns a point in the unit square into a position
// or uv inside a rectangle.
Vec2 LerpV(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

void Image::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    auto s = activeSprite();
    Color32 c(color);
    Vec2 uvMin, uvMax;
    SpriteUV(s.get(), uvMin, uvMax);
    // The rect is shrunk before the type is looked at, so sliced and filled images are laid out in
    // the fitted rect too. A 200 by 100 sprite in a 100 by 100 rect has ratio 2, so the height
    // becomes 50; with pivot y 0.5 the bottom edge moves up by 25. The height checks keep both
    // ratios from dividing by zero.
    if (preserveAspect && s && s->rect().height > 0.0f && r.height > 0.0f) {
        float spriteRatio = s->rect().width / s->rect().height;
        float rectRatio = r.width / r.height;
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        }
    }
    if (type == Type::Sliced && s && hasBorder()) {
        Vec4 b = s->border();
        // A larger multiplier makes the drawn borders thinner: a 16 pixel border at 2 pixels per
        // unit takes 8 canvas units, however large the rect is.
        float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier;
        float xs[4] = {r.xMin(), r.xMin() + b.x / ppu, r.xMax() - b.z / ppu, r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + b.y / ppu, r.yMax() - b.w / ppu, r.yMax()};
        Rect sr = s->rect();
        // These cuts are fractions of the sprite, not of the texture; LerpV maps them into the
        // sprite's uv range below. A 16 pixel left border on a sprite 64 wide cuts at 0.25.
        float us[4] = {0, b.x / std::max(sr.width, 1e-4f), 1 - b.z / std::max(sr.width, 1e-4f), 1};
        float vs[4] = {0, b.y / std::max(sr.height, 1e-4f), 1 - b.w / std::max(sr.height, 1e-4f), 1};
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Without the centre, eight quads remain and form a frame.
                if (x == 1 && y == 1 && !fillCenter) continue;
                Vec2 t0(us[x], vs[y]), t1(us[x + 1], vs[y + 1]);
                mesh.AddQuad(Vec2(xs[x], ys[y]), Vec2(xs[x + 1], ys[y + 1]), LerpV(uvMin, uvMax, t0),
                             LerpV(uvMin, uvMax, t1), c);
            }
        }
        return;
    }
    // A completely filled image needs no cutting and takes the plain quad, whatever its fill
    // method.
    if (type != Type::Filled || fillAmount_ >= 1.0f) {
        mesh.AddQuad(r.min(), r.max(), uvMin, uvMax, c);
        return;
    }
    // The mesh was cleared at the top, so an empty fill draws nothing.
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vec2 t0(0, 0), t1(1, 1);
        bool horizontal = fillMethod == FillMethod::Horizontal;
        // The references choose the axis, so one piece of code serves both directions. A
        // horizontal fill of 0.25 from origin 1 moves t0.x to 0.75 and keeps the right quarter;
        // positions and uvs are cut by the same fractions, so the sprite is revealed rather than
        // squeezed.
        float& lo = horizontal ? t0.x : t0.y;
        float& hi = horizontal ? t1.x : t1.y;
        if (fillOrigin == 1)
            lo = 1.0f - fillAmount_;
        else
            hi = fillAmount_;
        mesh.AddQuad(LerpV(r.min(), r.max(), t0), LerpV(r.min(), r.max(), t1), LerpV(uvMin, uvMax, t0),
                     LerpV(uvMin, uvMax, t1), c);
        return;
    }
    // Radial fills: a fan from the centre (or corner for 90 degrees) over the filled angle.
    float range =
        fillMethod == FillMethod::Radial360 ? 360.0f : (fillMethod == FillMethod::Radial180 ? 180.0f : 90.0f);
    Vec2 centre;
    float start = 0.0f;  // degrees, counter-clockwise from +x
    if (fillMethod == FillMethod::Radial90) {
        // Centres are in the unit square with y upwards, indexed by fillOrigin. A clockwise fill
        // from the bottom left starts at 90 degrees, straight up, and turns towards 0, along the
        // bottom edge.
        static const Vec2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float kStarts[4] = {90, 0, 270, 180};
        int o = std::clamp(fillOrigin, 0, 3);
        centre = kCorners[o];
        start = kStarts[o];
    } else if (fillMethod == FillMethod::Radial180) {
        static const Vec2 kEdges[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
        static const float kStarts[4] = {180, 270, 0, 90};
        int o = std::clamp(fillOrigin, 0, 3);
        centre = kEdges[o];
        start = kStarts[o];
    } else {
        static const float kStarts[4] = {270, 0, 90, 180};
        centre = Vec2(0.5f, 0.5f);
        start = kStarts[std::clamp(fillOrigin, 0, 3)];
    }
    float sweep = range * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
    // One triangle per 10 degrees or part of it, and at least two. A quarter of a Radial360 sweeps
    // 90 degrees and gets 9 triangles; half of a Radial90 sweeps 45 and gets 5.
    int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / 10.0f)));
    auto edgePoint = [&](float deg) {
        float a = deg * mathf::kDeg2Rad;
        Vec2 d(std::cos(a), std::sin(a));
        // Walk from the centre to the unit square's edge along d.
        float t = 1e9f;
        // Each test gives the distance to the side that d points at, and the nearest one wins.
        // From the centre at 0 degrees, t is 0.5 and the point is (1, 0.5). The small thresholds
        // skip sides almost parallel to d, where the division would blow up; sine and cosine are
        // never both that small, so t always gets a real value.
        if (d.x > 1e-6f) t = std::min(t, (1.0f - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1.0f - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
        return centre + d * t;
    };
    auto vert = [&](Vec2 n) {
        // The same normalised point drives position and uv, so the texture stays in place as the
        // fill grows.
        return UIVertex{Vec3(r.x + n.x * r.width, r.y + n.y * r.height, 0), c, LerpV(uvMin, uvMax, n)};
    };
    for (int i = 0; i < steps; ++i) {
        float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        mesh.AddTriangle(vert(centre), vert(edgePoint(a0)), vert(edgePoint(a1)));
    }
}

bool Image::IsRaycastLocationValid(Vec2 sp, const Camera* cam) const {
    // At the default threshold of 0 the whole rect takes pointers and no pixel is read.
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    if (alphaHitTestMinimumThreshold > 1.0f) return false;
    auto s = activeSprite();
    // Without decoded pixels there is no alpha to compare, so the hit is accepted.
    if (!s || !s->texture() || !s->texture()->isDecoded()) return true;
    Vec2 local;
    RectTransform* rt = rectTransform();
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, sp, cam, local)) return false;
    Rect r = rt->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    Vec2 n((local.x - r.x) / r.width, (local.y - r.y) / r.height);
    Rect sr = s->rect();
    // The point goes from rect to sprite to texture pixels: a quarter of the way across a sprite
    // 64 wide at x 32 reads pixel column 48.
    int px = static_cast<int>(sr.x + n.x * sr.width), py = static_cast<int>(sr.y + n.y * sr.height);
    return s->texture()->GetPixel(px, py).a >= alphaHitTestMinimumThreshold;
}

float Image::minWidth() const {
    return 0.0f;
}
float Image::minHeight() const {
    return 0.0f;
}

float Image::preferredWidth() const {
    auto s = activeSprite();
    if (!s) return 0.0f;
    // Here only the two side borders are asked for, since the middle can stretch: borders of 8 and
    // 8 at 1 pixel per unit prefer a width of 16.
    if (type == Type::Sliced || type == Type::Tiled) return (s->border().x + s->border().z) / pixelsPerUnit();
    return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    auto s = activeSprite();
    if (!s) return 0.0f;
    if (type == Type::Sliced || type == Type::Tiled) return (s->border().y + s->border().w) / pixelsPerUnit();
    return s->rect().height / pixelsPerUnit();
}

void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r("sprite", sprite);
    r("type", type);
    r("preserveAspect", preserveAspect);
    r("fillCenter", fillCenter);
    r("fillMethod", fillMethod);
    // The field is handed over directly, so a value stored through the reflector does not pass the
    // clamp in SetFillAmount. PopulateMesh therefore tests for at least 1 and at most 0 rather
    // than for equality.
    r("fillAmount", fillAmount_);
    r("fillClockwise", fillClockwise);
    r("fillOrigin", fillOrigin);
    r("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    r("alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold);
}

// ---- raw image -------------------------------------------------------------------------------

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture || !rt) return;
    rt->SetAnchorMax(rt->anchorMin());
    // Only the part of the texture selected by uvRect counts: a texture 256 wide with a uv width
    // of 0.5 gives 128. Unlike Image, no pixels-per-unit scale is applied.
    rt->SetSizeDelta(Vec2(static_cast<float>(texture->width()) * uvRect.width,
                          static_cast<float>(texture->height()) * uvRect.height));
}

void RawImage::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    mesh.AddQuad(r.min(), r.max(), uvRect.min(), uvRect.max(), Color32(color));
}

void RawImage::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r("texture", texture);
    r("uvRect", uvRect);
}

// ---- text ------------------------------------------------------------------------------------

Text::Text() : font(Font::Default()) {
    // Replaces the white default of Graphic with a dark grey, 50 out of 255 in each colour
    // channel.
    color = Color(0.19607843f, 0.19607843f, 0.19607843f, 1.0f);
}

float Text::preferredWidth() const {
    float w = 0, h = 0;
    (font ? *font : *Font::Default()).EstimateSize(text, fontSize, w, h);
    return w;
}

float Text::preferredHeight() const {
    float w = 0, h = 0;
    (font ? *font : *Font::Default()).EstimateSize(text, fontSize, w, h);
    // The line spacing scales the whole estimated height, so a single line is affected as well.
    return h * lineSpacing;
}

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r("text", text);
    r("font", font);
    r("fontSize", fontSize);
    r("fontStyle", fontStyle);
    r("alignment", alignment);
    r("lineSpacing", lineSpacing);
    r("supportRichText", supportRichText);
    r("resizeTextForBestFit", resizeTextForBestFit);
    r("resizeTextMinSize", resizeTextMinSize);
    r("resizeTextMaxSize", resizeTextMaxSize);
    r("horizontalOverflow", horizontalOverflow);
    r("verticalOverflow", verticalOverflow);
}

// ---- masks -----------------------------------------------------------------------------------

bool Mask::IsRaycastLocationValid(Vec2 sp, const Camera* cam) const {
    if (!isActiveAndEnabled()) return true;
    auto* rt = dynamic_cast<const RectTransform*>(transform());
    // Without a rect transform there is no area to test against, so the mask refuses nothing.
    return !rt || RectTransformUtility::RectangleContainsScreenPoint(rt, sp, cam);
}

void Mask::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("showMaskGraphic", showMaskGraphic);
}

bool RectMask2D::IsRaycastLocationValid(Vec2 sp, const Camera* cam) const {
    if (!isActiveAndEnabled()) return true;
    auto* rt = dynamic_cast<const RectTransform*>(transform());
    if (!rt) return true;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, sp, cam, local)) return false;
    Rect r = rt->rect();
    // Padding moves the edges inwards in the order left, bottom, right, top, and negative values
    // widen the area. A rect from 0 to 100 with x 10 and z 20 takes hits from 10 to 80.
    r = Rect::MinMaxRect(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.z,
                         r.yMax() - padding.w);
    return r.Contains(local);
}

void RectMask2D::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("padding", padding);
    r("softness", softness);
}

}  // namespace engine
