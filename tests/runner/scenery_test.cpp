// Scenery on the clock's steps: the hammer's shake, the cannon's cracks, walls, themes, see-through
// points.
#include <gtest/gtest.h>

#include <algorithm>

#include "runner/scenes/content.h"
#include "runner/tools/shake.h"
#include "runner/track/moving_obstacles.h"
#include "runner/track/obstacles.h"
#include "runner/track/theme_manager.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using engine::Vec3;

// Adds a camera and the start and finish stages to the runner scene, so that a test lists only the
// stages between them. In the built track the start stage has index 0, which is why the tests
// reach their first listed stage with GetStage(1).
class SceneryTest : public RunnerTest {
  protected:
    void SetUp() override {
        // Has to run first because it creates the gpm that is filled in below; the templates are
        // likewise registered before LoadStage asks for them.
        RunnerTest::SetUp();
        runner::content::RegisterStageTemplates();
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        gpm->gameCamera = camera;
        gpm->startStage = runner::content::LoadStage("Runner/Stages/Start");
        gpm->finishStage = runner::content::LoadStage("Runner/Stages/Final");
    }
    // Borrowed from the scene object made in SetUp; the fixture never deletes it.
    engine::Camera* camera = nullptr;
};

TEST_F(SceneryTest, AHammerBlowShakesTheCameraOnlyOnThePlayersStage) {
    gpm->stages = {runner::content::LoadStage(runner::content::StagePath(2))};
    lm->CreateLevel({}, false);
    auto* player = Racer("Player");
    // Racer gives the plain controller, so the player flag is set by hand.
    player->IsPlayer = true;
    gpm->actors = {player};
    struct Case {
        int stage;
        // The quiet case comes first on purpose: the check asks only whether the camera has a
        // Shake component, so one left over from the shaking case would spoil it.
        bool shakes;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        player->CurrentStageIndex = c.stage;
        Seconds(3);  // at least one blow
        auto* shake = camera->GetComponent<runner::ToolScripts::Shake>();
        EXPECT_EQ(shake != nullptr, c.shakes) << c.stage;
    }
    auto* hammer = lm->GetStage(1)->GetComponentInChildren<runner::HammerEffectScript>();
    ASSERT_TRUE(hammer);
    EXPECT_GE(hammer->_waveSpritesAnimSteps[0], 0.0f);  // a wave has played
}

TEST_F(SceneryTest, CannonBallsLobForwardAndOnlyLandingsOnTheLineLeaveCracks) {
    gpm->stages = {runner::content::LoadStage(runner::content::StagePath(18))};
    lm->CreateLevel({}, false);
    auto* cannon = lm->GetStage(1)->GetComponentInChildren<runner::CannonScript>();
    ASSERT_TRUE(cannon);
    Frames(1);  // started: the balls' rest positions are taken
    cannon->Fire(0);
    // Read straight after the shot, so the distance below covers just the 0.3 s of flight.
    const Vec3 from = cannon->balls[0]->transform()->position();
    Seconds(0.3);
    const Vec3 to = cannon->balls[0]->transform()->position();
    EXPECT_GT(Vec3::Distance(from, to), 0.3f);
    // A landing to the side of the ball line leaves no crack.
    auto* ball = cannon->balls[1].Get();
    // The landing is staged, not flown, on a ball other than the one just fired: a previous height
    // of 5 against 0.1 now reads as a ball that has come down, and x = 0.8 puts it beside the
    // line. The crack step is set to -1 and must still be -1 after the frame, which shows that no
    // crack animation began.
    cannon->_ballsPreviousYPosition[1] = 5.0f;
    ball->transform()->SetLocalPosition({0.8f, 0.1f, 3});
    cannon->_crackSpritesAnimSteps[1] = -1.0f;
    Frames(1);
    EXPECT_EQ(cannon->_crackSpritesAnimSteps[1], -1.0f);
}

