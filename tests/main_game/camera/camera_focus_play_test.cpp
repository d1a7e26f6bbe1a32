// The camera focus over a running level: closing in on the figure and its next block, blending to
// the next one, widening for blocks lit from afar, opening to the whole level at death and win, all
// on real time, and the start view back between levels.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/render/camera.h"
#include "main_game/camera/camera_focus.h"
#include "main_game/data/game_settings.h"
#include "main_game/level/win_condition.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using Lumora::CameraFocus;
using Lumora::Game::BlockController;
using Lumora::Game::LumeqPlayerController;
using lumora_testing::BoxJson;
using lumora_testing::LevelJson;

class CameraFocusPlayTest : public lumora_testing::PlayTest {
  protected:
    // The figure lands on "Start"; "Goal" is the nearest unlit block, "Far" high above.
    void PlayAndSettle() {
        LoadGame();
        UseLevelTexts({LevelJson(
            -3, 3,
            {BoxJson("Start", -3, 0, 3, 1), BoxJson("Goal", 4, 2, 3, 1), BoxJson("Far", 0, 30, 2, 1)})});
        Start(0);
        TapToBegin();
        ASSERT_EQ(Player()->parentBlock(), Block("Start"));
        Seconds(2);  // the zoom-in and the damping settle
    }
    CameraFocus* Focus() const { return Player()->camFocus.Get(); }
    static engine::Camera* Cam() { return engine::Camera::main(); }
    // The figure framed with a block, as the focus frames its target.
    Rect Framing(BlockController* b) const {
        const auto& s = Lumora::Data::LumeqGameSettings::CameraFocus();
        return CameraFocus::IncludeRect(CameraFocus::ExpandRect(Player()->worldRect(), s.playerBorder),
                                        CameraFocus::ExpandRect(b->worldRect(), s.blockBorder));
    }
    static Vec2 CamAt() {
        const Vec3 p = Cam()->transform()->position();
        return {p.x, p.y};
    }
    // The camera stands on the rectangle's centre with the size that shows it.
    static void ExpectShows(Rect r, float tolerance) {
        EXPECT_NEAR(CamAt().x, r.center().x, tolerance);
        EXPECT_NEAR(CamAt().y, r.center().y, tolerance);
        EXPECT_NEAR(Cam()->orthographicSize, CameraFocus::GetOrthoFromRect(r), tolerance);
    }
    static bool Holds(Rect outer, Rect inner) {
        return outer.xMin() <= inner.xMin() && outer.yMin() <= inner.yMin() && outer.xMax() >= inner.xMax() &&
               outer.yMax() >= inner.yMax();
    }
};

