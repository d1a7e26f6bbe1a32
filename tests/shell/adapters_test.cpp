// The network adapters against the simulated networks: banner at start-up, preload turns, the
// rewarded throttle, and one outcome per rewarded video in either event order.
#include <gtest/gtest.h>

#include "engine/platform/ads.h"
#include "shell/ad_adapters.h"
#include "shell/ads_all.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/my_ads.h"
#include "shell/shell_objects.h"
#include "tests/shell/shell_fixture.h"

namespace ads = engine::ads;
using shell::AdsAll;
using shell_tests::ShellTest;

namespace {

class Revivable : public engine::Component {
    ENGINE_COMPONENT(Revivable, "ShellTests.Revivable")
  public:
    int payouts = 0;
    int failures = 0;
};

// SetUp only prepares the simulated networks; each test calls Build() itself. That leaves room to
// change fill rates, close times or event order before the shell starts requesting ads.
class AdaptersTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (ads::Network n : {ads::Network::Primary, ads::Network::Secondary, ads::Network::Vendor}) {
            // The current settings are copied and three fields replaced, so the rest keep their
            // values. With these numbers a load takes 0.5 s, a rewarded video 3 s and an
            // interstitial 2 s, and the waits in the tests are chosen to outlast them.
            ads::NetworkSettings s = ads::Settings(n);
            s.loadDelay = 0.5;
            s.rewardedLength = 3;
            s.interstitialLength = 2;
            ads::SetSettings(n, s);
        }
    }

    // A failed ASSERT_TRUE here leaves only this helper, not the calling test, but the test is
    // still marked as failed.
    void Build() {
        shell::BuildShellServices();
        mediator = AdsAll::Instance;
        ASSERT_TRUE(mediator);
    }

    // A game at index 10 that counts what reaches it.
    Revivable* Game() {
        auto* g = engine::GameObject::Create("game")->AddComponent<Revivable>();
        // The lookups capture this Ref and call Get() whenever they run, instead of keeping the
        // raw pointer.
        engine::Ref<Revivable> ref(g);
        // Outcomes go to the hooks registered under the current index, so this value and the 10
        // passed to both registrations must stay equal; otherwise the counters would stay at 0.
        shell::MainAll::_indexGame = 10;
        shell::GameHooks::SetPayout<Revivable>(
            10, [ref] { return ref.Get(); }, [](Revivable& r) { ++r.payouts; });
        shell::GameHooks::SetFailure<Revivable>(
            10, [ref] { return ref.Get(); }, [](Revivable& r) { ++r.failures; });
        return g;
    }

    // The count is a running total, so tests that care about later requests first store a baseline
    // and compare against it.
    static int Calls(const char* service, const char* call) {
        return engine::platform::CountCalls(service, call);
    }

    engine::Ref<AdsAll> mediator;
};

}  // namespace

TEST_F(AdaptersTest, StartUpShowsTheBannerAndRequestsVideosButNoInterstitial) {
    Build();
    // The mediator silenced the console; the diagnostic taps still see every line.
    EXPECT_FALSE(engine::Log::Enabled());
    engine::Log::Info("still recorded");
    EXPECT_TRUE(log.Contains("still recorded"));
    Frames(2);
    auto calls = engine::platform::RecordedCalls("ads.primary");
    // A fatal check, because the lines below index up to calls[3]; with EXPECT_GE a short list
    // would be read past its end.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].call, "SetiOSAppPauseOnBackground");
    EXPECT_EQ(calls[1].call, "Initialize");
    EXPECT_EQ(calls[1].args, shell::DataGame::IDApp);
    EXPECT_EQ(calls[2].call, "BannerView.Create");
    EXPECT_NE(calls[2].args.find("Bottom"), std::string::npos);
    EXPECT_EQ(Calls("ads.primary", "BannerView.Show"), 1);
    EXPECT_EQ(Calls("ads.primary", "RewardedVideoAd.LoadAd"), 1);
    EXPECT_EQ(Calls("ads.secondary", "RewardedVideoAd.LoadAd"), 1);
    Seconds(2);
    ASSERT_EQ(ads::Banners().size(), 1u);
    EXPECT_TRUE(ads::Banners()[0].visible);
    EXPECT_FALSE(ads::Banners()[0].top);

    // The first interstitial requests come from the 30 s preload: first network, then second.
    Seconds(26);
    EXPECT_EQ(Calls("ads.primary", "InterstitialAd.Create"), 0);
    EXPECT_EQ(Calls("ads.secondary", "InterstitialAd.New"), 0);
    Seconds(3);
    EXPECT_EQ(Calls("ads.primary", "InterstitialAd.Create"), 1);
    EXPECT_EQ(Calls("ads.secondary", "InterstitialAd.New"), 0);
    Seconds(30);
    EXPECT_EQ(Calls("ads.secondary", "InterstitialAd.New"), 1);
    // The second network was asked moments ago and its load takes 0.5 s, so readiness is checked a
    // second later.
    Seconds(1);
    EXPECT_TRUE(AdsAll::PrimaryInterstitialReady());
    EXPECT_TRUE(AdsAll::SecondaryInterstitialReady());
    EXPECT_NE(engine::platform::RecordedCalls("ads.primary").back().args.find("SIMULATOR"),
              std::string::npos);
}

