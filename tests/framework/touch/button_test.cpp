// The logical button: event orders of click, toggle, cancel, hold and repeat, cancel on disable,
// and its companions (action triggers, the UI button it drives, delayed renderers).
#include "framework/touch/button.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/touch/button_companions.h"
#include "framework/touch/button_renderers.h"
#include "tests/framework/framework_fixture.h"

using framework_tests::FrameworkTest;
using KivButton::Button;
using KivButton::EButtonType;

// Counts what it is asked to show.
class CountingRenderer : public KivButton::ButtonRenderer {
    ENGINE_COMPONENT(CountingRenderer, "Tests.CountingRenderer")
  public:
    // Each call counts, even one that repeats the state already shown, so a handler wired twice
    // would give 2 for one press.
    int ups = 0, downs = 0;
    void SetUp() override { ++ups; }
    void SetDown() override { ++downs; }
};

namespace {

// Writes the events of its buttons into one space-separated string, which lets a test compare
// order and number at once. Buttons made in the same test share that string, so a test takes it to
// drop events it does not want to see in the next check.
class ButtonTest : public FrameworkTest {
  protected:
    // `configure` runs after the type is set and can therefore change it. The recorders are added
    // once Make has returned, so nothing raised while the button is being built is noted.
    Button* MakeButton(EButtonType type, std::function<void(Button&)> configure = {}) {
        Button* b = Make<Button>("Button", [&](Button& x) {
            x.buttonType = type;
            if (configure) configure(x);
        });
        b->onDown.Add([this] { Note("down"); });
        b->onUp.Add([this] { Note("up"); });
        b->onClick.Add([this] { Note("click"); });
        b->onHold.Add([this] { Note("hold"); });
        // The digit carries the argument: toggle1 is on and toggle0 is off; in the same way state1
        // is a change by cancelling and state0 a normal one.
        b->onToggle.Add([this](bool on) { Note(on ? "toggle1" : "toggle0"); });
        b->onStateChange.Add([this](Button&, bool canceled) { Note(canceled ? "state1" : "state0"); });
        return b;
    }
    void Note(const char* e) { events += (events.empty() ? "" : " ") + std::string(e); }
    // Returns the events since the last call and empties the record, so each check sees only what
    // is new.
    std::string Take() {
        std::string e = events;
        events.clear();
        return e;
    }
    std::string events;
};

// `ops` is a list of words that the test loop below turns into calls, and `expected` is the record
// they leave, in the format of Note.
struct Order {
    const char* name;
    EButtonType type;
    const char* ops;
    const char* expected;
};

// Named by the case in test names, not by its bytes.
void PrintTo(const Order& c, std::ostream* os) {
    *os << c.name;
}

class ButtonOrders : public ButtonTest, public ::testing::WithParamInterface<Order> {};

TEST_P(ButtonOrders, EventsComeInOrder) {
    const Order& o = GetParam();
    Button* b = MakeButton(o.type);
    std::istringstream in(o.ops);
    std::string op;
    while (in >> op) {
        // The words in the table must be spelled as here, as any other word makes no call.
        if (op == "press") b->Press();
        if (op == "release") b->Release();
        if (op == "cancel") b->Cancel();
        if (op == "toggle") b->Toggle();
        if (op == "click") b->Click();
    }
    EXPECT_EQ(Take(), o.expected);
}

// On a release the click comes before up, and the state change closes each transition. A cancel
// gives up without a click. Release and cancel on a button that is up, and a second press on one
// that is down, add nothing, which leaves a single "down state0" in the third case.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonOrders,
    ::testing::Values(
        Order{"Click", EButtonType::ClickButton, "press release", "down state0 click up state0"},
        Order{"Cancel", EButtonType::ClickButton, "press cancel", "down state0 up state1"},
        Order{"WrongStatesDoNothing", EButtonType::ClickButton, "release cancel press press", "down state0"},
        // Pressed twice: on, then off without a click; releases are ignored.
        Order{"Toggle", EButtonType::ToggleButton, "press release press",
              "down toggle1 state0 up toggle0 state0"},
        Order{"CancelTurnsAToggleOff", EButtonType::ToggleButton, "toggle cancel",
              "down toggle1 state0 up toggle0 state1"},
        Order{"ClickOnlyRaises", EButtonType::ClickButton, "click", "click"},
        Order{"ToggleButtonsNeverClick", EButtonType::ToggleButton, "click", ""}),
    [](const ::testing::TestParamInfo<Order>& i) { return std::string(i.param.name); });

TEST_F(ButtonTest, HoldCancelsThePressWhenAskedAndOtherwiseOnlyFires) {
    Button* cancelling = MakeButton(EButtonType::ClickButton, [](Button& b) { b.cancel.onHold = true; });
    cancelling->Press();
    Take();
    // 29 frames are 0.483 s and two more make 0.517 s, so the hold comes between them, at about
    // half a second.
    Frames(29);
    EXPECT_EQ(Take(), "");
    Frames(2);
    // The press is cancelled first and the hold reported after it, so a hold handler already finds
    // the button up.
    EXPECT_EQ(Take(), "up state1 hold");
    cancelling->Release();  // nothing left to click
    EXPECT_EQ(Take(), "");
    engine::DestroyImmediate(cancelling->gameObject());

    Button* plain = MakeButton(EButtonType::ClickButton);
    plain->Press();
    // Well past the hold time. Without cancel.onHold the press goes on, so the release still
    // clicks.
    Seconds(1);
    EXPECT_TRUE(plain->hold.IsHeld());
    plain->Release();
    EXPECT_EQ(Take(), "down state0 hold click up state0");
    // The time can still be read after the release. The tolerance of 0.02 s is a little more than
    // one frame.
    EXPECT_NEAR(plain->PressedTime(), 1.0f, 0.02f);
}

