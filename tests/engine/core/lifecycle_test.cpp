// Object model: wake, enable, start, destroy, handles, instantiate and scene loads.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// Log shared by the hooks below. The tests compare its entries in order, so an extra hook call
// fails them just as a missing one does.
std::vector<std::string> g_calls;

// Writes each hook call to g_calls under its label. The label is read when the hook runs, so a
// label assigned after Awake shows up only in later entries.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder, "Tests.Recorder")
  public:
    std::string label = "r";
    Ref<Recorder> peer;
    Ref<GameObject> child;
    int value = 0;
    // Names the fields that a copy must carry over. The Instantiate tests read them back from the
    // copy, and peer and child also show how references are remapped.
    void Reflect(Reflector& r) override {
        r("label", label);
        r("peer", peer);
        r("child", child);
        r("value", value);
    }
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

// Reads its peer during its own wake: the peer must already hold its set-up values.
class PeerReader : public Component {
    ENGINE_COMPONENT(PeerReader, "Tests.PeerReader")
  public:
    Ref<Recorder> peer;
    // Stays -1 until Awake runs; after that it holds the peer's value, or -2 if the peer was empty
    // at wake.
    int seen = -1;
    void Reflect(Reflector& r) override { r("peer", peer); }
    void Awake() override { seen = peer ? peer->value : -2; }
};

// Logs its wake under a fixed name, so a test can raise its execution order and see it wake ahead
// of objects made before it.
class EarlyManager : public Component {
    ENGINE_COMPONENT(EarlyManager, "Tests.EarlyManager")
  public:
    void Awake() override { g_calls.push_back("manager.Awake"); }
};

// Deactivates its own object from inside Start, which changes the active state while the engine is
// still in the middle of starting components.
class SelfDisabler : public Component {
    ENGINE_COMPONENT(SelfDisabler, "Tests.SelfDisabler")
  public:
    int starts = 0;
    void Start() override {
        // Counted before the deactivation, so a second run of Start would show as 2.
        ++starts;
        gameObject()->SetActive(false);
    }
};

class Spawner : public Component {
    ENGINE_COMPONENT(Spawner, "Tests.Spawner")
  public:
    void Update() override {
        // Without this guard each frame would add another object, and the next frame's log would
        // hold more than the one late start and update.
        if (spawned) return;
        spawned = true;
        auto* go = GameObject::Create("spawned");
        // AddComponent has already run Awake and OnEnable when the label is set, so those two log
        // as "r" and only the later calls log as "late".
        go->AddComponent<Recorder>()->label = "late";
        g_calls.push_back("spawned-in-update");
    }
    bool spawned = false;
};

// Throws from each Update, to show that one failing hook does not keep other components from
// running.
class Thrower : public Component {
    ENGINE_COMPONENT(Thrower, "Tests.Thrower")
  public:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log is a global that outlives the fixture, so entries from an earlier test would
        // otherwise appear in this test's first comparison.
        g_calls.clear();
    }
    // Adds a Recorder to go, or to a new object named after the label if go is null. On an active
    // object the wake hooks run inside AddComponent and log as "r", because the label is set
    // afterwards. On an inactive object, or while a scene is being built, they run later and use
    // the given label.
    Recorder* Make(const std::string& label, GameObject* go = nullptr) {
        if (!go) go = GameObject::Create(label);
        auto* r = go->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    // Returns the log and leaves it empty, so each check sees just the calls made since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};
using V = std::vector<std::string>;
}  // namespace

