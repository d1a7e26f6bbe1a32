// Churn: objects, components, routines, delayed calls and listeners coming and going in numbers
// large enough to close up the engine's lists, with every order rule still holding.
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
std::vector<int> g_log;

class Tick : public Component {
    ENGINE_COMPONENT(Tick, "Tests.ChurnTick")
  public:
    int id = 0;
    // Switched on or off from inside this component's Update.
    Ref<Tick> enableInUpdate, disableInUpdate;
    static void RegisterMethods(MethodTable& m) { m.Add("Ping", &Tick::Ping); }
    void Ping() { g_log.push_back(1000 + id); }

  protected:
    void Update() override {
        g_log.push_back(id);
        if (enableInUpdate) enableInUpdate->SetEnabled(true);
        if (disableInUpdate) disableInUpdate->SetEnabled(false);
    }
};

class EarlyTick : public Component {
    ENGINE_COMPONENT(EarlyTick, "Tests.ChurnEarlyTick")
  protected:
    void Update() override { g_log.push_back(-1); }
};

class Looper : public Component {
    ENGINE_COMPONENT(Looper, "Tests.ChurnLooper")
  public:
    int id = 0;
    Routine Loop() {
        for (;;) {
            g_log.push_back(id);
            co_await NextFrame{};
        }
    }
};

class ChurnTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
    std::vector<Tick*> Ticks(int n) {
        std::vector<Tick*> out;
        for (int i = 0; i < n; ++i) {
            auto* t = GameObject::Create("t" + std::to_string(i))->AddComponent<Tick>();
            t->id = i;
            out.push_back(t);
        }
        return out;
    }
    std::vector<int> FrameLog() {
        g_log.clear();
        Frames(1);
        return std::exchange(g_log, {});
    }
    static std::vector<int> Ids(const std::vector<Tick*>& ticks) {
        std::vector<int> out;
        for (Tick* t : ticks) out.push_back(t->id);
        return out;
    }
};
}  // namespace

TEST_F(ChurnTest, UpdateOrderIsWakeOrderWhateverTheEnableOrder) {
    std::vector<Tick*> t = Ticks(200);
    Frames(1);
    // Many switched off (enough to drop their parked slots), then back on in reverse order.
    for (int i = 0; i < 200; ++i) {
        if (i % 4 != 0) t[static_cast<size_t>(i)]->SetEnabled(false);
    }
    std::vector<int> quarter;
    for (int i = 0; i < 200; i += 4) quarter.push_back(i);
    EXPECT_EQ(FrameLog(), quarter);
    for (int i = 199; i >= 0; --i) t[static_cast<size_t>(i)]->SetEnabled(true);
    EXPECT_EQ(FrameLog(), Ids(t));

    // Torn-down ones leave holes that close up; the rest keep their order.
    std::vector<Tick*> kept;
    for (int i = 0; i < 200; ++i) {
        if (i % 3 == 0)
            kept.push_back(t[static_cast<size_t>(i)]);
        else
            Destroy(t[static_cast<size_t>(i)]->gameObject());
    }
    Frames(1);
    EXPECT_EQ(FrameLog(), Ids(kept));

    // A type that runs earlier joins at its place, whenever it is made.
    TypeRegistry::SetExecutionOrder<EarlyTick>(-10);
    GameObject::Create("early")->AddComponent<EarlyTick>();
    Frames(1);
    std::vector<int> withEarly{-1};
    for (int id : Ids(kept)) withEarly.push_back(id);
    EXPECT_EQ(FrameLog(), withEarly);
    TypeRegistry::SetExecutionOrder<EarlyTick>(0);
}

