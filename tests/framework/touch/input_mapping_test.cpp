// Input mapping and its controllers: axis dead zones and concurrency, schemes merged over the
// current set (names activated before the manager wakes, none without one), platform selectors,
// repeat on unscaled time, the key controller and the hub over click and toggle buttons, and a
// drag keeping its offset.
#include "framework/touch/input_mapping.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/touch/input_controllers.h"
#include "tests/framework/touch/touch_test_support.h"

namespace {

using namespace KivButton;
using engine::KeyCode;

// Follows input from raw keys and axes to named inputs, and from there to buttons and drags. A
// scheme groups lists of mappings, each answering to the name of its object; selectors put scheme
// names into a static set, and InputManager answers from the mappings of the schemes that are both
// named there and known to it. Key and hub controllers turn such inputs, or other buttons, into
// presses of a Button, while the drag test works from scripted touches instead. Axis values come
// from the `axes` map through a reader installed for each test.
class InputMappingTest : public framework_tests::TouchTest {
  protected:
    void SetUp() override {
        TouchTest::SetUp();
        // The set is static and is filled even without a manager, so names left by another test
        // would activate schemes here.
        InputManager::ms_oActiveInputMappingSchemeNames.clear();
        // An axis that was not set is added to the map as 0 and so reads as being at rest.
        SetAxisReader([this](const std::string& name) { return axes[name]; });
    }
    void TearDown() override {
        // The reader captures this fixture and must be removed while the fixture still exists.
        SetAxisReader(nullptr);
        InputManager::ms_oActiveInputMappingSchemeNames.clear();
        TouchTest::TearDown();
    }

    // A scheme named `name` with one input list per entry; `add` puts mappings on a list's object.
    InputMappingScheme* Scheme(
        const std::string& name,
        const std::map<std::string, std::function<void(engine::GameObject&)>>& inputs) {
        engine::GameObject* root = engine::GameObject::Create(name);
        // Kept inactive until the lists are filled, so the scheme and its mappings first become
        // active when they are complete.
        root->SetActive(false);
        auto* scheme = root->AddComponent<InputMappingScheme>();
        for (const auto& [input, add] : inputs) {
            engine::GameObject* go = engine::GameObject::Create(input);
            // As a child of the inactive root, the input's object stays inactive too until the
            // whole scheme is switched on.
            go->transform()->SetParent(root->transform(), false);
            auto* list = go->AddComponent<InputButtonMappingList>();
            // Must run before the loop below, which gathers the mappings it has just added.
            add(*go);
            for (InputButtonMapping* m : go->GetComponents<InputButtonMapping>())
                list->inputButtonMappings.emplace_back(m);
            scheme->inputButtonMappingLists.emplace_back(list);
        }
        root->SetActive(true);
        return scheme;
    }
    // Returns a function that Scheme calls later on the input's object, so the arguments are
    // captured by value. The delay is in seconds and counts only with `repeat` set.
    static std::function<void(engine::GameObject&)> Key(KeyCode key, bool repeat = false,
                                                        float delay = 0.01f) {
        return [=](engine::GameObject& go) {
            auto* m = go.AddComponent<InputButtonMapping_KeyCode>();
            m->keyCode = key;
            m->repeat = repeat;
            m->repeatDelay = delay;
        };
    }
    // Works like Key, for an axis. Each name in `rivals` becomes a concurrent axis, which can
    // silence this one when it is pushed further.
    static std::function<void(engine::GameObject&)> Axis(const std::string& axis, EAxisDirection d,
                                                         float deadZone = 0,
                                                         std::vector<std::string> rivals = {}) {
        return [=](engine::GameObject& go) {
            auto* m = go.AddComponent<InputButtonMapping_Axis>();
            m->axisName = axis;
            m->axisDirection = d;
            m->deadZone = deadZone;
            for (const std::string& r : rivals) m->concurentialAxes.push_back({r});
        };
    }
    // The schemes are handed over in the configuration callback. Names selected earlier are
    // matched against this list, so a selector may come before the manager.
    InputManager* Manager(std::vector<InputMappingScheme*> schemes) {
        return Make<InputManager>("InputManager", [&](InputManager& m) {
            for (InputMappingScheme* s : schemes) m.inputMappingSchemes.emplace_back(s);
        });
    }
    // The selector activates the scheme that has the name of the selector's own object.
    void Select(const std::string& scheme) {
        engine::GameObject::Create(scheme)->AddComponent<InputMappingSchemeSelector_Always>();
    }
    // The frame after the injection lets the mappings and controllers take in the change before
    // the test looks.
    void Press(KeyCode k, bool down) {
        engine::Input::InjectKey(k, down);
        Frames(1);
    }