TEST_F(LifecycleTest, AddComponentWakesAtOnceAndStartsBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (V{"r.Awake", "r.OnEnable"}));
    // Waking and starting are separate steps: Start waits for the next frame, which gives the
    // caller time to set fields after AddComponent.
    EXPECT_FALSE(r->started());
    Frames(1);
    EXPECT_EQ(Take(), (V{"r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    // Added while the object is inactive, so no hook runs yet and the label is in place before the
    // first one does.
    Make("x", go);
    Frames(2);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (V{"x.Awake", "x.OnEnable"}));
    go->SetActive(false);
    // The second activation only enables: Awake belongs to the first activation in a component's
    // life.
    go->SetActive(true);
    EXPECT_EQ(Take(), (V{"x.OnDisable", "x.OnEnable"}));
}

TEST_F(LifecycleTest, ChildUnderInactiveParentWakesWhenParentActivates) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = GameObject::Create("c");
    // Parented before the component is added. The child's own flag is still on, so it is the
    // parent's state alone that holds back the wake.
    child->transform()->SetParent(parent->transform());
    Make("c", child);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotEnableOrStart) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = Make("x", go);
    // Disabled before its object is first activated, so that activation is the point where Awake
    // has to be separated from OnEnable.
    r->SetEnabled(false);
    go->SetActive(true);
    Frames(1);
    // Awake depends on the object being active, not on the component being enabled; OnEnable,
    // Start and Update need both.
    EXPECT_EQ(Take(), (V{"x.Awake"}));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (V{"x.OnEnable", "x.Start", "x.Update"}));
}

