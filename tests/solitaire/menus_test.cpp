// The screens: the back chain of the Escape key, the map, the pickers and settings, Classic
// twice, the end-of-game texts, the clock's first second, and the shell calls played directly.
#include <gtest/gtest.h>

#include "solitaire/art.h"
#include "tests/solitaire/solitaire_fixture.h"

namespace solitaire_tests {
namespace {

using namespace solitaire;
using M = SoluteSceneManager;

// Drives the screens through clicks on named buttons and injected keys, then reads visibility,
// stored preferences and texts to see where the shell ended up.
class MenusTest : public SolitaireTest {
  protected:
    void SetUp() override {
        SolitaireTest::SetUp();
        // The quit request belongs to the application and not to a scene, so one left by an
        // earlier test would spoil the check that nothing has quit yet.
        engine::Application::ClearQuitRequest();
    }
    // The key is held for one frame and released for another, so that a second call counts as a
    // new press.
    void Escape() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
    void Key(engine::KeyCode k) {
        engine::Input::InjectKey(k, true);
        Frames(1);
        engine::Input::InjectKey(k, false);
        Frames(1);
    }
    bool HomeShown() const { return manager().HomeController->visible(); }
};

TEST_F(MenusTest, EscapeWalksTheBackChain) {
    LoadScene();
    // By now the loading screen has given way to home, which the next two checks confirm before
    // anything is clicked.
    Seconds(1.1);
    ASSERT_TRUE(HomeShown());
    EXPECT_FALSE(manager().LoadingController_->visible());
    // Home, Settings, a picker: back to the settings, back to home, and home quits.
    Click("Home/Settings");
    EXPECT_TRUE(manager().MainSettingController_->visible());
    Click("Settings/CardBack");
    EXPECT_TRUE(manager().CardPackController->visible());
    Escape();
    EXPECT_FALSE(manager().CardPackController->visible());
    EXPECT_TRUE(manager().MainSettingController_->visible());
    Escape();
    EXPECT_TRUE(HomeShown());
    // The map goes back to home; the play screen goes back to home, marked as from play.
    Click("Home/Arcade");
    EXPECT_TRUE(manager().MapController_->visible());
    Escape();
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(manager().MapController_->visible());
    Click("Home/Classic");
    EXPECT_TRUE(play().visible());
    Escape();
    EXPECT_TRUE(HomeShown());
    EXPECT_TRUE(manager().HomeController->fromPlay);
    // Settings opened from play return to play.
    Click("Home/Classic");
    Click("PlayGame/Bar/Setting");
    EXPECT_FALSE(play().visible());
    // Opening the settings from play moves the camera far off the table, and closing them must
    // bring it back to 0, or the table would stay out of view.
    EXPECT_EQ(engine::Camera::main()->transform()->position().y, 10000);
    Escape();
    EXPECT_TRUE(play().visible());
    EXPECT_EQ(engine::Camera::main()->transform()->position().y, 0);
    // None of the Escapes so far may have asked to quit. Of the next two, the first only leaves
    // play for home and the second quits from there.
    EXPECT_FALSE(engine::Application::quitRequested());
    Escape();
    Escape();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(MenusTest, ClassicTwiceKeepsTheSameDeal) {
    LoadScene();
    Seconds(1.1);
    Click("Home/Classic");
    Seconds(3);
    // The deal string describes the whole table as text, so one comparison covers every card.
    const std::string deal = table().BuildDealString();
    Click("PlayGame/Bar/Back");
    Click("Home/Classic");
    Seconds(1);
    EXPECT_EQ(table().BuildDealString(), deal);
    // A resumed classic game also goes on.
    engine::SceneManager::LoadScene("OneSceneOnly");
    // The reload replaces the scene's objects, so an equal deal afterwards must come from
    // something that outlives them.
    Frames(2);
    Seconds(1.1);
    Click("Home/Classic");
    Seconds(1);
    EXPECT_EQ(table().BuildDealString(), deal);
}

TEST_F(MenusTest, TheMapOpensOnTheFirstUnplayedMapAndItsArrowKeysRunBackwards) {
    LoadScene();
    Seconds(1.1);
    Click("Home/Arcade");
    MapController& map = *manager().MapController_;
    // Maps count from 1 here, while the manager's CurrentLevel counts from 0, so Level 1 is 0
    // there.
    EXPECT_EQ(map._currentLevel, 1);
    LevelController& second = *map.MapBox1->CurrentLevelList[1];
    EXPECT_TRUE(second.IsLock);
    // A locked level only plays the button sound.
    const int buttons = CountPlays("Button");
    Click("Map/Pages/MapBox1/Levels/Level2");
    EXPECT_EQ(CountPlays("Button"), buttons + 1);
    EXPECT_TRUE(map.visible());
    // Level 1, won in 100 s: the map still opens on map 1, level 2 unlocked.
    Click("Map/Pages/MapBox1/Levels/Level1");
    EXPECT_TRUE(play().visible());
    EXPECT_EQ(manager().CurrentLevel, 0);
    Seconds(3);
    // The time is set and the win shown directly, without playing the cards. 100 seconds earn
    // three stars, where the 150 used in a later test earn two.
    play().SetTime(100);
    play().ShowWin();
    EXPECT_EQ(play().popupController->Level->text, "Level 1");
    Click("EndPopUp/Next");
    EXPECT_EQ(manager().CurrentLevel, 1);
    // The first index is the map's number from 1, the second the level within it from 0.
    EXPECT_EQ(manager().AllMapData[1][0].Star, 3);
    Click("PlayGame/Bar/Back");
    Click("Home/Arcade");
    EXPECT_EQ(map._currentLevel, 1);
    // The page is asked for anew each time, because turning the map changes which one is on show.
    EXPECT_FALSE(map.pageOnShow()->CurrentLevelList[1]->IsLock);
    EXPECT_EQ(map.pageOnShow()->CurrentLevelList[0]->StarList[2]->color.a, 1.0f);
    // Left goes on to map 2, Right back to map 1.
    Key(engine::KeyCode::LeftArrow);
    Seconds(0.3);
    EXPECT_EQ(map._currentLevel, 2);
    EXPECT_EQ(map.pageOnShow()->Level->text, "2");
    // Each map holds ten levels and the numbers run on, so map 2 starts at 11.
    EXPECT_EQ(map.pageOnShow()->CurrentLevelList[0]->LevelText->text, "11");
    EXPECT_TRUE(map.MiniMap[1]->activeSelf());
    EXPECT_FALSE(map.MiniMap[0]->activeSelf());
    Key(engine::KeyCode::RightArrow);
    Seconds(0.3);
    EXPECT_EQ(map._currentLevel, 1);
    Key(engine::KeyCode::RightArrow);
    EXPECT_EQ(map._currentLevel, 1);  // no map before the first
}

TEST_F(MenusTest, APickerStoresAndAppliesItsChoiceAndAMissingPictureCountsAsTheFirst) {
    // Stored before the load, because the cards take their backs from the preference while the
    // scene is set up.
    engine::Prefs::SetInt(M::CARD_BACK, 9);  // no such picture
    LoadScene();
    Seconds(1.1);
    // The front of a column is its bottom card. In column 6 six cards lie face down, so this one
    // shows its back.
    const int faceDown = board().Collums[6].front();
    EXPECT_EQ(card(faceDown).Background->sprite, art::Backs()[0]);
    Click("Home/Settings");
    Click("Settings/CardBack");
    PickerController& picker = *manager().CardPackController;
    ASSERT_EQ(picker.Items.size(), art::Backs().size());
    // BlockCard marks the chosen item, so the bad stored number 9 appears as a choice of item 0.
    EXPECT_TRUE(picker.Items[0]->GetComponent<PickerItem>()->BlockCard->activeSelf());
    Click("CardBacks/Items/Item2");
    EXPECT_EQ(engine::Prefs::GetInt(M::CARD_BACK), 2);
    EXPECT_FALSE(picker.Items[0]->GetComponent<PickerItem>()->BlockCard->activeSelf());
    EXPECT_TRUE(picker.Items[2]->GetComponent<PickerItem>()->BlockCard->activeSelf());
    // The card was dealt before the choice, so a pick must also repaint the cards already on the
    // table.
    EXPECT_EQ(card(faceDown).Background->sprite, art::Backs()[2]);
    EXPECT_EQ(stock().CardBackIndex, 2);
    Click("CardBacks/Back");
    EXPECT_TRUE(manager().MainSettingController_->visible());
    // The background picker reaches the table's background.
    Click("Settings/BackGround");
    Click("BackGrounds/Items/Item1");
    EXPECT_EQ(engine::Prefs::GetInt(M::BACK_GROUND), 1);
}

TEST_F(MenusTest, TheSoundAndDrawModeSwitchesAreStored) {
    LoadScene();
    Seconds(1.1);
    Click("Home/Settings");
    MainSettingController& settings = *manager().MainSettingController_;
    EXPECT_EQ(settings.DrawOneImage->sprite, settings.Check);
    Click("Settings/Sound");
    // The key stores whether sound is off, so TRUE goes with volume 0 and FALSE with volume 1.
    EXPECT_EQ(engine::Prefs::GetString("IS_OFF_MUSIC"), "TRUE");
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    Click("Settings/Sound");
    EXPECT_EQ(engine::Prefs::GetString("IS_OFF_MUSIC"), "FALSE");
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    Click("Settings/DrawThree");
    // 0 stands for draw three and 1 for draw one. The click changes the preference and the check
    // mark at once, but MODEDRAW, which the running game uses, waits for a new game.
    EXPECT_EQ(engine::Prefs::GetInt(M::GAME_MODE), 0);
    EXPECT_EQ(settings.DrawThreeImage->sprite, settings.Check);
    // The new mode applies from the next new game.
    EXPECT_EQ(SoliteGameData::MODEDRAW, SoliteGameData::eModeDraw::OneCard);
    Click("Settings/Back");
    Click("Home/Classic");
    EXPECT_EQ(SoliteGameData::MODEDRAW, SoliteGameData::eModeDraw::ThreeCard);
}

TEST_F(MenusTest, TheEndOfGameTextsTheClocksFirstSecondAndTheRatePopUp) {
    LoadScene();
    // One earlier time of 90 seconds gives the new win something to be ranked against.
    M::SaveTopScore(90);
    ShowPlay();
    play().NewGame();
    Seconds(3);
    // The first touch of a new game shows one second at once.
    TapCard(board().Collums[0].back(), 0);
    EXPECT_EQ(play().Time(), 1);
    EXPECT_EQ(play().TimeText->text, "Time 00:01");
    play().SetTime(65);
    play().ShowWin();
    PopupController& popup = *play().popupController;
    EXPECT_EQ(popup.YourScore->text, "Your Time : 1:05s");
    // The pop-up lists the times from before this win: 90 seconds reads 1:30 and the unused second
    // place stays blank. The stored list already has 65 in front, with 10000 filling its empty
    // place.
    EXPECT_EQ(popup.Top[0]->text, "TOP 1   1:30s");
    EXPECT_EQ(popup.Top[1]->text, "");
    EXPECT_FALSE(popup.Retry->gameObject()->activeSelf());
    EXPECT_EQ(M::GetTopScore(), (std::array<int, 3>{65, 90, 10000}));
    // Arcade level 20 opens the rate pop-up.
    popup.HidePopup();
    manager().m_GameMode = M::GameMode::Arcade;
    // Levels count from 0 here, so 19 is shown as Level 20.
    manager().CurrentLevel = 19;
    play().SetTime(150);
    play().ShowWin();
    EXPECT_EQ(popup.Level->text, "Level 20");
    EXPECT_TRUE(popup.Star[1]->activeSelf());
    EXPECT_FALSE(popup.Star[2]->activeSelf());
    EXPECT_TRUE(manager().PopUpRateController_->visible());
}

TEST_F(MenusTest, TheInGamePanelSwitchesSoundAndStartGameDealsTheFirstGame) {
    LoadScene();
    ShowPlay();
    play().StartGame();
    Seconds(3);
    EXPECT_TRUE(manager().isPlayGame);
    EXPECT_EQ(board().Collums[6].size(), 7u);
    EXPECT_TRUE(card(board().Collums[6].back()).isFlip());
    auto* panel = engine::FindFirstObjectOfType<SettingController>();
    ASSERT_TRUE(panel);
    // Play is hidden first, so that its return at the end can only come from the panel's Back
    // button.
    play().HidePlayGame();
    panel->ShowSetting(true);
    Click("InGameSettings/Sound");
    EXPECT_EQ(engine::Prefs::GetString("IS_OFF_MUSIC"), "TRUE");
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    Click("InGameSettings/Back");
    EXPECT_FALSE(panel->visible());
    EXPECT_TRUE(play().visible());
}

TEST_F(MenusTest, PlayedWithoutTheShellEachShellCallIsSkippedWithAWarning) {
    LoadScene();
    ShowPlay();
    play().NewGame();
    EXPECT_TRUE(log.Contains("Solitaire: no shell object for the interstitial; skipped"));
    play().OnButtonBackClick();
    EXPECT_TRUE(log.Contains("Solitaire: no shell object for the cross-promotion icons; skipped"));
    // The skipped call must not stop the rest of the Back handler, which still has to show home.
    EXPECT_TRUE(HomeShown());
}

}  // namespace
}  // namespace solitaire_tests
