/*
 * Backs the race controller's static settings with engine::Prefs and the remote-config defaults,
 * starts the camera shake and binds the scene fields for reflection. The accessors keep no copy of
 * their own, so a stored value is read again on each call.
 */
#include "runner/match/game_play_manager.h"

#include <algorithm>

#include "engine/core/render/camera.h"
#include "runner/actors/actor_controller_base.h"
#include "runner/data/player_pref_keys.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/tools/shake.h"
#include "runner/track/stage_script.h"

namespace runner {

using DataScripts::PlayerPrefKeys;
using RC = RemoteConfigDefaults;

int GamePlayManager::AiPower() {
    // The default passes through the clamp too. A stored 0 reads back as 1, so a change added to
    // this result starts from at least 1.
    return std::clamp(engine::Prefs::GetInt(PlayerPrefKeys::AiPower, RC::AIStartValue), 1, RC::MaxAiPower);
}

void GamePlayManager::SetAiPower(int value) {
    engine::Prefs::SetInt(PlayerPrefKeys::AiPower, std::clamp(value, 0, RC::MaxAiPower));
}

int GamePlayManager::LevelSucceededPoint() {
    return RC::LevelSucceededPoint;
}

int GamePlayManager::LevelFailedPoint() {
    return RC::LevelFailedPoint;
}

bool GamePlayManager::AiStartValueTaken() {
    return engine::Prefs::GetInt(PlayerPrefKeys::AiStartValueTaken, 0) == 1;
}

void GamePlayManager::SetAiStartValueTaken(bool value) {
    engine::Prefs::SetInt(PlayerPrefKeys::AiStartValueTaken, value ? 1 : 0);
}

void GamePlayManager::ShakeCamera(float intensity, float time) {
    if (!gameCamera) return;
    auto* shake = gameCamera->gameObject()->GetComponent<ToolScripts::Shake>();
    // Added on the first shake and found by GetComponent afterwards, so later shakes reuse one
    // component. The call below passes the time before the intensity, the reverse of this method's
    // parameters.
    if (!shake) shake = gameCamera->gameObject()->AddComponent<ToolScripts::Shake>();
    shake->ShakeTrigger(time, intensity, nullptr);
}

void GamePlayManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("gameCamera", gameCamera);
    r("bonusGameCamera", bonusGameCamera);
    r("actors", actors);
    r("startStage", startStage);
    r("finishStage", finishStage);
    r("bonusFinalStage", bonusFinalStage);
    r("stages", stages);
    r("bonusStages", bonusStages);
    r("funStages", funStages);
    r("actorRespawnTime", actorRespawnTime);
}

}  // namespace runner
