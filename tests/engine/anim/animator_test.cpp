/*
 * Drives animators from controllers built in code or read from JSON and checks which states they
 * reach, which events and behaviours fire and what their curves write. Events find a receiver's
 * method by name through RegisterMethods, and curves find a field through Reflect, so the small
 * components here record what arrives. MakeRig joins a controller to an object; then Frames
 * advances the engine in steps of 1/60 s, or Evaluate moves one animator by an exact time. Hook
 * reports through the shared g_behaviourLog, which a test must point at its own vector before any
 * Hook runs.
 */
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "tests/support/engine_fixture.h"

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorUpdateMode;
using engine::GameObject;
using engine::Time;
using engine::Vec3;
using testing_support::EngineTest;

namespace {

// Receives animation events by name.
class EventSink : public engine::Component {
    ENGINE_COMPONENT(EventSink, "Tests.AnimEventSink")
  public:
    // One entry per received event, in order of arrival and with its argument, so comparing the
    // vector checks order, count and values together.
    std::vector<std::string> calls;
    void OpenAnimationComplete() { calls.push_back("open"); }
    void CloseAnimationComplete() { calls.push_back("close"); }
    void PlaySound(const std::string& name) { calls.push_back("sound " + name); }
    void Step(int n) { calls.push_back("step " + std::to_string(n)); }
    // Cut to four characters because std::to_string prints six decimals: 1.5 becomes "1.500000"
    // and is stored as "1.50".
    void Scale(float f) { calls.push_back("scale " + std::to_string(f).substr(0, 4)); }
    void Point(engine::GameObject* go) {
        calls.push_back(std::string("point ") + (go ? go->name() : "null"));
    }
    // C++ cannot look up a method by its name at run time, so an event reaches just the methods
    // entered here. The "Missing" event of a later test has no entry and is logged instead.
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("OpenAnimationComplete", &EventSink::OpenAnimationComplete);
        m.Add("CloseAnimationComplete", &EventSink::CloseAnimationComplete);
        m.Add("PlaySound", &EventSink::PlaySound);
        m.Add("Step", &EventSink::Step);
        m.Add("Scale", &EventSink::Scale);
        m.Add("Point", &EventSink::Point);
    }
};

// A target for curves. Its registered type name and the names given in Reflect are what a curve
// uses to address a field, so renaming either here breaks the curves below.
class Volume : public engine::Component {
    ENGINE_COMPONENT(Volume, "Tests.AnimVolume")
  public:
    float percent = 1.0f;
    engine::Vec2 offset;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("percent", percent);
        // Registered as one vector, yet a curve can drive a single part of it through a path such
        // as "offset.y".
        r("offset", offset);
    }
};

// Takes root motion over from the transform: while an enabled handler sits on the object, the
// animator hands it the movement and does not apply it itself.
class Mover : public engine::Component, public engine::AnimatorMoveHandler {
    ENGINE_COMPONENT(Mover, "Tests.AnimMover")
  public:
    Vec3 total;
    int calls = 0;
    void OnAnimatorMove(Animator& a) override {
        ++calls;
        total += a.deltaPosition();
    }
};

// Removes its own object from inside an event, by destroying or deactivating it, while the
// animator is still in the middle of its update.
class Killer : public engine::Component {
    ENGINE_COMPONENT(Killer, "Tests.AnimKiller")
  public:
    bool destroy = false;
    int calls = 0;
    void OpenAnimationComplete() {
        // Counted before the object goes, because after DestroyImmediate this component is gone as
        // well and its members must not be touched.
        ++calls;
        if (destroy)
            engine::DestroyImmediate(gameObject());
        else
            gameObject()->SetActive(false);
    }
    // Only counts, so a total above 1 would show that a later event was still delivered after the
    // object went inactive.
    void CloseAnimationComplete() { ++calls; }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("OpenAnimationComplete", &Killer::OpenAnimationComplete);
        m.Add("CloseAnimationComplete", &Killer::CloseAnimationComplete);
    }
};

// Hook writes through this without a null check, so a test with a Hook sets it before the first
// frame. It points at a vector local to that test and is set back to null at the end, so that it
// does not outlive the vector.
std::vector<std::string>* g_behaviourLog = nullptr;

class Hook : public engine::StateBehaviour {
  public:
    std::string label = "hook";
    bool disableOnEnter = false;
    void OnStateEnter(Animator& a, const engine::AnimatorStateInfo& s, int layer) override {
        g_behaviourLog->push_back(label + " enter " + s.name + " " + std::to_string(layer));
        if (disableOnEnter) a.SetEnabled(false);
    }
    void OnStateUpdate(Animator&, const engine::AnimatorStateInfo& s, int) override {
        // Repeated updates of one state collapse into one entry, so thirty frames in a state log a
        // single "update" and the expected lists do not depend on the frame count.
        if (g_behaviourLog->empty() || g_behaviourLog->back() != label + " update " + s.name)
            g_behaviourLog->push_back(label + " update " + s.name);
    }
    void OnStateExit(Animator&, const engine::AnimatorStateInfo& s, int) override {
        g_behaviourLog->push_back(label + " exit " + s.name);
    }
    // Lets a controller read from JSON set these fields by name, next to the behaviour's "type".
    void Reflect(engine::Reflector& r) override {
        r("label", label);
        r("disableOnEnter", disableOnEnter);
    }
};

