/*
 * Runs the bonus level's loading and finish panels and links them to the match events. Showing the
 * loading panel restarts its bar and builds new letter and level text animations; when the
 * countdown ends, a callback switches to the in-race panel. On completion the finish panel is
 * filled with the result and then shown. ConnectBonusPanels does the wiring and must run while a
 * GamePlayManager exists, or nothing is linked.
 */
#include "runner/bonus/bonus_panels.h"

#include "engine/core/render/camera.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"

namespace runner::GameUI {

using ToolScripts::AnimationData;
using ToolScripts::AnimationScript;
using ToolScripts::AnimationType;
using ToolScripts::LoopType;

// Remembers the bar's laid-out size as the full width. This has to happen before the first Show,
// which sets the width to 0.
void BonusLoadingUi::Awake() {
    if (!loadingBar) return;
    _fullWidth = loadingBar->sizeDelta().x;
    _height = loadingBar->sizeDelta().y;
}

void BonusLoadingUi::SetBarWidth(float width) {
    if (loadingBar) loadingBar->SetSizeDelta({width, _height});
}

void BonusLoadingUi::Show(bool value) {
    UiPanelBase::Show(value);
    if (!value) return;
    SetBarWidth(0.0f);
    // Stops a fill left from an earlier showing; otherwise two would write the bar and each would
    // report the level as loaded.
    StopRoutine(fill_);
    fill_ = StartRoutine(Fill());
    CreateAnimationForBonusText();
    CreateAnimationForLevelText();
}

engine::Routine BonusLoadingUi::Fill() {
    float t = LoadingTime;
    while (true) {
        t -= engine::Time::deltaTime();
        // LoadingTime - t is the seconds elapsed, clamped to 1, so the bar grows over the first
        // second and stays full for the next. At t = 1.5 it is half full, at t = 1 full, and the
        // callback waits until t reaches 0.
        SetBarWidth(_fullWidth * engine::mathf::Clamp01(LoadingTime - t));
        if (t <= 0.0f) break;
        co_await engine::NextFrame{};
    }
    if (onBonusLevelLoaded) onBonusLevelLoaded();
}

namespace {

// A clock of its own on the panel, replacing the one of the last showing: an animation left at
// its end keeps writing its end pose and would fight the new one.
AnimationScript* FreshClock(engine::GameObject* host, engine::Ref<AnimationScript>& slot,
                            const engine::AnimationCurve& curve, float speed) {
    if (AnimationScript* old = slot.Get()) {
        old->StopAnimation();
        engine::Destroy(old);
    }
    auto* clock = host->AddComponent<AnimationScript>();
    clock->animationCurve = curve;
    clock->loopType = LoopType::Once;
    clock->speedFactor = speed;
    clock->animatePhysics = false;
    // Kept so that the next showing can find this clock and replace it.
    slot = clock;
    return clock;
}

}  // namespace

AnimationScript* BonusLoadingUi::CreateAnimationForBonusText() {
    AnimationScript* clock = FreshClock(gameObject(), lettersAnimation_, bonusAnimCurve, animationSpeed);
    for (size_t i = 0; i < bonusLetters.size(); ++i) {
        AnimationData d;
        d.transform = bonusLetters[i];
        d.animationType = AnimationType::Scale;
        d.localSpace = true;
        d.startValue = {0, 0, 0};
        d.destValue = {1, 1, 1};
        // Staggers the letters: the first three get delays of 0.2, 0.7 and 1.2.
        d.delayOnStart = 0.5f * static_cast<float>(i) + 0.2f;
        clock->animations.push_back(d);
    }
    return clock;
}

// Returns a clock in every case; without a level text it simply has no entries.
AnimationScript* BonusLoadingUi::CreateAnimationForLevelText() {
    AnimationScript* clock = FreshClock(gameObject(), levelTextAnimation_,
                                        engine::AnimationCurve::EaseInOut(0, 0, 1, 1), 1.5f * animationSpeed);
    if (!levelText) return clock;
    // Must be read before the text is lowered, since it is where the animation ends.
    const engine::Vec3 rest = levelText->position();
    // Below the screen: the canvas camera's half height, or the canvas's own on an overlay canvas.
    auto* ui = UiManager::Instance();
    float halfHeight = 0.0f;
    if (ui && ui->uiCamera)
        halfHeight = ui->uiCamera->orthographicSize;
    else if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
        halfHeight = 0.5f * rect->rect().height * rect->lossyScale().y;
    // The extra tenth puts the start past the edge: a half height of 5 gives a drop of 5.5. The
    // drop is taken from the panel's position, not the text's, and is zero if no height was found.
    const engine::Vec3 lowered = transform()->position() - engine::Vec3(0, 1.1f * halfHeight, 0);
    // Moved right away because the animation has a start delay, during which the text could
    // otherwise show at its rest position.
    levelText->SetPosition(lowered);
    AnimationData d;
    d.transform = levelText.Get();
    d.animationType = AnimationType::Move;
    // Both end points come from world positions, so the move has to run in world space.
    d.localSpace = false;
    d.startValue = lowered;
    d.destValue = rest;
    d.delayOnStart = 4.0f;
    clock->animations.push_back(d);
    return clock;
}

void BonusLoadingUi::Reflect(engine::Reflector& r) {
    UiPanelBase::Reflect(r);
    r("loadingBar", loadingBar);
    r("bonusLetters", bonusLetters);
    r("bonusAnimCurve", bonusAnimCurve);
    r("levelText", levelText);
    r("animationSpeed", animationSpeed);
}

// Each button gets its own copy of the choice, and the GameManager is looked up at the click, not
// here.
void BonusFinishUi::Init() {
    auto choose = [](UserActionOnFinish choice) {
        return [choice] {
            if (auto* gm = GameManager::Instance()) gm->SetUserActionOnFinish(choice);
        };
    };
    if (raceAgainButton)
        raceAgainButton->onClick.AddListener(this, choose(UserActionOnFinish::PlayBonusAgain));
    if (exitButton) exitButton->onClick.AddListener(this, choose(UserActionOnFinish::Exit));
}

// Only writes the texts; the gold itself is paid in GamePlayManager::BonusLevelCompleted, which
// uses the same per-racer amount. The two must stay in step or the panel shows a wrong total.
void BonusFinishUi::SetupPanel(int actorCount) {
    const int perActor = RemoteConfigDefaults::BonusLevelGoldPerActor;
    if (goldPerActorText) goldPerActorText->text = "= " + std::to_string(perActor);
    if (goldCountText) goldCountText->text = std::to_string(actorCount * perActor);
    if (actorCountText) actorCountText->text = std::to_string(actorCount);
    if (raceAgainButton) raceAgainButton->gameObject()->SetActive(true);
}

void BonusFinishUi::Reflect(engine::Reflector& r) {
    UiPanelBase::Reflect(r);
    r("goldCountText", goldCountText);
    r("actorCountText", actorCountText);
    r("goldPerActorText", goldPerActorText);
    r("raceAgainButton", raceAgainButton);
    r("exitButton", exitButton);
}

// The callbacks hold a plain pointer to the manager, so it must outlive the loading panel that
// stores one of them.
void ConnectBonusPanels(UiManager& manager) {
    auto* gpm = GamePlayManager::Instance();
    if (!gpm) return;
    UiManager* m = &manager;
    gpm->onLoadBonusLevelCalled.Add(m, [m] { m->ShowPanel(UiManager::UiPanelType::BonusLoading); });
    if (auto* loading = dynamic_cast<BonusLoadingUi*>(manager.bonusLoadingUi.Get()))
        loading->onBonusLevelLoaded = [m] { m->ShowPanel(UiManager::UiPanelType::GamePlay); };
    // The panel is filled before it is shown, so the old result does not appear.
    gpm->onBonusLevelCompleted.Add(m, [m](int completed) {
        if (auto* finish = dynamic_cast<BonusFinishUi*>(m->bonusCompletedUi.Get()))
            finish->SetupPanel(completed);
        m->ShowPanel(UiManager::UiPanelType::BonusCompleted);
    });
}

}  // namespace runner::GameUI
