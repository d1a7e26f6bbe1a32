// The framework's ad layer: its interstitial cap over a settable wall clock in front of the
// mediator, a rewarded end reported twice, the call manager's forwarding and the selectors.
#include <gtest/gtest.h>

#include "shell/ads_all.h"
#include "shell/ads_call/ads_manager.h"
#include "tests/framework/framework_fixture.h"
#include "tests/shell/shell_fixture.h"

using KivAds::AdsCallManager;
using KivAds::AdsManager;

// A network caller that records what it is asked.
class RecordingCaller : public KivAds::AdsCaller {
    ENGINE_COMPONENT(RecordingCaller, "Tests.RecordingCaller")
  public:
    std::string calls;
    void ShowInterstitial() override { calls += "interstitial "; }
    void ShowRewardedAd() override { calls += "rewarded "; }
    void Initialize() override { calls += "init "; }
    void Terminate() override { calls += "terminate "; }
};

namespace {

class AdsCallTest : public shell_tests::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        framework_tests::ResetFrameworkStatics();
    }
    void TearDown() override {
        framework_tests::ResetFrameworkStatics();
        ShellTest::TearDown();
    }
    void At(double seconds) {
        engine::Clock::SetNow(base + engine::TimeSpan{static_cast<int64_t>(seconds * 1e7)});
    }
    AdsManager* Manager(std::function<void(AdsManager&)> configure = {}) {
        engine::GameObject* go = engine::GameObject::Create("AdsManager");
        go->SetActive(false);
        auto* m = go->AddComponent<AdsManager>();
        if (configure) configure(*m);
        go->SetActive(true);
        return m;
    }

    engine::DateTime base = engine::DateTime::FromDate(2026, 1, 1, 12, 0, 0);
};