// The first state added is where the animator starts, so the popup opens by itself and then waits
// in Open for the Close trigger. Event and exit times are fractions of the state's length: 1.0 in
// a 0.5 s state falls after 30 frames.
std::shared_ptr<AnimatorController> PopupController() {
    auto c = AnimatorController::Create("Popup");
    c->AddTrigger("Close");
    c->AddState("PopupSlideOpen", 0.5f).Event(1.0f, "OpenAnimationComplete");
    c->AddState("Open", 1.0f).Loop();
    c->AddState("PopupSlideClosed", 0.5f).Event(1.0f, "CloseAnimationComplete");
    c->AddState("Closed", 1.0f).Loop();
    c->AddTransition("PopupSlideOpen", "Open").ExitTime(1.0f);
    c->AddTransition("Open", "PopupSlideClosed").If("Close");
    c->AddTransition("PopupSlideClosed", "Closed").ExitTime(1.0f);
    return c;
}

// Both pointers are borrowed from the game object and stop being valid once it is destroyed.
struct Rig {
    Animator* anim;
    EventSink* sink;
};

// The receiver sits on the same object as the animator, which is where events are delivered. The
// controller is shared, so one can be passed to several rigs, each animator keeping its own state
// and time.
Rig MakeRig(std::shared_ptr<AnimatorController> c, const std::string& name = "popup") {
    auto* go = GameObject::Create(name);
    auto* sink = go->AddComponent<EventSink>();
    auto* anim = go->AddComponent<Animator>();
    anim->runtimeAnimatorController = std::move(c);
    return {anim, sink};
}

}  // namespace

TEST_F(EngineTest, TriggerMovesThroughAnExitTimeTransitionAndFiresTheEndEventOnce) {
    auto rig = MakeRig(PopupController());
    Frames(30);  // the open animation: 0.5 s
    EXPECT_EQ(rig.sink->calls, (std::vector<std::string>{"open"}));
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(0).IsName("Open"));

    rig.anim->SetTrigger("Close");
    // A set trigger reads as true until a transition uses it up, which happens in the next frame.
    EXPECT_TRUE(rig.anim->GetBool("Close"));
    Frames(1);
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(0).IsName("PopupSlideClosed"));
    EXPECT_FALSE(rig.anim->GetBool("Close"));  // consumed
    // With the frame above this makes 29 at most, or 0.483 s of the 0.5 s closing animation, so
    // its end event must not have fired yet.
    Frames(28);
    EXPECT_EQ(rig.sink->calls.size(), 1u);
    Frames(2);
    EXPECT_EQ(rig.sink->calls, (std::vector<std::string>{"open", "close"}));
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    // Two more seconds in the looping Closed state must not bring the end event of the finished
    // state back.
    Frames(120);
    EXPECT_EQ(rig.sink->calls.size(), 2u);
    EXPECT_EQ(rig.anim->CountInHistory(Animator::HistoryEntry::Trigger, "Close"), 1);
    EXPECT_EQ(rig.anim->CountInHistory(Animator::HistoryEntry::Event, "CloseAnimationComplete"), 1);
}

TEST_F(EngineTest, ExitTimeCarriesTheRestOfTheFrameIntoTheNextState) {
    auto c = AnimatorController::Create("Chain");
    c->AddState("A", 0.1f);
    c->AddState("B", 1.0f);
    c->AddTransition("A", "B").ExitTime(1.0f);
    auto rig = MakeRig(c);
    Frames(10);  // 1/6 s: 0.1 in A, the rest in B
    auto info = rig.anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("B"));
    // A takes six of the ten frames and B gets the other four: 4 / 60 = 0.0667. B is 1 s long, so
    // its normalized time equals seconds.
    EXPECT_NEAR(info.normalizedTime, 10.0f / 60.0f - 0.1f, 1e-5f);
}

