// The booster screens in the shipped scene: nothing of them while boosters are off; with them on,
// the pre-level popup on every way into a level, the unlock grant, the charges spent at level
// start, the shop and its detours, and the offer after a lost level.
#include <gtest/gtest.h>

#include "engine/ui/automation.h"
#include "main_game/data/booster_service.h"
#include "main_game/data/sprite_assets.h"
#include "main_game/flow/ab_test_config.h"
#include "main_game/ui/popup_relayer.h"
#include "main_game/ui/skins.h"
#include "main_game/ui/ui_boosters.h"
#include "main_game/ui/ui_end_popups.h"
#include "main_game/ui/ui_game.h"
#include "main_game/ui/ui_levels.h"
#include "main_game/ui/ui_menu.h"
#include "main_game/ui/ui_pre_level_popup.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using Lumora::BoosterService;
using Lumora::BoosterType;
using Lumora::CanvasController;
using Lumora::UI::UI_BoosterButton;
using Lumora::UI::UI_PreLevelPopup;
using lumora_testing::BoxJson;
using lumora_testing::LevelJson;
using Popups = CanvasController::Popups;

// Counts the raises of a static event for as long as it lives.
class Counter {
  public:
    explicit Counter(engine::Event<>& e) : event_(e), token_(e.Add([this] { ++count; })) {}
    ~Counter() { event_.Remove(token_); }
    int count = 0;

  private:
    engine::Event<>& event_;
    engine::EventToken token_;
};

class BoostersFlowTest : public lumora_testing::PlayTest {
  protected:
    // Twelve small levels; the shipped configuration unlocks the hat at index 3, the shoes at 6
    // and the boots at 9.
    void LoadWithBoosters(bool on) {
        Lumora::Game::BoosterABTestConfig::AreBoostersActive = on;
        LoadGame();
        UseLevelTexts(std::vector<std::string>(
            12, LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 0, 9, 2, 1)})));
    }
    template <class T>
    static T* Popup() {
        return CanvasController::GetPopup<T>();
    }
    static UI_PreLevelPopup* Pre() { return Popup<UI_PreLevelPopup>(); }
    static UI_BoosterButton* Button(BoosterType type) {
        for (const auto& b : Pre()->boosterButtons)
            if (b->boosterType == type) return b.Get();
        return nullptr;
    }
    static Lumora::UI::UI_Menu* Menu() { return CanvasController::GetPanel<Lumora::UI::UI_Menu>(); }
    static const Lumora::Data::SpriteAssets& Sprites() { return *Lumora::Data::SpriteAssets::Instance(); }
    // The open or close animation runs out.
    void Settle() { Seconds(0.4); }
    void PressBack() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
    static int Total(BoosterType t) { return BoosterService::GetTotalBoosterAmmount(t); }
    static int Mandatory(BoosterType t) { return BoosterService::GetMandatoryBoosterAmmount(t); }
    static engine::GameObject* Child(engine::Component* root, const std::string& name) {
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        return nullptr;
    }
};

TEST_F(BoostersFlowTest, WithBoostersOffLevelsStartDirectlyAndNothingOfThemShows) {
    LoadWithBoosters(false);
    Record().SetSelectedLevelIdx(4);  // past the hat's unlock level
    auto* shopButton =
        Child(Menu(), "ShopHolder")->GetComponent<Lumora::UI::ShopHolder>()->boosterShopButton.Get();
    EXPECT_FALSE(shopButton->activeSelf());
    auto expectPlainStart = [&](int level) {
        EXPECT_TRUE(Level());
        EXPECT_EQ(Lumora::Data::LumeqGameManager::currentLevelIndex, level);
        for (const char* name : {"PreLevelPopup", "BoosterUnlocked", "BoosterShop"})
            EXPECT_FALSE(PopupOpen(name));
    };

    ASSERT_TRUE(engine::ClickButtonByPath("LumoraCanvas/Menu/Play"));
    Frames(1);
    expectPlainStart(4);
    // A lost level: no offer; Next replays it.
    auto* ended = Popup<Lumora::UI::UI_GameEnded>();
    Record().wonLastGame = false;
    Manager()->OpenGameEnded(false);
    Frames(1);
    EXPECT_FALSE(ended->boosterOfferButton->gameObject()->activeSelf());
    Settle();
    ended->GoNext();
    Settle();
    expectPlainStart(4);
    // The pause popup's restart and the manager's pre-game step.
    CanvasController::GetPanel<Lumora::UI::UI_Game>()->Pause();
    Settle();
    Popup<Lumora::UI::UI_Pause>()->OnClickReplay();
    Settle();
    expectPlainStart(4);
    Manager()->OpenPreGamePopup();
    Frames(1);
    expectPlainStart(4);
    for (BoosterType t : {BoosterType::MagicHat, BoosterType::SpringShoes, BoosterType::MetalBoots}) {
        EXPECT_FALSE(BoosterService::IsBoosterUnlocked(t));
        EXPECT_EQ(Total(t), 0);
    }
    EXPECT_TRUE(Player()->GetCurrentActiveBoosters().empty());
}

