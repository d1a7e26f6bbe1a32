// The maze painter's screens: popups closable once their show animation ends, the in-level screen
// with its skip button paid by a rewarded video, the victory panel, settings and themes, the rate
// prompt, the level label, the tutorial hint, the UI tint, and the debug and test screens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "kit/events/template_event.h"
#include "kit/swipe/direction.h"
#include "maze_painter/themes/theme_data.h"

namespace kit {
// A declaration is enough because USettings holds its toggles only through engine::Ref; code that
// calls their members needs the toggle's own header.
class UToggleButton;
}

namespace Rivulo {

using kit::EDirection;
// These types appear here only as pointers or inside engine::Ref, so their names suffice. A member
// held by value would need the full header.
class Tile;
class PlayerAccount;
class GameConfig;
class WorldManager;
class ThemeMaterials;
class LevelColorScheme;

// Subclasses adapt a popup through OnStart, OnClosePopup and Display. Start is already overridden
// here, so a subclass that overrides Start as well replaces this class's start-up code unless it
// calls it.
class UAnimatedPopup : public engine::Component {
    ENGINE_COMPONENT(UAnimatedPopup, "Rivulo.UAnimatedPopup")
  public:
    // A list, so one popup can offer several ways to close, for example a cross and a full-screen
    // backdrop.
    std::vector<engine::Ref<engine::Button>> closePopupButton;
    bool IsDisplaying() const { return _isDisplaying; }
    // Writes the flag alone: no animation starts and neither hook runs, so the caller must keep
    // the flag in step with what is on screen.
    void SetIsDisplaying(bool on) { _isDisplaying = on; }

    // The two hooks are empty rather than pure, so a plain popup can be used without a subclass.
    virtual void OnStart() {}
    virtual void OnClosePopup() {}
    // Virtual because owners hold popups by this base type: a call through USettings::themesPopup
    // reaches UThemesScreen::Display when that object is a themes screen.
    virtual void Display(bool isOn);
    // Raises the flag at the end of the show animation, not at its start. While the animation
    // still runs, this handler has not yet made IsDisplaying() true.
    void Animator_OnPopupDisplayAnimationFinished() { _isDisplaying = true; }
    void ClosePopup();

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

  protected:
    void Start() override;
    bool _isDisplaying = false;
};

class USelectThemeButton : public engine::Component {
    ENGINE_COMPONENT(USelectThemeButton, "Rivulo.USelectThemeButton")
  public:
    ThemeDataPtr targetTheme;
    engine::Ref<engine::Image> mainImage;
    engine::Ref<engine::Image> selectedImage;
    // Carries a raw pointer, matching UThemesScreen::OnThemeSelected, while targetTheme is a
    // ThemeDataPtr. A listener that keeps the theme after the call should hold it the way
    // SelectedTheme does.
    kit::TemplateEvent<ThemeData*> onThemeSelectedEvent;
    void OnButtonClick();
    // The state is passed in because a button knows nothing of its siblings. When the choice moves
    // from the first button to the third, the first needs a call with false and the third one with
    // true.
    void UpdateState(bool isSelected);
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;

  private:
    engine::Ref<engine::Button> _button;
};

// Holds one chosen theme and the buttons that offer themes. The choice reaches it through
// OnThemeSelected, and UpdateUI is separate so the buttons can be brought in line with
// SelectedTheme without a new choice.
class UThemesScreen : public UAnimatedPopup {
    ENGINE_COMPONENT(UThemesScreen, "Rivulo.UThemesScreen")
  public:
    ThemeDataPtr SelectedTheme;
    std::vector<engine::Ref<USelectThemeButton>> selectThemeButtons;
    void OnStart() override;
    void UpdateUI();
    void OnThemeSelected(ThemeData* newTheme);
    void Display(bool isOn) override;
    void OnClosePopup() override {}
    void Reflect(engine::Reflector& r) override;
};

class USettings : public engine::Component {
    ENGINE_COMPONENT(USettings, "Rivulo.USettings")
  public:
    engine::Ref<engine::GameObject> themesAttentionMarker;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<kit::UToggleButton> sfxButton;
    engine::Ref<kit::UToggleButton> vibroButton;
    engine::Ref<kit::UToggleButton> darkModeButton;
    engine::Ref<engine::Button> themesButton;
    // Both popups are held by the base type, so this class can show them without knowing which
    // subclass sits behind them.
    engine::Ref<UAnimatedPopup> settingsPopup;
    engine::Ref<UAnimatedPopup> themesPopup;