TEST_F(LifecycleTest, StartInDeactivatingItselfStaysInactiveAndDoesNotRepeat) {
    auto* go = GameObject::Create("a");
    auto* s = go->AddComponent<SelfDisabler>();
    Frames(1);
    EXPECT_FALSE(go->activeSelf());
    // Start has run once already, even though it switched its object off, so activating the object
    // again must not queue another Start.
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(s->starts, 1);
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrameBeforeItsUpdate) {
    GameObject::Create("s")->AddComponent<Spawner>();
    Frames(1);
    // The new component is awake in the frame that made it, but has neither started nor updated:
    // the frame does not pick up components added during its update pass.
    EXPECT_EQ(Take(), (V{"r.Awake", "r.OnEnable", "spawned-in-update"}));  // woken inside AddComponent
    Frames(1);
    EXPECT_EQ(Take(), (V{"late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndEmptiesHandles) {
    auto* r = Make("x");
    Ref<Recorder> handle(r);
    Ref<GameObject> goHandle(r->gameObject());
    Frames(1);
    // Drops the wake, start and first update entries, so the comparison below covers only what
    // happens after the destroy request.
    Take();
    Destroy(r->gameObject());
    EXPECT_TRUE(handle);                        // valid until teardown
    EXPECT_EQ(GameObject::Find("x"), nullptr);  // but searches skip it
    Frames(1);
    // The whole frame runs between the request and the teardown, so an Update entry here would
    // mean that flagged objects still receive updates.
    EXPECT_EQ(Take(), (V{"x.OnDisable", "x.OnDestroy"}));  // no Update after the request
    EXPECT_FALSE(handle);
    EXPECT_FALSE(goHandle);
    EXPECT_TRUE(handle == nullptr);
    // Access through an emptied handle throws rather than touching freed memory.
    EXPECT_THROW(handle->value = 1, NullReference);
}

TEST_F(LifecycleTest, ChildUnparentedBeforeFrameEndSurvivesItsParentsDestroy) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c");
    auto* other = GameObject::Create("o");
    // Both children sit under the parent when Destroy is called; they differ only in that one is
    // moved out before the frame ends.
    child->transform()->SetParent(parent->transform());
    other->transform()->SetParent(parent->transform());
    Ref<GameObject> c(child), o(other);
    Destroy(parent);
    // Which children go down with the parent is settled at teardown, not at the request, so
    // leaving the hierarchy in between is enough to survive.
    child->transform()->SetParent(nullptr);
    Frames(1);
    EXPECT_TRUE(c);
    EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, HandlesCompareAndHashByIdentityAliveOrDead) {
    auto* a = Make("a");
    auto* b = Make("b");
    Ref<Recorder> ra(a), rb(b), ra2(a);
    // Converted while the target is alive. The comparison below happens after its death, so the
    // base handle must carry the identity itself and not look it up in the object.
    Ref<Component> raBase(ra);
    std::unordered_set<Ref<Recorder>> set{ra, rb};
    // Destroyed at once, so the comparisons, hashes and set lookups below all work on handles
    // whose targets are gone.
    DestroyImmediate(a->gameObject());
    DestroyImmediate(b->gameObject());

    const std::vector<std::pair<Ref<Recorder>, Ref<Recorder>>> pairs = {
        {ra, ra2}, {ra, rb}, {ra, Ref<Recorder>()}, {Ref<Recorder>(), Ref<Recorder>()}};
    // Checks the rule that unordered containers need: equal handles have equal hashes. Unequal
    // handles may collide, so nothing is asserted for them.
    for (const auto& [x, y] : pairs) {
        if (x == y) {
            EXPECT_EQ(std::hash<Ref<Recorder>>()(x), std::hash<Ref<Recorder>>()(y));
        }
    }
    EXPECT_TRUE(ra == ra2);
    EXPECT_TRUE(ra == raBase);  // a converted handle keeps the identity
    EXPECT_FALSE(ra == rb);
    // Comparing with an empty handle compares identities, whereas comparing with nullptr asks
    // whether the target is still alive. A dead handle therefore differs from Ref() and yet equals
    // nullptr.
    EXPECT_FALSE(ra == Ref<Recorder>());
    EXPECT_TRUE(ra == nullptr);  // but it tests empty
    EXPECT_EQ(set.size(), 2u);
    // ra2 was not the handle inserted, but it has the same identity, so the lookup succeeds even
    // after the target died.
    EXPECT_EQ(set.count(ra2), 1u);
    EXPECT_EQ(set.count(Ref<Recorder>()), 0u);
}

TEST_F(LifecycleTest, DestroyWithDelayCountsGameTime) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> h(go);
    Destroy(go, 0.5f);
    // With the time scale at zero a whole second of frames adds no game time, so the half-second
    // delay has not begun to run down.
    Time::SetTimeScale(0.0f);
    Seconds(1.0);
    EXPECT_TRUE(h);
    Time::SetTimeScale(1.0f);
    // 0.45 is still under the 0.5 delay; the next 0.1 brings the game time to about 0.55 and
    // passes it.
    Seconds(0.45);
    EXPECT_TRUE(h);
    Seconds(0.1);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    auto* root = GameObject::Create("template");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    auto* outside = Make("outside");
    auto* a = Make("a", root);
    auto* b = Make("b", child);
    // The three references cover both directions inside the hierarchy, a component on a child and
    // the child object itself, plus one target outside it. Only the inner ones may change in the
    // copy.
    a->peer = b;        // inside: remapped
    a->child = child;   // inside: remapped
    b->peer = outside;  // outside: kept
    a->value = 42;
    root->SetActive(false);  // an inactive template's copy wakes only when activated
    Take();

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Take().empty());
    auto* ca = copy->GetComponent<Recorder>();
    auto* cchild = copy->transform()->GetChild(0)->gameObject();
    auto* cb = cchild->GetComponent<Recorder>();
    EXPECT_EQ(ca->value, 42);
    // A plain field copy would still point at b in the template; the copy must refer to its own
    // child's component.
    EXPECT_EQ(ca->peer.Get(), cb);
    EXPECT_EQ(ca->child.Get(), cchild);
    EXPECT_EQ(cb->peer.Get(), outside);
    copy->SetActive(true);
    // Labels are copied too, so the copies log as "a" and "b". The parent's component finishes
    // waking and enabling before the child's begins.
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, InstantiateThroughComponentReturnsTheCopysComponent) {
    // A template root holds its components without waking them, so the label set below is already
    // in place when the copy wakes.
    auto* tmpl = Engine::Get().CreateTemplateRoot("prefab");
    auto* r = tmpl->AddComponent<Recorder>();
    r->label = "p";
    EXPECT_TRUE(Take().empty());  // templates never wake
    // Copies the whole object that owns r and returns the component matching r, already placed and
    // awake since the copy is not a template.
    Recorder* copy = Instantiate(r, Vec3(1, 2, 3), Quat::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, r);
    EXPECT_EQ(copy->transform()->position(), Vec3(1, 2, 3));
    EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, InstantiateThroughAComponentFindsItsCopyWhateverIsFlagged) {
    auto* go = GameObject::Create("t");
    auto* first = Make("first", go);
    auto* second = Make("second", go);
    Make("third", go);
    // Second moves from position 1 to position 0 in the copy, so finding the counterpart by its
    // original position would return third.
    Destroy(first);  // the copy leaves it out, so positions shift

    Recorder* copy = Instantiate(second);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->label, "second");
    EXPECT_NE(copy, second);
    // Two remain, second and third, because the flagged first was left out of this copy.
    EXPECT_EQ(copy->gameObject()->GetComponents<Recorder>().size(), 2u);
    // Asked for by name, a flagged component is copied: the call returns what it was asked for.
    Recorder* again = Instantiate(first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->label, "first");
    // The pending flag belongs to the original and is not carried over, or the copy would vanish
    // at the end of this frame.
    EXPECT_FALSE(again->isDestroyPending());
}

