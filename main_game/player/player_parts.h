// The player's smaller parts: the stick figure's animation and colour, the dummy body that takes
// contacts while the figure stands, and the lit-area marker.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/render/material.h"
#include "engine/physics2d/physics2d.h"

namespace Lumora::Game {

class LumeqPlayerController;

class AnimationController : public engine::Component {
    ENGINE_COMPONENT(AnimationController, "Lumora.Game.AnimationController")

  public:
    uint32_t landingRayMask = 0;
    float rayDist = 0.1f;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Rigidbody2D> rb2d;
    float rotateSpeed = 360;
    std::shared_ptr<engine::Material> stickManMaterial;
    float landForce = 0, landForceSide = 0, currentRotation = 0, wantedRotation = 0, dist = 0;

    void Reflect(engine::Reflector& r) override;

    void SetColor(engine::Color c);
    engine::Color GetColor() const;
    void Land(engine::Vec3 normal);
    void Jump(bool doubleJump);
    void DoubleJump();
    void LandWall();

  protected:
    void Start() override;
    void Update() override;

  private:
    void SetBool(const char* name, bool v);
    void SetFloat(const char* name, float v);
};

// Stands in for the figure while it stands on a block or wall: spikes and pick-ups it touches
// reach the player, and a block it touches counts as landed on.
class PlayerDummy : public engine::Component {
    ENGINE_COMPONENT(PlayerDummy, "Lumora.Game.PlayerDummy")

  public:
    engine::Ref<LumeqPlayerController> player;

  protected:
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// Marks an object whose trigger lights the blocks it touches.
class PlayerLitArea : public engine::Component {
    ENGINE_COMPONENT(PlayerLitArea, "Lumora.Game.PlayerLitArea")
};

}  // namespace Lumora::Game
