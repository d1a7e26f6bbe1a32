// The bottle game's interface: a stack of full-screen windows made on demand from templates and
// shown and hidden with animator triggers, the play HUD, and the screen manager that follows the
// game manager's states: main menu, HUD, and at a level's end the level-end or second-chance screen.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "bottle/data/game_data.h"
#include "bottle/flow/game_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace Bootle {

// The numbers are explicit and 6 is unused. WindowUI passes its type to the reflector, so changing
// a number can change the meaning of stored values.
enum class EScreenType {
    MainMenuScreen = 0,
    GameOverScreen = 1,
    GamePlayHUD = 2,
    GdprScreen = 3,
    SecondChanceScreen = 4,
    ShopScreen = 5,
    WaitingScreen = 7,
};

// Pairs a type with its template. A null prefab makes CreateScreen return null for that type.
struct ScreenData {
    EScreenType screenType = EScreenType::MainMenuScreen;
    engine::Ref<engine::GameObject> screenPrefab;
};

// The HUD template is kept apart from the list because the HUD is not a stacked screen and is
// created by its own path.
struct ScreensSettings {
    engine::Ref<engine::GameObject> hudPrefab;
    std::vector<ScreenData> screensPrefabs;
};

namespace Constants {
inline constexpr int SHP_ADS_COUNT_FOR_UNLOCK = 4;
// Compared with height over width: 1920/1080, about 1.78, is below it, and 2340/1080, about 2.17,
// counts as narrow.
inline constexpr float SCREEN_ASPECT_RATIO_LIMIT = 1.88f;
// The studio's page on the photo-sharing network: the shell's social page setting.
std::string SOCIAL_URL();
}  // namespace Constants

// Base of the windows. It fixes the order of showing and hiding and leaves the contents to the
// On... hooks.
class WindowUI : public engine::Component {
    ENGINE_COMPONENT(WindowUI, "Bootle.WindowUI")
  public:
    // Both names must exist as triggers in each window's animator.
    static constexpr const char* kShowTrigger = "show";
    static constexpr const char* kHideTrigger = "hide";

    EScreenType screenType = EScreenType::MainMenuScreen;
    // The part that is switched on and off. Without it the events still fire, but isShown() stays
    // false.
    engine::Ref<engine::GameObject> rootView;
    engine::SceneEvent<> hideBegin;
    engine::SceneEvent<> showBegin;
    engine::Ref<engine::Animator> animatorUI;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    EScreenType ScreenType() const { return screenType; }
    virtual void Show();
    virtual void Hide();
    virtual void ForceHide();
    virtual void GoBack();
    // Looks at the root's own flag only, not at whether its parents are active.
    bool isShown() const { return rootView && rootView->activeSelf(); }

  protected:
    void Awake() override;
    void Start() override;
    // Subclasses set up here rather than in Awake, so that the root is still hidden at the start.
    virtual void OnAwake() {}
    virtual void OnStart() {}
    // The base versions fire hideBegin and showBegin; an override that does not call them keeps
    // those events silent.
    virtual void OnHideBegin();
    virtual void OnShowBegin();
};

class LevelProgressUI;

// The play HUD. The manager holds it outside the screen stack, so GoBack and HideAllScreens leave
// it alone.
class GamePlayUI : public WindowUI {
    ENGINE_COMPONENT(GamePlayUI, "Bootle.GamePlayUI")
  public:
    engine::Ref<LevelProgressUI> levelProgress;
    engine::Ref<engine::Text> gemsLabel;
    void Reflect(engine::Reflector& r) override;

  protected:
    void OnAwake() override;
    void OnShowBegin() override;
    void OnDestroy() override;

  private:
    void ShowGems(int);
};

// Owns the stack and creates windows on demand. The static calls go through the live Instance and
// do nothing, or return null, when there is none.
class BottleUIManager : public engine::Component {
    ENGINE_COMPONENT(BottleUIManager, "Bootle.BottleUIManager")
  public:
    static inline engine::Ref<BottleUIManager> Instance;

    // Separate parents for stacked screens, the HUD and the waiting window.
    engine::Ref<engine::Transform> screensRoot, hudRoot, waitingRoot;
    // Not among the reflected fields, so code has to assign it before the first show; while it is
    // null no window can be made.
    std::shared_ptr<ScreensSettings> screensSettings;
    engine::Ref<GamePlayControl> gamePlay;
    engine::Ref<BootleGameManager> gameManager;
    // Handed to the HUD once, when the HUD is created, so replacing it later does not reach an
    // existing HUD.
    std::shared_ptr<LevelProgressControl> progressControl;
    // The default is below the narrow limit, so layouts stay unshifted until Awake measures the
    // screen.
    float currentAspectRatio = 1.33f;

    void Reflect(engine::Reflector& r) override;

    static WindowUI* ShowScreen(EScreenType type);
    static void HideScreen(EScreenType type);
    static void GoBack();
    static void HideAllScreens();
    static void EmptyStack();
    static void ShowWaitingScreen();
    static void HideWaitingScreen();

    void ForceHideAll();
    void LevelFinishShow();
    void GamePlayHUDShow();
    void GamePlayHUDHide();