TEST_F(EngineTest, UnscaledAnimatorRunsAtTimeScaleZeroWhileAScaledOneStops) {
    auto scaled = MakeRig(PopupController(), "scaled");
    auto unscaled = MakeRig(PopupController(), "unscaled");
    unscaled.anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    // The time scale is global and affects both rigs; only the update mode tells them apart.
    Time::SetTimeScale(0);
    Frames(40);
    EXPECT_EQ(unscaled.sink->calls, (std::vector<std::string>{"open"}));
    EXPECT_TRUE(scaled.sink->calls.empty());
    // Compared exactly, because no time at all may reach the scaled animator, not even a rounding
    // remainder.
    EXPECT_EQ(scaled.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Time::SetTimeScale(1);
    // With the scale back at 1, the scaled popup needs its full 30 frames, which shows that the
    // stopped time was not made up.
    Frames(30);
    EXPECT_EQ(scaled.sink->calls, (std::vector<std::string>{"open"}));
}

TEST_F(EngineTest, ManualUpdateByZeroAppliesAPlayedState) {
    auto c = PopupController();
    // The curve runs from 0 to 1 over a 1 s state, so percent equals the normalized time and shows
    // which moment was applied.
    c->AddState("Shown", 1.0f)
        .Curve("", "Tests.AnimVolume", "percent", engine::AnimationCurve::Linear(0, 0, 1, 1));
    auto rig = MakeRig(c);
    auto* vol = rig.anim->gameObject()->AddComponent<Volume>();
    rig.anim->Play("Shown", 0, 0.25f);
    EXPECT_FALSE(rig.anim->GetCurrentAnimatorStateInfo(0).IsName("Shown"));  // a request until evaluated
    // A step of zero carries out the pending Play and writes the pose without letting time pass,
    // so the state stays at the requested 0.25.
    rig.anim->Evaluate(0);
    auto info = rig.anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Shown"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(vol->percent, 0.25f);  // the pose is applied
    rig.anim->Evaluate(0.5f);
    EXPECT_FLOAT_EQ(rig.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(vol->percent, 0.75f);
}

TEST_F(EngineTest, EventsPassArgumentsAndAMissingReceiverIsLogged) {
    auto* marker = GameObject::Create("marker");
    auto c = AnimatorController::Create("Events");
    c->AddState("Act", 1.0f)
        .Event(0.0f, "PlaySound", std::string("Whoosh"))
        .Event(0.25f, "Step", 3)
        .Event(0.5f, "Scale", 1.5f)
        .Event(0.75f, "Point", marker)
        .Event(0.9f, "Missing");
    auto rig = MakeRig(c);
    // One second, the whole length of the state, so that all five event times are crossed.
    Frames(60);
    EXPECT_EQ(rig.sink->calls,
              (std::vector<std::string>{"sound Whoosh", "step 3", "scale 1.50", "point marker"}));
    // An event nobody receives leaves one log line, and the four before it are delivered as usual.
    EXPECT_EQ(log.Count("AnimationEvent 'Missing' has no receiver"), 1);
}

TEST_F(EngineTest, LoopingStateFiresItsEventsEveryLoop) {
    auto c = AnimatorController::Create("Loop");
    c->AddState("Spin", 0.5f).Loop().Event(0.5f, "OpenAnimationComplete");
    auto rig = MakeRig(c);
    Frames(120);  // four loops
    EXPECT_EQ(rig.sink->calls.size(), 4u);
    // Normalized time counts loops instead of wrapping to 0: 2 s in a 0.5 s state gives 4.0, the
    // whole part being the number of finished cycles.
    EXPECT_NEAR(rig.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 4.0f, 1e-4f);
}

TEST_F(EngineTest, SpeedParameterMultipliesAndReversePlaysBackToTheStart) {
    auto c = AnimatorController::Create("Reverse");
    c->AddFloat("speed", 1.0f);
    c->AddState("Open", 1.0f)
        .SpeedParameter("speed")
        .Event(0.0f, "CloseAnimationComplete")
        .Event(1.0f, "OpenAnimationComplete");
    auto rig = MakeRig(c);
    Frames(1);
    EXPECT_EQ(rig.sink->calls, (std::vector<std::string>{"close"}));  // the event at 0 on entry
    rig.anim->SetFloat("speed", 2.0f);
    // At double speed 30 frames add 1.0 to the 1/60 already played. A state without a loop stops
    // at its end, hence exactly 1.0 and not 1.017.
    Frames(30);
    EXPECT_EQ(rig.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_FLOAT_EQ(rig.anim->GetCurrentAnimatorStateInfo(0).speedMultiplier, 2.0f);
    rig.anim->SetFloat("speed", -1.0f);
    // Played backwards from 1.0 for half a second. The event at 1.0 does not fire again on leaving
    // that point, as the full list at the end shows.
    Frames(30);
    EXPECT_NEAR(rig.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // Forty frames would go past the start by 10 / 60, so the time is held at 0; arriving there
    // fires the event at 0 a second time.
    Frames(40);
    EXPECT_EQ(rig.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(rig.sink->calls, (std::vector<std::string>{"close", "open", "close"}));
}

TEST_F(EngineTest, StateBehavioursGetEnterUpdateAndExit) {
    std::vector<std::string> calls;
    g_behaviourLog = &calls;
    auto c = PopupController();
    c->layers[0].states[0].behaviours.clear();
    // Attaches a behaviour to a state that already exists, addressed by layer and state index: 0,
    // 0 is PopupSlideOpen. The callback sets up the Hook.
    engine::AnimatorStateBuilder(c.get(), 0, 0).Behaviour<Hook>([](Hook& h) { h.label = "opening"; });
    auto rig = MakeRig(c);
    // The state lasts 30 frames; one more makes sure that its exit has been logged.
    Frames(31);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"opening enter PopupSlideOpen 0", "opening update PopupSlideOpen",
                                        "opening exit PopupSlideOpen"}));
    ASSERT_NE(rig.anim->GetBehaviour<Hook>(), nullptr);
    EXPECT_EQ(rig.anim->GetBehaviour<Hook>()->label, "opening");
    g_behaviourLog = nullptr;
}

TEST_F(EngineTest, BehaviourMayDisableItsAnimatorOnEnter) {
    std::vector<std::string> calls;
    g_behaviourLog = &calls;
    auto c = AnimatorController::Create("Deactivate");
    c->AddState("Idle", 1.0f).Loop();
    // This Hook turns its animator off from within the update that enters the state, so the frame
    // in progress has to cope with the change.
    c->AddState("Off", 1.0f).Behaviour<Hook>([](Hook& h) { h.disableOnEnter = true; });
    auto rig = MakeRig(c);
    Frames(2);
    rig.anim->Play("Off");
    Frames(1);
    EXPECT_FALSE(rig.anim->enabled());
    // Read after the disabling frame, so the comparison does not depend on how much of that frame
    // still counted.
    float t = rig.anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Frames(10);
    EXPECT_EQ(rig.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, t);  // frozen
    rig.anim->Evaluate(0.5f);                                               // a manual update still works
    EXPECT_GT(rig.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
    g_behaviourLog = nullptr;
}

TEST_F(EngineTest, PlayFindsTheLayerKeepsAPlayingStateAndCrossFades) {
    auto c = AnimatorController::Create("Layers");
    c->AddState("Idle", 1.0f).Loop();
    c->AddState("Run", 1.0f).Loop().Tag("Motion");
    // The returned index is the layer number that AddState and the weight and state queries take;
    // the base layer is 0.
    int upper = c->AddLayer("Upper", 0.5f);
    c->AddState("Wave", 2.0f, upper);
    auto rig = MakeRig(c);
    EXPECT_EQ(rig.anim->layerCount(), 2);
    EXPECT_EQ(rig.anim->GetLayerIndex("Upper"), 1);
    EXPECT_FLOAT_EQ(rig.anim->GetLayerWeight(1), 0.5f);
    rig.anim->SetLayerWeight(1, 1.0f);
    rig.anim->Play("Wave");  // layer -1: whichever holds it
    // Half a second of a 2 s state gives 0.25.
    Frames(30);
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(1).IsName("Wave"));
    // A state answers both to its bare name and to its name prefixed with that of its layer.
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(1).IsName("Upper.Wave"));
    EXPECT_NEAR(rig.anim->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.25f, 1e-4f);
    rig.anim->Play("Wave");  // already playing: keeps its time
    Frames(1);
    EXPECT_GT(rig.anim->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.25f);
    // Passing a start time, even 0, restarts the state, whereas Play without one left it running.
    // A frame later the time is 1 / 120 = 0.0083, below the limit of 0.01.
    rig.anim->Play("Wave", 1, 0.0f);  // restarts
    Frames(1);
    EXPECT_LT(rig.anim->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.01f);

    // The fade length is in seconds here, not a fraction of a state: 15 frames are 0.25 s, half of
    // the 0.5 s fade.
    rig.anim->CrossFadeInFixedTime("Run", 0.5f);
    Frames(15);
    EXPECT_TRUE(rig.anim->IsInTransition(0));
    // During a fade the target is reported as the next state; it becomes the current one when the
    // fade ends, after 30 frames.
    EXPECT_TRUE(rig.anim->GetNextAnimatorStateInfo(0).IsTag("Motion"));
    EXPECT_NEAR(rig.anim->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 0.02f);
    Frames(16);
    EXPECT_FALSE(rig.anim->IsInTransition(0));
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(0).IsTag("Motion"));
    // An unknown state name leaves a log entry, and the frame after it runs on.
    rig.anim->Play("Nowhere");
    Frames(1);
    EXPECT_TRUE(log.Contains("State could not be found: Nowhere"));
}

