// The simple-game rate popup (the template the sample and the snake use): opportunities counted
// per app version, the star picks and the store page, the close delay, and the interstitial
// opportunity that follows the question.
#include "shell/rate/rate.h"

#include <gtest/gtest.h>

#include "engine/ui/automation.h"
#include "engine/ui/builders.h"
#include "framework/simple_game/templates.h"
#include "shell/ads_call/ads_manager.h"
#include "shell/rate/rate_popup_template.h"
#include "tests/framework/framework_fixture.h"
#include "tests/shell/shell_fixture.h"

using GameFramework::SimpleGame::Rate::RatePopUp;
using KivRate::SnakeRateManager;

namespace {

// Drives the rate question from its trigger to what follows it: an opportunity reaches the
// manager, which either raises the question or lets the after event through at once, and the popup
// raises that event when it closes. Opportunities come straight from NotifyRateOpportunity or from
// the game-over event. Results are read from the two counters, the opened store pages, the popup
// state and the log. The manager's events are static and the handlers capture this fixture, so
// they must not outlive a test, which is why the statics are reset at both ends.
class RateTest : public shell_tests::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        framework_tests::ResetFrameworkStatics();
        SnakeRateManager::onAskToRate.Add([this] { ++asks; });
        SnakeRateManager::afterRateOpportunity.Add([this] { ++afters; });
    }
    void TearDown() override {
        framework_tests::ResetFrameworkStatics();
        ShellTest::TearDown();
    }
    // The object stays inactive until the threshold is set, so the component does not become
    // active with another count. Manager(1) asks at the first opportunity.
    SnakeRateManager* Manager(int before = 10) {
        engine::GameObject* go = engine::GameObject::Create("RateManager");
        go->SetActive(false);
        auto* m = go->AddComponent<SnakeRateManager>();
        m->opportunityCountBeforeCanRate = before;
        go->SetActive(true);
        return m;
    }
    // The popup template under a canvas, past its first frame (its opener listens from then).
    RatePopUp* Popup() {
        // The template has to be registered before SpawnTemplate can find it by its key.
        KivRate::RegisterRatePopupTemplate();
        engine::GameObject* canvas = engine::ui::CanvasRoot("Canvas", 0);
        engine::GameObject* go =
            GameFramework::SimpleGame::SpawnTemplate(KivRate::kRatePopupTemplate, canvas->transform());
        Frames(1);
        return go->GetComponent<RatePopUp>();
    }
    engine::Toggle* Star(int i) {
        return engine::FindObjectByPath("Canvas/RatePopup/Panel/Window/Stars/Star" + std::to_string(i))
            ->GetComponent<engine::Toggle>();
    }
    // Reads the stars left to right, so three lit ones give "***..".
    std::string StarsOn() {
        std::string s;
        for (int i = 0; i < 5; ++i) s += Star(i)->isOn() ? "*" : ".";
        return s;
    }
    void SetVersion(const std::string& v) {
        config.version = v;
        ApplyConfig();
    }

    int asks = 0;
    int afters = 0;
};

TEST_F(RateTest, AsksAtTheTenthOpportunityOfEachVersionUntilRated) {
    SnakeRateManager* m = Manager();
    // The last two fields are running totals over the whole table. No popup exists here to answer,
    // so an opportunity that asks leaves its after event pending: 21 opportunities end as 2
    // questions and 19 afters.
    struct Step {
        const char* version;
        int opportunities;
        int asks, afters;  // totals afterwards
    };
    const Step steps[] = {
        {"1.0.0", 9, 0, 9},  {"1.0.0", 1, 1, 9},  // the 10th asks (its after waits for the popup)
        {"1.0.0", 1, 1, 10},                      // the 11th, already asked: no question
        {"1.1.0", 9, 1, 19},                      // an update counts from 1 again...
        {"1.1.0", 1, 2, 19},                      // ...and asks at its 10th
    };
    for (const Step& s : steps) {
        SetVersion(s.version);
        for (int i = 0; i < s.opportunities; ++i) m->NotifyRateOpportunity();
        EXPECT_EQ(asks, s.asks) << s.version;
        EXPECT_EQ(afters, s.afters) << s.version;
    }
    EXPECT_EQ(SnakeRateManager::OpportunityCount(), 10);
    EXPECT_EQ(SnakeRateManager::LastVersion(), "1.1.0");

    m->Rate();  // rated: never asked again, whatever the version...
    EXPECT_EQ(engine::Application::openedUrls().back(), "market://details?id=com.quillfen.gamecollection");
    SetVersion("2.0.0");
    // Twenty is twice the threshold, so a version change that cleared the rating would show up as
    // a further question.
    for (int i = 0; i < 20; ++i) m->NotifyRateOpportunity();
    EXPECT_EQ(asks, 2);
    m->debug_forceCanRate = true;  // ...unless forced
    m->NotifyRateOpportunity();
    EXPECT_EQ(asks, 3);
}