TEST_F(BoostersFlowTest, TheMenusPlayOpensThePreLevelPopupWithItsLevelProgressAndLockedHints) {
    LoadWithBoosters(true);
    auto& record = Record();
    record.SetSelectedLevelIdx(2);
    record.SetSelectedLevelIdx(1);  // unlocked stays at 2
    record.SetCompletionPercentage(40, 2);
    // The menu's shop button shows with boosters on.
    Lumora::CanvasController::Open(Lumora::CanvasController::Panels::Menu);
    Frames(1);
    EXPECT_TRUE(
        Child(Menu(), "ShopHolder")->GetComponent<Lumora::UI::ShopHolder>()->boosterShopButton->activeSelf());

    ASSERT_TRUE(engine::ClickButtonByPath("LumoraCanvas/Menu/Play"));
    Frames(1);
    ASSERT_TRUE(PopupOpen("PreLevelPopup"));
    EXPECT_FALSE(Level());
    UI_PreLevelPopup* pre = Pre();
    auto next = [&] { return pre->selectLevelNext->GetComponent<engine::Button>(); };
    auto previous = [&] { return pre->selectLevelPrevious->GetComponent<engine::Button>(); };
    EXPECT_EQ(pre->levelNumberText->text, "LEVEL 2");
    EXPECT_TRUE(pre->progressDisplay->gameObject()->activeSelf());
    EXPECT_EQ(pre->progressDisplay->_current, 40);
    EXPECT_EQ(pre->progressDisplay->_total, 100);
    EXPECT_FALSE(pre->newLevelText->gameObject()->activeSelf());
    EXPECT_FALSE(pre->starsBar->activeSelf());
    EXPECT_TRUE(next()->interactable());
    EXPECT_TRUE(previous()->interactable());

    // At the unlocked level: no next; a level with no completion is new.
    pre->SelectLevel(1);
    EXPECT_EQ(pre->levelNumberText->text, "LEVEL 3");
    EXPECT_FALSE(next()->interactable());
    EXPECT_EQ(pre->selectLevelNext->GetComponent<engine::Image>()->color, engine::Color::Gray());
    EXPECT_TRUE(pre->newLevelText->gameObject()->activeSelf());
    EXPECT_FALSE(pre->progressDisplay->gameObject()->activeSelf());
    // At level 0: no previous; its highscore shows its stars.
    bool newScore = false, newStars = false;
    record.SetHighscore(0, 10, 2, newScore, newStars);
    pre->SelectLevel(-2);
    EXPECT_FALSE(previous()->interactable());
    EXPECT_TRUE(next()->interactable());
    EXPECT_FALSE(pre->progressBar->activeSelf());
    EXPECT_TRUE(pre->starsBar->activeSelf());
    ASSERT_EQ(pre->stars.size(), 3u);
    EXPECT_EQ(pre->stars[0]->sprite, Sprites().starFilled);
    EXPECT_EQ(pre->stars[1]->sprite, Sprites().starFilled);
    EXPECT_EQ(pre->stars[2]->sprite, Sprites().starEmpty);

    // Every booster is locked: a tap only tells the unlock level, and the hint shows for 2.5 s
    // of game time from the first tap; a second tap meanwhile changes only the text. The hint
    // names the level as its button shows it (index 3 is "LEVEL 4").
    for (const auto& b : pre->boosterButtons) {
        EXPECT_EQ(b->statusIcon->sprite, Sprites().boosterLock);
        EXPECT_FALSE(b->boosterCharges->gameObject()->activeSelf());
        EXPECT_EQ(b->boosterIcon->color, engine::Color::Gray());
    }
    auto* hint = Child(pre, "LockedHint")->GetComponent<Lumora::UI::UI_BoosterLockedText>();
    auto* hintAnim = hint->GetComponent<engine::Animator>();
    Settle();
    Button(BoosterType::MagicHat)->OnButtonSelected();
    EXPECT_EQ(hint->unlockText->text, "Unlocks at level 4");
    EXPECT_TRUE(hintAnim->GetBool("ShowExpl"));
    Seconds(1.5);
    Button(BoosterType::MetalBoots)->OnButtonSelected();
    EXPECT_EQ(hint->unlockText->text, "Unlocks at level 10");
    Seconds(0.7);
    EXPECT_TRUE(hintAnim->GetBool("ShowExpl"));
    Seconds(0.4);
    EXPECT_FALSE(hintAnim->GetBool("ShowExpl"));
    EXPECT_FALSE(Button(BoosterType::MagicHat)->isSelected);

    // Play starts the chosen level, with no charge spent.
    ASSERT_TRUE(engine::ClickButtonByPath("LumoraCanvas/PreLevelPopup/Window/Play"));
    Settle();
    EXPECT_FALSE(PopupOpen("PreLevelPopup"));
    ASSERT_TRUE(Level());
    EXPECT_EQ(Lumora::Data::LumeqGameManager::currentLevelIndex, 0);
    EXPECT_EQ(record.selectedLevelIdx(), 0);
}