TEST_F(ChurnTest, ChangesMadeDuringAPassTakeEffectInTheNext) {
    std::vector<Tick*> t = Ticks(4);
    Frames(1);
    t[2]->SetEnabled(false);
    t[3]->SetEnabled(false);
    // 0 switches 2 back on and 1 switches 3 off again: neither runs in this pass.
    t[0]->enableInUpdate = t[2];
    t[1]->enableInUpdate = t[3];
    t[1]->disableInUpdate = t[3];
    EXPECT_EQ(FrameLog(), (std::vector<int>{0, 1}));
    t[0]->enableInUpdate = nullptr;
    t[1]->enableInUpdate = t[1]->disableInUpdate = nullptr;
    EXPECT_EQ(FrameLog(), (std::vector<int>{0, 1, 2}));
    // Switched off by an earlier one in the same pass: skipped at once.
    t[0]->disableInUpdate = t[1];
    EXPECT_EQ(FrameLog(), (std::vector<int>{0, 2}));
}

TEST_F(ChurnTest, RootsKeepTheirOrderAndIndexThroughDestroysAndCopies) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < 300; ++i) roots.push_back(GameObject::Create("r" + std::to_string(i)));
    std::vector<GameObject*> kept;
    for (size_t i = 0; i < roots.size(); ++i) {
        if (i % 3 == 1)
            kept.push_back(roots[i]);
        else
            Destroy(roots[i]);
    }
    Frames(1);
    Scene* scene = SceneManager::GetActiveScene();
    EXPECT_EQ(scene->roots(), kept);
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i]->transform()->GetSiblingIndex(), static_cast<int>(i));

    kept.back()->transform()->SetAsFirstSibling();
    GameObject* moved = kept.back();
    kept.pop_back();
    kept.insert(kept.begin(), moved);
    Destroy(kept[1]);
    kept.erase(kept.begin() + 1);
    Frames(1);
    EXPECT_EQ(scene->roots(), kept);
    EXPECT_EQ(GameObject::Find(kept[5]->name()), kept[5]);

    // A copy of a tree is one root: its children never join the roots.
    GameObject* tmpl = Engine::Get().CreateTemplateRoot("tree");
    GameObject::Create("leaf")->transform()->SetParent(tmpl->transform(), false);
    GameObject* copy = Instantiate(tmpl);
    kept.push_back(copy);
    EXPECT_EQ(scene->roots(), kept);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->scene(), scene);
}

TEST_F(ChurnTest, APendingDestroyFollowsTheObjectWhereverItMoves) {
    GameObject* dying = GameObject::Create("dying");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(dying->transform());
    GameObject* newcomer = GameObject::Create("newcomer");
    GameObject* grandchild = GameObject::Create("grandchild");
    grandchild->transform()->SetParent(newcomer->transform());
    Destroy(dying);
    EXPECT_TRUE(child->isDestroyPending());

    child->transform()->SetParent(nullptr);                // rescued
    newcomer->transform()->SetParent(dying->transform());  // joins the dying tree
    EXPECT_FALSE(child->isDestroyPending());
    EXPECT_TRUE(newcomer->isDestroyPending());
    EXPECT_TRUE(grandchild->isDestroyPending());
    EXPECT_EQ(GameObject::Find("grandchild"), nullptr);

    Ref<GameObject> gone(grandchild);
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(GameObject::Find("child"), child);
    EXPECT_FALSE(child->isDestroyPending());
}

TEST_F(ChurnTest, DestroyedOwnersTakeOnlyTheirRoutinesAndTheRestKeepStartOrder) {
    std::vector<Looper*> loopers;
    for (int i = 0; i < 100; ++i) {
        auto* l = GameObject::Create("l")->AddComponent<Looper>();
        l->id = i;
        loopers.push_back(l);
    }
    for (Looper* l : loopers) l->StartRoutine(l->Loop());
    // A second routine on the first owner, started last: it resumes last.
    loopers[0]->StartRoutine(loopers[0]->Loop());
    std::vector<int> survivors;
    for (int i = 0; i < 100; ++i) {
        if (i % 5 == 0)
            survivors.push_back(i);
        else
            Destroy(loopers[static_cast<size_t>(i)]->gameObject());
    }
    survivors.push_back(0);
    Frames(1);  // the destroys happen at the end of this one
    g_log.clear();
    Frames(1);
    EXPECT_EQ(g_log, survivors);

    loopers[0]->StopAllRoutines();
    g_log.clear();
    Frames(1);
    survivors.erase(survivors.begin());
    survivors.pop_back();
    EXPECT_EQ(g_log, survivors);
}

