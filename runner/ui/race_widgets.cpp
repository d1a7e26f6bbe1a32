/*
 * Feeds the race's small widgets: the name over a display racer in the opponent search, and the
 * progress sliders of the race itself. The two static calls on the slider component take the race
 * manager, read its active actors by index and pass plain colours or ratios to the instance
 * methods that touch the sliders. They find the component through the shared Instance set in
 * Awake, and return quietly while there is none.
 */
#include "runner/ui/race_widgets.h"

#include "engine/core/render/render.h"
#include "runner/actors/actor_controller_base.h"
#include "runner/actors/character_base.h"
#include "runner/match/game_play_manager.h"
#include "runner/track/level_manager.h"
#include "shell/my_ads.h"

namespace runner::GameUI {

void ShowCrossPromotion(int slot) {
    shell::MyAds* ads = shell::MyAds::instance.Get();
    if (!ads) {
        engine::Log::Warning("No MyAds: cross-promotion slot " + std::to_string(slot) + " skipped");
        return;
    }
    ads->Show(slot);
}

void SearchingPlayer::SetPlayer(const std::string& pName) {
    if (playerName) playerName->text = pName;
}

// Empties a slot by switching off the mesh renderers of the display racer's characters and
// blanking the name; their game objects stay active.
void SearchingPlayer::ResetPlayer() {
    if (actor)
        for (auto& c : actor->characters)
            if (c && c->meshRenderer) c->meshRenderer->SetEnabled(false);
    SetPlayer("");
}

void SearchingPlayer::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("playerName", playerName);
    r("actor", actor);
}

// Pairs sliders and values by position, so both tables must keep the same order. A missing slider
// is skipped, and values are clamped, so 1.2 shows as a full bar.
void LeaderBarManager::UpdatePlayersProgres(float playerProgres, float aiProgres1, float aiProgres2) {
    const engine::Ref<engine::Slider>* sliders[] = {&playerSlider, &aiSlider1, &aiSlider2};
    const float values[] = {playerProgres, aiProgres1, aiProgres2};
    for (int i = 0; i < 3; ++i)
        if (engine::Slider* s = sliders[i]->Get()) s->SetValue(engine::mathf::Clamp01(values[i]));
}

void LeaderBarManager::SetSlidersForStart(bool isThreePlaer, engine::Color playerColor,
                                          engine::Color aiColor1, engine::Color aiColor2) {
    // Only the third racer's slider is toggled, as a race may have just two racers.
    if (aiSlider2) aiSlider2->gameObject()->SetActive(isThreePlaer);
    if (playerFaceImage) playerFaceImage->color = playerColor;
    if (aiFaceImage1) aiFaceImage1->color = aiColor1;
    if (aiFaceImage2) aiFaceImage2->color = aiColor2;
    UpdatePlayersProgres(0, 0, 0);
}

void LeaderBarManager::SetUpForSearch(const GamePlayManager& race) {
    LeaderBarManager* bars = Instance.Get();
    if (!bars) return;
    const auto& active = race._activeActors;
    // An empty or absent place in the active list falls back to white.
    auto color = [&active](size_t i) {
        return i < active.size() && active[i] ? active[i]->playerData.skinColor : engine::Color::White();
    };
    bars->SetSlidersForStart(active.size() > 2, color(0), color(1), color(2));
}

// Index 0 of the active list drives the player's slider, 1 and 2 the opponents', so the order of
// that list matters. Nothing moves before the race has started on an initialised level, nor on a
// bonus track.
void LeaderBarManager::FollowRace(const GamePlayManager& race) {
    LeaderBarManager* bars = Instance.Get();
    if (!bars || !race.isGameStarted || !race._isLevelInitialized) return;
    if (LevelManager::IsBonusTrack()) return;
    const auto& active = race._activeActors;
    auto ratio = [&active](size_t i) {
        return i < active.size() && active[i] ? active[i]->GetCompletedPathRatio() : 0.0f;
    };
    bars->UpdatePlayersProgres(ratio(0), ratio(1), ratio(2));
}

void LeaderBarManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("playerSlider", playerSlider);
    r("aiSlider1", aiSlider1);
    r("aiSlider2", aiSlider2);
    r("playerFaceImage", playerFaceImage);
    r("aiFaceImage1", aiFaceImage1);
    r("aiFaceImage2", aiFaceImage2);
}

}  // namespace runner::GameUI
