// The scene's root and its screens: the stored data and choices, the back chain, the loading
// overlay, home, the arcade map, the settings screen and its pickers, and the rate pop-up.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/ui/ui.h"

namespace solitaire {

// Declared without its definition because this header only holds a Ref to it; code that calls into
// it needs its full definition, as play_screen.cpp gets from play_screen.h.
class PlayGameController;

// The stored result of one arcade level. A default record is level 1, locked, with no stars and no
// score. The constructor takes the lock the other way round, as an unlocked number: MapData(3, 1,
// 2, 500) is level 3, open, with 2 stars and 500 points, while 0 in the second place gives IsLock
// = true.
struct MapData {
    int Level = 1;  // place within its map, from 1
    int Star = 0;
    int Score = 0;
    bool IsLock = true;
    MapData() = default;
    MapData(int level, int unlocked, int star, int score)
        : Level(level), Star(star), Score(score), IsLock(unlocked == 0) {}
    // Compares all four members, so two records of the same level differ as soon as their stars,
    // score or lock differ.
    bool operator==(const MapData&) const = default;
};

// Shows a screen by the scene's convention (alpha 1, input on, at (0, 0)) or hides it far away.
void ShowScreen(engine::CanvasGroup* group, engine::Vec2 at = {0, 0});
void HideScreen(engine::CanvasGroup* group, engine::Vec2 away = {10000, 10000});
bool IsVisible(const engine::CanvasGroup* group);

class SoluteHomeController;
class MainSettingController;
class PickerController;
class LoadingController;
class MapController;
class PopUpRateController;

// Shared state that the other screens reach through instance: the references to each screen, the
// arcade progress, and the mode being played. The play screen reads the mode and level from here
// and hands its results back through SavePoint or SaveTopScore.
class SoluteSceneManager : public engine::Component {
    ENGINE_COMPONENT(SoluteSceneManager, "Solitaire.SoluteSceneManager")
  public:
    // Arcade or classic play, kept in m_GameMode. This is not the number handled by GetGameMode
    // and SetGameMode, which stands for the draw rule.
    enum class GameMode { None = 0, Arcade = 1, Classis = 2 };
    static inline engine::Ref<SoluteSceneManager> instance;

    static constexpr const char* DATA_GAME = "DATA_GAME_KLONDIKE";
    static constexpr const char* CARD_FACE = "CARD_FACE";
    static constexpr const char* BACK_GROUND = "BACK_GROUND";
    static constexpr const char* GAME_MODE = "GAME_MODE";
    static constexpr const char* CARD_BACK = "CARD_BACKKLONDIKE";
    static constexpr const char* USER_DATA = "USER_DATAKLONDIKE";
    static constexpr const char* TOP_SCORE = "TOP_SCOREKLONDIKE";
    static constexpr const char* LEVEL_MAX = "LevelMax";

    engine::Ref<SoluteHomeController> HomeController;
    engine::Ref<MainSettingController> MainSettingController_;
    engine::Ref<PickerController> CardPackController, BackGroundController, CardFaceController;
    engine::Ref<LoadingController> LoadingController_;
    engine::Ref<PlayGameController> PlayGameController_;
    engine::Ref<MapController> MapController_;
    engine::Ref<PopUpRateController> PopUpRateController_;

