/*
 * Turns the player's touch into the velocity of the head ball's body, set anew in each physics
 * step of a started game. A step begins with the manager counting down the hit delay; the head's
 * controller then reads the stick or the swipe and asks the manager for the climbing speed, which
 * depends on the score and on the block last hit. Stick and swipe components translate touches
 * into centimetres or a direction. Only an active controller keeps a body, and an inactive one
 * strips itself on its next step.
 */
#include "snake/movement/ball_movement.h"

#include <cmath>
#include <string>

#include "engine/core/text.h"
#include "framework/simple_game/game.h"
#include "framework/simple_game/score.h"
#include "snake/board/items.h"
#include "snake/chain/ball_snake.h"

namespace Beadcoil {

namespace mathf = engine::mathf;
using engine::Vec2;
using engine::Vec3;

namespace {
// The hit bookkeeping runs before the head's controller reads it in a step.
const bool kManagerStepsFirst = (engine::TypeRegistry::SetExecutionOrder<BallMovementManager>(-100), true);

// Zero counts as positive, so the result is never 0.
float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
}  // namespace

// ---- BallMovementManager -------------------------------------------------------------------------

void BallMovementManager::Reflect(engine::Reflector& r) {
    // Only the tuning is reflected; the running hit state, such as the delay left and the hit
    // count, is not.
    Component::Reflect(r);
    r("verticalSpeedAccelerationStepValue", verticalSpeedAccelerationStepValue);
    r("verticalSpeedAccelerationStepCount", verticalSpeedAccelerationStepCount);
    r("verticalSpeed", verticalSpeed);
    r("verticalSpeedMax", verticalSpeedMax);
    r("verticalSmoothTime", verticalSmoothTime);
    r("horizontalCentimeterToWorldUnit", horizontalCentimeterToWorldUnit);
    r("limitHorizontalSpeed", limitHorizontalSpeed);
    r("horizontalSpeedMax", horizontalSpeedMax);
    r("horizontalSmoothTime", horizontalSmoothTime);
    r("horizontalAmplitudeMax", horizontalAmplitudeMax);
    r("verticalToHorizontalTreshold", verticalToHorizontalTreshold);
    r("verticalToHorizontalWeight", verticalToHorizontalWeight);
    r("maxSpeedRectification", maxSpeedRectification);
    r("normalStickControl", normalStickControl);
    r("normalStickHorizontalSpeed", normalStickHorizontalSpeed);
    r("normalStickHorizontalAmplitudeInCentimeter", normalStickHorizontalAmplitudeInCentimeter);
    r("useSwipe", useSwipe);
    r("swipeVelocityMax", swipeVelocityMax);
    r("delayBetweenHitByHitCountCurve", delayBetweenHitByHitCountCurve);
}

void BallMovementManager::Awake() {
    (void)kManagerStepsFirst;
    engine::TakeSingleInstance(instance, this, kSingletonWarning);
}

void BallMovementManager::OnDestroy() {
    // The block's event holds a callback that captures this manager, so it has to go first.
    ListenTo(nullptr);
    engine::ReleaseSingleInstance(instance, this);
}

Block* BallMovementManager::CurrentHitBlock() const {
    Block* block = currentHitBlock.Get();
    return block && !block->PoolInstanceIsDestroyed() ? block : nullptr;
}

// Gives the score-based climb, raised while a hit delay runs so that the head reaches the block
// again in time.
float BallMovementManager::VerticalSpeed() {
    const int score = [] {
        auto* s = GameFramework::SimpleGame::ScoreManager::Instance();
        return s ? s->Score() : 0;
    }();
    float t = 0;
    if (verticalSpeedAccelerationStepValue != 0 && verticalSpeedAccelerationStepCount != 0) {
        // The integer division makes the speed rise in steps. With the defaults, score 120 gives
        // 120 / 50 = 2, t = 0.2 and a climb of 7; from 500 on it stays at 15.
        t = static_cast<float>(score / verticalSpeedAccelerationStepValue) /
            static_cast<float>(verticalSpeedAccelerationStepCount);
    }
    const float base = mathf::Lerp(verticalSpeed, verticalSpeedMax, mathf::Clamp01(t));

    BallManager* balls = BallManager::Instance();
    Ball* head = balls ? balls->MainBall() : nullptr;
    Block* block = CurrentHitBlock();
    if (!(wasHittingLastFrame && currentDelayBetweenHits > 0 && head && block)) return base;
    // Measured from the top of the head to the block's position. A gap of 0.6 with a delay of 0.05
    // needs speed 12, which beats a base of 7. Once the gap is closed, the last stored speed keeps
    // the head pressing.
    const float gap = block->transform()->position().y - (head->transform()->position().y + head->Radius());
    float needed = currentMinSpeedForHit;
    if (gap > 0) {
        needed = gap / currentDelayBetweenHits;
        currentMinSpeedForHit = needed;
    }
    const float result = std::max(needed, base);
    if (result > 100) engine::Log::Error("speed : " + engine::text::ToString(result), this);
    return result;
}

float BallMovementManager::BlockHitAnimationSpeed() const {
    // The delay is 0 before any hit; the float division then yields infinity or NaN, which the
    // finite check turns into 1. A first value of 0.2 and a delay of 0.1 play at 2.
    const float speed = delayBetweenHitByHitCountCurve.FirstValue() / currentDelayBetweenHits;
    // A delay of 0, or a first key of 0, is no speed to play at.
    return std::isfinite(speed) && speed > 0 ? speed : 1.0f;
}

void BallMovementManager::ListenTo(Block* block) {
    // One token serves one block, so the old callback is removed before the token is overwritten.
    if (Block* old = listened_.Get()) old->onDestroyPoolInstance.Remove(parked_);
    listened_ = block;
    if (!block) return;
    parked_ = block->onDestroyPoolInstance.Add(this, [this] {
        if (Block* b = listened_.Get()) b->onDestroyPoolInstance.Remove(parked_);
        listened_.Reset();
        // A parked block can come back from its pool as the same object; forgetting it here makes
        // its next hit count from 1 again.
        currentHitBlock.Reset();
    });
}

// Hits on A, A, then B count 1, 2, 1, and the curve is read at that count, so it is first read at
// 1, not 0.
void BallMovementManager::NotifyBallHitBlock(Block* block) {
    isHitting = true;
    if (block != CurrentHitBlock()) {
        currentHitBlock = block;
        ListenTo(block);
        currentBlockHitCount = 1;
    } else {
        ++currentBlockHitCount;
    }
    const float delay = delayBetweenHitByHitCountCurve.Evaluate(static_cast<float>(currentBlockHitCount));
    // The full delay stays fixed for the speed calculations while the remaining time runs down.
    currentDelayBetweenHits = remainingTimeBeforeCanHitAgain = delay;
}

void BallMovementManager::FixedUpdate() {
    if (!isHitting) {
        wasHittingLastFrame = false;
        return;
    }
    // Stays true through the step in which the delay ends, and clears one step later. A delay of
    // 0.05 at 0.02 per step ends on the third step, and the fourth clears this flag.
    wasHittingLastFrame = true;
    remainingTimeBeforeCanHitAgain -= engine::Time::deltaTime();
    if (remainingTimeBeforeCanHitAgain <= 0) {
        remainingTimeBeforeCanHitAgain = 0;
        isHitting = false;
    }
}

// ---- Ball_MovementController ---------------------------------------------------------------------

void Ball_MovementController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("ball", ball);
}

// The body interpolates, so the transform may show a different place than physics uses; z exists
// only on the transform.
Vec3 Ball_MovementController::Position_Physical() const {
    engine::Rigidbody2D* body = rigidbodyComponent.Get();
    if (!body) return transform()->position();
    const Vec2 p = body->position();
    return {p.x, p.y, transform()->position().z};
}

void Ball_MovementController::SetPosition_Physical(Vec3 p) {
    transform()->SetPosition(p);
    if (engine::Rigidbody2D* body = rigidbodyComponent.Get()) body->SetPosition({p.x, p.y});
}

void Ball_MovementController::SetActive(bool value) {
    // Set before enabling, because OnEnable reads it. Passing false only clears the flag; the next
    // physics step dismantles the ball.
    active = value;
    if (!value) return;
    if (!enabled()) {
        SetEnabled(true);  // sets up the head in OnEnable
    } else if (isActiveAndEnabled()) {
        // An already enabled controller gets no new OnEnable, so the set-up is called directly. On
        // an inactive object it waits for OnEnable.
        SetUpHead();
    }
}

void Ball_MovementController::OnEnable() {
    // Only the head gets a body: a ball handed out for the body never enters the world.
    if (active) SetUpHead();
}

void Ball_MovementController::SetUpHead() {
    engine::Rigidbody2D* body = rigidbodyComponent.Get();
    if (!body) {
        body = gameObject()->AddComponent<engine::Rigidbody2D>();
        rigidbodyComponent = body;
    }
    body->SetGravityScale(0);
    body->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    // A head pressing on a block must keep reporting the contact.
    body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    body->SetFreezeRotation(true);
    if (Ball* b = ball.Get(); b && b->sphereCollider) b->sphereCollider->SetEnabled(true);
    // Set-up can run repeatedly on one head; removing first keeps a single listener.
    GameStick::onDown.Remove(downToken_);
    downToken_ = GameStick::onDown.Add(this, &Ball_MovementController::OnFingerDown);
    lastCommand_NextHorizontal = transform()->position().x;
    currentVerticalSmoothVelocity = 0;
    body->SetVelocity({0, 0});
    currentVerticalVelocity = 0;
}

