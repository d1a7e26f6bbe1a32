// The canvas: its animation count and blocker, the back key, and the game-ended popup's books.
#include <gtest/gtest.h>

#include <climits>

#include "main_game/ui/canvas_controller.h"
#include "main_game/ui/skins.h"
#include "main_game/ui/ui_end_popups.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using Lumora::CanvasController;
using lumora_testing::BoxJson;
using lumora_testing::LevelJson;

class ScreensTest : public lumora_testing::PlayTest {
  protected:
    // Reads the blocker through a lookup by name, so these checks rest on Find returning nothing
    // while no canvas animation runs.
    static bool Blocked() { return engine::GameObject::Find("InteractionBlocker") != nullptr; }
    // The key is down for one frame and up for the next, so two calls in a row are two separate
    // presses. A call moves the game on by just two frames, which leaves a popup opened by it
    // still in its opening animation on return.
    void PressBack() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
};

TEST_F(ScreensTest, CountersBlockerAndBackKey) {
    LoadGame();
    // A count below zero is logged and stored as 0, so a later Open still raises it to 1.
    CanvasController::SetAnimationCount(-1);
    EXPECT_TRUE(log.Contains("Negative animationCount!"));
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
    EXPECT_FALSE(Blocked());

    UseLevelTexts({LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 0, 9, 2, 1)})});
    Start(0);
    TapToBegin();
    // The back key on the in-level panel pauses; while the popup opens, the key is ignored.
    PressBack();
    ASSERT_TRUE(PopupOpen("Pause"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Blocked());
    PressBack();
    EXPECT_TRUE(PopupOpen("Pause"));
    // Game time stands still here, yet the popup finishes opening within these 0.4 s, so its
    // animation must not depend on the time scale.
    Seconds(0.4);
    EXPECT_FALSE(Blocked());
    // Open: the key closes it with its stored action, Resume.
    PressBack();
    Seconds(0.4);
    EXPECT_FALSE(PopupOpen("Pause"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(CanvasController::AnimationCount(), 0);

    // A popup switched off in the middle of its animation gives its count back.
    CanvasController::Open(CanvasController::Popups::Pause);
    // Open raises the count at once, before a frame has run, and CloseAllPopups gives it back
    // within its own call. The blocker is looked up one frame later.
    EXPECT_EQ(CanvasController::AnimationCount(), 1);
    CanvasController::Instance()->CloseAllPopups();
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
    Frames(1);
    EXPECT_FALSE(Blocked());
    // An unknown name: logged, nothing shown.
    CanvasController::Open(CanvasController::Popups::Quit);
    EXPECT_TRUE(log.Contains("No Popup with name: Quit"));
    CanvasController::Open(CanvasController::Panels::Game);
    // The Game panel has stayed current under the popups since the run began, so opening it again
    // is refused with a log line.
    EXPECT_TRUE(log.Contains("Panel already opened! Game"));
}

TEST_F(ScreensTest, TheGameEndedPopupsBooksAfterAWinALossARetryAndTheLastLevel) {
    LoadGame();
    // Eight equal levels make index 7 the last one, and two blocks in each give the "0/2" expected
    // after the loss.
    std::vector<std::string> texts(
        8, LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 0, 9, 2, 1)}));
    UseLevelTexts(texts);
    auto* popup = CanvasController::GetPopup<Lumora::UI::UI_GameEnded>();
    // The level is a zero-based index while the title counts from one: index 3 reads "LEVEL 4
    // COMPLETE". A win selects the next level (3 to 4), except on the last, where 7 stays 7; a
    // loss keeps the selection.
    struct Case {
        const char* name;
        int level;
        bool won;
        const char* title;
        int selectedAfter, selectedAfterRetry;
    };
    const Case cases[] = {
        {"a win", 3, true, "LEVEL 4 COMPLETE", 4, 3},
        {"the last level", 7, true, "LEVEL 8 COMPLETE", 7, 7},
        {"a loss", 2, false, "GAME OVER", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.level);
        auto& record = Record();
        // The points go in before the popup opens, because opening it books them: a win stores 120
        // as the level's score, a loss sets them back to 0.
        record.SetIngamePoints(120);
        record.wonLastGame = c.won;
        // The display count is static and carries over from case to case, so the check compares it
        // with the value before opening.
        const int shown = Lumora::UI::UI_GameEnded::menuDisplayCount();
        Manager()->OpenGameEnded(c.won);
        Frames(1);
        ASSERT_TRUE(PopupOpen("GameEnded"));
        EXPECT_EQ(popup->winText->text, c.title);
        EXPECT_EQ(Lumora::UI::UI_GameEnded::menuDisplayCount(), shown + 1);
        EXPECT_EQ(record.selectedLevelIdx(), c.selectedAfter);
        EXPECT_EQ(popup->lastLevelWinPanel->activeSelf(), c.level == 7);
        if (c.won) {
            ASSERT_TRUE(record.GetLevelHighscore(c.level));
            EXPECT_EQ(record.GetLevelHighscore(c.level)->score, 120);
        } else {
            EXPECT_EQ(record.ingamePoints(), 0);
            // INT_MAX stands for a reset jump count: no other int is larger, so a real count
            // compares lower.
            EXPECT_EQ(record.jumpCount(), INT_MAX);
            EXPECT_EQ(popup->progressDisplay->uiText->text, "0/2");
        }
        Seconds(0.4);
        // Retry goes back to the level just played, not to the selected one: after the win on 3
        // the selection was 4 and returns to 3.
        popup->Retry();
        Seconds(0.4);
        EXPECT_EQ(record.selectedLevelIdx(), c.selectedAfterRetry);
        EXPECT_TRUE(Level());  // the retried level runs
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(ScreensTest, ALevelWithoutBlocksHasNothingToComplete) {
    LoadGame();
    UseLevelTexts({LevelJson(0, 3, {})});
    Start(0);
    TapToBegin();
    Player()->GameOver("falling");
    // With no blocks the completed share would be 0 of 0, which has to come out as 0.
    EXPECT_EQ(Record().GetCompletionPercentage(1), 0);
    auto* go = engine::GameObject::Create("Progress");
    auto* display = go->AddComponent<DiduzAdarez::Skins::ProgressUIDisplay>();
    display->uiText = go->AddComponent<engine::Text>();
    display->formatType = DiduzAdarez::Skins::ProgressUIDisplay::FormatType::Percentage;
    display->Set(0, 0);
    EXPECT_EQ(display->uiText->text, "0%");
    // A third is 33.3 percent and is rounded up, hence 34.
    display->Set(1, 3);
    EXPECT_EQ(display->uiText->text, "34%");
}

}  // namespace