// Either button of the unlock popup grants the booster and its first charges.
class BoosterUnlockTest : public BoostersFlowTest, public testing::WithParamInterface<bool> {};

TEST_P(BoosterUnlockTest, TheUnlockGrantsChargesThatLevelStartsSpend) {
    const bool tryItNow = GetParam();
    LoadWithBoosters(true);
    Record().SetSelectedLevelIdx(3);
    Manager()->OpenPreGamePopup();
    Frames(1);
    ASSERT_TRUE(PopupOpen("BoosterUnlocked"));
    auto* unlocked = Popup<Lumora::UI::UI_BoosterUnlocked>();
    EXPECT_EQ(unlocked->boosterType, BoosterType::MagicHat);
    EXPECT_EQ(unlocked->boosterNameText->text, "Magic Hat");
    EXPECT_EQ(unlocked->boosterDescription->text,
              BoosterService::GetBoosterDescriptionByType(BoosterType::MagicHat));
    EXPECT_EQ(unlocked->boosterImage->sprite, Sprites().boosterIconBigAura);
    EXPECT_EQ(unlocked->boosterSmallIcon->sprite, Sprites().boosterIconSmallAura);
    EXPECT_FALSE(BoosterService::IsBoosterUnlocked(BoosterType::MagicHat));
    Settle();
    if (tryItNow)
        unlocked->OnTryItNowSelected();
    else
        unlocked->OnBackSelected();
    EXPECT_FALSE(unlocked->tryItNowButton->interactable());
    Settle();
    EXPECT_TRUE(BoosterService::IsBoosterUnlocked(BoosterType::MagicHat));
    EXPECT_EQ(Mandatory(BoosterType::MagicHat), 1);
    EXPECT_EQ(Total(BoosterType::MagicHat), 3);
    ASSERT_TRUE(PopupOpen("PreLevelPopup"));

    // Its mandatory charge keeps it chosen: taps do not deselect it.
    UI_BoosterButton* hat = Button(BoosterType::MagicHat);
    EXPECT_TRUE(hat->isForceSelected);
    EXPECT_EQ(hat->statusIcon->sprite, Sprites().boosterSelectedCheckmark);
    EXPECT_EQ(hat->boosterFrame->sprite, Sprites().boosterSelectedFrame);
    EXPECT_TRUE(hat->iconParticles->activeSelf());
    Settle();
    hat->OnButtonSelected();
    EXPECT_TRUE(hat->isSelected);
    EXPECT_EQ(Button(BoosterType::SpringShoes)->statusIcon->sprite, Sprites().boosterLock);

    struct Round {
        bool choose;
        int mandatoryAfter, totalAfter;
    };
    // The forced round, one chosen from the regular charges, one left out.
    for (const Round& r : {Round{true, 0, 2}, Round{true, 0, 1}, Round{false, 0, 1}}) {
        SCOPED_TRACE(r.totalAfter);
        if (!PopupOpen("PreLevelPopup")) {
            Manager()->OpenPreGamePopup();
            Frames(1);
            ASSERT_TRUE(PopupOpen("PreLevelPopup"));  // no other booster is due at index 3
            Settle();
            hat = Button(BoosterType::MagicHat);
            EXPECT_FALSE(hat->isForceSelected);
            EXPECT_FALSE(hat->statusIcon->gameObject()->activeSelf());
            EXPECT_EQ(hat->boosterCharges->text, std::to_string(Total(BoosterType::MagicHat)));
            hat->OnButtonSelected();
            EXPECT_TRUE(hat->isSelected);
            if (!r.choose) {
                hat->OnButtonSelected();
                EXPECT_FALSE(hat->isSelected);
            }
        }
        Pre()->OnConfirmLevelStart();
        Settle();
        ASSERT_TRUE(Level());
        EXPECT_EQ(Lumora::Data::LumeqGameManager::currentLevelIndex, 3);
        EXPECT_EQ(Mandatory(BoosterType::MagicHat), r.mandatoryAfter);
        EXPECT_EQ(Total(BoosterType::MagicHat), r.totalAfter);
        // Handed to this level's figure, and only to it.
        EXPECT_EQ(Player()->magicHatActive, r.choose);
        EXPECT_TRUE(BoosterService::GetCurrentActiveBoosters().empty());
    }

    // Further on, the next booster is due: the spring shoes at index 6.
    Record().SetSelectedLevelIdx(6);
    Manager()->OpenPreGamePopup();
    Frames(1);
    ASSERT_TRUE(PopupOpen("BoosterUnlocked"));
    EXPECT_EQ(unlocked->boosterType, BoosterType::SpringShoes);
}

