// The simulated ad networks: timing on the virtual real clock, callbacks on SDK threads, rewards.
#include "engine/platform/ads.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/services.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace engine::ads;
using testing_support::EngineTest;

namespace {

// What handlers saw: event names in order, and whether any ran on the main thread.
struct Trace {
    // Handlers add events on SDK threads while the test takes them on the main thread, so the list
    // is touched only under this lock. The two counters are atomic because Add changes them before
    // locking.
    std::mutex m;
    std::vector<std::string> events;
    std::atomic<int> onMain{0};
    std::atomic<int> offMain{0};

    // The handler keeps its own copy of the name but only a pointer to this Trace, which therefore
    // has to outlive the handler's calls.
    std::function<void()> Note(std::string name) {
        return [this, name] { Add(name); };
    }
    void Add(const std::string& name) {
        (MainThread::isMainThread() ? onMain : offMain)++;
        std::lock_guard lock(m);
        events.push_back(name);
    }
    // Empties the list as it returns it, so each check sees only what has happened since the one
    // before.
    std::vector<std::string> Take() {
        std::lock_guard lock(m);
        return std::exchange(events, {});
    }
};

class AdsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Fixed times for all three networks: 1 s to load, 5 s for an interstitial, 10 s for a
        // rewarded ad. The waits in the tests, such as 1.05, 5.05 and 10.1 s, are these plus a
        // small margin.
        for (Network n : {Network::Primary, Network::Secondary, Network::Vendor}) {
            NetworkSettings s;  // the defaults, whatever the config file says
            s.loadDelay = 1.0;
            s.interstitialLength = 5.0;
            s.rewardedLength = 10.0;
            SetSettings(n, s);
        }
    }
    // Frames until `done` holds; false after `maxFrames`.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 3600) {
        // The condition is checked before each frame, so no frame runs if it already holds. At 60
        // frames a second the default limit is a minute of virtual time.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        // The last frame may have brought the change, so look once more.
        return done();
    }
    // Edits a copy of the current settings and puts it back, so fields that the edit leaves alone
    // keep their values, including those from earlier calls in the same test.
    void Configure(Network n, const std::function<void(NetworkSettings&)>& edit) {
        NetworkSettings s = Settings(n);
        edit(s);
        SetSettings(n, s);
    }
    Trace trace;
};

// Handlers are attached before any load, so the first event is not missed. The error text becomes
// part of the event name, which lets a test compare it along with the order. The handlers refer to
// the given Trace, so it must live as long as they can be called.
std::shared_ptr<primary::RewardedVideoAd> PrimaryRewarded(Trace& t) {
    auto rv = primary::RewardedVideoAd::Instance();
    rv->onLoaded += t.Note("loaded");
    rv->onFailedToLoad += [&t](const primary::AdError& e) { t.Add("failed:" + e.message); };
    rv->onOpening += t.Note("opening");
    rv->onRewarded += [&t](const primary::Reward&) { t.Add("rewarded"); };
    rv->onClosed += t.Note("closed");
    return rv;
}

// A shell-like adapter: SDK handlers only post; the component's state changes on the main loop.
class PayoutProbe : public Component {
    ENGINE_COMPONENT(PayoutProbe, "Tests.PayoutProbe")
  public:
    int payouts = 0;
    int paidInFrame = -1;
    // Written on the SDK thread and read by the test, hence atomic. The two fields above are plain
    // because the posted call changes them on the main loop.
    std::atomic<int> reportedInFrame{-1};
    void Attach(const std::shared_ptr<primary::RewardedVideoAd>& rv) {
        // The posted call runs later and goes through this reference, so if the component is gone
        // by then, Get gives null and nothing is paid.
        Ref<PayoutProbe> self(this);
        rv->onRewarded += [this, self](const primary::Reward&) {
            reportedInFrame = static_cast<int>(platform::Services::Get()->frame());
            MainThread::Post([self] {
                if (PayoutProbe* p = self.Get()) {
                    ++p->payouts;
                    p->paidInFrame = Time::frameCount();
                }
            });
        };
    }
};

}  // namespace

