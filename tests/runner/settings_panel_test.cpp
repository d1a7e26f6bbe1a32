// The developer tuning panel: what its controls write, panel switches writing nothing new, the
// level arrows and the custom level, the colour targets, and typed levels.
#include "runner/ui/settings_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/builders.h"
#include "runner/ai/ai_controller.h"
#include "runner/scenes/settings_panel_content.h"
#include "runner/track/theme_manager.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using engine::Color;
using runner::GamePlayManager;
using runner::RemoteConfigDefaults;
using runner::AI::AIController;
using runner::GameUI::SettingsPanel;
using runner::GameUI::UiManager;
using PanelType = UiManager::UiPanelType;

// Each test starts on level 101, with a theme whose two colours are known and the panel already
// showing. The opponent count and the two mistake rates are class-wide values that outlive a
// test's objects, so SetUp gives them known values before the panel is built.
class SettingsPanelTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        GamePlayManager::OpponentCount = -1;
        AIController::DefaultAiMistakeRate = 0.1f;
        AIController::MinAiMistakeRate = 0.2f;
        gpm->startStage = StageTemplate(0, {{0, 0, 0}, {0, 0, 2}});
        gpm->finishStage = StageTemplate(99, {{0, 0, 0}, {0, 0, 3}});
        // Stages 1 to 3 are the ones the level list below refers to: level 101 holds stage 1, 102
        // stage 2 and 103 stage 3.
        for (int id = 1; id <= 3; ++id) gpm->stages.emplace_back(StageTemplate(id, {{0, 0, 0}, {0, 0, 4}}));
        // With a level asset the track builder lays the level's own stages.
        gm->levelData = std::make_shared<runner::DataScripts::LevelData>();
        // Position, label and id differ on purpose: the last level is index 2, shows as "Level 3"
        // and has id 103, so a test can tell which of them a value came from.
        gm->allLevels = {{101, {1}}, {102, {2}}, {103, {3}}};
        gpm->InitializeLevel(0, gm->allLevels[0]);

        engine::GameObject* themeGo = engine::GameObject::Create("Theme");
        theme = themeGo->AddComponent<runner::ThemeManager>();
        theme->skyBoxMaterial = engine::Material::Create("Sky");
        theme->waterMaterial = engine::Material::Create("Water");
        theme->skyBoxMaterial->SetColor("_EquatorColor", kMid);
        theme->waterMaterial->SetColor("_DeepColor", kDeep);

        engine::GameObject* canvas = engine::ui::CanvasRoot("GameCanvas", 0);
        // The canvas stays inactive while the manager and the panel are put together, so whatever
        // runs on activation finds the finished panel. The frame after it comes before the first
        // ShowPanel.
        canvas->SetActive(false);
        ui = canvas->AddComponent<UiManager>();
        panel = runner::BuildSettingsPanel(canvas, ui);
        canvas->SetActive(true);
        Frames(1);
        ui->ShowPanel(PanelType::Settings);  // its buttons take presses while it shows
    }
    // The count goes back to -1 here as well, so that a test that moved the slider leaves no
    // forced opponent count to tests of other fixtures.
    void TearDown() override {
        GamePlayManager::OpponentCount = -1;
        RunnerTest::TearDown();
    }
    // Goes through the input field and the button, so the text takes the same path as a typed one.
    void TypeLevel(const std::string& text) {
        panel->levelDataInputField->SetText(text);
        panel->createLevelButton->Press();
    }
    // The two colours differ in all channels, so the picker's colour tells which material it was
    // loaded from.
    const Color kMid{0.7f, 0.8f, 0.9f}, kDeep{0.1f, 0.2f, 0.4f};
    runner::ThemeManager* theme = nullptr;
    UiManager* ui = nullptr;
    SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, ControlsWriteTheirValuesCutToWholeNumbers) {
    panel->globalSpeedMultiplier->SetValue(1.5f);
    EXPECT_EQ(GamePlayManager::GlobalSpeedMultiplier, 1.5f);
    EXPECT_EQ(panel->globalSpeedMultiplierValue->text, "1.5");
    panel->stageSlider->SetValue(3);
    EXPECT_EQ(GamePlayManager::StartStageFrom, 3);
    EXPECT_EQ(panel->stageValue->text, "3");
    panel->opponentCountSlider->SetValue(1);
    EXPECT_EQ(GamePlayManager::OpponentCount, 1);
    EXPECT_EQ(panel->opponentCountText->text, "1");
    panel->aiSlider->SetValue(42);
    EXPECT_EQ(GamePlayManager::AiPower(), 42);
    EXPECT_EQ(panel->aiInfo->text, "Current AI Level: 42");

    panel->isFormerAi->SetIsOn(true);
    EXPECT_TRUE(RemoteConfigDefaults::UseFormerAiSystem);
    // Decimal numbers are taken; anything else leaves the value.
    for (const char* text : {"0.35", "-", "", "x"}) panel->defaultAiMistakeRate->SetText(text);
    panel->mathPowerofAIpower->SetText("2.5");
    // The field held "0.35" first and then three unreadable texts. Still reading 0.35 shows that
    // none of them was written as a zero.
    EXPECT_EQ(AIController::DefaultAiMistakeRate, 0.35f);
    EXPECT_EQ(RemoteConfigDefaults::MathpowerOfAiPower, 2.5f);
}