INSTANTIATE_TEST_SUITE_P(EitherButton, BoosterUnlockTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "TryItNow" : "Home"; });

TEST_F(BoostersFlowTest, ABoosterWithoutChargesOpensTheShopWhoseBackIsBlockedWhileOffline) {
    LoadWithBoosters(true);
    BoosterService::UnlockBooster(BoosterType::MagicHat);
    ASSERT_TRUE(engine::ClickButtonByPath("LumoraCanvas/Menu/Play"));
    Settle();
    UI_BoosterButton* hat = Button(BoosterType::MagicHat);
    EXPECT_EQ(hat->statusIcon->sprite, Sprites().boosterAddMore);
    EXPECT_EQ(hat->boosterIcon->color, engine::Color::Gray());
    hat->OnButtonSelected();
    Frames(1);
    EXPECT_FALSE(hat->isSelected);
    ASSERT_TRUE(PopupOpen("BoosterShop"));
    EXPECT_FALSE(PopupOpen("PreLevelPopup"));
    auto* relayer = Lumora::UI::UI_PopupRelayer::Instance();
    EXPECT_TRUE(relayer->IsPopupOnHold());
    EXPECT_EQ(relayer->popUpOnHold, Popups::PreLevelPopup);
    Settle();

    // A try button grants a mandatory charge.
    auto* shop = Popup<Lumora::UI::UI_BoosterShopPopup>();
    for (auto* t : shop->GetComponentsInChildren<Lumora::UI::UI_BoosterTryButton>(true)) {
        if (t->boosterType == BoosterType::MagicHat) t->OnRvAttempted();
    }
    EXPECT_EQ(Mandatory(BoosterType::MagicHat), 1);

    // Offline: the back button says so but the shop stays; so does the back key.
    Counter closed(Lumora::UI::UI_BoosterShopPopup::UI_BoosterShopPopupClosed);
    engine::GameObject* offline = Child(shop, "NoInternetHUD");
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->tag(), "noInternetHUD");
    offline->SetActive(true);
    EXPECT_TRUE(Lumora::UI::UI_BoosterShopPopup::IsNoInternetActive());
    shop->OnBackButton();
    EXPECT_EQ(closed.count, 1);
    PressBack();
    Settle();
    EXPECT_TRUE(PopupOpen("BoosterShop"));
    // Back online: the key closes it (without the event) and the pre-level popup returns, the
    // hat now chosen by its mandatory charge.
    offline->SetActive(false);
    PressBack();
    Settle();
    EXPECT_EQ(closed.count, 1);
    EXPECT_FALSE(PopupOpen("BoosterShop"));
    ASSERT_TRUE(PopupOpen("PreLevelPopup"));
    EXPECT_FALSE(relayer->IsPopupOnHold());
    EXPECT_TRUE(Button(BoosterType::MagicHat)->isForceSelected);
}