TEST_F(AdaptersTest, InterstitialGoesToTheFirstReadyNetworkInOrder) {
    Build();
    Seconds(3);  // the vendor's placements are ready; the first two networks have none
    const auto t0 = engine::Clock::Now();
    // Sets the wall clock to an offset from t0, not from the present moment: at(61) is 61 s after
    // t0 however much simulated time has run in between.
    auto at = [&](int s) {
        engine::Clock::SetNow(t0 + engine::TimeSpan{s * engine::DateTime::kTicksPerSecond});
    };
    at(0);
    mediator->ShowInterstitial();  // starts the clock
    // The interstitial gap is 60 s of wall clock. The call at 0 only stamps the clock, 61 is the
    // first pass, and 122 is again 61 s after that pass.
    at(61);
    mediator->ShowInterstitial();
    EXPECT_EQ(Events("Internstital", "ShowInterstitial", "EngineAds"), 1);
    ASSERT_TRUE(ads::Showing());
    EXPECT_EQ(ads::Showing()->network, ads::Network::Vendor);
    Seconds(3);  // it closes by itself

    // The first network is asked directly instead of waiting for its preload turn. The vendor
    // showed the previous ad, so the Primary result below proves that the first network comes
    // ahead of it once it is ready.
    shell::AdsPrimary::Instance->RequestInterstitial();
    Seconds(1);
    at(122);
    mediator->ShowInterstitial();
    EXPECT_EQ(Events("Internstital", "ShowInterstitial", "AdsPrimary"), 1);
    ASSERT_TRUE(ads::Showing());
    EXPECT_EQ(ads::Showing()->network, ads::Network::Primary);
}

TEST_F(AdaptersTest, RewardedThrottleAndTurns) {
    Build();
    Seconds(2);  // both videos of the start-up are loaded
    ASSERT_TRUE(AdsAll::PrimaryVideoReady());
    ASSERT_TRUE(AdsAll::SecondaryVideoReady());
    const int p0 = Calls("ads.primary", "RewardedVideoAd.LoadAd");
    const int s0 = Calls("ads.secondary", "RewardedVideoAd.New");
    // Both loaded: nothing to ask, only the turn flips.
    mediator->_timeRequestVideo = 10;
    mediator->RequestVideo();
    mediator->RequestVideo();
    EXPECT_EQ(mediator->_indexRequestVideo, 0);
    EXPECT_EQ(Calls("ads.primary", "RewardedVideoAd.LoadAd"), p0);
    EXPECT_EQ(Calls("ads.secondary", "RewardedVideoAd.New"), s0);

    // Show the second network's video (the first is busy being absent).
    shell::AdsPrimary::Instance->rewardBasedVideo.reset();
    ASSERT_FALSE(AdsAll::PrimaryVideoReady());
    mediator->_timeRequestVideo = 10;
    mediator->RequestVideo();  // turn 0, first network not loaded: ask it
    EXPECT_EQ(Calls("ads.primary", "RewardedVideoAd.LoadAd"), p0 + 1);
    EXPECT_EQ(mediator->_timeRequestVideo, 0);
    // The video just requested is dropped again, so the first network is still without one and
    // only the throttle can hold back the next two calls.
    shell::AdsPrimary::Instance->rewardBasedVideo.reset();
    mediator->RequestVideo();  // within 7 s: asks nobody
    mediator->RequestVideo();
    EXPECT_EQ(Calls("ads.primary", "RewardedVideoAd.LoadAd"), p0 + 1);
    EXPECT_EQ(Calls("ads.secondary", "RewardedVideoAd.New"), s0);
    // The request above put _timeRequestVideo back to 0, so 7.1 s is just enough to pass the 7 s
    // limit.
    Seconds(7.1);
    shell::AdsPrimary::Instance->rewardBasedVideo.reset();
    mediator->RequestVideo();  // turn 0 again, throttle over
    EXPECT_EQ(Calls("ads.primary", "RewardedVideoAd.LoadAd"), p0 + 2);

    // CheckVideoAvailable tops up under the same throttle.
    EXPECT_TRUE(mediator->CheckVideoAvailable());
    EXPECT_EQ(Calls("ads.primary", "RewardedVideoAd.LoadAd"), p0 + 2);
}