TEST_F(SettingsPanelTest, AnOpponentCountOfMinusOneLetsTheSeasonDecide) {
    auto* player = Racer("Player");
    player->IsPlayer = true;
    // Two opponents are listed because the largest case asks for two.
    gpm->actors = {player, Racer("C1"), Racer("C2")};
    gm->LevelWinPoints = {3, 10000};
    // The racers counted include the player: slider 2 gives 3 racers, 0 leaves the player alone,
    // and -1 gives the player plus the season's one opponent. The -1 case comes again at the end
    // to show that a forced count can be taken back.
    struct Case {
        float slider;
        int racers;
    } cases[] = {{-1, 2}, {2, 3}, {0, 1}, {-1, 2}};  // season 1: one opponent
    for (const Case& c : cases) {
        panel->opponentCountSlider->SetValue(c.slider);
        gpm->StartSearching(false);
        EXPECT_EQ(gpm->GetActivePlayerCount(), c.racers) << c.slider;
    }
}

// The values are set behind the panel's back and the panels are then switched. Loading a control
// can itself count as a change, so a value that was rounded, clamped or stale on the way in would
// come back altered in the class-wide setting.
TEST_F(SettingsPanelTest, APanelSwitchShowsTheValuesAndWritesNothingNew) {
    // Neighbouring cases differ in nearly all values and the former-system flag goes on and off
    // again, so a control still holding the previous case's value is noticed.
    struct Case {
        int aiPower;
        float speed, defaultRate, minRate, exponent;
        bool former;
    } cases[] = {{1, 0.1f, 0.1f, 0.2f, 2.0f, false},
                 {RemoteConfigDefaults::MaxAiPower, 3.0f, 0.35f, 0.05f, 3.25f, true},
                 {37, 1.0f, 0.3f, 0.1f, 2.0f, false}};
    for (const Case& c : cases) {
        GamePlayManager::SetAiPower(c.aiPower);
        GamePlayManager::GlobalSpeedMultiplier = c.speed;
        AIController::DefaultAiMistakeRate = c.defaultRate;
        AIController::MinAiMistakeRate = c.minRate;
        RemoteConfigDefaults::MathpowerOfAiPower = c.exponent;
        RemoteConfigDefaults::UseFormerAiSystem = c.former;
        // In the first pass Settings already shows from SetUp; in the later passes it is opened
        // from GamePlay. The checks below therefore come after both loading the panel and leaving
        // it.
        for (PanelType t : {PanelType::Settings, PanelType::Previous, PanelType::GamePlay}) ui->ShowPanel(t);
        EXPECT_EQ(GamePlayManager::AiPower(), c.aiPower);
        EXPECT_EQ(GamePlayManager::GlobalSpeedMultiplier, c.speed);
        EXPECT_EQ(AIController::DefaultAiMistakeRate, c.defaultRate);
        EXPECT_EQ(AIController::MinAiMistakeRate, c.minRate);
        EXPECT_EQ(RemoteConfigDefaults::MathpowerOfAiPower, c.exponent);
        EXPECT_EQ(RemoteConfigDefaults::UseFormerAiSystem, c.former);
        // The settings could be right while the panel shows old numbers, so the controls are
        // compared too.
        EXPECT_EQ(panel->aiSlider->value(), static_cast<float>(c.aiPower));
        EXPECT_EQ(panel->aiInfo->text, "Current AI Level: " + std::to_string(c.aiPower));
        EXPECT_EQ(panel->minAiMistakeRate->text(), engine::text::ToString(c.minRate));
    }
}

