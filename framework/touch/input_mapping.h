// Named input schemes: each scheme holds named lists of inputs (keys, the engine's named buttons,
// analogue axes), selectors switch schemes on per platform, and InputManager answers queries by
// input name over the current schemes. Names activated before the manager wakes are applied when
// it does; with no manager every query answers false or 0. A held input with repeat reports a down
// again every repeatDelay seconds of unscaled time.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace KivButton {

class InputButtonMapping : public engine::Component {
    ENGINE_COMPONENT(InputButtonMapping, "KivButton.InputButtonMapping")
  public:
    bool repeat = false;
    float repeatDelay = 0.01f;
    float repeatRemainingTime = 0;
    bool triggerRepeat = false;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("repeat", repeat);
        r("repeatDelay", repeatDelay);
    }

    virtual bool GetButtonDown() const { return _GetButtonDown() || triggerRepeat; }
    virtual bool GetButton() const { return false; }
    virtual float GetAxisValue() const { return 0; }
    virtual bool _GetButtonDown() const { return false; }

  protected:
    void Update() override { UpdateRepeat(); }
    void UpdateRepeat();
};

class InputButtonMapping_KeyCode : public InputButtonMapping {
    ENGINE_COMPONENT(InputButtonMapping_KeyCode, "KivButton.InputButtonMapping_KeyCode")
  public:
    engine::KeyCode keyCode = engine::KeyCode::None;
    void Reflect(engine::Reflector& r) override {
        InputButtonMapping::Reflect(r);
        r("keyCode", keyCode);
    }
    bool GetButton() const override { return engine::Input::GetKey(keyCode); }
    bool _GetButtonDown() const override { return engine::Input::GetKeyDown(keyCode); }
};

class InputButtonMapping_Button : public InputButtonMapping {
    ENGINE_COMPONENT(InputButtonMapping_Button, "KivButton.InputButtonMapping_Button")
  public:
    std::string buttonName;
    void Reflect(engine::Reflector& r) override {
        InputButtonMapping::Reflect(r);
        r("buttonName", buttonName);
    }
    bool GetButton() const override { return engine::Input::GetButton(buttonName); }
    bool _GetButtonDown() const override { return engine::Input::GetButtonDown(buttonName); }
};

enum class EAxisDirection { Positive = 0, Negative = 1 };

// Where axis values come from: the engine's axes unless replaced (devices without them, tests).
using AxisReader = std::function<float(const std::string&)>;
void SetAxisReader(AxisReader reader);
float ReadAxis(const std::string& name);

struct ConcurentialAxis {
    std::string name;
    float GetAxisValue() const { return ReadAxis(name); }
    void Reflect(engine::Reflector& r) { r("name", name); }
};

class InputButtonMapping_Axis : public InputButtonMapping {
    ENGINE_COMPONENT(InputButtonMapping_Axis, "KivButton.InputButtonMapping_Axis")
  public:
    std::string axisName;
    EAxisDirection axisDirection = EAxisDirection::Positive;
    float deadZone = 0;
    std::vector<ConcurentialAxis> concurentialAxes;
    float concurentialAxisTreshold = 0.1f;
    bool buttonWasPressed = false;
    bool buttonDown = false;

    void Reflect(engine::Reflector& r) override {
        InputButtonMapping::Reflect(r);
        r("axisName", axisName);
        r("axisDirection", axisDirection);
        r("deadZone", deadZone);
        r("concurentialAxes", concurentialAxes);
        r("concurentialAxisTreshold", concurentialAxisTreshold);
    }

    bool GetButton() const override;
    float GetAxisValue() const override;
    bool _GetButtonDown() const override { return buttonDown; }
    // A concurrent axis exceeds v in magnitude by more than the threshold.
    bool AConcurrentAxisIsGreater(float v) const;

  protected:
    void Update() override;
};

// One named input (its object's name): any of its mappings.
class InputButtonMappingList : public engine::Component {
    ENGINE_COMPONENT(InputButtonMappingList, "KivButton.InputButtonMappingList")
  public:
    std::vector<engine::Ref<InputButtonMapping>> inputButtonMappings;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("inputButtonMappings", inputButtonMappings);
    }
    bool GetButtonDown() const;
    bool GetButton() const;
    // The value of largest magnitude (a later one only when strictly larger).
    float GetAxisValue() const;
};