TEST_F(AdsTest, CallbacksComeOffThreadAndReachGameCodeOnTheMainLoop) {
    auto rv = PrimaryRewarded(trace);
    auto* probe = GameObject::Create("adapter")->AddComponent<PayoutProbe>();
    probe->Attach(rv);

    rv->LoadAd(primary::AdRequest{}, "unit-rv");
    EXPECT_FALSE(rv->isLoaded());
    // 60 frames make one second, so one frame short of the load delay the ad must not be ready.
    Frames(59);
    EXPECT_FALSE(rv->isLoaded());
    Frames(1);  // 1 s of real time
    EXPECT_TRUE(rv->isLoaded());
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"loaded"});

    rv->Show();
    ASSERT_TRUE(FramesUntil([&] { return probe->reportedInFrame >= 0; }));
    // Read once, so that the frame of the report can be compared with the frame of the payout
    // after more frames have run.
    int reported = probe->reportedInFrame;
    // Reported at the end of that frame, seen by game code in the next one.
    EXPECT_EQ(probe->payouts, 0);
    Frames(1);
    EXPECT_EQ(probe->payouts, 1);
    EXPECT_EQ(probe->paidInFrame, reported + 1);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"opening", "rewarded", "closed"}));
    EXPECT_EQ(trace.onMain, 0);
    EXPECT_GT(trace.offMain, 0);
}

TEST_F(AdsTest, RewardedClosedEarlyPaysNothing) {
    // Three seconds is well before the rewarded ad's 10 s, so the reward is never earned.
    Configure(Network::Primary, [](NetworkSettings& s) { s.userClosesAfter = 3; });
    auto rv = PrimaryRewarded(trace);
    rv->LoadAd(primary::AdRequest{}, "unit-rv");
    ASSERT_TRUE(FramesUntil([&] { return rv->isLoaded(); }));
    // Drops the "loaded" event, so the next check starts with the show.
    trace.Take();
    rv->Show();
    // Checked just before and just after the 3 s mark: still showing at 2.9, gone at 3.1.
    Seconds(2.9);
    ASSERT_TRUE(Showing());
    Seconds(0.2);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"opening", "closed"}));
    // Runs well past the ad's full length, to prove that the reward is not merely late.
    Seconds(20);
    EXPECT_EQ(trace.Take(), std::vector<std::string>{});

    // Closed by a call (the user's close button) before the end: the same.
    Configure(Network::Primary, [](NetworkSettings& s) { s.userClosesAfter = -1; });
    // With the automatic close off again, the ad is still up at 5 s and only the call below ends
    // it. The trace is not emptied after this load, so "loaded" leads the expected list.
    rv->LoadAd(primary::AdRequest{}, "unit-rv");
    ASSERT_TRUE(FramesUntil([&] { return rv->isLoaded(); }));
    rv->Show();
    Seconds(5);
    EXPECT_TRUE(CloseShowingAd());
    // The close is reported to the handlers during a frame, so one has to run before the trace is
    // read.
    Frames(1);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdsTest, RewardAndCloseComeInTheConfiguredOrder) {
    struct Case {
        bool rewardBeforeClose;
        bool autoClose;
        std::vector<std::string> expected;
    } cases[] = {
        {true, true, {"opening", "rewarded", "closed"}},
        {false, true, {"opening", "closed", "rewarded"}},
        // The ad waits for the user: the reward is due at the end of its length, or with the close.
        {true, false, {"opening", "rewarded", "closed"}},
        {false, false, {"opening", "closed", "rewarded"}},
    };
    auto rv = PrimaryRewarded(trace);
    for (const Case& c : cases) {
        Configure(Network::Primary, [&](NetworkSettings& s) {
            s.rewardBeforeClose = c.rewardBeforeClose;
            s.autoClose = c.autoClose;
        });
        // A show uses up the loaded ad, so every case loads again.
        rv->LoadAd(primary::AdRequest{}, "unit-rv");
        ASSERT_TRUE(FramesUntil([&] { return rv->isLoaded(); }));
        trace.Take();
        rv->Show();
        Seconds(10.1);
        // Without the automatic close the ad stays up after its 10 s, marked as watched. With
        // rewardBeforeClose off, the reward then has to come after the close made here.
        if (!c.autoClose) {
            ASSERT_TRUE(Showing());
            EXPECT_TRUE(Showing()->watchedToEnd);
            CloseShowingAd();
            Frames(1);
        }
        EXPECT_FALSE(Showing());
        EXPECT_EQ(trace.Take(), c.expected) << c.rewardBeforeClose << c.autoClose;
    }
}