TEST_F(SettingsPanelTest, TheArrowsStayInTheListAndTheChosenLevelIsRacedOnClose) {
    EXPECT_EQ(panel->levelText->text, "Level 1");
    panel->prevButton->Press();
    EXPECT_EQ(panel->levelText->text, "Level 1");
    for (int i = 0; i < 5; ++i) panel->nextButton->Press();
    EXPECT_EQ(panel->levelText->text, "Level 3");
    // The field counts from 0 and the label from 1, so index 2 is "Level 3". Presses beyond either
    // end of the list leave the choice where it is.
    EXPECT_EQ(gpm->currentLevelForSettingsPanel, 2);

    // With the toggle on, closing races the chosen index 2, which is id 103. With it off, the
    // choice is ignored and level 101 is raced.
    struct Case {
        bool custom;
        int raced;
    } cases[] = {{true, 103}, {false, 101}};
    for (const Case& c : cases) {
        panel->useCustomLevelToggle->SetIsOn(c.custom);
        // Leaving the panel and coming back before closing shows that the choice and the toggle
        // survive a panel switch.
        ui->ShowPanel(PanelType::GamePlay);
        ui->ShowPanel(PanelType::Settings);
        panel->closeSettingsPanel->Press();
        EXPECT_EQ(ui->_currentPanelType, PanelType::MainPanel);  // the level's panel after Previous
        ASSERT_TRUE(lm->CurrentLevel);
        EXPECT_EQ(lm->CurrentLevel->levelId, c.raced) << c.custom;
    }
    // A choice past the end of a shorter list races the level given, logged.
    gpm->isUseCustomLevel = true;
    // Index 7 lies outside the list of three, so the level passed in, allLevels[1] with id 102, is
    // used.
    gpm->currentLevelForSettingsPanel = 7;
    gpm->InitializeLevel(0, gm->allLevels[1]);
    EXPECT_EQ(lm->CurrentLevel->levelId, 102);
    EXPECT_TRUE(log.Contains("No level at 7"));
}

TEST_F(SettingsPanelTest, TheOpenButtonShowsInDebugBuildsOnlyAndOpensThePanel) {
    EXPECT_FALSE(panel->openSettingsPanel->gameObject()->activeSelf());  // the app runs as a release build
    // The flags matter while the canvas is activated. They are put back before the frame runs, and
    // the button still shows afterwards, so the panel does not go by their later value. The
    // fixture's own panel was activated under the release flags, hence a second canvas.
    engine::Application::SetFlags(false, true, true);
    engine::GameObject* canvas = engine::ui::CanvasRoot("DebugCanvas", 1);
    canvas->SetActive(false);
    auto* debugUi = canvas->AddComponent<UiManager>();
    SettingsPanel* debugPanel = runner::BuildSettingsPanel(canvas, debugUi);
    canvas->SetActive(true);
    engine::Application::SetFlags(false, false, true);
    Frames(1);
    ASSERT_TRUE(debugPanel->openSettingsPanel->gameObject()->activeSelf());
    // Two managers exist now, so the second is made the instance before its panel is used.
    UiManager::SetInstance(debugUi);
    debugUi->ShowPanel(PanelType::MainPanel);
    debugPanel->openSettingsPanel->Press();
    EXPECT_EQ(debugUi->_currentPanelType, PanelType::Settings);
    EXPECT_TRUE(debugPanel->IsShown());
}

