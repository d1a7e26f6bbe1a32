/*
 * Runs the game's windows, from building them out of templates to stacking, showing and hiding
 * them as the game manager's state changes. OnGameChange turns each state change into calls that
 * show or hide the HUD and the stacked screens, and button handlers reach the same stack through
 * static calls on the live manager. Each window refreshes its labels in OnShowBegin, which Show
 * calls after the root is activated, so a reused window displays current values. Gem counters also
 * follow GameData events between shows, and those handlers are removed when the window is
 * destroyed.
 */
#include "bottle/ui/screens.h"

#include <cmath>

#include "bottle/flow/shell_calls.h"
#include "bottle/ui/shop.h"
#include "engine/tween/tweens.h"
#include "shell/my_ads.h"
#include "shell/shell_config.h"

namespace Bootle {

std::string Constants::SOCIAL_URL() {
    return shell::ShellConfig::Get().socialPageUrl;
}

// Rounds down, so 0.376 gives 37 and 0.999 gives 99: an unfinished level is not shown as 100%. NaN
// and infinity give 0, because converting them to int is undefined.
int WholePercent(float progress) {
    if (!std::isfinite(progress)) return 0;
    return static_cast<int>(std::floor(progress * 100.0f));
}

namespace {
void ShowGemsIn(const engine::Ref<engine::Text>& label) {
    if (label) label->text = std::to_string(GameData::Instance().Gems);
}
}  // namespace

// ---- the window base ---------------------------------------------------------------------------

void WindowUI::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("screenType", screenType);
    r("rootView", rootView);
    r("hideBegin", hideBegin);
    r("showBegin", showBegin);
    r("animatorUI", animatorUI);
}

// These names are the strings by which the methods are looked up, so renaming a method does not by
// itself rename its entry.
void WindowUI::RegisterMethods(engine::MethodTable& m) {
    m.Add("Show", &WindowUI::Show);
    m.Add("Hide", &WindowUI::Hide);
    m.Add("GoBack", &WindowUI::GoBack);
}

// The root is switched off before OnAwake, so a window with a root starts hidden and isShown() is
// false until Show runs.
void WindowUI::Awake() {
    if (rootView) rootView->SetActive(false);
    OnAwake();
}

void WindowUI::Start() {
    OnStart();
}

// The root is activated first, so OnShowBegin overrides and the animator work on an active window.
// An override can therefore rely on isShown() being true when a root is set.
void WindowUI::Show() {
    if (rootView) rootView->SetActive(true);
    OnShowBegin();
    if (animatorUI) {
        animatorUI->SetTrigger(kShowTrigger);
        // Steps the animator by this frame's delta right after the trigger is set, rather than
        // leaving the trigger to a later update.
        animatorUI->Evaluate(engine::Time::deltaTime());
    }
}

// OnHideBegin runs while the root is still active, so hideBegin listeners see the window as shown.
// The root is switched off within the same call, so isShown() is false once Hide returns.
void WindowUI::Hide() {
    OnHideBegin();
    if (animatorUI) animatorUI->SetTrigger(kHideTrigger);
    if (rootView) rootView->SetActive(false);
}

// Skips hideBegin and the hide trigger, and leaves the manager's stack as it was.
void WindowUI::ForceHide() {
    if (rootView) rootView->SetActive(false);
}

// Pops whichever window is on top of the manager's stack, which need not be this one.
void WindowUI::GoBack() {
    BottleUIManager::GoBack();
}

void WindowUI::OnHideBegin() {
    engine::Log::Info("Call on hide...");
    hideBegin.Invoke();
}

void WindowUI::OnShowBegin() {
    showBegin.Invoke();
}

// ---- the HUD -----------------------------------------------------------------------------------

void GamePlayUI::Reflect(engine::Reflector& r) {
    WindowUI::Reflect(r);
    r("levelProgress", levelProgress);
    r("gemsLabel", gemsLabel);
}