    // Together with LevelPerMap this bounds the arcade: 5 maps of 10 levels make 50, the highest
    // level number the end-of-game pop-up will show.
    int MapNumber = 5;
    int LevelPerMap = 10;
    // Counts from 0 across all maps, not within one map, so labels add 1: the value 12 is shown as
    // level 13.
    int CurrentLevel = 0;
    // Divisor for the rate pop-up, so it must not be 0. With 20, the pop-up comes up when levels
    // 20 and 40 are won.
    int NumberLevelShowPopUp = 20;
    std::string MoreGameURL, RateURL;
    float TimeShowInterstitial = 90;
    float _preTimeShowAds = 0;
    bool isShowInterstitial = false;
    bool isPlayGame = false;
    std::map<int, std::vector<MapData>> AllMapData;
    int CurrentMap = 1;
    // Held by value, so a change made here does not reach an entry of AllMapData by itself. The
    // play screen fills in Star and Score and then calls SavePoint.
    MapData CurrentMapData;
    // The play screen only asks whether this is Arcade, so None is handled there like classic
    // play.
    GameMode m_GameMode = GameMode::None;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void OnButtonBackNativeClick();
    bool LoadDataGame();
    void LoadUserData();
    void SaveData();
    void CreateNewDataUser();
    // Takes no arguments: CurrentMapData must already hold the new stars and score when this is
    // called.
    void SavePoint();
    // Takes the playing time in seconds, not the points that ScoreOf computes for the arcade.
    static void SaveTopScore(int t);
    // Times in seconds. The value 10000 marks a place that has no time yet, and the end-of-game
    // pop-up leaves its line blank.
    static std::array<int, 3> GetTopScore();
    static int GetCardBack();
    static void SetCardBack(int v);
    static int GetCardFace();
    static void SetCardFace(int v);
    static int GetBackGround();
    static void SetBackGround(int v);
    // The draw rule as a number: PlayGameController::NewGame deals for one-card draw when it is 1
    // and for three-card draw on any other value.
    static int GetGameMode();
    static void SetGameMode(int v);
    static void ClearData();
    static void ClearDataGame();
    int GetCurrentLevel() const;
    // The record of an arcade level (from 0) on its map, or null.
    MapData* RecordOfLevel(int level);
    // The level counts from 0 and the map from 1: with 10 levels per map, levels 0 to 9 give map
    // 1, level 10 gives map 2 and level 49 gives map 5. LevelPerMap must not be 0.
    int MapOfLevel(int level) const { return level / LevelPerMap + 1; }
    bool isArcade() const { return m_GameMode == GameMode::Arcade; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};

class SoluteHomeController : public engine::Component {
    ENGINE_COMPONENT(SoluteHomeController, "Solitaire.SoluteHomeController")
  public:
    static inline engine::Ref<SoluteHomeController> instance;
    engine::Ref<engine::CanvasGroup> group;
    bool fromPlay = false;
    std::string MoreGameURL;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    // The play screen's back button passes true, which tells home that a game lies behind it.
    void ShowHome(bool isFromPlay);
    void HideHome();
    bool visible() const { return IsVisible(group.Get()); }
    void OnArcadeClick();
    void OnClassicClick();
    void OnMoreClick();
    void OnSettingsClick();
    void OnHomeClick();
    void OnBackClick();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

class LoadingController : public engine::Component {
    ENGINE_COMPONENT(LoadingController, "Solitaire.LoadingController")
  public:
    engine::Ref<engine::CanvasGroup> Loading;
    engine::Ref<engine::Image> LoadingBar;
    void Reflect(engine::Reflector& r) override;
    void Show();
    void Hide();
    bool visible() const { return IsVisible(Loading.Get()); }
};

class LevelController : public engine::Component {
    ENGINE_COMPONENT(LevelController, "Solitaire.LevelController")
  public:
    bool IsLock = true;
    int Level = 0;
    int Star = 0;
    int MapLevel = 1;
    engine::Ref<engine::Text> LevelText;
    // Three images, matching the range of 1 to 3 stars that ScoreOf can give.
    std::array<engine::Ref<engine::Image>, 3> StarList;
    engine::Ref<engine::Image> Block;
    // The button's own copy of its record; later changes to the manager's records do not show here
    // until a new record is assigned.
    MapData mapData;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void InitData(const MapData& record, int level);
    void OnClick();
    void InitOnNextLevel();
};

class MapBoxController : public engine::Component {
    ENGINE_COMPONENT(MapBoxController, "Solitaire.MapBoxController")
  public:
    engine::Ref<LevelController> Template;
    std::vector<engine::Ref<LevelController>> CurrentLevelList;
    engine::Ref<engine::Text> Level;
    int CurrentLevel = 0;

    void Reflect(engine::Reflector& r) override;
    // Public and also run by Start, so one page can get here more than once; a change has to allow
    // for a repeated call.
    void MakeButtons();
    void InitData(int map, const std::vector<MapData>& records);

  protected:
    void Start() override { MakeButtons(); }
};

// The arcade map, shown with two page objects of which isShowMap1 names the current one, so that
// one page can take over from the other when the map changes.
class MapController : public engine::Component {
    ENGINE_COMPONENT(MapController, "Solitaire.MapController")
  public:
    engine::Ref<engine::CanvasGroup> Map;
    engine::Ref<MapBoxController> MapBox1, MapBox2;
    std::vector<engine::Ref<engine::GameObject>> MiniMap;
    float TimeTween = 0.2f;
    int _currentLevel = 1;
    engine::Vec2 positon;
    float OffSet = 3;
    bool isTouch = true;
    // Separate from the public isTouch above: AllowSwipes sets this one and leaves isTouch as it
    // is.
    bool _isTouch = false;
    int CurrentLevelUnlock = 0;
    bool isShowMap1 = true;
    bool isBlockClick = false;
    bool _isLeft = false;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void ShowMap();
    void HideMap();
    bool visible() const { return IsVisible(Map.Get()); }
    int CheckCurrentMap();
    void OnChangeMapClick(bool isRight);
    void OnNextMapClick() { OnChangeMapClick(true); }
    void OnPreviousMapClick() { OnChangeMapClick(false); }
    void OnBackClick();
    // Called by PlayGameController::RunWin after the result has been saved, so the finished
    // level's record is already written when the move to the next level starts.
    void NextLevel();
    // Gives null if the page chosen by isShowMap1 has not been assigned, so callers should check
    // the result.
    MapBoxController* pageOnShow() const { return (isShowMap1 ? MapBox1 : MapBox2).Get(); }
    void AllowSwipes() { _isTouch = true; }

