// Swipes: press, progress per held frame, the end one frame after the release; scales and margins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/swipe/swipe_recognizer.h"
#include "tests/kit/kit_fixture.h"

namespace {

using engine::Input;
using engine::Vec2;
using kit::EDirection;
using kit::SwipeRecognizer;

// Drives a SwipeRecognizer with injected mouse and touch input, frame by frame, and compares the
// notifications it raises with expected text. The fixture subscribes handlers that append to
// events and inches; a test injects a position and button state, runs a frame, then calls Take,
// which hands over the events gathered so far and empties the list. Offsets are measured from
// where the press began, and y grows upwards, so a larger y gives Up.
const char* Name(EDirection d) {
    return engine::EnumNames<EDirection>::names[static_cast<size_t>(d)];
}

// A scene of one recogniser whose notifications are written down per frame.
class SwipeTest : public kit_tests::KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // The height of 2000 enters the inch scale checked below; the margin test sets a size of
        // its own.
        engine::Screen::SetSize(1000, 2000);
        engine::Screen::SetDpi(400);
        auto* go = engine::GameObject::Create("Swipes");
        swipe = go->AddComponent<SwipeRecognizer>();
        swipe->OnSwipeDotsContinue.Add(
            swipe, [this](Vec2 d, EDirection dir) { events.push_back("dots " + Fmt(d) + " " + Name(dir)); });
        swipe->OnSwipeInchesContinue.Add(swipe, [this](Vec2 d, EDirection) { inches.push_back(d); });
        swipe->OnSwipeEnded.Add(
            swipe, [this](EDirection dir) { events.push_back(std::string("end ") + Name(dir)); });
        Frames(1);
    }
    // The casts cut towards zero, so the event text tells offsets apart by whole pixels: 40.9
    // reads as 40.
    static std::string Fmt(Vec2 v) {
        return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
    }
    // One frame with the mouse at `p`, pressed or not.
    void Mouse(Vec2 p, bool down) {
        Input::InjectMousePosition(p);
        Input::InjectMouseButton(0, down);
        Frames(1);
    }
    void Move(Vec2 p) {
        Input::InjectMousePosition(p);
        Frames(1);
    }
    std::vector<std::string> Take() {
        auto out = events;
        events.clear();
        return out;
    }

    SwipeRecognizer* swipe = nullptr;
    std::vector<std::string> events;
    std::vector<Vec2> inches;
};

TEST_F(SwipeTest, TapGivesZeroStepsInTheReleaseFrameAndTheFrameAfter) {
    Mouse({500, 1000}, true);
    EXPECT_TRUE(Take().empty());  // the press only records the start
    EXPECT_EQ(swipe->swipeState, SwipeRecognizer::SwipeState::Prepared);
    Mouse({500, 1000}, false);
    // Neither axis is longer and y is not above zero, so the zero offset reads as Down.
    EXPECT_EQ(Take(), (std::vector<std::string>{"dots 0,0 Down"}));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"dots 0,0 Down", "end Down"}));
    EXPECT_EQ(swipe->swipeState, SwipeRecognizer::SwipeState::Released);
    EXPECT_EQ(swipe->fingerStart, Vec2());
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SwipeTest, DirectionsTiesGoVertical) {
    struct Case {
        Vec2 delta;
        EDirection expected;
    };
    const Case cases[] = {
        {{100, 0}, EDirection::Right}, {{-100, 50}, EDirection::Left}, {{30, 30}, EDirection::Up},
        {{30, -30}, EDirection::Down}, {{0, 0}, EDirection::Down},     {{-5, 60}, EDirection::Up},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwipeRecognizer::GetSwipeDirection(c.delta), c.expected) << c.delta.x << "," << c.delta.y;

    // A diagonal drag reports the vertical direction all the way.
    Mouse({500, 1000}, true);
    Move({540, 1040});
    // Offsets run from the press at 500,1000, not from the last frame: 560,1060 gives 60,60, sent
    // in the release frame and once more with the end.
    Mouse({560, 1060}, false);
    Frames(1);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"dots 40,40 Up", "dots 60,60 Up", "dots 60,60 Up", "end Up"}));
}