// Adding and deducting are separate events, so the counter needs both. The label is also filled
// once here, since the events report only later changes.
void GamePlayUI::OnAwake() {
    GameData& data = GameData::Instance();
    data.OnAddGems.Add(this, &GamePlayUI::ShowGems);
    data.OnDeductGems.Add(this, &GamePlayUI::ShowGems);
    ShowGemsIn(gemsLabel);
    BottleUIManager* ui = engine::LiveInstance(BottleUIManager::Instance);
    if (ui && ui->IsNarrowScreen() && levelProgress) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(levelProgress->transform())) {
            // On tall screens the progress bar gets a fixed vertical position of -130; x is kept
            // as the template has it.
            rect->SetAnchoredPosition({rect->anchoredPosition().x, -130});
        }
    }
}

// GameData is reached as a shared instance and does not belong to this window, so handlers left
// behind would still refer to a destroyed HUD.
void GamePlayUI::OnDestroy() {
    GameData& data = GameData::Instance();
    data.OnAddGems.RemoveAllOf(this);
    data.OnDeductGems.RemoveAllOf(this);
}

// The amount passed by the event is ignored; the label is reread from the current total.
void GamePlayUI::ShowGems(int) {
    ShowGemsIn(gemsLabel);
}

// Calls the base so that showBegin still fires, then starts the level display. This happens at
// each Show, so one HUD object serves one level after another.
void GamePlayUI::OnShowBegin() {
    WindowUI::OnShowBegin();
    if (levelProgress) levelProgress->LevelStart();
}

// ---- the screen manager ------------------------------------------------------------------------

void BottleUIManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("screensRoot", screensRoot);
    r("hudRoot", hudRoot);
    r("waitingRoot", waitingRoot);
    r("gamePlay", gamePlay);
    r("gameManager", gameManager);
    r("currentAspectRatio", currentAspectRatio);
}

void BottleUIManager::Awake() {
    // A second manager of a live one stays passive; one made after the old one went is not.
    if (BottleUIManager* other = engine::LiveInstance(Instance); other && other != this) {
        // A passive manager returns before subscribing, so one state change is not handled by two
        // managers.
        passive_ = true;
        return;
    }
    Instance = this;
    if (gameManager)
        gameManager->StateChangeAsObservable().Subscribe(
            this, [this](const BootleGameManager::StateChange& c) { OnGameChange(c); });
    if (gamePlay)
        gamePlay->StateChangeAsObservable().Subscribe(this, [](const GamePlayControl::StateChange&) {});
    const int w = engine::Screen::width(), h = engine::Screen::height();
    engine::Log::Info("Current resolution: " + std::to_string(w) + "x" + std::to_string(h) + "   " +
                      std::to_string(w) + "   " + std::to_string(h));
    // Height over width, so portrait screens give more than 1: 1080x1920 gives about 1.78 and
    // 1080x2340 about 2.17. With a width of zero the division is skipped and the field's earlier
    // value stays.
    if (w > 0) currentAspectRatio = static_cast<float>(h) / static_cast<float>(w);
}

void BottleUIManager::OnDestroy() {
    if (gameManager) gameManager->StateChangeAsObservable().UnsubscribeAll(this);
    if (gamePlay) gamePlay->StateChangeAsObservable().UnsubscribeAll(this);
    engine::ReleaseSingleInstance(Instance, this);
}

// Returns null both for a type that was never made and for an entry whose reference is empty, so
// DoShowScreen treats the two alike and makes a new window.
WindowUI* BottleUIManager::Created(EScreenType type) const {
    auto it = instantiatedScreens_.find(type);
    return it == instantiatedScreens_.end() ? nullptr : it->second.Get();
}

// Builds a window and records it by type. Null means that it already exists, that there are no
// settings, or that no usable template is listed, so callers look for an existing window first.
// Only the first entry for a type counts: if its prefab is null, later entries for that type are
// not tried.
WindowUI* BottleUIManager::CreateScreen(EScreenType type, engine::Transform* parent) {
    if (Created(type) || !screensSettings) return nullptr;
    for (const ScreenData& d : screensSettings->screensPrefabs) {
        if (d.screenType != type) continue;
        if (!d.screenPrefab) return nullptr;
        engine::GameObject* go = engine::Instantiate(d.screenPrefab.Get(), parent, false);
        auto* window = go->GetComponent<WindowUI>();
        if (!window) {
            engine::Log::Error("Screen template without a window: " + go->name());
            // The object was already instantiated under the parent, so it has to be destroyed, or
            // each failed attempt would leave another one there.
            engine::Destroy(go);
            return nullptr;
        }
        // The key is the requested type, while DoHideScreen compares the window's own screenType
        // field. The template must carry the same type, or the window can be shown but not found
        // for hiding.
        instantiatedScreens_[type] = window;
        return window;
    }
    return nullptr;
}