    std::map<std::string, float> axes;
    int starts = 0, stops = 0;
};

TEST_F(InputMappingTest, AxesHonourTheDeadZoneAndGreaterConcurrentAxes) {
    // The mapping wants a negative value beyond 0.2. At -0.1 it is inside the dead zone and at 0.5
    // it points the wrong way: not held, yet the value is still reported. A rival at 0.7 or 0.61
    // against -0.5 takes both the press and the value away, while one at -0.55 leaves them.
    struct Case {
        float v, rival;
        bool held;
        float value;
    };
    engine::GameObject* go = engine::GameObject::Create("Left");
    auto* m = go->AddComponent<InputButtonMapping_Axis>();
    m->axisName = "Horizontal";
    m->axisDirection = EAxisDirection::Negative;
    m->deadZone = 0.2f;
    m->concurentialAxes = {{"Vertical"}};
    for (const Case& c :
         {Case{-0.5f, 0, true, -0.5f}, Case{-0.1f, 0, false, -0.1f}, Case{0.5f, 0, false, 0.5f},
          Case{-0.5f, 0.7f, false, 0}, Case{-0.5f, -0.55f, true, -0.5f}, Case{-0.5f, 0.61f, false, 0}}) {
        axes["Horizontal"] = c.v;
        axes["Vertical"] = c.rival;
        EXPECT_EQ(m->GetButton(), c.held) << c.v << " " << c.rival;
        EXPECT_FLOAT_EQ(m->GetAxisValue(), c.value) << c.v << " " << c.rival;
    }
    // As a button: down once when it becomes held.
    axes = {{"Horizontal", 0}};
    // A frame at rest first, so that the next change counts as a new press whatever the last case
    // left behind.
    Frames(1);
    axes["Horizontal"] = -1;
    Frames(1);
    EXPECT_TRUE(m->GetButtonDown());
    Frames(1);
    // The press is reported for one frame only, while GetButton stays true as long as the axis is
    // held.
    EXPECT_FALSE(m->GetButtonDown());
    EXPECT_TRUE(m->GetButton());
}

TEST_F(InputMappingTest, CurrentSchemesMergeAndNamesWaitForTheManager) {
    // Both schemes define Move and each has one input of its own, so the answers show which of
    // them are current.
    InputMappingScheme* pad =
        Scheme("Pad", {{"Move", Axis("PadX", EAxisDirection::Positive)}, {"Jump", Key(KeyCode::Space)}});
    InputMappingScheme* keys =
        Scheme("Keys", {{"Move", Axis("KeysX", EAxisDirection::Positive)}, {"Fire", Key(KeyCode::F)}});
    // The two axes differ in sign and size, so the value of Move tells its source: -0.7 with both
    // schemes, 0.3 once Keys is gone.
    axes = {{"PadX", 0.3f}, {"KeysX", -0.7f}};
    // No manager: nothing answers, and the selectors' names are kept for later.
    Select("Pad");
    Select("Keys");
    EXPECT_EQ(InputManager::GetAxisValue("Move"), 0);
    // Space stays down for the rest of the test. Jump can therefore answer as soon as a manager
    // exists, and stops answering only because its scheme is taken away.
    Press(KeyCode::Space, true);
    EXPECT_FALSE(InputManager::GetButton("Jump"));
    Manager({pad, keys});
    EXPECT_FLOAT_EQ(InputManager::GetAxisValue("Move"), -0.7f);
    EXPECT_TRUE(InputManager::GetButton("Jump"));
    // Fire is mapped but its key is up. A name that no scheme maps gives the same false, and 0 as
    // an axis.
    EXPECT_FALSE(InputManager::GetButton("Fire"));
    EXPECT_FALSE(InputManager::GetButton("Unknown"));
    EXPECT_EQ(InputManager::GetAxisValue("Unknown"), 0);
    InputManager::ActivateScheme("Keys", false);
    EXPECT_FLOAT_EQ(InputManager::GetAxisValue("Move"), 0.3f);
    InputManager::ActivateScheme("Pad", false);
    EXPECT_FALSE(InputManager::GetButton("Jump"));
    InputManager::ActivateScheme("Nowhere", true);  // unknown to the manager: nothing changes
    // Both schemes were deactivated and the unknown name added none.
    EXPECT_EQ(InputManager::Instance()->currentInputMappingSchemes.size(), 0u);
    Make<InputManager>("Second");
    EXPECT_TRUE(log.Contains("A singleton can only be instantiated once!"));
}

TEST_F(InputMappingTest, PlatformSelectorsMatchOrInvert) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // `invert` reverses the outcome of the match, so an empty list, which matches no platform,
    // selects the scheme everywhere once inverted.
    struct Case {
        std::vector<engine::RuntimePlatform> list;
        bool invert, selected;
    };
    for (const Case& c : {Case{{engine::RuntimePlatform::Android}, false, true},
                          Case{{engine::RuntimePlatform::IPhonePlayer}, false, false},
                          Case{{engine::RuntimePlatform::Android}, true, false}, Case{{}, true, true}}) {
        // The rounds all use the name "Mobile", so a name left by one round would pass for a
        // selection in the next.
        InputManager::ms_oActiveInputMappingSchemeNames.clear();
        Make<InputMappingSchemeSelector_ByRuntimePlatform>(
            "Mobile", [&](InputMappingSchemeSelector_ByRuntimePlatform& s) {
                s.runtimePlatforms = c.list;
                s.invert = c.invert;
            });
        EXPECT_EQ(InputManager::ms_oActiveInputMappingSchemeNames.count("Mobile"), c.selected ? 1u : 0u);
    }
    // A layer is switched by name and keeps the last state it was given.
    InputLayer::Activate("UI", false);
    EXPECT_FALSE(InputLayer::IsActive("UI"));
    InputLayer::Activate("UI", true);
    EXPECT_TRUE(InputLayer::IsActive("UI"));
}

