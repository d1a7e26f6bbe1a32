// A level's run: the first tap, the win rules and the delays to the popups, and what the manager
// does with no level or no text.
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "main_game/effects/effects.h"
#include "main_game/effects/template_assets.h"
#include "main_game/level/win_condition.h"
#include "main_game/ui/canvas_controller.h"
#include "main_game/ui/skins.h"
#include "main_game/ui/ui_end_popups.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using Lumora::Game::LumeqPlayerController;
using Lumora::Game::WinConditionChecker;
using lumora_testing::BoxJson;
using lumora_testing::LevelJson;

class FlowTest : public lumora_testing::PlayTest {};

TEST_F(FlowTest, TheFirstAcceptedTapBringsTheFigureIn) {
    LoadGame();
    UseLevelTexts({LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1)})});
    Start(0);
    LumeqPlayerController* p = Player();
    ASSERT_TRUE(p);
    // Within 0.1 s of the scene's load: ignored.
    Tap(540, 1200);
    EXPECT_FALSE(Level()->hasStarted);
    Seconds(0.2);
    // Not yet ready for input, or over the UI: ignored.
    Level()->isLoadFinalized = false;
    Tap(540, 1200);
    EXPECT_FALSE(Level()->hasStarted);
    Level()->isLoadFinalized = true;
    engine::UISystem::Get().SetPointerOverUIOverride(true);
    Tap(540, 1200);
    EXPECT_FALSE(Level()->hasStarted);
    engine::UISystem::Get().SetPointerOverUIOverride(std::nullopt);
    // Accepted: the portal opens, the figure comes out 0.4 s of game time later.
    Tap(540, 1200);
    EXPECT_TRUE(Level()->hasStarted);
    EXPECT_FALSE(p->canInteract);
    Seconds(0.3);
    EXPECT_FALSE(p->canInteract);
    Seconds(0.15);
    EXPECT_TRUE(p->canInteract);
    EXPECT_FALSE(p->portal->activeSelf());
    Seconds(1);
    EXPECT_TRUE(Block("Floor")->IsLit());  // it landed; the only block: won
    EXPECT_TRUE(WinConditionChecker::gameOver);
}

TEST_F(FlowTest, WinRulesAndTheGameEndedPopupTwoSecondsOfGameTimeLater) {
    LoadGame();
    // The optional block never needs lighting.
    UseLevelTexts({LevelJson(0, 3,
                             {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 0, 8, 2, 1),
                              BoxJson("Extra", 5, 8, 2, 1, R"("mustBeListToWin":false)")})});
    Start(0);
    TapToBegin();
    ASSERT_TRUE(Block("Floor")->IsLit());
    EXPECT_FALSE(WinConditionChecker::gameOver);
    Block("Far")->PlayerHit();
    EXPECT_TRUE(WinConditionChecker::gameOver);
    EXPECT_EQ(Player()->state, LumeqPlayerController::State::Win);
    EXPECT_TRUE(log.Contains("Win!!!!="));
    // The wait counts game time: it stands still at time scale 0.
    engine::Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_FALSE(log.Contains("Win!!!!=2222"));
    engine::Time::SetTimeScale(1);
    Seconds(1.9);
    EXPECT_FALSE(PopupOpen("GameEnded"));
    Seconds(0.2);
    EXPECT_TRUE(log.Contains("Win!!!!=2222"));
    EXPECT_TRUE(PopupOpen("GameEnded"));
    EXPECT_TRUE(Record().wonLastGame);
}

TEST_F(FlowTest, TheLastRequiredBlockLitWhileDeadWinsOnlyAfterTheRevive) {
    LoadGame();
    UseLevelTexts({LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 0, 8, 2, 1)})});
    Start(0);
    TapToBegin();
    Player()->GameOver("falling");
    Block("Far")->PlayerHit();
    EXPECT_TRUE(Block("Far")->IsLit());
    EXPECT_FALSE(WinConditionChecker::gameOver);
    Seconds(2.1);  // the revive offer, on real time
    ASSERT_TRUE(PopupOpen("ReviveOffer"));
    Manager()->RevivePlayer();
    Lumora::CanvasController::Instance()->CloseAllPopups();  // as the offer does when its video starts
    Tap(540, 1200);  // a closest-block revive waits for a tap; the portal opens 0.1 s later
    Seconds(0.2);
    EXPECT_TRUE(WinConditionChecker::gameOver);
}