TEST_F(AdsTest, LoadsFailByFillRateWithTheConfiguredError) {
    Configure(Network::Primary, [](NetworkSettings& s) {
        // A fill rate of 0 makes every load fail, after the same 1 s delay that a successful one
        // takes.
        s.fillRate = 0;
        s.failureError = "Network Error";
    });
    auto rv = PrimaryRewarded(trace);
    rv->LoadAd(primary::AdRequest{}, "unit-rv");
    Seconds(1.05);
    EXPECT_FALSE(rv->isLoaded());
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"failed:Network Error"});
    // Showing an ad that failed to load must leave the screen free.
    rv->Show();
    Frames(2);
    EXPECT_FALSE(Showing());

    // A fill rate between: the same seed gives the same fills.
    auto fills = [&] {
        // Applied at the start of each run with the same seed. The two strings can only match if
        // the draws start over here instead of carrying on from the previous run.
        Configure(Network::Secondary, [](NetworkSettings& s) {
            s.fillRate = 0.5;
            s.seed = 7;
            s.loadDelay = 0;
        });
        std::string out;
        for (int i = 0; i < 16; ++i) {
            // A new ad for each draw gives 16 separate loads. With no load delay, one frame is
            // enough to know the result.
            auto ad = secondary::InterstitialAd::Create("p");
            ad->LoadAd();
            Frames(1);
            out += ad->isValid() ? '1' : '0';
        }
        return out;
    };
    std::string first = fills();
    EXPECT_EQ(first, fills());
    // Both outcomes must occur, otherwise a rate that always or never fills would pass the
    // comparison above.
    EXPECT_NE(first.find('0'), std::string::npos);
    EXPECT_NE(first.find('1'), std::string::npos);
}

TEST_F(AdsTest, OneAdCoversTheGameAtATimeAndInterstitialsAreOneShot) {
    auto first = primary::InterstitialAd::Create("unit-i");
    first->onOpening += trace.Note("opening");
    first->onClosed += trace.Note("closed");
    first->onLeavingApplication += trace.Note("leaving");
    auto second = secondary::InterstitialAd::Create("placement-i");
    second->Register(GameObject::Create("ads"));
    first->LoadAd(primary::AdRequest{});
    second->LoadAd();
    // Both ads must be ready first, so that the second one's refusal below can only come from the
    // screen being taken.
    ASSERT_TRUE(FramesUntil([&] { return first->isLoaded() && second->isValid(); }));

    first->Show();
    EXPECT_FALSE(second->Show());  // the game is covered already
    auto showing = Showing();
    ASSERT_TRUE(showing);
    EXPECT_EQ(showing->network, Network::Primary);
    EXPECT_EQ(showing->kind, AdKind::Interstitial);
    EXPECT_EQ(showing->unitId, "unit-i");
    // The load is spent as soon as the ad is shown, not when it closes.
    EXPECT_FALSE(first->isLoaded());
    // A click reports "leaving" but does not close the ad, which runs on to its 5 s.
    EXPECT_TRUE(ClickShowingAd());
    Seconds(5.05);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"opening", "leaving", "closed"}));

    // Used up: loading the same object again does nothing.
    first->LoadAd(primary::AdRequest{});
    // Twice the load delay, so a second load would have finished by now if it had been accepted.
    Seconds(2);
    EXPECT_FALSE(first->isLoaded());

    // The refused Show did not use this ad up, so it can be shown without loading again.
    EXPECT_TRUE(second->Show());
    EXPECT_FALSE(second->isValid());
    second->Dispose();
    EXPECT_FALSE(Showing());  // disposing takes the ad off the screen, without events
}

TEST_F(AdsTest, SecondNetworkRewardedValidatesOnlyWhenWatched) {
    // Makes a fresh ad for each case, with its handlers in place before LoadAd so that "loaded" is
    // caught.
    auto make = [&] {
        auto ad = secondary::RewardedVideoAd::Create("placement-rv");
        ad->onLoaded += trace.Note("loaded");
        ad->onImpression += trace.Note("impression");
        ad->onCompleted += trace.Note("completed");
        ad->onServerRewardSucceeded += trace.Note("validated");
        ad->onServerRewardFailed += trace.Note("notValidated");
        ad->onClosed += trace.Note("closed");
        ad->LoadAd();
        return ad;
    };
    struct Case {
        bool validated;
        // At -1 the ad runs to its end. At 4 it closes before its 10 s, so neither the completion
        // nor either validation result is reported.
        double userCloses;
        std::vector<std::string> expected;
    } cases[] = {
        {true, -1, {"loaded", "impression", "completed", "validated", "closed"}},
        {false, -1, {"loaded", "impression", "completed", "notValidated", "closed"}},
        {true, 4, {"loaded", "impression", "closed"}},
    };
    for (const Case& c : cases) {
        Configure(Network::Secondary, [&](NetworkSettings& s) {
            s.serverRewardValidated = c.validated;
            s.userClosesAfter = c.userCloses;
        });
        auto ad = make();
        ASSERT_TRUE(FramesUntil([&] { return ad->isValid(); }));
        EXPECT_TRUE(ad->Show());
        Seconds(11);
        EXPECT_EQ(trace.Take(), c.expected);
        ad->Dispose();
    }
    EXPECT_EQ(trace.onMain, 0);
    // Three cases, each making, loading, showing and disposing of one ad, give three records of
    // each call.
    for (const char* call :
         {"RewardedVideoAd.New", "RewardedVideoAd.LoadAd", "RewardedVideoAd.Show", "RewardedVideoAd.Dispose"})
        EXPECT_EQ(platform::CountCalls("ads.secondary", call), 3) << call;
    EXPECT_EQ(platform::RecordedCalls("ads.secondary")[0].args, "placement-rv");
}

