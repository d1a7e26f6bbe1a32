// The maze painter's scenes ("_GameScene", its start scene, the three test scenes and the two
// prototype scenes), its templates, and what it tells the shell: the payout and clean-up of hub
// entry 5 and the keys it stores.
#pragma once

#include "engine/core/core.h"
#include "engine/core/render/camera.h"

namespace shell {
class GameRegistration;
}

namespace Rivulo {

void RegisterMazePainter(shell::GameRegistration& r);
void BuildGameScene(engine::Scene& scene);

// Scene helper: gives the camera the level scheme's background colour once the materials exist.
class LevelBackground : public engine::Component {
    ENGINE_COMPONENT(LevelBackground, "Rivulo.LevelBackground")
  public:
    engine::Ref<engine::Camera> camera;
    void Apply();

  protected:
    void Start() override;
};

// Scene helper of the haptics test scenes: one tap of each strength, and the way back.
class VibroTestPanel : public engine::Component {
    ENGINE_COMPONENT(VibroTestPanel, "Rivulo.VibroTestPanel")
  public:
    void Light();
    void Medium();
    void Heavy();
    void BackToMenu();
    static void RegisterMethods(engine::MethodTable& m);
};

}  // namespace Rivulo