WindowUI* BottleUIManager::TopScreen() const {
    return screenStack_.empty() ? nullptr : screenStack_.back().Get();
}

// Hides the current top and pushes the requested window above it. From [menu], showing the shop
// gives [menu, shop] with only the shop visible, and DoGoBack later brings the menu back. If the
// window cannot be made, it returns before touching the stack, so the current screen stays up.
WindowUI* BottleUIManager::DoShowScreen(EScreenType type) {
    WindowUI* screen = Created(type);
    if (!screen) screen = CreateScreen(type, screensRoot.Get());
    if (!screen) return nullptr;
    if (WindowUI* top = TopScreen()) top->Hide();
    screenStack_.emplace_back(screen);
    screen->Show();
    return screen;
}

// Removes the lowest entry of this type and stops there. It does not show the window beneath,
// unlike DoGoBack. A type that is not on the stack changes nothing.
void BottleUIManager::DoHideScreen(EScreenType type) {
    for (size_t i = 0; i < screenStack_.size(); ++i) {
        if (screenStack_[i] && screenStack_[i]->screenType == type) {
            // Keeps its own reference, because erase shifts the later entries into this slot.
            engine::Ref<WindowUI> s = screenStack_[i];
            screenStack_.erase(screenStack_.begin() + static_cast<std::ptrdiff_t>(i));
            s->Hide();
            return;
        }
    }
}

// The entry is popped before Hide runs, so hideBegin listeners already see the shorter stack. The
// window beneath gets a full Show, which runs its OnShowBegin again and refreshes its labels.
// Popping the last entry leaves no stacked screen visible.
void BottleUIManager::DoGoBack() {
    if (screenStack_.empty()) return;
    engine::Ref<WindowUI> top = screenStack_.back();
    screenStack_.pop_back();
    if (top) top->Hide();
    if (WindowUI* next = TopScreen()) next->Show();
}

// Only the top needs hiding, since DoShowScreen hid each lower window when it was covered. The
// windows stay in instantiatedScreens_ and are reused on the next show.
void BottleUIManager::DoHideAllScreens() {
    if (screenStack_.empty()) return;
    if (WindowUI* top = TopScreen()) top->Hide();
    screenStack_.clear();
}

WindowUI* BottleUIManager::ShowScreen(EScreenType type) {
    BottleUIManager* m = engine::LiveInstance(Instance);
    return m ? m->DoShowScreen(type) : nullptr;
}

void BottleUIManager::HideScreen(EScreenType type) {
    if (BottleUIManager* m = engine::LiveInstance(Instance)) m->DoHideScreen(type);
}

void BottleUIManager::GoBack() {
    if (BottleUIManager* m = engine::LiveInstance(Instance)) m->DoGoBack();
}

void BottleUIManager::HideAllScreens() {
    if (BottleUIManager* m = engine::LiveInstance(Instance)) m->DoHideAllScreens();
}

// Forgets the order without hiding anything, so a visible window stays visible and GoBack no
// longer reaches it.
void BottleUIManager::EmptyStack() {
    if (BottleUIManager* m = engine::LiveInstance(Instance)) m->screenStack_.clear();
}

// The waiting window has its own parent and never enters the stack here, so it can cover the
// current screen without hiding it, and GoBack does not count it.
void BottleUIManager::ShowWaitingScreen() {
    BottleUIManager* m = engine::LiveInstance(Instance);
    if (!m) return;
    if (!m->waitingScreen_) {
        m->waitingScreen_ = m->CreateScreen(EScreenType::WaitingScreen, m->waitingRoot.Get());
    }
    if (m->waitingScreen_) m->waitingScreen_->Show();
}

void BottleUIManager::HideWaitingScreen() {
    BottleUIManager* m = engine::LiveInstance(Instance);
    if (m && m->waitingScreen_) m->waitingScreen_->Hide();
}

// Switches off the HUD and the level-end window without events or triggers. Other windows and the
// stack's contents are left alone.
void BottleUIManager::ForceHideAll() {
    if (gamePlayHUD_) gamePlayHUD_->ForceHide();
    if (WindowUI* over = Created(EScreenType::GameOverScreen)) over->ForceHide();
}

// The HUD is built on first use and reused afterwards; without settings or a HUD template this
// does nothing.
void BottleUIManager::GamePlayHUDShow() {
    if (!gamePlayHUD_ && screensSettings && screensSettings->hudPrefab) {
        engine::GameObject* go = engine::Instantiate(screensSettings->hudPrefab.Get(), hudRoot.Get(), false);
        gamePlayHUD_ = go->GetComponent<GamePlayUI>();
        // Must come before Show below, because Show leads to LevelStart on this same progress
        // object.
        if (gamePlayHUD_ && gamePlayHUD_->levelProgress)
            gamePlayHUD_->levelProgress->progressControl = progressControl;
    }
    if (gamePlayHUD_) gamePlayHUD_->Show();
}

void BottleUIManager::GamePlayHUDHide() {
    if (gamePlayHUD_) gamePlayHUD_->Hide();
}

// A win goes through the delayed reward routine. A loss, or a missing gamePlay, goes straight to
// the second-chance screen.
void BottleUIManager::LevelFinishShow() {
    if (gamePlay && gamePlay->IsWon()) {
        StartRoutine(WonRoutine());
    } else {
        DoShowScreen(EScreenType::SecondChanceScreen);
    }
}

engine::Routine BottleUIManager::WonRoutine() {
    co_await engine::WaitForSeconds{0.5f};
    // Win and references are tested again because they may have changed during the half second's
    // wait. Gems are added before the screen is shown, so the total that GameOverUI reads in
    // OnShowBegin already includes the reward.
    if (gamePlay && gamePlay->IsWon() && gameManager) GameData::Instance().AddGems(gameManager->GemsReward());
    DoShowScreen(EScreenType::GameOverScreen);
}

// The old state is cleaned up before the new one is set up, and the order matters. For GameFinish
// to GamePlay, the HUD and the end screens are hidden first and then the HUD is shown for the next
// level; the other way round, the fresh HUD would be hidden at once. GamePlay to GameFinish hides
// nothing, so the HUD stays behind the end screen.
void BottleUIManager::OnGameChange(const BootleGameManager::StateChange& c) {
    using S = BootleGameManager::State;
    engine::Log::Info(std::string("[UIM] GameControl listen change: ") + ToString(c.newState) +
                      " old:" + ToString(c.oldState));
    if (c.oldState == S::MainMenu) DoHideAllScreens();
    if (c.oldState == S::GameFinish) {
        GamePlayHUDHide();
        DoHideAllScreens();
    }
    if (c.newState == S::MainMenu) DoShowScreen(EScreenType::MainMenuScreen);
    if (c.newState == S::GameFinish) LevelFinishShow();
    if (c.newState == S::GamePlay) GamePlayHUDShow();
}

// ---- settings panel ----------------------------------------------------------------------------

void SettingsPanel::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("settingsBg", settingsBg);
    r("soundButtonTransform", soundButtonTransform);
    r("vibroButtonTransform", vibroButtonTransform);
    r("timeToShowPanel", timeToShowPanel);
    r("panelWidth", panelWidth);
}

void SettingsPanel::RegisterMethods(engine::MethodTable& m) {
    m.Add("ChangeSate", &SettingsPanel::ChangeSate);
}

void SettingsPanel::Start() {
    if (vibroButtonTransform) vibroButtonTransform->gameObject()->SetActive(false);
}

// Changes only the width; the height is read back and kept.
void SettingsPanel::SetWidth(float w) {
    if (settingsBg) settingsBg->SetSizeDelta({w, settingsBg->sizeDelta().y});
}

void SettingsPanel::ChangeSate() {
    // Taps during an animation are dropped, so opening and closing tweens never run against each
    // other from here.
    if (isTweening_) return;
    if (isShow_) {
        HidePanel();
    } else {
        ShowPanel();
    }
}

// Opens from a width of 45 to panelWidth while the sound button grows from nothing. isShow_ turns
// true only when the animation time is over.
void SettingsPanel::ShowPanel() {
    isTweening_ = true;
    gameObject()->SetActive(true);
    SetWidth(45);
    if (soundButtonTransform) soundButtonTransform->SetLocalScale({0, 0, 0});
    if (vibroButtonTransform) vibroButtonTransform->SetLocalScale({0, 0, 0});
    // The callbacks hold a reference and test it, so they do nothing if the panel goes away before
    // the tween ends.
    engine::Ref<SettingsPanel> self(this);
    engine::tween::To<float>(
        [self] { return self && self->settingsBg ? self->settingsBg->sizeDelta().x : 45.0f; },
        [self](float w) {
            if (self) self->SetWidth(w);
        },
        panelWidth, timeToShowPanel)
        .SetEase(engine::Ease::InOutBack)
        .SetTarget(this);
    if (soundButtonTransform)
        engine::tween::Scale(soundButtonTransform.Get(), 1.0f, 0.15f)
            .SetDelay(0.03f)
            .SetEase(engine::Ease::InOutBack);
    engine::tween::DelayedCall(
        0.23f,
        [self] {
            if (!self) return;
            self->isShow_ = true;
            self->isTweening_ = false;
        },
        false)
        .SetTarget(this);
}

// isShow_ drops at the start of closing, though it rises only at the end of opening. isTweening_
// blocks taps until the width tween completes, by default after 0.05 + 0.14 = 0.19 s.
void SettingsPanel::HidePanel() {
    isShow_ = false;
    isTweening_ = true;
    engine::Ref<SettingsPanel> self(this);
    engine::tween::To<float>(
        [self] { return self && self->settingsBg ? self->settingsBg->sizeDelta().x : 45.0f; },
        [self](float w) {
            if (self) self->SetWidth(w);
        },
        45.0f, timeToShowPanel)
        .SetDelay(0.05f)
        .SetEase(engine::Ease::InBack)
        .SetTarget(this)
        .OnComplete([self] {
            if (!self) return;
            // Deactivated only on completion, so the shrinking stays visible; ShowPanel activates
            // the object again.
            self->gameObject()->SetActive(false);
            self->isShow_ = false;
            self->isTweening_ = false;
        });
    if (soundButtonTransform)
        engine::tween::Scale(soundButtonTransform.Get(), engine::Vec3{0, 0, 1}, 0.15f)
            .SetDelay(0.1f)
            .SetEase(engine::Ease::InBack);
}

void SettingsPanel::ForceHide() {
    // Comes first, because a pending delayed call from ShowPanel would otherwise set isShow_ back
    // to true after the reset.
    engine::tween::Kill(this);
    isShow_ = false;
    isTweening_ = false;
    SetWidth(45);
    if (soundButtonTransform) soundButtonTransform->SetLocalScale({0, 0, 0});
    if (vibroButtonTransform) vibroButtonTransform->SetLocalScale({0, 0, 0});
}

// ---- main menu ---------------------------------------------------------------------------------

void MainMenuUI::Reflect(engine::Reflector& r) {
    WindowUI::Reflect(r);
    r("topPanelRectTr", topPanelRectTr);
    r("diamondsValueText", diamondsValueText);
    r("settingsPanel", settingsPanel);
    r("soundIcon", soundIcon);
    r("vibroIcon", vibroIcon);
}

void MainMenuUI::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnPlayClick", &MainMenuUI::OnPlayClick);
    m.Add("OnBackdropClick", &MainMenuUI::OnBackdropClick);
    m.Add("OnShopBtnClick", &MainMenuUI::OnShopBtnClick);
    m.Add("OnSettingsBtnClick", &MainMenuUI::OnSettingsBtnClick);
    m.Add("OnSoundBtnClick", &MainMenuUI::OnSoundBtnClick);
    m.Add("OnVibroBtnClick", &MainMenuUI::OnVibroBtnClick);
}

// The top panel moves to -160 on tall screens only. The manager's Awake has to have measured the
// screen by then, which holds for windows that it creates itself.
void MainMenuUI::OnAwake() {
    GameData::Instance().OnChangeGems.Add(this, [this](int) { ShowGemsIn(diamondsValueText); });
    BottleUIManager* ui = engine::LiveInstance(BottleUIManager::Instance);
    if (ui && ui->IsNarrowScreen() && topPanelRectTr)
        topPanelRectTr->SetAnchoredPosition({topPanelRectTr->anchoredPosition().x, -160});
}

void MainMenuUI::OnDestroy() {
    GameData::Instance().OnChangeGems.RemoveAllOf(this);
}

void MainMenuUI::UpdateSoundIcon() {
    if (soundIcon) soundIcon->color = GameData::Instance().SoundIsOn() ? soundOnColor : soundOffColor;
}

// The window is reused, so the icon and the gem count are reread at each show.
void MainMenuUI::OnShowBegin() {
    UpdateSoundIcon();
    ShowGemsIn(diamondsValueText);
}

// Does not close the menu itself: OnGameChange clears the stack when the state leaves MainMenu.
void MainMenuUI::OnPlayClick() {
    ShellCalls::ShowIcon(shell::MyAds::_SHOW_TOP_RIGHT);
    if (BootleGameManager* m = engine::LiveInstance(BootleGameManager::Instance)) m->StartGame();
}

void MainMenuUI::OnBackdropClick() {
    if (BootleGameManager* m = engine::LiveInstance(BootleGameManager::Instance)) m->BackDropClick();
}

void MainMenuUI::OnShopBtnClick() {
    engine::Log::Info("[MainMenuUI::OnShopBtnClick]");
    // Goes on the stack above the menu, so going back from the shop shows the menu again.
    BottleUIManager::ShowScreen(EScreenType::ShopScreen);
}

void MainMenuUI::OnSettingsBtnClick() {
    engine::Log::Info("[MainMenuUI::OnSettingsBtnClick]");
    if (settingsPanel) settingsPanel->ChangeSate();
}

// The setting is saved at once, and the icon is repainted by hand because no event here reports a
// sound change.
void MainMenuUI::OnSoundBtnClick() {
    engine::Log::Info("[MainMenuUI::OnSoundBtnClick]");
    GameData& data = GameData::Instance();
    data.SetSoundIsOn(!data.SoundIsOn());
    data.Save();
    UpdateSoundIcon();
}

void MainMenuUI::OnVibroBtnClick() {
    engine::Log::Info("[MainMenuUI::OnVibroBtnClick]");
    GameData& data = GameData::Instance();
    data.vibroIsOn = !data.vibroIsOn;
    data.Save();
}

// ---- level end ---------------------------------------------------------------------------------

void GameOverUI::Reflect(engine::Reflector& r) {
    WindowUI::Reflect(r);
    r("fadeAnimator", fadeAnimator);
    r("btnReward", btnReward);
    r("txtHeader", txtHeader);
    r("diamondsValueText", diamondsValueText);
    r("gemsLabel", gemsLabel);
    r("flyingGems", flyingGems);
}

void GameOverUI::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnTap", &GameOverUI::OnTap);
    m.Add("HideRewardButton", &GameOverUI::HideRewardButton);
    m.Add("CloseAndProceedToMainMenu", &GameOverUI::CloseAndProceedToMainMenu);
}

void GameOverUI::OnAwake() {
    Instance = this;
    GameData::Instance().OnChangeGems.Add(this, [this](int) { ShowGemsIn(diamondsValueText); });
}

void GameOverUI::OnDestroy() {
    GameData::Instance().OnChangeGems.RemoveAllOf(this);
    engine::ReleaseSingleInstance(Instance, this);
}

// Fixes the result for this showing, fills the labels and then asks for a rating prompt or an
// interstitial. Without a GamePlayControl the result counts as a loss at 0%.
void GameOverUI::OnShowBegin() {
    if (flyingGems) flyingGems->Hide();
    GamePlayControl* play = engine::LiveInstance(GamePlayControl::Instance);
    WinStatus = play && play->IsWon();
    BootleGameManager* manager = engine::LiveInstance(BootleGameManager::Instance);
    // Counts each show of this window, not each level start, and must precede the comparison with
    // 5 below.
    if (manager) manager->SetSessionGamesPlayed(manager->SessionGamesPlayed() + 1);
    // HideRewardButton may have switched it off during an earlier showing of this same window.
    if (btnReward) btnReward->SetActive(true);
    ShowGemsIn(diamondsValueText);
    if (gemsLabel) {
        gemsLabel->gameObject()->SetActive(WinStatus);
        // Reads the reward anew instead of taking the amount WonRoutine added, so the two agree
        // only while GemsReward() gives the same value.
        if (WinStatus && manager) gemsLabel->text = "+" + std::to_string(manager->GemsReward());
    }
    if (WinStatus) {
        if (fadeAnimator) fadeAnimator->SetTrigger("Fade");
        if (txtHeader) txtHeader->text = "LEVEL COMPLETED!";
    } else {
        if (fadeAnimator) fadeAnimator->SetTrigger("Idle");
        const float progress =
            play && play->ProgressControl() ? play->ProgressControl()->CurrentProgressNormalized : 0;
        if (txtHeader) txtHeader->text = std::to_string(WholePercent(progress)) + "% COMPLETED";
    }
    // With four games counted before, this show makes it 5 and asks for a rating in place of the
    // interstitial. The fourth and sixth shows get the interstitial, as does a missing manager.
    if (manager && manager->SessionGamesPlayed() == 5) {
        ShellCalls::ShowRate();
    } else {
        ShellCalls::ShowInterstitial();
    }
}

