/*
 * Shows and sounds what the ball does, driven by events and not by polling the controller. The
 * ball views and PlayerSoundController listen to the player controller; theme colours and the
 * border's material wait for the initEvent of ThemeMaterials. The disco ball also works every
 * frame, feeding its position to a spring for the squash and rolling an inner object. The worm
 * instead tweens a blend shape, stretching at the start of a slide and shrinking at its end. Apart
 * from the worm's paired OnEnable and OnDisable, listeners are added and not removed here.
 */
#include "maze_painter/themes/ball_views.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/tween/tweens.h"
#include "kit/utils/extensions.h"
#include "maze_painter/data/game_config.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/haptics/haptic_feedback_helper.h"
#include "maze_painter/play/player_controller.h"
#include "maze_painter/play/world_manager.h"
#include "maze_painter/themes/theme_materials.h"

namespace Rivulo {

// ---- default ball ------------------------------------------------------------------------------

void PlayerView::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("trailRendererParent", trailRendererParent);
    r("playerController", playerController);
    r("ballRenderer", ballRenderer);
    r("movementParticles", movementParticles);
    r("collisionParticles", collisionParticles);
    r("SetupParticlesColorEnabled", SetupParticlesColorEnabled);
    r("SetupBallColorEnabled", SetupBallColorEnabled);
}

void PlayerView::Start() {
    // The route to Init runs through the theme's event. With no ThemeMaterials in the scene, the
    // movement listeners are not attached either, and the ball shows no particles.
    _worldColorManager = ThemeMaterials::GetInstance();
    if (_worldColorManager) _worldColorManager->initEvent.AddListener(this, &PlayerView::Init);
}

void PlayerView::Init() {
    // The template normally sets the controller; the search upwards covers a view placed below the
    // ball without that wiring.
    if (!playerController) playerController = GetComponentInParent<RivuloPlayerController>();
    if (playerController) {
        playerController->onPlayerMovementStartedEvent.AddListener(this, &PlayerView::OnMovementStarted);
        playerController->onPlayerMovementEndedEvent.AddListener(this, &PlayerView::OnMovementEnded);
    }
    if (SetupParticlesColorEnabled) SetupParticles();
    if (SetupBallColorEnabled) SetupBallColor();
}

void PlayerView::SetupParticles() {
    if (!_worldColorManager) return;
    const engine::Color c = _worldColorManager->ParticlesColor;
    if (movementParticles) movementParticles->main.startColor = c;
    // A hit effect may be made of several systems, so the ones below it are tinted as well.
    if (collisionParticles) {
        collisionParticles->main.startColor = c;
        for (engine::ParticleSystem* p :
             collisionParticles->GetComponentsInChildren<engine::ParticleSystem>(true))
            p->main.startColor = c;
    }
}

void PlayerView::SetupBallColor() {
    // Without a colour scheme the ball keeps the colour its template gave it.
    if (ballRenderer && _worldColorManager && _worldColorManager->colorScheme)
        ballRenderer->material()->SetColor(_worldColorManager->colorScheme->ballColor);
}

void PlayerView::OnMovementStarted(Tile*, Tile*, EDirection) {
    if (trailRendererParent) {
        for (engine::TrailRenderer* trail :
             trailRendererParent->gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true)) {
            // The object and the component can each be off, so both are switched on.
            trail->gameObject()->SetActive(true);
            trail->SetEnabled(true);
            // Drops the points left from the previous slide, so the new trail begins at the ball
            // and is not joined to the old one.
            trail->Clear();
        }
    }
    if (movementParticles) movementParticles->Play();
}

void PlayerView::OnMovementEnded(Tile*, Tile*) {
    // The stream ends and the burst begins in the same call, so the hit appears at the moment the
    // ball stops.
    if (movementParticles) movementParticles->Stop();
    if (collisionParticles) collisionParticles->Play();
}

// ---- disco ball --------------------------------------------------------------------------------

int DiscoBallView::SquashID() {
    // The id is looked up on the first call and kept, which spares a lookup by name on later ones.
    static const int id = engine::Shader::PropertyToID("_Squash");
    return id;
}

int DiscoBallView::RadiusID() {
    static const int id = engine::Shader::PropertyToID("_Radius");
    return id;
}