TEST_F(AdsTest, VendorNetworkInitialisesItselfAndReportsResults) {
    std::mutex m;
    std::vector<std::string> results;
    std::atomic<bool> onMain{false};
    auto record = [&](vendor::ShowResult r) {
        // Once a result has come in on the main thread the flag stays set, so a single check at
        // the end covers every call.
        onMain = onMain || MainThread::isMainThread();
        std::lock_guard lock(m);
        results.push_back(vendor::ShowResultName(r));
    };
    auto take = [&] {
        std::lock_guard lock(m);
        return std::exchange(results, {});
    };

    EXPECT_FALSE(vendor::Advertisement::IsReady("rewardedVideo"));
    // No call starts this network; the first frame does, and its placements then take the usual
    // load delay.
    Frames(1);
    EXPECT_TRUE(vendor::Advertisement::isInitialized());
    Seconds(1.05);
    // Without a name the default placement is asked for.
    EXPECT_TRUE(vendor::Advertisement::IsReady());
    EXPECT_TRUE(vendor::Advertisement::IsReady("rewardedVideo"));
    EXPECT_FALSE(vendor::Advertisement::IsReady("nope"));

    vendor::Advertisement::Show("rewardedVideo", {record});
    EXPECT_TRUE(vendor::Advertisement::isShowing());
    vendor::Advertisement::Show("video", {record});  // covered: fails
    Seconds(10.1);
    // The covered show fails at once, while the first ad needs its 10 s to finish, so the results
    // come in the opposite order to the calls.
    EXPECT_EQ(take(), (std::vector<std::string>{"Failed", "Finished"}));
    EXPECT_FALSE(vendor::Advertisement::IsReady("rewardedVideo"));  // reloading
    Seconds(1.05);
    EXPECT_TRUE(vendor::Advertisement::IsReady("rewardedVideo"));

    vendor::Advertisement::Show("rewardedVideo", {record});
    // Closed 2 s into its 10, the ad counts as skipped. The unknown placement after it fails
    // without showing anything.
    Seconds(2);
    CloseShowingAd();
    Frames(1);
    vendor::Advertisement::Show("nope", {record});
    Frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"Skipped", "Failed"}));

    Configure(Network::Vendor, [](NetworkSettings& s) { s.showFails = true; });
    vendor::Advertisement::Show("video", {record});
    Frames(1);
    EXPECT_EQ(take(), std::vector<std::string>{"Failed"});
    EXPECT_FALSE(onMain);
    // Refused and failed shows are recorded too: two in the first part, two in the second and one
    // here.
    EXPECT_EQ(platform::CountCalls("ads.vendor", "Show"), 5);
}