TEST_F(FlowTest, TheCelebrationPlaysOnTheBlockLitLast) {
    LoadGame();
    // A chain: the figure's block lights the next, which lights the last.
    UseLevelTexts({LevelJson(
        0, 6, {BoxJson("A", -3, 0, 3, 1), BoxJson("B", -0.02f, 0, 3, 1), BoxJson("C", 2.96f, 0, 3, 1)})});
    Start(0);
    Frames(3);
    Block("A")->PlayerHit();
    ASSERT_TRUE(Block("C")->IsLit());
    std::vector<Lumora::Game::CelebrationFX*> shown;
    for (auto* fx : engine::FindObjectsOfType<Lumora::Game::CelebrationFX>()) shown.push_back(fx);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0]->transform()->position().x, Block("C")->transform()->position().x, 1e-4f);
    EXPECT_FALSE(shown[0]->transform()->parent());  // detached: it stays where it started
}

TEST_F(FlowTest, WithoutALevelLateOutcomesAndQuestionsDoNothing) {
    LoadGame();
    ASSERT_TRUE(PopupOpen("Menu"));
    // A payout or failure routed to the game after the level was left.
    EXPECT_TRUE(shell::GameHooks::Payout(shell::MainAll::_ENTRY_10));
    EXPECT_TRUE(shell::GameHooks::Failure(shell::MainAll::_ENTRY_10));
    Manager()->OpenRevive();
    EXPECT_FALSE(Manager()->IsLastBlock());
    Frames(2);
    EXPECT_FALSE(PopupOpen("GameEnded"));
    EXPECT_FALSE(PopupOpen("ReviveOffer"));
    EXPECT_TRUE(PopupOpen("Menu"));
    // A win callback whose level was cleaned up in the meantime.
    UseLevelTexts({LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1)})});
    Start(0);
    TapToBegin();
    ASSERT_TRUE(WinConditionChecker::gameOver);
    Manager()->CleanupScene();
    Lumora::CanvasController::Open(Lumora::CanvasController::Panels::Menu);
    Seconds(2.5);
    EXPECT_FALSE(log.Contains("Win!!!!=2222"));
    EXPECT_FALSE(PopupOpen("GameEnded"));
    // The destroyed level left the win checker's list.
    EXPECT_EQ(WinConditionChecker::OnLitChanged.Count(), 0u);
}

TEST_F(FlowTest, StartFaults) {
    // A stored index past the list is clamped when the game starts.
    engine::Prefs::SetInt("levelGlimva21", 50);
    LoadGame();
    EXPECT_EQ(Record().selectedLevelIdx(), Lumora::Data::PlayerData::LevelCount() - 1);
    // A missing text: logged, no player, back to the menu.
    UseLevelTexts({LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1)})});
    Start(3);
    EXPECT_TRUE(log.Contains("No level with idx: 4"));
    EXPECT_FALSE(Level());
    EXPECT_TRUE(PopupOpen("Menu"));
    // A registry without the empty level: logged, nothing starts.
    Lumora::Data::TemplateAssets::SetInstance(std::make_shared<Lumora::Data::TemplateAssets>());
    Start(0);
    EXPECT_FALSE(Level());
    EXPECT_TRUE(log.Contains("No empty level template"));
    // An unknown skin id: the first skin's model.
    engine::Prefs::SetString("current_skin_id", "gone");
    EXPECT_EQ(DiduzAdarez::Skins::SkinsData::GetCurrentSkinResourcePath(), "StickMan");
}

TEST_F(FlowTest, ADuplicateManagerDestroysItselfAndStartsNothing) {
    LoadGame();
    log.Clear();
    engine::GameObject::Create("Second")->AddComponent<Lumora::Data::LumeqGameManager>();
    Frames(1);
    EXPECT_TRUE(log.Contains("More than 1 singleton exists: Lumora.Data.LumeqGameManager"));
    EXPECT_FALSE(log.Contains("Panel already opened! "));
    EXPECT_EQ(engine::FindObjectsOfType<Lumora::Data::LumeqGameManager>().size(), 1u);
}

TEST_F(FlowTest, AWinJustBeforeQuittingIsSaved) {
    LoadGame();
    UseLevelTexts(
        {LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1)}), LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1)})});
    Start(0);
    TapToBegin();
    Seconds(2.5);
    ASSERT_TRUE(PopupOpen("GameEnded"));
    ASSERT_TRUE(Record().saveQueued);
    engine::Engine::Get().SendApplicationQuit();
    Restart();
    EXPECT_TRUE(Record().GetLevelHighscore(0));
}

}  // namespace
