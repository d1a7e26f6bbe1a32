// The screens: the stack, the level-end screen's rate turn and texts, narrow screens, the shop's
// rules and the small pieces.
#include <gtest/gtest.h>

#include "bottle/ui/shop.h"
#include "shell/ads_all.h"
#include "shell/shell_objects.h"
#include "tests/bottle/bottle_fixture.h"

namespace bottle_tests {
namespace {

using Bootle::BottleUIManager;
using Bootle::EScreenType;

// The stack may hold the same screen twice. Menu, shop and shop make three entries, so the first
// GoBack still shows the shop and the second one reaches the menu. A screen without a template
// gives nullptr.
TEST_F(BottleTest, TheStackShowsTheTopAndGoesBack) {
    LoadGame(0);
    EXPECT_EQ(ui()->TopScreen()->ScreenType(), EScreenType::MainMenuScreen);
    auto* shop = BottleUIManager::ShowScreen(EScreenType::ShopScreen);
    ASSERT_TRUE(shop);
    // Created() finds the menu although it is hidden under the shop, so covering a screen does not
    // destroy it.
    auto* menu = ui()->Created(EScreenType::MainMenuScreen);
    EXPECT_FALSE(menu->isShown());
    EXPECT_EQ(BottleUIManager::ShowScreen(EScreenType::ShopScreen), shop);  // the same screen, twice
    EXPECT_EQ(ui()->screenStack().size(), 3u);
    BottleUIManager::GoBack();
    EXPECT_TRUE(shop->isShown());
    BottleUIManager::GoBack();
    EXPECT_TRUE(menu->isShown());
    EXPECT_EQ(BottleUIManager::ShowScreen(EScreenType::GdprScreen), nullptr);  // no template
    BottleUIManager::HideScreen(EScreenType::MainMenuScreen);
    EXPECT_TRUE(ui()->screenStack().empty());
    EXPECT_FALSE(menu->isShown());
}

// No shell is built here, so the warnings about skipped calls tell which one was made. Of six
// level ends the fifth asks for the rating and the other five for an interstitial, not both at
// once.
TEST_F(BottleTest, TheFifthLevelEndOfAVisitOpensTheRateDialogTheOthersAskForAnInterstitial) {
    LoadGame(0);
    for (int i = 1; i <= 6; ++i) {
        // Makes the counts below belong to this round alone.
        log.Clear();
        manager()->StartGame();
        bottle()->OnBottleCrashed.Invoke();
        auto* second = dynamic_cast<Bootle::SecondChanceScreen*>(ui()->TopScreen());
        ASSERT_TRUE(second);
        BottleUIManager::ShowScreen(EScreenType::GameOverScreen);
        EXPECT_EQ(manager()->SessionGamesPlayed(), i);
        EXPECT_EQ(log.Count("No shell object for MyRate.Show"), i == 5 ? 1 : 0) << i;
        EXPECT_EQ(log.Count("No shell object for AdsAll.ShowInterstitial"), i == 5 ? 0 : 1) << i;
        manager()->LevelRestart();
    }
    EXPECT_EQ(data().GamesPlayed, 6);
}

// The percentage is cut, not rounded: 0.459 gives 45 and not 46. A progress that is not a number
// gives 0.
TEST_F(BottleTest, ACrashShowsTheWholePercentOnBothScreens) {
    LoadGame(0);
    manager()->StartGame();
    // Set after StartGame, because entering play resets the progress to 0.
    play()->ProgressControl()->CurrentProgressNormalized = 0.459f;
    bottle()->OnBottleCrashed.Invoke();
    auto* second = dynamic_cast<Bootle::SecondChanceScreen*>(ui()->TopScreen());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->completePercentText->text, "45%");
    second->OnNoThanksBtnClick();
    EXPECT_EQ(Bootle::GameOverUI::Instance->txtHeader->text, "45% COMPLETED");
    EXPECT_EQ(Bootle::WholePercent(std::numeric_limits<float>::quiet_NaN()), 0);
}

// Compares 1080 by 2340, which counts as narrow, with 1080 by 1920, which does not. The size is
// set before LoadGame, so the screens are made for it, and they are fetched anew in each round
// because the level is loaded again.
TEST_F(BottleTest, NarrowScreensMoveTheMenusTopPanelAndTheHudsBar) {
    for (auto [height, moved] : std::vector<std::pair<int, bool>>{{2340, true}, {1920, false}}) {
        engine::Screen::SetSize(1080, height);
        LoadGame(0);
        auto* menu = dynamic_cast<Bootle::MainMenuUI*>(ui()->Created(EScreenType::MainMenuScreen));
        ASSERT_TRUE(menu);
        EXPECT_EQ(ui()->IsNarrowScreen(), moved);
        // Comparing the test for -160 with moved checks both directions: the panel has to be there
        // on the narrow screen and must not be there on the other.
        EXPECT_EQ(menu->topPanelRectTr->anchoredPosition().y == -160, moved) << height;
        manager()->StartGame();
        auto* bar = dynamic_cast<engine::RectTransform*>(ui()->GamePlayHUD()->levelProgress->transform());
        EXPECT_EQ(bar->anchoredPosition().y == -130, moved) << height;
    }
}

// Opens the shop on a fresh record. The tests rely on the order of the four items: the current
// default skin, one for gems, one for ads and a social one. A failed ASSERT in SetUp keeps gtest
// from running the test body, so shop is not null there.
class ShopTest : public BottleTest {
  protected:
    void SetUp() override {
        BottleTest::SetUp();
        LoadGame(0);
        shop = dynamic_cast<Bootle::ShopScreen*>(BottleUIManager::ShowScreen(EScreenType::ShopScreen));
        ASSERT_TRUE(shop);
        ASSERT_EQ(shop->items().size(), 4u);  // one item per skin
    }
    Bootle::ShopBottleItemView* Item(size_t i) { return shop->items()[i].Get(); }
    Bootle::ShopScreen* shop = nullptr;
};

// The label shows the taps still needed: 4 at first, 4 - 3 = 1 after three taps, and the fourth
// unlocks the skin. While locked, the model is drawn black, and unlocking turns it white.
TEST_F(ShopTest, AnAdsSkinCountsDownAndUnlocksOnTheFourthTap) {
    auto* ads = Item(2);
    ASSERT_EQ(ads->bottleData().groupType, Bootle::EBottleGroupType::ForAds);
    EXPECT_TRUE(ads->adsCountRoot->activeSelf());
    EXPECT_EQ(ads->adsCountText->text, "x4");
    EXPECT_EQ(ads->modelColor(), engine::Color(0, 0, 0, 1));
    for (int tap = 1; tap <= 3; ++tap) ads->OnItemClick();
    EXPECT_EQ(ads->adsCountText->text, "x1");
    EXPECT_FALSE(data().IsBottleUnlocked(ads->bottleData().bottleType));
    ads->OnItemClick();
    EXPECT_TRUE(data().IsBottleUnlocked(ads->bottleData().bottleType));
    EXPECT_FALSE(ads->adsCountRoot->activeSelf());
    EXPECT_EQ(ads->modelColor(), engine::Color::White());
}

TEST_F(ShopTest, TappingTheCurrentSkinDoesNothingAndAnotherUnlockedOneDressesTheBottle) {
    int changes = 0;
    // Counts the event and not the stored value, so choosing the skin already worn would show up
    // as a needless change.
    data().OnCurrentBottleChanged.Add([&] { ++changes; });
    Item(0)->OnItemClick();
    EXPECT_EQ(changes, 0);
    Item(1)->OnItemClick();  // locked, for gems: nothing
    EXPECT_EQ(changes, 0);
    data().SetIsUnlockedBottle(Bootle::EBottleType::Bottle1, true);
    Item(1)->OnItemClick();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(data().CurrentBottle(), Bootle::EBottleType::Bottle1);
    EXPECT_TRUE(Item(1)->borderImage->gameObject()->activeSelf());
    // Destroyed objects go at the end of a frame, so the old model may still be among the children
    // until one has passed.
    Frames(1);
    // The bottle in play wears the new model.
    ASSERT_EQ(bottle()->modelRoot->children().size(), 1u);
    EXPECT_EQ(bottle()->modelRoot->children()[0]->gameObject()->name(), "Gems");
}

// The gift raises the balance from 0 to 100 and hides its own button, so it can't be taken twice
// in one showing.
TEST_F(ShopTest, TheGiftPaysOncePerShowingAndASocialSkinUnlocksOnTheReturn) {
    shop->OnGiftAdsBtnClick();
    EXPECT_EQ(data().Gems, 100);
    EXPECT_FALSE(shop->giftAdsButton->gameObject()->activeSelf());
    EXPECT_EQ(shop->diamondsValueText->text, "100");
    auto* social = Item(3);
    ASSERT_TRUE(social->bottleData().isSocial);
    EXPECT_TRUE(social->socialIconImage->gameObject()->activeSelf());
    // The tap opens the page and sets socialClicked, but does not unlock the skin yet.
    social->OnItemClick();
    EXPECT_TRUE(shop->socialClicked);
    ASSERT_FALSE(engine::Application::openedUrls().empty());
    EXPECT_EQ(engine::Application::openedUrls().back(), Bootle::Constants::SOCIAL_URL());
    // Pausing stands for leaving the game and resuming for coming back. The return unlocks the
    // skin and clears the flag, so a later pause does not count as another visit.
    engine::Engine::Get().SendApplicationPause(true);
    engine::Engine::Get().SendApplicationPause(false);
    EXPECT_TRUE(data().IsBottleUnlocked(Bootle::EBottleType::Bottle3));
    EXPECT_FALSE(shop->socialClicked);
    EXPECT_TRUE(log.Contains("Social check"));
}

// The diagonal in pixels divided by the dpi picks the banner, and dpi / 160 scales it. For 1080 by
// 1920 the diagonal is about 2203 pixels, and at 480 dpi that is 4.6 inches, so the phone size 320
// by 50 is taken three times. With no dpi, 160 gives about 13.8 inches and the tablet size 728 by
// 90 unscaled.
TEST_F(BottleTest, TheBannerIsSizedByTheDiagonalWithADefaultDpi) {
    // 6.5 inches and less: the phone banner; above: the tablet one.
    EXPECT_EQ(Bootle::BannerBackResizer::BannerSize(1080, 1920, 480), engine::Vec2(960, 150));   // 4.6"
    // The diagonal is about 2862 pixels, or 8.9 inches at 320 dpi, so the tablet size is doubled:
    // 2 * 728 = 1456 and 2 * 90 = 180.
    EXPECT_EQ(Bootle::BannerBackResizer::BannerSize(1560, 2400, 320), engine::Vec2(1456, 180));  // 8.9"
    // No dpi reported: 160, never a division by zero.
    EXPECT_EQ(Bootle::BannerBackResizer::BannerSize(1080, 1920, 0), engine::Vec2(728, 90));
}

}  // namespace
}  // namespace bottle_tests
