// Reactive values and the state machine: synchronous, re-entrant publishing and its order.
#include "engine/core/reactive.h"

#include <gtest/gtest.h>

#include "engine/core/state_machine.h"
#include "tests/support/engine_fixture.h"

namespace {

enum class S { A, B, C };

const char* Name(S s) {
    return s == S::A ? "A" : s == S::B ? "B" : "C";
}

TEST(StateMachineTest, PublishesAfterTheEnterActionSoANestedChangeComesFirst) {
    engine::StateMachine<S> fsm(S::A);
    std::vector<std::string> seen;
    fsm.OnEnter(S::B, [&] {
        seen.push_back("enter B");
        fsm.ChangeState(S::C);
    });
    fsm.OnExit(S::B, [&] { seen.push_back("exit B"); });
    fsm.OnEnter(S::C, [&] { seen.push_back("enter C"); });
    fsm.changed.Add([&](const engine::StateMachine<S>::Change& c) {
        seen.push_back(std::string(Name(c.oldState)) + ">" + Name(c.newState));
    });
    // Entering B calls ChangeState(C) from inside its action, so "exit B", "enter C" and the B>C
    // event all finish before the outer call goes on to publish A>B. Listeners therefore hear the
    // older change last, when the machine is already in C.
    fsm.ChangeState(S::B);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter B", "exit B", "enter C", "B>C", "A>B"}));
    EXPECT_EQ(fsm.state(), S::C);
    seen.clear();
    fsm.ChangeState(S::C);  // the current state: ignored
    EXPECT_TRUE(seen.empty());
}

TEST(StateMachineTest, TheFirstChangeEntersEvenTheInitialState) {
    engine::StateMachine<S> fsm(S::A);
    int entered = 0;
    fsm.OnEnter(S::A, [&] { ++entered; });
    // Being constructed with A does not enter it, so this first change runs the action; the second
    // finds A already entered and is ignored.
    fsm.ChangeState(S::A);
    fsm.ChangeState(S::A);
    EXPECT_EQ(entered, 1);
}

TEST(SubjectTest, SubscribersMayPublishAndUnsubscribeWhileAValueGoesOut) {
    engine::Subject<int> subject;
    std::vector<int> seen;
    // Declared ahead of the first subscriber, which captures it by reference and uses it only once
    // it has been filled in below.
    engine::EventToken second;
    subject.Subscribe([&](const int& v) {
        seen.push_back(v);
        if (v == 1) subject.OnNext(2);  // re-entrant
        subject.Unsubscribe(second);
    });
    second = subject.Subscribe([&](const int& v) { seen.push_back(100 + v); });
    // The first subscriber notes 1 and sends 2 from within: that inner pass adds 2 and 102, then
    // the outer pass goes on and adds 101.
    subject.OnNext(1);
    // Each pass runs over the subscribers it started with: the second still hears both values.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 102, 101}));
    EXPECT_EQ(subject.subscriberCount(), 1u);
}

class ReactiveOwnerTest : public testing_support::EngineTest {};

TEST_F(ReactiveOwnerTest, AnOwnersSubscriptionEndsWithItAndAFloatPublishesChangesOnly) {
    engine::ReactiveFloat value(1);
    std::vector<float> seen;
    auto* owner = engine::GameObject::Create("Owner")->transform();
    value.Subscribe(owner, [&](float v) { seen.push_back(v); });
    // Equal to the current value, so nothing is published.
    value.SetValue(1);
    value.SetValue(2);
    engine::DestroyImmediate(owner->gameObject());
    value.SetValue(3);
    EXPECT_EQ(seen, (std::vector<float>{1, 2}));  // the current value at once, then the change
    // The value still changes when nobody is left to hear it.
    EXPECT_FLOAT_EQ(value.value(), 3);
}

}  // namespace
