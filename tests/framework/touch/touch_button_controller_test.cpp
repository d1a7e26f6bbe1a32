// The touch controller over scripted finger and mouse frames: each start, end, cancel and
// transfer mode, click counts, a touch that starts and ends in one frame, the swipe's one-frame
// lag, game-time timers, priority and exclusivity with and without the usage registry.
#include "framework/touch/touch_button_controller.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/framework/touch/touch_test_support.h"

using framework_tests::TouchTest;
using TBC = KivButton::TouchButtonController;

namespace {

struct Case {
    const char* name;
    std::function<void(TBC&)> configure;
    const char* script;
    const char* expected;  // button and swipe events, "|" after each frame step
};

// Named by the case in test names, not by its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ControllerModes : public TouchTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ControllerModes, FollowsTheScript) {
    const Case& c = GetParam();
    Controller("", c.configure);
    Script(c.script);
    EXPECT_EQ(Take(), c.expected);
}

auto Modes(TBC::ETouchStartMode s = TBC::ETouchStartMode::MustTap,
           TBC::ETouchEndMode e = TBC::ETouchEndMode::EndOnRelease,
           TBC::ETouchCancelationMode k = TBC::ETouchCancelationMode::CancelWhenReleaseOutOfZone,
           TBC::ETouchTransfertMode t = TBC::ETouchTransfertMode::SelectAnOtherValidTouchOnTouchEnd) {
    return [=](TBC& c) {
        c.touchStartMode = s;
        c.touchEndMode = e;
        c.touchCancelationMode = k;
        c.touchTransfertMode = t;
    };
}

using Start = TBC::ETouchStartMode;
using End = TBC::ETouchEndMode;
using Cancel = TBC::ETouchCancelationMode;
using Transfer = TBC::ETouchTransfertMode;