TEST_F(SwipeTest, InchScaleIsDeltaOverScreenHeightTimes24AndAHalf) {
    Mouse({200, 1000}, true);
    Move({300, 1000});
    ASSERT_EQ(inches.size(), 1u);
    // The width of 1000 plays no part, even for x: 100 / 2000 * 24.5 = 1.225.
    EXPECT_NEAR(inches[0].x, 1.225f, 1e-5f);
    EXPECT_EQ(inches[0].y, 0.0f);
    EXPECT_EQ(swipe->SwipeDirection(), EDirection::Right);
}

TEST_F(SwipeTest, TallScreenMarginsGiveNoProgressButStillAnEnd) {
    engine::Screen::SetSize(1125, 2436);  // 400 dpi: top margin 200 px, bottom 100 px
    struct Case {
        float y;
        bool progress;
    };
    // One pixel either side of each limit: 2436 - 199 lies inside the 200 px top margin, 2436 -
    // 201 just below it. A tap outside the margins gives two progress events and an end, 3 in all;
    // inside, the end alone.
    const Case cases[] = {{2436 - 199, false}, {2436 - 201, true}, {99, false}, {101, true}};
    for (const Case& c : cases) {
        Mouse({500, c.y}, true);
        Mouse({500, c.y}, false);
        Frames(1);
        auto got = Take();
        ASSERT_FALSE(got.empty()) << c.y;
        EXPECT_EQ(got.back(), "end Down") << c.y;
        EXPECT_EQ(got.size(), c.progress ? 3u : 1u) << c.y;
    }
    // A normal screen has no margins.
    kit::DeviceHelper::ResetForTests();
    engine::Screen::SetSize(1080, 1920);
    // y = 1 would lie in the 100 px bottom margin of the tall screen.
    EXPECT_FALSE(SwipeRecognizer::SwipesDisabledAt({500, 1}));
}

TEST_F(SwipeTest, ResetWhileHeldStartsANewSwipeFromThePointer) {
    Mouse({100, 100}, true);
    Move({100, 300});
    Take();
    swipe->Reset();
    Move({100, 400});  // picked up again: the start is here
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(swipe->fingerStart, Vec2(100, 400));
    // 350 - 400 = -50: still above the first press at 100, yet Down, since the offset counts from
    // the new start.
    Move({100, 350});
    EXPECT_EQ(Take(), (std::vector<std::string>{"dots 0,-50 Down"}));
}

TEST_F(SwipeTest, FirstTouchIsThePrimaryButton) {
    Input::InjectTouchDown(3, {100, 100});
    Frames(1);
    Input::InjectTouchMove(3, {400, 100});
    Frames(1);
    Input::InjectTouchUp(3, {400, 100});
    // The first of these is the release frame, the second the frame after; with the move frame
    // that makes three equal progress events.
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"dots 300,0 Right", "dots 300,0 Right", "dots 300,0 Right",
                                                "end Right"}));
}

TEST_F(SwipeTest, NoSubscriberAndADestroyedOneChangeNothing) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<SwipeRecognizer>();
    // A subscriber on another object that goes away before the swipe.
    auto* gone = engine::GameObject::Create("Gone");
    int calls = 0;
    bare->OnSwipeEnded.Add(gone, [&](EDirection) { ++calls; });
    engine::Destroy(gone);
    // Lets the destruction finish before the swipe, so the handler's owner is gone when the end is
    // raised.
    Frames(1);
    Mouse({100, 100}, true);
    Mouse({100, 900}, false);
    Frames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bare->swipeState, SwipeRecognizer::SwipeState::Released);
    EXPECT_EQ(bare->SwipeDirection(), EDirection::Up);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

}  // namespace
