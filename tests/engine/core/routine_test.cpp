// Routines, delayed calls and the frame order.
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// Shared by the hosts, probes and lambdas in these tests; it outlives each test, so SetUp has to
// clear it.
std::vector<std::string> g_trace;

class Host : public Component {
    ENGINE_COMPONENT(Host, "Tests.Host")
  public:
    int frame() const { return Time::frameCount(); }
    // Adds the frame count, so "start@0" tells both what ran and in which frame.
    void Mark(const std::string& s) { g_trace.push_back(s + "@" + std::to_string(Time::frameCount())); }

    Routine ZeroWait() {
        Mark("start");
        co_await WaitForSeconds{0};
        Mark("after0");
    }
    // s is game time here and real time in Real below, which is the difference the time scale test
    // relies on.
    Routine Timed(float s) {
        co_await WaitForSeconds{s};
        Mark("timed");
    }
    Routine Real(float s) {
        co_await WaitForSecondsRealtime{s};
        Mark("real");
    }
    Routine Forever() {
        for (;;) {
            Mark("tick");
            co_await NextFrame{};
        }
    }
    Routine DeactivateSelf() {
        Mark("before");
        gameObject()->SetActive(false);
        Mark("still-running");  // the current resumption runs on to its next wait
        co_await NextFrame{};
        Mark("never");
    }
    Routine Child() {
        Mark("child-start");
        co_await NextFrame{};
        Mark("child-end");
    }
    // Awaiting a Routine runs the child in place of the parent, which goes on when the child's
    // body ends.
    Routine Parent() {
        Mark("parent-start");
        co_await Child();
        Mark("parent-end");
    }
    // The wait comes first so that the exception leaves the body during a frame, not inside
    // StartRoutine.
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
    void Ping() { Mark("ping"); }
    // Invoke finds methods by string, so a name has to be added here before it can be called.
    static void RegisterMethods(MethodTable& m) { m.Add("Ping", &Host::Ping); }
};

// Records where in the frame each phase runs.
class PhaseProbe : public Component {
    ENGINE_COMPONENT(PhaseProbe, "Tests.PhaseProbe")
  public:
    void Start() override { g_trace.push_back("Start"); }
    void FixedUpdate() override { g_trace.push_back("FixedUpdate"); }
    void Update() override {
        g_trace.push_back("Update");
        if (!started_) {
            started_ = true;
            StartRoutine(EndOfFrame());
            StartRoutine(Step());
        }
    }
    void LateUpdate() override { g_trace.push_back("LateUpdate"); }
    void OnDestroy() override { g_trace.push_back("OnDestroy"); }
    // The probe destroys itself at the end of its first frame, which places OnDestroy in the trace
    // and ends Step if it still waits.
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        g_trace.push_back("EndOfFrame");
        Destroy(gameObject());
    }
    Routine Step() {
        co_await WaitForFixedUpdate{};
        g_trace.push_back("AfterStep");
    }
    bool started_ = false;
};

class RoutineTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_trace.clear();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};
using V = std::vector<std::string>;
}  // namespace

TEST_F(RoutineTest, StartRunsToFirstWaitAndZeroSecondsResumesOnALaterFrame) {
    host->StartRoutine(host->ZeroWait());
    // No frame has run: StartRoutine itself runs the body up to its first wait.
    EXPECT_EQ(g_trace, (V{"start@0"}));
    Frames(1);
    EXPECT_EQ(g_trace, (V{"start@0", "after0@1"}));
    g_trace.clear();
    Frames(1);  // started inside a frame's routine pass: not resumed in that same pass
    host->StartRoutine(host->ZeroWait());
    Frames(1);
    EXPECT_EQ(g_trace, (V{"start@2", "after0@3"}));
}

TEST_F(RoutineTest, GameTimeWaitsStallAtScaleZeroWhileRealTimeWaitsDoNot) {
    Time::SetTimeScale(0.0f);
    host->StartRoutine(host->Timed(0.5f));
    host->StartRoutine(host->Real(0.5f));
    // One real second ends the 0.5 s real wait, while game time stands still and the timed wait
    // makes no progress.
    Seconds(1.0);
    EXPECT_EQ(g_trace.size(), 1u);
    EXPECT_EQ(g_trace[0].substr(0, 4), "real");
    Time::SetTimeScale(1.0f);
    Seconds(0.55);
    ASSERT_EQ(g_trace.size(), 2u);
    EXPECT_EQ(g_trace[1].substr(0, 5), "timed");
}

