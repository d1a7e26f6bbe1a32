/*
 * Keeps one colour both as RGB and as hue, saturation and value, and moves the markers, square and
 * swatch to match. Pointer places from a ColorPickerArea go through SetHsv, colours set from code
 * through Set and TakeHsvOf, and both routes end in UpdateVisuals before listeners are called.
 */
#include "engine/ui/color_picker.h"

#include <vector>

namespace engine {

namespace {

std::shared_ptr<Texture2D> HueStripTexture() {
    auto tex = Texture2D::Create(1, ColorPicker::kStripPixels);
    tex->name = "ColorPickerHue";
    tex->wrapMode = TextureWrapMode::Clamp;
    // Rows run from 0/64 to 63/64, stopping short of hue 1, which is the same red as hue 0.
    for (int y = 0; y < ColorPicker::kStripPixels; ++y)
        tex->SetPixel(
            0, y,
            Color::HSVToRGB(static_cast<float>(y) / static_cast<float>(ColorPicker::kStripPixels), 1, 1));
    tex->Apply();
    return tex;
}

void PlaceAt(RectTransform* rt, Vec2 at) {
    if (rt) rt->SetAnchors(at, at);
}

}  // namespace

void ColorPicker::Awake() {
    squareTexture_ = Texture2D::Create(kSquarePixels, kSquarePixels);
    squareTexture_->name = "ColorPickerSquare";
    squareTexture_->wrapMode = TextureWrapMode::Clamp;
    if (saturationValueArea) saturationValueArea->texture = squareTexture_;
    if (hueStrip && !hueStrip->texture) hueStrip->texture = HueStripTexture();
    // Reflect fills color_ but not the HSV fields, so they are derived here before the first draw.
    TakeHsvOf(color_);
    UpdateVisuals();
}

void ColorPicker::TakeHsvOf(Color c) {
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(c, h, s, v);
    // Greys and black carry no hue (nor saturation): keep what the picker shows.
    if (v > 0.0f) {
        if (s > 0.0f) hue_ = h;
        saturation_ = s;
    }
    value_ = v;
}

void ColorPicker::Set(Color c, bool send) {
    if (c == color_) return;
    color_ = c;
    TakeHsvOf(c);
    UpdateVisuals();
    if (send) onColorChanged.Invoke(color_);
}

void ColorPicker::SetHsv(float h, float s, float v) {
    hue_ = mathf::Clamp01(h);
    saturation_ = mathf::Clamp01(s);
    value_ = mathf::Clamp01(v);
    Color c = Color::HSVToRGB(hue_, saturation_, value_).WithAlpha(color_.a);
    // Compared before color_ is overwritten. Moving the hue of a grey shifts the marker but leaves
    // the RGB equal, so no event is raised.
    const bool changed = !(c == color_);
    color_ = c;
    UpdateVisuals();
    if (changed) onColorChanged.Invoke(color_);
}

void ColorPicker::PickSaturationValue(Vec2 normalized) {
    SetHsv(hue_, normalized.x, normalized.y);
}

void ColorPicker::PickHue(float normalized) {
    SetHsv(normalized, saturation_, value_);
}

void ColorPicker::DrawSquare() {
    // drawnHue_ starts at -1, outside the hue range, so the first call draws. Later picks that
    // change just saturation or value skip the 1024 pixel conversions.
    if (!squareTexture_ || drawnHue_ == hue_) return;
    drawnHue_ = hue_;
    // Dividing by 31 rather than 32 lets the last column and row reach exactly 1.
    const float last = static_cast<float>(kSquarePixels - 1);
    for (int y = 0; y < kSquarePixels; ++y)
        for (int x = 0; x < kSquarePixels; ++x)
            squareTexture_->SetPixel(
                x, y, Color::HSVToRGB(hue_, static_cast<float>(x) / last, static_cast<float>(y) / last));
    squareTexture_->Apply();
}

void ColorPicker::UpdateVisuals() {
    DrawSquare();
    PlaceAt(saturationValueHandle.Get(), {saturation_, value_});
    if (RectTransform* handle = hueHandle.Get()) handle->SetAnchors({0, hue_}, {1, hue_});
    if (Graphic* g = swatch.Get()) g->color = color_;
}

void ColorPicker::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("saturationValueArea", saturationValueArea);
    r("saturationValueHandle", saturationValueHandle);
    r("hueStrip", hueStrip);
    r("hueHandle", hueHandle);
    r("swatch", swatch);
    r("color", color_);
    r("onColorChanged", onColorChanged);
}

void ColorPickerArea::Pick(const PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !picker) return;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    Vec2 local;
    // The press camera is used so that a drag that has left the element is still measured by the
    // camera it began with.
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position, e.pressEventCamera(),
                                                                         local))
        return;
    const Rect r = rt->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // With r.x = -50 and width 100, a local x of 25 gives 0.75; clamping pins drags beyond the
    // edge to 0 or 1.
    const Vec2 n{mathf::Clamp01((local.x - r.x) / r.width), mathf::Clamp01((local.y - r.y) / r.height)};
    if (part == Part::Hue)
        picker->PickHue(n.y);
    else
        picker->PickSaturationValue(n);
}

void ColorPickerArea::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("part", part);
    r("picker", picker);
}

}  // namespace engine
