// Single instances: registration by waking, by the search and on demand; duplicates; kept
// instances and the scene-loaded notification; destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/singletons/scene_singleton.h"
#include "tests/kit/kit_fixture.h"

namespace {

using engine::GameObject;
using kit_tests::KitTest;
namespace text = kit::singleton_text;

class Manager : public kit::SceneSingleton<Manager> {
    ENGINE_COMPONENT(Manager, "KitTests.Manager")
  public:
    static inline int awakes = 0;
    int ownAwakes = 0;

  protected:
    void OnAwake() override {
        ++awakes;
        ++ownAwakes;
    }
};

// Kept across loads; records every scene-loaded call it hears.
class Account : public kit::SceneSingleton<Account> {
    ENGINE_COMPONENT(Account, "KitTests.Account")
  public:
    static inline std::vector<std::string> heard;
    static inline int awakes = 0;
    bool OrderDontDestroyOnLoad() const override { return true; }

  protected:
    void OnAwake() override { ++awakes; }
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode) override {
        heard.push_back(scene->name());
    }
};

// Replaces the waking hook itself, so waking does not register it.
class OwnWake : public kit::SceneSingleton<OwnWake> {
    ENGINE_COMPONENT(OwnWake, "KitTests.OwnWake")
  public:
    int wakes = 0;

  protected:
    void Awake() override { ++wakes; }
};

// Asks for the manager while the scene wakes, before the manager itself woke.
class EarlyAsker : public engine::Component {
    ENGINE_COMPONENT(EarlyAsker, "KitTests.EarlyAsker")
  public:
    static inline engine::Ref<Manager> found;

  protected:
    void Awake() override { found = Manager::GetInstance(); }
};

// Makes the kept account on demand while its scene wakes.
class AccountMaker : public engine::Component {
    ENGINE_COMPONENT(AccountMaker, "KitTests.AccountMaker")
  protected:
    void Awake() override { Account::GetOrCreateInstance(); }
};

class Lighter : public kit::TemplateSingleton<Lighter> {
    ENGINE_COMPONENT(Lighter, "KitTests.Lighter")
  public:
    static inline int awakes = 0;

  protected:
    void OnAwake() override { ++awakes; }
};

class SingletonTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        Manager::awakes = 0;
        Account::heard.clear();
        Account::awakes = 0;
        Lighter::awakes = 0;
        EarlyAsker::found = nullptr;
        engine::SceneManager::Register("Other", -1, [](engine::Scene&) { GameObject::Create("Plain"); });
    }
    void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(1);
    }
};

TEST_F(SingletonTest, FirstToWakeStaysAndTheDuplicateGoesSilently) {
    static engine::Ref<Manager> second;
    engine::SceneManager::Register("Two", -1, [](engine::Scene&) {
        GameObject::Create("First")->AddComponent<Manager>();
        second = GameObject::Create("Second")->AddComponent<Manager>();
    });
    Load("Two");
    EXPECT_EQ(Manager::GetInstance()->gameObject()->name(), "First");
    EXPECT_EQ(Manager::awakes, 1);  // the second's hook never ran
    EXPECT_FALSE(second);           // gone at the end of the load's frame
    EXPECT_EQ(log.Count(text::kSeekWarning), 0);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(SingletonTest, SearchRegistersWhatItFindsOnceAndLogsEveryMiss) {
    // None anywhere: a warning and an error on every call.
    EXPECT_EQ(OwnWake::GetInstance(), nullptr);
    EXPECT_EQ(OwnWake::GetInstance(), nullptr);
    EXPECT_EQ(log.Count(text::kSeekWarning), 2);
    EXPECT_EQ(log.Count(text::kNotFound), 2);
    EXPECT_FALSE(OwnWake::HasInstance());

    // A subclass with its own waking hook is not registered by waking, only by the search.
    log.Clear();
    auto* own = GameObject::Create("Own")->AddComponent<OwnWake>();
    EXPECT_EQ(own->wakes, 1);
    EXPECT_FALSE(OwnWake::HasInstance());
    EXPECT_EQ(OwnWake::GetInstance(), own);
    EXPECT_EQ(OwnWake::GetInstance(), own);
    EXPECT_EQ(log.Count(text::kSeekWarning), 1);
    EXPECT_EQ(log.Count(text::kNotFound), 0);
}

TEST_F(SingletonTest, CreateOnDemandNeverSearchesAndReturnsAWokenInstance) {
    // Before the search found the scene's own instance, a twin is made.
    auto* own = GameObject::Create("Own")->AddComponent<OwnWake>();
    OwnWake* made = OwnWake::GetOrCreateInstance();
    EXPECT_NE(made, own);
    EXPECT_EQ(OwnWake::GetInstance(), made);

    Manager* m = Manager::GetOrCreateInstance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "(singleton) KitTests.Manager");
    EXPECT_EQ(m->ownAwakes, 1);
    EXPECT_EQ(Manager::GetOrCreateInstance(), m);
    EXPECT_EQ(log.Count(text::kSeekWarning), 0);
}