    void OpenSettingsPopup();
    void UpdateUI(bool display);
    void OnThemeButtonClick();
    void OnMovementStarted(Tile*, Tile*, EDirection) {}
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

  protected:
    void Start() override;

  private:
    engine::Ref<PlayerAccount> _playerAccount;
};

class URate : public engine::Component {
    ENGINE_COMPONENT(URate, "Rivulo.URate")
  public:
    static constexpr const char* kRequestLog = "Request review";
    engine::Ref<UAnimatedPopup> androidRatePopup;
    engine::Ref<engine::Button> androidReviewButton;
    void OnLevelEndEvent(bool victory);
    void DisplayAndroidRatePopup();
    void RateButtonClick();
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

  protected:
    void Start() override;

  private:
    engine::Ref<PlayerAccount> _playerAccount;
    engine::Ref<GameConfig> _gameConfig;
};

// The offer to skip has two ends: a click on the button, and the later report that the video has
// closed. Other code can read whether skipping is allowed but cannot set it.
class UGameScreen : public engine::Component {
    ENGINE_COMPONENT(UGameScreen, "Rivulo.UGameScreen")
  public:
    static constexpr const char* kNoVideo = "No Video available!";
    static constexpr const char* kAdClosedLog = "UGameScreen:: OnRewardedAdClosed: ";
    float skipButtonActivationDelay = 25.0f;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::GameObject> root;

    void ActivateSkipButton();
    void DisableSkipButton() {}
    void OnGameWin(bool);
    void OnSkipButtonClick();
    // Closing a video and earning its reward are different things. The argument tells them apart,
    // so the skip must depend on shouldReward and not on the call alone.
    void OnRewardedAdClosed(bool shouldReward);
    bool canUseSkipButton() const { return _canUseSkipButton; }
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

  protected:
    void Start() override;

  private:
    // Starts true, so a new screen permits skipping until its own code says otherwise.
    bool _canUseSkipButton = true;
    // Kept per object: a newly created screen starts at false again, whatever an earlier one had
    // sent.
    bool _rvImpressionSent = false;
};

// Takes input both as a button click and, through IPointerDownHandler, as a press. Both routes
// concern the same move to the next level, so they share the two flags at the end of the class.
class UVictory : public engine::Component, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(UVictory, "Rivulo.UVictory")
  public:
    float GoToNextLevelDelay = 0.3f;
    float DisplayUIDelay = 1.0f;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> restartButtonRoot;
    // {0} is the place of the level number: level 7 reads "Level 7 completed!". A replacement text
    // without {0} has nowhere to show the number.
    std::string victoryText = "Level {0} completed!";
    std::vector<engine::Ref<engine::GameObject>> deactivateOnVictory;

    void DisplayVictory();
    // Only opens the gate; the level does not change here. Nothing in this class declaration
    // closes the gate again, so a new object is the plain way back to false.
    void EnableGoToNextLevel() { _restartEnabled = true; }
    void OnRestartSceneButtonClick();
    void OnPointerDown(engine::PointerEventData& e) override;
    bool restartEnabled() const { return _restartEnabled; }
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

  protected:
    void Start() override;

  private:
    void OnGameEndedEvent(bool victory);

    engine::Ref<WorldManager> _worldManager;
    // False at first, which lets presses made before EnableGoToNextLevel be told from those made
    // after it.
    bool _restartEnabled = false;
    // The first accepted press switches the level; later ones before the switch do nothing.
    bool _nextLevelOrdered = false;
};

