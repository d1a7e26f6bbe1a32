/*
 * Runs the screens around a race: loading, main menu, opponent search, countdown and hold input.
 * Timed parts are closures handed to the wait runner; they hold a reference to their panel and
 * test it before use, since the panel can be destroyed in between. Panels read game state from the
 * managers on demand and, for gold, level and score, through event listeners. The search and the
 * countdown are chains in which one wait schedules the next, ending in a callback. Input is polled
 * each frame and turned into press and release edges.
 */
#include "runner/ui/race_panels.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "runner/actors/player_controller.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/match/season_manager.h"
#include "runner/tools/extensions.h"
#include "runner/track/level_manager.h"
#include "runner/ui/race_widgets.h"
#include "runner/ui/store.h"
#include "shell/my_ads.h"

namespace runner::GameUI {

namespace {

WaitRoutineRunner* Waits() {
    return WaitRoutineRunner::Instance();
}

}  // namespace

std::string LoadingPanel::LoadingText(float t) {
    // The text cycles every 2 seconds, half a second per stage: t = 3.2 gives 1.2, hence two dots.
    const float m = std::fmod(t, 2.0f);
    return std::string("Loading") + (m < 0.5f ? "" : m < 1.0f ? "." : m < 1.5f ? ".." : "...");
}

void LoadingPanel::Start() {
    auto* group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    group->alpha = 1.0f;
    IsLoadingFinished = false;
    // Without a wait runner the panel stays as it is, and InitGame is not called from here.
    auto* waits = Waits();
    if (!waits) return;
    engine::Ref<LoadingPanel> self(this);
    waits->UpdateForSeconds(
        kSeconds,
        [self](float t) {
            if (!self) return;
            if (self->loadingText) self->loadingText->text = LoadingText(t);
            if (self->loadingBarImage) self->loadingBarImage->SetFillAmount(t / kSeconds);
        },
        [self] {
            // The flag and InitGame come before the self check, so the game starts even when the
            // panel is already gone.
            IsLoadingFinished = true;
            if (auto* gm = GameManager::Instance()) gm->InitGame();
            if (!self) return;
            // The game is already initialised while the panel fades; the object is destroyed only
            // when the fade ends.
            engine::Ref<engine::CanvasGroup> fade = self->GetComponent<engine::CanvasGroup>();
            Waits()->UpdateForSeconds(
                kFadeSeconds,
                [fade](float t) {
                    if (fade) fade->alpha = 1.0f - t / kFadeSeconds;
                },
                [self] {
                    if (self) engine::Destroy(self->gameObject());
                });
        });
}

void LoadingPanel::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("bgColor", bgColor);
    r("loadingText", loadingText);
    r("loadingBarImage", loadingBarImage);
}

void MainMenuUi::Init() {
    if (tapToStartTrigger) {
        engine::EventTrigger::Entry entry;
        entry.eventID = engine::EventTriggerType::PointerDown;
        entry.callback.AddListener(this, [this](engine::BaseEventData*) { OnTap(); });
        tapToStartTrigger->triggers.push_back(std::move(entry));
    }
    // Bound to this panel: a later visit's gold change reaches no panel of an earlier one.
    GameManager::GoldCountChanged.Add(this, [this](int gold) {
        if (goldText) goldText->text = std::to_string(gold);
    });
    // The label is filled at once instead of waiting for the first gold change.
    if (auto* gm = GameManager::Instance(); gm && goldText) goldText->text = std::to_string(gm->GoldCount());
    if (auto* store = StoreManager::Instance()) store->InitializeStore();
    if (openStoreButton) openStoreButton->onClick.AddListener(this, [this] { OpenStore(); });
    if (closeStoreButton) closeStoreButton->onClick.AddListener(this, [this] { CloseStore(); });
    // Puts both sides in a known state: store hidden, menu shown.
    CloseStore();
    CheckForBonusLevel();
}

void MainMenuUi::Show(bool value) {
    UiPanelBase::Show(value);
    // Checked again at each switch, as the season may have moved on since Init.
    CheckForBonusLevel();
    // The main panel is first in the list, so every switch shows the middle-right slot.
    ShowCrossPromotion(shell::MyAds::_SHOW_MIDLE_RIGHT);
}

void MainMenuUi::OnTap() {
    engine::Log::Info("processing 1", this);
    auto* gpm = GamePlayManager::Instance();
    // Taps before the level is initialised are dropped.
    if (!gpm || !gpm->_isLevelInitialized) return;
    if (SeasonManager::Instance().ShouldGoBonusLevel())
        gpm->LoadBonusLevel();
    else
        gpm->StartSearching(false);
    ShowCrossPromotion(shell::MyAds::_SHOW_TOP_RIGHT);
}

