/*
 * Preloads the game scene and decides when to show it. If the account says an earlier wait was
 * completed, the scene opens at once; otherwise a loading object is shown until attribution data
 * arrives or the maximum wait runs out. Both ways end in StartGameScene, and two flags keep the
 * slower one from starting it again.
 */
#include "maze_painter/play/start_scene_manager.h"

#include "engine/platform/attribution.h"
#include "kit/connectivity/internet_connection_checker.h"
#include "kit/utils/extensions.h"
#include "maze_painter/data/player_account.h"
#include "maze_painter/play/world_manager.h"

namespace Rivulo {

void StartSceneManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("themeIdTallyvaneKey", themeIdTallyvaneKey);
    r("themeIdValues", themeIdValues);
    r("TallyvaneMaxWaitTime", TallyvaneMaxWaitTime);
    r("loadingObject", loadingObject);
    r("_internetConnectionChecker", _internetConnectionChecker);
}

void StartSceneManager::Start() {
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    _loadSceneOperation = engine::SceneManager::LoadSceneAsync(WorldManager::kGameScene);
    // Lets loading proceed in the background while the scene is held back until StartGameScene
    // allows it.
    if (_loadSceneOperation) _loadSceneOperation->allowSceneActivation = false;
    // The service calls back on its own thread; the answer is handled on the main loop.
    engine::Ref<StartSceneManager> self(this);
    // The reference is tested on the main loop, because the component may be gone by the time the
    // posted answer runs.
    engine::attribution::Attribution::SetConversionListener(
        {[self](const engine::attribution::ConversionData& data) {
             engine::MainThread::Post([self, data] {
                 if (self) self->OnTallyvaneReceivedData(data);
             });
         },
         {}});
    if (_playerAccount->TallyvaneWaitLaunchPerformed().Value()) {
        if (loadingObject) loadingObject->SetActive(false);
        StartGameScene();
    } else {
        if (loadingObject) loadingObject->SetActive(true);
        kit::Extensions::Invoke(*this, TallyvaneMaxWaitTime, [this] { OnTallyvaneWaitFailed(); });
    }
    engine::DontDestroyOnLoad(gameObject());
}

void StartSceneManager::StartGameScene() {
    _sceneLoadOrdered = true;
    // Recording the wait makes a later Start with this value skip the loading branch. It is set
    // after a timeout as well as after an answer.
    _playerAccount->TallyvaneWaitLaunchPerformed().SetValue(true);
    if (_loadSceneOperation) _loadSceneOperation->allowSceneActivation = true;
}

void StartSceneManager::OnTallyvaneReceivedData(const std::map<std::string, std::string>& data) {
    // An answer that comes after the timeout, or after a start without waiting, is ignored.
    if (_sceneLoadOrdered) return;
    _tallyvaneThemeReceived = true;
    (void)data.find(themeIdTallyvaneKey);  // the value is not used
    StartGameScene();
}

void StartSceneManager::OnTallyvaneWaitFailed() {
    // The delayed call is not cancelled when data arrives, so the flag makes it do nothing.
    if (!_tallyvaneThemeReceived) StartGameScene();
}

// The loop has no break, so the last matching value wins: with the values "ab" then "abc", the id
// "x_abc" gives "abc", and in the reverse order it gives "ab". With no match the default prefix is
// returned.
std::string StartSceneManager::GetGameThemeFromId(const std::string& id) const {
    std::string result = "TUNNIX_";
    for (const std::string& v : themeIdValues) {
        if (id.find(v) != std::string::npos) result = v;
    }
    return result;
}

// Matches in the same way, but an id with no match is returned unchanged.
std::string StartSceneManager::GetAdThemeFromId(const std::string& id) const {
    std::string result = id;
    for (const std::string& v : themeIdValues) {
        if (id.find(v) != std::string::npos) result = v;
    }
    return result;
}

}  // namespace Rivulo