TEST_F(ButtonTest, RepeatClicksAfterTheFirstDelayThenEveryPeriodAndNeverHolds) {
    Button* b = MakeButton(EButtonType::ClickButton, [](Button& x) { x.repeat.repeatButton = true; });
    int clicks = 0, holds = 0;
    // These come on top of the recorders from MakeButton, so Take and the two counters see the
    // same events.
    b->onClick.Add([&] { ++clicks; });
    b->onHold.Add([&] { ++holds; });
    b->Press();
    Take();
    Frames(14);  // 0.233 s
    EXPECT_EQ(clicks, 0);
    Frames(2);  // past 0.25 s
    // A repeat is a click followed by a whole up and down, so the button ends pressed and can
    // repeat again.
    EXPECT_EQ(Take(), "click up state0 down state0");
    Frames(15);  // 0.25 s more: one repeat every 0.05 s
    // One click after the first delay, then 0.25 / 0.05 = 5 repeats.
    EXPECT_EQ(clicks, 6);
    Seconds(2);
    // Over two seconds of pressing would be a hold on a plain button.
    EXPECT_EQ(holds, 0);

    // Released right after a repeat, a new press starts again with the first delay.
    for (int i = 0; i < 4 && !b->repeat.repeating; ++i) Frames(1);
    // A repeat comes every 0.05 s, which is three frames, so the four frames of the loop are
    // enough to meet one.
    ASSERT_TRUE(b->repeat.repeating);
    b->Release();
    b->Press();
    // The new press starts from 0.25 s and not from the 0.05 s that was running when the button
    // was released.
    EXPECT_FLOAT_EQ(b->repeat.pressedTimeRemainingBeforeNextRepeat, 0.25f);
}

TEST_F(ButtonTest, DisablingCancelsAPressOnlyWhenAsked) {
    Button* keeps = MakeButton(EButtonType::ClickButton);
    keeps->Press();
    keeps->SetEnabled(false);
    EXPECT_TRUE(keeps->Pressed());
    Button* cancels = MakeButton(EButtonType::ClickButton, [](Button& b) { b.cancel.onDisable = true; });
    cancels->Press();
    // Drops the "down state0" of both buttons, so that only the effect of the disabling is left.
    Take();
    cancels->SetEnabled(false);
    EXPECT_FALSE(cancels->Pressed());
    EXPECT_EQ(Take(), "up state1");
}

TEST_F(ButtonTest, TriggersAndTheDrivenUIButtonFollowTheLogicalButton) {
    Button* b = MakeButton(EButtonType::ClickButton);
    int clicks = 0, downs = 0, uiClicks = 0;
    auto* onClick = Make<KivButton::ButtonActionTrigger_OnClick>("OnClick", [&](auto& t) { t.button = b; });
    onClick->onEvent.AddListener([&] { ++clicks; });
    auto* onDown = Make<KivButton::ButtonActionTrigger_OnDown>("OnDown", [&](auto& t) { t.button = b; });
    onDown->onEvent.AddListener([&] { ++downs; });

    engine::GameObject* uiGo = engine::GameObject::CreateWith<engine::RectTransform>("UIButton");
    uiGo->AddComponent<engine::Image>();
    auto* ui = uiGo->AddComponent<engine::Button>();
    ui->onClick.AddListener([&] { ++uiClicks; });
    Make<KivButton::ControlUIButtonWithKivButton>("Drive", [&](auto& c) {
        c.button = b;
        c.uiButton = ui;
    });
    b->Press();
    b->Release();
    // No frame has run since the press, so the triggers and the driven UI button must react inside
    // Press and Release.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(uiClicks, 1);
    // With its trigger gone the click count stays at 1, while the other trigger goes on to 2.
    engine::DestroyImmediate(onClick->gameObject());
    b->Press();
    b->Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 2);
}

TEST_F(ButtonTest, DelayedRendererSkipsAShortPressAndKeepsOneSubscription) {
    Button* b = MakeButton(EButtonType::ClickButton);
    auto* r = Make<CountingRenderer>("Renderer", [&](CountingRenderer& x) {
        x.button = b;
        x.downDelay = 0.2f;
    });
    EXPECT_EQ(r->ups, 1);  // shows the current state when enabled
    b->Press();
    // 0.1 s is less than the delay of 0.2 s, so the down is still waiting when the button is
    // released.
    Seconds(0.1);
    b->Release();
    // Goes past the moment the delayed down was due, which shows that it was dropped and not
    // merely late.
    Seconds(0.3);
    EXPECT_EQ(r->downs, 0);
    // One from enabling and one from the release.
    EXPECT_EQ(r->ups, 2);

    // Enabling again and the call to AfterRuntimeCreation are both occasions to subscribe a second
    // time.
    r->SetEnabled(false);
    r->SetEnabled(true);
    r->AfterRuntimeCreation();
    // Without a delay the renderer shows the press inside Press itself, so no frame is needed
    // before the check.
    r->downDelay = 0;
    b->Press();
    EXPECT_EQ(r->downs, 1);  // one subscription, however often it was wired
}

}  // namespace