void DiscoBallView::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("playerController", playerController);
    r("MeshRenderer", MeshRenderer);
    r("scaleTarget", scaleTarget);
    r("rotationTarget", rotationTarget);
    r("CollisionRadius", CollisionRadius);
    // The spring's settings are exposed under flat names, as if they were fields of the view
    // itself.
    r("Strength", spring.Strength);
    r("Dampening", spring.Dampening);
    r("VelocityStretch", spring.VelocityStretch);
    r("animator", animator);
    r("rotationSpeed", rotationSpeed);
    r("rotationSpeedDying", rotationSpeedDying);
    r("rotationFixingPower", rotationFixingPower);
    r("rotationDeath", rotationDeath);
}

// Needs no theme, so it subscribes directly and does not wait for initEvent as PlayerView does.
void DiscoBallView::Start() {
    if (!playerController) playerController = GetComponentInParent<RivuloPlayerController>();
    if (playerController) {
        playerController->onPlayerMovementStartedEvent.AddListener(this, &DiscoBallView::OnMovementStarted);
        playerController->onPlayerMovementEndedEvent.AddListener(this, &DiscoBallView::OnMovementEnded);
    }
    if (WorldManager* world = WorldManager::GetInstance())
        world->OnLevelEndEvent.AddListener(this, &DiscoBallView::OnLevelEnd);
}

void DiscoBallView::LateUpdate() {
    // Steps the spring once per frame with the ball's world position. Running late in the frame
    // lets it see where the ball ended up after this frame's ordinary updates.
    const engine::Vec3 v = spring.Step(transform()->position(), engine::Time::deltaTime());
    // With both components at zero neither line applies and the last axis is kept, so the wobble
    // after a stop stays on the line of the slide. If both are non-zero, z wins.
    if (v.x != 0) _ballDirectionHorizontal = true;
    if (v.z != 0) _ballDirectionHorizontal = false;
    if (scaleTarget) scaleTarget->SetLocalScale(spring.Scale(_ballDirectionHorizontal));
    RotateNew();
}

void DiscoBallView::RotateNew() {
    if (!rotationTarget) return;
    const float dt = engine::Time::deltaTime();
    if (!_isMoving) {
        // Takes off a share of the remaining speed each frame: with a share of 0.1, 300 becomes
        // 270, then 243. The clamp stops a long frame from taking more than all of it, which would
        // reverse the spin.
        _rotationSpeedActual +=
            (0.0f - _rotationSpeedActual) * std::clamp(rotationSpeedDying * dt, 0.0f, 1.0f);
        // Straightens only a resting ball; during a slide it would work against the roll.
        FixRotation();
    }
    const float a = _rotationSpeedActual * dt;
    // The direction is kept after the stop, so the dying spin goes on around the same axis.
    // Opposite directions share an axis and differ in sign.
    switch (_movementDirection) {
        case EDirection::Right:
            rotationTarget->Rotate(engine::Vec3::Forward(), a);
            break;
        case EDirection::Left:
            rotationTarget->Rotate(engine::Vec3::Forward(), -a);
            break;
        case EDirection::Up:
            rotationTarget->Rotate(engine::Vec3(-1, 0, 0), a);
            break;
        case EDirection::Down:
            rotationTarget->Rotate(engine::Vec3(-1, 0, 0), -a);
            break;
        case EDirection::None:
            break;
    }
}

void DiscoBallView::FixRotation() {
    // Uses rotationTarget unchecked; RotateNew has already returned if it is null.
    const engine::Quat current = rotationTarget->rotation();
    // Only the yaw is kept, so the ball rights itself without turning about the vertical.
    const engine::Quat upright = engine::Quat::Euler({0, current.EulerAngles().y, 0});
    // The share applies per call: at a power of 0.1, a tilt of 90 degrees becomes 81, then 72.9.
    // The clamp keeps the result between the two rotations.
    rotationTarget->SetRotation(
        engine::Quat::Slerp(current, upright, std::clamp(rotationFixingPower, 0.0f, 1.0f)));
}

void DiscoBallView::RotateOld() {
    if (!MeshRenderer) return;
    auto m = MeshRenderer->material();
    engine::Vec2 offset = m->mainTextureOffset();
    if (_ballDirectionHorizontal)
        offset.x += spring._squashVelocity;
    else
        offset.y += spring._squashVelocity;
    m->SetMainTextureOffset(offset);
}

