// Interactive widgets: the selectable base (interactable flag, state colours), buttons, toggles
// and toggle groups, sliders and scroll bars.
//
// Value events (toggle, slider, scroll bar) are raised synchronously inside the setter and only
// when the value really changes (after clamping); handlers may set values again (re-entry is
// allowed). The *WithoutNotify setters change the value silently.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

    struct ColorBlock {
        Color normalColor = Color::White();
        Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
        Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
        Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
        Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;
        void Reflect(Reflector& r);
    };
    struct SpriteState {
        std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
        void Reflect(Reflector& r);
    };
    struct AnimationTriggers {
        std::string normalTrigger = "Normal";
        std::string highlightedTrigger = "Highlighted";
        std::string pressedTrigger = "Pressed";
        std::string selectedTrigger = "Selected";
        std::string disabledTrigger = "Disabled";
        void Reflect(Reflector& r);
    };

    ~Selectable() override;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    AnimationTriggers animationTriggers;
    // The graphic the transition colours; the object's own graphic when unset at wake.
    Ref<Graphic> targetGraphic;
    NavigationMode navigation = NavigationMode::Automatic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, and no canvas group above forbids it.
    bool isInteractable() const;
    Image* image() const { return dynamic_cast<Image*>(targetGraphic.Get()); }
    SelectionState currentSelectionState() const;
    void Select();

    // Enabled selectables on active objects.
    static const std::vector<Selectable*>& allSelectables();
    // Where animation transitions send their triggers (the animation module installs it).
    using TriggerSink = std::function<void(GameObject&, const std::string&)>;
    static void SetAnimationTriggerSink(TriggerSink sink);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    void Reflect(Reflector& r) override;

  protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);

    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;

  private:
    bool interactable_ = true;
    bool registered_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_COMPONENT(Button, "Engine.Button")
  public:
    SceneEvent<> onClick;

    // The click a tap makes: raises onClick when active and interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void Reflect(Reflector& r) override;
    static void RegisterMethods(MethodTable& m);
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_COMPONENT(Toggle, "Engine.Toggle")
  public:
    enum class ToggleTransition { None, Fade };
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    // The check mark, shown while on.
    Ref<Graphic> graphic;
    SceneEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void Reflect(Reflector& r) override;
    static void RegisterMethods(MethodTable& m);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool send);
    void PlayEffect(bool instant);
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

// At most one toggle of the group is on; with allowSwitchOff, none may be.
class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup, "Engine.ToggleGroup")
  public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle off (notifying when asked).
    void NotifyToggleOn(Toggle* t, bool send = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool send = true);
    // Without allowSwitchOff and none on: the first toggle goes on.
    void EnsureValidState();
    void Reflect(Reflector& r) override;

  protected:
    void Start() override { EnsureValidState(); }

  private:
    std::vector<Ref<Toggle>> toggles_;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Slider, "Engine.Slider")
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    SceneEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers).
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void Reflect(Reflector& r) override;
    static void RegisterMethods(MethodTable& m);

  protected:
    void OnEnable() override;

  private:
    void Set(float v, bool send);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Scrollbar, "Engine.Scrollbar")
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    // 0 for continuous values; otherwise the value snaps to that many steps.
    int numberOfSteps = 0;
    SceneEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // Share of the track the handle covers, 0..1.
    float size() const { return size_; }
    void SetSize(float s);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void Reflect(Reflector& r) override;
    static void RegisterMethods(MethodTable& m);

  protected:
    void OnEnable() override;

  private:
    void Set(float v, bool send);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    float value_ = 0.0f;
    float size_ = 0.2f;
    Vec2 offset_;
};

}  // namespace engine