TEST_F(SceneryTest, ThemesStayOnTheFirstUnlessDynamic) {
    auto* go = engine::GameObject::Create("Themes");
    // Inactive until the materials and both themes are filled in, so the manager does not wake up
    // with an empty list.
    go->SetActive(false);
    auto* themes = go->AddComponent<runner::ThemeManager>();
    themes->skyBoxMaterial = engine::Material::Create("Sky");
    themes->waterMaterial = engine::Material::Create("Water");
    runner::Theme a, b;
    a.themeColorSet.skyBoxTop = engine::Color(1, 0, 0);
    b.themeColorSet.skyBoxTop = engine::Color(0, 0, 1);
    themes->themes = {a, b};
    go->SetActive(true);
    Frames(1);
    // Several calls, because a manager that stepped through its two themes would show the blue one
    // by the second call at the latest.
    for (int i = 0; i < 3; ++i) {
        themes->ChangeTheme();
        EXPECT_EQ(themes->skyBoxMaterial->GetColor("_SkyColor"), engine::Color(1, 0, 0));
    }
    runner::RemoteConfigDefaults::DynamicThemeOn = true;
    // Index 1 selects b. The sky's top colour is expected in two shader properties: red was read
    // from _SkyColor above, blue is read from _CloudsShadowColor here. The changed setting needs
    // no undoing, as TearDown resets it.
    themes->themeIndex = 1;
    themes->ChangeTheme();
    EXPECT_EQ(themes->skyBoxMaterial->GetColor("_CloudsShadowColor"), engine::Color(0, 0, 1));
}

TEST_F(SceneryTest, AllPointsTurnOpaqueAgainEvenUnpassedOnes) {
    gpm->stages = {runner::content::LoadStage(runner::content::StagePath(12)),
                   runner::content::LoadStage(runner::content::StagePath(23))};
    lm->CreateLevel({}, false);
    auto points = engine::FindObjectsOfType<runner::ObstacleTransparencyCheckPoint>();
    // One point from each of the two stages; asserted because the next lines index into the list.
    ASSERT_EQ(points.size(), 2u);
    // Only the first point is made transparent. The second is never touched, so the loop at the
    // end also shows that the static call copes with points that were opaque already.
    points[0]->MakeObstacleTransparent(true);
    EXPECT_EQ(points[0]->meshRenderer->sharedMaterial(), points[0]->transparentMaterial);
    runner::ObstacleTransparencyCheckPoint::MakeAllObstaclesVisible();
    for (auto* p : points) EXPECT_EQ(p->meshRenderer->sharedMaterial(), p->defaultMaterial);
}

