// Cross-promotion against a real HTTP server on 127.0.0.1: the feed, icons, slots, list, the own
// promotion page, the offer panel, and what a bad feed does.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/android_bridge.h"
#include "engine/web/web.h"
#include "shell/ads_all.h"
#include "shell/inter_my_ads.h"
#include "shell/my_ads.h"
#include "shell/my_tip_view.h"
#include "shell/shell_objects.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/http_server.h"

using shell::MyAds;
using shell_tests::ShellTest;

namespace {

std::string Asset(const std::string& path) {
    std::string data;
    engine::files::ReadAllText(engine::Resources::AssetsRoot() + "/" + path, data);
    return data;
}

class PromoTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::web::SetCannedOnly(false);
        ASSERT_TRUE(server.Start());
        config.feedUrl = server.Url("/Dashmere.txt");
        ApplyConfig();
    }
    void TearDown() override {
        server.Stop();
        ShellTest::TearDown();
    }

    // The sample feed of the assets, its addresses pointed at this server.
    void ServeSample() {
        server.Text("/Dashmere.txt",
                    engine::text::ReplaceAll(Asset("shell/Dashmere.txt"),
                                             "https://files.example.com/quillfen", server.Url("")));
        for (const char* icon : {"dashrunner", "mazepaint", "flipbottle"}) {
            server.Bytes(std::string("/icons/") + icon + "=s256",
                         Asset(std::string("shell/icons/") + icon + ".png"), "image/png");
        }
    }

    void Build() {
        canvas = shell::BuildShellCanvas();
        ads = MyAds::GetInstance();
        ASSERT_TRUE(ads);
    }

    bool FeedAndIconsLoaded(int n) {
        return Until([&] { return ads->_numberAds == n && ads->_numAdsLoaded == n; }, 20);
    }

    engine::Text* SlotLabel(int slot) {
        return ads->_WERE_APP_APPEAR[static_cast<size_t>(slot)]
            ->transform()
            ->GetChild(1)
            ->gameObject()
            ->GetComponent<engine::Text>();
    }
    engine::Text* ToastText() { return shell::MyTipView::instance->lblText.Get(); }
    bool ToastShowing() { return shell::MyTipView::instance->gameObject()->activeSelf(); }

    testing_support::HttpTestServer server;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<MyAds> ads;
};

}  // namespace

TEST_F(PromoTest, SampleFeedLoadsAndTheSlotsRotateEverySevenSeconds) {
    ServeSample();
    Build();
    ASSERT_TRUE(FeedAndIconsLoaded(3));
    EXPECT_EQ(ads->MyAdsClass[0]._dbName, "dash_runner");
    EXPECT_EQ(ads->MyAdsClass[0]._LinkImage, server.Url("/icons/dashrunner=s256"));
    EXPECT_EQ(ads->MyAdsClass[1].Bonus, 5);
    ASSERT_TRUE(ads->_SpriteAdsGame[2]);
    EXPECT_EQ(ads->_SpriteAdsGame[2]->rect().width, 64);

    ads->Show(MyAds::_SHOW_MIDLE_MAIN);
    std::vector<std::pair<double, std::string>> changes;
    std::string last = SlotLabel(2)->text;
    while (changes.size() < 4 && engine::Time::timeAsDouble() < 60) {
        Frames(1);
        if (SlotLabel(2)->text != last) {
            last = SlotLabel(2)->text;
            changes.emplace_back(engine::Time::timeAsDouble(), last);
        }
    }
    ASSERT_EQ(changes.size(), 4u);
    const char* order[] = {"Maze Paint", "Flip Bottle", "Dash Runner", "Maze Paint"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(changes[i].second, order[i]);
        if (i > 0) {
            EXPECT_NEAR(changes[i].first - changes[i - 1].first, 7.0, 0.05);
        }
    }
    EXPECT_EQ(SlotLabel(0)->text, SlotLabel(2)->text);  // every slot shows the same record
    EXPECT_EQ(server.Hits("/Dashmere.txt"), 1);         // an arrived feed is not fetched again
}