TEST_F(InputMappingTest, HeldInputsRepeatOnUnscaledTime) {
    InputMappingScheme* s = Scheme("Keys", {{"Next", Key(KeyCode::N, true, 0.1f)}});
    Select("Keys");
    Manager({s});
    // Scaled time stands still from here on, so repeats can only be driven by unscaled time.
    engine::Time::SetTimeScale(0);
    engine::Input::InjectKey(KeyCode::N, true);
    int downs = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        if (InputManager::GetButtonDown("Next")) ++downs;
    }
    EXPECT_GE(downs, 8);  // the press, then one every 0.1 s of the second (six or seven frames)
    // With six frames between repeats the 60 frames give 1 + 9 = 10 downs, with seven 1 + 8 = 9.
    // The limits leave one to spare on either side.
    EXPECT_LE(downs, 11);
    engine::Input::InjectKey(KeyCode::N, false);
    // Once the key is up there must be no further repeat.
    Frames(2);
    EXPECT_FALSE(InputManager::GetButtonDown("Next"));
}

// Adds buttons that write their own name in front of each event, so the interplay of several
// buttons reads as one sequence.
class KeyAndHubTest : public InputMappingTest {
  protected:
    // `name` is captured by value because the handlers outlive this call.
    Button* NewButton(const std::string& name, EButtonType type) {
        auto* b = engine::GameObject::Create(name)->AddComponent<Button>();
        b->buttonType = type;
        b->onDown.Add([this, name] { Note(name + ".down"); });
        b->onUp.Add([this, name] { Note(name + ".up"); });
        b->onClick.Add([this, name] { Note(name + ".click"); });
        return b;
    }
};

TEST_F(KeyAndHubTest, KeysPressClickButtonsAndOnlyEverTurnTogglesOn) {
    InputMappingScheme* s = Scheme("Keys", {{"Fire", Key(KeyCode::F)}});
    Select("Keys");
    Manager({s});
    Button* click = NewButton("click", EButtonType::ClickButton);
    Button* toggle = NewButton("toggle", EButtonType::ToggleButton);
    // One controller for each button, both listening to the same input. A single key press
    // therefore reaches both, the click button first.
    for (Button* b : {click, toggle}) {
        Make<KeyButtonController>("Keys", [&](KeyButtonController& k) {
            k.controlledButton = b;
            k.keys = {"Fire"};
        });
    }
    Press(KeyCode::F, true);
    // The key is held for another frame, which must not press again.
    Frames(1);
    Press(KeyCode::F, false);
    // The release clicks the click button and leaves the toggle on.
    EXPECT_EQ(Take(), "click.down toggle.down click.click click.up");
    EXPECT_TRUE(toggle->Pressed());
    // A second press finds the toggle already on and does not turn it off, so only the click
    // button leaves events.
    Press(KeyCode::F, true);
    Press(KeyCode::F, false);
    EXPECT_TRUE(toggle->Pressed());
    EXPECT_EQ(Take(), "click.down click.click click.up");
    // A disabled button is cancelled while held and ignored.
    Press(KeyCode::F, true);
    // The button itself would keep its press when disabled. It is the controller that cancels it
    // in the next frame, hence up without a click.
    click->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(click->Pressed());
    EXPECT_EQ(Take(), "click.down click.up");
}

