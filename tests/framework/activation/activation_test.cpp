// Activation: the activator's selection with shared members and indices outside the groups,
// delayed switches on game time, a hub closing only after its animated children, and the
// play-and-reverse controller closing from where its opening stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/activation/activator.h"
#include "tests/framework/framework_fixture.h"

using framework_tests::FrameworkTest;
using KivActivation::ActivationControllerBase;
using KivActivation::Activator;

// Writes each applied state.
class ProbeController : public ActivationControllerBase {
    ENGINE_COMPONENT(ProbeController, "Tests.ProbeController")
  public:
    std::string applied;

  protected:
    void OnActiveChange() override { applied += Active() ? "1" : "0"; }
};

namespace {

class ActivationTest : public FrameworkTest {};

TEST_F(ActivationTest, SelectionSparesSharedMembersAndBadIndicesSwitchAllOff) {
    std::vector<engine::GameObject*> o;
    for (const char* n : {"A", "B", "C", "D", "S"}) o.push_back(engine::GameObject::Create(n));
    auto* probe = Make<ProbeController>("Probe", [](ProbeController& p) { p.active = true; });
    engine::Component* x = probe;  // a component switched by enabling
    auto* a = Make<Activator>("Activator", [&](Activator& act) {
        act.activationGroups.resize(3);
        act.activationGroups[0].sceneObjects = {o[0], o[4]};
        act.activationGroups[1].sceneObjects = {o[1], o[4]};
        act.activationGroups[2].sceneObjects = {o[2]};
        act.activationGroups[2].sceneObjectsToDeactivate = {o[3]};
        act.activationGroups[2].components = {x};
        act.activationGroups[2].activationControllers = {probe};
    });
    auto state = [&] {
        std::string s;
        for (auto* go : o) s += go->activeSelf() ? "1" : "0";
        return s + (x->enabled() ? "x" : "-") + (probe->Active() ? "p" : "-");
    };
    EXPECT_EQ(state(), "11111xp");  // nothing switched before the first change of index

    struct Step {
        int index;
        int stored;
        const char* state;
    };
    const Step steps[] = {
        {1, 1, "01011--"},    // group 1 on; S is shared with it and stays; group 2's off-list goes on
        {1, 1, "01011--"},    // the same index: nothing
        {5, 5, "00010--"},    // outside the groups: every group off, stored as given
        {2, 2, "00100xp"},    // clamped 2 differs from the stored 5
        {7, 2, "00100xp"},    // clamped 7 is the stored 2: nothing
        {-3, -3, "00010--"},  // clamped 0 differs from 2: stored -3, every group off
        {0, 0, "10011--"},    // clamped 0 differs from the stored -3
    };
    for (const Step& s : steps) {
        a->SetSelectedIndex(s.index);
        EXPECT_EQ(a->SelectedIndex(), s.stored) << "index " << s.index;
        EXPECT_EQ(state(), s.state) << "index " << s.index;
    }
    EXPECT_EQ(probe->applied, "1010");

    // ForceActive leaves the other groups; ForceReset puts the selection back.
    a->ForceActive(2);
    EXPECT_EQ(state(), "10101xp");
    a->ForceReset();
    EXPECT_EQ(state(), "10011--");
    EXPECT_EQ(Make<Activator>("Empty")->ClampIndex(3), -1);
}

TEST_F(ActivationTest, DelayedSwitchesRunOnGameTimeAndRestartWhenAskedAgain) {
    auto* p = Make<ProbeController>("Probe", [](ProbeController& c) { c.activeDelay = 1; });
    EXPECT_EQ(p->applied, "0");  // the scene's state applies at wake, through the normal path
    p->deactiveDelay = 0.5f;
    p->SetActive(true);
    Seconds(0.5);
    p->SetActive(false);  // still off while the activation waits: ignored
    Seconds(0.55);
    EXPECT_EQ(p->applied, "01");
    p->SetActive(false);
    Seconds(0.3);
    p->SetActive(false);  // pending, `active` still on: asking again restarts the delay
    Seconds(0.3);
    EXPECT_EQ(p->applied, "01");
    engine::Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(p->applied, "01");
    engine::Time::SetTimeScale(1);
    Seconds(0.25);
    EXPECT_EQ(p->applied, "010");
    p->SetActive(false);  // the current state: nothing
    EXPECT_EQ(p->applied, "010");
}

// A child controller whose closing animation lasts `seconds` and reports its end when done.
std::shared_ptr<engine::AnimatorController> Closing(const std::string& name, float seconds) {
    auto c = engine::AnimatorController::Create(name);
    c->AddParameter("deactive", engine::AnimatorControllerParameterType::Trigger);
    c->AddState("Open", 1).Loop();
    c->AddState("Close", seconds);
    c->AddState("Closed", 1).Behaviour<KivActivation::ActivationController_Animator_DeactivateAnimationEnd>();
    c->AddTransition("Open", "Close").If("deactive");
    c->AddTransition("Close", "Closed").ExitTime(1).Duration(0);
    return c;
}

TEST_F(ActivationTest, HubGoesOffOnlyAfterEveryAnimatedChildHasClosed) {
    engine::GameObject* hubGo = engine::GameObject::Create("Hub");
    hubGo->SetActive(false);
    auto* hub = hubGo->AddComponent<KivActivation::ActivationControllerHub>();
    hub->active = true;
    std::vector<KivActivation::ActivationController_Animator*> children;
    for (float seconds : {0.5f, 1.0f}) {
        engine::GameObject* go = engine::GameObject::Create("Child");
        go->transform()->SetParent(hubGo->transform());
        auto* animator = go->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = Closing("Closing" + std::to_string(children.size()), seconds);
        auto* c = go->AddComponent<KivActivation::ActivationController_Animator>();
        c->animator = animator;
        c->active = true;
        hub->controllers.emplace_back(c);
        children.push_back(c);
    }
    hubGo->SetActive(true);
    Frames(2);
    EXPECT_EQ(hub->activatedChildrenCount, 2);

    hub->SetActive(false);
    Seconds(0.6);
    EXPECT_FALSE(children[0]->gameObject()->activeSelf());  // closed, and off
    EXPECT_TRUE(children[1]->gameObject()->activeSelf());
    EXPECT_TRUE(hubGo->activeSelf());
    EXPECT_EQ(hub->activatedChildrenCount, 1);
    Seconds(0.5);
    EXPECT_FALSE(hubGo->activeSelf());

    // Back on: the hub's object first, then every child.
    hub->SetActive(true);
    EXPECT_TRUE(hubGo->activeSelf());
    EXPECT_TRUE(children[0]->gameObject()->activeSelf());
    EXPECT_TRUE(children[1]->gameObject()->activeSelf());
}

TEST_F(ActivationTest, PlayAndReverseClosesFromWhereTheOpeningStands) {
    auto controller = engine::AnimatorController::Create("PlayAndReverse");
    controller->AddParameter("speed", engine::AnimatorControllerParameterType::Float);
    controller->AddState("Show", 1).SpeedParameter("speed");
    engine::GameObject* go = engine::GameObject::Create("Panel");
    go->SetActive(false);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = controller;
    auto* c = go->AddComponent<KivActivation::ActivationController_Animator_PlayAndReverse>();
    c->animator = animator;
    c->active = false;
    int opened = 0, closed = 0;
    c->onActivationEnd.Add([&](ActivationControllerBase&) { ++opened; });
    c->onDeactivationEnd.Add([&](ActivationControllerBase&) { ++closed; });
    go->SetActive(true);
    EXPECT_FALSE(go->activeSelf());  // enabled while off: its object goes off

    c->SetActive(true);
    EXPECT_TRUE(go->activeSelf());
    Seconds(0.5);
    EXPECT_NEAR(c->CurrentTime(), 0.5f, 0.03f);
    EXPECT_EQ(opened, 0);
    c->SetActive(false);  // backwards from about 0.5, not from the end
    Seconds(0.4);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(closed, 0);
    Seconds(0.2);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(closed, 1);

    c->SetActive(true);  // a full opening reports its end once it reaches 1
    Seconds(1.1);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(c->ActivationInProgress());
}

}  // namespace