// Each wall waits 2 to 5 s, crosses, is put back at once and waits a new 2 to 5 s before the
// next crossing, each wall on draws of its own.
TEST_F(RunnerTest, RandomWallsPauseThenResetAndRestartOnTheirOwnDraws) {
    // A fixed seed repeats the same draws on each run, so the checks on spread and on differing
    // start times cannot pass or fail by chance.
    engine::Random::InitState(3);
    auto* script = engine::GameObject::Create("Walls");
    script->SetActive(false);
    auto* walls = script->AddComponent<runner::RandomWallScript>();
    std::vector<runner::ToolScripts::AnimationScript*> clocks;
    for (int i = 0; i < 2; ++i) {
        auto* wall = engine::GameObject::Create("Wall" + std::to_string(i));
        wall->transform()->SetParent(script->transform(), false);
        auto* clock = wall->AddComponent<runner::ToolScripts::AnimationScript>();
        // Each clock plays one crossing and does not start by itself, which leaves every start and
        // restart to the wall script.
        clock->loopType = runner::ToolScripts::LoopType::Once;
        clock->speedFactor = 2.0f;  // a crossing in 0.5 s
        clock->autoStart = false;
        runner::ToolScripts::AnimationData d;
        d.transform = wall->transform();
        d.destValue = {10, 0, 0};
        clock->animations.push_back(d);
        walls->wallAnimationScripts.emplace_back(clock);
        clocks.push_back(clock);
    }
    script->SetActive(true);
    const double t0 = engine::Time::timeAsDouble();
    // Per wall: when each crossing started and when it reached the far side.
    std::vector<std::vector<double>> starts(2), ends(2);
    std::vector<float> lastX(2, 0.0f);
    constexpr double kFrame = 1.0 / 60.0;
    // 2400 frames of 1/60 s make 40 s. Even with the longest pauses a cycle takes 5 + 0.5 s, so
    // the starts fall no later than about 5, 10.5, 16, 21.5, 27, 32.5 and 38 s: the seven demanded
    // below.
    for (int f = 0; f < 60 * 40; ++f) {
        Frames(1);
        const double t = engine::Time::timeAsDouble() - t0;
        for (size_t i = 0; i < 2; ++i) {
            const float x = clocks[i]->transform()->localPosition().x;
            // Comparing with exactly 0 works because a wall is put back to exactly 0, as checked
            // below. The start is noticed in the first frame that shows movement, so it can be a
            // frame late.
            if (lastX[i] == 0.0f && x > 0.0f) starts[i].push_back(t);
            // Put back in the frame it gets there: the far side is never seen.
            ASSERT_LT(x, 10.0f) << i << " at " << t;
            // A crossing only ever increases x, so a drop, say from 9.6 to 0, marks the reset and
            // with it the end of the crossing.
            if (x < lastX[i]) {
                EXPECT_EQ(x, 0.0f);
                ends[i].push_back(t);
            }
            lastX[i] = x;
        }
    }
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(starts[i].size(), 7u);
        EXPECT_GE(starts[i][0], 2.0);
        EXPECT_LE(starts[i][0], 5.0 + 2 * kFrame);
        // The first pause is counted from t0, as no crossing comes before it.
        std::vector<double> pauses{starts[i][0]};
        for (size_t k = 1; k < starts[i].size(); ++k) {
            ASSERT_GE(ends[i].size(), k);
            // End k-1 belongs to start k-1, and the pause runs from there to start k. With starts
            // at 3.0 and 7.2 and an end at 3.5, the crossing took 0.5 s and the pause 3.7 s. Times
            // are sampled once a frame, hence the slack of a frame or two.
            EXPECT_NEAR(ends[i][k - 1] - starts[i][k - 1], 0.5, 2 * kFrame);
            const double pause = starts[i][k] - ends[i][k - 1];
            EXPECT_GE(pause, 2.0 - kFrame) << k;
            EXPECT_LE(pause, 5.0 + 2 * kFrame) << k;
            pauses.push_back(pause);
        }
        const auto [lo, hi] = std::minmax_element(pauses.begin(), pauses.end());
        // A single draw used again and again would give pauses only a few frames apart.
        EXPECT_GT(*hi - *lo, 0.5);  // drawn again each time
    }
    // Both walls are sampled with the same t in a frame, so a shared draw would give equal values
    // and an exact comparison is enough.
    EXPECT_NE(starts[0][0], starts[1][0]);
}

TEST_F(SceneryTest, RacingTheSameLevelAgainStopsTheFinishParticlesAndMakesTheObstaclesOpaque) {
    gpm->stages = {runner::content::LoadStage(runner::content::StagePath(12))};
    // The test track's id: a second start of it keeps the track built for the first.
    const runner::DataScripts::Level level{-1, {12}};
    gpm->InitializeLevel(0, level);
    auto points = engine::FindObjectsOfType<runner::ObstacleTransparencyCheckPoint>();
    ASSERT_EQ(points.size(), 1u);
    // A Ref turns false once its object is destroyed, so it can tell later whether the track was
    // kept or rebuilt; the plain pointer could not.
    engine::Ref<runner::ObstacleTransparencyCheckPoint> point = points[0];
    ASSERT_TRUE(lm->LevelEndParticle && lm->LevelEndParticle->particleObject);
    engine::ParticleSystem* particles = lm->LevelEndParticle->particleObject.Get();
    // The last race ended at the line behind a see-through obstacle.
    lm->LevelEndParticle->PlayParticle();
    point->MakeObstacleTransparent(true);
    // Confirms that the particles really play beforehand; otherwise the stopped check below would
    // prove nothing.
    ASSERT_TRUE(particles->isPlaying());
    gpm->InitializeLevel(0, level);
    // Asserted before the checks that follow, since they use objects of the first track.
    ASSERT_TRUE(point) << "the track was kept";
    EXPECT_TRUE(particles->isStopped());
    EXPECT_EQ(point->meshRenderer->sharedMaterial(), point->defaultMaterial);
}

}  // namespace
}  // namespace runner_test
