// The figure: its jump budget and sounds, standing on a moving block, death and the revive offer
// on real time, the revive spot rules and the paid revive through the shell's stand-in network.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/platform/services.h"
#include "main_game/level/level_props.h"
#include "main_game/level/win_condition.h"
#include "main_game/ui/canvas_controller.h"
#include "main_game/ui/ui_end_popups.h"
#include "shell/ads_all.h"
#include "shell/my_tip_view.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Lumora::Game::LumeqPlayerController;
using lumora_testing::BoxJson;
using lumora_testing::LevelJson;

class PlayerTest : public lumora_testing::PlayTest {
  protected:
    // The names of the clips played since the last call.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        const auto& played = engine::AudioSystem::Get().playLog();
        for (size_t i = seen_; i < played.size(); ++i) out.push_back(played[i].clip);
        seen_ = played.size();
        return out;
    }
    bool Played(const std::string& clip) {
        auto s = Sounds();
        return std::find(s.begin(), s.end(), clip) != s.end();
    }
    // The figure on its start block, then dead off its left side (time stops).
    void FallOffTheStart(const std::string& extra = "") {
        LoadGame();
        UseLevelTexts({LevelJson(
            -3, 3, {BoxJson("Start", -3, 0, 3, 1), BoxJson("Far", 3, 2, 3, 1), BoxJson("Other", 6, 12, 2, 1)},
            extra)});
        Start(0);
        TapToBegin();
        ASSERT_EQ(Player()->parentBlock(), Block("Start"));
        Tap(100);
        Seconds(1.5);
        ASSERT_EQ(Player()->state, LumeqPlayerController::State::Fail);
    }
    size_t seen_ = 0;
};

TEST_F(PlayerTest, TwoJumpsABudgetTheirSoundsAndTheLimitText) {
    LoadGame();
    UseLevelTexts({LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 6, 9, 2, 1)})});
    Start(0);
    TapToBegin();
    LumeqPlayerController* p = Player();
    ASSERT_EQ(p->parentBlock(), Block("Floor"));
    EXPECT_EQ(p->transform()->parent(), Block("Floor")->transform());  // standing: carried by it
    Sounds();
    // The right arrow key jumps right: the velocity is set at the next physics step.
    engine::Input::InjectKey(engine::KeyCode::RightArrow, true);
    Frames(3);
    engine::Input::InjectKey(engine::KeyCode::RightArrow, false);
    EXPECT_FLOAT_EQ(p->body()->velocity().x, 7.2f);
    EXPECT_GT(p->body()->velocity().y, 16.0f);
    EXPECT_EQ(p->jumpsRemaining(), 1);
    EXPECT_TRUE(Played("Jump"));
    // A tap on the left half: the second jump.
    Tap(100);
    Frames(2);
    EXPECT_FLOAT_EQ(p->body()->velocity().x, -7.2f);
    EXPECT_EQ(p->jumpsRemaining(), 0);
    EXPECT_TRUE(Played("JumpTwice"));
    // None left: the limit text above the figure, no sound, nothing spent.
    Tap(900);
    Frames(2);
    EXPECT_EQ(p->jumpsRemaining(), 0);
    EXPECT_TRUE(p->jumpMaxText->gameObject()->activeSelf());
    EXPECT_NEAR(p->jumpMaxText->transform()->position().y, p->transform()->position().y + 2.5f, 0.2f);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(PlayerTest, AStandingFigureMovesWithItsBlock) {
    LoadGame();
    UseLevelTexts({LevelJson(0, 3,
                             {BoxJson("Lift", 0, 0, 4, 1, R"("useMove":true,"direction":{"x":1,"y":0})"),
                              BoxJson("Far", 6, 9, 2, 1)})});
    Start(0);
    TapToBegin();
    LumeqPlayerController* p = Player();
    ASSERT_EQ(p->parentBlock(), Block("Lift"));
    const float x = p->transform()->position().x;
    Seconds(1);
    EXPECT_NEAR(p->transform()->position().x - x, 1.0f, 0.1f);
    EXPECT_EQ(p->parentBlock(), Block("Lift"));
    EXPECT_TRUE(p->dummyPlayer->activeSelf());
}