TEST_F(EngineTest, AnyStateAndConditionsOnParameters) {
    auto c = AnimatorController::Create("Params");
    // -1 stands for no dance: the condition "greater than -1" is false by default and true for any
    // id from 0 upwards.
    c->AddInt("DanceId", -1).AddBool("OnRope").AddFloat("Forward");
    c->AddState("Run", 1.0f).Loop();
    c->AddState("Rope", 1.0f).Loop();
    c->AddState("Dance", 1.0f).Loop();
    c->AddState("Sprint", 1.0f).Loop();
    c->AddAnyStateTransition("Dance").Greater("DanceId", -1);
    c->AddTransition("Run", "Rope").If("OnRope");
    c->AddTransition("Rope", "Run").IfNot("OnRope");
    c->AddTransition("Run", "Sprint").Greater("Forward", 0.9f);
    auto rig = MakeRig(c);
    rig.anim->SetBool("OnRope", true);
    Frames(1);
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(0).IsName("Rope"));
    rig.anim->SetBool("OnRope", false);
    rig.anim->SetFloat("Forward", 1.0f);
    // Both conditions already hold, so a single frame follows two transitions, first Rope to Run
    // because OnRope is false, then Run to Sprint because 1.0 exceeds 0.9.
    Frames(1);
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(0).IsName("Sprint"));  // Rope -> Run -> Sprint
    rig.anim->SetInt("DanceId", 16);
    // An int is not used up the way a trigger is, so the condition stays true on all five frames.
    // Without a guard, the transition from any state would restart Dance each time.
    Frames(5);
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(0).IsName("Dance"));
    EXPECT_EQ(rig.anim->CountInHistory(Animator::HistoryEntry::Enter, "Dance"), 1);  // no self re-entry
    EXPECT_EQ(rig.anim->GetInt("DanceId"), 16);
    rig.anim->SetBool("Nope", true);
    EXPECT_TRUE(log.Contains("Parameter 'Nope' does not exist."));
    // A parameter can be addressed by the hash of its name, and both ways reach the same value.
    int hash = Animator::StringToHash("DanceId");
    rig.anim->SetInt(hash, 3);
    EXPECT_EQ(rig.anim->GetInt("DanceId"), 3);
}