void DiscoBallView::OnMovementStarted(Tile*, Tile*, EDirection d) {
    _isMoving = true;
    _movementDirection = d;
    // Each slide rolls from the same orientation, whatever tilt the last one left.
    if (rotationTarget) rotationTarget->SetEulerAngles(engine::Vec3::Zero());
}

void DiscoBallView::OnMovementEnded(Tile*, Tile*) {
    _isMoving = false;
    // RotateNew lets the speed die down from this value while the ball rests.
    _rotationSpeedActual = rotationSpeed;
}

void DiscoBallView::OnLevelEnd(bool) {
    // The event's flag is ignored, so the animation starts however the level ended.
    if (animator) animator->SetEnabled(true);
}

// ---- disco light sprite ------------------------------------------------------------------------

void DiscoLightSprite::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("spriteRenderer", spriteRenderer);
    r("fadeTime", fadeTime);
    r("easeType", easeType);
    r("startColor", startColor);
    r("targetColor", targetColor);
}

void DiscoLightSprite::Start() {
    if (!spriteRenderer) return;
    // Set before the tween is made, because the tween reads the sprite's current colour through
    // its getter.
    spriteRenderer->color = startColor;
    // The lambdas hold a checked reference instead of this component. If the sprite goes away
    // during the fade, the getter returns a default colour and the setter does nothing.
    engine::Ref<engine::SpriteRenderer> sprite = spriteRenderer;
    engine::tween::To<engine::Color>([sprite] { return sprite ? sprite->color : engine::Color(); },
                                     [sprite](engine::Color c) {
                                         if (sprite) sprite->color = c;
                                     },
                                     targetColor, fadeTime)
        .SetEase(easeType)
        .SetTarget(spriteRenderer.Get());
}

// ---- worm --------------------------------------------------------------------------------------

void WormPlayerView::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("snakeTransform", snakeTransform);
    r("snakeAnimator", snakeAnimator);
    r("BodyRenderer", BodyRenderer);
    r("EyesRenderer", EyesRenderer);
    r("CollisionRadius", CollisionRadius);
    r("Test", Test);
}

void WormPlayerView::OnEnable() {
    // Looked up on every enable, so a worm that was moved to another ball follows the new
    // controller.
    _playerController = GetComponentInParent<RivuloPlayerController>();
    if (_playerController) {
        _playerController->onPlayerMovementStartedEvent.AddListener(this, &WormPlayerView::HandleMoveStarted);
        _playerController->onPlayerMovementEndedEvent.AddListener(this, &WormPlayerView::HandleMoveEnded);
    }
    // A worm disabled during a slide misses the end event. Without this reset the next start would
    // be refused as already moving.
    _isMoving = false;
}

void WormPlayerView::OnDisable() {
    if (!_playerController) {
        engine::Log::Warning("The worm has no controller to leave", this);
        return;
    }
    _playerController->onPlayerMovementStartedEvent.RemoveListener(this, &WormPlayerView::HandleMoveStarted);
    _playerController->onPlayerMovementEndedEvent.RemoveListener(this, &WormPlayerView::HandleMoveEnded);
}

void WormPlayerView::HandleMoveStarted(Tile* start, Tile* end, EDirection) {
    // Ignores a slide that goes nowhere and a second start before the end. HandleMoveEnded relies
    // on the same flag and skips an end whose start was refused here.
    if (!start || !end || start == end || _isMoving) return;
    _isMoving = true;
    if (end->X() < start->X())
        Rotate(90);
    else if (end->X() > start->X())
        Rotate(270);
    else if (end->Y() < start->Y())
        Rotate(0);
    else if (end->Y() > start->Y())
        Rotate(180);
    // On a straight slide one coordinate is unchanged, so the difference of the sums is the
    // length: (2,3) to (5,3) gives |8 - 5| = 3.
    const int d = std::abs((end->X() + end->Y()) - (start->X() + start->Y()));
    // Stops a shrink still running from the last stop, which would otherwise write the same weight
    // as the new tween.
    engine::tween::Kill(this);
    AdjustSize(100);
    // A lower weight means a longer worm, so short slides stretch less: one cell goes to 75, two
    // to 30, three or more to 0.
    const float target = d == 2 ? 30.0f : d == 1 ? 75.0f : 0.0f;
    GameConfig* config = GameConfig::GetInstance();
    const float time = config ? config->expandAnimTime : 0.1f;
    engine::tween::Float(100.0f, target, time, [this](float v) { AdjustSize(v); })
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(this);
    if (snakeAnimator) snakeAnimator->SetTrigger("Run");
    handleMovementStartedEvent.Invoke();
}