TEST_F(AdaptersTest, FirstNetworkVideoHasOneOutcomeInEitherEventOrder) {
    struct Case {
        bool rewardBeforeClose;
        // All four combinations of event order and early close. The expected result depends on
        // closedEarly alone: a full view gives 1 payout and 0 failures, an early close 0 and 1, in
        // either order.
        bool closedEarly;
    } cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "rewardBeforeClose " << c.rewardBeforeClose << " early " << c.closedEarly);
        // The framework has already run SetUp for the test, so each case first tears that down and
        // then starts afresh. The last SetUp is matched by the framework's own TearDown. Settings
        // must be changed after this pair, since SetUp writes them too.
        TearDown();
        SetUp();
        ads::NetworkSettings s = ads::Settings(ads::Network::Primary);
        s.rewardBeforeClose = c.rewardBeforeClose;
        // Closing after 1 s cuts the 3 s video short; a negative value lets it run to its end.
        s.userClosesAfter = c.closedEarly ? 1.0 : -1.0;
        ads::SetSettings(ads::Network::Primary, s);
        Build();
        Revivable* g = Game();
        Seconds(2);
        ASSERT_TRUE(AdsAll::PrimaryVideoReady());
        const int loads = Calls("ads.primary", "RewardedVideoAd.LoadAd");
        mediator->ShowVideo();
        EXPECT_EQ(Events("VideoRW", "Video", "AdsPrimary"), 1);
        ASSERT_TRUE(ads::Showing());
        Seconds(5);
        EXPECT_FALSE(ads::Showing());
        EXPECT_EQ(g->payouts, c.closedEarly ? 0 : 1);
        EXPECT_EQ(g->failures, c.closedEarly ? 1 : 0);
        // Only an increase is required, not an exact number, so further requests around the show
        // do not break the test.
        EXPECT_GT(Calls("ads.primary", "RewardedVideoAd.LoadAd"), loads);  // reloaded on close
    }
}

TEST_F(AdaptersTest, SecondNetworkPaysOnEveryCloseAndReloads) {
    ads::NetworkSettings s = ads::Settings(ads::Network::Secondary);
    // The same early close that counts as a failure on the first network is a payout on this one.
    s.userClosesAfter = 1.0;  // closed early
    ads::SetSettings(ads::Network::Secondary, s);
    Build();
    Revivable* g = Game();
    Seconds(2);
    ASSERT_TRUE(shell::SecondaryReward::_current->CheckVideoAvailable());
    const int news = Calls("ads.secondary", "RewardedVideoAd.New");
    // Shown through the adapter and not the mediator, so this network's video plays whatever the
    // other networks have ready.
    shell::SecondaryReward::_current->ShowRewardedVideo();
    EXPECT_FALSE(shell::SecondaryReward::_current->isLoaded);
    Seconds(3);
    EXPECT_EQ(g->payouts, 1);
    EXPECT_EQ(g->failures, 0);
    EXPECT_EQ(Calls("ads.secondary", "RewardedVideoAd.New"), news + 1);
    Seconds(1);
    EXPECT_TRUE(shell::SecondaryReward::_current->isLoaded);

    // A load asked for while the video shows does not lose that video's close.
    shell::SecondaryReward::_current->ShowRewardedVideo();
    shell::SecondaryReward::_current->LoadRewardedVideo();
    Seconds(3);
    EXPECT_EQ(g->payouts, 2);
    EXPECT_TRUE(shell::SecondaryReward::_current->isLoaded);
}

