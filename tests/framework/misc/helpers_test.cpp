// The small helpers: angle formulas, shuffles under a seed, depth sorting under a parent, the
// screen resolution (also when its scene loads again), sorting layers during a pause, triggers
// that do not outlive their frame, and the UI bases.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/render/render.h"
#include "engine/ui/selectable.h"
#include "framework/misc/kiv_animator.h"
#include "framework/misc/kiv_application.h"
#include "framework/misc/kiv_ui.h"
#include "framework/misc/kiv_utilities.h"
#include "framework/time/kiv_time.h"
#include "tests/framework/framework_fixture.h"

namespace {

using namespace KivUtilities;

// One input angle with the result expected from each of the two folding functions.
struct AngleCase {
    float in, between180, between0And360;
};

// Runs the folding test once for each row of the table below.
class Angles : public ::testing::TestWithParam<AngleCase> {};

TEST_P(Angles, FoldByTheirFormulas) {
    const AngleCase& c = GetParam();
    // Whole turns are taken off until the angle fits: 190 - 360 = -170 and 725 - 720 = 5. The
    // upper edge stays positive, so 540 gives 180 and not -180.
    EXPECT_FLOAT_EQ(Angle2DUtility::ExpressAngleBetween180AndMinus180(c.in), c.between180);
    // In the table this equals the first result for inputs of zero and above, and is 360 higher
    // for negative ones: -90 gives 270, and -190 gives 170 + 360 = 530.
    EXPECT_FLOAT_EQ(Angle2DUtility::ExpressAngleBetween0AndMinus360(c.in), c.between0And360);
}

// The second form follows its formula, not its name: -190 folds to -170, then 360 - (-170).
INSTANTIATE_TEST_SUITE_P(Table, Angles,
                         ::testing::Values(AngleCase{190, -170, -170}, AngleCase{-190, 170, 530},
                                           AngleCase{540, 180, 180}, AngleCase{0, 0, 0},
                                           AngleCase{-90, -90, 270}, AngleCase{725, 5, 5}));

TEST(Helpers, AngleDistancesAndAxes) {
    EXPECT_FLOAT_EQ(Angle2DUtility::DistanceBetweenAngleSigned(170, -170), -340);
    EXPECT_FLOAT_EQ(Angle2DUtility::DistanceBetweenAngleSigned(-10, 370), 20);
    EXPECT_NEAR(Angle2DUtility::Angle({0, -2}), -90, 1e-4f);
    EXPECT_NEAR(Angle2DUtility::DistanceBetweenAngleSigned(engine::Vec2(1, 0), engine::Vec2(0, 1)), 90,
                1e-4f);
    const engine::Vec2 v(3, 4);
    // The chosen component keeps its place in the vector and the other becomes zero, while the
    // complementary call returns the other component as a plain number.
    EXPECT_EQ(_2DSpaceUtility::GetAxis(v, E2DSpaceAxis::Y), engine::Vec2(0, 4));
    EXPECT_EQ(_2DSpaceUtility::GetComplementaryAxisValue(v, E2DSpaceAxis::Y), 3);
    EXPECT_EQ(_2DSpaceUtility::GetComplementaryAxisType(E2DSpaceAxis::X), E2DSpaceAxis::Y);
    // A value outside the enum falls through to zero, here and in the 3D lookup below.
    EXPECT_EQ(_2DSpaceUtility::GetAxis(static_cast<E2DSpaceAxis>(4)), engine::Vec2());
    EXPECT_EQ(_3DSpaceUtility::GetAxisValue({1, 2, 3}, E3DSpaceAxis::Z), 3);
    EXPECT_EQ(_3DSpaceUtility::GetAxisValue({1, 2, 3}, static_cast<E3DSpaceAxis>(3)), 0);
}

TEST(Helpers, NextShuffledHandsOutEachItemOnceThenReshufflesRepeatablyUnderASeed) {
    // The list and the index are local to each draw because the dealing keeps its state in both. A
    // second draw that reused them would start from another order and differ even under the same
    // seed.
    auto draw = [](int seed) {
        RandomUtility::SetSeed(seed);
        std::vector<int> items{1, 2, 3};
        // Starts before the first item, so that the first call begins a new round.
        int index = -1;
        std::vector<int> out;
        for (int i = 0; i < 9; ++i) out.push_back(RandomUtility::NextShuffled(items, index));
        return out;
    };
    std::vector<int> a = draw(7);
    // Nine draws from three items make three rounds. Each slice of three, such as draws 3 to 5,
    // must hold every item once; a set is compared because the order within a round is random.
    for (int round = 0; round < 3; ++round) {
        std::set<int> seen(a.begin() + round * 3, a.begin() + round * 3 + 3);
        EXPECT_EQ(seen, (std::set<int>{1, 2, 3})) << round;
    }
    EXPECT_EQ(draw(7), a);
}

// The screen size and the application-end flag are static and outlive a test, so this fixture puts
// them back to keep the tests independent of their order.
class HelperComponents : public framework_tests::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        KivApplication::SetScreenResolution::ms_oOriginalScreenSize.reset();
        KivTime::KivTime::ms_bApplicationEnd = false;
    }
    void TearDown() override {
        // Cleared again on the way out, or the size remembered here would reach tests that do not
        // use this fixture.
        KivApplication::SetScreenResolution::ms_oOriginalScreenSize.reset();
        FrameworkTest::TearDown();
    }
};