TEST_F(KeyAndHubTest, TheHubGoesDownWithTheFirstInputAndClicksWithTheLast) {
    Button* a = NewButton("a", EButtonType::ClickButton);
    Button* b = NewButton("b", EButtonType::ClickButton);
    Button* hub = NewButton("hub", EButtonType::ClickButton);
    // The hub goes down with `a`, and `b` adds nothing as the hub is already down. Releasing `a`
    // leaves `b` pressed, so the hub waits; releasing `b` clicks it. The events of the input
    // itself come before those of the hub.
    Make<ButtonHubController>("Hub", [&](ButtonHubController& h) {
        h.controlledButton = hub;
        h.inputButtons = {a, b};
    });
    a->Press();
    b->Press();
    a->Release();
    b->Release();
    EXPECT_EQ(Take(), "a.down hub.down b.down a.click a.up b.click b.up hub.click hub.up");
    // The last input cancelled: up without a click.
    a->Press();
    a->Cancel();
    EXPECT_EQ(Take(), "a.down hub.down a.up hub.up");
    // A toggle hub follows presses and cancellations only.
    Button* toggleHub = NewButton("t", EButtonType::ToggleButton);
    Make<ButtonHubController>("ToggleHub", [&](ButtonHubController& h) {
        h.controlledButton = toggleHub;
        h.inputButtons = {a};
    });
    a->Press();
    // The release of its only input leaves the toggle hub on, where a click hub would have gone
    // up.
    a->Release();
    EXPECT_TRUE(toggleHub->Pressed());
    // `a` feeds both hubs, so the record now holds events of both, which do not matter here.
    Take();
    // While the hub is off its inputs change nothing.
    engine::GameObject::Find("Hub")->SetActive(false);
    b->Press();
    EXPECT_FALSE(hub->Pressed());
}

TEST_F(InputMappingTest, ADragKeepsItsOffsetAndGivingAnIdleFingerStartsNothing) {
    engine::Camera* cam = engine::Camera::main();
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->transform()->SetPosition({0, 0, 10});
    // Taken from the camera, so the finger positions below are relative to where the box appears,
    // whatever the screen size.
    const engine::Vec2 boxScreen = cam->WorldToScreenPoint(box->transform()->position()).xy();

    KivButton::TouchButtonController* controller = Controller(
        "drag", [](KivButton::TouchButtonController& c) { c.swipe.minDistance = 20; }, {0, 0}, {1080, 1920});
    engine::GameObject* go = controller->gameObject();
    // Switched off while the handle and the mover get their references, so that both are fully
    // wired when they are enabled.
    go->SetActive(false);
    auto* handle = go->AddComponent<DraggingHandle>();
    handle->button = controller->controlledButton;
    handle->touchButtonController = controller;
    auto* mover = go->AddComponent<DraggingMover>();
    mover->draggingHandle = handle;
    mover->transformToDrag = box->transform();
    go->SetActive(true);
    handle->onStartDragging.Add([this](DraggingHandle&) { ++starts; });
    handle->onStopDragging.Add([this](DraggingHandle&) { ++stops; });

    // The finger lands beside the centre of the box, by 50 and -30. A box that jumped to the
    // finger would end off by that much from the position expected below.
    const engine::Vec2 grab = boxScreen + engine::Vec2(50, -30);
    Script("d0 " + std::to_string(grab.x) + " " + std::to_string(grab.y) + " .");
    // The finger is down but has not moved, which is short of the swipe distance of 20.
    EXPECT_FALSE(handle->IsDragging());
    // The move is about 233 long, far beyond the 20 needed to count as a swipe.
    const engine::Vec2 to = grab + engine::Vec2(120, 200);
    Script("m0 " + std::to_string(to.x) + " " + std::to_string(to.y) + " . .");
    ASSERT_TRUE(handle->IsDragging());
    EXPECT_EQ(starts, 1);
    const engine::Vec3 moved = cam->WorldToScreenPoint(box->transform()->position());
    // The box moves by what the finger moved, 120 and 200, so the distance between finger and
    // centre stays as it was at the grab.
    EXPECT_NEAR(moved.x, boxScreen.x + 120, 0.05f);
    EXPECT_NEAR(moved.y, boxScreen.y + 200, 0.05f);
    EXPECT_NEAR(moved.z, 10, 1e-3f);  // same depth
    Script("u0 0 0 . .");
    EXPECT_FALSE(handle->IsDragging());
    EXPECT_EQ(stops, 1);

    // A finger that is not touching: nothing starts.
    handle->GiveToTouch(3);
    Frames(1);
    EXPECT_FALSE(handle->IsDragging());
    EXPECT_EQ(starts, 1);
    // A held touch forced to count as a swipe.
    Script("d1 500 500 .");
    // Finger 1 has not moved at all, so only the forced start can make this a drag.
    handle->ForceDraggingStart();
    EXPECT_TRUE(handle->IsDragging());
    // Forcing one drag must leave the configured threshold as it was for later touches.
    EXPECT_EQ(controller->swipe.minDistance, 20);
}

}  // namespace