TEST_F(BoostersFlowTest, ALostLevelsOfferDrawsABoosterAndItsShopDetourReopensTheLoss) {
    LoadWithBoosters(true);
    Start(2);
    auto* ended = Popup<Lumora::UI::UI_GameEnded>();
    Lumora::UI::UI_BoosterRVOffer* offer = ended->boosterOfferButton.Get();
    auto expectShown = [&] {
        EXPECT_TRUE(offer->gameObject()->activeInHierarchy());
        EXPECT_EQ(offer->boosterName->text, BoosterService::GetBoosterNameByType(offer->boosterType));
        EXPECT_EQ(offer->boosterIcon->sprite, Lumora::UI::BoosterButtonSprite(offer->boosterType));
    };
    Record().wonLastGame = false;
    Manager()->OpenGameEnded(false);
    Frames(1);
    expectShown();
    Settle();

    Counter resolved(Lumora::UI::UI_BoosterShopPopup::UI_RVButtonResolved);
    const BoosterType first = offer->boosterType;
    offer->OnRvAttempted();
    EXPECT_EQ(resolved.count, 1);
    EXPECT_EQ(Mandatory(first), 1);
    expectShown();  // a new draw, maybe the same booster

    offer->OnGoToShop();
    Frames(1);
    ASSERT_TRUE(PopupOpen("BoosterShop"));
    EXPECT_EQ(Lumora::UI::UI_PopupRelayer::Instance()->popUpOnHold, Popups::GameEnded);
    Settle();
    const int shown = Lumora::UI::UI_GameEnded::menuDisplayCount();
    Popup<Lumora::UI::UI_BoosterShopPopup>()->OnBackButton();
    Settle();
    ASSERT_TRUE(PopupOpen("GameEnded"));
    EXPECT_FALSE(ended->isFirstTimeOpen);  // the result is not booked again
    EXPECT_EQ(Lumora::UI::UI_GameEnded::menuDisplayCount(), shown + 1);
    expectShown();

    // After a win there is no offer.
    Start(2);
    Record().wonLastGame = true;
    Manager()->OpenGameEnded(true);
    Frames(1);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
}

TEST_F(BoostersFlowTest, AMinuteAfterTheFirstStartAWinsNextOpensTheShopOnce) {
    LoadWithBoosters(true);
    auto* ended = Popup<Lumora::UI::UI_GameEnded>();
    auto win = [&](int level) {
        Start(level);
        Record().wonLastGame = true;
        Manager()->OpenGameEnded(true);
        Settle();
        ended->GoNext();
        Settle();
    };
    engine::Clock::SetNow(engine::Clock::Now() + engine::TimeSpan{61 * engine::DateTime::kTicksPerSecond});
    win(0);
    ASSERT_TRUE(PopupOpen("BoosterShop"));
    EXPECT_EQ(engine::Prefs::GetInt("isStoreShown", 0), 1);
    EXPECT_EQ(Lumora::UI::UI_PopupRelayer::Instance()->popUpOnHold, Popups::PreLevelPopup);
    Popup<Lumora::UI::UI_BoosterShopPopup>()->OnBackButton();
    Settle();
    ASSERT_TRUE(PopupOpen("PreLevelPopup"));
    EXPECT_EQ(Pre()->levelNumberText->text, "LEVEL 2");
    // The next win goes the usual way: the pre-game step, with the game-ended popup held.
    win(1);
    EXPECT_FALSE(PopupOpen("BoosterShop"));
    ASSERT_TRUE(PopupOpen("PreLevelPopup"));
    EXPECT_EQ(Pre()->levelNumberText->text, "LEVEL 3");
    EXPECT_EQ(Lumora::UI::UI_PopupRelayer::Instance()->popUpOnHold, Popups::GameEnded);
}