TEST_F(EngineTest, DeactivatingTheObjectResetsTheAnimator) {
    auto rig = MakeRig(PopupController());
    // Past the 30 frames of opening and 15 frames into Open, so a reset to the first state can be
    // told apart from no reset.
    Frames(45);
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    // Set just before the object goes inactive, so the trigger is still pending and the reset has
    // to clear it.
    rig.anim->SetTrigger("Close");
    rig.anim->gameObject()->SetActive(false);
    EXPECT_FALSE(rig.anim->isInitialized());
    rig.anim->gameObject()->SetActive(true);
    EXPECT_TRUE(rig.anim->isInitialized());
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(0).IsName("PopupSlideOpen"));
    EXPECT_FALSE(rig.anim->GetBool("Close"));
    // The opening animation runs a second time from its start and fires its event again.
    Frames(30);
    EXPECT_EQ(rig.sink->calls, (std::vector<std::string>{"open", "open"}));

    // A Play made while re-enabling survives the reset.
    rig.anim->gameObject()->SetActive(false);
    rig.anim->Play("Closed");
    rig.anim->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(rig.anim->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
}

TEST_F(EngineTest, RootMotionGoesToHandlersOrMovesTheTransform) {
    auto c = AnimatorController::Create("Root");
    // The movement is 2 units up per second, so half a second brings 1 unit to whichever side
    // takes it.
    c->AddState("Climb", 1.0f).Loop().RootMotion(Vec3(0, 2, 0)).Tag("Motion");
    auto handled = MakeRig(c, "handled");
    auto* mover = handled.anim->gameObject()->AddComponent<Mover>();
    auto applied = MakeRig(c, "applied");
    applied.anim->applyRootMotion = true;
    // Turned, so that motion applied in world space would show up in y and miss the expected x of
    // 1.
    applied.anim->transform()->SetRotation(engine::Quat::Euler(0, 0, -90));  // local up is world +x
    // Neither a handler nor applyRootMotion: the motion is worked out but moves nothing.
    auto ignored = MakeRig(c, "ignored");
    Frames(30);
    EXPECT_EQ(mover->calls, 30);
    EXPECT_NEAR(mover->total.y, 1.0f, 1e-4f);
    EXPECT_EQ(handled.anim->transform()->position(), Vec3());  // the handler decides
    EXPECT_NEAR(applied.anim->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(applied.anim->velocity().x, 2.0f, 1e-3f);
    EXPECT_EQ(ignored.anim->transform()->position(), Vec3());
    // Handlers added, disabled or destroyed later are seen at the next evaluation.
    auto* late = ignored.anim->gameObject()->AddComponent<Mover>();
    Frames(1);
    EXPECT_EQ(late->calls, 1);
    late->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(late->calls, 1);
    // Destroy does not act at once, so two frames pass before a new handler takes the old one's
    // place on the same object.
    engine::Destroy(mover);
    Frames(2);
    auto* another = handled.anim->gameObject()->AddComponent<Mover>();
    Frames(1);
    EXPECT_EQ(another->calls, 1);
}

TEST_F(EngineTest, CurvesDriveFieldsAndTransformsBlendedByLayerWeight) {
    auto c = AnimatorController::Create("Curves");
    // The first argument is a path below the animator's object, where an empty one means the
    // object itself. The type may be given by its full registered name or by the short part after
    // the dot. The last curve names a field that does not exist.
    c->AddState("Fade", 1.0f)
        .Curve("", "Tests.AnimVolume", "percent", engine::AnimationCurve::Linear(0, 1, 1, 0))
        .Curve("", "AnimVolume", "offset.y", engine::AnimationCurve::Linear(0, 0, 1, 10))
        .Curve("Child", "Transform", "localScale.x", engine::AnimationCurve::Linear(0, 1, 1, 3))
        .Curve("", "Tests.AnimVolume", "nothing", engine::AnimationCurve::Linear(0, 1, 1, 3));
    int top = c->AddLayer("Top", 0.5f);
    c->AddState("Half", 1.0f, top)
        .Curve("", "Tests.AnimVolume", "percent", engine::AnimationCurve::Constant(0, 1, 0));
    auto rig = MakeRig(c);
    // The targets are added after the controller was assigned but before the first Evaluate, which
    // is early enough for the curves to find them.
    auto* vol = rig.anim->gameObject()->AddComponent<Volume>();
    auto* child = GameObject::Create("Child");
    child->transform()->SetParent(rig.anim->transform());
    rig.anim->Evaluate(0.5f);
    EXPECT_FLOAT_EQ(vol->percent, 0.25f);  // 0.5 from the base layer, halfway to 0 by the top layer
    EXPECT_FLOAT_EQ(vol->offset.y, 5.0f);
    // Halfway along a curve from 1 to 3 the scale is 2.
    EXPECT_FLOAT_EQ(child->transform()->localScale().x, 2.0f);
    // A second evaluation, to show that the missing target is reported once and not on every step.
    rig.anim->Evaluate(0.1f);
    EXPECT_EQ(log.Count("Animation curve target not found: Tests.AnimVolume.nothing"), 1);
}

TEST_F(EngineTest, ControllerFromJsonWithARegisteredBehaviour) {
    std::vector<std::string> calls;
    g_behaviourLog = &calls;
    // The JSON names its behaviour by this string, so the name must be tied to the class before
    // the text is read.
    engine::RegisterStateBehaviour<Hook>("Tests.Hook");
    auto c = std::make_shared<AnimatorController>();
    ASSERT_TRUE(engine::json::Read(R"({
        "name": "FromJson",
        "parameters": [{"name": "Go", "type": 9}],
        "layers": [{
            "name": "Base Layer",
            "states": [
                {"name": "Idle", "length": 1, "loop": true},
                {"name": "Hit", "length": 0.5, "events": [{"time": 1, "functionName": "Step", "arg": 1, "intParameter": 7}],
                 "behaviours": [{"type": "Tests.Hook", "label": "json"}]}
            ],
            "transitions": [{"from": "Idle", "to": "Hit", "conditions": [{"mode": 1, "parameter": "Go"}]},
                            {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1}]
        }]
    })",
                                   *c));
    // Registering makes the controller available to Find under its own name, and the check below
    // shows that Find returns the same object and not a copy.
    AnimatorController::Register(c);
    auto* go = GameObject::Create("json");
    auto* sink = go->AddComponent<EventSink>();
    auto* anim = go->AddComponent<Animator>();
    anim->runtimeAnimatorController = AnimatorController::Find("FromJson");
    ASSERT_EQ(anim->runtimeAnimatorController, c);
    anim->SetTrigger("Go");
    // Hit lasts 30 frames and one more covers the step that enters it, after which the exit time
    // has led back to Idle.
    Frames(31);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"step 7"}));
    EXPECT_EQ(calls.front(), "json enter Hit 0");
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    g_behaviourLog = nullptr;
}

