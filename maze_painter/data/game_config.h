// The maze painter's game settings, kept across level reloads on the object "_GameConfig".
#pragma once

#include "kit/singletons/scene_singleton.h"

namespace Rivulo {

class GameConfig : public kit::SceneSingleton<GameConfig> {
    ENGINE_COMPONENT(GameConfig, "Rivulo.GameConfig")
  public:
    static constexpr const char* kObjectName = "_GameConfig";

    bool DebugEnabledInReleaseMode = false;
    bool GemEnabled = false;
    int ReviewRequestStart = 10;
    int ReviewRequestStep = 30;
    int CollisionHapticPower = 1;
    int PaintTileHapticPower = 2;
    bool BlockTilesEnabled = false;
    bool PaintTileAnimationEnabled = false;
    float slowWaveSpeed = 0.5f;
    float expandAnimTime = 0.1f;
    float shrinkAnimTime = 0.3f;

    // Whether a won level of that 1-based number asks for a rating: n - start is a whole multiple
    // of the step; with a step of 0 only the start itself asks.
    bool IsRatePopupLevel(int levelNumber) const;

    bool OrderDontDestroyOnLoad() const override { return true; }
    void Reflect(engine::Reflector& r) override;

  protected:
    void OnAwake() override;
    void Start() override;
};

}  // namespace Rivulo