INSTANTIATE_TEST_SUITE_P(
    Table, ControllerModes,
    ::testing::Values(
        Case{"Tap", Modes(), "d0 100 100 . . u0 100 100 .", "down | | click up |"},
        Case{"MouseTap", Modes(), "M 100 100 . U .", "down | click up |"},
        Case{"OutsideTheZone", Modes(), "d0 700 700 . u0 700 700 .", "| |"},
        // Slid out and lifted there: cancelled by default, a click when never cancelled.
        Case{"ReleasedOutOfZone", Modes(), "d0 100 100 . m0 700 100 . u0 700 100 .",
             "down | swipe1 | up swipe0 |"},
        Case{"NeverCancel", Modes(Start::MustTap, End::EndOnRelease, Cancel::NeverCancel),
             "d0 100 100 . m0 700 100 . u0 700 100 .", "down | swipe1 | click up swipe0 |"},
        // Leaving the zone ends the touch at once...
        Case{"CursorOutOfZone", Modes(Start::MustTap, End::EndOnRelease, Cancel::CancelWhenCursorOutOfZone),
             "d0 100 100 . m0 700 100 . u0 700 100 .", "down | swipe1 up swipe0 | |"},
        // ...unless another finger held in the zone takes over silently; the button stays down.
        Case{"CursorOutTransfers",
             Modes(Start::MustTap, End::EndOnRelease, Cancel::CancelWhenCursorOutOfZone),
             "d0 100 100 . d1 200 200 . m0 700 100 . u0 700 100 . u1 200 200 .",
             "down | | swipe1 | swipe0 | click up |"},
        Case{"DontTransfert",
             Modes(Start::MustTap, End::EndOnRelease, Cancel::CancelWhenCursorOutOfZone,
                   Transfer::DontTransfertTouch),
             "d0 100 100 . d1 200 200 . m0 700 100 . u0 700 100 . u1 200 200 .",
             "down | | swipe1 up swipe0 | | |"},
        // A released touch hands over to another held finger (the default transfer mode).
        Case{"ReleaseTransfers", Modes(), "d0 100 100 . d1 300 300 . u0 100 100 . u1 300 300 .",
             "down | | | click up |"},
        Case{"EndOnSwipeWithoutMoving", Modes(Start::MustTap, End::EndOnSwipe), "d0 100 100 . u0 100 100 .",
             "down | up |"},
        // The swipe is seen by the end test one frame after onSwipe(true).
        Case{"EndOnSwipeLagsAFrame", Modes(Start::MustTap, End::EndOnSwipe),
             "d0 100 100 . m0 120 100 . . u0 120 100 .", "down | swipe1 | click up swipe0 | |"},
        Case{"EndOnSwipeOrRelease", Modes(Start::MustTap, End::EndOnSwipeOrOnRelease),
             "d0 100 100 . u0 100 100 .", "down | click up |"},
        Case{"CancelWhenSwiped", Modes(Start::MustTap, End::EndOnRelease, Cancel::CancelWhenSwiped),
             "d0 100 100 . m0 120 100 . . u0 120 100 .", "down | swipe1 | up swipe0 | |"},
        // The swipe flag falls back when the finger returns near its start.
        Case{"SwipeFallsBack", Modes(), "d0 100 100 . m0 120 100 . m0 102 100 . u0 102 100 .",
             "down | swipe1 | swipe0 | click up |"},
        Case{"EndOnHoldClicksWhileHeld", Modes(Start::MustTap, End::EndOnHold),
             "d0 100 100 . f40 u0 100 100 .", "down | click up | |"},
        // Kept down without a tap needed: a new touch in the next frame, a click every 0.5 s.
        Case{"EndOnHoldDontNeedToTap", Modes(Start::DontNeedToTap, End::EndOnHold), "d0 100 100 f62",
             "down click up down |"},
        // Started and ended in the frame the finger went down.
        Case{"StartAndEndInOneFrame",
             [](TBC& c) {
                 Modes(Start::MustTap, End::EndOnHold)(c);
                 c.hold.minimumHoldDuration = 0;
             },
             "d0 100 100 . f3", "down click up | |"},
        Case{"DoubleTap", [](TBC& c) { c.clickCountRules.numberOfClickNeeded = 2; },
             "d0 100 100 . u0 100 100 . d0 100 100 . u0 100 100 .", "| | down | click up |"},
        // The second tap must begin within the remanence (0.1 s, counted from the frame after).
        Case{"DoubleTapTooSlow", [](TBC& c) { c.clickCountRules.numberOfClickNeeded = 2; },
             "d0 100 100 . u0 100 100 . f6 d0 100 100 . u0 100 100 .", "| | | | |"},
        // An empty zone list is the whole screen; a gone excluded zone excludes every point.
        Case{"EmptyZonesAreTheScreen", [](TBC& c) { c.touchZones.clear(); }, "d0 900 1500 . u0 900 1500 .",
             "down | click up |"},
        Case{"GoneExcludedZoneExcludesAll",
             [](TBC& c) { c.touchZonesExcluded.push_back(engine::Ref<KivButton::TouchZoneBase>()); },
             "d0 100 100 . u0 100 100 .", "| |"}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST_F(TouchTest, ModesStartingOnATouchAlreadyHeld) {
    Script("d0 100 100 .");
    Controller("tap");  // MustTap: the finger already down is not a tap
    Controller("start", Modes(Start::MustTapButDontNeedToOnStart));
    auto* onEnable = Controller("enable", Modes(Start::MustTapButDontNeedToOnEnable));
    Take();
    Script(". u0 100 100 .");
    EXPECT_EQ(Take(), "start.down | start.click start.up |");
    // Enabled again while a finger is held: taken at once.
    onEnable->SetEnabled(false);
    Script("d0 100 100 . .");
    Take();
    onEnable->SetEnabled(true);
    EXPECT_EQ(Take(), "enable.down");
}

TEST_F(TouchTest, TimersRunOnGameTime) {
    Controller("", Modes(Start::MustTap, End::EndOnHold));
    engine::Time::SetTimeScale(0.5f);
    Script("d0 100 100 . f40");
    EXPECT_EQ(Take(), "down | |");
    Script("f25");  // 65 frames at half speed: past 0.5 s of game time
    EXPECT_EQ(Take(), "click up |");
    engine::Time::SetTimeScale(0);
    Script("u0 100 100 . d0 100 100 . f120");
    EXPECT_EQ(Take(), "| down | |");  // frozen: never held long enough
}

TEST_F(TouchTest, DisabledButtonCancelsTheTouchAndMissingButtonStillFollowsIt) {
    auto* c = Controller("");
    Script("d0 100 100 .");
    c->controlledButton->SetEnabled(false);
    Script(".");
    EXPECT_EQ(Take(), "down | up |");
    EXPECT_FALSE(c->IsTouched());
    c->controlledButton = nullptr;  // no button: counts as enabled
    Script("u0 100 100 . d0 100 100 . m0 200 100 .");
    EXPECT_TRUE(c->IsTouched());
    EXPECT_EQ(c->StartTouchPosition(), engine::Vec2(100, 100));
    EXPECT_EQ(c->CurrentTouchPosition(), engine::Vec2(200, 100));
    EXPECT_EQ(c->CurrentTouchIndex(), 0);
}

// ---- priority and exclusivity -------------------------------------------------------------------

class PriorityTest : public TouchTest {
  protected:
    void WithScheduler() {
        engine::GameObject::Create("Scheduler")->AddComponent<KivButton::TouchControllerScheduler>();
    }
    void WithUsage() { engine::GameObject::Create("Usage")->AddComponent<KivButton::TouchUsageManager>(); }
    void Two(int lowOrder, int highOrder) {
        // Made low first, so without a scheduler the low one runs first.
        Controller("low", [=](TBC& c) { c.touchSortingOrder = lowOrder; });
        Controller("high", [=](TBC& c) { c.touchSortingOrder = highOrder; });
    }
};

TEST_F(PriorityTest, HigherOrderWinsAnExclusiveFingerUnderTheScheduler) {
    WithScheduler();
    WithUsage();
    Two(0, 1);
    Script("d0 100 100 . u0 100 100 .");
    EXPECT_EQ(Take(), "high.down | high.click high.up |");
}

TEST_F(PriorityTest, WithoutUsageRegistryNothingIsExclusive) {
    WithScheduler();
    Two(0, 1);
    Script("d0 100 100 . u0 100 100 .");
    EXPECT_EQ(Take(), "high.down low.down | high.click high.up low.click low.up |");
}

TEST_F(PriorityTest, WithoutSchedulerTheFirstToRunWins) {
    WithUsage();
    Two(0, 1);
    Script("d0 100 100 . u0 100 100 .");
    EXPECT_EQ(Take(), "low.down | low.click low.up |");
}

TEST_F(PriorityTest, OrderChangesResortBeforeTheNextWalk) {
    WithScheduler();
    WithUsage();
    auto* low = Controller("low");
    Controller("high", [](TBC& c) { c.touchSortingOrder = 1; });
    Script(".");
    low->SetTouchSortingOrder(2);
    Take();
    Script("d0 100 100 .");
    EXPECT_EQ(Take(), "low.down |");
}

TEST_F(PriorityTest, FingerZeroAndMouseButtonZeroShareOneKey) {
    WithUsage();
    Controller("finger", {}, {0, 0}, {500, 500});
    Controller("mouse", {}, {600, 600}, {900, 900});
    Script("d0 100 100 . M 700 700 .");
    EXPECT_EQ(Take(), "finger.down | |");  // mouse button 0 is the key finger 0 holds
}

TEST_F(PriorityTest, ReleaseCancelsSharersOfHigherOrderOnly) {
    WithScheduler();
    WithUsage();
    Controller("caller", [](TBC& c) {
        c.touchUsageMode = TBC::ETouchUsageMode::CancelOtherTouchOnRelease;
        c.touchEndMode = End::EndOnHold;
        c.hold.minimumHoldDuration = 0.2f;
    });
    for (auto [tag, order] : {std::pair{"above", 1}, std::pair{"same", 0}, std::pair{"below", -1}}) {
        Controller(tag, [order = order](TBC& c) {
            c.touchSortingOrder = order;
            c.touchUsageMode = TBC::ETouchUsageMode::DontUseTouchExclusively;
        });
    }
    Script("d0 100 100 .");
    Take();
    Script("f20");  // the caller's hold ends it: it clicks and cancels the sharer above it
    EXPECT_EQ(Take(), "above.up caller.click caller.up |");
    Script("u0 100 100 .");
    EXPECT_EQ(Take(), "same.click same.up below.click below.up |");
}

TEST_F(PriorityTest, ForceStartTakesAFingerFromItsOtherUsers) {
    WithUsage();
    Controller("first");
    auto* second = Controller("second", {}, {600, 600}, {900, 900});
    Script("d0 100 100 .");
    Take();
    second->ForceStartTouch(0, true);
    EXPECT_EQ(Take(), "first.up second.down second.swipe1");
    EXPECT_TRUE(second->IsTouched());
    EXPECT_EQ(second->StartTouchPosition(), engine::Vec2(100, 100));
}

}  // namespace