TEST_F(PlayerTest, DeathFreezesTimeAndTheOfferOpensTwoRealSecondsLater) {
    FallOffTheStart();
    EXPECT_TRUE(log.Contains("Player dead!"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Record().GetCompletionPercentage(1), 34);  // 1 of 3 lit, rounded up
    Seconds(1.0);
    EXPECT_FALSE(PopupOpen("ReviveOffer"));
    Seconds(1.2);
    EXPECT_TRUE(PopupOpen("ReviveOffer"));
    // The countdown runs on real time too: retry shows after 1.6 s, the offer times out after 8 s.
    Seconds(2);
    EXPECT_TRUE(Lumora::CanvasController::GetPopup<Lumora::UI::UI_GameOver>()->retryButton->activeSelf());
    Seconds(6.5);
    EXPECT_FALSE(PopupOpen("ReviveOffer"));
    ASSERT_TRUE(PopupOpen("GameEnded"));
    EXPECT_EQ(Lumora::CanvasController::GetPopup<Lumora::UI::UI_GameEnded>()->winText->text, "GAME OVER");
}

TEST_F(PlayerTest, ReviveSpotRules) {
    const std::string safe =
        R"("noReviveZonesData":[{"positions":[{"x":-40,"y":-20},{"x":-40,"y":-5},{"x":0,"y":-5},)"
        R"({"x":0,"y":-20}],"mode":0,"safeSpotPosition":{"x":-3,"y":1.5}}])";
    const std::string none =
        R"("noReviveZonesData":[{"positions":[{"x":-40,"y":-20},{"x":-40,"y":-5},{"x":0,"y":-5},)"
        R"({"x":0,"y":-20}],"mode":1}])";
    struct Case {
        const char* name;
        std::string zones;
        bool offer;
        Vec3 spot;
    };
    const Case cases[] = {
        {"closest unlit block", "", true, {3, 2 + 0.5f + 2, 0}},
        {"safe zone", safe, true, {-3, 1.5f + 2, 0}},
        {"no-revive zone", none, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FallOffTheStart(c.zones);
        Seconds(2.2);
        EXPECT_EQ(PopupOpen("ReviveOffer"), c.offer);
        if (c.offer) {
            EXPECT_NEAR(Record().revivePosition.x, c.spot.x, 1e-3f);
            EXPECT_NEAR(Record().revivePosition.y, c.spot.y, 1e-3f);
        } else {
            // Refused: the run ends as a loss at once, no video to pay for.
            EXPECT_TRUE(PopupOpen("GameEnded"));
        }
        Manager()->CleanupScene();
        Frames(1);
    }
}

class RevivePlayTest : public PlayerTest {
  protected:
    Lumora::UI::UI_GameOver* Offer() { return Lumora::CanvasController::GetPopup<Lumora::UI::UI_GameOver>(); }
    void DieAndWaitForTheOffer() {
        WithShell();
        FallOffTheStart();
        Seconds(2.3);
        ASSERT_TRUE(PopupOpen("ReviveOffer"));
        ASSERT_EQ(Offer()->state, Lumora::UI::UI_GameOver::State::Countdown);
    }
    void WaitForAVideo() {
        for (int i = 0; i < 600 && !shell::AdsAll::Instance->CheckVideoAvailable(); ++i) Frames(1);
        ASSERT_TRUE(shell::AdsAll::Instance->CheckVideoAvailable());
    }
};

TEST_F(RevivePlayTest, APaidVideoRevivesTheFigureWhichComesBackOnATapProtectedAtHalfSpeed) {
    DieAndWaitForTheOffer();
    WaitForAVideo();
    Offer()->Revive();
    EXPECT_EQ(Offer()->state, Lumora::UI::UI_GameOver::State::Revive);
    // The stand-in's video runs its 15 s, then pays out at the end of a frame.
    for (int i = 0; i < 60 * 20 && !Level()->reviveOnTap; ++i) Frames(1);
    ASSERT_TRUE(Level()->reviveOnTap);
    LumeqPlayerController* p = Player();
    EXPECT_EQ(p->state, LumeqPlayerController::State::Fail);  // waiting for the tap
    EXPECT_NEAR(p->transform()->position().x, 3, 1e-3f);
    Tap(540, 1200);
    Seconds(0.2);
    EXPECT_EQ(p->state, LumeqPlayerController::State::Normal);
    EXPECT_TRUE(p->isInvulnerable);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(p->hasUsedRevive);
    // Protected for 5 s of game time (10 real seconds at half speed), then normal again.
    Seconds(10.5);
    EXPECT_FALSE(p->isInvulnerable);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(RevivePlayTest, AVideoClosedEarlyEndsTheRunAsALoss) {
    DieAndWaitForTheOffer();
    WaitForAVideo();
    engine::platform::ApplySettingsJson(
        R"({"ads": {"primary": {"userClosesAfter": 1}, "secondary": {"userClosesAfter": 1},
        "vendor": {"userClosesAfter": 1}}})");
    Offer()->Revive();
    for (int i = 0; i < 60 * 5 && !PopupOpen("GameEnded"); ++i) Frames(1);
    ASSERT_TRUE(PopupOpen("GameEnded"));
    EXPECT_EQ(Lumora::CanvasController::GetPopup<Lumora::UI::UI_GameEnded>()->winText->text, "GAME OVER");
    EXPECT_FALSE(Level()->reviveOnTap);
}

TEST_F(RevivePlayTest, WithoutAVideoTheToastShowsAndTheCountdownGoesOn) {
    engine::platform::ApplySettingsJson(R"({"ads": {"primary": {"fillRate": 0}, "secondary": {"fillRate": 0},
        "vendor": {"fillRate": 0}}})");
    DieAndWaitForTheOffer();
    Offer()->Revive();
    Frames(1);
    EXPECT_EQ(shell::MyTipView::instance->lblText->text, Lumora::UI::UI_GameOver::kNoVideoText);
    EXPECT_EQ(Offer()->state, Lumora::UI::UI_GameOver::State::Countdown);
    EXPECT_TRUE(PopupOpen("ReviveOffer"));
}

}  // namespace