void WormPlayerView::HandleMoveEnded(Tile*, Tile* end) {
    if (!_isMoving) return;
    _isMoving = false;
    engine::tween::Kill(this);
    // Starts from the present weight, because a slide can end before the stretch does. Stopped at
    // 80, the worm shrinks from 80 to 100 without a jump.
    const float from = BodyRenderer ? BodyRenderer->GetBlendShapeWeight(0) : 100.0f;
    GameConfig* config = GameConfig::GetInstance();
    const float time = config ? config->shrinkAnimTime : 0.3f;
    engine::tween::Float(from, 100.0f, time, [this](float v) { AdjustSize(v); })
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(this);
    if (snakeAnimator) snakeAnimator->SetTrigger("Hit");
    // Invoked last, so listeners find the worm no longer moving and the shrink already started.
    handleMovementEndedEvent.Invoke(end);
}

// Body and eyes always get the same weight, so the eyes stay in place on the stretching body.
void WormPlayerView::AdjustSize(float value) {
    if (BodyRenderer) BodyRenderer->SetBlendShapeWeight(0, value);
    if (EyesRenderer) EyesRenderer->SetBlendShapeWeight(0, value);
}

// Sets the yaw at once, with no turn in between, and replaces any other local rotation.
void WormPlayerView::Rotate(int angle) {
    if (snakeTransform)
        snakeTransform->SetLocalRotation(engine::Quat::Euler({0, static_cast<float>(angle), 0}));
}

// Uses the same angles as HandleMoveStarted, where Up is a rising Y and Right a rising X; change
// both together. Down and None share the default of 0.
void WormPlayerView::RotateToDirection(EDirection d) {
    switch (d) {
        case EDirection::Up:
            Rotate(180);
            break;
        case EDirection::Right:
            Rotate(270);
            break;
        case EDirection::Left:
            Rotate(90);
            break;
        default:
            Rotate(0);
            break;
    }
}

// ---- border, sounds ----------------------------------------------------------------------------

void SouthBorder::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("isLight", isLight);
    r("renderers", renderers);
}

void SouthBorder::Start() {
    // The light block material is only taken once the theme reports that it is ready.
    if (ThemeMaterials* m = ThemeMaterials::GetInstance()) m->initEvent.AddListener(this, &SouthBorder::Init);
}

void SouthBorder::Init() {
    ThemeMaterials* m = ThemeMaterials::GetInstance();
    if (!m) return;
    for (auto& r : renderers) {
        // The material is shared, so a change to it reaches the border and the other users alike.
        if (r) r->SetSharedMaterial(m->BlockTileMaterialLight);
    }
}

void PlayerSoundController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("onMovementStartedClip", onMovementStartedClip);
    r("collisionClip", collisionClip);
    r("playerController", playerController);
}

void PlayerSoundController::Start() {
    // Unlike the views, this has no search upwards: without the controller set by the template,
    // the ball stays silent.
    if (!playerController) return;
    playerController->onPlayerMovementStartedEvent.AddListener(this,
                                                               &PlayerSoundController::OnMovementStarted);
    // Listens for collisions, not for the end-of-movement event, in spite of the handler's name.
    playerController->collisionEvent.AddListener(this, &PlayerSoundController::OnPlayerMovementEnded);
}

void PlayerSoundController::OnMovementStarted(Tile*, Tile*, EDirection) {
    if (onMovementStartedClip) AudioPlayerHelper::Play(onMovementStartedClip);
}

void PlayerSoundController::OnPlayerMovementEnded() {
    // The check comes first because a random pick needs at least one clip.
    if (!collisionClip.empty()) AudioPlayerHelper::Play(kit::Extensions::GetRandomElement(collisionClip));
}

}  // namespace Rivulo