TEST_F(HelperComponents, DepthSortingNestsChildrenInTheirParentsBand) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({0, 0, -1.234f});
    parent->AddComponent<engine::SpriteRenderer>();
    auto* sorting = parent->AddComponent<KivApplication::SpriteDepthSorting>();
    sorting->sortingDepthOffset = 5;
    engine::GameObject* middle = engine::GameObject::Create("Middle");  // no sorting of its own
    middle->transform()->SetParent(parent->transform(), false);
    engine::GameObject* child = engine::GameObject::Create("Child");
    // The child stays inactive until it hangs under its parents, so that its components start with
    // the hierarchy already in place.
    child->SetActive(false);
    child->transform()->SetParent(middle->transform(), false);
    child->transform()->SetLocalPosition({0, 0, -0.5f});
    child->AddComponent<engine::SpriteRenderer>();
    auto* childSorting = child->AddComponent<KivApplication::SpriteDepthSorting>();
    child->SetActive(true);
    Frames(1);
    // A depth of -1.234 becomes 123.4, rounds to 123, and the offset of 5 makes 128. Nearer to a
    // negative z means a higher order.
    EXPECT_EQ(parent->GetComponent<engine::SpriteRenderer>()->sortingOrder, 128);
    // The search goes up past Middle, which has no sorting, to the next ancestor that has one.
    EXPECT_EQ(childSorting->spriteDepthSortingParent.Get(), sorting);
    // The child adds its own local depth to the parent's order: -0.5 gives 50 on top of 128.
    EXPECT_EQ(child->GetComponent<engine::SpriteRenderer>()->sortingOrder, 128 + 50);
    childSorting->useLocalZPosition = false;
    childSorting->sortingDepthOffset = -1;
    Frames(1);
    // With the local depth switched off only the offset counts, 128 - 1 = 127, although the child
    // is still at -0.5.
    EXPECT_EQ(child->GetComponent<engine::SpriteRenderer>()->sortingOrder, 127);
    // Halves round to even.
    childSorting->ForceSetParent(nullptr);
    childSorting->sortingDepthOffset = 0;
    child->transform()->SetPosition({0, 0, -0.025f});
    // Without a sorting parent the world depth is used: -0.025 gives 2.5, which rounds to the even
    // 2 and not to 3.
    EXPECT_EQ(childSorting->ComputeSortingDepth(), 2);
}