    WindowUI* TopScreen() const;
    bool IsNarrowScreen() const { return currentAspectRatio > Constants::SCREEN_ASPECT_RATIO_LIMIT; }
    LevelProgressControl* ProgressControl() const { return progressControl.get(); }
    GamePlayControl* GamePlay() const { return gamePlay.Get(); }
    GamePlayUI* GamePlayHUD() const { return gamePlayHUD_.Get(); }
    engine::Transform* ScreensRoot() const { return screensRoot.Get(); }
    float CurrentAspectRatio() const { return currentAspectRatio; }
    // Bottom first, visible window last. Entries can be null, so test each before use.
    const std::vector<engine::Ref<WindowUI>>& screenStack() const { return screenStack_; }
    WindowUI* Created(EScreenType type) const;
    bool isPassive() const { return passive_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    WindowUI* CreateScreen(EScreenType type, engine::Transform* parent);
    WindowUI* DoShowScreen(EScreenType type);
    void DoHideScreen(EScreenType type);
    void DoGoBack();
    void DoHideAllScreens();
    void OnGameChange(const BootleGameManager::StateChange& c);
    engine::Routine WonRoutine();

    // Windows stay here after being hidden, which is why each type is normally instantiated only
    // once.
    std::map<EScreenType, engine::Ref<WindowUI>> instantiatedScreens_;
    std::vector<engine::Ref<WindowUI>> screenStack_;
    engine::Ref<GamePlayUI> gamePlayHUD_;
    engine::Ref<WindowUI> waitingScreen_;
    bool passive_ = false;
};

// A panel that slides between a width of 45 and panelWidth. Its two flags give closed, open and
// moving; ChangeSate acts only when it is not moving.
class SettingsPanel : public engine::Component {
    ENGINE_COMPONENT(SettingsPanel, "Bootle.SettingsPanel")
  public:
    engine::Ref<engine::RectTransform> settingsBg;
    engine::Ref<engine::Transform> soundButtonTransform, vibroButtonTransform;
    // Seconds for the width tween. Keep it under the fixed 0.23 s after which ShowPanel accepts
    // taps again.
    float timeToShowPanel = 0.14f;
    float panelWidth = 282;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    bool IsShow() const { return isShow_; }
    bool isTweening() const { return isTweening_; }
    void ChangeSate();
    void ForceHide();

  protected:
    void Start() override;

  private:
    void ShowPanel();
    void HidePanel();
    void SetWidth(float w);
    bool isShow_ = false;
    bool isTweening_ = false;
};

// The first screen of the stack, shown whenever the game state becomes MainMenu.
class MainMenuUI : public WindowUI {
    ENGINE_COMPONENT(MainMenuUI, "Bootle.MainMenuUI")
  public:
    engine::Ref<engine::RectTransform> topPanelRectTr;
    engine::Ref<engine::Text> diamondsValueText;
    engine::Ref<SettingsPanel> settingsPanel;
    engine::Ref<engine::Image> soundIcon, vibroIcon;
    engine::Color soundOnColor = engine::Color::White(), soundOffColor{0.4f, 0.4f, 0.4f, 1};
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void OnPlayClick();
    // The menu's backdrop: a tap anywhere on the menu starts the game (the game manager's BackDropClick).
    void OnBackdropClick();
    void OnShopBtnClick();
    void OnSettingsBtnClick();
    void OnSoundBtnClick();
    void OnVibroBtnClick();

  protected:
    void OnAwake() override;
    void OnShowBegin() override;
    void OnDestroy() override;

  private:
    void UpdateSoundIcon();
};

class FlyingsGems;

// The level-end window for both outcomes: a win offers the next level, a loss a restart.
class GameOverUI : public WindowUI {
    ENGINE_COMPONENT(GameOverUI, "Bootle.GameOverUI")
  public:
    static inline engine::Ref<GameOverUI> Instance;
    engine::Ref<engine::Animator> fadeAnimator;
    engine::Ref<engine::GameObject> btnReward;
    engine::Ref<engine::Text> txtHeader, diamondsValueText, gemsLabel;
    engine::Ref<FlyingsGems> flyingGems;
    // Set in OnShowBegin and used by OnTap, so it describes the last showing.
    bool WinStatus = false;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void OnTap();
    void HideRewardButton();
    void CloseAndProceedToMainMenu();

  protected:
    void OnAwake() override;
    void OnShowBegin() override;
    void OnDestroy() override;
};

class SecondChanceScreen : public WindowUI {
    ENGINE_COMPONENT(SecondChanceScreen, "Bootle.SecondChanceScreen")
  public:
    engine::Ref<engine::GameObject> noThanksBtn;
    engine::Ref<engine::Text> diamondsValueText, completePercentText;
    // Seconds the counter starts from; it falls only while the window is shown.
    float secondChanceTime = 3;
    // Seconds before the refusal button appears. At 0 it appears on the first update, and above
    // secondChanceTime the counter has to go below zero first.
    float showThanksDelay = 1;
    float secondChanceCounter = 0;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void OnSecondChanceClick();
    void OnNoThanksBtnClick();

  protected:
    void OnShowBegin() override;
    void Update() override;
};

// Adds nothing to the base; it gives the waiting template a window component, which CreateScreen
// requires.
class WaitingScreen : public WindowUI {
    ENGINE_COMPONENT(WaitingScreen, "Bootle.WaitingScreen")
};

// The whole-number percentage of a progress in [0, 1].
int WholePercent(float progress);

}  // namespace Bootle