TEST_F(RoutineTest, DeactivationKillsRoutinesAfterTheCurrentResumption) {
    host->StartRoutine(host->DeactivateSelf());
    Frames(3);
    EXPECT_EQ(g_trace, (V{"before@0", "still-running@0"}));
    host->gameObject()->SetActive(true);
    // The host is active again, but an empty Routine gives an empty handle.
    EXPECT_FALSE(host->StartRoutine(Routine()));
}

TEST_F(RoutineTest, StoppedAndDestroyedOwnersEndTheirRoutines) {
    auto h = host->StartRoutine(host->Forever());
    Frames(2);
    EXPECT_TRUE(h.isRunning());
    host->StopRoutine(h);
    EXPECT_FALSE(h.isRunning());
    // n is 3: one tick from StartRoutine and one from each of the two frames.
    size_t n = g_trace.size();
    Frames(2);
    EXPECT_EQ(g_trace.size(), n);

    host->StartRoutine(host->Forever());
    Destroy(host->gameObject());
    Frames(3);
    // The one new tick ran inside StartRoutine, before Destroy; the flagged owner gets no more.
    EXPECT_EQ(g_trace.size(), n + 1);
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    host->gameObject()->SetActive(false);
    auto h = host->StartRoutine(host->Forever());
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.Contains("Cannot start a routine"));
    EXPECT_TRUE(g_trace.empty());
}

TEST_F(RoutineTest, NestedRoutineRunsInlineThenTheParentContinues) {
    auto h = host->StartRoutine(host->Parent());
    EXPECT_EQ(g_trace, (V{"parent-start@0", "child-start@0"}));
    Frames(1);
    // The parent resumes in the frame the child ends, with no extra frame between them.
    EXPECT_EQ(g_trace, (V{"parent-start@0", "child-start@0", "child-end@1", "parent-end@1"}));
    EXPECT_FALSE(h.isRunning());
}

