// The mediator: interstitial schedule, rewarded throttle and turns, the no-video toast, and the
// routing of outcomes at the end of the frame.
#include "shell/ads_all.h"

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/my_tip_view.h"
#include "tests/shell/shell_fixture.h"

using shell::AdsAll;
using shell_tests::ShellTest;

namespace {

class MediatorTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ads = engine::GameObject::Create("AdsAll")->AddComponent<AdsAll>();
        rate = engine::GameObject::Create("MyRate")->AddComponent<shell::MyRate>();
        auto* toastGo = engine::GameObject::CreateWith<engine::RectTransform>("MyTipView");
        toastText = toastGo->AddComponent<engine::Text>();
        toast = toastGo->AddComponent<shell::MyTipView>();
        toast->lblText = toastText.Get();
        Frames(1);  // starts: the rate dialog and the toast hide themselves
    }

    void At(double seconds) {
        engine::Clock::SetNow(base + engine::TimeSpan{static_cast<int64_t>(seconds * 1e7)});
    }

    engine::DateTime base = engine::DateTime::FromDate(2026, 1, 1, 12, 0, 0);
    engine::Ref<AdsAll> ads;
    engine::Ref<shell::MyRate> rate;
    engine::Ref<shell::MyTipView> toast;
    engine::Ref<engine::Text> toastText;
};

}  // namespace

TEST_F(MediatorTest, InterstitialScheduleOverTheWallClock) {
    struct Step {
        double at;       // seconds after the first opportunity (wall clock)
        int passes;      // passes of the run afterwards
        bool rateOpen;   // the rate dialog is open afterwards
        const char* ad;  // the analytics value of this step, or "" for none
    };
    const Step steps[] = {
        {0, 0, false, ""},  // the first opportunity only starts the clock
        {30, 0, false, ""},
        {59.9, 0, false, ""},
        {60, 1, false, "Noads_HasWify"},
        {100, 1, false, ""},  // closer than 60 s to the last pass: not even counted
        {120, 2, false, "Noads_HasWify"},
        {180, 3, false, "Noads_HasWify"},  // own page's turn, but the feed is empty
        {240, 4, true, ""},                // 4th pass: the rate dialog, no ad
        {240 - 3600, 4, true, ""},         // the clock set back an hour
        {299, 4, true, ""},                // still within 60 s of the last pass
        {300, 5, true, "Noads_HasWify"},
    };
    for (const Step& s : steps) {
        At(s.at);
        const int before = Events("Internstital", "ShowInterstitial");
        const int beforeValue = *s.ad ? Events("Internstital", "ShowInterstitial", s.ad) : 0;
        ads->ShowInterstitial();
        SCOPED_TRACE(testing::Message() << "at " << s.at);
        EXPECT_EQ(ads->_countToShowMyAds, s.passes);
        EXPECT_EQ(rate->isOpen(), s.rateOpen);
        EXPECT_EQ(Events("Internstital", "ShowInterstitial"), before + (*s.ad ? 1 : 0));
        if (*s.ad) {
            EXPECT_EQ(Events("Internstital", "ShowInterstitial", s.ad), beforeValue + 1);
        }
    }
    EXPECT_FALSE(AdsAll::FirstInterstitial());
    EXPECT_EQ(engine::Prefs::GetInt("AdsManager_FirstInterstitial8", 1), 0);
}

TEST_F(MediatorTest, TwelfthPassOpensTheRateDialogAndOfflineIsLogged) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ads->_removeFullScreenIn1Section = true;  // passes still count; rate turns still come
    for (int pass = 0; pass <= 12; ++pass) {
        At(pass * 60.0);
        rate->CloseRate();
        ads->ShowInterstitial();
        EXPECT_EQ(rate->isOpen(), pass == 4 || pass == 12) << pass;
    }
    EXPECT_EQ(ads->_countToShowMyAds, 12);
    EXPECT_EQ(Events("Internstital", "ShowInterstitial"), 0);  // no ad with the flag set

    ads->_removeFullScreenIn1Section = false;
    At(13 * 60.0);
    ads->ShowInterstitial();
    EXPECT_EQ(Events("Internstital", "ShowInterstitial", "Noads_NoWify"), 1);
}

