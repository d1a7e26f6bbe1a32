// Turns swipes and keys into slides: the ball slides to the last free cell in a direction as a
// tween with a bouncing ease, raising the movement events the painter, views and screens follow.
#pragma once

#include "engine/core/core.h"
#include "engine/tween/ease.h"
#include "kit/events/fire_event.h"
#include "kit/events/template_event.h"
#include "kit/swipe/direction.h"

namespace kit {
class SwipeRecognizer;
}

namespace Rivulo {

using kit::EDirection;
class Player;
class Tile;
class WorldManager;

class RivuloPlayerController : public engine::Component {
    ENGINE_COMPONENT(RivuloPlayerController, "Rivulo.RivuloPlayerController")
  public:
    // Swipe lengths on the recogniser's inch scale: moving while held, and at release.
    static constexpr float kHeldThreshold = 1.5f;
    static constexpr float kReleaseThreshold = 1.0f;

    bool IsMoving() const { return _isMoving; }
    EDirection MovementDirection() const { return _movementDirection; }

    kit::FireEvent movementStartedEvent;
    kit::TemplateEvent<Tile*, Tile*, EDirection> onPlayerMovementStartedEvent;
    kit::TemplateEvent<Tile*, Tile*> onPlayerMovementEndedEvent;
    engine::Ease easeType = engine::Ease::OutBounce;
    float playerSpeed = 25.0f;
    float collisionTimeModif = 0.835f;
    engine::Ref<Player> player;
    float swipeMagnitude = 0.0f;
    engine::SceneEvent<> collisionEvent;

    void MoveDirection(EDirection d);
    void Reset();

    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void OnSwipeProgress(engine::Vec2 inches, EDirection d);
    void OnSwipeEnded(EDirection d);

    bool _isMoving = false;
    EDirection _movementDirection = EDirection::Up;
    engine::Ref<WorldManager> _worldManager;
    engine::Ref<kit::SwipeRecognizer> _swipeRecognizer;
};

}  // namespace Rivulo
