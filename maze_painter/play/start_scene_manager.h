// The optional start scene: loads the game scene in the background and, on the very first launch,
// waits up to a second for the attribution service's conversion data before switching to it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace kit {
class InternetConnectionChecker;
}

namespace Rivulo {

class PlayerAccount;

class StartSceneManager : public engine::Component {
    ENGINE_COMPONENT(StartSceneManager, "Rivulo.StartSceneManager")
  public:
    static constexpr const char* kSceneName = "_StartScene";

    bool SceneLoadOrdered() const { return _sceneLoadOrdered; }
    std::string themeIdTallyvaneKey = "TALLYVANE_THEME_ID_PLACEHOLDER";
    std::vector<std::string> themeIdValues;
    float TallyvaneMaxWaitTime = 1.0f;
    engine::Ref<engine::GameObject> loadingObject;
    engine::Ref<kit::InternetConnectionChecker> _internetConnectionChecker;

    void StartGameScene();
    void OnTallyvaneReceivedData(const std::map<std::string, std::string>& data);
    void OnTallyvaneWaitFailed();
    std::string GetGameThemeFromId(const std::string& id) const;
    std::string GetAdThemeFromId(const std::string& id) const;
    void LogAnalytics() {}
    void TryCheckInternet() {}

    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;

  private:
    bool _sceneLoadOrdered = false;
    bool _tallyvaneThemeReceived = false;
    engine::Ref<PlayerAccount> _playerAccount;
    std::shared_ptr<engine::AsyncLoad> _loadSceneOperation;
};

}  // namespace Rivulo