TEST_F(HelperComponents, ScreenResolutionScalesTheFirstSizeOfTheRunOnly) {
    engine::SceneManager::Register("ResolutionTest", -1, [](engine::Scene&) {
        engine::GameObject::Create("Resolution")->AddComponent<KivApplication::SetScreenResolution>();
    });
    engine::SceneManager::LoadScene("ResolutionTest");
    Frames(1);
    // The size is scaled by 0.75, so 810 x 1440 comes from an original 1080 x 1920.
    EXPECT_EQ(engine::Screen::width(), 810);
    EXPECT_EQ(engine::Screen::height(), 1440);
    auto* r = KivApplication::SetScreenResolution::ms_oInstance.Get();
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->EffectiveScreenScaleDown(), 0.75f);
    engine::SceneManager::LoadScene("ResolutionTest");
    Frames(1);
    // The original size is kept in a static across the load. Scaling the current height again
    // would give 1440 * 0.75 = 1080.
    EXPECT_EQ(engine::Screen::height(), 1440);
    // A second one in the scene goes with the warning.
    engine::GameObject::Create("Second")->AddComponent<KivApplication::SetScreenResolution>();
    EXPECT_TRUE(log.Contains("A singleton can only be instantiated once!"));
}

TEST_F(HelperComponents, SortingLayerIsNotSetWhileThePauseStackHoldsTheGame) {
    auto make = [] {
        engine::GameObject* go = engine::GameObject::Create("Sprite");
        // The component applies its values when the object becomes active. On an active object
        // that would happen inside AddComponent, before the layer name and order are filled in.
        go->SetActive(false);
        go->AddComponent<engine::SpriteRenderer>();
        auto* s = go->AddComponent<KivApplication::SortingLayer>();
        s->sortingLayerName = "Front";
        s->orderInLayer = 4;
        go->SetActive(true);
        return go->GetComponent<engine::SpriteRenderer>();
    };
    auto* set = make();
    EXPECT_EQ(set->sortingLayerName(), "Front");
    EXPECT_EQ(set->sortingOrder, 4);
    EXPECT_TRUE(engine::GameObject::Find("KivTime"));  // reading the flag built the pause object
    KivTime::KivTime::Pause("menu", true, false);
    // Same steps as before, but made after the pause: the renderer has to keep the values it was
    // created with.
    auto* skipped = make();
    EXPECT_EQ(skipped->sortingLayerName(), "Default");
    EXPECT_EQ(skipped->sortingOrder, 0);
}

TEST_F(HelperComponents, TriggersAskedToResetDoNotFireInALaterState) {
    auto controller = engine::AnimatorController::Create("Triggers");
    controller->AddTrigger("Go");
    controller->AddState("A", 0.5f);
    controller->AddState("B", 1.0f).Loop();
    controller->AddState("C", 1.0f).Loop();
    // A leaves by time alone and does not use up the trigger. So a trigger set during A is still
    // waiting when B is reached, and B goes on to C, unless it has been reset by then.
    controller->AddTransition("A", "B").ExitTime(1.0f);
    controller->AddTransition("B", "C").If("Go");
    for (bool reset : {true, false}) {
        engine::GameObject* go = engine::GameObject::Create("Animated");
        auto* animator = go->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = controller;
        auto* enhanced = go->AddComponent<KivAnimator::EnhancedAnimatorController>();
        enhanced->animator = animator;
        // One frame puts the animator into A, so the trigger is set while the state that ignores
        // it is playing.
        Frames(1);
        enhanced->SetTrigger("Go", reset);
        // A lasts 0.5 seconds, so one second is enough to reach B and have its condition tested.
        Seconds(1);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName("C"), !reset) << reset;
        // Removed at once, so that the next round runs with its own object only.
        engine::DestroyImmediate(go);
    }
}