TEST_F(LifecycleTest, InstantiatingAnObjectFlaggedThisFrameCopiesWhatItHolds) {
    auto* root = GameObject::Create("t");
    auto* child = GameObject::Create("c");
    child->transform()->SetParent(root->transform());
    Make("a", root);
    Make("b", child);
    Frames(1);
    Take();
    // Flagging the root also dooms what it holds. The rule that leaves flagged parts out must not
    // apply here, or the copy would come out empty.
    Destroy(root);

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    Ref<GameObject> kept(copy);
    ASSERT_NE(copy->GetComponent<Recorder>(), nullptr);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_NE(copy->transform()->GetChild(0)->gameObject()->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(copy->isDestroyPending());
    Frames(1);
    EXPECT_TRUE(kept);
    // Copy and original share the name "t". Once the frame has torn the original down, the copy is
    // the only one left to find.
    EXPECT_EQ(GameObject::Find("t"), copy);
}

TEST_F(LifecycleTest, SceneLoadConstructsEverythingBeforeAnyWakeAndRespectsExecutionOrder) {
    // Lower orders wake first. The setting lives in the type registry and not in the fixture, so
    // the end of the test puts it back to 0.
    TypeRegistry::SetExecutionOrder<EarlyManager>(-100);
    int seen = 0;
    SceneManager::Register("Two", -1, [&](Scene&) {
        auto* reader = GameObject::Create("reader")->AddComponent<PeerReader>();
        auto* rec = Make("rec");
        rec->value = 7;
        // Assigned after AddComponent has returned. If the reader woke inside that call, as it
        // would outside a scene load, it would see an empty peer and record -2.
        reader->peer = rec;
        GameObject::Create("manager")->AddComponent<EarlyManager>();
    });
    // Reads the result inside the callback, which shows that the event comes after the wakes; its
    // log entry then places it between OnEnable and Start.
    auto sub = SceneManager::sceneLoaded().Add([&](Scene* s, LoadSceneMode) {
        seen = FindFirstObjectOfType<PeerReader>()->seen;
        g_calls.push_back("loaded:" + s->name());
    });
    SceneManager::LoadScene("Two");
    Frames(1);
    EXPECT_EQ(seen, 7);
    auto calls = Take();
    // Stops the test before the indexing below if the log is short. More entries are allowed,
    // since the frame may go on to update.
    ASSERT_GE(calls.size(), 5u);
    // The manager was created last but wakes first, which comes from its order of -100 and not
    // from the order of creation.
    EXPECT_EQ(calls[0], "manager.Awake");
    EXPECT_EQ(calls[1], "rec.Awake");
    EXPECT_EQ(calls[2], "rec.OnEnable");
    EXPECT_EQ(calls[3], "loaded:Two");
    EXPECT_EQ(calls[4], "rec.Start");
    // The callback holds references to locals of this test, so it has to be removed before they go
    // out of scope.
    SceneManager::sceneLoaded().Remove(sub);
    TypeRegistry::SetExecutionOrder<EarlyManager>(0);
}

TEST_F(LifecycleTest, SceneLoadIsDeferredAndKeepsKeptObjects) {
    SceneManager::Register("A", 0, [&](Scene&) { Make("inA"); });
    SceneManager::Register("B", 1, [&](Scene&) { Make("inB"); });
    SceneManager::LoadScene(0);
    Frames(1);
    auto* keeper = Make("keeper");
    // Marks the object to outlive scene changes; the load of B below must remove inA and leave
    // this one alone.
    DontDestroyOnLoad(keeper->gameObject());
    // Two Recorders exist at this point. The check that inA goes away relies on this search
    // returning the scene's own and not the keeper.
    Ref<Recorder> inA(FindFirstObjectOfType<Recorder>());
    Take();
    SceneManager::LoadScene("B");
    EXPECT_TRUE(inA);  // nothing happens before the frame ends
    Frames(1);
    EXPECT_FALSE(inA);
    EXPECT_TRUE(GameObject::Find("keeper"));
    EXPECT_TRUE(GameObject::Find("inB"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    // Reloading the same scene rebuilds it fresh.
    Ref<GameObject> inB(GameObject::Find("inB"));
    // Loading the active scene again is a real reload: the old inB must die and the builder must
    // run once more, not be skipped because B is already active.
    SceneManager::LoadScene("B");
    Frames(1);
    EXPECT_FALSE(inB);
    EXPECT_TRUE(GameObject::Find("inB"));
}

TEST_F(LifecycleTest, ABuildIndexBelongsToOneScene) {
    SceneManager::Register("Seventh", 7, [&](Scene&) { Make("seventh"); });
    // A taken index refuses the whole registration, so the name "Intruder" stays unknown too, and
    // the index keeps its first holder.
    SceneManager::Register("Intruder", 7, [&](Scene&) { Make("intruder"); });
    EXPECT_TRUE(log.Contains("Scene 'Intruder' cannot take build index 7: scene 'Seventh' has it"));
    EXPECT_FALSE(SceneManager::Exists("Intruder"));
    EXPECT_EQ(SceneManager::NameOfBuildIndex(7), "Seventh");
    // The holder may register again, at its index or another one, which frees the old one.
    SceneManager::Register("Seventh", 7, [&](Scene&) { Make("seventh"); });
    // Moving Seventh to 8 releases 7, which lets the second attempt by Intruder succeed.
    SceneManager::Register("Seventh", 8, [&](Scene&) { Make("seventh"); });
    SceneManager::Register("Intruder", 7, [&](Scene&) { Make("intruder"); });
    // Still one message in total: only the first attempt was refused.
    EXPECT_EQ(log.Count("Scene 'Intruder' cannot take"), 1);
    EXPECT_EQ(SceneManager::NameOfBuildIndex(7), "Intruder");
    // Scenes outside the build list share -1.
    SceneManager::Register("LooseA", -1, [](Scene&) {});
    SceneManager::Register("LooseB", -1, [](Scene&) {});
    EXPECT_TRUE(SceneManager::Exists("LooseB"));
}

namespace {
// Leaves an object behind when it goes, as effects spawned on destroy do.
Ref<GameObject> g_leftover;
// Creates an object in the middle of a teardown. The handle is kept in a global because the
// component that made the object is about to be gone.
class SpawnOnDestroy : public Component {
    ENGINE_COMPONENT(SpawnOnDestroy, "Tests.SpawnOnDestroy")
  public:
    void OnDestroy() override {
        auto* go = GameObject::Create("leftover");
        go->AddComponent<Recorder>()->label = "leftover";
        g_leftover = go;
    }
};
}  // namespace

// Objects made while a scene unloads belong to the dying scene: they go with it, and nothing
// is left pointing at the freed scene.
TEST_F(LifecycleTest, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    SceneManager::Register("A", 0,
                           [&](Scene&) { GameObject::Create("spawner")->AddComponent<SpawnOnDestroy>(); });
    SceneManager::Register("B", 1, [&](Scene&) { Make("inB"); });
    SceneManager::LoadScene("A");
    Frames(1);
    Take();
    SceneManager::LoadScene("B");
    Frames(1);
    // Asked after the load has completed, so an object that had slipped into scene B would be
    // found here.
    EXPECT_FALSE(GameObject::Find("leftover"));
    if (GameObject* left = g_leftover.Get()) {
        // Still around: tearing it down must not reach the freed scene.
        Destroy(left);
        Frames(1);
    }
    EXPECT_FALSE(g_leftover);
    V calls = Take();
    // The leftover must go through its own OnDestroy and not simply disappear with the scene's
    // memory; the count below adds that it must not have been updated first.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "leftover.OnDestroy"), calls.end());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "leftover.Update"), 0);
    // The new scene works normally afterwards.
    Ref<GameObject> inB(GameObject::Find("inB"));
    ASSERT_TRUE(inB);
    Destroy(inB.Get());
    Frames(1);
    EXPECT_FALSE(inB);
}

namespace {
// Replaces itself whenever it goes: the unload must still end.
class Respawner : public Component {
    ENGINE_COMPONENT(Respawner, "Tests.Respawner")
  public:
    void OnDestroy() override { GameObject::Create("again")->AddComponent<Respawner>(); }
};
}  // namespace

// Each destroyed Respawner makes the next, so clearing the scene until it is empty would never
// finish. The unload has to give up after a limited number of attempts, report it, drop what
// remains and still bring up the next scene.
TEST_F(LifecycleTest, AnUnloadThatKeepsMakingObjectsEnds) {
    SceneManager::Register("Loop", -1,
                           [&](Scene&) { GameObject::Create("first")->AddComponent<Respawner>(); });
    SceneManager::Register("Calm", -1, [&](Scene&) { Make("calm"); });
    SceneManager::LoadScene("Loop");
    Frames(1);
    SceneManager::LoadScene("Calm");
    Frames(1);
    EXPECT_TRUE(GameObject::Find("calm"));
    // The object left over when the unload gives up must not leak into the new scene.
    EXPECT_FALSE(GameObject::Find("again"));
    EXPECT_TRUE(log.Contains("Scene 'Loop': objects keep being made while it unloads"));
}

namespace {
// Removes a sibling component at once from its own OnDisable.
class SiblingRemover : public Component {
    // Removes another component immediately, which shrinks the object's component list while the
    // teardown is walking through it.
    ENGINE_COMPONENT(SiblingRemover, "Tests.SiblingRemover")
  public:
    Ref<Component> victim;
    void OnDisable() override { DestroyImmediate(victim.Get()); }
};
}  // namespace

// A hook that removes a sibling while its object is torn down must not make the teardown skip
// the components after it (they would stay in the frame's lists after being freed).
TEST_F(LifecycleTest, TeardownReachesEveryComponentWhenAHookRemovesOne) {
    GameObject* go = GameObject::Create("host");
    Recorder* first = Make("first", go);
    // The order on the object is first, remover, last. When the remover takes first out, last
    // slides down one place, and a walk by plain index would step over it.
    go->AddComponent<SiblingRemover>()->victim = first;
    Make("last", go);
    Frames(1);
    Take();
    Destroy(go);
    // The first frame ends with the teardown; the second would call Update on last if it were
    // still in the frame's lists.
    Frames(2);
    V calls = Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "last.OnDisable"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "last.OnDestroy"), calls.end());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "last.Update"), 0);
}

// A template destroyed by game code is built again on the next load, not read after it is freed.
TEST_F(LifecycleTest, ADestroyedTemplateIsBuiltAgainOnTheNextLoad) {
    // Counts builder runs: loading twice while the template lives must build once, and loading
    // after its destruction must build again.
    int builds = 0;
    Prefabs::Register("Tests/Crate", [&](GameObject& root) {
        ++builds;
        root.AddComponent<Recorder>()->label = "crate";
    });
    GameObject* first = Prefabs::Load("Tests/Crate");
    ASSERT_TRUE(first);
    // The second load returns the same object, so callers share one template and must copy it
    // rather than change it.
    EXPECT_EQ(Prefabs::Load("Tests/Crate"), first);
    DestroyImmediate(first);
    GameObject* second = Prefabs::Load("Tests/Crate");
    ASSERT_TRUE(second);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(second->isTemplate());
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndOthersStillRun) {
    // Created before "after", so that the throwing component has its turn first and the other one
    // has to run despite it.
    GameObject::Create("t")->AddComponent<Thrower>();
    Make("after");
    Frames(1);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(Take().back(), "after.Update");
}