TEST_F(EngineTest, PhysicsModeAnimatorStepsWithTheFixedClock) {
    auto rig = MakeRig(PopupController());
    rig.anim->updateMode = AnimatorUpdateMode::AnimatePhysics;
    Frames(6);  // five 0.02 s steps
    // Five steps make 0.1 s of a 0.5 s state, so 0.2. Driven by frame time the result would be the
    // same here only because six frames also last 0.1 s.
    EXPECT_NEAR(rig.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
}

TEST_F(EngineTest, DestroyingOrDeactivatingTheObjectInAnEventIsSafe) {
    auto c = AnimatorController::Create("Kill");
    // The two events fall at 0.125 s and 0.25 s, and the 20 frames below last 0.33 s, long enough
    // for both if nothing stopped the animator.
    c->AddState("Go", 0.25f).Event(0.5f, "OpenAnimationComplete").Event(1.0f, "CloseAnimationComplete");
    auto* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Killer>()->destroy = true;
    doomed->AddComponent<Animator>()->runtimeAnimatorController = c;
    // A plain pointer could not be tested after the object is gone; the Ref turns false once its
    // target is destroyed.
    engine::Ref<GameObject> ref(doomed);
    auto* hidden = GameObject::Create("hidden");
    // This pointer stays usable to the end, because the hidden object is only deactivated and
    // keeps its components.
    auto* k = hidden->AddComponent<Killer>();
    auto* anim = hidden->AddComponent<Animator>();
    anim->runtimeAnimatorController = c;
    Frames(20);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(k->calls, 1);  // the end event never ran: the object went inactive first
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(EngineTest, LegacyAnimationPlaysRewindsAndReportsByName) {
    auto spin = engine::AnimationClip::Create("Spin", 0.5f);
    spin->AddEvent(1.0f, "OpenAnimationComplete");
    spin->AddCurve("", "Transform", "localEulerAngles.z", engine::AnimationCurve::Linear(0, 0, 1, 90));
    auto idle = engine::AnimationClip::Create("Idle", 1.0f, true);
    auto* go = GameObject::Create("legacy");
    auto* sink = go->AddComponent<EventSink>();
    auto* a = go->AddComponent<engine::Animation>();
    a->AddClip(spin, "Spin");
    a->AddClip(idle, "Idle");
    EXPECT_TRUE(a->Play("Spin"));
    // Half of the 0.5 s clip, so the curve from 0 to 90 degrees stands at 45.
    Frames(15);
    EXPECT_TRUE(a->IsPlaying("Spin"));
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 45.0f, 0.01f);
    // Moves the clip back to its start without stopping it. Without this the clip would end after
    // 15 more frames and not be playing after 29.
    a->Rewind("Spin");
    Frames(29);
    EXPECT_TRUE(a->isPlaying());
    Frames(1);
    EXPECT_FALSE(a->IsPlaying("Spin"));
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"open"}));
    // A finished clip leaves its last pose in place and does not return to the starting angle.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90.0f, 0.01f);
    // This clip was created as looping, so two seconds later it still plays although it is only 1
    // s long.
    EXPECT_TRUE(a->Play("Idle"));
    Frames(120);
    EXPECT_TRUE(a->IsPlaying("Idle"));
    EXPECT_FALSE(a->Play("Nope"));
    a->Stop();
    EXPECT_FALSE(a->isPlaying());
}