void Ball_MovementController::OnDisable() {
    GameStick::onDown.Remove(downToken_);
}

void Ball_MovementController::Dismantle() {
    // Cleared first so that a later enable does not build a head again.
    active = false;
    if (engine::Rigidbody2D* body = rigidbodyComponent.Get()) engine::DestroyImmediate(body);
    rigidbodyComponent.Reset();
    if (Ball* b = ball.Get(); b && b->sphereCollider) b->sphereCollider->SetEnabled(false);
    // Ends the physics steps of this ball and, through OnDisable, its finger listener.
    SetEnabled(false);
}

void Ball_MovementController::FixedUpdate() {
    // A body ball is neither simulated nor collides.
    if (active) {
        MovementUpdate();
    } else {
        Dismantle();
    }
}

void Ball_MovementController::OnFingerDown() {
    engine::Rigidbody2D* body = rigidbodyComponent.Get();
    if (!body) return;
    // The new touch starts at zero displacement, so the origin is the head's present x and the
    // head does not jump.
    dragStartHorizontalPosition = body->position().x;
    lastCommand_NextHorizontal = transform()->position().x;
    currentVerticalSmoothVelocity = 0;
    body->SetVelocity({0, 0});
    currentVerticalVelocity = 0;
}

void Ball_MovementController::MovementUpdate() {
    GameFramework::Game* game = GameFramework::Game::Instance();
    engine::Rigidbody2D* body = rigidbodyComponent.Get();
    BallMovementManager* m = BallMovementManager::Instance();
    // Before the game starts the velocity is left untouched.
    if (!game || !game->IsGameStarted() || !body || !m) return;
    const float dt = engine::Time::deltaTime();

    if (m->useSwipe) {
        GameSwipe* swipe = GameSwipe::Instance();
        // Swiping bypasses smoothing and the score-based climb; without a swipe component the head
        // goes up.
        const Vec3 dir = swipe ? swipe->CurrentDirection() : Vec3(0, 1, 0);
        body->SetVelocity(Vec2(dir.x, dir.y) * m->swipeVelocityMax);
        return;
    }

    // With no finger down the sideways speed drops to 0 at once.
    float vx = 0;
    GameStick* stick = GameStick::Instance();
    if (stick && stick->Pressed() && dt > 0) {
        const float current = body->position().x;
        // Shifts the origin by what the head failed to travel, through the speed limit or an
        // obstacle. Commanded to 1.4 but stopped at 1.1, the origin moves by -0.3, so the target
        // does not run ahead.
        if (m->maxSpeedRectification) dragStartHorizontalPosition += current - lastCommand_NextHorizontal;
        float target = 0;
        if (m->normalStickControl) {
            // Here displacement sets a speed: by default 1.5 of 3 cm is half of 5, so at dt 0.02
            // the target lies 0.05 ahead.
            target =
                current + mathf::Clamp(stick->Horizontal() / m->normalStickHorizontalAmplitudeInCentimeter,
                                       -1.0f, 1.0f) *
                              m->normalStickHorizontalSpeed * dt;
        } else {
            // Here displacement sets a place: origin 1 and 0.4 cm at 5 units per cm give target 3.
            target = dragStartHorizontalPosition + stick->Horizontal() * m->horizontalCentimeterToWorldUnit;
        }
        if (std::fabs(target) > m->horizontalAmplitudeMax) {
            // Dragging back responds at once: the origin moves with the clamp.
            const float shift = (m->horizontalAmplitudeMax - std::fabs(target)) * Sign(target);
            target += shift;
            dragStartHorizontalPosition += shift;
        }
        const float next =
            mathf::SmoothDamp(current, target, currentHorizontalSmoothVelocity, m->horizontalSmoothTime, dt);
        // Stored before the speed limit below, so the next step can see the shortfall.
        lastCommand_NextHorizontal = next;
        vx = (next - current) / dt;
        if (m->limitHorizontalSpeed) vx = mathf::Clamp(vx, -m->horizontalSpeedMax, m->horizontalSpeedMax);
    }
    // Moving sideways takes from the climb: vx 5 against 20 at weight 1 gives 0.25, so a climb of
    // 7 becomes 5.25.
    const float slowDown =
        m->verticalToHorizontalWeight * mathf::Clamp01(std::fabs(vx / m->verticalToHorizontalTreshold));
    const float targetVertical = m->VerticalSpeed() * (1.0f - slowDown);
    // Smoothing starts from the body's real velocity, so a head stopped by a block speeds up again
    // from there.
    const float vy = mathf::SmoothDamp(body->velocity().y, targetVertical, currentVerticalSmoothVelocity,
                                       m->verticalSmoothTime, dt);
    currentVerticalVelocity = vy;
    body->SetVelocity({vx, vy});
}

