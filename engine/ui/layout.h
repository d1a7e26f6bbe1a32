// Automatic layout: layout elements (size wishes), horizontal and vertical layout groups and the
// content size fitter. The UI system lays out every enabled group and fitter in its input and
// render phases (sizes bottom-up, then placement top-down, first horizontally, then vertically);
// LayoutRebuilder::ForceRebuildLayoutImmediate does it at once. Placed children are anchored to
// the group's top-left corner, so their anchored positions read back as offsets from it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/render/font.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void Reflect(Reflector& r) {
        r("left", left);
        r("right", right);
        r("top", top);
        r("bottom", bottom);
    }
};

// Components that size or place rects (layout groups, fitters); registered with the UI system.
class LayoutController {
  public:
    virtual ~LayoutController() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Size wishes for a layout group's child; -1 means "not set".
class LayoutElement : public Component, public ILayoutElement {
    ENGINE_COMPONENT(LayoutElement, "Engine.LayoutElement")
  public:
    // The child is left out of its parent's layout.
    bool ignoreLayout = false;
    float minWidthValue = -1.0f;
    float minHeightValue = -1.0f;
    float preferredWidthValue = -1.0f;
    float preferredHeightValue = -1.0f;
    float flexibleWidthValue = -1.0f;
    float flexibleHeightValue = -1.0f;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
    void Reflect(Reflector& r) override;
};

// Reads the size wishes of an object's layout elements (the highest priority with a value wins).
class LayoutUtility {
  public:
    // axis 0 horizontal, 1 vertical.
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static bool IgnoresLayout(const RectTransform* rect);
};

class LayoutGroup : public Component, public ILayoutElement, public LayoutController {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
    // The active, non-ignoring rect transform children, in sibling order (as of the last layout).
    const std::vector<RectTransform*>& rectChildren() const { return children_; }

    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    void Reflect(Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void CollectChildren();
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scale) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);

    std::vector<RectTransform*> children_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;
    void Reflect(Reflector& r) override;

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup, "Engine.HorizontalLayoutGroup")
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup, "Engine.VerticalLayoutGroup")
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Sizes its own rect to its content's minimum or preferred size.
class ContentSizeFitter : public Component, public LayoutController {
    ENGINE_COMPONENT(ContentSizeFitter, "Engine.ContentSizeFitter")
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void Reflect(Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

class LayoutRebuilder {
  public:
    // Lays out every controller in the rect's subtree now (sizes, then placement).
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    static void MarkLayoutForRebuild(RectTransform*) {}
};

}  // namespace engine