// A video watched to the end waits for the server: a refusal wins over the close's payout,
// whatever the order and the frames the two arrive in; one outcome per video.
TEST_F(AdaptersTest, SecondNetworkRefusedValidationFailsWhateverTheOrder) {
    struct Case {
        bool validated;
        bool validationBeforeClose;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "validated " << c.validated << " before close " << c.validationBeforeClose);
        TearDown();
        SetUp();
        ads::NetworkSettings s = ads::Settings(ads::Network::Secondary);
        s.serverRewardValidated = c.validated;
        s.rewardBeforeClose = c.validationBeforeClose;
        ads::SetSettings(ads::Network::Secondary, s);
        Build();
        Revivable* g = Game();
        Seconds(2);
        ASSERT_TRUE(shell::SecondaryReward::_current->CheckVideoAvailable());
        shell::SecondaryReward::_current->ShowRewardedVideo();
        Seconds(5);
        EXPECT_EQ(g->payouts, c.validated ? 1 : 0);
        EXPECT_EQ(g->failures, c.validated ? 0 : 1);
    }
    // The SDK's reports by hand, frames apart (the server answers late).
    struct Late {
        const char* name;
        std::vector<std::string> reports;  // one per frame
        int payouts, failures;
    } late[] = {{"closed, then refused", {"completed", "closed", "", "", "refused"}, 0, 1},
                {"refused, then closed", {"completed", "refused", "", "", "closed"}, 0, 1},
                {"closed, then validated", {"completed", "closed", "", "", "validated"}, 1, 0},
                {"closed early", {"closed", "", "", "refused"}, 1, 0}};
    for (const Late& c : late) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ads::NetworkSettings s = ads::Settings(ads::Network::Secondary);
        // 100 s is far longer than this case runs, so the video cannot end by itself and add its
        // own events to those raised by hand.
        s.rewardedLength = 100;  // the simulation itself stays quiet
        ads::SetSettings(ads::Network::Secondary, s);
        Build();
        Revivable* g = Game();
        Seconds(2);
        ASSERT_TRUE(shell::SecondaryReward::_current->CheckVideoAvailable());
        // Keeps hold of the very video that is shown. The adapter creates a new ad object after a
        // close, so reading rewardedVideoAd later could send the late reports to the wrong one.
        std::shared_ptr<ads::secondary::RewardedVideoAd> video =
            shell::SecondaryReward::_current->rewardedVideoAd;
        shell::SecondaryReward::_current->ShowRewardedVideo();
        for (const std::string& r : c.reports) {
            if (r == "completed") video->onCompleted.Raise();
            if (r == "closed") video->onClosed.Raise();
            if (r == "refused") video->onServerRewardFailed.Raise();
            if (r == "validated") video->onServerRewardSucceeded.Raise();
            Frames(1);
        }
        // Outcomes are delivered at the end of a frame, so the counters are read only after a
        // little more time.
        Frames(2);
        EXPECT_EQ(g->payouts, c.payouts);
        EXPECT_EQ(g->failures, c.failures);
    }
}

TEST_F(AdaptersTest, EngineNetworkSkippedFailsAndAFailedShowChangesNothing) {
    ads::NetworkSettings p = ads::Settings(ads::Network::Primary);
    p.fillRate = 0;  // the first two networks have no video
    ads::SetSettings(ads::Network::Primary, p);
    ads::NetworkSettings sec = ads::Settings(ads::Network::Secondary);
    sec.fillRate = 0;
    ads::SetSettings(ads::Network::Secondary, sec);
    ads::NetworkSettings v = ads::Settings(ads::Network::Vendor);
    // The close after 1 s of a 3 s video is what makes this network report a failure.
    v.userClosesAfter = 1.0;
    ads::SetSettings(ads::Network::Vendor, v);
    Build();
    Revivable* g = Game();
    Seconds(3);
    ASSERT_TRUE(AdsAll::EngineVideoReady());
    mediator->ShowVideo();
    EXPECT_EQ(Events("Internstital", "Video", "EngineAds"), 1);
    Seconds(3);
    EXPECT_EQ(g->failures, 1);
    EXPECT_EQ(g->payouts, 0);

    v.userClosesAfter = -1;
    v.showFails = true;
    ads::SetSettings(ads::Network::Vendor, v);
    // The first show used up the loaded video, so the failing show must wait until another is
    // ready.
    ASSERT_TRUE(Until([] { return AdsAll::EngineVideoReady(); }));
    shell::EngineAdsAdapter::Instance->ShowVideo();
    Seconds(1);
    EXPECT_TRUE(log.Contains("The ad failed to be shown."));
    // These are totals for the whole test: the 1 is the skipped video from above, and the failed
    // show adds neither a failure nor a payout.
    EXPECT_EQ(g->failures, 1);
    EXPECT_EQ(g->payouts, 0);
}

TEST_F(AdaptersTest, AReloadedStartSceneKeepsOneOfEachShellObject) {
    Build();
    shell::BuildShellCanvas();
    Frames(1);
    // Remembers the first mediator, so the check below can tell that the original survived and not
    // merely that one is left.
    engine::Ref<AdsAll> first = AdsAll::Instance;
    shell::BuildShellServices();  // as a second load of the start-up scene would
    shell::BuildShellCanvas();
    Frames(2);
    EXPECT_EQ(AdsAll::Instance.Get(), first.Get());
    EXPECT_EQ(engine::FindObjectsOfType<AdsAll>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<shell::AdsPrimary>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<shell::MyAds>().size(), 1u);
    int services = 0, canvases = 0;
    // Walks all loaded scenes and all their roots, so a leftover duplicate is counted wherever it
    // sits. Each name comparison adds 1 or 0.
    for (engine::Scene* scene : engine().LoadedScenes()) {
        for (engine::GameObject* root : scene->roots()) {
            services += root->name() == "ShellServices";
            canvases += root->name() == "ShellCanvas";
        }
    }
    EXPECT_EQ(services, 1);
    EXPECT_EQ(canvases, 1);
}
