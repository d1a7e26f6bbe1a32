// A computer opponent: it runs without pause except at decision points, where it stops at a random
// place in the box and waits for the obstacle clock (or, having drawn a mistake, for a moment just
// outside the window). Its mistake rates follow the stored AI power and halve on every fail; each
// new opponent draws a character, a shirt and a finish dance, rarer looks likelier in later seasons.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/core/single_instance.h"
#include "runner/actors/actor_controller_base.h"

namespace runner::AI {

class AiDecisionPoint;

class AIController : public ActorControllerBase {
    ENGINE_COMPONENT(AIController, "AI.AIController")

  public:
    using TextureRef = std::shared_ptr<engine::Texture>;

    // The shirts computer racers wear now, across scenes; a racer gives its own back when it is
    // destroyed.
    static inline std::vector<TextureRef> TexturesInUse;
    static inline float DefaultAiMistakeRate = 0.1f;
    static inline float MinAiMistakeRate = 0.1f;

    bool _waitingObstacle = false;
    engine::Ref<AiDecisionPoint> _currentDecisionPoint;
    std::vector<engine::Ref<AiDecisionPoint>> _completedDecisionPoints;
    bool _aiWillMakeMistake = false;
    float _aiMistakeRate = 0.0f;
    float _formerAiMistakeRate = 0.0f;
    std::vector<TextureRef> colors;
    std::vector<TextureRef> skins;
    TextureRef _currentSkin;
    std::shared_ptr<engine::Material> defaultMaterial, transparentMaterial;

    AIController() { actorSpeed = 2.0f; }

    void SetOpacity(float value);
    void GenerateRandomCharType();
    void GenerateRandomSkin();
    void GenerateRandomAnimation();
    // The season's chance in percent of a special look.
    static int GetRandomize();
    static int GetRandomize(int season);
    static bool IsTextureAvailableToUse(const TextureRef& texture);
    // True while the racer must still wait at its current point.
    bool CheckDecisionPoint(bool instantly) const;
    void HandleDecisionPoint(AiDecisionPoint* point);
    void Respawn() override;
    // Both rates from the stored AI power, logged.
    void CalculateMistakeRates();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine DelayThenWait(float delay);
    engine::Routine WaitCurrentSystem();
    engine::Routine WaitFormerSystem();
    void FinishDecisionPoint();
    bool IsSwingReady() const;
    void JumpSwing();
    void OnLevelInitialized();
    void ApplyStageOpacity();
    void ReleaseSkin();
    void CopyMainTextureToTransparent();
};

}  // namespace runner::AI