// Several events crossed in one evaluation fire by time (declaration order on ties), cycle by
// cycle in a looping state, and in the reverse order when playing backwards.
TEST_F(EngineTest, EventsCrossedInOneStepFireInTimeOrder) {
    auto c = AnimatorController::Create("Order");
    c->AddFloat("speed", 1.0f);
    // The events are declared out of time order on purpose, with a tie at 0.75, so declaration
    // order alone would give the wrong result.
    c->AddState("Spin", 1.0f)
        .Loop()
        .SpeedParameter("speed")
        .Event(0.75f, "Step", 2)
        .Event(0.25f, "Step", 1)
        .Event(0.75f, "Step", 3);
    auto rig = MakeRig(c);
    // Enters the state at time 0, so the next call is one clean step starting from there.
    rig.anim->Evaluate(0.0f);
    rig.anim->Evaluate(1.5f);  // 0 -> 1.5: both cycles' crossings
    EXPECT_EQ(rig.sink->calls, (std::vector<std::string>{"step 1", "step 2", "step 3", "step 1"}));
    rig.sink->calls.clear();
    rig.anim->SetFloat("speed", -1.0f);
    // Crosses 1.25 first, then 0.75, where the tied pair comes out reversed: 1, 3, 2. The event at
    // 0.25 is not reached.
    rig.anim->Evaluate(1.0f);  // 1.5 -> 0.5, backwards
    EXPECT_EQ(rig.sink->calls, (std::vector<std::string>{"step 1", "step 3", "step 2"}));
}

namespace {
// Swaps its animator's controller from inside its own enter call.
class Swapper : public engine::StateBehaviour {
  public:
    // Holds a share of the next controller, so it stays alive until the swap.
    std::shared_ptr<AnimatorController> next;
    void OnStateEnter(Animator& a, const engine::AnimatorStateInfo&, int) override {
        // At this point the animator is still walking through the old controller's behaviours,
        // this one among them, so that controller must not be freed by the call.
        a.SetController(next);
        a.Rebind();
    }
};
}  // namespace

// The behaviours of the old controller are freed only after the update that called them.
TEST_F(EngineTest, BehaviourMaySwapItsAnimatorsController) {
    std::vector<std::string> calls;
    g_behaviourLog = &calls;
    auto next = AnimatorController::Create("Next");
    next->AddState("After", 1.0f).Loop().Behaviour<Hook>([](Hook& h) { h.label = "next"; });
    auto c = AnimatorController::Create("First");
    // The order matters: the swap happens in the first behaviour, so the second one is called
    // after its controller has already been replaced.
    c->AddState("Before", 1.0f)
        .Behaviour<Swapper>([next](Swapper& s) { s.next = next; })
        .Behaviour<Hook>([](Hook& h) { h.label = "second"; });
    auto rig = MakeRig(c);
    Frames(3);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "second enter Before 0");  // the later behaviour still ran
    EXPECT_EQ(rig.anim->GetCurrentAnimatorStateInfo(0).name, "After");
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
    g_behaviourLog = nullptr;
}

namespace {
// Text resources written into a folder of the test's own, as the assets folder.
class AssetFolder {
  public:
    // The old root is read in the initializer list, before the body replaces it.
    explicit AssetFolder(const std::string& dir) : old_(engine::Resources::AssetsRoot()), dir_(dir) {
        engine::Resources::SetAssetsRoot(dir_);
    }
    // Restoring in the destructor also covers a test that a failed ASSERT ends early, so the next
    // test does not read from this folder.
    ~AssetFolder() { engine::Resources::SetAssetsRoot(old_); }
    // A copy would restore the root when it dies, pulling the folder away while the original is
    // still in use.
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;
    void Write(const std::string& name, const std::string& text) const {
        // A failed ASSERT returns from this helper only, not from the calling test, though the
        // test is still marked as failed.
        ASSERT_TRUE(engine::files::WriteAllTextAtomic(dir_ + "/" + name, text));
    }

