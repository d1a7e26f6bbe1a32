// The developer tuning panel: the computer racers' strength and mistake rates, the global speed,
// the stage to start from, the number of opponents, a level from the list or typed in as obstacle
// ids, and the sky and water colours. Its values are class-wide: they outlive the scene, and the
// game's initialisation sets the speed and the mistake rates again.
#pragma once

#include <string>

#include "engine/ui/color_picker.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "runner/ui/ui_manager.h"

namespace runner::GameUI {

class SettingsPanel : public UiPanelBase {
    ENGINE_COMPONENT(SettingsPanel, "GameUI.SettingsPanel")

  public:
    static constexpr const char* kAiInfoPrefix = "Current AI Level: ";
    static constexpr const char* kLevelPrefix = "Level ";

    engine::Ref<engine::Button> openSettingsPanel, closeSettingsPanel, closeSettings2Panel;
    engine::Ref<engine::Slider> globalSpeedMultiplier;
    engine::Ref<engine::Text> globalSpeedMultiplierValue;
    engine::Ref<engine::Slider> stageSlider;
    engine::Ref<engine::Text> stageValue;
    engine::Ref<engine::Slider> opponentCountSlider;
    engine::Ref<engine::Text> opponentCountText;
    engine::Ref<engine::ColorPicker> colorPicker;
    engine::Ref<engine::Toggle> skyBoxTop, skyBoxMid, skyBoxBottom, cloudTop, waterFar, waterMain;
    engine::Ref<engine::InputField> levelDataInputField;
    engine::Ref<engine::Button> createLevelButton;
    std::string _levelText;
    engine::Ref<engine::Toggle> useCustomLevelToggle;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Button> nextButton, prevButton;
    int currentSelectedLevel = 0;
    engine::Ref<engine::Text> aiInfo;
    engine::Ref<engine::Slider> aiSlider;
    engine::Ref<engine::Toggle> isFormerAi;
    engine::Ref<engine::InputField> defaultAiMistakeRate, minAiMistakeRate, mathPowerofAIpower;

    void Show(bool value) override;
    // The typed level: obstacle ids separated by commas. Anything else is logged and builds nothing.
    void CreateLevel();

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void CloseSettings();
    void StepLevel(int step);
    void OnColorChanged(engine::Color c);
    void LoadTargetColor(size_t target);
};

}  // namespace runner::GameUI
