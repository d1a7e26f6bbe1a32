/*
 * Sizes UI rects and places them in rows or columns. LayoutUtility boils the layout elements on
 * one object down to a single minimum, preferred or flexible number; a group totals those over its
 * children in the Calculate calls, and the Set calls turn the totals into child sizes and
 * positions. A group is a layout element itself, so its totals feed its parent's.
 * CalculateLayoutInputHorizontal has to run first, because it gathers the child list the other
 * calls use, and each axis needs its totals before placement.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"

namespace engine {

void LayoutElement::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("ignoreLayout", ignoreLayout);
    r("minWidth", minWidthValue);
    r("minHeight", minHeightValue);
    r("preferredWidth", preferredWidthValue);
    r("preferredHeight", preferredHeightValue);
    r("flexibleWidth", flexibleWidthValue);
    r("flexibleHeight", flexibleHeightValue);
    r("layoutPriority", priority);
}

// ---- utility ---------------------------------------------------------------------------------

namespace {
// Keeps the value with the highest priority seen so far; at equal priority the larger value wins.
// If no enabled component has an opinion, the fallback is returned.
template <class Getter>
float LayoutProperty(const RectTransform* rect, Getter get, float fallback) {
    if (!rect) return 0.0f;
    float value = fallback;
    int maxPriority = std::numeric_limits<int>::min();
    for (const auto& c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e || !c->isActiveAndEnabled()) continue;
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float v = get(*e);
        // Skipping comes before maxPriority is raised, so an element without an opinion hides
        // nobody: priority 1 with -1 beside priority 0 with 120 gives 120.
        if (v < 0.0f) continue;
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? LayoutProperty(
                                 rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                           : LayoutProperty(
                                 rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // Minimum and preferred may come from different components, so the order is enforced here:
    // minimum 100 with preferred 80 gives 100.
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// A null rect counts as ignored. One enabled element with the flag is enough, whatever its
// priority.
bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (!rect) return true;
    for (const auto& c : rect->gameObject()->components()) {
        auto* le = dynamic_cast<const LayoutElement*>(c.get());
        if (le && le->isActiveAndEnabled() && le->ignoreLayout) return true;
    }
    return false;
}

// ---- layout group ------------------------------------------------------------------------------

void LayoutGroup::OnEnable() {
    UISystem::Get().AddLayout(this, this);
}

void LayoutGroup::OnDisable() {
    // The lookup is checked for null, so a group disabled when there is no UI system skips the
    // removal.
    if (auto* s = Engine::Get().FindSystem<UISystem>()) s->RemoveLayout(this);
}

// The list holds raw pointers and stays as it is until the next call; children added, removed or
// switched off in between are not noticed.
void LayoutGroup::CollectChildren() {
    children_.clear();
    for (Transform* t : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->gameObject()->activeInHierarchy() || rt->gameObject()->isDestroyPending()) continue;
        if (LayoutUtility::IgnoresLayout(rt)) continue;
        children_.push_back(rt);
    }
}

// Reads the anchor as an index into a 3 by 3 grid, so the order of the enum matters. Value 5 gives
// column 2, thus 1.0 across, and row 1, thus 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Returns the distance from the left or top edge to the content. Width 200, padding 10 on both
// sides and content 100 leave a surplus of 80; centred, the start is 10 + 40 = 50. Oversized
// content makes the surplus negative, which pulls a centred or far-aligned start back past the
// padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    RectTransform* rt = rectTransform();
    float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0.0f;
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                    float scale) const {
    if (!child) return;
    Vec2 amin = child->anchorMin(), amax = child->anchorMax();
    (axis == 0 ? amin.x : amin.y) = axis == 0 ? 0.0f : 1.0f;
    (axis == 0 ? amax.x : amax.y) = axis == 0 ? 0.0f : 1.0f;
    // With both anchors on the same edge, sizeDelta is the actual size on this axis. The other
    // axis keeps its anchors.
    child->SetAnchors(amin, amax);
    Vec2 sd = child->sizeDelta();
    (axis == 0 ? sd.x : sd.y) = size;
    child->SetSizeDelta(sd);
    Vec2 ap = child->anchoredPosition();
    // The anchored position refers to the pivot, so the pivot's share of the scaled size is added.
    // With pos 10, size 40, pivot 0.5 and scale 1, x becomes 30 and y becomes -30, as y grows
    // upward while pos counts down from the top.
    float pv = axis == 0 ? child->pivot().x : child->pivot().y;
    (axis == 0 ? ap.x : ap.y) = axis == 0 ? pos + size * pv * scale : -pos - size * (1.0f - pv) * scale;
    if (!(ap == child->anchoredPosition())) child->SetAnchoredPosition(ap);
}

// For children whose size the group doesn't control: sizeDelta is passed back unchanged, so just
// the anchors and position move.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scale) const {
    if (!child) return;
    SetChildAlongAxis(child, axis, pos, axis == 0 ? child->sizeDelta().x : child->sizeDelta().y, scale);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

void LayoutGroup::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("padding", padding);
    r("childAlignment", childAlignment);
}

// ---- horizontal / vertical ---------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::Reflect(Reflector& r) {
    LayoutGroup::Reflect(r);
    r("spacing", spacing);
    r("childForceExpandWidth", childForceExpandWidth);
    r("childForceExpandHeight", childForceExpandHeight);
    r("childControlWidth", childControlWidth);
    r("childControlHeight", childControlHeight);
    r("childScaleWidth", childScaleWidth);
    r("childScaleHeight", childScaleHeight);
    r("reverseArrangement", reverseArrangement);
}

// An uncontrolled child reports its sizeDelta as both minimum and preferred, so its cell can't
// shrink. Force expand gives it a weight of at least 1, which widens its cell but not its rect.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    auto combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when the axis runs across the stacking direction: for a row that is axis 1, for a
    // column axis 0.
    bool alongOther = isVertical ^ (axis == 1);
    for (RectTransform* child : children_) {
        float mn, pref, flex;
        GetChildSizes(child, axis, controlSize, forceExpand, mn, pref, flex);
        if (useScale) {
            float s = axis == 0 ? child->localScale().x : child->localScale().y;
            mn *= s;
            pref *= s;
            // Placement advances by size times scale, so the weights are scaled too; otherwise the
            // shares handed out would not add up to the surplus.
            flex *= s;
        }
        // Across the stack the largest child decides, along it sizes add up. Widths 50 and 30 with
        // padding 5 + 5 and spacing 10 need 60 across a column and 100 along a row.
        if (alongOther) {
            totalMin = std::max(mn + combinedPadding, totalMin);
            totalPreferred = std::max(pref + combinedPadding, totalPreferred);
            totalFlexible = std::max(flex, totalFlexible);
        } else {
            totalMin += mn + spacing;
            totalPreferred += pref + spacing;
            totalFlexible += flex;
        }
    }
    // The loop adds spacing after each child, so the last one is taken off again. An empty group
    // keeps just its padding.
    if (!alongOther && !children_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = axis == 0 ? rt->rect().width : rt->rect().height;
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOther = isVertical ^ (axis == 1);
    auto n = static_cast<int>(children_.size());
    // Reversal flips the index alone; positions still run from the left or top.
    auto child = [&](int k) { return children_[static_cast<size_t>(reverseArrangement ? n - 1 - k : k)]; };
    auto scaleOf = [&](RectTransform* c) {
        return useScale ? (axis == 0 ? c->localScale().x : c->localScale().y) : 1.0f;
    };
    if (alongOther) {
        float inner = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (int k = 0; k < n; ++k) {
            RectTransform* c = child(k);
            float mn, pref, flex;
            GetChildSizes(c, axis, controlSize, forceExpand, mn, pref, flex);
            float s = scaleOf(c);
            // Across the stack each child is sized by itself: it takes the room inside the padding
            // up to its preferred size, or all of it when flexible. With 180 inside and preferred
            // 80 it gets 80, or 180 if flexible.
            float required = mathf::Clamp(inner, mn, flex > 0.0f ? size : pref);
            float start = GetStartOffset(axis, required * s);
            if (controlSize) {
                SetChildAlongAxis(c, axis, start, required, s);
            } else {
                float offsetInCell =
                    (required - (axis == 0 ? c->sizeDelta().x : c->sizeDelta().y)) * alignment;
                SetChildAlongAxis(c, axis, start + offsetInCell, s);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.0f;
    // Room beyond the preferred total is split by flexible weight or, if the total weight is 0,
    // shifts the whole run by the alignment. Size 300, preferred 200 and total weight 2 give 50
    // per unit of weight.
    float surplus = size - totalPreferred_[axis];
    if (surplus > 0.0f) {
        if (totalFlexible_[axis] == 0.0f)
            pos = GetStartOffset(
                axis, totalPreferred_[axis] -
                          static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (totalFlexible_[axis] > 0.0f)
            itemFlexibleMultiplier = surplus / totalFlexible_[axis];
    }
    float minMaxLerp = 0.0f;
    // Between the two totals, children sit at the same fraction from minimum to preferred: size
    // 150 with totals 100 and 200 gives 0.5. Below the minimum total the fraction stays 0 and the
    // children overflow. Equal totals are left out, as they would divide by zero.
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = mathf::Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
    for (int k = 0; k < n; ++k) {
        RectTransform* c = child(k);
        float mn, pref, flex;
        GetChildSizes(c, axis, controlSize, forceExpand, mn, pref, flex);
        float s = scaleOf(c);
        float childSize = mathf::LerpUnclamped(mn, pref, minMaxLerp) + flex * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(c, axis, pos, childSize, s);
        } else {
            // The rect keeps its own size and is shifted inside its cell: 60 wide in a cell of
            // 100, centred, moves by 20.
            float offsetInCell = (childSize - (axis == 0 ? c->sizeDelta().x : c->sizeDelta().y)) * alignment;
            SetChildAlongAxis(c, axis, pos + offsetInCell, s);
        }
        pos += childSize * s + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

// Differs from the row in the isVertical argument, which makes axis 1 the stacking axis.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// ---- fitter ------------------------------------------------------------------------------------

void ContentSizeFitter::OnEnable() {
    UISystem::Get().AddLayout(this, this);
}

void ContentSizeFitter::OnDisable() {
    if (auto* s = Engine::Get().FindSystem<UISystem>()) s->RemoveLayout(this);
}

// Measures the layout elements on its own object, for instance a group there, whose totals must
// already be computed. If none has an opinion, the width becomes 0.
void ContentSizeFitter::SetLayoutHorizontal() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || horizontalFit == FitMode::Unconstrained) return;
    float s = horizontalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, 0)
                                                : LayoutUtility::GetPreferredSize(rt, 0);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s);
}

void ContentSizeFitter::SetLayoutVertical() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || verticalFit == FitMode::Unconstrained) return;
    float s = verticalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, 1)
                                              : LayoutUtility::GetPreferredSize(rt, 1);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s);
}

void ContentSizeFitter::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("horizontalFit", horizontalFit);
    r("verticalFit", verticalFit);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    // Tested before UISystem::Get(), so the system isn't requested while the engine is not
    // running.
    if (!root || !Engine::isRunning()) return;
    UISystem::Get().RunLayouts(root);
}

}  // namespace engine
