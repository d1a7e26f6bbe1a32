/*
 * Exercises four kinds of singleton through small local types: one made on demand, one copied from
 * a registered prefab, one that must already be in the scene and one read from a JSON asset. The
 * tests ask a type for its Instance or Existing object, then check the pointer, the live objects
 * and the captured log. Each component type keeps its registration in a static `instance`; some
 * tests Reset it to get objects that are in the scene but unregistered. Frames are run where a
 * queued destruction must take effect before the next check.
 */
#include "main_game/flow/singletons.h"

#include <filesystem>
#include <fstream>

#include "tests/main_game/lumora_fixture.h"

using lumora_testing::LumoraTest;

namespace {

class MadeManager : public Lumora::Singletons::SingletonCreate<MadeManager> {
    ENGINE_COMPONENT(MadeManager, "Lumora.Tests.MadeManager")
};

class OtherManager : public Lumora::Singletons::SingletonCreate<OtherManager> {
    ENGINE_COMPONENT(OtherManager, "Lumora.Tests.OtherManager")
};

class LoadedManager : public Lumora::Singletons::SingletonLoad<LoadedManager> {
    ENGINE_COMPONENT(LoadedManager, "Lumora.Tests.LoadedManager")

  public:
    // Starts at 0, so the 7 seen in the load test can only have come from the prefab.
    int setting = 0;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("setting", setting);
    }
};

class SceneOnly : public Lumora::Singletons::SingletonScene<SceneOnly> {
    ENGINE_COMPONENT(SceneOnly, "Lumora.Tests.SceneOnly")
};

struct TestAsset : Lumora::Singletons::SingletonAsset<TestAsset> {
    // The asset test expects the file and the log line to use only the last part, TestAsset, not
    // this dotted name.
    static constexpr const char* kFullName = "Lumora.Tests.TestAsset";
    // Differs from the 42 in the test's file, so reading 42 proves the file was parsed.
    int value = 1;
    void Reflect(engine::Reflector& r) { r("value", value); }
};

}  // namespace

TEST_F(LumoraTest, CreateMakesOneNamedObjectOnDemand) {
    engine::Application::SetFlags(false, true, true);  // a debug build
    MadeManager* m = MadeManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "MadeManager");
    EXPECT_EQ(MadeManager::Instance(), m);
    EXPECT_EQ(engine::FindObjectsOfType<MadeManager>().size(), 1u);
    EXPECT_EQ(log.Count("SingletonCreate: Create MadeManager"), 1);
    EXPECT_EQ(MadeManager::classnameWithoutNamespace(), "MadeManager");
    // Registrations are per closed type.
    EXPECT_NE(OtherManager::Instance(), nullptr);
    EXPECT_EQ(MadeManager::Instance(), m);
}

TEST_F(LumoraTest, InstanceKeepsTheFirstOfSeveralAndDestroysTheRest) {
    std::vector<MadeManager*> made;
    engine::SceneManager::Register("Managers", -1, [&](engine::Scene&) {
        for (int i = 0; i < 3; ++i)
            made.push_back(engine::GameObject::Create("M" + std::to_string(i))->AddComponent<MadeManager>());
    });
    // Built with waking suppressed, so each wakes at load and the later ones remove themselves.
    engine::SceneManager::LoadScene("Managers");
    Frames(2);
    // Three copies give two reports: M0 registers first, then M1 and M2 each find the place taken.
    EXPECT_EQ(log.Count("More than 1 singleton exists: Lumora.Tests.MadeManager"), 2);
    EXPECT_EQ(MadeManager::Instance()->gameObject()->name(), "M0");
    EXPECT_EQ(engine::FindObjectsOfType<MadeManager>().size(), 1u);
}

