// The latch, typed scene events, the launch event and the observable value.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kit/events/fire_event.h"
#include "kit/events/fire_on_game_launch.h"
#include "kit/events/hashed_value.h"
#include "kit/events/template_event.h"
#include "tests/kit/kit_fixture.h"

namespace {

using engine::GameObject;
using kit::FireEvent;
using kit_tests::KitTest;

// Counts plain calls and records int arguments separately, so a test can tell a scene-bound call
// from a typed listener on the same object.
class Listener : public engine::Component {
    ENGINE_COMPONENT(Listener, "KitTests.Listener")
  public:
    int calls = 0;
    void Hear() { ++calls; }
    void HearValue(int v) { values.push_back(v); }
    std::vector<int> values;
    // Persistent calls look their method up by name, so Hear must be registered. HearValue is only
    // passed as a member pointer and needs no entry.
    static void RegisterMethods(engine::MethodTable& m) { m.Add("Hear", &Listener::Hear); }
};

// Holds typed events as set-up fields, so copies take their scene-bound calls.
class Emitter : public engine::Component {
    ENGINE_COMPONENT(Emitter, "KitTests.Emitter")
  public:
    kit::TemplateEvent<int> one;
    kit::TemplateEvent<int, std::string> two;
    kit::TemplateEvent<int, std::string, bool> three;
    // The copy test relies on the events being listed here: the persistent call on "one" must
    // reach the instantiated object.
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("one", one);
        r("two", two);
        r("three", three);
    }
};

using EventsTest = KitTest;

TEST_F(EventsTest, LatchRunsItsQueueOnceInOrderAndLateListenersAtOnce) {
    FireEvent latch;
    std::string order;
    latch.AddListener([&] { order += "a"; });
    latch.AddListener([&] { order += "b"; });
    EXPECT_EQ(order, "");
    latch.Invoke();
    EXPECT_EQ(order, "ab");
    EXPECT_TRUE(latch.Invoked());

    latch.AddListener([&] { order += "c"; });  // fired: at once, not queued
    EXPECT_EQ(order, "abc");
    // Still 2: the late listener ran but was not stored.
    EXPECT_EQ(latch.Count(), 2u);
    latch.Invoke();  // a second Invoke does nothing
    EXPECT_EQ(order, "abc");

    // Reset drops the queue: what was queued before does not run again.
    latch.Reset();
    EXPECT_FALSE(latch.Invoked());
    latch.AddListener([&] { order += "d"; });
    EXPECT_EQ(order, "abc");
    // Had Reset kept the old entries, a and b would run again here and the string would end as
    // "abcabd".
    latch.Invoke();
    EXPECT_EQ(order, "abcd");
}