TEST_F(BoostersFlowTest, TheLevelListAndThePausesRestartGoThroughThePreLevelPopup) {
    LoadWithBoosters(true);
    Record().SetUnlockedLevelIdx(4);
    CanvasController::Open(CanvasController::Panels::Levels);
    Frames(1);
    CanvasController::GetPanel<Lumora::UI::UI_Levels>()->ClickedLevel(2);
    Frames(1);
    ASSERT_TRUE(PopupOpen("PreLevelPopup"));
    EXPECT_EQ(Record().selectedLevelIdx(), 2);
    EXPECT_EQ(Pre()->levelNumberText->text, "LEVEL 3");
    // The back key closes with the stored action: the level starts.
    Settle();
    PressBack();
    Settle();
    ASSERT_TRUE(Level());
    EXPECT_EQ(Lumora::Data::LumeqGameManager::currentLevelIndex, 2);

    TapToBegin();
    CanvasController::GetPanel<Lumora::UI::UI_Game>()->Pause();
    Settle();
    Popup<Lumora::UI::UI_Pause>()->OnClickReplay();
    Settle();
    EXPECT_FALSE(Level());
    EXPECT_TRUE(Manager()->isReplay);
    ASSERT_TRUE(PopupOpen("PreLevelPopup"));
    // Back chosen once: home, and the key keeps that choice the next time.
    Pre()->OnBackSelected();
    Settle();
    EXPECT_TRUE(PopupOpen("Menu"));
    EXPECT_FALSE(Level());
    CanvasController::Open(Popups::PreLevelPopup);
    Settle();
    PressBack();
    Settle();
    EXPECT_FALSE(Level());
    EXPECT_TRUE(PopupOpen("Menu"));
}

// Nothing in the game enters the manager's popup chain; driven through its events it still goes
// pre-level -> shop -> pre-level -> level, one subscription at a time.
TEST_F(BoostersFlowTest, TheManagersPopupChainHoldsOneSubscriptionAtEachStep) {
    LoadWithBoosters(true);
    auto& closed = UI_PreLevelPopup::UI_BoosterPopupClosed;
    auto& minimized = UI_PreLevelPopup::UI_BoosterPopupMinimized;
    auto& shopClosed = Lumora::UI::UI_BoosterShopPopup::UI_BoosterShopPopupClosed;
    const size_t before[] = {closed.Count(), minimized.Count(), shopClosed.Count()};
    Manager()->OpenPreLevelPopupChained();
    Settle();
    ASSERT_TRUE(PopupOpen("PreLevelPopup"));
    EXPECT_EQ(closed.Count(), before[0] + 1);
    minimized.Invoke();
    Settle();
    EXPECT_TRUE(PopupOpen("BoosterShop"));
    EXPECT_EQ(closed.Count(), before[0]);
    EXPECT_EQ(minimized.Count(), before[1]);
    EXPECT_EQ(shopClosed.Count(), before[2] + 1);
    shopClosed.Invoke();
    Settle();
    EXPECT_TRUE(PopupOpen("PreLevelPopup"));
    EXPECT_EQ(shopClosed.Count(), before[2]);
    EXPECT_EQ(minimized.Count(), before[1] + 1);
    closed.Invoke(2, true);
    Frames(1);
    ASSERT_TRUE(Level());
    EXPECT_EQ(Lumora::Data::LumeqGameManager::currentLevelIndex, 2);
    EXPECT_EQ(closed.Count(), before[0]);
    EXPECT_EQ(minimized.Count(), before[1]);

    // An unlock closed without confirming goes nowhere.
    auto& unlocked = Lumora::UI::UI_BoosterUnlocked::UI_BoosterUnlockedPopupClosed;
    unlocked.Add(Manager(), &Lumora::Data::LumeqGameManager::OnBoosterUnlockedPopupClosed);
    unlocked.Invoke(BoosterType::MagicHat, false);
    EXPECT_TRUE(log.Contains("Move to scene"));
    unlocked.Invoke(BoosterType::MagicHat, true);
    EXPECT_EQ(closed.Count(), before[0]);
}

}  // namespace