// A named scheme (its object's name) of named inputs. Of two lists with one name the first counts.
class InputMappingScheme : public engine::Component {
    ENGINE_COMPONENT(InputMappingScheme, "KivButton.InputMappingScheme")
  public:
    std::vector<engine::Ref<InputButtonMappingList>> inputButtonMappingLists;
    std::map<std::string, engine::Ref<InputButtonMappingList>> inputButtonMappingListsByName;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("inputButtonMappingLists", inputButtonMappingLists);
    }
    bool GetButtonDown(const std::string& name) const;
    bool GetButton(const std::string& name) const;
    float GetAxisValue(const std::string& name) const;
    void GetButtons();

  protected:
    void Awake() override { GetButtons(); }

  private:
    const InputButtonMappingList* Find(const std::string& name) const;
};

class InputManager : public engine::Component {
    ENGINE_COMPONENT(InputManager, "KivButton.InputManager")
  public:
    static inline std::set<std::string> ms_oActiveInputMappingSchemeNames;
    static inline engine::Ref<InputManager> ms_oInstance;

    std::vector<engine::Ref<InputMappingScheme>> inputMappingSchemes;
    std::map<std::string, engine::Ref<InputMappingScheme>> inputMappingSchemesByName;
    std::set<engine::Ref<InputMappingScheme>> currentInputMappingSchemes;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("inputMappingSchemes", inputMappingSchemes);
    }

    static InputManager* Instance();
    static void ActivateScheme(const std::string& name, bool active);
    void AddToActiveScheme(const std::string& name);
    void RemoveFromActiveScheme(const std::string& name);
    // Of two schemes with one name the first counts.
    void GetInputMappings();
    void SetActiveSchemes(const std::set<std::string>& names);

    // Over the current schemes; false or 0 without a manager.
    static bool GetButtonDown(const std::string& name);
    static bool GetButton(const std::string& name);
    static float GetAxisValue(const std::string& name);

  protected:
    void Awake() override;
    void OnDestroy() override;
};

class InputLayer {
  public:
    static inline std::set<std::string> ms_oInactiveInputLayerNames;
    static void Activate(const std::string& name, bool active) {
        if (active)
            ms_oInactiveInputLayerNames.erase(name);
        else
            ms_oInactiveInputLayerNames.insert(name);
    }
    static bool IsActive(const std::string& name) { return !ms_oInactiveInputLayerNames.count(name); }
};

// Activates the scheme named like its own object when it wakes and ShouldSelect() holds.
class InputMappingSchemeSelector_Base : public engine::Component {
    ENGINE_COMPONENT(InputMappingSchemeSelector_Base, "KivButton.InputMappingSchemeSelector_Base")
  public:
    virtual bool ShouldSelect() const { return false; }

  protected:
    void Awake() override {
        if (ShouldSelect()) InputManager::ActivateScheme(gameObject()->name(), true);
    }
};

class InputMappingSchemeSelector_Always : public InputMappingSchemeSelector_Base {
    ENGINE_COMPONENT(InputMappingSchemeSelector_Always, "KivButton.InputMappingSchemeSelector_Always")
  public:
    bool ShouldSelect() const override { return true; }
};

class InputMappingSchemeSelector_ByRuntimePlatform : public InputMappingSchemeSelector_Base {
    ENGINE_COMPONENT(InputMappingSchemeSelector_ByRuntimePlatform,
                     "KivButton.InputMappingSchemeSelector_ByRuntimePlatform")
  public:
    bool invert = false;
    std::vector<engine::RuntimePlatform> runtimePlatforms;
    void Reflect(engine::Reflector& r) override {
        InputMappingSchemeSelector_Base::Reflect(r);
        r("invert", invert);
        r("runtimePlatforms", runtimePlatforms);
    }
    bool ShouldSelect() const override;
};

}  // namespace KivButton
