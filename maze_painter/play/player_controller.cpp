/*
 * Turns swipe and key input into one slide at a time. All input ends in MoveDirection, which asks
 * the current tile for the end cell, tweens the ball there and schedules the collision event.
 * _isMoving blocks further moves until the tween completes and the player's current tile is
 * updated.
 */
#include "maze_painter/play/player_controller.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "kit/swipe/swipe_recognizer.h"
#include "kit/utils/extensions.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/haptics/haptic_feedback_helper.h"
#include "maze_painter/play/player.h"
#include "maze_painter/play/world_manager.h"

namespace Rivulo {

void RivuloPlayerController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("easeType", easeType);
    r("playerSpeed", playerSpeed);
    r("collisionTimeModif", collisionTimeModif);
    r("player", player);
    r("collisionEvent", collisionEvent);
}

void RivuloPlayerController::Start() {
    _swipeRecognizer = gameObject()->GetOrAddComponent<kit::SwipeRecognizer>();
    _swipeRecognizer->OnSwipeInchesContinue.Add(this, &RivuloPlayerController::OnSwipeProgress);
    _swipeRecognizer->OnSwipeEnded.Add(this, &RivuloPlayerController::OnSwipeEnded);
    _worldManager = WorldManager::GetInstance();
}

void RivuloPlayerController::OnSwipeProgress(engine::Vec2 inches, EDirection d) {
    swipeMagnitude = inches.Magnitude();
    // A held swipe moves the ball as soon as it passes 1.5, and the reset makes the next move need
    // a new length. A swipe of 1.2 waits for its release, where the lower threshold of 1.0 accepts
    // it.
    if (swipeMagnitude > kHeldThreshold) {
        MoveDirection(d);
        Reset();
    }
}

void RivuloPlayerController::OnSwipeEnded(EDirection d) {
    if (swipeMagnitude > kReleaseThreshold) MoveDirection(d);
    Reset();
}

void RivuloPlayerController::Reset() {
    swipeMagnitude = 0.0f;
    if (_swipeRecognizer) _swipeRecognizer->Reset();
}

void RivuloPlayerController::Update() {
    using engine::Input;
    using engine::KeyCode;
    // Held keys ask again on each update. With several held, the first direction here that starts
    // a slide wins, as _isMoving turns the later calls away.
    if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W)) MoveDirection(EDirection::Up);
    if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S)) MoveDirection(EDirection::Down);
    if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) MoveDirection(EDirection::Left);
    if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) MoveDirection(EDirection::Right);
}

void RivuloPlayerController::MoveDirection(EDirection d) {
    if ((_worldManager && _worldManager->IsGameEnded()) || _isMoving) return;
    // Raised for an accepted request even when a wall blocks the first step;
    // onPlayerMovementStartedEvent below is raised only for a real slide.
    movementStartedEvent.Invoke();
    Tile* start = player ? player->CurrentTile() : nullptr;
    if (!start) return;
    Tile* end = start->GetLastFreeTile(d);
    if (end == start) return;
    const engine::Vec3 target = end->transform()->position();
    const float distance = (target - start->transform()->position()).Magnitude();
    // At the default speed of 25, a distance of 5 takes 0.2 s, and the default modifier of 0.835
    // puts the collision event at 0.167 s.
    const float duration = distance / playerSpeed;
    _isMoving = true;
    engine::Ref<Tile> startRef(start), endRef(end);
    engine::tween::Move(transform(), target, duration).SetEase(easeType).OnComplete([this, startRef, endRef] {
        // Cleared first, and the tile updated before the ended event, so a listener can start the
        // next slide from the new cell.
        _isMoving = false;
        if (player) player->SetCurrentTile(endRef.Get());
        HapticFeedbackHelper::DoLight();
        onPlayerMovementEndedEvent.Invoke(startRef.Get(), endRef.Get());
    });
    kit::Extensions::Invoke(*this, std::max(0.0f, duration * collisionTimeModif),
                            [this] { collisionEvent.Invoke(); });
    // Stored before the event, so listeners reading MovementDirection() get the direction of this
    // slide.
    _movementDirection = d;
    onPlayerMovementStartedEvent.Invoke(start, end, d);
}

}  // namespace Rivulo
