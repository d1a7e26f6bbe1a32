// Drawn UI elements: the graphic base (colour, raycast target, material, cross-fades, mesh),
// images, raw images, texts and the two masks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/render/font.h"
#include "engine/core/render/material.h"
#include "engine/core/render/sprite.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class CanvasRenderer;

// A component on a graphic's object or its parents that may turn a pointer hit down.
class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) const = 0;
};

struct UIVertex {
    Vec3 position;  // in the graphic's local space
    Color32 color;
    Vec2 uv;
};

// Triangles of a graphic, for the backend.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color32 color);
    void AddTriangle(UIVertex a, UIVertex b, UIVertex c);
};

class Graphic : public Component {
  public:
    Color color = Color::White();
    // Off: pointers pass through this graphic.
    bool raycastTarget = true;
    // Left, bottom, right, top insets of the hit area (negative grows it).
    Vec4 raycastPadding;
    // Null: the default UI material.
    std::shared_ptr<Material> material;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above; null outside any canvas (then nothing is drawn or hit).
    Canvas* canvas() const;
    // Added when missing (null on an object whose destroy is pending).
    CanvasRenderer* canvasRenderer();
    // Draw order within the UI from the last UI pass; -1 when not drawn.
    int depth() const { return depth_; }

    // Whether a pointer at the point hits this graphic, given the hit test of its rect already
    // passed: enabled, a raycast target, and no canvas group or filter above refusing it.
    virtual bool Raycast(Vec2 screenPoint, const Camera* eventCamera) const;
    // The graphic's triangles in its local space; the base fills the rect with its colour.
    virtual void PopulateMesh(UIMesh& mesh) const;
    // The texture drawn, if any.
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

    // Fades the canvas renderer's colour (or only its alpha) to a target over a duration; 0 is
    // immediate. ignoreTimeScale fades in real time.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isFading() const { return fadeDuration_ > 0.0f; }
    // The UI system advances fades every frame.
    void UpdateFade(float scaledDt, float unscaledDt);

    // The UI is rebuilt every frame; these exist for code written against dirty flags.
    void SetAllDirty() {}
    void SetVerticesDirty() {}
    void SetLayoutDirty() {}
    void SetMaterialDirty() {}

    void Reflect(Reflector& r) override;

  protected:
    Graphic() = default;
    void Awake() override;

  private:
    friend class UISystem;
    int depth_ = -1;
    Color fadeFrom_, fadeTo_;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool fadeUnscaled_ = false;
};

class Image : public Graphic, public ILayoutElement, public ICanvasRaycastFilter {
    ENGINE_COMPONENT(Image, "Engine.Image")
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; radial starts at
    // Bottom 0, Right 1, Top 2, Left 3 (Radial90: BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3).

    std::shared_ptr<Sprite> sprite;
    // Shown instead of sprite while set.
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1.0f;
    // Pixels whose alpha is below this do not take pointers (decoded textures only).
    float alphaHitTestMinimumThreshold = 0.0f;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float v);
    std::shared_ptr<Sprite> activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    bool hasBorder() const;
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Sizes the rect to the sprite's pixel size (in canvas units).
    void SetNativeSize();

    std::shared_ptr<Texture> mainTexture() const override;
    void PopulateMesh(UIMesh& mesh) const override;
    bool IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) const override;

    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }

    void Reflect(Reflector& r) override;

  private:
    float fillAmount_ = 1.0f;
};

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage, "Engine.RawImage")
  public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    // Sizes the rect to the texture's pixel size.
    void SetNativeSize();
    std::shared_ptr<Texture> mainTexture() const override { return texture; }
    void PopulateMesh(UIMesh& mesh) const override;
    void Reflect(Reflector& r) override;
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutElement {
    ENGINE_COMPONENT(Text, "Engine.Text")
  public:
    Text();
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool alignByGeometry = false;

    // Estimated from the character count (the backend measures real glyphs).
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    // Draws nothing itself headless; the backend renders the string into the rect.
    void PopulateMesh(UIMesh& mesh) const override { mesh.Clear(); }

    void Reflect(Reflector& r) override;
};

// Clips its children to its rect (for the backend) and refuses pointer hits outside it.
class Mask : public Component, public ICanvasRaycastFilter {
    ENGINE_COMPONENT(Mask, "Engine.Mask")
  public:
    bool showMaskGraphic = true;
    bool IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) const override;
    void Reflect(Reflector& r) override;
};

class RectMask2D : public Component, public ICanvasRaycastFilter {
    ENGINE_COMPONENT(RectMask2D, "Engine.RectMask2D")
  public:
    Vec4 padding;
    Vec2Int softness;
    bool IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) const override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine
