/*
 * Connects the maze's screens to the game: popups, settings, rating prompt, in-level and victory
 * screens, tinting, labels and test menus. Each component subscribes in Start to buttons and to
 * events of the world manager or the ball controller, and its handlers turn them into calls on the
 * account, the theme data or the level flow. References set in the scene are optional and checked
 * before use. Settings live in PlayerAccount, and level ends arrive through WorldManager's
 * OnLevelEndEvent, with a flag that tells a win from a loss.
 */
#include "maze_painter/ui/screens.h"

#include "engine/core/text.h"
#include "kit/components/toggle_button.h"
#include "kit/utils/debug_helper.h"
#include "kit/utils/extensions.h"
#include "maze_painter/data/data_manager.h"
#include "maze_painter/data/game_config.h"
#include "maze_painter/data/player_account.h"
#include "maze_painter/play/player.h"
#include "maze_painter/play/player_controller.h"
#include "maze_painter/play/world_manager.h"
#include "maze_painter/themes/theme_materials.h"
#include "shell/ads_all.h"
#include "shell/my_tip_view.h"
#include "shell/shell_config.h"

namespace Rivulo {

namespace {

DataManager* Data() {
    return DataManager::GetInstance();
}

ThemeData* CurrentTheme() {
    // Null early in a scene's life or without a data manager; callers then fall back to the plain
    // behaviour.
    DataManager* data = Data();
    return data ? data->CurrentTheme() : nullptr;
}

RivuloPlayerController* BallController() {
    Player* player = Player::GetOrCreateInstance();
    return player ? player->controller() : nullptr;
}

}  // namespace

// ---- popups ------------------------------------------------------------------------------------

void UAnimatedPopup::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("closePopupButton", closePopupButton);
}

void UAnimatedPopup::RegisterMethods(engine::MethodTable& m) {
    // The string is the name under which the method can be called from scene data, such as an
    // animation event, so it must stay the same when the method is renamed.
    m.Add("Animator_OnPopupDisplayAnimationFinished",
          &UAnimatedPopup::Animator_OnPopupDisplayAnimationFinished);
    m.Add("ClosePopup", &UAnimatedPopup::ClosePopup);
}

void UAnimatedPopup::Start() {
    for (auto& b : closePopupButton) {
        if (b) b->onClick.AddListener(this, &UAnimatedPopup::ClosePopup);
    }
    // Hook for derived popups, run after the close buttons are connected, so they need not repeat
    // this Start.
    OnStart();
}

void UAnimatedPopup::Display(bool isOn) {
    // Cleared for opening as well as closing: a popup that has just been opened ignores ClosePopup
    // until the flag is set again, so a tap cannot cut off its opening.
    _isDisplaying = false;
    gameObject()->SetActive(isOn);
}

void UAnimatedPopup::ClosePopup() {
    // Also drops a second tap on a close button, since Display(false) has cleared the flag by
    // then.
    if (!_isDisplaying) return;
    Display(false);
    OnClosePopup();
}

// The button's theme is not among these fields, so it has to be assigned in code.
void USelectThemeButton::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("mainImage", mainImage);
    r("selectedImage", selectedImage);
}

void USelectThemeButton::Start() {
    _button = GetComponent<engine::Button>();
    if (_button) _button->onClick.AddListener(this, &USelectThemeButton::OnButtonClick);
}

void USelectThemeButton::OnButtonClick() {
    // Passes a plain pointer; the button's shared pointer remains the owner.
    onThemeSelectedEvent.Invoke(targetTheme.get());
}

void USelectThemeButton::UpdateState(bool isSelected) {
    if (selectedImage) selectedImage->gameObject()->SetActive(isSelected);
}

void UThemesScreen::Reflect(engine::Reflector& r) {
    UAnimatedPopup::Reflect(r);
    r("selectThemeButtons", selectThemeButtons);
}

void UThemesScreen::OnStart() {
    for (auto& b : selectThemeButtons) {
        if (b) b->onThemeSelectedEvent.AddListener(this, &UThemesScreen::OnThemeSelected);
    }
    // The theme in use is preselected, so closing the screen without a choice reloads nothing.
    if (DataManager* data = Data()) SelectedTheme = data->CurrentThemePtr();
    UpdateUI();
}

void UThemesScreen::UpdateUI() {
    for (auto& b : selectThemeButtons) {
        // Compares object identity, not ids, so the buttons must hold the same loaded theme
        // objects as the data manager.
        if (b) b->UpdateState(b->targetTheme == SelectedTheme);
    }
}

void UThemesScreen::OnThemeSelected(ThemeData* newTheme) {
    for (auto& b : selectThemeButtons) {
        // The event brings a plain pointer, but LoadTheme needs the shared one, so it is taken
        // back from the button that holds it.
        if (b && b->targetTheme.get() == newTheme) SelectedTheme = b->targetTheme;
    }
    UpdateUI();
    DataManager* data = Data();
    if (!data) return;
    // Picking the theme already in use just closes the screen; picking another loads it.
    if (SelectedTheme.get() == data->CurrentTheme())
        Display(false);
    else
        data->LoadTheme(SelectedTheme);
}

void UThemesScreen::Display(bool isOn) {
    DataManager* data = Data();
    // Closing with an unapplied choice loads that theme instead of hiding the screen. When the
    // choice equals the current theme, the call falls through to the normal close.
    if (!isOn && data && SelectedTheme && SelectedTheme.get() != data->CurrentTheme()) {
        data->LoadTheme(SelectedTheme);
        return;
    }
    UAnimatedPopup::Display(isOn);
    // Must follow the base call, which clears the flag. Setting it here lets this screen be closed
    // at once, without waiting for an opening animation.
    _isDisplaying = isOn;
}

// ---- settings ----------------------------------------------------------------------------------

void USettings::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("themesAttentionMarker", themesAttentionMarker);
    r("settingsButton", settingsButton);
    r("sfxButton", sfxButton);
    r("vibroButton", vibroButton);
    r("darkModeButton", darkModeButton);
    r("themesButton", themesButton);
    r("settingsPopup", settingsPopup);
    r("themesPopup", themesPopup);
}

void USettings::RegisterMethods(engine::MethodTable& m) {
    m.Add("OpenSettingsPopup", &USettings::OpenSettingsPopup);
    m.Add("OnThemeButtonClick", &USettings::OnThemeButtonClick);
}

void USettings::Start() {
    if (settingsButton) settingsButton->onClick.AddListener(this, &USettings::OpenSettingsPopup);
    // The popup may be left active in the scene, so it is hidden before the first frame of play.
    if (settingsPopup) settingsPopup->Display(false);
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    // The initial values raise the toggles' own events before the subscriptions: nothing is written back.
    const struct {
        engine::Ref<kit::UToggleButton>& toggle;
        StoredBoolValue& value;
    } toggles[] = {{sfxButton, _playerAccount->IsSfxOn()},
                   {vibroButton, _playerAccount->IsVibroOn()},
                   {darkModeButton, _playerAccount->IsDarkModeOn()}};
    for (const auto& t : toggles) {
        if (!t.toggle) continue;
        t.toggle->SetIsOn(t.value.Value());
        t.toggle->onValueChangedEvent.AddListener(this, &USettings::UpdateUI);
    }
    // The toggles already show the stored values, so this writes the same values back; the
    // argument is ignored.
    UpdateUI(false);
    if (themesButton) themesButton->onClick.AddListener(this, &USettings::OnThemeButtonClick);
    if (RivuloPlayerController* c = BallController())
        c->onPlayerMovementStartedEvent.AddListener(this, &USettings::OnMovementStarted);
    if (themesAttentionMarker)
        themesAttentionMarker->SetActive(_playerAccount->ThemesAttentionMarkerDisplay().Value());
}

void USettings::OpenSettingsPopup() {
    if (settingsPopup) settingsPopup->Display(true);
}

