// The frame's input state: touch phases over a scripted drag, edges, the multitouch flag, keys,
// named buttons and axes, typed text and the primary pointer.
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

TEST_F(EngineTest, TouchPhasesFollowAScriptedDrag) {
    // One row is one frame: the input to inject, then the state expected after it. The delta is
    // measured from the position of the frame before, so going from (100, 200) to (130, 260) gives
    // (30, 60).
    struct Step {
        const char* action;
        Vec2 at;
        TouchPhase phase;
        Vec2 delta;
    };
    const Step steps[] = {
        {"down", {100, 200}, TouchPhase::Began, {0, 0}},
        {"none", {100, 200}, TouchPhase::Stationary, {0, 0}},
        {"move", {130, 260}, TouchPhase::Moved, {30, 60}},
        {"move", {130, 260}, TouchPhase::Stationary, {0, 0}},  // moved to where it was
        {"move", {90, 250}, TouchPhase::Moved, {-40, -10}},
        {"up", {95, 250}, TouchPhase::Ended, {5, 0}},
    };
    for (const Step& s : steps) {
        // "none" matches no branch below, so nothing is injected and the held finger must report
        // Stationary.
        std::string a = s.action;
        if (a == "down") Input::InjectTouchDown(4, s.at);
        if (a == "move") Input::InjectTouchMove(4, s.at);
        if (a == "up") Input::InjectTouchUp(4, s.at);
        Frames(1);
        // This holds for the "up" row as well: a lifted finger is still listed during the frame
        // that reports Ended.
        ASSERT_EQ(Input::touchCount(), 1) << a;
        const Touch* t = Input::FindTouch(4);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->phase, s.phase) << a;
        EXPECT_EQ(t->position, s.at) << a;
        EXPECT_EQ(t->deltaPosition, s.delta) << a;
    }
    // One frame after Ended the touch is gone from both the count and the lookup.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::FindTouch(4), nullptr);
}

TEST_F(EngineTest, TouchesKeepTheirOrderAndAFingerIsNotTheMouse) {
    Input::InjectTouchDown(7, {1, 1});
    Input::InjectTouchDown(2, {2, 2});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // Touches are listed in the order they went down, not by finger id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The primary pointer merges both streams.
    EXPECT_TRUE(Input::PrimaryDown());
    // With two fingers down, the position is that of the first one, finger 7.
    EXPECT_EQ(Input::PrimaryPosition(), Vec2(1, 1));
    // A press and a release for one frame are seen in two.
    Input::InjectTouchUp(7, {1, 1});
    // Both events are queued before a single frame runs. The press is held back for the next
    // frame, so neither phase is lost.
    Input::InjectTouchDown(7, {5, 5});
    Frames(1);
    EXPECT_EQ(Input::FindTouch(7)->phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::FindTouch(7)->phase, TouchPhase::Began);
    // Pressing again puts finger 7 at the back of the list, so finger 2 now leads.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(EngineTest, WithMultitouchOffOneFingerIsReported) {
    Input::SetMultiTouchEnabled(false);
    Input::InjectTouchDown(1, {10, 10});
    Frames(1);
    Input::InjectTouchDown(2, {20, 20});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // Finger 2 is down too, but it stays hidden behind the first.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Input::InjectTouchUp(1, {10, 10});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0) << "a finger already down does not appear without a Began";
    // Finger 2 is still held and hidden. A new press can be reported, because its Began has not
    // been missed.
    Input::InjectTouchDown(3, {30, 30});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Input::SetMultiTouchEnabled(true);
    Frames(1);
    // Fingers 2 and 3 are both still down, and turning the flag on brings back the one that was
    // hidden.
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(EngineTest, MouseKeysButtonsAxesAndText) {
    Input::InjectMousePosition({300, 400});
    Input::InjectMouseButton(0, true);
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::D, true);
    Input::InjectScroll({0, 2});
    Input::InjectText("ab");
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec3(300, 400, 0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    // The held D key counts as a full +1 on this axis.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The axis scales the scroll by 0.1, so 2 becomes 0.2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(Input::inputString(), "ab");
    Frames(1);
    // The down edges, the scroll and the typed text last one frame, while held buttons and keys
    // stay on.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Input::inputString(), "");
    Input::InjectMouseButton(0, false);
    // D was never released, so its +1 meets the arrow's -1.
    Input::InjectKey(KeyCode::LeftArrow, true);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::PrimaryUp());
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);  // left and right cancel out
    EXPECT_EQ(KeyCodeFromName("LeftShift"), KeyCode::LeftShift);
    // An unknown name gives None rather than failing.
    EXPECT_EQ(KeyCodeFromName("Nope"), KeyCode::None);
}