TEST_F(MediatorTest, FrequencyNeedsThatManyOpportunities) {
    ads->interstitialFrequency = 3;
    ads->delayBetweenInterstitial = 0;
    ads->firstDelayBetweenInterstitial = 0;
    for (int i = 1; i <= 6; ++i) {
        ads->ShowInterstitial();
        EXPECT_EQ(ads->_countToShowMyAds, i / 3) << i;
    }
}

TEST_F(MediatorTest, NoVideoShowsTheToastAndMakesOneThrottledStep) {
    ads->ShowVideo();
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_EQ(toastText->text, "No Video available! Check Wifi");
    EXPECT_EQ(ads->_indexRequestVideo, 1);  // one step: the turn flipped
    EXPECT_FALSE(ads->outcomePending());
    Seconds(2.1);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
}

TEST_F(MediatorTest, ToastsWithinTwoSecondsEndTogether) {
    // Also while a game has frozen time: the toast runs on real time.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        shell::MyTipView::ShowTips("first");
        Seconds(1.5);
        shell::MyTipView::ShowTips("second");
        EXPECT_EQ(toastText->text, "second");
        EXPECT_TRUE(toast->gameObject()->activeSelf());
        Seconds(0.6);  // 2.1 s after the first
        EXPECT_FALSE(toast->gameObject()->activeSelf());
        Seconds(2);
        EXPECT_FALSE(toast->gameObject()->activeSelf());
    }
}

namespace {

class Game : public engine::Component {
    ENGINE_COMPONENT(Game, "ShellTests.RoutedGame")
  public:
    int payouts = 0;
    int failures = 0;
    int64_t frame = -1;
};

}  // namespace

TEST_F(MediatorTest, OutcomesReachTheCurrentGameAtTheEndOfTheFrame) {
    // Each game registers a lookup that never creates and an action, as the games do.
    engine::Ref<Game> live[shell::MainAll::kEntryCount];
    for (int i = 0; i < shell::MainAll::kEntryCount; ++i) {
        auto find = [&live, i] { return live[i].Get(); };
        shell::GameHooks::SetPayout<Game>(i, find, [](Game& g) {
            ++g.payouts;
            g.frame = engine::Time::frameCount();
        });
        if (i == 10) shell::GameHooks::SetFailure<Game>(i, find, [](Game& g) { ++g.failures; });
    }
    for (int i = 0; i < shell::MainAll::kEntryCount; ++i) {
        SCOPED_TRACE(i);
        shell::MainAll::_indexGame = i;
        // No live target: nothing happens and nothing is created.
        ads->ReWardVideo();
        ads->ReWardVideoFail();
        Frames(1);
        EXPECT_FALSE(ads->outcomePending());
        EXPECT_EQ(engine::FindObjectsOfType<Game>().size(), 0u);

        live[i] = engine::GameObject::Create("game")->AddComponent<Game>();
        ads->ReWardVideo();
        EXPECT_EQ(live[i]->payouts, 0);  // not before the end of the frame
        EXPECT_TRUE(ads->outcomePending());
        const int64_t reported = engine::Time::frameCount();
        engine().Frame();
        // Reported outside a frame here, so it lands at the end of the next one.
        EXPECT_EQ(live[i]->payouts, 1);
        EXPECT_EQ(live[i]->frame, reported + 1);
        ads->ReWardVideoFail();
        Frames(1);
        EXPECT_EQ(live[i]->failures, i == 10 ? 1 : 0);
        engine::DestroyImmediate(live[i]->gameObject());
    }
}

TEST_F(MediatorTest, PayoutAndFailureInOneFrameGiveOnePayout) {
    auto* g = engine::GameObject::Create("game")->AddComponent<Game>();
    engine::Ref<Game> ref(g);
    shell::MainAll::_indexGame = 10;
    shell::GameHooks::SetPayout<Game>(
        10, [ref] { return ref.Get(); }, [](Game& x) { ++x.payouts; });
    shell::GameHooks::SetFailure<Game>(
        10, [ref] { return ref.Get(); }, [](Game& x) { ++x.failures; });
    for (bool payoutFirst : {true, false}) {
        if (payoutFirst) {
            ads->ReWardVideo();
            ads->ReWardVideoFail();
        } else {
            ads->ReWardVideoFail();
            ads->ReWardVideo();
        }
        Frames(2);
    }
    EXPECT_EQ(g->payouts, 2);
    EXPECT_EQ(g->failures, 0);
}