TEST_F(SingletonTest, InstanceFoundBeforeItWokeStillRunsItsHookOnce) {
    engine::SceneManager::Register("Early", -1, [](engine::Scene&) {
        GameObject::Create("Asker")->AddComponent<EarlyAsker>();
        GameObject::Create("Manager")->AddComponent<Manager>();
    });
    Load("Early");
    ASSERT_TRUE(EarlyAsker::found);
    EXPECT_EQ(EarlyAsker::found->gameObject()->name(), "Manager");
    EXPECT_EQ(log.Count(text::kSeekWarning), 1);
    EXPECT_EQ(Manager::awakes, 1);
    Frames(2);
    EXPECT_NE(GameObject::Find("Manager"), nullptr);
}

TEST_F(SingletonTest, KeptInstanceLeavesItsParentAndHearsEveryLaterLoad) {
    engine::SceneManager::Register("Nested", -1, [](engine::Scene&) {
        auto* parent = GameObject::Create("Parent");
        auto* child = GameObject::Create("Account");
        child->transform()->SetParent(parent->transform());
        child->AddComponent<Account>();
    });
    Load("Nested");
    Account* a = Account::GetInstance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(a->gameObject()->scene()->isKeptScene());
    EXPECT_EQ(Account::heard, (std::vector<std::string>{"Nested"}));

    Load("Other");
    Load("Other");
    EXPECT_EQ(Account::GetInstance(), a);
    EXPECT_EQ(Account::heard, (std::vector<std::string>{"Nested", "Other", "Other"}));
    EXPECT_EQ(GameObject::Find("Parent"), nullptr);
    EXPECT_EQ(Account::awakes, 1);
}

// The rule: an instance made while a scene wakes hears that scene's load; one made after the load
// hears only later ones.
TEST_F(SingletonTest, InstanceMadeWhileASceneWakesHearsThatLoad) {
    engine::SceneManager::Register(
        "Maker", -1, [](engine::Scene&) { GameObject::Create("Maker")->AddComponent<AccountMaker>(); });
    Load("Maker");
    ASSERT_TRUE(Account::HasInstance());
    EXPECT_EQ(Account::heard, (std::vector<std::string>{"Maker"}));

    Account::GetInstance()->DestroySingleton();
    Frames(1);
    Account::GetOrCreateInstance();  // after the load, from game code
    EXPECT_TRUE(Account::heard.size() == 1);
    Load("Other");
    EXPECT_EQ(Account::heard, (std::vector<std::string>{"Maker", "Other"}));
}

TEST_F(SingletonTest, DestroyedKeptInstanceIsNotCalledOnLaterLoads) {
    Account* a = Account::GetOrCreateInstance();
    engine::Destroy(a->gameObject());  // as the way back to the hub does
    Frames(1);
    EXPECT_FALSE(Account::HasInstance());
    Load("Other");
    EXPECT_TRUE(Account::heard.empty());
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(SingletonTest, DestroySingletonLetsASameFrameReplacementRegister) {
    Manager* old = Manager::GetOrCreateInstance();
    old->DestroySingleton();
    EXPECT_FALSE(Manager::HasInstance());
    Manager* replacement = Manager::GetOrCreateInstance();
    EXPECT_NE(replacement, old);
    EXPECT_EQ(Manager::awakes, 2);
    Frames(1);
    EXPECT_EQ(Manager::GetInstance(), replacement);
    EXPECT_EQ(log.Count(text::kSeekWarning), 0);

    // On anything but the registered instance: an error and nothing else.
    auto* stray = GameObject::Create("Stray")->AddComponent<OwnWake>();
    stray->DestroySingleton();
    Frames(1);
    EXPECT_EQ(log.Count(text::kShouldNotBeCalled), 1);
    EXPECT_NE(GameObject::Find("Stray"), nullptr);
}

TEST_F(SingletonTest, TemplateSingletonKeepsTheFirstAndWarnsAboutTheRest) {
    auto* first = GameObject::Create("A")->AddComponent<Lighter>();
    GameObject::Create("B")->AddComponent<Lighter>();
    Frames(1);
    EXPECT_EQ(Lighter::GetInstance(), first);
    EXPECT_NE(GameObject::Find("B"), nullptr);
    EXPECT_EQ(log.Count(text::kDuplicate), 1);
    EXPECT_EQ(Lighter::awakes, 1);

    first->gameObject()->SetActive(false);
    engine::Destroy(first->gameObject());
    Frames(1);
    // The unregistered one is found by the search, without a warning.
    EXPECT_EQ(Lighter::GetInstance()->gameObject()->name(), "B");
    EXPECT_EQ(log.Count(text::kTemplateNotFound), 0);
}

}  // namespace
