/*
 * Builds the developer settings screen in code: small helpers make a label, slider, toggle, text
 * field or button, and BuildSettingsPanel lays them out in numbered rows. The panel component is
 * added to the root first and the controls are then stored in its fields, so the panel class works
 * on references handed over here. Start values for speed, stage and opponents are read from
 * GamePlayManager once, at build time. The panel is then registered with the UI manager, and the
 * button that opens it goes on the canvas itself, outside the panel.
 */
#include "runner/scenes/settings_panel_content.h"

#include <string>

#include "engine/ui/builders.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/match/game_play_manager.h"
#include "runner/ui/settings_panel.h"

namespace runner {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

const Color kBackground(0.08f, 0.1f, 0.16f, 0.96f);
const Color kField(0.2f, 0.22f, 0.32f, 1);
const Color kAccent(0.3f, 0.75f, 0.95f, 1);
constexpr float kRowHeight = 90;
constexpr int kFontSize = 40;

// Rows hang from the top of the panel: a label on the left, the control on the right.
float RowY(int row) {
    // Offsets count from the top edge, so down is negative: row 0 is at -300, row 5 at -300 - 450
    // = -750 and row 11 at -1290.
    return -300.0f - kRowHeight * static_cast<float>(row);
}

// Anchored to the middle of the parent's top edge, so x counts from the centre line and y is
// negative below the top. The text is returned for callers that change it later.
engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 position,
                    Vec2 size, engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    return ui::AddText(ui::Box(parent, name, {0.5f, 1}, {0.5f, 1}, position, size), text, kFontSize,
                       alignment);
}

engine::Slider* Slider(GameObject* parent, const std::string& name, int row, float min, float max, bool whole,
                       float value) {
    GameObject* track = ui::Box(parent, name, {0.5f, 1}, {0.5f, 1}, {200, RowY(row)}, {520, 36});
    ui::AddImage(track, kField);
    GameObject* fill = ui::Fill(track, "Fill");
    ui::AddImage(fill, kAccent, false);
    GameObject* handleArea = ui::Fill(track, "HandleArea");
    // Stretched over the height of the area with 24 added, so on a track 36 high the handle is 36
    // wide and 60 high.
    GameObject* handle = ui::Box(handleArea, "Handle", {0, 0}, {0, 1}, {}, {36, 24});
    ui::AddImage(handle, Color::White(), false);
    auto* slider = track->AddComponent<engine::Slider>();
    slider->fillRect = static_cast<engine::RectTransform*>(fill->transform());
    slider->handleRect = static_cast<engine::RectTransform*>(handle->transform());
    // The range and whole-number mode go in before the value, so a start value such as -1 or 34
    // meets a range that contains it. The value is set without notification, so building the
    // slider reports no change.
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetWholeNumbers(whole);
    slider->SetValueWithoutNotify(value);
    return slider;
}

engine::Toggle* Toggle(GameObject* parent, const std::string& name, const std::string& label, Vec2 position,
                       Vec2 size) {
    GameObject* go = ui::Box(parent, name, {0.5f, 1}, {0.5f, 1}, position, size);
    ui::AddImage(go, kField);
    // A square as high as the toggle is kept for the mark at its left end. For a size of 900 by 80
    // the mark is 56 by 56, centred 40 from the left edge, and the label takes the remaining 820.
    GameObject* check =
        ui::Box(go, "Checkmark", {0, 0.5f}, {0, 0.5f}, {size.y * 0.5f, 0}, {size.y - 24, size.y - 24});
    auto* mark = ui::AddImage(check, kAccent, false);
    ui::AddText(ui::Box(go, "Label", {0, 0}, {1, 1}, {size.y * 0.5f, 0}, {-size.y, 0}), label, kFontSize - 4);
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->graphic = mark;
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

engine::InputField* Field(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                          engine::InputField::ContentType type) {
    GameObject* box = ui::Box(parent, name, {0.5f, 1}, {0.5f, 1}, position, size);
    ui::AddImage(box, kField);
    auto* field = box->AddComponent<engine::InputField>();
    field->textComponent = ui::AddText(ui::Fill(box, "Text"), "", kFontSize);
    field->contentType = type;
    return field;
}

engine::Button* Button(GameObject* parent, const std::string& name, const std::string& label, Vec2 anchor,
                       Vec2 position, Vec2 size) {
    return ui::LabelButton(parent, name, label, anchor, position, size, nullptr, "");
}

}  // namespace