TEST_F(PromoTest, TwoRecordFeedAndIconsThatAreNoImages) {
    config.iconMaxBytes = 2048;
    ApplyConfig();
    const std::string base = server.Url("");
    // A header line, then two records of eight fields; field 0 carries the line break and a number.
    const std::string first =
        "7,two_a,Two A,https://store.example.com/a,com.q.a, 42 , " + base + "/icons/a=s144 , First ";
    const std::string second =
        "8,two_b,Two B,market://details?id=com.q.b,com.q.b,-1," + base + "/icons/b=s144,Second";
    server.Text("/Dashmere.txt", "Header line\n*\n" + first + "\n*\n" + second);
    server.Bytes("/icons/a=s256", "this is not an image", "image/png");
    server.Bytes("/icons/b=s256", std::string(8192, 'P'), "image/png");  // past the size cap
    Build();
    ASSERT_TRUE(Until([&] { return ads->_numberAds == 2; }));
    ASSERT_EQ(ads->MyAdsClass.size(), 2u);
    EXPECT_EQ(ads->MyAdsClass[0]._dbName, "two_a");  // field 0 ("\n7") is ignored
    EXPECT_EQ(ads->MyAdsClass[0].Bonus, 42);
    EXPECT_EQ(ads->MyAdsClass[0]._LinkImage, base + "/icons/a=s256");
    EXPECT_EQ(ads->MyAdsClass[0]._des, "First");
    EXPECT_EQ(ads->MyAdsClass[1]._link, "market://details?id=com.q.b");
    EXPECT_EQ(ads->MyAdsClass[1].Bonus, -1);

    // Neither icon becomes a sprite; refused for format and size, neither is fetched again, and
    // nothing rotates or shows.
    ASSERT_TRUE(Until([&] { return ads->IconGivenUp(0) && ads->IconGivenUp(1); }));
    EXPECT_TRUE(log.Contains("Cross-promotion icon 0 given up: not a usable image"));
    EXPECT_TRUE(log.Contains("Cross-promotion icon 1 given up: Response too large"));
    Seconds(10);
    EXPECT_EQ(server.Hits("/icons/a=s256"), 1);
    EXPECT_EQ(server.Hits("/icons/b=s256"), 1);
    EXPECT_EQ(ads->_numAdsLoaded, 0);
    EXPECT_FALSE(ads->_SpriteAdsGame[0] || ads->_SpriteAdsGame[1]);
    shell::InterMyAds::GetInstance()->ShowInterstitial();
    EXPECT_FALSE(shell::InterMyAds::GetInstance()->isShowing());
}

TEST_F(PromoTest, WithoutANetworkTheFeedIsTriedEveryTenSeconds) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ServeSample();
    Build();
    Seconds(35);
    EXPECT_EQ(ads->fetchesStarted(), 4);  // at start, 10 s, 20 s and 30 s
    EXPECT_EQ(ads->_numberAds, 0);
    EXPECT_EQ(server.Hits("/Dashmere.txt"), 0);

    ads->ClickMyads();
    EXPECT_TRUE(ToastShowing());
    EXPECT_EQ(ToastText()->text, "Please connect network!");
    EXPECT_TRUE(engine::Application::openedUrls().empty());

    // The network comes back: the next turn fetches it.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Until([&] { return ads->_numberAds == 3; }, 20));
}

TEST_F(PromoTest, ASlowFeedIsNotFetchedTwiceAtOnce) {
    testing_support::HttpRoute slow;
    slow.hang = true;
    server.Set("/Dashmere.txt", slow);
    Build();
    Seconds(25);
    EXPECT_EQ(ads->fetchesStarted(), 1);
    EXPECT_TRUE(ads->FetchPending());
}

