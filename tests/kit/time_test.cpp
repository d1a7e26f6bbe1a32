// The scene clock, its brake and pause, and the two timers on it.
#include <gtest/gtest.h>

#include "kit/time/scene_time_manager.h"
#include "tests/kit/kit_fixture.h"

namespace {

using engine::Time;
using kit::SceneTimeManager;

// Checks the scene clock through frames of known length. The fixture creates the SceneTimeManager
// and runs one frame before each test, so the clock already stands past zero when a test begins.
// The clock counts whole milliseconds, which the timers it creates read, while the brake and pause
// act on the engine's global time scale and physics step.
class ClockTest : public kit_tests::KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        clock = SceneTimeManager::GetOrCreateInstance();
        Frames(1);  // starts
    }
    SceneTimeManager* clock = nullptr;
};

TEST_F(ClockTest, FramesAddWholeMilliseconds) {
    const int start = clock->CurrentTime();
    engine::Engine::Get().Frame(0.0169);
    EXPECT_EQ(clock->CurrentTime() - start, 16);
    engine::Engine::Get().Frame(0.0169);
    // The fraction is dropped in each frame, not carried over: 16 + 16 = 32, although 33.8 ms went
    // by.
    EXPECT_EQ(clock->CurrentTime() - start, 32);
    // GameTime keeps the fractions and includes the 1/60 s frame of the set-up.
    EXPECT_NEAR(clock->GameTime(), 1.0f / 60 + 2 * 0.0169f, 1e-5f);
}

TEST_F(ClockTest, BrakeSlowsAtOnceAndEasesBackOverRealTimeWithThePhysicsStep) {
    clock->OrderTimeBrake(0.2f, 1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f * 0.2f);
    Frames(30);  // half a second of real time
    // The ease is linear: halfway through its 1 s, 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(Time::timeScale(), 0.6f, 0.01f);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f * Time::timeScale(), 1e-6f);
    Frames(31);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(clock->brake().isEasing());
}

TEST_F(ClockTest, PauseStopsTheClockAndResumingRestoresTheBrake) {
    clock->OrderTimeBrake(0.5f, 10.0f);
    clock->SetPause(true);
    const int paused = clock->CurrentTime();
    Frames(30);
    EXPECT_EQ(clock->CurrentTime(), paused);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(clock->IsPause());
    clock->SetPause(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);  // the brake did not ease while paused
    Frames(1);
    EXPECT_GT(clock->CurrentTime(), paused);
}

TEST_F(ClockTest, DestroyRestoresTimeScaleAndStep) {
    clock->OrderTimeBrake(0.25f, 5.0f);
    engine::Destroy(clock->gameObject());
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(ClockTest, ActivityTimerWindows) {
    auto inactive = clock->CreateActivityTimer(1.0f, false);
    EXPECT_FALSE(inactive.IsActive());
    EXPECT_EQ(inactive.GetProgressPercent(), 0.0f);
    auto endless = clock->CreateActivityTimer(-1.0f, true);
    auto window = clock->CreateActivityTimer(1.0009f, true);  // whole milliseconds: 1000
    EXPECT_EQ(window.TimeOfActivity(), 1000);
    Frames(30);  // 16 ms each
    EXPECT_TRUE(window.IsActive());
    // 30 * 16 = 480 of 1000 ms gone, which leaves 520.
    EXPECT_EQ(window.GetProgressPercent(), 48.0f);
    EXPECT_EQ(window.MiliSecondsOfLife(), 520);
    window.Deactivate();
    EXPECT_FALSE(window.IsActive());
    window.SetNewLifePeriod(100);
    EXPECT_TRUE(window.IsActive());
    // 7 * 16 = 112 ms, 12 past the new period, so the time left turns negative.
    Frames(7);
    EXPECT_FALSE(window.IsActive());
    EXPECT_LT(window.MiliSecondsOfLife(), 0);
    Frames(600);
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(ClockTest, FrequencyTimerSucceedsOncePerPeriodFirstAfterTheClockPassesIt) {
    auto timer = clock->CreateFrequencyTimer(1.0f);
    std::vector<int> hits;
    for (int i = 0; i < 180; ++i) {
        // The first period counts from clock zero, not from the timer's creation at 26 ms, which
        // would give 1034. After 1002, the frame at 1994 is 992 ms on and fails; 2010 is 1008 on
        // and succeeds.
        if (timer.EnoughTimeLeft()) hits.push_back(clock->CurrentTime());
        Frames(1);
    }
    // 16 ms a frame from 26 ms: past 1000 ms at 1002, then more than 1000 ms after each success.
    EXPECT_EQ(hits, (std::vector<int>{1002, 2010}));
    EXPECT_LT(timer.GetFrequencyProgress(), 100.0f);
    timer.ForceTime();
    EXPECT_TRUE(timer.CheckEnoughTimeLeft());
    timer.Restart();
    EXPECT_FALSE(timer.CheckEnoughTimeLeft());
    EXPECT_EQ(timer.GetFrequencyOffset(), 0);
}

}  // namespace