TEST_F(ChurnTest, DelayedCallsCancelPerOwnerAndMethodAndFireInOrder) {
    std::vector<Tick*> t = Ticks(80);
    for (Tick* x : t) x->SetEnabled(false);  // quiet: only the pings log
    for (Tick* x : t) x->Invoke("Ping", 0.1f);
    t[7]->InvokeRepeating("Ping", 0.05f, 0.05f);
    for (size_t i = 0; i < t.size(); ++i) {
        if (i % 8 != 0) t[i]->CancelInvoke("Ping");
    }
    EXPECT_TRUE(t[8]->IsInvoking());
    EXPECT_FALSE(t[9]->IsInvoking("Ping"));
    EXPECT_FALSE(t[7]->IsInvoking()) << "cancelling a method takes its repeating call too";

    t[16]->CancelInvoke();
    Destroy(t[24]->gameObject());
    g_log.clear();
    Seconds(0.2);
    std::vector<int> expected;
    for (int i = 0; i < 80; i += 8) {
        if (i != 16 && i != 24) expected.push_back(1000 + i);
    }
    EXPECT_EQ(g_log, expected);
    EXPECT_FALSE(t[0]->IsInvoking());
}

namespace {
class Owner : public Component {
    ENGINE_COMPONENT(Owner, "Tests.ChurnOwner")
  public:
    int id = 0;
    void Hear() { g_log.push_back(id); }
};
}  // namespace

TEST_F(ChurnTest, ListenersLeaveByTokenOrMemberAndTheRestKeepOrder) {
    Event<> e;
    std::vector<Owner*> owners;
    std::vector<EventToken> tokens;
    for (int i = 0; i < 100; ++i) {
        auto* o = GameObject::Create("o")->AddComponent<Owner>();
        o->id = i;
        owners.push_back(o);
        tokens.push_back(e.Add(o, &Owner::Hear));
    }
    e.Add(owners[3], &Owner::Hear);  // a second subscription of 3, the latest
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i) {
        bool keep = i % 4 == 0 || i == 3;
        auto k = static_cast<size_t>(i);
        if (!keep) {
            EXPECT_TRUE(i % 2 ? e.Remove(tokens[k]) : e.Remove(owners[k], &Owner::Hear));
        }
        if (keep) expected.push_back(i);
    }
    expected.push_back(3);
    EXPECT_FALSE(e.Remove(tokens[1])) << "a token goes once";
    EXPECT_EQ(e.Count(), expected.size());
    g_log.clear();
    e.Invoke();
    EXPECT_EQ(g_log, expected);

    // The latest (3, member) goes first; the earlier one by its token stays valid.
    EXPECT_TRUE(e.Remove(owners[3], &Owner::Hear));
    expected.pop_back();
    g_log.clear();
    e.Invoke();
    EXPECT_EQ(g_log, expected);
    EXPECT_TRUE(e.Remove(tokens[3]));
    EXPECT_FALSE(e.Remove(owners[3], &Owner::Hear));

    // Removed while a raise runs: still called in that raise, not in the next.
    Event<> chain;
    EventToken second;
    chain.Add([&] {
        g_log.push_back(-1);
        chain.Remove(second);
    });
    second = chain.Add([&] { g_log.push_back(-2); });
    g_log.clear();
    chain.Invoke();
    chain.Invoke();
    EXPECT_EQ(g_log, (std::vector<int>{-1, -2, -1}));
}