// Firing is a state of its own, not a result of having run something. With nothing queued, Invoke
// still marks the latch, so the listener added next runs at once and Count stays 0.
TEST_F(EventsTest, LatchOnAnEmptyQueueStillFires) {
    FireEvent latch;
    latch.Invoke();
    int runs = 0;
    latch.AddListener([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(latch.Count(), 0u);
}

TEST_F(EventsTest, RemovalTakesTheFirstEqualEntryBeforeFiringAndNothingAfter) {
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    FireEvent latch;
    int plain = 0;
    // A lambda cannot be compared, so it is removed by its token; an owner and method pair is
    // removed by equality.
    auto token = latch.AddListener([&] { ++plain; });
    latch.AddListener(l, &Listener::Hear);
    latch.AddListener(l, &Listener::Hear);
    EXPECT_TRUE(latch.RemoveListener(token));
    // Two equal entries are queued and one call takes out one of them, which is why Hear runs once
    // below. The used token then finds nothing and returns false.
    EXPECT_TRUE(latch.RemoveListener(l, &Listener::Hear));
    EXPECT_FALSE(latch.RemoveListener(token));
    latch.Invoke();
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(l->calls, 1);

    // After firing removal changes nothing that already ran.
    EXPECT_TRUE(latch.RemoveListener(l, &Listener::Hear));
    // The removal above returns true because firing leaves the entries in the queue. Taking one
    // out afterwards does not make the latch unfired.
    EXPECT_TRUE(latch.Invoked());
    EXPECT_EQ(l->calls, 1);
}

TEST_F(EventsTest, ListenersAddedOrRemovedWhileFiringFollowTheQueue) {
    FireEvent latch;
    std::string order;
    // Declared ahead of the listeners because the first one captures it by reference; it is filled
    // in further down, before Invoke runs that lambda.
    engine::EventToken later;
    latch.AddListener([&] {
        order += "a";
        latch.AddListener([&] { order += "n"; });  // joins this pass, after the queue
        latch.RemoveListener(later);               // removed before its turn: never runs
    });
    latch.AddListener([&] { order += "b"; });
    later = latch.AddListener([&] { order += "x"; });
    latch.AddListener([&] {
        order += "c";
        // A nested pass over the whole queue would reach this listener again and never end, so
        // Invoke has to return at once while a pass is running.
        latch.Invoke();  // nested: left to the pass under way
    });
    // The pass goes: a runs, appends n behind c and removes x; b runs; c runs and its nested
    // Invoke does nothing; n runs last. That gives "abcn".
    latch.Invoke();
    EXPECT_EQ(order, "abcn");
    EXPECT_TRUE(latch.Invoked());
}

// The exception is neither caught nor logged by the latch. The pass stops at the throwing entry,
// so c does not run, and the latch counts as unfired, which lets a caller invoke it again.
TEST_F(EventsTest, ThrowingActionReachesTheCallerAndLeavesTheLatchUnfired) {
    FireEvent latch;
    std::string order;
    latch.AddListener([&] { order += "a"; });
    latch.AddListener([] { throw std::runtime_error("boom"); });
    latch.AddListener([&] { order += "c"; });
    EXPECT_THROW(latch.Invoke(), std::runtime_error);
    EXPECT_EQ(order, "a");
    EXPECT_FALSE(latch.Invoked());
}

TEST_F(EventsTest, LatchSkipsListenersWhoseOwnerIsGone) {
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    auto* owner = GameObject::Create("owner")->AddComponent<Listener>();
    FireEvent latch;
    int runs = 0;
    bool fail = true;
    // The owner is given only to tie the lambda to its lifetime; the lambda itself does not use
    // it.
    latch.AddListener(owner, [&] { ++runs; });
    latch.AddListener([&] {
        if (fail) throw std::runtime_error("not yet");
    });
    latch.AddListener(l, &Listener::Hear);
    // The first pass runs the owner's lambda, then throws before reaching l, so runs is 1 and Hear
    // has not been called.
    EXPECT_THROW(latch.Invoke(), std::runtime_error);
    EXPECT_EQ(runs, 1);

    // The kept queue runs again on the next Invoke; its owners are gone by then.
    engine::Destroy(l->gameObject());
    engine::Destroy(owner->gameObject());
    Frames(1);
    fail = false;
    latch.Invoke();
    EXPECT_TRUE(latch.Invoked());
    // Both owners were destroyed before this second pass, so their entries are skipped without an
    // error and runs stays at 1, while the ownerless lambda no longer throws and the latch can
    // fire.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(EventsTest, TypedEventsCarryUpToThreeArgumentsAndTheirSceneCallsAcrossCopies) {
    auto* tmpl = engine::Engine::Get().CreateTemplateRoot("tmpl");
    auto* hearer = GameObject::Create("hearer")->AddComponent<Listener>();
    auto* e = tmpl->AddComponent<Emitter>();
    // Hear takes no argument, so the event's int is simply not handed to it. The call is set on
    // the template before copying; the typed listeners below are added to the copy alone.
    e->one.AddPersistentCall(hearer, "Hear");
    auto* copy = engine::Instantiate(tmpl)->GetComponent<Emitter>();

    std::string seen;
    copy->one.AddListener(hearer, &Listener::HearValue);
    copy->two.AddListener([&](int n, std::string s) { seen += std::to_string(n) + s; });
    copy->three.AddListener(
        hearer, [&](int n, std::string s, bool b) { seen += std::to_string(n) + s + (b ? "!" : "?"); });
    copy->one.Invoke(7);
    copy->two.Invoke(2, "x");
    copy->three.Invoke(3, "y", true);
    EXPECT_EQ(hearer->calls, 1);  // the scene-bound call came with the copy
    EXPECT_EQ(hearer->values, (std::vector<int>{7}));
    EXPECT_EQ(seen, "2x3y!");

    // A listener bound to a destroyed owner is skipped.
    engine::Destroy(hearer->gameObject());
    Frames(1);
    // If the listener still ran, "4z?" would be appended to the string.
    copy->three.Invoke(4, "z", false);
    EXPECT_EQ(seen, "2x3y!");
}

TEST_F(EventsTest, LaunchEventRaisesItsSceneCalls) {
    auto* hearer = GameObject::Create("hearer")->AddComponent<Listener>();
    auto* launch = GameObject::Create("launch")->AddComponent<kit::FireOnGameLaunch>();
    launch->invokable.AddPersistentCall(hearer, "Hear");
    // Starting must not raise the event; only the explicit OnGameLaunched call below does.
    Frames(1);
    EXPECT_EQ(hearer->calls, 0);  // nothing when it starts
    launch->OnGameLaunched();
    EXPECT_EQ(hearer->calls, 1);
}

TEST_F(EventsTest, HashedValueRaisesOnlyOnARealChangeAfterStoring) {
    kit::HashedValue<std::string> value("a");
    std::vector<std::string> seen;
    // The listener reads the value back instead of receiving it. Seeing "b" here therefore proves
    // that the new value is stored before the event is raised.
    value.OnValueChangedEvent.AddListener([&] { seen.push_back(value.Value()); });
    value.SetValue("a");
    EXPECT_TRUE(seen.empty());
    value.SetValue("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"b"}));

    kit::HashedValue<std::shared_ptr<int>> empty(nullptr);
    int changes = 0;
    empty.OnValueChangedEvent.AddListener([&] { ++changes; });
    // Setting null over null must work without touching a pointed-to value, and counts as no
    // change.
    empty.SetValue(nullptr);
    EXPECT_EQ(changes, 0);
}

}  // namespace
