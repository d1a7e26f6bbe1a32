// A colour picker: a saturation/value square drawn for the current hue, a hue strip beside it and a
// swatch of the picked colour. A press or drag on the square picks saturation (across) and value
// (up); on the strip it picks the hue (bottom 0 to top 1). The colour keeps its alpha.
//
// Like the other value widgets, onColorChanged is raised synchronously inside the change and only
// on a real change: a pick, or SetColor with another colour. SetColorWithoutNotify is silent. A
// grey (no saturation) keeps the hue it had, so the square does not jump back to red.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/render/texture.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ColorPicker : public Component {
    ENGINE_COMPONENT(ColorPicker, "Engine.ColorPicker")
  public:
    // Pixels of the drawn square per side and of the hue strip's height.
    static constexpr int kSquarePixels = 32;
    static constexpr int kStripPixels = 64;

    // The square (its texture is redrawn when the hue changes) and its marker.
    Ref<RawImage> saturationValueArea;
    Ref<RectTransform> saturationValueHandle;
    // The hue strip (drawn once) and its marker.
    Ref<RawImage> hueStrip;
    Ref<RectTransform> hueHandle;
    // Shows the colour; optional.
    Ref<Graphic> swatch;
    SceneEvent<Color> onColorChanged;

    Color color() const { return color_; }
    void SetColor(Color c) { Set(c, true); }
    void SetColorWithoutNotify(Color c) { Set(c, false); }
    float hue() const { return hue_; }
    float saturation() const { return saturation_; }
    float value() const { return value_; }

    // Picks at a normalised point (0..1, clamped) of the square: saturation, value.
    void PickSaturationValue(Vec2 normalized);
    // Picks the hue at a normalised height (0..1, clamped) of the strip.
    void PickHue(float normalized);

    void Reflect(Reflector& r) override;

  protected:
    void Awake() override;

  private:
    void Set(Color c, bool send);
    void TakeHsvOf(Color c);
    void SetHsv(float h, float s, float v);
    void DrawSquare();
    void UpdateVisuals();
    Color color_ = Color::White();
    float hue_ = 0.0f, saturation_ = 0.0f, value_ = 1.0f;
    float drawnHue_ = -1.0f;
    std::shared_ptr<Texture2D> squareTexture_;
};

// Takes presses and drags on one part of a colour picker (the square or the hue strip) and hands
// the pointer's place in its rect to the picker.
class ColorPickerArea : public Component,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(ColorPickerArea, "Engine.ColorPickerArea")
  public:
    enum class Part { SaturationValue, Hue };
    Part part = Part::SaturationValue;
    Ref<ColorPicker> picker;

    void OnPointerDown(PointerEventData& e) override { Pick(e); }
    void OnDrag(PointerEventData& e) override { Pick(e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void Reflect(Reflector& r) override;

  private:
    void Pick(const PointerEventData& e);
};

}  // namespace engine
