// The maze painter's screens: popups, the skip offer, the victory panel, settings and themes, the
// rate prompt, the label, hint and tint, and the debug and test screens.
#include "maze_painter/ui/screens.h"

#include <gtest/gtest.h>

#include "engine/platform/services.h"
#include "engine/ui/automation.h"
#include "kit/components/toggle_button.h"
#include "kit/utils/debug_helper.h"
#include "maze_painter/data/data_manager.h"
#include "maze_painter/data/game_config.h"
#include "maze_painter/data/player_account.h"
#include "maze_painter/play/player.h"
#include "maze_painter/play/player_controller.h"
#include "maze_painter/play/world_manager.h"
#include "maze_painter/themes/theme_materials.h"
#include "shell/ads_all.h"
#include "shell/my_tip_view.h"
#include "shell/shell_objects.h"
#include "tests/maze_painter/maze_fixture.h"

namespace maze_tests {
namespace {

using kit::EDirection;
using namespace Rivulo;

// Adds the shell's services and canvas to the maze set-up, because these tests read shell objects
// such as the tip view, the ads and the rate prompt. They are built before a test loads its first
// scene.
class ScreensTest : public MazeTest {
  protected:
    void SetUp() override {
        MazeTest::SetUp();
        shell::BuildShellServices();
        shell::BuildShellCanvas();
    }
    // The result belongs to the loaded scene, so look it up again after each load instead of
    // keeping it.
    template <class T>
    static T* Find() {
        return engine::FindFirstObjectOfType<T>();
    }
    // The path is relative to the game canvas, which must already be loaded; a path that leads
    // nowhere gives null.
    static engine::GameObject* Object(const char* path) {
        engine::Transform* t = engine::GameObject::Find("GameCanvas")->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(ScreensTest, PopupsCloseOnlyAfterTheirShowAnimationReportedItsEnd) {
    LoadGame();
    auto* popup = Object("SettingsPopup")->GetComponent<UAnimatedPopup>();
    Find<USettings>()->OpenSettingsPopup();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->IsDisplaying());
    // A close asked during the show animation is ignored, not queued: the popup is still open once
    // the animation has ended, and it takes the second request to close it.
    popup->ClosePopup();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    Seconds(0.35);  // the show animation's last event
    EXPECT_TRUE(popup->IsDisplaying());
    EXPECT_TRUE(engine::ClickButtonByPath("GameCanvas/SettingsPopup/Close"));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(ScreensTest, SkipWithoutAVideoOnlyShowsTheToast) {
    LoadGame();
    // A fill rate of 0 for all three networks leaves no video to offer, so the skip must end in
    // the toast and not in a win.
    engine::platform::ApplySettingsJson(R"({"ads": {"primary": {"fillRate": 0}, "secondary": {"fillRate": 0},
        "vendor": {"fillRate": 0}}})");
    Find<UGameScreen>()->OnSkipButtonClick();
    Frames(1);
    EXPECT_EQ(shell::MyTipView::instance->lblText->text, UGameScreen::kNoVideo);
    EXPECT_FALSE(World()->IsGameEnded());
}

TEST_F(ScreensTest, APaidSkipVideoWinsTheLevelAndTheSkipButtonGoes) {
    LoadGame();
    auto* screen = Find<UGameScreen>();
    // Kept from the start, so the same button object can be checked after the win has hidden it.
    engine::GameObject* skip = screen->skipButton->gameObject();
    // The networks load their videos in a few seconds of real time.
    for (int i = 0; i < 600 && !shell::AdsAll::Instance->CheckVideoAvailable(); ++i) Frames(1);
    ASSERT_TRUE(shell::AdsAll::Instance->CheckVideoAvailable());
    screen->OnSkipButtonClick();
    // The video has to play out before the level is won. The loop stops at the win and gives up
    // after 1200 frames, which is 20 seconds at 60 frames a second.
    for (int i = 0; i < 60 * 20 && !World()->IsGameEnded(); ++i) Frames(1);
    EXPECT_TRUE(World()->IsGameWin());
    EXPECT_EQ(Account()->CurrentLevel().Value(), 1);
    EXPECT_FALSE(skip->activeSelf());
    EXPECT_FALSE(screen->canUseSkipButton());
    // Asking for the button again must not bring it back once the skip is used.
    screen->ActivateSkipButton();
    EXPECT_FALSE(skip->activeSelf());
}

TEST_F(ScreensTest, TheVictoryPanelTakesOnePressFromTheFrameAfterTheWin) {
    // One theme shows the text at once and the other animates first; the press rules must be the
    // same in both.
    for (const char* theme : {"default", "disco"}) {
        SCOPED_TRACE(theme);
        LoadGame(0, theme);
        auto* victory = Find<UVictory>();
        int loads = 0;
        World()->OnNextSceneLoadEvent.AddListener([&] { ++loads; });
        // Taken before the win, so the check below measures only what this round adds.
        const int opportunities = shell::AdsAll::Instance->interstitialOpportunityCount;
        engine::PointerEventData press;
        World()->WinGame();
        victory->OnPointerDown(press);  // the frame of the win: not yet
        EXPECT_EQ(loads, 0);
        Frames(1);
        // The text shows at once, or a second later when the theme animates its colours.
        const bool animated = std::string(theme) == "disco";
        EXPECT_EQ(victory->restartButtonRoot->activeSelf(), !animated);
        if (!animated) {
            EXPECT_EQ(victory->text->text, "Level 1 completed!");
        }
        // Two presses and a click on the restart button all ask for the next level. Only the first
        // may count, giving one load and one more interstitial opportunity.
        victory->OnPointerDown(press);
        victory->OnPointerDown(press);
        victory->OnRestartSceneButtonClick();
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(shell::AdsAll::Instance->interstitialOpportunityCount, opportunities + 1);
        Frames(1);
        EXPECT_EQ(World()->CurrentLevel(), 1);
        Account()->CurrentLevel().SetValue(0);
    }
}

TEST_F(ScreensTest, TheVictoryTextWaitsForTheColourFadeInAnimatedThemes) {
    LoadGame(0, "disco");
    auto* victory = Find<UVictory>();
    World()->WinGame();
    // The two waits bracket the one-second delay: still hidden at 0.95 s, shown by 1.05 s.
    Seconds(0.95);
    EXPECT_FALSE(victory->restartButtonRoot->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(victory->restartButtonRoot->activeSelf());
    EXPECT_EQ(victory->text->text, "Level 1 completed!");
}

TEST_F(ScreensTest, SettingsTogglesStartFromTheStoreWithoutWritingBack) {
    engine::Prefs::SetInt("IsVibroOn", 0);
    engine::Prefs::SetInt("IsDarkModeOn", 1);
    // Only one frame is run here, so the counters are attached before the next one and catch a
    // toggle that writes its starting value back to the store.
    LoadGame(1, "default", 1);
    int writes = 0;
    for (auto* v : {&Account()->IsSfxOn(), &Account()->IsVibroOn(), &Account()->IsDarkModeOn()})
        v->OnValueChangedEvent.Add([&] { ++writes; });
    Frames(1);
    auto* settings = Find<USettings>();
    EXPECT_FALSE(settings->vibroButton->IsOn());
    EXPECT_TRUE(settings->darkModeButton->IsOn());
    EXPECT_EQ(writes, 0);
    // A real toggle writes once, and only to its own setting: the counter spans all three values
    // and still reads 1.
    settings->vibroButton->ToggleValue();
    EXPECT_TRUE(Account()->IsVibroOn().Value());
    EXPECT_EQ(writes, 1);
}

TEST_F(ScreensTest, OpeningTheThemesClearsTheMarkerAndChoosingReloadsInTheNewTheme) {
    LoadGame(6, "default");
    auto* settings = Find<USettings>();
    EXPECT_TRUE(settings->themesAttentionMarker->activeSelf());
    settings->OnThemeButtonClick();
    EXPECT_FALSE(settings->themesAttentionMarker->activeSelf());
    // The default of 1 differs from the expected 0, so this passes only if the cleared marker was
    // really stored.
    EXPECT_EQ(engine::Prefs::GetInt("ThemesAttentionMarkerDisplayed", 1), 0);
    auto* themes = Find<UThemesScreen>();
    ASSERT_TRUE(themes);
    Frames(1);
    EXPECT_TRUE(themes->IsDisplaying());
    USelectThemeButton* current = nullptr;
    USelectThemeButton* worm = nullptr;
    // Buttons are matched by theme id, so their order in the list does not matter.
    for (auto& b : themes->selectThemeButtons) {
        if (b->targetTheme->id == "default") current = b.Get();
        if (b->targetTheme->id == "worm") worm = b.Get();
    }
    ASSERT_TRUE(current && worm);
    EXPECT_TRUE(current->selectedImage->gameObject()->activeSelf());
    // Choosing the theme already in use just closes the screen. The other button is then called
    // directly, which works although its screen is hidden.
    current->OnButtonClick();
    EXPECT_FALSE(themes->gameObject()->activeSelf());
    worm->OnButtonClick();
    EXPECT_EQ(engine::Prefs::GetString("StoredThemeId"), "worm");
    // The choice is in the prefs at once, but the scene in the new theme needs these frames to
    // load. The level must survive the change.
    Frames(2);
    EXPECT_EQ(DataManager::GetInstance()->CurrentTheme()->id, "worm");
    EXPECT_EQ(World()->CurrentLevel(), 6);
    // Looked up anew, since the reload replaced the settings object; the marker stays cleared
    // because its state was stored.
    EXPECT_FALSE(Find<USettings>()->themesAttentionMarker->activeSelf());
}

// A win advances the stored level before the prompt decides: 9 becomes 10 and asks, 39 becomes 40
// and asks, while 8 and 10 become 9 and 11 and do not.
TEST_F(ScreensTest, TheRatePromptAsksOnTheStoredAlreadyAdvancedLevel) {
    struct Case {
        int played;  // stored level before the win (0-based)
        bool asks;
    } cases[] = {{9, true}, {10, false}, {39, true}, {8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        // The log and the prompt outlive a case. Without clearing the one and closing the other,
        // the case that asks would make the next one seem to ask too.
        log.Clear();
        shell::MyRate::instance->gameObject()->SetActive(false);
        LoadGame(c.played);
        World()->WinGame();
        EXPECT_EQ(log.Contains(URate::kRequestLog), c.asks);
        EXPECT_EQ(shell::MyRate::instance->isOpen(), c.asks);
    }
}

TEST_F(ScreensTest, LabelHintAndTint) {
    LoadGame(0, "disco");
    EXPECT_EQ(Find<UCurrentLevel>()->scoreText->text, "Level 1");
    auto* tutorial = Find<UTutorial>();
    EXPECT_TRUE(tutorial->tutorialRoot->activeSelf());
    // The hint goes with the move request itself; no frame runs in between.
    Controller()->MoveDirection(EDirection::Right);
    EXPECT_FALSE(tutorial->tutorialRoot->activeSelf());
    auto* label = Find<UCurrentLevel>()->scoreText.Get();
    auto* materials = ThemeMaterials::GetInstance();
    EXPECT_EQ(label->color, materials->uiColorLight);
    // In this animated theme the dark mode setting leaves the label light; it is the win that
    // turns it dark.
    Account()->IsDarkModeOn().SetValue(true);
    EXPECT_EQ(label->color, materials->uiColorLight);
    World()->WinGame();
    EXPECT_EQ(label->color, materials->uiColorDark);
    // Level 2: no hint.
    LoadGame(1, "default");
    EXPECT_FALSE(Find<UTutorial>()->tutorialRoot->activeSelf());
    EXPECT_EQ(Find<UCurrentLevel>()->scoreText->text, "Level 2");
}

TEST_F(ScreensTest, DebugAndTestButtonsShowOnlyWhenAsked) {
    LoadGame();
    EXPECT_FALSE(Object("Hud/DebugNext")->activeSelf());
    EXPECT_FALSE(Object("Hud/TestMenu")->activeSelf());
    // The flags are set between two loads, so the same buttons are seen first hidden and then
    // shown in a freshly loaded scene.
    engine::Application::SetFlags(false, true, true);
    LoadGame();
    EXPECT_TRUE(Object("Hud/DebugNext")->activeSelf());
    EXPECT_TRUE(engine::ClickButtonByPath("GameCanvas/Hud/DebugNext"));
    EXPECT_TRUE(World()->IsGameWin());
    EXPECT_TRUE(engine::ClickButtonByPath("GameCanvas/Hud/TestMenu"));
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), UTestMenuButton::kTestMenuScene);
}

TEST_F(ScreensTest, TheTestMenuStartsTheGameAtTheTypedLevel) {
    LoadGame(4);  // the test menu reads the kept game settings
    engine::SceneManager::LoadScene(UTestMenuButton::kTestMenuScene);
    Frames(2);
    auto* menu = Find<UTestMenu>();
    // The field counts from 1 while the store counts from 0: stored 4 shows as 5, and a typed 12
    // is stored as 11.
    EXPECT_EQ(menu->targetLevelInputField->text(), "5");
    menu->targetLevelInputField->SetText("12");
    menu->paintTileHapticPowerInputField->SetText("7");
    menu->OnStartButtonClick();
    // Both values are stored by the click itself; the frames after it are for the scene load.
    EXPECT_EQ(Account()->CurrentLevel().Value(), 11);
    EXPECT_EQ(GameConfig::GetInstance()->PaintTileHapticPower, 7);
    Frames(2);
    EXPECT_EQ(World()->CurrentLevel(), 11);
    // A field that is not a whole number: a format error after the load was asked; what follows
    // it is not stored.
    engine::SceneManager::LoadScene(UTestMenuButton::kTestMenuScene);
    Frames(2);
    menu = Find<UTestMenu>();
    menu->targetLevelInputField->SetText("3");
    menu->paintTileHapticPowerInputField->SetText("");
    menu->collisionHapticPowerInputField->SetText("9");
    // Pressed through the UI this time, where the format error ends up in the log. The level is
    // read before the empty field, so 3 is stored as 2, while the collision power after it keeps
    // its 1 and not the typed 9.
    EXPECT_TRUE(engine::ClickButtonByPath("TestMenu/Start"));
    EXPECT_GT(log.Errors(), 0);
    EXPECT_EQ(Account()->CurrentLevel().Value(), 2);
    EXPECT_EQ(GameConfig::GetInstance()->CollisionHapticPower, 1);
    // No frame has run since the click, so the menu is still there to use. A reset stores level 0
    // and also rewrites the field, which shows 1 again.
    menu->ResetProgress();
    EXPECT_EQ(Account()->CurrentLevel().Value(), 0);
    EXPECT_EQ(menu->targetLevelInputField->text(), "1");
}

}  // namespace
}  // namespace maze_tests
