// Effects hung on the obstacle clock's steps: the hammer's waves and cracks with a camera shake,
// the cannon's balls and their cracks, and walls that start after random pauses.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/core/single_instance.h"
#include "engine/physics3d/physics3d.h"
#include "runner/tools/animation_script.h"

namespace runner {

// Declares the components behind the moving obstacle effects. The hammer and cannon pair reflected
// lists of objects with runtime lists of progress or state, matched by index, so the order and
// size of one list matter to the other. The runtime lists are filled in Awake or Start and then
// changed by clock callbacks and updates.
class StageScript;

class HammerEffectScript : public engine::Component {
    ENGINE_COMPONENT(HammerEffectScript, "Runner.HammerEffectScript")

  public:
    std::vector<engine::Ref<engine::SpriteRenderer>> waveSprites, crackSprites;
    // One progress value per entry, advanced by Update and negative until the clock first starts
    // it.
    std::vector<float> _waveSpritesAnimSteps, _crackSpritesAnimSteps;
    float _defaultScale = 1.0f, _destScale = 2.0f;
    engine::Ref<ToolScripts::AnimationScript> _animationScript;
    // The stage above this object, compared with the player's stage before a camera shake.
    engine::Ref<StageScript> _stageScript;

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void Update() override;
};

class CannonReflect : public engine::Component {
    ENGINE_COMPONENT(CannonReflect, "Runner.CannonReflect")

  public:
    engine::Ref<engine::RigidBody> rigid;
    void Bounce();
    void OnCollisionEnter(const engine::Collision& c) override;

  protected:
    void Awake() override { rigid = GetComponent<engine::RigidBody>(); }
};

class CannonScript : public engine::Component {
    ENGINE_COMPONENT(CannonScript, "Runner.CannonScript")

  public:
    // Downward force put on each fired ball in every fixed step.
    static constexpr float kPull = 9800.0f;
    engine::Ref<ToolScripts::AnimationScript> cannonAnimation;
    std::vector<engine::Ref<engine::GameObject>> balls;
    // World positions taken in Start; each shot begins there.
    std::vector<engine::Vec3> _ballsDefaultPositions;
    std::vector<engine::Ref<engine::RigidBody>> _ballsRigidbodies;
    std::vector<bool> _ballFired;
    std::vector<engine::Ref<engine::SpriteRenderer>> crackSprites;
    std::vector<float> _crackSpritesAnimSteps;
    // Height at the previous frame, kept to spot a ball coming down.
    std::vector<float> _ballsPreviousYPosition;
    float _ballRadius = 0.5f;

    void Fire(int index);
    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

class RandomWallScript : public engine::Component {
    ENGINE_COMPONENT(RandomWallScript, "Runner.RandomWallScript")

  public:
    std::vector<engine::Ref<ToolScripts::AnimationScript>> wallAnimationScripts;
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;

  private:
    // Schedules one start; the clock's end callback calls it again to keep the loop going.
    void StartAfterPause(ToolScripts::AnimationScript* wall);
};

}  // namespace runner