// Shared by all three toggles: a change in one stores all of them. It therefore must not run
// before every toggle shows its stored value, or defaults would overwrite the player's settings.
void USettings::UpdateUI(bool) {
    if (!_playerAccount) return;
    if (sfxButton) _playerAccount->IsSfxOn().SetValue(sfxButton->IsOn());
    if (vibroButton) _playerAccount->IsVibroOn().SetValue(vibroButton->IsOn());
    if (darkModeButton) _playerAccount->IsDarkModeOn().SetValue(darkModeButton->IsOn());
}

void USettings::OnThemeButtonClick() {
    // The method can also be called by name, possibly before Start, so the account is fetched here
    // if needed.
    if (!_playerAccount) _playerAccount = PlayerAccount::GetOrCreateInstance();
    // Opening the themes once switches the marker off in the account, and Start reads that value
    // when it decides whether to show the marker.
    _playerAccount->ThemesAttentionMarkerDisplay().SetValue(false);
    if (themesAttentionMarker)
        themesAttentionMarker->SetActive(_playerAccount->ThemesAttentionMarkerDisplay().Value());
    if (themesPopup) themesPopup->Display(true);
}

// ---- rate prompt -------------------------------------------------------------------------------

void URate::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("androidRatePopup", androidRatePopup);
    r("androidReviewButton", androidReviewButton);
}

void URate::RegisterMethods(engine::MethodTable& m) {
    m.Add("DisplayAndroidRatePopup", &URate::DisplayAndroidRatePopup);
    m.Add("RateButtonClick", &URate::RateButtonClick);
}

void URate::Start() {
    if (WorldManager* world = WorldManager::GetInstance())
        world->OnLevelEndEvent.AddListener(this, &URate::OnLevelEndEvent);
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    _gameConfig = GameConfig::GetInstance();
    if (androidReviewButton) androidReviewButton->onClick.AddListener(this, &URate::RateButtonClick);
}

void URate::OnLevelEndEvent(bool victory) {
    // Losing does not ask for a rating, and without the account or the config there is no level to
    // check.
    if (!victory || !_playerAccount || !_gameConfig) return;
    // The win has already advanced the stored level: it is the number of the level just won.
    if (!_gameConfig->IsRatePopupLevel(_playerAccount->CurrentLevel().Value())) return;
    // Logged before the lookup below, so the request shows in the log even when there is no rating
    // view to open.
    engine::Log::Info(kRequestLog, this);
    if (shell::MyRate* rate = shell::MyRate::instance.Get()) rate->Show();
}

// Not part of the level-end path above; it is offered by name through the method table.
void URate::DisplayAndroidRatePopup() {
    if (androidRatePopup) androidRatePopup->Display(true);
}

void URate::RateButtonClick() {
    // Opens the game's own store page, then hides the popup so that it is gone when the player
    // returns.
    shell::links::Open(shell::links::OwnStorePage());
    if (androidRatePopup) androidRatePopup->Display(false);
}

// ---- in-level screen ---------------------------------------------------------------------------

void UGameScreen::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("skipButtonActivationDelay", skipButtonActivationDelay);
    r("skipButton", skipButton);
    r("root", root);
}

void UGameScreen::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnSkipButtonClick", &UGameScreen::OnSkipButtonClick);
    m.Add("ActivateSkipButton", &UGameScreen::ActivateSkipButton);
}

void UGameScreen::Start() {
    // In the editor the skip button is there from the start, so levels can be skipped without
    // waiting.
    if (engine::Application::isEditor()) ActivateSkipButton();
    if (skipButton) skipButton->onClick.AddListener(this, &UGameScreen::OnSkipButtonClick);
    if (WorldManager* world = WorldManager::GetInstance())
        world->OnLevelEndEvent.AddListener(this, &UGameScreen::OnGameWin);
}

void UGameScreen::ActivateSkipButton() {
    // Once the level has ended, a late call must not bring the button back.
    if (!_canUseSkipButton) return;
    if (skipButton) skipButton->gameObject()->SetActive(true);
    _rvImpressionSent = true;
}