// The title and the progress bar exclude each other: a due bonus level shows the title, otherwise
// the bar is shown.
void MainMenuUi::CheckForBonusLevel() {
    const bool bonus = SeasonManager::Instance().ShouldGoBonusLevel();
    if (bonusLevelTitle) bonusLevelTitle->SetActive(bonus);
    if (progressBarScript) progressBarScript->gameObject()->SetActive(!bonus);
}

void MainMenuUi::SetMenuShown(bool shown) {
    if (mainPanel) SetGroupShown(*mainPanel, shown);
}

void MainMenuUi::OpenStore() {
    if (auto* store = StoreManager::Instance()) store->Show(true);
    SetMenuShown(false);
}

void MainMenuUi::CloseStore() {
    if (auto* store = StoreManager::Instance()) store->Show(false);
    SetMenuShown(true);
}

void MainMenuUi::Reflect(engine::Reflector& r) {
    UiPanelBase::Reflect(r);
    r("progressBarScript", progressBarScript);
    r("bonusLevelTitle", bonusLevelTitle);
    r("tapToStartTrigger", tapToStartTrigger);
    r("mainPanel", mainPanel);
    r("openStoreButton", openStoreButton);
    r("closeStoreButton", closeStoreButton);
    r("goldText", goldText);
}

void SearchingUi::Init() {
    _tips = {"Hold to move", "The last one is eliminated"};
    // The width set in the layout counts as a full bar, so it has to be read before the bar is
    // emptied.
    if (loadingBar) _loadingBarWidth = loadingBar->sizeDelta().x;
    SetBarWidth(0.0f);
}

void SearchingUi::SetBarWidth(float width) {
    if (loadingBar) loadingBar->SetSizeDelta({width, loadingBar->sizeDelta().y});
}

void SearchingUi::Show(bool value) {
    UiPanelBase::Show(value);
    if (searchPlatform) searchPlatform->SetActive(value);
    // Hiding ends here; the rest sets up a new search.
    if (!value) return;
    SetBarWidth(0.0f);
    SetActivePlayerPositions();
    auto* gpm = GamePlayManager::Instance();
    const std::vector<engine::Ref<ActorControllerBase>> actors =
        gpm ? gpm->GetActiveActors() : std::vector<engine::Ref<ActorControllerBase>>{};
    if (searchingText) searchingText->text = "Searching for Other Players";
    // The first slot is filled at once, with the stored nickname when there is a game manager.
    if (!actors.empty() && actors[0]) {
        auto* gm = GameManager::Instance();
        ShowSlot(0, *actors[0], gm ? gm->Nickname() : actors[0]->playerData.name);
    }
    for (size_t i = 0; i < playerPlatforms.size(); ++i)
        if (playerPlatforms[i]) playerPlatforms[i]->SetActive(i < actors.size());
    // The other slots stay hidden until SearchStep reveals them one by one.
    for (size_t i = 1; i < players.size(); ++i)
        if (players[i]) players[i]->gameObject()->SetActive(false);
    // Starts at 1 because slot 0 is handled above; with one actor it goes straight to the final
    // wait.
    SearchStep(1, static_cast<int>(actors.size()));
    if (tipText && !_tips.empty()) tipText->text = ToolScripts::ListExtentions::RandomItem(_tips);
}

void SearchingUi::SetActivePlayerPositions() {
    auto* gpm = GamePlayManager::Instance();
    const size_t n = std::min(players.size(), static_cast<size_t>(gpm ? gpm->GetActivePlayerCount() : 0));
    if (n == 0) return;
    // Slots are first laid out from x = 0, then shifted back by half the span: three slots 2 apart
    // go from 0, 2, 4 to -2, 0, 2.
    for (size_t i = 0; i < n; ++i) {
        if (!players[i]) continue;
        engine::Transform* t = players[i]->transform();
        engine::Vec3 p = t->localPosition();
        p.x = spaceBetweenCharacters * static_cast<float>(i);
        t->SetLocalPosition(p);
    }
    if (!players[0] || !players[n - 1]) return;
    const engine::Vec3 offset =
        (players[n - 1]->transform()->localPosition() - players[0]->transform()->localPosition()) * 0.5f;
    for (auto& slot : players)
        if (slot) slot->transform()->SetLocalPosition(slot->transform()->localPosition() - offset);
    // Platforms follow last, in world space, once the slots have their final places.
    for (size_t i = 0; i < playerPlatforms.size() && i < players.size(); ++i)
        if (playerPlatforms[i] && players[i])
            playerPlatforms[i]->transform()->SetPosition(players[i]->transform()->position());
}