TEST_F(CameraFocusPlayTest, ClosesInOnTheFigureAndItsNextBlockAndOpensToTheWholeLevelAtDeathAndWin) {
    struct Case {
        const char* name;
        std::function<void()> end;
        bool frozen;
    };
    const Case cases[] = {
        {"death", [this] { Tap(100); }, true},
        {"win",
         [this] {
             Block("Goal")->PlayerHit();
             Block("Far")->PlayerHit();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayAndSettle();
        EXPECT_FALSE(Focus()->zoomOut);
        EXPECT_EQ(Focus()->fullZoom, 0);
        ExpectShows(Framing(Block("Goal")), 0.05f);
        const float closeSize = Cam()->orthographicSize;

        c.end();
        Seconds(1.5);
        if (c.frozen) {
            ASSERT_EQ(Player()->state, LumeqPlayerController::State::Fail);
            EXPECT_EQ(engine::Time::timeScale(), 0);  // the camera keeps moving on real time
        } else {
            ASSERT_TRUE(Player()->PlayerWon());
        }
        EXPECT_TRUE(Focus()->zoomOut);
        Seconds(2);
        EXPECT_EQ(Focus()->fullZoom, 1);
        const Rect whole = Focus()->GetFullLevelRect();
        EXPECT_TRUE(Holds(whole, Block("Far")->worldRect()));
        EXPECT_EQ(Holds(whole, Player()->worldRect()), !c.frozen);  // a dead figure is left out
        EXPECT_NEAR(Focus()->wantedOrthoSize, CameraFocus::GetOrthoFromRect(whole), 1e-3f);
        ExpectShows(whole, 0.15f);
        EXPECT_GT(Cam()->orthographicSize, closeSize + 3);
        Manager()->CleanupScene();
        engine::Time::SetTimeScale(1);
        Frames(1);
    }
}

TEST_F(CameraFocusPlayTest, TheNextBlockBlendsInOverTheBlendTimeAndTheOldTargetIsDropped) {
    PlayAndSettle();
    ASSERT_FALSE(Focus()->targets.empty());
    EXPECT_EQ(Focus()->targets.back().target.Get(), Block("Goal"));
    const Rect from = Framing(Block("Goal"));
    const Rect to = Framing(Block("Far"));

    Block("Goal")->Collide(false);  // lit without a landing or a temporary target: "Far" is next
    Frames(1);
    ASSERT_EQ(Focus()->targets.size(), 2u);
    EXPECT_EQ(Focus()->targets.back().target.Get(), Block("Far"));
    // Half the blend time: the eased blend stands half-way.
    Seconds(0.9 - static_cast<double>(engine::Time::unscaledDeltaTime()));
    const Vec2 half = (from.center() + to.center()) * 0.5f;
    EXPECT_NEAR(Focus()->wantedPosition.x, half.x, 0.05f);
    EXPECT_NEAR(Focus()->wantedPosition.y, half.y, 0.05f);
    EXPECT_EQ(Focus()->targets.size(), 2u);
    Seconds(1);
    ASSERT_EQ(Focus()->targets.size(), 1u);
    EXPECT_EQ(Focus()->targets.front().target.Get(), Block("Far"));
    Seconds(2);
    ExpectShows(to, 0.05f);
}

TEST_F(CameraFocusPlayTest, ABlockLitFromAfarWidensTheViewForItsTimeOnRealTimeWhileTheGameIsFrozen) {
    PlayAndSettle();
    const float closeSize = Cam()->orthographicSize;
    BlockController* far = Block("Far");
    const Rect farBounds = [far] {
        engine::Bounds b = far->col->bounds();
        return Rect(b.min().x, b.min().y, b.size().x, b.size().y);
    }();
    engine::Time::SetTimeScale(0);  // as at the double-jump hint
    far->Collide(true);
    ASSERT_EQ(Focus()->tempTargets.size(), 1u);
    Seconds(2);
    // Still aiming at "Goal", the view also holds the far block with its border.
    EXPECT_EQ(Focus()->targets.back().target.Get(), Block("Goal"));
    EXPECT_TRUE(Holds(Focus()->GetBlendedRect(), CameraFocus::ExpandRect(farBounds, 1)));
    EXPECT_GT(Cam()->orthographicSize, closeSize + 3);
    // Its last half second fades it back out; then it is gone and the view closes in again.
    Seconds(0.75);
    ASSERT_EQ(Focus()->tempTargets.size(), 1u);
    EXPECT_FALSE(Holds(Focus()->GetBlendedRect(), farBounds));
    Seconds(0.35);
    EXPECT_TRUE(Focus()->tempTargets.empty());
    Seconds(3);
    ExpectShows(Framing(Block("Goal")), 0.05f);
}

TEST_F(CameraFocusPlayTest, TheMenusViewComesBackAfterEveryLevelAlsoAfterARestart) {
    LoadGame();
    UseLevelTexts({LevelJson(-3, 3, {BoxJson("Start", -3, 0, 3, 1), BoxJson("Far", 0, 30, 2, 1)}),
                   LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 20, 0, 2, 1)})});
    ASSERT_NE(Cam(), nullptr);
    const Vec3 menuAt = Cam()->transform()->position();
    const float menuSize = Cam()->orthographicSize;
    CameraFocus::camStartPosition = Vec3(99, 99, 99);  // left by an earlier focus: recorded anew
    CameraFocus::camStartOrthoSize = 99;
    for (int restartFirst : {0, 1}) {
        SCOPED_TRACE(restartFirst);
        Start(0);
        if (restartFirst) Start(1);  // the next level straight from the running one
        Seconds(0.5);
        ASSERT_NE(Focus(), nullptr);
        EXPECT_NE(Cam()->transform()->position(), menuAt);  // framing the level
        Manager()->CleanupScene();
        Frames(2);
        EXPECT_EQ(Cam()->transform()->position(), menuAt);
        EXPECT_EQ(Cam()->orthographicSize, menuSize);
    }
}

}  // namespace