TEST_F(RateTest, StarPickLightsUpToThePickAndAGoodOneOpensTheStore) {
    struct Case {
        // Zero-based: pick 2 means three stars and stays in the app, while picks 3 and 4, four and
        // five stars, open the store.
        int pick;
        const char* lit;
        bool store;
    };
    for (const Case& c : {Case{2, "***..", false}, Case{3, "****.", true}, Case{4, "*****", true}}) {
        SCOPED_TRACE(c.pick);
        // The rating from pick 3 would otherwise carry over and keep the popup closed for pick 4.
        engine::Prefs::DeleteAll();
        engine::Application::ClearOpenedUrls();
        SnakeRateManager* m = Manager(1);
        RatePopUp* popup = Popup();
        EXPECT_FALSE(popup->IsOpen());  // authored closed
        m->NotifyRateOpportunity();
        ASSERT_TRUE(popup->IsOpen());
        EXPECT_EQ(StarsOn(), ".....");
        Star(c.pick)->SetIsOn(true);  // the player's tap
        EXPECT_EQ(StarsOn(), c.lit);
        // A pick locks the stars against further taps.
        EXPECT_FALSE(Star(0)->interactable());
        auto* stars = engine::FindObjectByPath("Canvas/RatePopup/Panel/Window/Stars")
                          ->GetComponent<GameFramework::SimpleGame::Rate::Stars>();
        // Calling Select directly goes round the locked toggle, so this checks that the component
        // itself refuses a second pick.
        stars->Select(stars->stars[0].Get());  // a second pick is ignored
        EXPECT_EQ(stars->SelectStarsCount(), c.pick + 1);
        EXPECT_EQ(StarsOn(), c.lit);
        // The popup is still open at 0.4 s and closed at 0.6 s, which brackets the delay between
        // the pick and the closing.
        Seconds(0.4);
        EXPECT_TRUE(popup->IsOpen());
        Seconds(0.2);  // the validation delay has passed
        EXPECT_FALSE(popup->IsOpen());
        // The after event held back by the question arrives once the popup has closed.
        EXPECT_EQ(afters, 1);
        EXPECT_EQ(engine::Application::openedUrls().size(), c.store ? 1u : 0u);
        EXPECT_EQ(SnakeRateManager::AlreadyRated(), c.store);
        // The canvas goes with the popup, because the next case builds objects of the same names
        // and looks the stars up by path. The old manager goes too, so that a single one counts
        // opportunities.
        engine::DestroyImmediate(popup->gameObject()->transform()->parent()->gameObject());
        engine::DestroyImmediate(m->gameObject());
        afters = 0;
    }
}

TEST_F(RateTest, CloseButtonWaitsTwoSecondsAndTheQuestionLeadsToAnInterstitial) {
    Manager(1)->gameObject()->AddComponent<KivRate::Ads::InterstitialPlacementAfterRateOpportunity>();
    engine::GameObject::Create("Confirmed")
        ->AddComponent<GameFramework::SimpleGame::Rate::RateOpportunityOnGameOverConfirmed>();
    engine::GameObject::Create("Ads")->AddComponent<KivAds::AdsManager>()->debug_testInterstitial = true;
    RatePopUp* popup = Popup();
    // The event reaches the popup through the opportunity listener and the manager, whose
    // threshold of 1 makes this first one ask.
    GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed.Invoke();  // a confirmed game over
    ASSERT_TRUE(popup->IsOpen());
    engine::GameObject* close = engine::FindObjectByPath("Canvas/RatePopup/Panel/Window/Close");
    // The click at 1.5 s is ignored; 0.6 s more makes 2.1 s, just past the two-second wait.
    Seconds(1.5);
    engine::ClickObject(close);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(log.Contains("AdsManager : interstitial opportunity passed on"));
    Seconds(0.6);
    engine::ClickObject(close);
    EXPECT_FALSE(popup->IsOpen());
    // Closing without a pick also counts as an answer, so the after event fires and the ad
    // listener gets its turn.
    EXPECT_EQ(afters, 1);
    EXPECT_EQ(log.Count("AdsManager : interstitial opportunity passed on"), 1);
    // The next confirmation: already asked, so the interstitial opportunity follows at once.
    GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed.Invoke();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(log.Count("AdsManager : interstitial opportunity passed on"), 2);
}

TEST_F(RateTest, WithoutTheManagersTheListenersOnlyWarn) {
    engine::GameObject::Create("Confirmed")
        ->AddComponent<GameFramework::SimpleGame::Rate::RateOpportunityOnGameOverConfirmed>();
    engine::GameObject::Create("After")
        ->AddComponent<KivRate::Ads::InterstitialPlacementAfterRateOpportunity>();
    GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed.Invoke();
    // Raised by hand, since there is no manager to do it.
    SnakeRateManager::afterRateOpportunity.Invoke();
    EXPECT_TRUE(log.Contains("RateOpportunityOnGameOverConfirmed: no SnakeRateManager"));
    EXPECT_TRUE(log.Contains("InterstitialPlacementAfterRateOpportunity: no KivAds.AdsManager"));
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