TEST_F(PromoTest, TheOwnPageCountsDownAndClosesOnlyAfterX) {
    ServeSample();
    Build();
    ASSERT_TRUE(FeedAndIconsLoaded(3));
    auto* page = shell::InterMyAds::GetInstance();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->isShowing());
    ASSERT_TRUE(page->CheckInsterstitialAvailable());
    page->ShowInterstitial();
    ASSERT_TRUE(page->isShowing());
    EXPECT_EQ(page->_name->text, "Dash Runner");
    std::vector<std::string> labels{page->_BtClose->text};
    for (int i = 0; i < 300 && labels.back() != "X"; ++i) {
        page->CloseAds();  // ignored until the label shows X
        ASSERT_TRUE(page->isShowing()) << labels.back();
        Frames(1);
        if (page->_BtClose->text != labels.back()) labels.push_back(page->_BtClose->text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1", "0", "X"}));
    page->CloseAds();
    EXPECT_FALSE(page->isShowing());

    // The next showing takes the next record; a tap opens its link and closes the page.
    page->ShowInterstitial();
    EXPECT_EQ(page->_name->text, "Maze Paint");
    page->ClickAds();
    EXPECT_FALSE(page->isShowing());
    ASSERT_EQ(engine::Application::openedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::openedUrls()[0], "https://store.example.com/apps/com.quillfen.mazepaint");
    EXPECT_EQ(Events("Myads", "ShowInterstitial", "com.quillfen.mazepaint"), 1);

    // Opened over a game that froze time, it still becomes closable.
    engine::Time::SetTimeScale(0);
    page->ShowInterstitial();
    ASSERT_TRUE(page->isShowing());
    Seconds(3.2);
    EXPECT_EQ(page->_BtClose->text, "X");
    page->CloseAds();
    EXPECT_FALSE(page->isShowing());
}

TEST_F(PromoTest, TheOwnPageWaitsForItsIcon) {
    ServeSample();
    server.Status("/icons/dashrunner=s256", 404);
    Build();
    ASSERT_TRUE(
        Until([&] { return ads->_numberAds == 3 && ads->_SpriteAdsGame[1] && ads->_SpriteAdsGame[2]; }));
    auto* page = shell::InterMyAds::GetInstance();
    EXPECT_TRUE(page->CheckInsterstitialAvailable());
    page->ShowInterstitial();  // record 0 has no icon: nothing, and it stays on record 0
    EXPECT_FALSE(page->isShowing());
    EXPECT_EQ(page->_indexAds, 0);
    // Retried every 2 s; each retry waits for the previous answer, which takes real time.
    EXPECT_TRUE(Until([&] { return server.Hits("/icons/dashrunner=s256") > 1; }));
    EXPECT_LT(ads->_numAdsLoaded, 3);  // no rotation meanwhile
}

TEST_F(PromoTest, ListTapsOpenLinksAndLaunchInstalledApps) {
    ServeSample();
    Build();
    ASSERT_TRUE(FeedAndIconsLoaded(3));
    engine::android::Bridge::SetInstalledPackages({"com.quillfen.mazepaint"});
    engine::GameObject* item1 = ads->_ListGame->transform()->GetChild(1)->gameObject();
    engine::GameObject* icon1 = item1->transform()->GetChild(0)->gameObject();
    engine::GameObject* icon2 = ads->_ListGame->transform()->GetChild(2)->GetChild(0)->gameObject();

    ads->checkSelectedObject(item1);
    ASSERT_EQ(engine::Application::openedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::openedUrls()[0], "https://store.example.com/apps/com.quillfen.mazepaint");

    ads->checkSelectedObject(icon1);  // installed: launched, and its flag stored
    EXPECT_EQ(engine::android::Bridge::LaunchedPackages(),
              std::vector<std::string>{"com.quillfen.mazepaint"});
    EXPECT_EQ(engine::Prefs::GetInt("dash_mazepaint", 0), 1);
    EXPECT_EQ(ads->MyAdsClass[1]._StateSave, 1);
    engine::Prefs::DeleteKey("dash_mazepaint");
    ads->checkSelectedObject(icon1);  // launched again, stored once only
    EXPECT_EQ(engine::android::Bridge::LaunchedPackages().size(), 2u);
    EXPECT_FALSE(engine::Prefs::HasKey("dash_mazepaint"));

    ads->checkSelectedObject(icon2);  // not installed: nothing
    EXPECT_EQ(engine::android::Bridge::LaunchedPackages().size(), 2u);
    EXPECT_FALSE(engine::Prefs::HasKey("dash_flipbottle"));

    // A bridge that fails is logged, never fatal.
    engine::android::Bridge::FailMember("getLaunchIntentForPackage", "java.lang.SecurityException");
    ads->checkSelectedObject(icon1);
    EXPECT_TRUE(log.Contains("Promoted app not launched"));
    engine::android::Bridge::ClearFailures();
    ads->checkSelectedObject(nullptr);  // nothing selected: nothing happens
}

TEST_F(PromoTest, CloseIconAndVideoIcon) {
    ServeSample();
    Build();
    engine::GameObject* main = ads->_WERE_APP_APPEAR[2].Get();
    ads->checkSelectedObject(main->transform()->Find("AdsVideo")->gameObject());
    EXPECT_FALSE(ads->ObjectVideoAds->activeSelf());
    ads->checkSelectedObject(main->transform()->Find("IconCloseMyAds")->gameObject());
    EXPECT_FALSE(ads->gameObject()->activeSelf());
    log.Clear();
    ads->ShowDelay(1);  // the icons are closed for the run: the routine cannot start
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(PromoTest, ShowDelayShowsTheSlotOneFrameLater) {
    Build();
    ads->Show(0);
    EXPECT_TRUE(ads->_WERE_APP_APPEAR[0]->activeSelf());
    ads->ShowDelay(2);
    EXPECT_FALSE(ads->_WERE_APP_APPEAR[0]->activeSelf());
    EXPECT_FALSE(ads->_WERE_APP_APPEAR[2]->activeSelf());
    Frames(1);
    EXPECT_TRUE(ads->_WERE_APP_APPEAR[2]->activeSelf());
    ads->Hide(2);
    EXPECT_TRUE(ads->_WERE_APP_APPEAR[0]->activeSelf() && ads->_WERE_APP_APPEAR[1]->activeSelf());
    EXPECT_FALSE(ads->_WERE_APP_APPEAR[2]->activeSelf());
    ads->ShowDelay(7);  // outside the slots: all hidden at once
    for (auto& s : ads->_WERE_APP_APPEAR) EXPECT_FALSE(s->activeSelf());
}

TEST_F(PromoTest, InstallingTheOfferedAppSwitchesInterstitialsOff) {
    ServeSample();
    shell::BuildShellServices();
    engine::Ref<shell::AdsAll> mediator = shell::AdsAll::Instance;
    Build();
    auto* panel = shell::RemoveAdsByInstallGame::_current.Get();
    ASSERT_TRUE(panel);
    Frames(1);
    panel->CheckAppInstall();  // no feed yet
    EXPECT_EQ(ToastText()->text, "Please connect network!");
    ASSERT_TRUE(FeedAndIconsLoaded(3));

    panel->Show();
    panel->CheckAppInstall();  // not installed
    EXPECT_EQ(ToastText()->text, "You must installed this game!");
    EXPECT_EQ(Events("RemoveAds", "State", "NotInstallGame"), 1);
    EXPECT_FALSE(mediator->_removeFullScreenIn1Section);

    engine::android::Bridge::SetInstalledPackages({"com.quillfen.dashrunner"});
    panel->CheckAppInstall();
    EXPECT_EQ(ToastText()->text, "Full screen Ads Removed!");
    EXPECT_TRUE(mediator->_removeFullScreenIn1Section);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(engine::android::Bridge::LaunchedPackages().empty());  // not started here

    // Passes go on: the 3rd would be the own page and the 4th the rate dialog, which still opens.
    auto* page = shell::InterMyAds::GetInstance();
    const auto base = engine::Clock::Now();
    for (int pass = 0; pass <= 4; ++pass) {
        engine::Clock::SetNow(
            base + engine::TimeSpan{static_cast<int64_t>(pass) * 61 * engine::DateTime::kTicksPerSecond});
        mediator->ShowInterstitial();
        EXPECT_FALSE(page->isShowing()) << pass;
    }
    EXPECT_EQ(mediator->_countToShowMyAds, 4);
    EXPECT_TRUE(shell::MyRate::instance->isOpen());
    EXPECT_EQ(Events("Internstital", "ShowInterstitial"), 0);
    // The 30 s preload stops too.
    Seconds(31);
    EXPECT_EQ(engine::platform::CountCalls("ads.primary", "InterstitialAd.Create"), 0);
}

TEST_F(PromoTest, OfferPanelLinkNeedsANetworkAndAFeed) {
    ServeSample();
    Build();
    ASSERT_TRUE(FeedAndIconsLoaded(3));
    auto* panel = shell::RemoveAdsByInstallGame::_current.Get();
    panel->EnterLink();
    EXPECT_EQ(Events("RemoveAds", "State", "Entercom.quillfen.dashrunner"), 1);
    EXPECT_EQ(engine::Application::openedUrls().back(),
              "https://store.example.com/apps/com.quillfen.dashrunner");
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    panel->EnterLink();
    EXPECT_EQ(Events("RemoveAds", "State", "NoWifi"), 1);
    EXPECT_EQ(ToastText()->text, "Please connect network!");
    ads->ClickMyads();  // offline: a toast, no link
    EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
}

TEST_F(PromoTest, ABadFeedLeavesThePreviousTable) {
    ServeSample();
    Build();
    ASSERT_TRUE(FeedAndIconsLoaded(3));
    const std::string base = server.Url("");
    const std::string hostile[] = {
        "h*0,short,S,https://x",  // too few fields
        // keys the shell and a game store
        "h*0,FIRSTTIMETOPLAYZZZ,B,https://x/b,p,1,https://x/i,d*0,levelGlimva21,G,https://x,p,1,https://x/"
        "i,d",
        "h*0,js,J,javascript:alert(1),p,1," + base + "/icons/dashrunner=s256,d",  // a script link
        "h*0,n,N,https://x,p,1,https://x/i," + std::string(70 * 1024, 'a'),       // a huge body
        "no records at all",
    };
    for (const std::string& body : hostile) {
        server.Text("/Dashmere.txt", body);
        const int hits = server.Hits("/Dashmere.txt");
        ads->InitAds();
        ASSERT_TRUE(Until([&] { return server.Hits("/Dashmere.txt") > hits && !ads->FetchPending(); }));
        EXPECT_EQ(ads->_numberAds, 3) << body.substr(0, 40);
        EXPECT_EQ(ads->MyAdsClass[0]._dbName, "dash_runner");
        EXPECT_EQ(ads->_numAdsLoaded, 3);
    }
    EXPECT_FALSE(engine::Prefs::HasKey("js"));
    // A slot tap still opens only the table's own links.
    ads->ClickMyads();
    for (const auto& url : engine::Application::openedUrls())
        EXPECT_TRUE(url.starts_with("https://store.example.com"));
}

TEST_F(PromoTest, ANewTableDropsAnswersForTheOldOne) {
    ServeSample();
    server.Slow("/icons/flipbottle=s256", Asset("shell/icons/flipbottle.png"), 40, 200);
    Build();
    ASSERT_TRUE(Until([&] { return ads->_numberAds == 3 && ads->_SpriteAdsGame[0]; }));
    // A shorter table arrives while record 2's icon is still on its way.
    server.Text("/Dashmere.txt", "h*0,only_one,Only,https://store.example.com/one,p.one,1," +
                                     server.Url("/icons/mazepaint=s256") + ",d");
    ads->InitAds();
    ASSERT_TRUE(Until([&] { return ads->_numberAds == 1 && ads->_numAdsLoaded == 1; }, 20));
    Seconds(3);  // the old download ends meanwhile
    EXPECT_EQ(ads->_SpriteAdsGame.size(), 1u);
    EXPECT_EQ(ads->_numAdsLoaded, 1);
    EXPECT_EQ(ads->_indexAds, 0);
}

TEST_F(PromoTest, TheMainMenuStripsControlsAreApartAndTheirLabelsFit) {
    Build();
    engine::Transform* strip = canvas->transform()->Find("MyAds/SlotMainMenu");
    ASSERT_NE(strip, nullptr);
    strip->gameObject()->SetActive(true);
    Frames(1);
    auto worldRect = [](engine::Transform* t) {
        std::array<engine::Vec3, 4> c;
        dynamic_cast<engine::RectTransform*>(t)->GetWorldCorners(c);
        return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    };
    auto rectOf = [&](const char* path) {
        engine::Transform* t = strip->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? worldRect(t) : engine::Rect();
    };
    const engine::Rect stripRect = worldRect(strip);
    const char* controls[] = {"IconCloseMyAds",     "AdsVideo",           "NoAdsOffer", "ListGame/ListItem0",
                              "ListGame/ListItem1", "ListGame/ListItem2", "Icon"};
    for (const char* a : controls) {
        const engine::Rect ra = rectOf(a);
        EXPECT_TRUE(ra.xMin() >= stripRect.xMin() && ra.yMin() >= stripRect.yMin() &&
                    ra.xMax() <= stripRect.xMax() && ra.yMax() <= stripRect.yMax())
            << a;
        for (const char* b : controls) {
            if (a != b) {
                EXPECT_FALSE(ra.Overlaps(rectOf(b))) << a << " and " << b;
            }
        }
    }
    // Labels fit their boxes with room to spare: the window's glyphs run wider than the estimate.
    for (const char* label : {"NoAdsOffer/Label", "AdsVideo/Label", "IconCloseMyAds/Label"}) {
        auto* text = strip->Find(label)->gameObject()->GetComponent<engine::Text>();
        EXPECT_LE(text->preferredWidth() * 1.3f, rectOf(label).width) << label;
    }
}

namespace {
// The feed and its icons as canned answers: each answer arrives in the next frame, so retries can
// be counted against the virtual clock.
class CannedPromoTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        config.feedUrl = "https://feed.test/Dashmere.txt";
        ApplyConfig();
        std::string feed = "h";
        for (const char* name : {"good", "missing", "junk", "good2"})
            feed += std::string("*0,") + name + "," + name + ",https://store.test/" + name + ",p." + name +
                    ",1,https://img.test/" + name + ",d";
        engine::web::SetCannedResponse(config.feedUrl, {200, feed});
        std::string png;
        engine::files::ReadAllText(engine::Resources::AssetsRoot() + "/shell/icons/dashrunner.png", png);
        engine::web::SetCannedResponse("https://img.test/good", {200, png, "image/png"});
        engine::web::SetCannedResponse("https://img.test/good2", {200, png, "image/png"});
        engine::web::SetCannedResponse("https://img.test/missing", {404, "not here"});
        engine::web::SetCannedResponse("https://img.test/junk", {200, "<svg>no</svg>", "image/png"});
        canvas = shell::BuildShellCanvas();
        ads = MyAds::GetInstance();
    }
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<MyAds> ads;
};
}  // namespace

