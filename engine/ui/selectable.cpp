/*
 * Implements the shared state of interactive controls and the button, toggle, slider and scroll
 * bar built on it. Pointer and selection events set flags in Selectable, which reduces them to one
 * state and shows it as a tint, a sprite or an animation trigger. The derived controls add a
 * value: their Set methods limit it, skip unchanged values, refresh the visuals and then raise the
 * event. Toggles also negotiate with their group, which may refuse a switch-off. Overrides of
 * OnEnable and OnDisable must call the base, which maintains the global list of enabled controls.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {
// Holds plain pointers without ownership, so each entry must be removed before its object goes
// away; OnDisable and the destructor both see to that.
std::vector<Selectable*>& SelectableList() {
    static std::vector<Selectable*> list;
    return list;
}
// Shared by all selectables; while it is unset, the Animation transition does nothing.
Selectable::TriggerSink& Sink() {
    static Selectable::TriggerSink sink;
    return sink;
}
// Slider and Scrollbar cast their direction enums to int for this, so the order of the enumerators
// matters: 0 and 1 are horizontal, 2 and 3 vertical, and the odd ones reversed.
int AxisOf(int direction) {
    return direction >= 2 ? 1 : 0;
}
bool Reversed(int direction) {
    return direction == 1 || direction == 3;
}
}  // namespace

void Selectable::ColorBlock::Reflect(Reflector& r) {
    r("normalColor", normalColor);
    r("highlightedColor", highlightedColor);
    r("pressedColor", pressedColor);
    r("selectedColor", selectedColor);
    r("disabledColor", disabledColor);
    r("colorMultiplier", colorMultiplier);
    r("fadeDuration", fadeDuration);
}

void Selectable::SpriteState::Reflect(Reflector& r) {
    r("highlightedSprite", highlightedSprite);
    r("pressedSprite", pressedSprite);
    r("selectedSprite", selectedSprite);
    r("disabledSprite", disabledSprite);
}

void Selectable::AnimationTriggers::Reflect(Reflector& r) {
    r("normalTrigger", normalTrigger);
    r("highlightedTrigger", highlightedTrigger);
    r("pressedTrigger", pressedTrigger);
    r("selectedTrigger", selectedTrigger);
    r("disabledTrigger", disabledTrigger);
}

// ---- selectable ------------------------------------------------------------------------------

Selectable::~Selectable() {
    // Covers destruction without a preceding OnDisable, which would leave a dangling pointer in
    // the list.
    if (registered_) std::erase(SelectableList(), this);
}

// Returns the live list, so enabling or disabling a control while looping over it invalidates the
// iterators.
const std::vector<Selectable*>& Selectable::allSelectables() {
    return SelectableList();
}
void Selectable::SetAnimationTriggerSink(TriggerSink sink) {
    Sink() = std::move(sink);
}

void Selectable::Awake() {
    // A graphic that is already assigned wins over the one on this object.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    if (!registered_) {
        SelectableList().push_back(this);
        registered_ = true;
    }
    (void)UISystem::Get();
    // Applied at once, so a control doesn't fade in from an outdated look.
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    if (registered_) {
        std::erase(SelectableList(), this);
        registered_ = false;
    }
    // Events that would reset these flags may not arrive while disabled, so a stale press or hover
    // must not survive to the next enable.
    isPointerInside_ = isPointerDown_ = hasSelection_ = false;
    if (Engine::isRunning()) {
        if (auto* s = Engine::Get().FindSystem<UISystem>(); s && s->selectedObject() == gameObject())
            s->SetSelectedGameObject(nullptr);
    }
    // Called directly because EvaluateAndTransition returns early for an inactive object.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // A control that can't be used gives up the selection, but only if it is the one holding it.
    if (!on && Engine::isRunning()) {
        if (auto* s = Engine::Get().FindSystem<UISystem>(); s && s->selectedObject() == gameObject())
            s->SetSelectedGameObject(nullptr);
    }
    if (isActiveAndEnabled()) EvaluateAndTransition(false);
}

bool Selectable::isInteractable() const {
    // Both this control's own switch and the canvas groups must allow it, so the result can change
    // without SetInteractable being called.
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

// Several flags can be set at once, so the order of the tests is the priority. A click usually
// selects as well as presses: the control shows Pressed while held, then Selected after release
// even with the pointer still inside.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (!isActiveAndEnabled()) return;
    UISystem::Get().SetSelectedGameObject(gameObject());
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), instant);
}

// Shows the given state without checking that it is the current one; OnDisable relies on this to
// force Normal.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            Graphic* g = targetGraphic.Get();
            if (!g) break;
            Color c;
            switch (state) {
                case SelectionState::Normal:
                    c = colors.normalColor;
                    break;
                case SelectionState::Highlighted:
                    c = colors.highlightedColor;
                    break;
                case SelectionState::Pressed:
                    c = colors.pressedColor;
                    break;
                case SelectionState::Selected:
                    c = colors.selectedColor;
                    break;
                case SelectionState::Disabled:
                    c = colors.disabledColor;
                    break;
            }
            g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
            break;
        }
        case Transition::SpriteSwap: {
            Image* img = image();
            if (!img) break;
            std::shared_ptr<Sprite> s;
            switch (state) {
                case SelectionState::Normal:
                    // Leaves the sprite null, which removes the override set by an earlier state.
                    break;
                case SelectionState::Highlighted:
                    s = spriteState.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    s = spriteState.pressedSprite;
                    break;
                case SelectionState::Selected:
                    s = spriteState.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    s = spriteState.disabledSprite;
                    break;
            }
            img->overrideSprite = s;
            break;
        }
        case Transition::Animation: {
            if (!Sink()) break;
            // Starts at the normal trigger, so the Normal case needs no assignment. The pointer
            // refers to a member and avoids copying the string.
            const std::string* t = &animationTriggers.normalTrigger;
            switch (state) {
                case SelectionState::Normal:
                    break;
                case SelectionState::Highlighted:
                    t = &animationTriggers.highlightedTrigger;
                    break;
                case SelectionState::Pressed:
                    t = &animationTriggers.pressedTrigger;
                    break;
                case SelectionState::Selected:
                    t = &animationTriggers.selectedTrigger;
                    break;
                case SelectionState::Disabled:
                    t = &animationTriggers.disabledTrigger;
                    break;
            }
            Sink()(*gameObject(), *t);
            break;
        }
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Selecting can run OnSelect and a transition first; the press recorded below then takes
    // priority over it.
    if (isInteractable() && navigation != NavigationMode::None)
        UISystem::Get().SetSelectedGameObject(gameObject(), &e);
    // Recorded even when not interactable, where currentSelectionState still answers Disabled.
    isPointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Cleared wherever the pointer is released, and the remaining flags decide the next look.
    isPointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

void Selectable::Reflect(Reflector& r) {
    Component::Reflect(r);
    // Bound to the field, not to SetInteractable, so reading data causes no transition; OnEnable
    // applies the look.
    r("interactable", interactable_);
    r("transition", transition);
    r("colors", colors);
    r("spriteState", spriteState);
    r("animationTriggers", animationTriggers);
    r("targetGraphic", targetGraphic);
    r("navigation", navigation);
}

// ---- button ------------------------------------------------------------------------------------

void Button::Press() {
    // Checked here so that clicks, submits and calls by method name all obey the same rule.
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

void Button::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r("onClick", onClick);
}

void Button::RegisterMethods(MethodTable& m) {
    m.Add("Press", &Button::Press);
    m.Add("SetInteractable", &Button::SetInteractable);
}

// ---- toggle ------------------------------------------------------------------------------------

void Toggle::SetGroup(ToggleGroup* g) {
    ToggleGroup* old = group_.Get();
    if (old == g) return;
    // Leaves the old group before joining the new one, so the toggle is never a member of both.
    if (old) old->UnregisterToggle(this);
    group_ = g;
    // An inactive toggle only stores the group; OnEnable registers it later.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        // Joining while on switches the new group's other toggles off.
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    // Groups count only registered toggles, so a disabled one no longer satisfies the rule that
    // one must be on.
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Start() {
    PlayEffect(true);
}

void Toggle::Set(bool value, bool send) {
    if (isOn_ == value) return;
    bool before = isOn_;
    // Written before the group is asked, because AnyTogglesOn reads it, and so do the other
    // toggles when NotifyToggleOn switches them off.
    isOn_ = value;
    ToggleGroup* g = group_.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // When the last toggle goes off and the group forbids that, no toggle is on any more, so
        // this one is put back on. When a toggle goes on, the others are told to go off; each
        // finds this one on and is allowed to.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, send);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // A group that refuses to switch its last toggle off changes nothing: no event.
    if (send && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic.Get();
    if (!g) return;
    // Hides the mark by fading its alpha; the graphic's object stays active.
    g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !isInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (isActiveAndEnabled() && isInteractable()) SetIsOn(!isOn_);
}

void Toggle::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    // Written straight to the field, so reading data neither asks the group nor raises an event.
    r("isOn", isOn_);
    r("toggleTransition", toggleTransition);
    r("graphic", graphic);
    r("group", group_);
    r("onValueChanged", onValueChanged);
}

void Toggle::RegisterMethods(MethodTable& m) {
    m.Add("SetIsOn", &Toggle::SetIsOn);
    m.Add("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

// ---- toggle group ------------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* t) {
    // Registering twice must not add a second entry, as SetGroup and OnEnable can both register
    // the same toggle.
    for (const auto& r : toggles_) {
        if (r.Get() == t) return;
    }
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Also drops references whose toggle no longer exists.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool send) {
    // Loops over a copy, because listeners of the toggles can enable, disable or regroup toggles
    // and so change toggles_.
    std::vector<Ref<Toggle>> list = toggles_;
    for (auto& r : list) {
        Toggle* other = r.Get();
        if (!other || other == t) continue;
        if (send)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

// Sees registered toggles only, so one that is on but disabled doesn't count.
bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_) {
        if (r && r->isOn()) out.push_back(r.Get());
    }
    return out;
}

// First means earliest registered, not the order in the hierarchy.
Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const auto& r : toggles_) {
        if (r && r->isOn()) return r.Get();
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool send) {
    bool old = allowSwitchOff;
    // Without this, the last toggle would be refused and switch itself back on. The old setting
    // returns after the loop, so listeners called meanwhile see true.
    allowSwitchOff = true;
    std::vector<Ref<Toggle>> list = toggles_;
    for (auto& r : list) {
        if (!r) continue;
        if (send)
            r->SetIsOn(false);
        else
            r->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

// Repairs both broken cases: with none on, the first registered toggle is switched on if the group
// needs one; with several on, the first of them stays.
void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty() && toggles_.front())
        toggles_.front()->SetIsOn(true);
    // More than one on: keep the first.
    Toggle* first = GetFirstActiveToggle();
    if (first) NotifyToggleOn(first);
}

void ToggleGroup::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("allowSwitchOff", allowSwitchOff);
}

// ---- slider ------------------------------------------------------------------------------------

float Slider::Clamp(float v) const {
    // Sorted because the minimum may be larger than the maximum; with 10 and 0 the value still
    // stays within 0..10.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) v = mathf::Round(v);
    return v;
}

void Slider::Set(float v, bool send) {
    float nv = Clamp(v);
    // Compared after limiting, so asking for 15 on a 0..10 slider already at 10 raises no event.
    if (value_ == nv) return;
    value_ = nv;
    UpdateVisuals();
    if (send) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // Passes the present value through the new limits and raises the event if that changes it.
    Set(value_, true);
    // Needed even when the value stays, because its share of the range doesn't: 5 is halfway in
    // 0..10 but a quarter of 0..20. Set skips the visuals for an unchanged value.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so it counts as the start.
    if (mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float n) {
    // Goes through SetValue, so whole numbers still apply and the handle snaps while dragged.
    SetValue(mathf::Lerp(minValue_, maxValue_, n));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Limits a value that came from data, without raising an event.
    value_ = Clamp(value_);
    UpdateVisuals();
}

// Position is expressed through anchors, so fill and handle follow the track when it is resized.
// At 0.25 the fill spans 0..0.25 of its parent, or 0.75..1 when reversed. The cross axis stays at
// 0..1.
void Slider::UpdateVisuals() {
    int axis = AxisOf(static_cast<int>(direction));
    bool rev = Reversed(static_cast<int>(direction));
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 mn(0, 0), mx(1, 1);
        if (rev)
            (axis == 0 ? mn.x : mn.y) = 1.0f - n;
        else
            (axis == 0 ? mx.x : mx.y) = n;
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 mn(0, 0), mx(1, 1);
        // Both anchors meet at this point, so the handle's length along the track comes from its
        // size delta alone.
        float at = rev ? 1.0f - n : n;
        (axis == 0 ? mn.x : mn.y) = at;
        (axis == 0 ? mx.x : mx.y) = at;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* track = nullptr;
    // The handle's parent is the preferred track; the fill's parent serves sliders without a
    // usable handle track.
    if (handleRect && handleRect->parent()) track = dynamic_cast<RectTransform*>(handleRect->parent());
    if (!track && fillRect && fillRect->parent()) track = dynamic_cast<RectTransform*>(fillRect->parent());
    if (!track) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    Rect r = track->rect();
    int axis = AxisOf(static_cast<int>(direction));
    float len = axis == 0 ? r.width : r.height;
    if (len <= 0.0f) return;
    // Measured from the track's lower-left corner, since local has its origin at the pivot. On a
    // track 200 wide with a centred pivot, r.x is -100, so local.x = -50 gives 50 / 200 = 0.25, or
    // 0.75 when reversed.
    float n = mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / len);
    if (Reversed(static_cast<int>(direction))) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isInteractable()) return;
    Selectable::OnPointerDown(e);
    // A press on the track moves the handle there at once, without waiting for a drag.
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isInteractable()) return;
    UpdateDrag(e);
}

void Slider::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r("fillRect", fillRect);
    r("handleRect", handleRect);
    r("direction", direction);
    // Limits and value go directly to the fields, so their order here doesn't cut the value;
    // OnEnable limits it afterwards.
    r("minValue", minValue_);
    r("maxValue", maxValue_);
    r("wholeNumbers", wholeNumbers_);
    r("value", value_);
    r("onValueChanged", onValueChanged);
}

void Slider::RegisterMethods(MethodTable& m) {
    m.Add("SetValue", &Slider::SetValue);
    m.Add("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

// ---- scroll bar --------------------------------------------------------------------------------

void Scrollbar::Set(float v, bool send) {
    float nv = mathf::Clamp01(v);
    if (numberOfSteps > 1) {
        // Steps include both ends, so five steps make four intervals: 0.3 * 4 = 1.2 rounds to 1
        // and gives 0.25. With 0 or 1 steps the value moves smoothly.
        float steps = static_cast<float>(numberOfSteps - 1);
        nv = mathf::Round(nv * steps) / steps;
    }
    if (value_ == nv) return;
    value_ = nv;
    UpdateVisuals();
    if (send) onValueChanged.Invoke(value_);
}

// Raises no event, so ScrollRect can resize the handle without its listener being called.
void Scrollbar::SetSize(float s) {
    float ns = mathf::Clamp01(s);
    if (size_ == ns) return;
    size_ = ns;
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    int axis = AxisOf(static_cast<int>(direction));
    // The handle travels only over the part it doesn't cover. With value 0.25 and size 0.2, move
    // is 0.25 * 0.8 = 0.2 and the handle spans 0.2..0.4, or 0.6..0.8 when reversed. The clamp
    // matters because a value read through Reflect hasn't passed Set.
    float move = mathf::Clamp01(value_) * (1.0f - size_);
    float lo = move, hi = move + size_;
    if (Reversed(static_cast<int>(direction))) {
        lo = 1.0f - move - size_;
        hi = 1.0f - move;
    }
    Vec2 mn(0, 0), mx(1, 1);
    (axis == 0 ? mn.x : mn.y) = lo;
    (axis == 0 ? mx.x : mx.y) = hi;
    handle->SetAnchors(mn, mx);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    // Zero means the handle's centre follows the pointer, which is the fallback if the conversion
    // below fails.
    offset_ = Vec2();
    RectTransform* handle = handleRect.Get();
    if (!handle || !isInteractable()) return;
    Vec2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, e.pressEventCamera(),
                                                                 local))
        offset_ = local - handle->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isInteractable()) return;
    UpdateDrag(e);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
    RectTransform* handle = handleRect.Get();
    auto* track = handle ? dynamic_cast<RectTransform*>(handle->parent()) : nullptr;
    if (!track) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    Rect r = track->rect();
    int axis = AxisOf(static_cast<int>(direction));
    // Goes from the pointer to the handle's centre, then back by half its anchored span to the
    // lower corner. The size delta is left out because anchors alone carry the value. On a 200
    // unit track with size 0.2 the span is 40: a centre at 100 gives a corner at 80, and 80 / 160
    // = 0.5.
    Vec2 handleCorner = local - offset_ - r.position() - (handle->rect().size() - handle->sizeDelta()) * 0.5f;
    float parentSize = axis == 0 ? r.width : r.height;
    float remaining = parentSize * (1.0f - size_);
    // A handle that fills the track has nowhere to go, and the division below needs a positive
    // length.
    if (remaining <= 0.0f) return;
    float v = (axis == 0 ? handleCorner.x : handleCorner.y) / remaining;
    if (Reversed(static_cast<int>(direction))) v = 1.0f - v;
    SetValue(v);
}

void Scrollbar::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r("handleRect", handleRect);
    r("direction", direction);
    r("value", value_);
    r("size", size_);
    r("numberOfSteps", numberOfSteps);
    r("onValueChanged", onValueChanged);
}

void Scrollbar::RegisterMethods(MethodTable& m) {
    m.Add("SetValue", &Scrollbar::SetValue);
    m.Add("SetSize", &Scrollbar::SetSize);
}

}  // namespace engine