TEST_F(HelperComponents, TheStateHookSwitchesItsAnimatorOffAfterAnOptionalZeroStep) {
    for (bool force : {false, true}) {
        auto controller = engine::AnimatorController::Create(force ? "HookForced" : "Hook");
        controller->AddState("Idle", 1.0f).Loop();
        controller->AddState("End", 1.0f)
            .Behaviour<KivAnimator::StateHook_DeactivateAnimator>(
                [force](KivAnimator::StateHook_DeactivateAnimator& h) {
                    // The flag is set on the hook inside the controller, which is why each round
                    // builds a controller of its own.
                    h.forceUpdateBeforeDeactivation = force;
                });
        engine::GameObject* go = engine::GameObject::Create("Animated");
        auto* animator = go->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = controller;
        go->AddComponent<KivAnimator::ForceAnimatorUpdateOnEnable>();
        Frames(1);
        animator->Play("End");
        // The frame enters End, and entering it is what sets off the hook.
        Frames(1);
        EXPECT_FALSE(animator->enabled()) << force;
        // Switching off must not lose the state: End is still the current one, with or without the
        // extra step.
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("End"));
        engine::DestroyImmediate(go);
    }
}

TEST_F(HelperComponents, TransformsComeBackOnDisable) {
    engine::GameObject* go = engine::GameObject::Create("Moved");
    go->transform()->SetLocalPosition({1, 2, 3});
    // The values to restore are recorded as the component is added, so the position is set before
    // this line and the changes come after it.
    go->AddComponent<KivAnimator::ResetTransformToInitialValuesOnDisable>();
    go->transform()->SetLocalPosition({9, 9, 9});
    go->transform()->SetLocalScale({2, 2, 2});
    go->SetActive(false);
    // Deactivating the object disables the component, and the old values are back without a frame.
    // The scale returns to the 1 it had when recorded, not the 2 set later.
    EXPECT_EQ(go->transform()->localPosition(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(go->transform()->localScale(), engine::Vec3(1, 1, 1));
}

// Overrides only the click hook and does not subscribe to anything, so a count above zero proves
// that the base made the connection.
class CountingMenuButton : public KivUI::MenuButton {
    ENGINE_COMPONENT(CountingMenuButton, "Tests.CountingMenuButton")
  public:
    int clicks = 0;

  protected:
    void OnClick() override { ++clicks; }
};

// Keeps each value passed to the change hook, and notes whether the base called its awake hook.
class CountingToggleButton : public KivUI::ToggleButton {
    ENGINE_COMPONENT(CountingToggleButton, "Tests.CountingToggleButton")
  public:
    std::vector<bool> values;
    bool awoken = false;

  protected:
    void OnValueChange(bool v) override { values.push_back(v); }
    void OnAwake() override { awoken = true; }
};

TEST_F(HelperComponents, UIBasesForwardClicksAndValuesUntilDestroyed) {
    engine::GameObject* go = engine::GameObject::Create("Buttons");
    // The engine's own widgets are added first, so that they are present when the two bases awake
    // on the same object.
    auto* button = go->AddComponent<engine::Button>();
    auto* toggle = go->AddComponent<engine::Toggle>();
    auto* menu = go->AddComponent<CountingMenuButton>();
    auto* tog = go->AddComponent<CountingToggleButton>();
    EXPECT_TRUE(tog->awoken);
    button->onClick.Invoke();
    // Set to the opposite of its present value, so there is a real change to report whatever the
    // toggle started with.
    toggle->SetIsOn(!toggle->isOn());
    EXPECT_EQ(menu->clicks, 1);
    EXPECT_EQ(tog->values.size(), 1u);
    engine::DestroyImmediate(menu);
    engine::DestroyImmediate(tog);
    // Both listeners are destroyed now and cannot be read, so nothing is compared: a handler left
    // behind would be called on a deleted object here.
    button->onClick.Invoke();
    toggle->SetIsOn(!toggle->isOn());
}

}  // namespace