  private:
    std::string old_, dir_;
};

// An int field, so a curve's value has to be converted before it is written.
class Counter : public engine::Component {
    ENGINE_COMPONENT(Counter, "Tests.AnimCounter")
  public:
    int count = 0;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("count", count);
    }
};
}  // namespace

TEST_F(EngineTest, AControllerWithAbsurdSpeedsAndLengthsIsRepairedWhenLoaded) {
    AssetFolder assets(dataDir() + "/assets");
    assets.Write("Anim/Absurd.json", R"({"layers": [{"states": [
        {"name": "Fast", "speed": 1e30, "length": 1, "loop": true},
        {"name": "Long", "length": 1e30},
        {"name": "Back", "speed": -5000, "length": -2},
        {"name": "Fine", "speed": -2, "length": 0.5}]}]})");
    assets.Write("Anim/Huge.json", R"({"layers": [{"states": [{"name": "A", "speed": 1e400}]}]})");
    // The values are checked while Find loads the asset. One out of range is replaced by 1 and
    // logged, and the rest of the controller stays usable.
    auto c = AnimatorController::Find("Anim/Absurd");
    ASSERT_TRUE(c);
    const auto& states = c->layers[0].states;
    EXPECT_EQ(states[0].speed, 1.0f);
    EXPECT_EQ(states[1].motion.length, 1.0f);
    EXPECT_EQ(states[2].speed, 1.0f);
    EXPECT_EQ(states[2].motion.length, 1.0f);
    // A negative speed means playing backwards and is valid; -5000 was refused for its size, not
    // its sign.
    EXPECT_EQ(states[3].speed, -2.0f);  // in range: kept
    EXPECT_EQ(states[3].motion.length, 0.5f);
    EXPECT_EQ(log.Count("Animator controller Anim/Absurd state Fast: speed 1E+30 refused"), 1) << log.Dump();
    EXPECT_EQ(log.Count("Animator controller Anim/Absurd state Long: clip length 1E+30 refused"), 1);
    // Both the speed and the length of this state are refused, each with its own line.
    EXPECT_EQ(log.Count("Animator controller Anim/Absurd state Back"), 2);
    // A number past a double is a read failure of that file, not a crash.
    EXPECT_FALSE(AnimatorController::Find("Anim/Huge"));
    EXPECT_EQ(log.Count("Data asset Anim/Huge is not valid"), 1);
}

TEST_F(EngineTest, AHugeSpeedParameterNeitherHangsAFrameNorFloodsEvents) {
    auto c = AnimatorController::Create("Runaway");
    c->AddFloat("Speed", 1.0f);
    // At normal speed a frame already spans 1/60 / 0.0001, about 167 cycles with two events each.
    // At 1e30 a float can no longer tell one cycle from the next, so counting up by one would not
    // move.
    c->AddState("Spin", 0.0001f).Loop().SpeedParameter("Speed").Event(0.5f, "Step", 1).Event(0.9f, "Step", 2);
    auto rig = MakeRig(c);
    Frames(1);
    // One run forwards, one backwards, and one with a speed that a float holds easily but a 32-bit
    // int cannot.
    for (float speed : {1e30f, -1e30f, 3e10f}) {
        rig.sink->calls.clear();
        rig.anim->SetFloat("Speed", speed);
        Frames(3);  // would not return when the cycle counter stopped advancing
        // The limit applies per step, hence three times its value for three frames.
        EXPECT_LE(rig.sink->calls.size(), 3 * engine::kMaxEventsPerStep) << speed;
        // The limit has to cut the events down, not drop them altogether.
        EXPECT_FALSE(rig.sink->calls.empty()) << speed;
    }
    // Float parameters read as ints clamp instead of overflowing.
    rig.anim->SetFloat("Speed", 3e10f);
    EXPECT_EQ(rig.anim->GetInt("Speed"), INT32_MAX);
    rig.anim->SetFloat("Speed", -3e10f);
    EXPECT_EQ(rig.anim->GetInt("Speed"), INT32_MIN);
    // NaN is neither above nor below the int range, so clamping alone does not settle it; it reads
    // as 0.
    rig.anim->SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(rig.anim->GetInt("Speed"), 0);
    // The speed is still NaN here, and these frames must come to an end as well.
    Frames(2);
}

TEST_F(EngineTest, CurvesPastIntRangeClampIntoIntFields) {
    auto c = AnimatorController::Create("IntCurve");
    c->AddState("Up", 1.0f)
        .Curve("", "Tests.AnimCounter", "count", engine::AnimationCurve::Linear(0, 0, 1, 3e10f));
    auto rig = MakeRig(c);
    auto* counter = rig.anim->gameObject()->AddComponent<Counter>();
    // At the end of the state the curve stands at 3e10, about 14 times the largest 32-bit int, so
    // the field gets that largest value.
    rig.anim->Evaluate(1.0f);
    EXPECT_EQ(counter->count, INT32_MAX);
    EXPECT_EQ(engine::mathf::ClampToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(engine::mathf::FloorToInt(-1e20f), INT32_MIN);
    // A half goes to 2 here, whereas std::round would give 3.
    EXPECT_EQ(engine::mathf::RoundToInt(2.5f), 2);
}
