// Home and the loading overlay.
#include <algorithm>

#include "engine/core/text.h"
#include "engine/tween/tweens.h"
#include "shell/shell_config.h"
#include "solitaire/card.h"
#include "solitaire/game_control.h"
#include "solitaire/menus.h"
#include "solitaire/play_screen.h"
#include "solitaire/session.h"
#include "solitaire/shell_calls.h"
#include "solitaire/table.h"

namespace solitaire {

using M = SoluteSceneManager;

void SoluteHomeController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("group", group);
}

void SoluteHomeController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnArcadeClick", &SoluteHomeController::OnArcadeClick);
    m.Add("OnClassicClick", &SoluteHomeController::OnClassicClick);
    m.Add("OnMoreClick", &SoluteHomeController::OnMoreClick);
    m.Add("OnSettingsClick", &SoluteHomeController::OnSettingsClick);
    m.Add("OnHomeClick", &SoluteHomeController::OnHomeClick);
    m.Add("OnBackClick", &SoluteHomeController::OnBackClick);
}

void SoluteHomeController::Awake() {
    instance = this;
    // A group set through Reflect wins; otherwise the one on this object is used.
    if (!group) group = GetComponent<engine::CanvasGroup>();
}

void SoluteHomeController::OnDestroy() {
    // A newer controller may have taken over the instance, and it must not be cleared by the old
    // one going away.
    if (instance.Get() == this) instance = nullptr;
}

void SoluteHomeController::Start() {
    // Waits for Start because the scene manager sets its instance in its own Awake.
    if (SoluteSceneManager* m = SceneManager()) MoreGameURL = m->MoreGameURL;
}

// The flag is kept so that the back chain can show home again with the same value.
void SoluteHomeController::ShowHome(bool isFromPlay) {
    fromPlay = isFromPlay;
    ShowScreen(group.Get());
}

void SoluteHomeController::HideHome() {
    HideScreen(group.Get());
}

void SoluteHomeController::OnArcadeClick() {
    sound::Button();
    if (SoluteSceneManager* m = SceneManager()) {
        // The mode changes before a level is picked; the deal itself waits for
        // LevelController::OnClick. OnClassicClick compares against this mode.
        m->m_GameMode = M::GameMode::Arcade;
        HideHome();
        if (m->MapController_) m->MapController_->ShowMap();
    }
}

void SoluteHomeController::OnClassicClick() {
    shell_calls::HideIcons();
    sound::Button();
    SoluteSceneManager* m = SceneManager();
    PlayGameController* play = PlayScreen();
    if (!m || !play) return;
    // A negative level stands for a classic game: RecordOfLevel finds no arcade record for it.
    m->CurrentLevel = -1;
    HideHome();
    play->ShowPlayGame();
    // Classic again with a game on the table: that game goes on.
    if (m->m_GameMode == M::GameMode::Classis && m->isPlayGame) return;
    // Mode and flag are set before NewGame, so the deal starts with the session already describing
    // a classic game.
    m->m_GameMode = M::GameMode::Classis;
    m->isPlayGame = true;
    play->NewGame();
}

void SoluteHomeController::OnMoreClick() {
    sound::Button();
    shell::links::Open(StoreSearchAddress());
}

void SoluteHomeController::OnSettingsClick() {
    sound::Button();
    HideHome();
    if (MainSettingController* s = MainSettingController::Instance.Get()) s->ShowMainSetting(false);
}

void SoluteHomeController::OnHomeClick() {
    sound::Button();
    engine::SceneManager::LoadScene(0);
}

void SoluteHomeController::OnBackClick() {
    sound::Button();
    engine::Application::Quit();
}

void LoadingController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("Loading", Loading);
    r("LoadingBar", LoadingBar);
}

// The tween moves nothing and serves as a one-second timer, after which the overlay gives way to
// home. SoluteSceneManager::Start hides home and relies on this to bring it back.
void LoadingController::Show() {
    ShowScreen(Loading.Get());
    // A value tween of its own: the deal's tween cancellations never reach the overlay first.
    engine::Ref<LoadingController> self = this;
    engine::tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(this).OnComplete([self] {
        // The controller may be destroyed before the second is over; the Ref then tests false and
        // nothing is touched.
        if (!self) return;
        self->Hide();
        if (SoluteHomeController* home = SoluteHomeController::instance.Get()) home->ShowHome(false);
    });
}

void LoadingController::Hide() {
    HideScreen(Loading.Get());
}

void MainMenuController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("HomeMenu", HomeMenu);
}

void MainMenuController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnStartClick", &MainMenuController::OnStartClick);
    m.Add("OnSettingClick", &MainMenuController::OnSettingClick);
}

void MainMenuController::OnStartClick() {
    Hide();
    // Passing false marks home as not opened from a game, as after loading.
    if (SoluteHomeController* home = SoluteHomeController::instance.Get()) home->ShowHome(false);
}

}  // namespace solitaire