  protected:
    void Update() override;

  private:
    void ShowMiniMap();
};

class MainSettingController : public engine::Component {
    ENGINE_COMPONENT(MainSettingController, "Solitaire.MainSettingController")
  public:
    static inline engine::Ref<MainSettingController> Instance;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Image> SoundImage, DrawOneImage, DrawThreeImage;
    std::shared_ptr<engine::Sprite> SoundOn, SoundOff, Check, Empty;
    bool fromPlay = false;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    // The play screen hides itself and then passes true, so the flag is what records that the way
    // back leads to the game.
    void ShowMainSetting(bool isFromPlay);
    void HideMainSetting();
    bool visible() const { return IsVisible(group.Get()); }
    void CheckSound();
    void CheckDrawMode();
    void OnSoundClick();
    void OnCardFaceClick();
    void OnBackGroundClick();
    void OnCardBackClick();
    // The mode uses the same numbers as the manager's GetGameMode: 1 for drawing one card and 0
    // for drawing three. NewGame turns the stored number into the rule for the deal, so the two
    // places must agree.
    void ChangeDrawModeKlondike(int mode);
    void OnDrawOneClick() { ChangeDrawModeKlondike(1); }
    void OnDrawThreeClick() { ChangeDrawModeKlondike(0); }
    void OnBackClick();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

// One of the three pickers (card back, card face, background).
class PickerController : public engine::Component {
    ENGINE_COMPONENT(PickerController, "Solitaire.PickerController")
  public:
    // One class serves all three pickers and this value tells them apart; the scene manager keeps
    // a separate reference for each.
    enum class Kind { CardBack = 0, CardFace = 1, BackGround = 2 };
    Kind kind = Kind::CardBack;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ref<engine::GameObject> ItemTemplate;
    engine::Ref<engine::Transform> ItemParent;
    std::vector<engine::Ref<engine::GameObject>> Items;
    bool IsPlayGame = false;
    engine::Ref<engine::CanvasGroup> group;
    int PreChoice = 0;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void Show(bool fromPlay);
    void Hide();
    bool visible() const { return IsVisible(group.Get()); }
    void OnItemClick(int index);
    void OnBackClick();
    int StoredChoice() const;

  protected:
    void Start() override;
};

// An item of a picker: its index and check mark.
class PickerItem : public engine::Component {
    ENGINE_COMPONENT(PickerItem, "Solitaire.PickerItem")
  public:
    int IndexCard = 0;
    engine::Ref<engine::GameObject> BlockCard;
    engine::Ref<engine::Image> image;
    engine::Ref<PickerController> picker;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void OnClick();
    // Does nothing for an item that has no BlockCard assigned.
    void SetChecked(bool on) {
        if (BlockCard) BlockCard->SetActive(on);
    }
};

// Opened by the end-of-game pop-up in arcade mode, at each multiple of the manager's
// NumberLevelShowPopUp.
class PopUpRateController : public engine::Component {
    ENGINE_COMPONENT(PopUpRateController, "Solitaire.PopUpRateController")
  public:
    engine::Ref<engine::CanvasGroup> group;
    std::string RateURL;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void Show();
    void Hide();
    bool visible() const { return IsVisible(group.Get()); }
    void OnRateClick();
    void OnNotNowClick();

  protected:
    void Start() override;
};

// A further menu that no flow shows: its start button goes to home.
class MainMenuController : public engine::Component {
    ENGINE_COMPONENT(MainMenuController, "Solitaire.MainMenuController")
  public:
    engine::Ref<engine::CanvasGroup> HomeMenu;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void Show() { ShowScreen(HomeMenu.Get()); }
    void Hide() { HideScreen(HomeMenu.Get()); }
    void OnStartClick();
    void OnSettingClick() { Hide(); }
};

// The in-game settings panel (no flow opens it).
class SettingController : public engine::Component {
    ENGINE_COMPONENT(SettingController, "Solitaire.SettingController")
  public:
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Image> SoundImage, BackImage;
    std::shared_ptr<engine::Sprite> SoundOn, SoundOff;
    std::vector<std::shared_ptr<engine::Sprite>> Backs;
    bool fromPlay = false;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void ShowSetting(bool isFromPlay);
    void HideSetting() { HideScreen(group.Get()); }
    bool visible() const { return IsVisible(group.Get()); }
    void CheckSound();
    void OnSoundClick();
    void OnDrawModeClick();
    void OnCardPackClick();
    void OnBackClick();

  protected:
    // Brings the sound image in line with the current sound setting before the panel is first
    // used.
    void Start() override { CheckSound(); }
};

// The store search for the publisher, and the app's own store page.
std::string StoreSearchAddress();

}  // namespace solitaire