class UColorizer : public engine::Component {
    ENGINE_COMPONENT(UColorizer, "Rivulo.UColorizer")
  public:
    void Init();
    void UpdateColors();
    bool IsVictory() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::Graphic> _graphic;
    engine::Ref<LevelColorScheme> _levelColorScheme;
    engine::Ref<WorldManager> _worldManager;
    engine::Ref<ThemeMaterials> _worldColorManager;
    engine::Ref<PlayerAccount> _playerAccount;
    // Identifies one event subscription. An event that outlives this component could call into a
    // destroyed object unless the subscription has ended by then, and OnDestroy is the last chance
    // to end it.
    engine::EventToken _darkModeToken;
};

// The label is filled once at Start. DisplayScore is public so that other code can refresh it when
// the shown value changes later.
class UCurrentLevel : public engine::Component {
    ENGINE_COMPONENT(UCurrentLevel, "Rivulo.UCurrentLevel")
  public:
    engine::Ref<engine::Text> scoreText;
    void DisplayScore();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override { DisplayScore(); }
};

class UTutorial : public engine::Component {
    ENGINE_COMPONENT(UTutorial, "Rivulo.UTutorial")
  public:
    engine::Ref<engine::GameObject> tutorialRoot;
    void Hide();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

class UDebugNextLevel : public engine::Component {
    ENGINE_COMPONENT(UDebugNextLevel, "Rivulo.UDebugNextLevel")
  public:
    engine::Ref<engine::Button> button;
    void OnButtonClick();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

class UTestMenuButton : public engine::Component {
    ENGINE_COMPONENT(UTestMenuButton, "Rivulo.UTestMenuButton")
  public:
    static constexpr const char* kTestMenuScene = "_TestMenuScene";
    // Each button has its own copy of the default, so changing it redirects that button alone and
    // leaves kTestMenuScene as it was.
    std::string testMenuSceneName = kTestMenuScene;
    engine::Ref<engine::Button> button;
    void OnButtonClick();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

class UTestMenu : public engine::Component {
    ENGINE_COMPONENT(UTestMenu, "Rivulo.UTestMenu")
  public:
    // Scenes are named by plain strings that the compiler cannot check, so renaming a scene means
    // changing the matching default here and any stored value.
    std::string gameSceneName = "_GameScene";
    std::string vibroTestSceneName = "_VibroTestScene";
    std::string tapticNewTestSceneName = "Sample UI";
    engine::Ref<engine::Button> startGameButton;
    engine::Ref<engine::Button> buttonResetAll;
    engine::Ref<engine::Button> testVibroButton;
    engine::Ref<engine::Button> testTapticNew;
    // The fields hold typed text, not numbers. Code reading them has to convert the text and cope
    // with empty or non-numeric input.
    engine::Ref<engine::InputField> targetLevelInputField;
    engine::Ref<engine::InputField> paintTileHapticPowerInputField;
    engine::Ref<engine::InputField> collisionHapticPowerInputField;
    engine::Ref<engine::Toggle> paintTileAnimation;

    void UpdateUI();
    void ResetProgress();
    void OnStartButtonClick();
    void TestVibro();
    void TestTapticNew();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;

  private:
    engine::Ref<PlayerAccount> _playerAccount;
    engine::Ref<GameConfig> _gameConfig;
};

class UBackButtonHandler : public engine::Component {
    ENGINE_COMPONENT(UBackButtonHandler, "Rivulo.UBackButtonHandler")
  public:
    std::vector<engine::Ref<UAnimatedPopup>> animatedPopups;
    void HandleButtonClick() {}
};

// Adds nothing to engine::Component except a distinct type and its registered name.
class UStartupScreen : public engine::Component {
    ENGINE_COMPONENT(UStartupScreen, "Rivulo.UStartupScreen")
};

}  // namespace Rivulo