void SearchingUi::ShowSlot(size_t slot, const ActorControllerBase& actor, const std::string& name) {
    if (slot >= players.size() || !players[slot]) return;
    SearchingPlayer* shown = players[slot].Get();
    shown->gameObject()->SetActive(true);
    shown->SetPlayer(name);
    if (shown->actor) {
        shown->actor->SetCharacterType(actor.playerData.characterTypeId);
        shown->actor->SetVisible(true);
    }
}

// Each call reveals the actor at index after a wait and then calls itself for the next; count is
// fixed at the start of the search.
void SearchingUi::SearchStep(int index, int count) {
    auto* waits = Waits();
    if (!waits) return;
    engine::Ref<SearchingUi> self(this);
    if (index >= count) {
        // The last reveal stays on screen for 0.8 seconds before the search is reported complete.
        waits->WaitForSeconds(0.8f, [self] {
            if (self && self->_searchCompletedAction) self->_searchCompletedAction();
        });
        return;
    }
    const float grow = engine::Random::Range(0.5f, 0.8f);
    const float wait = engine::Random::Range(0.5f, 0.8f);
    const float from = loadingBar ? loadingBar->sizeDelta().x : 0.0f;
    // Slot 0 counts as found: with 4 actors, index 1 fills the bar to 2/4 and index 3 to 4/4.
    const float to = _loadingBarWidth * static_cast<float>(index + 1) / static_cast<float>(count);
    // The bar grows beside the wait, not before it.
    waits->UpdateForSeconds(
        grow,
        [self, from, to, grow](float t) {
            if (self) self->SetBarWidth(from + (to - from) * t / grow);
        },
        nullptr);
    waits->WaitForSeconds(wait, [self, index, count] {
        if (!self) return;
        auto* gpm = GamePlayManager::Instance();
        // Checked against the current number of actors, which may have changed during the wait.
        if (gpm && index < gpm->GetActivePlayerCount()) {
            ActorControllerBase* actor = gpm->_activeActors[static_cast<size_t>(index)].Get();
            if (actor) {
                self->ShowSlot(static_cast<size_t>(index), *actor, actor->playerData.name);
                // The actor itself is made visible too, apart from the model in the slot.
                actor->SetVisible(true);
            }
        }
        if (self->searchingText) self->searchingText->text += ".";
        self->SearchStep(index + 1, count);
    });
}

void SearchingUi::Reflect(engine::Reflector& r) {
    UiPanelBase::Reflect(r);
    r("searchingText", searchingText);
    r("tipText", tipText);
    r("loadingBar", loadingBar);
    r("searchPlatform", searchPlatform);
    r("players", players);
    r("playerPlatforms", playerPlatforms);
    r("spaceBetweenCharacters", spaceBetweenCharacters);
}

float GamePlayUi::StepSeconds() {
    return LevelManager::IsBonusTrack() ? kBonusStepSeconds : kStepSeconds;
}

void GamePlayUi::UpdateLevelBar() {
    auto* gpm = GamePlayManager::Instance();
    auto* lm = LevelManager::Instance();
    ActorControllerBase* player = gpm ? gpm->Player() : nullptr;
    // The length is a divisor below, so the bar is left alone while it is zero; 50 completed out
    // of 200 gives a fill of 0.25.
    if (!levelBarImage || !player || !lm || lm->TotalLevelLength <= 0.0f) return;
    levelBarImage->SetFillAmount(player->CompletedPathLength() / lm->TotalLevelLength);
}

void GamePlayUi::Init() {
    if (auto* gpm = GamePlayManager::Instance()) {
        gpm->onLevelInitialized.Add(this, [this](const DataScripts::Level&) {
            // The season number serves as the level number, with the following one beside it.
            const int season = SeasonManager::CurrentSeason();
            if (currentLevelText) currentLevelText->text = std::to_string(season);
            if (nextLevelText) nextLevelText->text = std::to_string(season + 1);
            UpdateLevelBar();
        });
        // Score changes also move the bar, which is not refreshed every frame.
        gpm->onScoreChanged.Add(this, [this](int score) {
            UpdateLevelBar();
            if (scoreText) scoreText->text = std::to_string(score);
        });
    }
}

void GamePlayUi::HideHoldToRunHint() {
    auto* ui = UiManager::Instance();
    // The manager's reference has a more general type, so the cast yields null if another kind of
    // panel is there.
    auto* play = ui ? dynamic_cast<GamePlayUi*>(ui->gamePlayUi.Get()) : nullptr;
    if (play && play->holdToRunText) play->holdToRunText->SetActive(false);
}

