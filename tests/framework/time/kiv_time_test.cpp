// The named pause stack: push and release rules, the time scale and the pause events, the capped
// real-time delta while paused, the self-built object, and no instance after quitting.
#include "framework/time/kiv_time.h"

#include <gtest/gtest.h>

#include "framework/misc/component_builder.h"
#include "tests/framework/framework_fixture.h"

namespace {

using Time = KivTime::KivTime;

// Drives the static pause interface of KivTime and watches its effect on engine::Time. A call to
// Pause changes a stack of names, the time scale follows whether that stack holds anything, and
// onPause reports the result. The fixture records those reports as a string of P and R, so one
// comparison covers their number and order. The event list and the quit flag are static and would
// carry over into the next test, so they are reset both before and after each one.
class PauseStackTest : public framework_tests::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // If this stayed true after the quitting test, no later test could get an instance.
        Time::ms_bApplicationEnd = false;
        Time::onPause.Clear();
        // P stands for an event that reports paused, R for one that reports resumed.
        Time::onPause.Add([this](bool p) { events += p ? "P" : "R"; });
    }
    void TearDown() override {
        // The recorder captures this fixture, so it has to be unsubscribed before the fixture is
        // gone.
        Time::onPause.Clear();
        Time::ms_bApplicationEnd = false;
        FrameworkTest::TearDown();
    }
    std::string events;
};

// One call to Pause with what must hold right after it. `stackUp` lets a name that is already held
// be pushed once more.
struct Step {
    const char* name;
    bool pause;
    bool stackUp;
    bool pausedAfter;
    const char* eventsAfter;  // every event so far
};

// The title becomes part of the test name, so it must be unique and made of characters that gtest
// accepts there. The steps share one stack and build on each other.
struct PauseCase {
    const char* title;
    std::vector<Step> steps;
};

class PauseTable : public PauseStackTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTable, PushesAndReleases) {
    for (const Step& s : GetParam().steps) {
        Time::Pause(s.name, s.pause, s.stackUp);
        EXPECT_EQ(Time::Paused(), s.pausedAfter) << s.name;
        EXPECT_EQ(events, s.eventsAfter) << s.name;
        // Exact comparison is fine here: the scale is set to 0 or 1, not computed.
        EXPECT_EQ(engine::Time::timeScale(), s.pausedAfter ? 0.0f : 1.0f) << s.name;
    }
}

// P is raised by each push and also by a release that leaves another entry, so dropping "menu"
// while "popup" is held adds a third P. R comes only when the last entry goes. Pushing "menu"
// twice without stacking keeps one entry, and one release resumes; with stacking it takes two.
// Releasing a name that is not held raises nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseTable,
    ::testing::Values(PauseCase{"TwoNames",
                                {{"menu", true, false, true, "P"},
                                 {"popup", true, false, true, "PP"},
                                 {"menu", false, false, true, "PPP"},
                                 {"popup", false, false, false, "PPPR"}}},
                      PauseCase{"SameNameWithoutStacking",
                                {{"menu", true, false, true, "P"},
                                 {"menu", true, false, true, "PP"},
                                 {"menu", false, false, false, "PPR"}}},
                      PauseCase{"SameNameStacked",
                                {{"menu", true, true, true, "P"},
                                 {"menu", true, true, true, "PP"},
                                 {"menu", false, false, true, "PPP"},
                                 {"menu", false, false, false, "PPPR"}}},
                      PauseCase{"ReleasingAnotherName",
                                {{"menu", true, false, true, "P"}, {"popup", false, false, true, "P"}}},
                      PauseCase{"ReleasingOnAnEmptyStack",
                                {{"menu", false, false, false, ""}, {"", false, false, false, ""}}}),
    [](const ::testing::TestParamInfo<PauseCase>& p) { return p.param.title; });

TEST_F(PauseStackTest, ReleasingOnAnEmptyStackLeavesTheTimeScaleAlone) {
    // 0.5 is neither the paused nor the resumed scale, so a write of 0 or 1 by the release would
    // show.
    engine::Time::SetTimeScale(0.5f);
    Time::Pause("x", false, false);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(events, "");
}

TEST_F(PauseStackTest, ReadingBuildsTheObjectAndTheCurrentNameIsTheTop) {
    EXPECT_FALSE(engine::GameObject::Find("KivTime"));
    // This read is what creates the object: the lookup before it finds nothing, the one after it
    // does.
    EXPECT_FALSE(Time::Paused());
    engine::GameObject* go = engine::GameObject::Find("KivTime");
    ASSERT_TRUE(go);
    EXPECT_TRUE(go->GetComponent<Time>());
    EXPECT_FALSE(Time::IsTheCurrentPauseName(""));  // not paused
    Time::Pause("menu", true, false);
    Time::Pause("popup", true, false);
    EXPECT_TRUE(Time::IsTheCurrentPauseName("popup"));
    EXPECT_FALSE(Time::IsTheCurrentPauseName("menu"));
    // True when one of the given names is on top. "menu" is still held, but under "popup", so it
    // does not match.
    EXPECT_TRUE(Time::ContainsTheCurrentPauseName({"a", "popup"}));
    EXPECT_FALSE(Time::ContainsTheCurrentPauseName({"menu"}));
    Time::SetPaused(true);  // the default name, on top
    EXPECT_TRUE(Time::IsTheCurrentPauseName(""));
}

TEST_F(PauseStackTest, DeltaRunsOnRealTimeWhilePausedCappedAfterAStall) {
    Frames(2);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 60, 1e-4f);
    Time::Pause("menu", true, false);
    Frames(2);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 60, 1e-4f);
    // The real delta is 2 s but 0.1 comes back. The time scale is still 0, so the value cannot
    // come from scaled time.
    engine().Frame(2.0);  // a two-second stall
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(PauseStackTest, DestroyResumesAndAFreshInstanceIsUnpaused) {
    Time::Pause("menu", true, false);
    // The object goes with its pause still held, and that must bring the scale back to 1. Paused()
    // then builds a new instance, whose stack is empty.
    engine::Destroy(Time::ms_oInstance->gameObject());
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Time::Paused());

    // A second one destroys itself with the warning and does not resume a held pause.
    Time::Pause("menu", true, false);
    KivEditor::ComponentBuilderUtility::BuildComponent<Time>("Second");
    EXPECT_TRUE(log.Contains("A singleton can only be instantiated once!"));
    // The check waits for the frame in which the duplicate goes, since it is its destruction that
    // could wrongly resume.
    Frames(1);
    EXPECT_TRUE(Time::Paused());
}

TEST_F(PauseStackTest, NoInstanceIsBuiltAfterTheApplicationQuits) {
    // Builds the instance, so that there is one to destroy below.
    Time::Instance();
    // The quit has to come before the destruction: it sets the flag that stops Pause from building
    // a replacement.
    engine::Engine::Get().SendApplicationQuit();
    engine::Destroy(Time::ms_oInstance->gameObject());
    Frames(1);
    // Without an instance the call has no effect: no pause, no object, no event.
    Time::Pause("menu", true, false);
    EXPECT_FALSE(Time::Paused());
    EXPECT_FALSE(engine::GameObject::Find("KivTime"));
    EXPECT_EQ(events, "");
}

}  // namespace