TEST_F(RoutineTest, WaitUntilTestsAtOnceAndThenEveryFrame) {
    bool ready = true;
    int polls = 0;
    // The coroutine reads its captures through the lambda object, so wait, ready and polls must
    // outlive the routine.
    auto wait = [&]() -> Routine {
        co_await WaitUntil{[&] {
            ++polls;
            return ready;
        }};
        g_trace.push_back("done");
    };
    host->StartRoutine(wait());
    EXPECT_EQ(g_trace, (V{"done"}));  // already true: no wait
    ready = false;
    polls = 0;
    g_trace.clear();
    host->StartRoutine(wait());
    Frames(3);
    // One test at the start and one in each of three frames.
    EXPECT_EQ(polls, 4);
    ready = true;
    Frames(1);
    EXPECT_EQ(g_trace, (V{"done"}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    auto h = host->StartRoutine(host->Throws());
    host->StartRoutine(host->Forever());
    Frames(2);
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(log.Contains("routine failed"));
    EXPECT_EQ(g_trace.back(), "tick@2");
}

// A condition that throws (here through a handle whose object went) ends its routine with a
// logged error; the frame and the other routines go on.
TEST_F(RoutineTest, AThrowingWaitConditionEndsOnlyThatRoutine) {
    Ref<Host> other = GameObject::Create("other")->AddComponent<Host>();
    auto wait = [other]() -> Routine {
        // False while the other host is enabled, so the routine waits; once that object is gone,
        // using the Ref throws.
        co_await WaitUntil{[other] { return !other->enabled(); }};
        g_trace.push_back("never");
    };
    auto h = host->StartRoutine(wait());
    host->StartRoutine(host->Forever());
    Frames(1);
    EXPECT_TRUE(h.isRunning());
    // Immediate, so the object is already gone when the next frame tests the condition.
    DestroyImmediate(other->gameObject());
    g_trace.clear();
    EXPECT_NO_THROW(Frames(2));
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(log.Contains("NullReferenceException"));
    EXPECT_EQ(g_trace.size(), 2u);  // the ticking routine ran in both frames
}

// A handle kept from an earlier engine run (a class static) names nothing in the next one.
TEST_F(RoutineTest, AHandleFromAnEarlierRunNamesNothingLater) {
    RoutineHandle stale = host->StartRoutine(host->Forever());
    ASSERT_TRUE(stale.isRunning());
    Engine::Shutdown();
    Engine::Init();
    // host belongs to the run that ended and must not be used from here on.
    auto* fresh = GameObject::Create("fresh")->AddComponent<Host>();
    RoutineHandle now = fresh->StartRoutine(fresh->Forever());
    EXPECT_FALSE(stale.isRunning());
    // Stopping the stale handle must not hit the new routine, though both were the first started
    // in their run.
    fresh->StopRoutine(stale);
    EXPECT_TRUE(now.isRunning());
    g_trace.clear();
    Frames(1);
    EXPECT_EQ(g_trace.size(), 1u);
}

TEST_F(RoutineTest, DelayedCallsByNameRunInGameTimeAndCancel) {
    host->Invoke("Ping", 0.1f);
    EXPECT_TRUE(host->IsInvoking("Ping"));
    // Five frames are 0.083 s, short of 0.1 s; seven are 0.117 s.
    Frames(5);
    EXPECT_TRUE(g_trace.empty());
    Frames(2);
    EXPECT_EQ(g_trace.size(), 1u);
    g_trace.clear();
    host->InvokeRepeating("Ping", 0.0f, 0.5f);
    Seconds(1.2);
    EXPECT_EQ(g_trace.size(), 3u);  // at 0, 0.5 and 1.0
    host->CancelInvoke("Ping");
    // Without the cancel, calls would fall due at 1.5 and 2.0.
    Seconds(1.0);
    EXPECT_EQ(g_trace.size(), 3u);
    host->Invoke("NoSuchMethod", 0);
    Frames(2);
    EXPECT_TRUE(log.Contains("Trying to Invoke method: Host.NoSuchMethod"));
}

TEST_F(RoutineTest, DelayedCallsSkipWhatIsFlaggedForDestroy) {
    auto* parent = GameObject::Create("parent");
    auto* kept = GameObject::Create("kept")->AddComponent<Host>();
    auto* lost = GameObject::Create("lost")->AddComponent<Host>();
    kept->transform()->SetParent(parent->transform());
    lost->transform()->SetParent(parent->transform());
    auto* alone = GameObject::Create("alone")->AddComponent<Host>();
    for (Host* h : {kept, lost, alone}) h->InvokeRepeating("Ping", 0.0f, 0.01f);
    host->Invoke("Ping", 0.0f);
    // The flag on the parent covers its children too, which silences lost.
    Destroy(parent);
    Destroy(alone);                         // the component alone
    Destroy(host->gameObject());            // flagged in the same frame the call falls due
    kept->transform()->SetParent(nullptr);  // taken out of the dying tree: calls go on
    Frames(1);
    // One ping, though the 0.01 s interval is shorter than the 1/60 s frame.
    EXPECT_EQ(g_trace, (V{"ping@" + std::to_string(Time::frameCount())}));  // "kept" alone
}

TEST_F(RoutineTest, FrameOrderRunsStepsUpdateLateEndOfFrameThenDestroys) {
    GameObject::Create("probe")->AddComponent<PhaseProbe>();
    Frames(1);  // 1/60 s: no step yet
    Frames(1);  // the accumulator reaches one step
    // The probe destroys itself in the first frame, before any step has run, so FixedUpdate and
    // AfterStep leave no entry.
    EXPECT_EQ(g_trace, (V{"Start", "Update", "LateUpdate", "EndOfFrame", "OnDestroy"}));
    g_trace.clear();
    auto* p = GameObject::Create("probe2")->AddComponent<PhaseProbe>();
    (void)p;
    Frames(1);
    // This frame takes the accumulator from 0.013 to 0.03 s, so a step runs in it; Start still
    // comes first.
    EXPECT_EQ(g_trace.front(), "Start");
}

TEST_F(RoutineTest, HeadlessFramesRelateToStepsAsOnADevice) {
    struct Counter {
        int steps = 0;
    };
    // Static, because a local class cannot use an automatic variable of the enclosing function; a
    // static keeps its value, hence the reset.
    static int steps;
    steps = 0;
    class StepCounter : public System {
      public:
        void OnFixedStep(float) override { ++steps; }
    };
    Engine::Get().GetSystem<StepCounter>();
    Frames(60);
    EXPECT_EQ(steps, 50);  // 0.02 s steps over one second of 1/60 s frames
    Time::SetTimeScale(0.5f);
    Frames(60);
    // At half speed 60 frames are 0.5 s of game time: 25 steps more.
    EXPECT_EQ(steps, 75);
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(steps, 75);
}

TEST_F(RoutineTest, RoutinesOnKeptObjectsSurviveASceneLoad) {
    SceneManager::Register("Next", -1, [](Scene&) { GameObject::Create("fresh"); });
    DontDestroyOnLoad(host->gameObject());
    // Not marked to be kept, so the load destroys it and ends its routine.
    auto* doomed = GameObject::Create("doomed")->AddComponent<Host>();
    auto kept = host->StartRoutine(host->Forever());
    auto lost = doomed->StartRoutine(doomed->Forever());
    SceneManager::LoadScene("Next");
    Frames(2);
    EXPECT_TRUE(kept.isRunning());
    EXPECT_FALSE(lost.isRunning());
    // Shows that the new scene was built, so kept did survive a real load.
    EXPECT_TRUE(GameObject::Find("fresh"));
}