void GamePlayUi::Show(bool value) {
    UiPanelBase::Show(value);
    // Raised on hiding too, which makes pending steps of the old countdown drop out.
    ++run_;  // a new showing restarts the countdown
    if (!value) return;
    auto* gpm = GamePlayManager::Instance();
    auto* ui = UiManager::Instance();
    CountDown(0);
    if (holdToRunText) {
        holdToRunText->SetActive(!(gpm && gpm->isGameStarted));
        if (auto* t = holdToRunText->GetComponent<engine::Text>())
            t->text = ui && ui->currentInputSystem == UiManager::InputSystem::Inverse ? "Hold to Stop"
                                                                                      : "Hold to Run";
    }
    if (leaderboardGo) leaderboardGo->SetActive(!(gpm && gpm->IsBonusLevel));
}

void GamePlayUi::CountDown(size_t step) {
    if (countDownImage) countDownImage->gameObject()->SetActive(step < countDownSprites.size());
    // One step past the last sprite ends the countdown: with 3 sprites, steps 0 to 2 show one each
    // and step 3 completes; an empty list completes at once.
    if (step >= countDownSprites.size()) {
        ShowCrossPromotion(shell::MyAds::_SHOW_TOP_RIGHT);
        if (onCountDownCompleted) onCountDownCompleted();
        return;
    }
    if (countDownImage) {
        countDownImage->sprite = countDownSprites[step];
        countDownImage->SetNativeSize();
        // Back to normal size, because the step before left the image enlarged.
        countDownImage->transform()->SetLocalScale({1, 1, 1});
    }
    auto* waits = Waits();
    if (!waits) return;
    engine::Ref<GamePlayUi> self(this);
    const int run = run_;
    const float d = StepSeconds();
    waits->UpdateForSeconds(
        d,
        [self, run](float t) {
            if (self && self->run_ == run && self->countDownImage) {
                // Grows by half its size per second, t being the seconds since the step began.
                const float s = 1.0f + 0.5f * t;
                self->countDownImage->transform()->SetLocalScale({s, s, 1});
            }
        },
        nullptr);
    // This wait, not the growth above, drives the next step; a changed run number ends the chain.
    waits->WaitForSeconds(d, [self, run, step] {
        if (self && self->run_ == run) self->CountDown(step + 1);
    });
}

void GamePlayUi::Reflect(engine::Reflector& r) {
    UiPanelBase::Reflect(r);
    r("scoreText", scoreText);
    r("currentLevelText", currentLevelText);
    r("nextLevelText", nextLevelText);
    r("levelBarImage", levelBarImage);
    r("countDownImage", countDownImage);
    r("countDownSprites", countDownSprites);
    r("holdToRunText", holdToRunText);
    r("moveButton", moveButton);
    r("leaderboardGo", leaderboardGo);
}

void PlayerControllerInputSystem::Start() {
    GameManager::OnGameInitialized.Add(this, [this] { InitializeInputSystem(); });
}

void PlayerControllerInputSystem::InitializeInputSystem() {
    auto* ui = UiManager::Instance();
    // In inverse mode the player runs until a hold stops it, so the move flag starts on.
    _isMovePressed = ui && ui->currentInputSystem == UiManager::InputSystem::Inverse;
}

void PlayerControllerInputSystem::Press() {
    auto* ui = UiManager::Instance();
    const bool inverse = ui && ui->currentInputSystem == UiManager::InputSystem::Inverse;
    PlayerController* player = PlayerController::Instance();
    if (player) player->CheckForJump();
    if (inverse) {
        if (player) player->Stop();
        _isMovePressed = false;
    } else {
        _isMovePressed = true;
    }
}

void PlayerControllerInputSystem::Release() {
    auto* ui = UiManager::Instance();
    const bool inverse = ui && ui->currentInputSystem == UiManager::InputSystem::Inverse;
    PlayerController* player = PlayerController::Instance();
    // Mirror of Press: letting go resumes running in inverse mode and stops the player otherwise.
    if (inverse) {
        _isMovePressed = true;
    } else {
        if (player) player->Stop();
        _isMovePressed = false;
    }
}

void PlayerControllerInputSystem::MovePlayer() {
    if (PlayerController* player = PlayerController::Instance()) player->Move();
}

void PlayerControllerInputSystem::Update() {
    // The full-screen area: a hold anywhere that is not a button of a shown panel.
    const bool held = engine::Input::PrimaryHeld() && !engine::UISystem::Get().IsPointerOverUI(0);
    // Only changes count: held_ keeps last frame's value and is updated after both tests, or
    // neither would fire.
    if (held && !held_) Press();
    if (!held && held_) Release();
    held_ = held;
    // Runs after the edges, so a change of the move flag takes effect in the same frame.
    if (_isMovePressed) MovePlayer();
}

void PlayerControllerInputSystem::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
}

}  // namespace runner::GameUI
