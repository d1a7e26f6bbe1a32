// Canvases and what sits beside them: the scaler, canvas groups, the raycaster switch and the
// per-graphic canvas renderer.
//
// A root canvas in overlay mode covers the screen: its rect is the screen size divided by the
// scale factor, so its world units are screen pixels. In camera mode it sits planeDistance in
// front of its camera, scaled to fill the view. World-space canvases are placed by their transform.
// Root canvases are refreshed (size, scale) in the UI system's input and render phases, when they
// are enabled and on Canvas::ForceUpdateCanvases().
#pragma once

#include "engine/core/component.h"
#include "engine/core/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, "Engine.Canvas")
  public:
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    // Among root canvases of one kind, higher draws later (on top) and is hit first.
    int sortingOrder = 0;
    int sortingLayerID = 0;
    // A nested canvas with this set sorts by its own sortingOrder, like a root.
    bool overrideSorting = false;
    bool pixelPerfect = false;
    float referencePixelsPerUnit = 100.0f;

    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);
    bool isRootCanvas() const;
    // The top-most enabled canvas above (or this one).
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // The camera used for hit tests: null for overlay canvases (and camera canvases without a
    // camera), the world camera or else the main camera for world-space canvases.
    Camera* eventCamera() const;
    // Size of the area the canvas covers, in pixels.
    Vec2 renderingDisplaySize() const;

    // Sizes and places this root canvas for its mode (nested canvases are left alone).
    void UpdateRootRect();
    // Refreshes every root canvas, scaler and layout at once.
    static void ForceUpdateCanvases();
    // The nearest enabled canvas at or above the object.
    static Canvas* Of(const GameObject* go);

    void Reflect(Reflector& r) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float scaleFactor_ = 1.0f;
    bool registered_ = false;
};

class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler, "Engine.CanvasScaler")
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vec2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height (logarithmic blend in between).
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;

    // The factor for a screen of that size and dpi.
    float ComputeScaleFactor(Vec2 screenSize, float dpi) const;
    // Applies the factor to the canvas on this object now.
    void Handle();
    void Reflect(Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Fades and gates a subtree: alpha multiplies the drawn alpha of everything below; without
// interactable nothing below can be used; without blocksRaycasts nothing below is hit by
// pointers (events pass to what lies behind). ignoreParentGroups stops the walk up.
class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup, "Engine.CanvasGroup")
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of the enabled groups at and above the object.
    static float EffectiveAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool BlocksRaycasts(const GameObject* go);
    void Reflect(Reflector& r) override;
};

// Marks a canvas as hit by pointers. Canvases without one are hit too; a disabled one turns the
// canvas's hit tests off.
class GraphicRaycaster : public Component {
    ENGINE_COMPONENT(GraphicRaycaster, "Engine.GraphicRaycaster")
  public:
    bool ignoreReversedGraphics = true;
    void Reflect(Reflector& r) override;
};

// The colour multiplier a graphic is drawn with (transitions and cross-fades set it).
class CanvasRenderer : public Component {
    ENGINE_COMPONENT(CanvasRenderer, "Engine.CanvasRenderer")
  public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float GetAlpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool cull = false;
    bool cullTransparentMesh = false;

  private:
    Color color_ = Color::White();
};

}  // namespace engine
