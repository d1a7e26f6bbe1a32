/*
 * Wires the tuning controls to static values of the game play manager, the AI controller and the
 * remote config defaults, and to the theme's colours. Awake and Start hang listeners on the
 * controls, so an edit takes effect as it is made; Show goes the other way and puts the current
 * values back into the controls. A typed level is the exception: it stays as text until
 * CreateLevel parses it and hands it to InitializeLevel. Colours go through one table of toggles
 * and update methods, whose index also selects the material property to read back.
 */
#include "runner/ui/settings_panel.h"

#include <algorithm>
#include <vector>

#include "engine/core/text.h"
#include "runner/ai/ai_controller.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/track/theme_manager.h"

namespace runner::GameUI {

namespace {

using RC = RemoteConfigDefaults;
using Panel = UiManager::UiPanelType;

// The colour targets in the order a colour change looks for the first one switched on: the theme
// manager's colour order, whose material properties they show.
struct ColorTarget {
    // Pointers to members, not to objects: the table is shared and constant, and each use supplies
    // the panel or theme manager through this->* or theme->*.
    engine::Ref<engine::Toggle> SettingsPanel::*toggle;
    void (ThemeManager::*update)(engine::Color);
};
// Row i must describe the same colour as row i of ThemeManager::kColorProperties, because
// LoadTargetColor uses the toggle's index there. Reordering one list without the other would load
// one colour and change another.
const ColorTarget kColorTargets[] = {
    {&SettingsPanel::skyBoxTop, &ThemeManager::UpdateSkyBoxTopColor},
    {&SettingsPanel::skyBoxMid, &ThemeManager::UpdateSkyBoxMidColor},
    {&SettingsPanel::skyBoxBottom, &ThemeManager::UpdateSkyBoxBottompColor},
    {&SettingsPanel::cloudTop, &ThemeManager::UpdateCloudTopColor},
    {&SettingsPanel::waterFar, &ThemeManager::UpdateWaterFarColor},
    {&SettingsPanel::waterMain, &ThemeManager::UpdateWaterMainColor},
};
// Catches a row added to only one of the lists. It compares lengths alone, so the matching order
// has to be kept by hand.
static_assert(std::size(kColorTargets) == std::size(ThemeManager::kColorProperties));

int WholePart(float v) {
    return engine::mathf::ClampToInt(v);
}

// A button left unassigned is skipped, so a panel without some of its controls still sets up the
// rest. OnSlide and SetText follow the same rule.
void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> fn) {
    if (button) button->onClick.AddListener(std::move(fn));
}

void OnSlide(const engine::Ref<engine::Slider>& slider, std::function<void(float)> fn) {
    if (slider) slider->onValueChanged.AddListener(std::move(fn));
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// A typed decimal number goes to its value; other text is ignored.
void OnDecimal(const engine::Ref<engine::InputField>& field, float& target) {
    if (!field) return;
    // The listener keeps a reference to the target, so the target must outlive the field. The
    // callers pass static values, which do; a local variable would not.
    field->onValueChanged.AddListener([&target](const std::string& text) {
        // Runs on each edit, so half-typed text that does not parse leaves the last good number in
        // place.
        if (float v = 0; engine::text::TryParseFloat(text, v)) target = v;
    });
}

void ShowDecimal(const engine::Ref<engine::InputField>& field, float value) {
    if (field) field->SetText(engine::text::ToString(value));
}

}  // namespace

void SettingsPanel::Awake() {
    OnClick(openSettingsPanel, [] {
        if (auto* ui = UiManager::Instance()) ui->ShowPanel(Panel::Settings);
    });
    OnClick(closeSettingsPanel, [this] { CloseSettings(); });
    OnClick(closeSettings2Panel, [this] { CloseSettings(); });
    // The multiplier is written straight to the static value on each slider move, and the label
    // repeats the same number.
    OnSlide(globalSpeedMultiplier, [this](float v) {
        GamePlayManager::GlobalSpeedMultiplier = v;
        SetText(globalSpeedMultiplierValue, engine::text::ToString(v));
    });
    OnSlide(stageSlider, [this](float v) {
        GamePlayManager::StartStageFrom = WholePart(v);
        SetText(stageValue, engine::text::Format("{0}", v));
    });
    OnSlide(opponentCountSlider, [this](float v) {
        GamePlayManager::OpponentCount = WholePart(v);
        SetText(opponentCountText, engine::text::Format("{0}", v));
    });
    // Typing only stores the text. Parsing waits for the create button, since a list is often
    // incomplete while it is being typed.
    if (levelDataInputField)
        levelDataInputField->onValueChanged.AddListener(
            [this](const std::string& text) { _levelText = text; });
    OnClick(createLevelButton, [this] { CreateLevel(); });
    currentSelectedLevel = 0;
    OnSlide(aiSlider, [this](float v) {
        SetText(aiInfo, kAiInfoPrefix + std::to_string(WholePart(v)));
        GamePlayManager::SetAiPower(WholePart(v));
    });
}

void SettingsPanel::Start() {
    if (colorPicker) colorPicker->onColorChanged.AddListener([this](engine::Color c) { OnColorChanged(c); });
    // The index is captured by value, because the loop variable is gone by the time a toggle
    // fires.
    for (size_t i = 0; i < std::size(kColorTargets); ++i)
        if (const auto& toggle = this->*kColorTargets[i].toggle)
            toggle->onValueChanged.AddListener([this, i](bool on) {
                // Only switching a toggle on loads its colour; switching one off leaves the picker
                // as it is.
                if (on) LoadTargetColor(i);
            });
    OnClick(nextButton, [this] { StepLevel(1); });
    OnClick(prevButton, [this] { StepLevel(-1); });
    // Levels are counted from 0 inside and from 1 on screen, so the starting index 0 reads "Level
    // 1".
    SetText(levelText, kLevelPrefix + std::to_string(1));
    if (useCustomLevelToggle)
        useCustomLevelToggle->onValueChanged.AddListener([](bool on) {
            if (auto* gpm = GamePlayManager::Instance()) gpm->isUseCustomLevel = on;
        });
    if (isFormerAi) isFormerAi->onValueChanged.AddListener([](bool on) { RC::UseFormerAiSystem = on; });
    OnDecimal(defaultAiMistakeRate, AI::AIController::DefaultAiMistakeRate);
    OnDecimal(minAiMistakeRate, AI::AIController::MinAiMistakeRate);
    OnDecimal(mathPowerofAIpower, RC::MathpowerOfAiPower);
}

// Runs on hiding as well as on showing, so the controls are refreshed from the static values both
// times.
void SettingsPanel::Show(bool value) {
    UiPanelBase::Show(value);
    // Setting the controls runs their handlers, which write back the values they show: every
    // slider's range holds every value its field takes.
    const int power = GamePlayManager::AiPower();
    // The label is written here directly, not left to the slider's handler, so it is right even
    // when no slider is assigned.
    SetText(aiInfo, kAiInfoPrefix + std::to_string(power));
    if (aiSlider) aiSlider->SetValue(static_cast<float>(power));
    if (globalSpeedMultiplier) globalSpeedMultiplier->SetValue(GamePlayManager::GlobalSpeedMultiplier);
    ShowDecimal(defaultAiMistakeRate, AI::AIController::DefaultAiMistakeRate);
    ShowDecimal(minAiMistakeRate, AI::AIController::MinAiMistakeRate);
    ShowDecimal(mathPowerofAIpower, RC::MathpowerOfAiPower);
    if (isFormerAi) isFormerAi->SetIsOn(RC::UseFormerAiSystem);
}

// Goes back to the previous panel first, which happens even when a manager is absent. Then the
// current level is initialised again, so that it is built with the values just tuned; without both
// managers or current level data this step is skipped.
void SettingsPanel::CloseSettings() {
    if (auto* ui = UiManager::Instance()) ui->ShowPanel(Panel::Previous);
    auto* gm = GameManager::Instance();
    auto* gpm = GamePlayManager::Instance();
    if (!gm || !gpm) return;
    if (auto level = gm->GetCurrentLevelData()) gpm->InitializeLevel(0, *level);
}

// Builds a level from the typed ids and starts it. The text "3,7,12" gives the obstacle ids 3, 7
// and 12 in that order.
void SettingsPanel::CreateLevel() {
    DataScripts::Level level;
    try {
        // The ids go into a local level, so when a later piece fails to parse, the return drops
        // the part already read and the running level is untouched.
        for (const std::string& piece : engine::text::Split(_levelText, ','))
            level.obstacleIds.push_back(engine::text::ParseInt(piece));
    } catch (const engine::text::ParseError& e) {
        engine::Log::Warning(std::string("Custom level: ") + e.what() + " -- " + _levelText, this);
        return;
    }
    // Below every real level id.
    level.levelId = engine::Random::Range(-1000, -500);
    if (auto* gpm = GamePlayManager::Instance()) gpm->InitializeLevel(0, level);
}

// Moves the selection by step and stops at both ends without wrapping. With five levels, last is
// 4: a step of 1 from index 4 gives 5, which is clamped back to 4 and shown as "Level 5".
void SettingsPanel::StepLevel(int step) {
    auto* gm = GameManager::Instance();
    const int last = gm ? static_cast<int>(gm->allLevels.size()) - 1 : 0;
    // An empty list makes last equal to -1. Raising the upper bound to 0 keeps it from falling
    // below the lower one, which std::clamp does not allow.
    currentSelectedLevel = std::clamp(currentSelectedLevel + step, 0, std::max(last, 0));
    if (auto* gpm = GamePlayManager::Instance()) gpm->currentLevelForSettingsPanel = currentSelectedLevel;
    SetText(levelText, kLevelPrefix + std::to_string(currentSelectedLevel + 1));
}

// Sends the picked colour to one target only: the first toggle in table order that is on. With
// both skyBoxMid and waterFar on, skyBoxMid takes it.
void SettingsPanel::OnColorChanged(engine::Color c) {
    auto* theme = ThemeManager::Instance();
    if (!theme) return;
    for (const ColorTarget& t : kColorTargets) {
        const auto& toggle = this->*t.toggle;
        if (toggle && toggle->isOn()) {
            (theme->*t.update)(c);
            return;
        }
    }
}

// Shows the target's present colour in the picker, so that editing starts from it. The index is
// not checked; it comes from the loop in Start, which stays within the table.
void SettingsPanel::LoadTargetColor(size_t target) {
    auto* theme = ThemeManager::Instance();
    if (!theme || !colorPicker) return;
    const ThemeManager::ColorProperty& p = ThemeManager::kColorProperties[target];
    // The property's sky flag chooses between the two materials, so the table needs no material of
    // its own.
    const auto& material = p.sky ? theme->skyBoxMaterial : theme->waterMaterial;
    if (!material) return;
    // Silently: the picker shows the target's colour, and a target earlier in the order that is
    // also on keeps its own.
    colorPicker->SetColorWithoutNotify(material->GetColor(p.property));
}

// The typed level text and the selected level index are not listed here, so the reflector never
// meets them.
void SettingsPanel::Reflect(engine::Reflector& r) {
    UiPanelBase::Reflect(r);
    r("openSettingsPanel", openSettingsPanel);
    r("closeSettingsPanel", closeSettingsPanel);
    r("closeSettings2Panel", closeSettings2Panel);
    r("globalSpeedMultiplier", globalSpeedMultiplier);
    r("globalSpeedMultiplierValue", globalSpeedMultiplierValue);
    r("stageSlider", stageSlider);
    r("stageValue", stageValue);
    r("opponentCountSlider", opponentCountSlider);
    r("opponentCountText", opponentCountText);
    r("colorPicker", colorPicker);
    r("skyBoxTop", skyBoxTop);
    r("skyBoxMid", skyBoxMid);
    r("skyBoxBottom", skyBoxBottom);
    r("cloudTop", cloudTop);
    r("waterFar", waterFar);
    r("waterMain", waterMain);
    r("levelDataInputField", levelDataInputField);
    r("createLevelButton", createLevelButton);
    r("useCustomLevelToggle", useCustomLevelToggle);
    r("levelText", levelText);
    r("nextButton", nextButton);
    r("prevButton", prevButton);
    r("aiInfo", aiInfo);
    r("aiSlider", aiSlider);
    r("isFormerAi", isFormerAi);
    r("defaultAiMistakeRate", defaultAiMistakeRate);
    r("minAiMistakeRate", minAiMistakeRate);
    r("mathPowerofAIpower", mathPowerofAIpower);
}

}  // namespace runner::GameUI