TEST_F(SettingsPanelTest, ColoursGoToTheFirstTargetOnAndATargetLoadsItsOwnColour) {
    auto sky = [this](const char* p) { return theme->skyBoxMaterial->GetColor(p); };
    const Color picked(1, 0.5f, 0);
    panel->colorPicker->SetColor(picked);  // no target on: nothing changes
    EXPECT_EQ(sky("_EquatorColor"), kMid);

    // Switching a target on loads colour from the material into the picker, not the other way: the
    // picker takes the sky's 0.7, 0.8, 0.9 although another colour was picked just before.
    panel->skyBoxMid->SetIsOn(true);
    EXPECT_EQ(panel->colorPicker->color(), kMid);
    // Switching a later target on shows its colour and leaves the earlier one as it was.
    panel->waterMain->SetIsOn(true);
    EXPECT_EQ(panel->colorPicker->color(), kDeep);
    EXPECT_EQ(sky("_EquatorColor"), kMid);

    // Both targets are on. The sky's middle comes before the water in the panel's order, so it
    // alone takes the picked colour.
    panel->colorPicker->SetColor(picked);
    EXPECT_EQ(sky("_EquatorColor"), picked);
    EXPECT_EQ(theme->waterMaterial->GetColor("_DeepColor"), kDeep);
    // With the sky switched off, the water is the first target still on: green goes there and the
    // sky keeps what it was given.
    panel->skyBoxMid->SetIsOn(false);
    panel->colorPicker->SetColor(Color(0, 1, 0));
    EXPECT_EQ(theme->waterMaterial->GetColor("_DeepColor"), Color(0, 1, 0));
    EXPECT_EQ(sky("_EquatorColor"), picked);
}

TEST_F(SettingsPanelTest, ATypedLevelMustBeAListOfWholeNumbers) {
    // Blanks around a number are accepted. An empty piece, a decimal point, a letter or a number
    // too large for an int rejects the whole text, so "1,x" does not become a level with stage 1.
    struct Case {
        const char* text;
        std::vector<int> ids;  // empty: rejected
    } cases[] = {{"3,1,2", {3, 1, 2}}, {" 2 , 3 ", {2, 3}}, {"1,x", {}},       {"", {}},
                 {"1.5", {}},          {"1,,2", {}},        {"9999999999", {}}};
    for (const Case& c : cases) {
        // Going back to level 101 in each pass lets a rejected text show itself by the level
        // staying 101. The log is cleared just before typing, so a message from an earlier case
        // cannot count.
        gpm->InitializeLevel(0, gm->allLevels[0]);
        ui->ShowPanel(PanelType::Settings);
        log.Clear();
        TypeLevel(c.text);
        ASSERT_TRUE(lm->CurrentLevel);
        if (c.ids.empty()) {
            EXPECT_TRUE(log.Contains("Custom level: ")) << c.text;
            EXPECT_EQ(lm->CurrentLevel->levelId, 101) << c.text;
        } else {
            EXPECT_FALSE(log.Contains("Custom level: ")) << c.text;
            EXPECT_EQ(lm->CurrentLevel->obstacleIds, c.ids) << c.text;
            // A typed level gets an id from -1000 to -501, which cannot clash with the ids 101 to
            // 103 in the list.
            EXPECT_GE(lm->CurrentLevel->levelId, -1000);
            EXPECT_LE(lm->CurrentLevel->levelId, -501);
        }
    }
}

TEST_F(SettingsPanelTest, TheValuesOutliveThePanelAndTheGameSetsTheSpeedAndRatesAgain) {
    panel->globalSpeedMultiplier->SetValue(2.0f);
    panel->opponentCountSlider->SetValue(0);
    panel->stageSlider->SetValue(2);
    panel->minAiMistakeRate->SetText("0.5");
    // The settings are class-wide, so they do not go with the panel. InitGame then overwrites the
    // speed 2.0 and the rate 0.5 with the configured values, while the opponent count 0 and the
    // start stage 2 stay.
    engine::Destroy(panel->gameObject());
    Frames(1);
    gm->InitGame();
    EXPECT_EQ(GamePlayManager::GlobalSpeedMultiplier, RemoteConfigDefaults::GlobalSpeedMultiplier);
    EXPECT_EQ(AIController::MinAiMistakeRate, RemoteConfigDefaults::MinAiMistakeRate);
    EXPECT_EQ(GamePlayManager::OpponentCount, 0);
    EXPECT_EQ(GamePlayManager::StartStageFrom, 2);
}

}  // namespace
}  // namespace runner_test
