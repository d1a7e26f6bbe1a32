// Touch layers, the scheduler's walk (a controller gone mid-walk is skipped, a disabled one on an
// active object still runs), the usage registry's filtered cancellation, and the multi-value
// dictionary under both.
#include "framework/touch/touch_scheduling.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/framework/touch/touch_test_support.h"

using framework_tests::TouchTest;
using KivButton::TouchLayer;

namespace {

// Checks the set-per-key dictionary on its own, then drives layers, scheduler and registry through
// real controllers fed with scripted input. Each controller test creates just the scheduler or
// registry object it needs. Controllers write tagged events into the fixture's one event string,
// and Take() returns and empties it, so a Take() whose result is dropped discards the setup's
// events before the step under test.
TEST(MultiValueDictionary, KeysLiveOnlyWhileTheirSetIsNotEmpty) {
    KivButton::MultiValueDictionary<int, std::string> d;
    d.Add(1, "a");
    d.Add(1, "a");
    EXPECT_EQ(d.GetValues(1)->size(), 1u);
    d.Remove(1, "a");
    EXPECT_EQ(d.count(1), 0u);
    EXPECT_EQ(d.GetValues(1), nullptr);
    // With true a missing key yields an empty set instead of null, and the key is still not
    // inserted.
    ASSERT_NE(d.GetValues(2, true), nullptr);
    EXPECT_TRUE(d.GetValues(2, true)->empty());
    EXPECT_EQ(d.count(2), 0u);

    d.Add(3, "x");
    d.Add(3, "yy");
    d.RemoveWhere(3, [](const std::string& s) { return s.size() == 2; });
    EXPECT_TRUE(d.ContainsValue(3, "x"));
    d.RemoveWhere(3, [](const std::string&) { return true; });
    EXPECT_EQ(d.count(3), 0u);

    KivButton::MultiValueDictionary<int, std::string> other;
    other.Add(4, "p");
    other.Add(5, "q");
    // d is empty by now, so its two keys come from other alone; merging itself or null adds
    // nothing, and the source keeps its own entries.
    d.Merge(&other);
    d.Merge(&d);
    d.Merge(nullptr);
    EXPECT_EQ(d.size(), 2u);
    EXPECT_TRUE(d.ContainsValue(5, "q"));
    EXPECT_EQ(other.size(), 2u);
}

class SchedulingTest : public TouchTest {};

// Ids are positions in the layer list, so they shift: adding A, B, then A again moves A to the
// top, giving B 0 and A 1, and removing B drops A to 0.
TEST_F(SchedulingTest, LayersAreMadeOnDemandAndReorderOnReAdd) {
    EXPECT_EQ(TouchLayer::TouchLayerNameToID("A"), -1);
    EXPECT_NE(engine::GameObject::Find("TouchLayer"), nullptr);
    TouchLayer::AddLayerOnTop("A");
    TouchLayer::AddLayerOnTop("B");
    TouchLayer::AddLayerOnTop("A");
    EXPECT_EQ(TouchLayer::TouchLayerNameToID("B"), 0);
    EXPECT_EQ(TouchLayer::TouchLayerNameToID("A"), 1);
    EXPECT_EQ(TouchLayer::TouchLayerIDToName(1), "A");
    EXPECT_EQ(TouchLayer::TouchLayerIDToName(2), "");
    EXPECT_EQ(TouchLayer::TouchLayerIDToName(-1), "");
    TouchLayer::RemoveLayer("B");
    EXPECT_EQ(TouchLayer::TouchLayerNameToID("A"), 0);

    // A controller takes its layer id before its first frame; the layer outranks the order.
    engine::GameObject::Create("Scheduler")->AddComponent<KivButton::TouchControllerScheduler>();
    engine::GameObject::Create("Usage")->AddComponent<KivButton::TouchUsageManager>();
    TouchLayer::AddLayerOnTop("Top");
    Controller("ordered", [](KivButton::TouchButtonController& c) { c.touchSortingOrder = 5; });
    auto* layered =
        Controller("layered", [](KivButton::TouchButtonController& c) { c.touchSortingLayerName = "Top"; });
    Script("d0 100 100 .");
    // A holds id 0, so Top gets 1. That beats the other controller's order of 5, and the exclusive
    // finger leaves it without an event.
    EXPECT_EQ(layered->TouchSortingLayerID(), 1);
    EXPECT_EQ(Take(), "layered.down |");
}

TEST_F(SchedulingTest, WalkSkipsAControllerGoneMidWalkAndRunsDisabledOnes) {
    auto* scheduler =
        engine::GameObject::Create("Scheduler")->AddComponent<KivButton::TouchControllerScheduler>();
    auto* first = Controller("first", [](KivButton::TouchButtonController& c) { c.touchSortingOrder = 2; });
    auto* second = Controller("second", [](KivButton::TouchButtonController& c) { c.touchSortingOrder = 1; });
    auto* third = Controller("third");
    int runs = 0;
    third->afterUpdate.Add([&] { ++runs; });
    // The Ref turns null once its target is destroyed, so this handler does its work in the first
    // frame and nothing in the later ones.
    first->afterUpdate.Add([&, s = engine::Ref<KivButton::TouchButtonController>(second)] {
        if (s) engine::DestroyImmediate(s->gameObject());
    });
    Script(".");
    EXPECT_EQ(scheduler->Controllers().size(), 2u);
    // third comes after the destroyed controller in the order, so one run shows that the walk went
    // on past the gap.
    EXPECT_EQ(runs, 1);
    third->SetEnabled(false);  // its object is active: the scheduler still runs it
    Script(".");
    EXPECT_EQ(runs, 2);
    third->gameObject()->SetActive(false);
    Script(".");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SchedulingTest, FilteredCancellationComparesTheOrderOnly) {
    engine::GameObject::Create("Usage")->AddComponent<KivButton::TouchUsageManager>();
    // The inner lambda copies order, since it is called after the outer call has returned.
    auto shared = [](int order) {
        return [order](KivButton::TouchButtonController& c) {
            c.touchSortingOrder = order;
            c.touchUsageMode = KivButton::TouchButtonController::ETouchUsageMode::DontUseTouchExclusively;
        };
    };
    auto* caller = Controller("caller", shared(0));
    Controller("above", shared(1));
    Controller("same", shared(0));
    Controller("below", shared(-1));
    Script("d0 100 100 .");
    Take();
    EXPECT_FALSE(KivButton::TouchUsageManager::IsTouchUsedExclusively(0));
    KivButton::TouchUsageManager::CancelOtherUsedTouches(0, caller, true);
    // Only order 1 is greater than the caller's 0; the equal and the lower one keep the finger
    // until the unfiltered call.
    EXPECT_EQ(Take(), "above.up");
    KivButton::TouchUsageManager::CancelOtherUsedTouches(0, caller, false);
    const std::string rest = Take();  // the set has no order
    EXPECT_TRUE(rest == "same.up below.up" || rest == "below.up same.up") << rest;
    // The one user left is the caller, which its own cancellation passes over.
    EXPECT_EQ(KivButton::TouchUsageManager::Instance()->UsedTouches().GetValues(0)->size(), 1u);
}

}  // namespace