TEST_F(LumoraTest, InstanceFindsSeveralUnregisteredOnesAndLogsOnce) {
    // Each wakes into an empty registration (as objects of a scene do before the type is used).
    auto* a = engine::GameObject::Create("A")->AddComponent<MadeManager>();
    // With the registration emptied, B wakes as if it were the first. Otherwise B would report
    // itself and queue its own object for destruction, as in the duplicate test below.
    MadeManager::instance.Reset();
    engine::GameObject::Create("B")->AddComponent<MadeManager>();
    // Emptied again so that Instance has to search the scene and meets both A and B.
    MadeManager::instance.Reset();
    auto* off = engine::GameObject::Create("Off");
    off->SetActive(false);
    off->AddComponent<MadeManager>();  // inactive: never found
    log.Clear();

    EXPECT_EQ(MadeManager::Instance(), a);
    EXPECT_EQ(log.Count("More than 1 singleton exists: Lumora.Tests.MadeManager"), 1);
    // B is only marked by the lookup; it leaves the scene once a frame has run.
    Frames(1);
    EXPECT_NE(engine::GameObject::Find("A"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("B"), nullptr);
    EXPECT_FALSE(off->isDestroyPending());
}

TEST_F(LumoraTest, DuplicateDestroysItsOwnObjectWhenItWakes) {
    MadeManager* first = MadeManager::Instance();
    auto* dup = engine::GameObject::Create("Dup");
    dup->AddComponent<MadeManager>();
    EXPECT_EQ(log.Count("More than 1 singleton exists: Lumora.Tests.MadeManager"), 1);
    // Destruction is deferred, so the object still exists here and only its pending flag can be
    // checked.
    EXPECT_TRUE(dup->isDestroyPending());
    EXPECT_EQ(MadeManager::Instance(), first);
}

TEST_F(LumoraTest, ExistingFindsButNeverCreates) {
    EXPECT_EQ(MadeManager::Existing(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<MadeManager>().size(), 0u);
    // A miss through Existing is silent, unlike a miss through Instance on the scene-only type.
    EXPECT_EQ(log.lines().size(), 0u) << log.Dump();

    auto* live = engine::GameObject::Create("Live")->AddComponent<MadeManager>();
    MadeManager::instance.Reset();  // in the scene but not registered yet
    EXPECT_EQ(MadeManager::Existing(), live);
    EXPECT_EQ(MadeManager::Instance(), live);

    // Destroys at once rather than at the end of a frame, so the next lookup already meets a dead
    // registration.
    engine::DestroyImmediate(live->gameObject());
    EXPECT_EQ(MadeManager::Existing(), nullptr);  // gone: stays gone
    EXPECT_EQ(engine::FindObjectsOfType<MadeManager>().size(), 0u);
}

TEST_F(LumoraTest, DestroyedInstanceIsLookedUpAgain) {
    MadeManager* first = MadeManager::Instance();
    engine::DestroyImmediate(first->gameObject());
    // The registration still refers to the destroyed object; Instance must notice that and make a
    // new one instead of handing it back.
    MadeManager* second = MadeManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<MadeManager>().size(), 1u);
}

TEST_F(LumoraTest, LoadCopiesTheTemplateOrLogsItsPath) {
    // With no prefab registered the result is null. The miss is not remembered: the same call
    // succeeds once the prefab exists.
    EXPECT_EQ(LoadedManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("SingletonLoad: no singleton template at Singletons/LoadedManager"));

    engine::Prefabs::Register("Singletons/LoadedManager", [](engine::GameObject& root) {
        root.AddComponent<LoadedManager>()->setting = 7;
    });
    LoadedManager* m = LoadedManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->setting, 7);
    EXPECT_EQ(m->gameObject()->name(), "LoadedManager");
    // What comes back is a live copy, not the prefab's own template object.
    EXPECT_FALSE(m->gameObject()->isTemplate());
    EXPECT_EQ(LoadedManager::Instance(), m);
}

TEST_F(LumoraTest, SceneKindNeverCreates) {
    EXPECT_EQ(SceneOnly::Instance(), nullptr);
    EXPECT_EQ(log.Count("Could not find singleton of type: Lumora.Tests.SceneOnly"), 1);
    EXPECT_EQ(engine::FindObjectsOfType<SceneOnly>().size(), 0u);
    auto* s = engine::GameObject::Create("S")->AddComponent<SceneOnly>();
    EXPECT_EQ(SceneOnly::Instance(), s);
}

TEST_F(LumoraTest, AssetLoadsFromTheResourceRootByBareName) {
    namespace fs = std::filesystem;
    // The assets root is process-wide, so the old value is kept and put back at the end.
    const std::string oldRoot = engine::Resources::AssetsRoot();
    const fs::path root = fs::path(dataDir()) / "assets";
    fs::create_directories(root);
    engine::Resources::SetAssetsRoot(root.string());
    TestAsset::SetInstance(nullptr);

    EXPECT_EQ(TestAsset::Instance(), nullptr);
    EXPECT_EQ(log.Count("Could not find singleton asset TestAsset"), 1);

    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next lookup reads it.
    std::ofstream(root / "TestAsset.json") << R"({"value": 42})";
    ASSERT_NE(TestAsset::Instance(), nullptr);
    EXPECT_EQ(TestAsset::Instance()->value, 42);
    EXPECT_EQ(TestAsset::Instance(), TestAsset::Instance());

    engine::Resources::SetAssetsRoot(oldRoot);
    // Drops the asset read from the test folder so that no later lookup returns it.
    TestAsset::SetInstance(nullptr);
}