TEST_F(AdsCallTest, CapCountsEveryOpportunityAndPassesOnlyAfterItsGap) {
    At(0);
    auto* mediator = engine::GameObject::Create("AdsAll")->AddComponent<shell::AdsAll>();
    auto* m = Manager();  // its clock starts as it wakes
    struct Step {
        double at;
        int count;      // opportunities since the last pass, afterwards
        int forwarded;  // calls the mediator has had, afterwards
    };
    const Step steps[] = {
        {10, 1, 0},        {59.9, 2, 0},  // the first gap is 60 s from the wake
        {60, 0, 1},                       // passes: the mediator's first call only stamps its clock
        {70, 1, 1},                       // 10 s later: the later gap is 30 s, only counted
        {90, 0, 2},                       // passes; the mediator still holds it under its own 60 s
        {90 - 3600, 1, 2},                // the clock set back an hour: nothing passes
    };
    for (const Step& s : steps) {
        At(s.at);
        m->NotifyInterstitialPlacementOpportunity();
        EXPECT_EQ(m->InterstitialOpportunityCount(), s.count) << "at " << s.at;
        EXPECT_EQ(mediator->interstitialOpportunityCount, s.forwarded) << "at " << s.at;
    }
    EXPECT_FALSE(AdsManager::FirstInterstitial());
    EXPECT_EQ(engine::Prefs::GetInt("AdsManager_FirstInterstitial", 1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("AdsManager_FirstInterstitial8", 1), 1);  // the mediator's own flag
    EXPECT_EQ(Events("Internstital", "ShowInterstitial"), 0);

    // A later run: its first gap is the shorter one, and a frequency of two needs two chances.
    engine::DestroyImmediate(m->gameObject());
    At(1000);
    auto* next = Manager([](AdsManager& a) { a.interstitialFrequency = 2; });
    At(1031);
    next->NotifyInterstitialPlacementOpportunity();
    EXPECT_EQ(next->InterstitialOpportunityCount(), 1);
    next->NotifyInterstitialPlacementOpportunity();
    EXPECT_EQ(next->InterstitialOpportunityCount(), 0);
    // Far past the mediator's own gap: this one passes there too (no network is ready here).
    EXPECT_EQ(mediator->interstitialOpportunityCount, 0);
    EXPECT_EQ(Events("Internstital", "ShowInterstitial"), 1);
}

TEST_F(AdsCallTest, TestModeForwardsEveryOpportunityToTheMediatorsOwnCap) {
    At(0);
    auto* mediator = engine::GameObject::Create("AdsAll")->AddComponent<shell::AdsAll>();
    auto* m = Manager([](AdsManager& a) { a.debug_testInterstitial = true; });
    for (double t : {0.0, 1.0, 2.0, 61.0}) {
        At(t);
        m->NotifyInterstitialPlacementOpportunity();
    }
    EXPECT_EQ(log.Count("AdsManager : interstitial opportunity passed on"), 4);
    // The mediator stamped its clock on the first and let only the one 61 s later pass.
    EXPECT_EQ(Events("Internstital", "ShowInterstitial"), 1);
    EXPECT_EQ(mediator->_countToShowMyAds, 1);
}

TEST_F(AdsCallTest, RewardedEndReportedTwicePaysTheCallerOnce) {
    auto* callGo = engine::GameObject::Create("Calls");
    auto* calls = callGo->AddComponent<AdsCallManager>();
    engine::GameObject* callerGo = engine::GameObject::Create("Caller");
    auto* caller = callerGo->AddComponent<RecordingCaller>();
    callerGo->AddComponent<KivAds::AdsCallerSelector_Always>();
    auto* m = Manager();
    Frames(1);  // the selector picks its caller at start
    ASSERT_EQ(calls->Caller(), caller);

    int paid = 0, raised = 0;
    AdsManager::onRewardedAdEnd.Add([&](bool) { ++raised; });
    At(10);
    m->NotifyInterstitialPlacementOpportunity();
    m->ShowRewardedAd([&](bool success) { paid += success; });
    EXPECT_TRUE(m->isRewardedVideoInProgress());
    caller->NotifyRewardAdEnd(true);
    caller->NotifyRewardAdEnd(true);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(m->InterstitialOpportunityCount(), 0);
    EXPECT_EQ(caller->calls, "init rewarded ");
    EXPECT_TRUE(log.Contains("AdsCallManager : ShowRewardedAd"));
    EXPECT_EQ(log.Count("AdsCallManager : OnRewardedAdEnd True"), 2);
}

TEST_F(AdsCallTest, CallManagerForwardsToTheSelectedCallerOnly) {
    auto* calls = engine::GameObject::Create("Calls")->AddComponent<AdsCallManager>();
    EXPECT_FALSE(calls->InterstitialAvailable());  // none selected: false, nothing forwarded
    calls->ShowInterstitial();
    calls->ShowBanner(true);
    EXPECT_TRUE(log.Contains("AdsCallManager : ShowBanner True"));
    auto* a = engine::GameObject::Create("A")->AddComponent<RecordingCaller>();
    auto* b = engine::GameObject::Create("B")->AddComponent<RecordingCaller>();
    calls->Select(a);
    calls->ShowInterstitial();
    calls->Select(b);
    EXPECT_TRUE(calls->RewardedAdAvailable());  // the base caller's answer
    EXPECT_EQ(a->calls, "init interstitial terminate ");
    EXPECT_EQ(b->calls, "init ");
    engine::GameObject::Create("Second")->AddComponent<AdsCallManager>();
    Frames(1);
    EXPECT_EQ(AdsCallManager::Instance(), calls);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
}

TEST_F(AdsCallTest, SelectorsByPlatform) {
    using Platform = engine::RuntimePlatform;
    struct Case {
        std::vector<Platform> list;
        bool invert;
        bool selects;
    };
    engine::Application::SetPlatform(Platform::Android);
    for (const Case& c :
         {Case{{}, false, false}, Case{{}, true, true}, Case{{Platform::Android}, false, true},
          Case{{Platform::Android}, true, false}, Case{{Platform::IPhonePlayer}, false, false}}) {
        auto* s =
            engine::GameObject::Create("S")->AddComponent<KivAds::AdsCallerSelector_ByRuntimePlatform>();
        s->runtimePlatforms = c.list;
        s->invert = c.invert;
        EXPECT_EQ(s->ShouldSelect(), c.selects) << c.list.size() << " " << c.invert;
    }
    // A selector whose object holds no caller selects nothing.
    auto* calls = engine::GameObject::Create("Calls")->AddComponent<AdsCallManager>();
    engine::GameObject::Create("Lonely")->AddComponent<KivAds::AdsCallerSelector_Always>();
    Frames(1);
    EXPECT_EQ(calls->Caller(), nullptr);
    EXPECT_FALSE(log.Contains("AdsCallManager : Select"));
}

TEST_F(AdsCallTest, NoMediatorOrCallManagerOnlyWarns) {
    auto* m = Manager([](AdsManager& a) { a.debug_testInterstitial = true; });
    m->NotifyInterstitialPlacementOpportunity();
    m->ShowBanner(false);
    EXPECT_FALSE(m->RewardedAdAvailable());
    m->ShowRewardedAd([](bool) {});
    EXPECT_TRUE(log.Contains("AdsManager: no AdsAll"));
    EXPECT_TRUE(log.Contains("AdsManager: no AdsCallManager"));
    EXPECT_EQ(log.Errors(), 0);
    Manager();  // a second manager removes itself with the warning
    EXPECT_TRUE(log.Contains("A singleton can only be instantiated once!"));
}

}  // namespace