// Uses the result stored at show time, so a later change in GamePlayControl does not alter what
// the tap does.
void GameOverUI::OnTap() {
    BootleGameManager* manager = engine::LiveInstance(BootleGameManager::Instance);
    if (!manager) return;
    if (WinStatus) {
        manager->LevelNext();
    } else {
        manager->LevelRestart();
    }
}

void GameOverUI::HideRewardButton() {
    if (btnReward) btnReward->SetActive(false);
}

void GameOverUI::CloseAndProceedToMainMenu() {
    Hide();
}

// ---- second chance -----------------------------------------------------------------------------

void SecondChanceScreen::Reflect(engine::Reflector& r) {
    WindowUI::Reflect(r);
    r("noThanksBtn", noThanksBtn);
    r("diamondsValueText", diamondsValueText);
    r("completePercentText", completePercentText);
    r("secondChanceTime", secondChanceTime);
    r("showThanksDelay", showThanksDelay);
}

void SecondChanceScreen::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnSecondChanceClick", &SecondChanceScreen::OnSecondChanceClick);
    m.Add("OnNoThanksBtnClick", &SecondChanceScreen::OnNoThanksBtnClick);
}

// Restarts the countdown and hides the refusal button again, since the window keeps its state from
// the last showing.
void SecondChanceScreen::OnShowBegin() {
    secondChanceCounter = secondChanceTime;
    if (noThanksBtn) noThanksBtn->SetActive(false);
    GamePlayControl* play = engine::LiveInstance(GamePlayControl::Instance);
    const float progress =
        play && play->ProgressControl() ? play->ProgressControl()->CurrentProgressNormalized : 0;
    if (completePercentText) completePercentText->text = std::to_string(WholePercent(progress)) + "%";
    ShowGemsIn(diamondsValueText);
}

void SecondChanceScreen::Update() {
    if (!isShown()) return;
    secondChanceCounter -= engine::Time::deltaTime();
    // With the defaults the button appears once the counter falls to 3 - 1 = 2, that is one second
    // after the show. The activeSelf test avoids activating it again each frame.
    if (secondChanceCounter <= secondChanceTime - showThanksDelay && noThanksBtn &&
        !noThanksBtn->activeSelf())
        noThanksBtn->SetActive(true);
}

// Only requests the video or shows the tip; this method neither closes the screen nor resumes the
// level.
void SecondChanceScreen::OnSecondChanceClick() {
    if (ShellCalls::CheckVideoAvailable()) {
        ShellCalls::ShowVideo();
    } else {
        ShellCalls::ShowTips("Video not available! Try Again with wifi");
    }
    engine::Log::Info("[SecondChanceScreen::OnSecondChanceClick] Second chance");
}

void SecondChanceScreen::OnNoThanksBtnClick() {
    ShellCalls::ShowIcon(shell::MyAds::_SHOW_MIDLE_RIGHT);
    ShellCalls::ShowInterstitial();
    engine::Log::Info("[SecondChanceScreen::OnNoThanksBtnClick] No ads");
    if (noThanksBtn) noThanksBtn->SetActive(false);
    // Showing the level-end window hides this one, which also stops Update from bringing the
    // button back. A lost level enters the session count only here, through GameOverUI's
    // OnShowBegin.
    BottleUIManager::ShowScreen(EScreenType::GameOverScreen);
}

}  // namespace Bootle