TEST_F(AdsTest, BannerStateAndCallsAreRecorded) {
    primary::MobileAds::SetiOSAppPauseOnBackground(true);
    primary::MobileAds::Initialize("app~1");
    auto banner =
        primary::BannerView::Create("unit-b", primary::AdSize::Standard, primary::AdPosition::Bottom);
    banner->onLoaded += trace.Note("loaded");
    banner->LoadAd(primary::AdRequest{});
    // Showing does not wait for the load, so the banner is first visible but not loaded.
    banner->Show();
    auto request = primary::AdRequest::Builder()
                       .AddTestDevice("SIMULATOR")
                       .AddKeyword("game")
                       .SetGender(primary::Gender::Male)
                       .SetBirthday(DateTime::FromDate(1985, 1, 1))
                       .TagForChildDirectedTreatment(false)
                       .AddExtra("color_bg", "9B30FF")
                       .Build();
    primary::RewardedVideoAd::Instance()->LoadAd(request, "unit-rv");

    auto banners = Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_TRUE(banners[0].visible);
    EXPECT_FALSE(banners[0].loaded);
    EXPECT_FALSE(banners[0].top);
    Seconds(1.05);
    EXPECT_TRUE(Banners()[0].loaded);
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"loaded"});
    banner->Hide();
    EXPECT_FALSE(Banners()[0].visible);
    banner->Destroy();
    EXPECT_TRUE(Banners().empty());

    std::vector<std::string> calls;
    // Name and arguments are joined into one string per call, so one comparison checks the calls,
    // their arguments and their order. In the requests, a birthday or child-directed flag that was
    // not set is left out, while one set to false is printed.
    for (const auto& c : platform::RecordedCalls("ads.primary")) calls.push_back(c.call + "(" + c.args + ")");
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "SetiOSAppPauseOnBackground(true)",
                         "Initialize(app~1)",
                         "BannerView.Create(unit-b, Standard, Bottom)",
                         "BannerView.LoadAd(testDevices=[] keywords=[] gender=Unknown extras={})",
                         "BannerView.Show()",
                         "RewardedVideoAd.LoadAd(testDevices=[SIMULATOR] keywords=[game] gender=Male "
                         "birthday=1985-01-01 childDirected=false extras={color_bg=9B30FF}, unit-rv)",
                         "BannerView.Hide()",
                         "BannerView.Destroy()",
                     }));
}

TEST_F(AdsTest, FreeRunningCallbacksStillLeaveTheMainThread) {
    Configure(Network::Primary, [](NetworkSettings& s) {
        // With handoff off, the callback may not have run by the time the frame returns, so the
        // test waits for it on a condition variable.
        s.handoff = false;
        s.loadDelay = 0;
    });
    std::mutex m;
    std::condition_variable cv;
    bool loaded = false;
    // Starts as true, so only a handler that really ran off the main thread can clear it.
    bool onMain = true;
    auto rv = primary::RewardedVideoAd::Instance();
    rv->onLoaded += [&] {
        std::lock_guard lock(m);
        loaded = true;
        onMain = MainThread::isMainThread();
        cv.notify_all();
    };
    rv->LoadAd(primary::AdRequest{}, "unit-rv");
    Frames(1);
    std::unique_lock lock(m);
    // The wait gives up the lock so the handler can take it. The condition also covers a callback
    // that came before the wait began, and the 10 s are real time, a limit for the case where none
    // comes.
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return loaded; }));
    EXPECT_FALSE(onMain);
}

TEST_F(AdsTest, SettingsFromJson) {
    // Only the fields named in the JSON change; the rest keep the values from SetUp.
    ASSERT_TRUE(ApplySettingsJson(R"({"primary": {"loadDelay": 2.5, "rewardBeforeClose": false},
                                      "vendor": {"placements": ["a", "b"], "defaultPlacement": "a"}})"));
    EXPECT_EQ(Settings(Network::Primary).loadDelay, 2.5);
    EXPECT_FALSE(Settings(Network::Primary).rewardBeforeClose);
    EXPECT_EQ(Settings(Network::Primary).interstitialLength, 5.0);  // untouched
    EXPECT_EQ(Settings(Network::Vendor).defaultPlacement, "a");
    Seconds(1.1);
    EXPECT_TRUE(vendor::Advertisement::IsReady());  // "a", the new default

    // Settings of the wrong shape are refused: first an array where an object is needed, then a
    // string for a number. Each logs one error, and the fill rate keeps its old value.
    EXPECT_FALSE(ApplySettingsJson("[1]"));
    EXPECT_FALSE(ApplySettingsJson(R"({"secondary": {"fillRate": "high"}})"));
    EXPECT_EQ(Settings(Network::Secondary).fillRate, 1.0);
    EXPECT_EQ(log.Errors(), 2);

    // The whole-platform entry point passes "ads" on.
    ASSERT_TRUE(platform::ApplySettingsJson(R"({"ads": {"secondary": {"failureError": "x"}}})"));
    EXPECT_EQ(Settings(Network::Secondary).failureError, "x");
}

TEST_F(AdsTest, CallbackExceptionsAreLoggedNotFatal) {
    auto rv = primary::RewardedVideoAd::Instance();
    // The exception must not escape into the engine. It is caught and logged with the network's
    // name, and the ad still counts as loaded.
    rv->onLoaded += [] { throw std::runtime_error("handler broke"); };
    rv->onLoaded += trace.Note("second");
    rv->LoadAd(primary::AdRequest{}, "unit-rv");
    Seconds(1.05);
    EXPECT_TRUE(log.Contains("Platform callback failed: ads.primary: handler broke"));
    EXPECT_TRUE(rv->isLoaded());
}