// ---- GameStick -----------------------------------------------------------------------------------

void GameStick::Awake() {
    // A duplicate leaves before listening, so one press raises the event once.
    if (!engine::TakeSingleInstance(instance, this, kSingletonWarning)) return;
    KivButton::TouchButtonController* controller = touchButtonController.Get();
    button_ = controller ? controller->controlledButton.Get() : nullptr;
    if (KivButton::Button* b = button_.Get()) token_ = b->onDown.Add(this, [] { onDown.InvokeGuarded(); });
}

void GameStick::OnDestroy() {
    if (KivButton::Button* b = button_.Get()) b->onDown.Remove(token_);
    engine::ReleaseSingleInstance(instance, this);
}

bool GameStick::Pressed() const {
    KivButton::TouchButtonController* controller = touchButtonController.Get();
    KivButton::Button* b = controller ? controller->controlledButton.Get() : nullptr;
    return b && b->Pressed();
}

float GameStick::Horizontal() const {
    KivButton::TouchButtonController* controller = touchButtonController.Get();
    if (!controller) return 0;
    float dpi = engine::Screen::dpi();
    // The negated test also catches NaN. At 326 dpi, 163 pixels to the left give -1.27 cm.
    if (!(dpi > 0)) dpi = defaultDPI;
    return (controller->CurrentTouchPosition().x - controller->StartTouchPosition().x) / dpi *
           inchToCentimeters;
}

// ---- GameSwipe -----------------------------------------------------------------------------------

void GameSwipe::Awake() {
    if (!engine::TakeSingleInstance(instance, this, kSingletonWarning)) return;
    direction = Vec3(0, 1, 0);
    // Kept separately so OnDestroy detaches from the controller it attached to, even if the public
    // field changes.
    listened_ = touchButtonController;
    if (KivButton::TouchButtonController* c = listened_.Get())
        token_ = c->onSwipe.Add(this, &GameSwipe::OnSwipe);
}

void GameSwipe::OnDestroy() {
    if (KivButton::TouchButtonController* c = listened_.Get()) c->onSwipe.Remove(token_);
    engine::ReleaseSingleInstance(instance, this);
}

void GameSwipe::OnSwipe(bool swiping) {
    KivButton::TouchButtonController* c = listened_.Get();
    if (!swiping || !c) return;
    const Vec2 delta = c->CurrentTouchPosition() - c->StartTouchPosition();
    // A tie goes to the vertical axis: (30, -40) gives (0, -1, 0), and no movement at all gives
    // up.
    direction =
        std::fabs(delta.x) > std::fabs(delta.y) ? Vec3(Sign(delta.x), 0, 0) : Vec3(0, Sign(delta.y), 0);
}

}  // namespace Beadcoil