TEST_F(CannedPromoTest, FailedIconsBackOffOrAreGivenUpAndTheRestRotate) {
    ASSERT_TRUE(ads);
    Seconds(62);
    ASSERT_EQ(ads->_numberAds, 4);
    // The missing icon waits 2, 4, 8, 16 and 32 s between tries: 6 tries in a minute, not 31.
    EXPECT_EQ(log.Count("Cross-promotion icon 1 not loaded"), 5) << log.Dump();
    EXPECT_FALSE(ads->IconGivenUp(1));
    // The one that is no image is refused once and never fetched again.
    EXPECT_EQ(log.Count("Cross-promotion icon 2 given up: not a usable image"), 1);
    EXPECT_TRUE(ads->IconGivenUp(2));

    // Record 1 may still come: nothing rotates yet. Once it too is given up, the two icons there
    // rotate, and the own page passes over the given-up record.
    EXPECT_EQ(ads->_indexAds, 0);
    engine::web::SetCannedResponse("https://img.test/missing", {200, std::string(2 * 1024 * 1024, 'x')});
    Seconds(70);
    EXPECT_TRUE(ads->IconGivenUp(1));
    EXPECT_EQ(ads->_numAdsLoaded, 2);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        Seconds(7);
        shown.push_back(ads->_indexAds);
    }
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()), (std::set<int>{0, 3}));
    auto* page = shell::InterMyAds::GetInstance();
    page->_indexAds = 1;
    page->ShowInterstitial();
    EXPECT_TRUE(page->isShowing());
    EXPECT_EQ(page->_currentAdsShow, 3);
}