GameUI::SettingsPanel* BuildSettingsPanel(GameObject* canvas, GameUI::UiManager* manager) {
    using RC = RemoteConfigDefaults;
    using Content = engine::InputField::ContentType;
    GameObject* root = ui::Fill(canvas, "SettingsPanel");
    ui::AddImage(root, kBackground);
    auto* panel = root->AddComponent<GameUI::SettingsPanel>();
    // Beside the close button, under the race canvas's Back button and the cross-promotion icon.
    Label(root, "Title", "DEVELOPER SETTINGS", {-40, -200}, {760, 90}, engine::TextAnchor::MiddleCenter);
    // Below the corner, where the cross-promotion icon shows.
    panel->closeSettingsPanel = Button(root, "Close", "X", {1, 1}, {-90, -200}, {130, 100});

    Label(root, "SpeedLabel", "Speed", {-400, RowY(0)}, {240, 80});
    panel->globalSpeedMultiplierValue = Label(root, "SpeedValue", "1", {-180, RowY(0)}, {160, 80});
    // The lower end is 0.1 and not 0, so the slider cannot bring the race to a standstill.
    panel->globalSpeedMultiplier =
        Slider(root, "Speed", 0, 0.1f, 3.0f, false, GamePlayManager::GlobalSpeedMultiplier);

    // A level of every obstacle stage has 35 stages (0 .. 34); -1 starts where the level starts.
    Label(root, "StageLabel", "Start stage", {-400, RowY(1)}, {240, 80});
    // A separate text from the slider: since the slider gets its start value silently, building it
    // does not change what is written here.
    panel->stageValue = Label(root, "StageValue", "-1", {-180, RowY(1)}, {160, 80});
    panel->stageSlider =
        Slider(root, "Stage", 1, -1, 34, true, static_cast<float>(GamePlayManager::StartStageFrom));

    // -1 lets the season decide; the scene has two computer racers.
    Label(root, "OpponentLabel", "Opponents", {-400, RowY(2)}, {240, 80});
    panel->opponentCountText = Label(root, "OpponentValue", "-1", {-180, RowY(2)}, {160, 80});
    panel->opponentCountSlider =
        Slider(root, "Opponents", 2, -1, 2, true, static_cast<float>(GamePlayManager::OpponentCount));

    panel->aiInfo = Label(root, "AiInfo", GameUI::SettingsPanel::kAiInfoPrefix, {-300, RowY(3)}, {440, 80});
    // Unlike the sliders above, this one starts at its minimum of 1 and not at a value held by
    // GamePlayManager.
    panel->aiSlider = Slider(root, "AiPower", 3, 1, static_cast<float>(RC::MaxAiPower), true, 1);
    panel->isFormerAi = Toggle(root, "FormerAi", "Former AI system", {0, RowY(4)}, {900, 80});

    const char* rates[] = {"Default mistake rate", "Min mistake rate", "AI power exponent"};
    // Matched to the captions by index; the pointers let the loop assign the panel's own fields.
    // The loop takes rows 5 to 7, so another rate means moving the controls from row 8 on.
    engine::Ref<engine::InputField>* fields[] = {&panel->defaultAiMistakeRate, &panel->minAiMistakeRate,
                                                 &panel->mathPowerofAIpower};
    for (int i = 0; i < 3; ++i) {
        Label(root, std::string("RateLabel") + std::to_string(i), rates[i], {-250, RowY(5 + i)}, {540, 80});
        *fields[i] = Field(root, std::string("Rate") + std::to_string(i), {300, RowY(5 + i)}, {360, 80},
                           Content::DecimalNumber);
    }

    panel->prevButton = Button(root, "PrevLevel", "<", {0.5f, 1}, {-300, RowY(8)}, {140, 80});
    // The std::string around the digit makes this a string concatenation even when the prefix is a
    // plain character array.
    panel->levelText = Label(root, "LevelText", GameUI::SettingsPanel::kLevelPrefix + std::string("1"),
                             {0, RowY(8)}, {400, 80}, engine::TextAnchor::MiddleCenter);
    panel->nextButton = Button(root, "NextLevel", ">", {0.5f, 1}, {300, RowY(8)}, {140, 80});
    panel->useCustomLevelToggle =
        Toggle(root, "UseCustomLevel", "Race the chosen level", {0, RowY(9)}, {900, 80});

    // Shares its row with the button: the field spans -450 to 170 and the button 210 to 450, the
    // same outer edges as the 900-wide toggles.
    panel->levelDataInputField = Field(root, "LevelData", {-140, RowY(10)}, {620, 80}, Content::Standard);
    panel->createLevelButton = Button(root, "CreateLevel", "CREATE", {0.5f, 1}, {330, RowY(10)}, {240, 80});

    // The colour picker and the six targets beside it.
    GameObject* picker =
        ui::Box(root, "ColorPicker", {0.5f, 1}, {0.5f, 1}, {-200, RowY(11) - 170}, {560, 380});
    panel->colorPicker = ui::AddColorPicker(picker);
    const char* targets[] = {"Sky top", "Sky middle", "Sky bottom", "Cloud top", "Water far", "Water main"};
    // Same order as the captions above; swapping entries in one list alone would put a caption on
    // the wrong colour target.
    engine::Ref<engine::Toggle>* toggles[] = {&panel->skyBoxTop, &panel->skyBoxMid, &panel->skyBoxBottom,
                                              &panel->cloudTop,  &panel->waterFar,  &panel->waterMain};
    // A step of 64 with a height of 58 leaves gaps of 6. The toggles run from -1310 down to -1630,
    // to the right of the picker.
    for (int i = 0; i < 6; ++i)
        *toggles[i] = Toggle(root, std::string("Target") + std::to_string(i), targets[i],
                             {300, RowY(11) - 20 - 64.0f * static_cast<float>(i)}, {340, 58});

    // Above the banner.
    panel->closeSettings2Panel = Button(root, "Close2", "CLOSE", {0.5f, 0}, {0, 190}, {400, 100});
    // By this point the panel's fields for the controls inside it are filled; the open button
    // follows below.
    manager->settingsPanel = panel;

    // Low on the left edge: clear of the cross-promotion icons, the store's items and the race's bars.
    GameObject* open = ui::Box(canvas, "OpenSettings", {0, 0}, {0, 0}, {100, 260}, {150, 100});
    ui::AddImage(open, Color(0.16f, 0.2f, 0.32f, 0.95f));
    panel->openSettingsPanel = ui::AddButton(open, nullptr, "");
    ui::AddText(ui::Fill(open, "Label"), "DEV", 40);
    // The panel is built in release builds too; what the build type decides here is whether this
    // button is active.
    open->SetActive(engine::Application::isDebugBuild());
    return panel;
}

}  // namespace runner