// The flag is ignored because a loss ends the level too, and skipping makes no sense in either
// case.
void UGameScreen::OnGameWin(bool) {
    _canUseSkipButton = false;
}

// The click itself skips nothing: it shows a video, or a tip when none is ready. The level is won
// in OnRewardedAdClosed.
void UGameScreen::OnSkipButtonClick() {
    shell::AdsAll* ads = shell::AdsAll::Instance.Get();
    if (ads && ads->CheckVideoAvailable())
        ads->ShowVideo();
    else
        shell::MyTipView::ShowTips(kNoVideo);
}

void UGameScreen::OnRewardedAdClosed(bool shouldReward) {
    engine::Log::Info(std::string(kAdClosedLog) + (shouldReward ? "True" : "False"), this);
    if (shouldReward) {
        // A skipped level counts as a win and takes the same path as a played one, level-end event
        // included.
        if (WorldManager* world = WorldManager::GetInstance()) world->WinGame();
        _canUseSkipButton = false;
    } else {
        // The video was closed without a reward, so the button is offered again, provided the
        // level is still running.
        ActivateSkipButton();
    }
}

// ---- victory panel -----------------------------------------------------------------------------

void UVictory::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("GoToNextLevelDelay", GoToNextLevelDelay);
    r("DisplayUIDelay", DisplayUIDelay);
    r("text", text);
    r("restartButtonRoot", restartButtonRoot);
    r("victoryText", victoryText);
    r("deactivateOnVictory", deactivateOnVictory);
}

void UVictory::RegisterMethods(engine::MethodTable& m) {
    m.Add("DisplayVictory", &UVictory::DisplayVictory);
    m.Add("EnableGoToNextLevel", &UVictory::EnableGoToNextLevel);
    m.Add("OnRestartSceneButtonClick", &UVictory::OnRestartSceneButtonClick);
}

void UVictory::Start() {
    _worldManager = WorldManager::GetInstance();
    if (_worldManager) _worldManager->OnLevelEndEvent.AddListener(this, &UVictory::OnGameEndedEvent);
}

// Runs the win sequence: hide the in-level objects, allow taps, show the panel now or after a
// delay, and later allow the next level. A loss hides the whole panel instead.
void UVictory::OnGameEndedEvent(bool victory) {
    if (!victory) {
        gameObject()->SetActive(false);
        return;
    }
    for (auto& go : deactivateOnVictory) {
        if (go) go->SetActive(false);
    }
    // Goes through a zero-delay call instead of being set directly, so a press handled before that
    // call runs does not skip the panel.
    kit::Extensions::Invoke(*this, 0.0f, [this] { _restartEnabled = true; });
    ThemeData* theme = CurrentTheme();
    // Themes that animate their colours on victory get DisplayUIDelay to play before the panel
    // covers them.
    if (theme && theme->VictoryColorAnimation)
        kit::Extensions::Invoke(*this, DisplayUIDelay, [this] { DisplayVictory(); });
    else
        DisplayVictory();
}

void UVictory::DisplayVictory() {
    if (restartButtonRoot) restartButtonRoot->SetActive(true);
    // NumHuman is the level number as shown to players; without a world manager the text falls
    // back to level 1.
    const int number = _worldManager ? _worldManager->LevelInfo().NumHuman() : 1;
    if (text) text->text = engine::text::Format(victoryText, number);
    // The delay counts from the moment the panel appears, so with a colour animation the total
    // wait is DisplayUIDelay plus GoToNextLevelDelay.
    kit::Extensions::Invoke(*this, GoToNextLevelDelay, [this] { EnableGoToNextLevel(); });
}

void UVictory::OnPointerDown(engine::PointerEventData&) {
    // A press anywhere on the panel works like the button, but not until the win sequence has
    // enabled it.
    if (_restartEnabled) OnRestartSceneButtonClick();
}

