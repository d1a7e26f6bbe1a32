// How the ball looks: the default ball (colours, trails, particles), the disco ball (squash and
// roll), its light sprites, and the worm (turns and stretches); plus the border, the ball's
// sounds and the sky placeholder.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui.h"
#include "kit/events/template_event.h"
#include "kit/singletons/scene_singleton.h"
#include "kit/swipe/direction.h"
#include "maze_painter/effects/squash_spring.h"

namespace Rivulo {

using kit::EDirection;
// Names used here just through pointers, Refs and event arguments, so declarations are enough and
// the grid, player and theme headers stay out of this one.
class Tile;
class ThemeMaterials;
class RivuloPlayerController;

// The ball of a plain theme. It reacts to the controller's moves with two particle systems, one
// for travelling and one for hitting a wall, and takes its colours from the level's materials
// component.
class PlayerView : public engine::Component {
    ENGINE_COMPONENT(PlayerView, "Rivulo.PlayerView")
  public:
    engine::Ref<engine::Transform> trailRendererParent;
    engine::Ref<RivuloPlayerController> playerController;
    engine::Ref<engine::Renderer> ballRenderer;
    engine::Ref<engine::ParticleSystem> movementParticles;
    engine::Ref<engine::ParticleSystem> collisionParticles;
    // These two switches start on, so a ball is tinted from the scheme unless its own setup opts
    // out, for instance because its material already carries the right colours.
    bool SetupParticlesColorEnabled = true;
    bool SetupBallColorEnabled = true;

    void Init();
    void SetupParticles();
    void SetupBallColor();
    // The parameters match the controller's movement-started event: the cell the ball leaves, the
    // cell it will stop at, and the swipe direction.
    void OnMovementStarted(Tile* start, Tile* end, EDirection d);
    void OnMovementEnded(Tile* start, Tile* end);
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;

  private:
    // Its BallColor and ParticlesColor are filled in by ThemeMaterials::InitMaterials just before
    // initEvent fires, so they carry the level's scheme from that event on.
    engine::Ref<ThemeMaterials> _worldColorManager;
};

// Keeps its own copy of the move state, direction and moving flag, because rolling goes on frame
// by frame between the two movement events.
class DiscoBallView : public engine::Component {
    ENGINE_COMPONENT(DiscoBallView, "Rivulo.DiscoBallView")
  public:
    engine::Ref<RivuloPlayerController> playerController;
    // The member hides the type name inside this class, so the type has to be written as
    // engine::MeshRenderer here.
    engine::Ref<engine::MeshRenderer> MeshRenderer;
    // Scale and rotation have separate targets, so the squash can keep its axis while the ball
    // rolls.
    engine::Ref<engine::Transform> scaleTarget;
    engine::Ref<engine::Transform> rotationTarget;
    float CollisionRadius = 0.5f;
    SquashSpring spring;
    engine::Ref<engine::Animator> animator;
    bool _ballDirectionHorizontal = false;
    float rotationSpeed = 10.0f;
    // The speed in use, kept apart from the configured rotationSpeed. It starts at 0, so a new
    // ball stands still although the configured value is 10.
    float _rotationSpeedActual = 0.0f;
    float rotationSpeedDying = 5.0f;
    float rotationFixingPower = 5.0f;
    float rotationDeath = 50.0f;

    static int SquashID();
    static int RadiusID();

    void RotateNew();
    void FixRotation();
    void RotateOld();
    void OnMovementStarted(Tile* start, Tile* end, EDirection d);
    void OnMovementEnded(Tile* start, Tile* end);
    void OnLevelEnd(bool won);
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    EDirection _movementDirection = EDirection::Up;
    bool _isMoving = false;
};

// Holds the settings of a colour fade: from startColor to targetColor in fadeTime seconds. With
// InCirc the fade starts slowly: at half time it has covered 1 - sqrt(1 - 0.25), about 13% of the
// way.
class DiscoLightSprite : public engine::Component {
    ENGINE_COMPONENT(DiscoLightSprite, "Rivulo.DiscoLightSprite")
  public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float fadeTime = 1.0f;
    engine::Ease easeType = engine::Ease::InCirc;
    engine::Color startColor;
    engine::Color targetColor = engine::Color::White();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

// One per scene, so other scripts can reach the worm without a reference and follow its moves
// through the two events below.
class WormPlayerView : public kit::SceneSingleton<WormPlayerView> {
    ENGINE_COMPONENT(WormPlayerView, "Rivulo.WormPlayerView")
  public:
    engine::Ref<engine::Transform> snakeTransform;
    engine::Ref<engine::Animator> snakeAnimator;
    engine::Ref<engine::SkinnedMeshRenderer> BodyRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> EyesRenderer;
    float CollisionRadius = 0.5f;
    bool Test = false;
    // The ended event carries a cell, while the started event carries nothing; a listener that
    // needs the direction has to take it from the controller.
    kit::TemplateEvent<Tile*> handleMovementEndedEvent;
    engine::Event<> handleMovementStartedEvent;

    void HandleMoveStarted(Tile* startTile, Tile* endTile, EDirection d);
    void HandleMoveEnded(Tile* startTile, Tile* endTile);
    void RotateToDirection(EDirection d);
    void Rotate(int angle);
    void AdjustSize(float value);
    bool isMoving() const { return _isMoving; }
    void Reflect(engine::Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<RivuloPlayerController> _playerController;
    bool _isMoving = false;
};

class SouthBorder : public engine::Component {
    ENGINE_COMPONENT(SouthBorder, "Rivulo.SouthBorder")
  public:
    bool isLight = true;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    void Init();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

// One clip serves every start, while collisions have a list to choose from. The ended handler
// takes no cells, so the sound cannot depend on where the ball stopped.
class PlayerSoundController : public engine::Component {
    ENGINE_COMPONENT(PlayerSoundController, "Rivulo.PlayerSoundController")
  public:
    engine::AudioClipPtr onMovementStartedClip;
    std::vector<engine::AudioClipPtr> collisionClip;
    engine::Ref<RivuloPlayerController> playerController;
    void OnMovementStarted(Tile* start, Tile* end, EDirection d);
    void OnPlayerMovementEnded();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

// Adds no fields or behaviour of its own; it exists so that objects can carry the registered
// component name.
class SkyView : public engine::Component {
    ENGINE_COMPONENT(SkyView, "Rivulo.SkyView")
};

}  // namespace Rivulo