void UVictory::OnRestartSceneButtonClick() {
    // The press handler, the button and the method table can all end up here. The flag lets the
    // first one through, so one win gives one interstitial and one scene load.
    if (_nextLevelOrdered) return;
    _nextLevelOrdered = true;
    _restartEnabled = false;
    // Requested before the scene change, while the current scene is still in place.
    if (shell::AdsAll* ads = shell::AdsAll::Instance.Get()) ads->ShowInterstitial();
    if (_worldManager) _worldManager->LoadNextScene();
}

// ---- tint, label, hint -------------------------------------------------------------------------

void UColorizer::Start() {
    _graphic = GetComponent<engine::Graphic>();
    _worldColorManager = ThemeMaterials::GetInstance();
    _worldManager = WorldManager::GetInstance();
    if (!_worldManager) return;
    // Colouring waits for the game launch. The level-end listener below is added right away, since
    // a win can change the colour.
    _worldManager->FireOnGameLaunch(this, [this] { Init(); });
    _worldManager->OnLevelEndEvent.AddListener(this, [this](bool) { UpdateColors(); });
}

void UColorizer::Init() {
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    // Kept so that OnDestroy can remove the subscription from the account's setting.
    _darkModeToken = _playerAccount->IsDarkModeOn().OnValueChangedEvent.Add(this, [this] { UpdateColors(); });
    UpdateColors();
}

bool UColorizer::IsVictory() const {
    return _worldManager && _worldManager->IsGameWin();
}

void UColorizer::UpdateColors() {
    if (!_graphic || !_worldColorManager) return;
    ThemeData* theme = CurrentTheme();
    // The dark colour needs both a won level and a theme that animates its colours on victory; in
    // every other case the light one is used.
    const bool dark = IsVictory() && theme && theme->VictoryColorAnimation;
    _graphic->color = dark ? _worldColorManager->uiColorDark : _worldColorManager->uiColorLight;
}

void UColorizer::OnDestroy() {
    // Init may not have run when the object goes away, and then there is no subscription to
    // remove.
    if (_playerAccount && _darkModeToken)
        _playerAccount->IsDarkModeOn().OnValueChangedEvent.Remove(_darkModeToken);
}

void UCurrentLevel::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("scoreText", scoreText);
}

void UCurrentLevel::DisplayScore() {
    WorldManager* world = WorldManager::GetInstance();
    // Without a world manager the label keeps its current text.
    if (scoreText && world) scoreText->text = "Level " + std::to_string(world->LevelInfo().NumHuman());
}

void UTutorial::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("tutorialRoot", tutorialRoot);
}

void UTutorial::Start() {
    WorldManager* world = WorldManager::GetInstance();
    // On a tutorial level the hint stays until the score changes or the ball first moves,
    // whichever comes first; on other levels it is hidden at once.
    if (world && world->IsTutorialLevel()) {
        if (tutorialRoot) tutorialRoot->SetActive(true);
        world->scoreChangedEvent.AddListener(this, &UTutorial::Hide);
    } else {
        Hide();
    }
    // Added on every level, which does no harm because Hide can be repeated freely.
    if (RivuloPlayerController* c = BallController())
        c->onPlayerMovementStartedEvent.AddListener(this, [this](Tile*, Tile*, EDirection) { Hide(); });
}

void UTutorial::Hide() {
    if (tutorialRoot) tutorialRoot->SetActive(false);
}

// ---- debug and test screens --------------------------------------------------------------------

void UDebugNextLevel::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("button", button);
}

void UDebugNextLevel::Start() {
    if (!engine::Application::isDebugBuild()) {
        // In a release build the whole object goes inactive and the click is not even connected.
        gameObject()->SetActive(false);
        return;
    }
    if (button) button->onClick.AddListener(this, &UDebugNextLevel::OnButtonClick);
}

void UDebugNextLevel::OnButtonClick() {
    // Uses the normal win path, so the victory screen and the stored progress behave as after a
    // played level.
    if (WorldManager* world = WorldManager::GetInstance()) world->WinGame();
}

void UTestMenuButton::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("testMenuSceneName", testMenuSceneName);
    r("button", button);
}

void UTestMenuButton::Start() {
    // Asks the kit's own debug check, not the engine's as the button above does, so the two may
    // appear in different builds.
    if (!kit::DebugHelper::isDebugBuild()) {
        gameObject()->SetActive(false);
        return;
    }
    if (button) button->onClick.AddListener(this, &UTestMenuButton::OnButtonClick);
}

void UTestMenuButton::OnButtonClick() {
    engine::SceneManager::LoadScene(kTestMenuScene);
}

void UTestMenu::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("gameSceneName", gameSceneName);
    r("vibroTestSceneName", vibroTestSceneName);
    r("tapticNewTestSceneName", tapticNewTestSceneName);
    r("startGameButton", startGameButton);
    r("buttonResetAll", buttonResetAll);
    r("testVibroButton", testVibroButton);
    r("testTapticNew", testTapticNew);
    r("targetLevelInputField", targetLevelInputField);
    r("paintTileHapticPowerInputField", paintTileHapticPowerInputField);
    r("collisionHapticPowerInputField", collisionHapticPowerInputField);
    r("paintTileAnimation", paintTileAnimation);
}

void UTestMenu::Start() {
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    _gameConfig = GameConfig::GetInstance();
    if (buttonResetAll) buttonResetAll->onClick.AddListener(this, &UTestMenu::ResetProgress);
    if (startGameButton) startGameButton->onClick.AddListener(this, &UTestMenu::OnStartButtonClick);
    if (testVibroButton) testVibroButton->onClick.AddListener(this, &UTestMenu::TestVibro);
    if (testTapticNew) testTapticNew->onClick.AddListener(this, &UTestMenu::TestTapticNew);
    // Fills the fields once the account and the config are known; both are read there.
    UpdateUI();
}

void UTestMenu::UpdateUI() {
    // Levels are stored from 0 but shown from 1: a stored 4 appears as 5, and the start button
    // subtracts the 1 again.
    if (targetLevelInputField && _playerAccount)
        targetLevelInputField->SetText(std::to_string(_playerAccount->CurrentLevel().Value() + 1));
    // Without a config the three tuning fields keep what the scene gave them.
    if (!_gameConfig) return;
    if (paintTileAnimation) paintTileAnimation->SetIsOn(_gameConfig->PaintTileAnimationEnabled);
    if (paintTileHapticPowerInputField)
        paintTileHapticPowerInputField->SetText(std::to_string(_gameConfig->PaintTileHapticPower));
    if (collisionHapticPowerInputField)
        collisionHapticPowerInputField->SetText(std::to_string(_gameConfig->CollisionHapticPower));
}

void UTestMenu::ResetProgress() {
    if (_playerAccount) _playerAccount->Reset();
    // Shows the level after the reset. The tuning values come from the config, which the reset
    // does not touch here.
    UpdateUI();
}

void UTestMenu::OnStartButtonClick() {
    // Requested before the fields are read, so a bad entry does not stop the game scene from being
    // requested.
    engine::SceneManager::LoadScene(gameSceneName);
    // A field that is not a whole number throws here; the values after it are not stored.
    if (targetLevelInputField && _playerAccount)
        _playerAccount->CurrentLevel().SetValue(engine::text::ParseInt(targetLevelInputField->text()) - 1);
    if (!_gameConfig) return;
    // From here on the values go into the shared config object, which the cells and the ball read
    // during play.
    if (paintTileAnimation) _gameConfig->PaintTileAnimationEnabled = paintTileAnimation->isOn();
    if (paintTileHapticPowerInputField)
        _gameConfig->PaintTileHapticPower = engine::text::ParseInt(paintTileHapticPowerInputField->text());
    if (collisionHapticPowerInputField)
        _gameConfig->CollisionHapticPower = engine::text::ParseInt(collisionHapticPowerInputField->text());
}

void UTestMenu::TestVibro() {
    engine::SceneManager::LoadScene(vibroTestSceneName);
}

void UTestMenu::TestTapticNew() {
    engine::SceneManager::LoadScene(tapticNewTestSceneName);
}

}  // namespace Rivulo
