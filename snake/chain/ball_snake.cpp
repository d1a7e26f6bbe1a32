/*
 * Runs the chain of balls: the head moves by its own controller, and the others are set along the
 * trail of points it leaves behind. Each LateUpdate extends that trail and places the body on it.
 * A block contact passes through the ball to the snake, which drops its head and promotes the next
 * ball, or ends the game when none is left; a pick-up adds balls at the tail. Continuing
 * relaunches a fresh chain where the last ball died.
 */
#include "snake/chain/ball_snake.h"

#include <cmath>
#include <string>

#include "framework/simple_game/continue.h"
#include "framework/simple_game/score.h"
#include "snake/board/items.h"
#include "snake/movement/ball_movement.h"
#include "snake/view/camera_sound.h"

namespace Beadcoil {

using engine::Vec3;

// ---- Ball ----------------------------------------------------------------------------------------

void Ball::Reflect(engine::Reflector& r) {
    PoolInstance::Reflect(r);
    r("movementController", movementController);
    r("sphereCollider", sphereCollider);
    r("ballSnake", ballSnake);
}

float Ball::Radius() const {
    return sphereCollider ? sphereCollider->radius() : 0.0f;
}

void Ball::OnDestroy_Pool() {
    if (Ball_MovementController* movement = movementController.Get()) movement->Dismantle();
}

bool Ball::CanHit() const {
    BallMovementManager* movement = BallMovementManager::Instance();
    // A missing movement manager blocks nothing, but a ball without a snake cannot hit.
    if (movement && !movement->CanHit()) return false;
    BallSnake* snake = ballSnake.Get();
    return snake && snake->CanHit(this);
}

void Ball::Hit(Block* block) {
    if (SoundSnake* sound = SoundSnake::Instance()) sound->PlaySoundFXLoop(0);
    if (auto* score = GameFramework::SimpleGame::ScoreManager::Instance()) score->AddScore(1);
    // The effect is placed first because BallSnake::Hit may move this ball. The ball is parked
    // last, once the snake has moved on to its next head.
    if (BallFxFactory* fxs = BallFxFactory::Instance()) {
        if (BallFx* fx = fxs->CreateBallFx()) fx->transform()->SetPosition(transform()->position());
    }
    if (BallSnake* snake = ballSnake.Get()) snake->Hit(this, block);
    DestroyPoolInstance();
}

// ---- BallSnake -----------------------------------------------------------------------------------

void BallSnake::OnAwake() {
    if (!engine::TakeSingleInstance(instance, this, kSingletonWarning)) return;
    // onContinue is static and outlives the snake, so the token is kept to unsubscribe later. A
    // duplicate snake has already left above and does not subscribe.
    continueToken_ = GameFramework::SimpleGame::ContinueManager::onContinue.Add(this, &BallSnake::OnContinue);
}

void BallSnake::OnAwakeEnd() {
    GameFramework::SimpleGame::ContinueManager::onContinue.Remove(continueToken_);
    engine::ReleaseSingleInstance(instance, this);
}

void BallSnake::OnLoadGame() {
    LaunchSnake(transform()->position());
}

void BallSnake::CreateBalls(int count) {
    BallFactory* factory = BallFactory::Instance();
    if (!factory) return;
    for (int n = 0; n < count; ++n) {
        Ball* ball = factory->CreateBall();
        if (!ball) return;
        ball->SetBallSnake(this);
        // New balls join at the tail with their own movement off; SetMainBall switches it on for
        // the head, and UpdateSnake places the others.
        if (ball->movementController) ball->movementController->SetActive(false);
        balls.emplace_back(ball);
    }
}

void BallSnake::SetMainBall() {
    if (balls.empty()) return;
    mainBall = balls[0];
    if (BallManager* manager = BallManager::Instance()) manager->SetMainBall(mainBall.Get());
    if (Ball* head = mainBall.Get(); head && head->movementController)
        head->movementController->SetActive(true);
}

void BallSnake::ParkBalls() {
    // Taken out of the list first: parking the head clears the registry, nothing here.
    std::vector<engine::Ref<Ball>> old;
    old.swap(balls);
    for (const auto& ref : old) {
        Ball* ball = ref.Get();
        if (!ball || ball->PoolInstanceIsDestroyed()) continue;
        ball->DestroyPoolInstance();
    }
}

void BallSnake::LaunchSnake(Vec3 position) {
    points.clear();
    ParkBalls();
    CreateBalls(startBallCount);
    SetMainBall();
    Ball* head = mainBall.Get();
    if (!head) return;
    if (head->movementController) {
        head->movementController->SetPosition_Physical(position);
    } else {
        head->transform()->SetPosition(position);
    }
    const Vec3 at = head->transform()->position();
    // Two equal points make a trail of length zero, so the body stays stacked there until the head
    // moves and draws the trail out.
    points = {at, at};
}

void BallSnake::LateUpdate() {
    GameFramework::Game* game = Game();
    if (game && game->IsGameOver()) return;
    UpdateSnake();
}

namespace {
// Puts body balls at world positions. They hang under the pool's root; while that root sits at the
// world's origin unturned and unscaled (as in the scene), a ball's local position is its world
// position, which spares a world-to-local walk per ball and frame.
class Placer {
  public:
    void Place(Ball* ball, Vec3 p) {
        engine::Transform* t = ball->transform();
        engine::Transform* parent = t->parent();
        // checked_ is needed because a null parent equals the initial parent_. UpdateSnake makes a
        // new Placer per call, so a moved root is noticed on the next one.
        if (parent != parent_ || !checked_) {
            parent_ = parent;
            checked_ = true;
            plain_ =
                !parent || (parent->position() == Vec3() && parent->rotation() == engine::Quat::Identity() &&
                            parent->lossyScale() == Vec3(1, 1, 1));
        }
        if (!plain_) {
            t->SetPosition(p);
        } else if (t->localPosition() != p) {
            t->SetLocalPosition(p);
        }
    }

  private:
    engine::Transform* parent_ = nullptr;
    bool checked_ = false;
    bool plain_ = false;
};
}  // namespace

void BallSnake::UpdateSnake() {
    Placer placer;
    if (points.empty()) return;
    Ball* head = mainBall.Get();
    if (head) points[0] = head->transform()->position();
    if (points.size() == 1) {
        points.push_back(points[0]);
    } else if ((points[0] - points[1]).SqrMagnitude() >= trailResolution * trailResolution) {
        // points[0] follows the head; once it is trailResolution away from points[1], a copy is
        // fixed behind it. Points thus run from head to tail.
        points.insert(points.begin() + 1, points[0]);
    }

    size_t next = 1;
    // Path length left before the next ball, carried across segments. With spacing 0.5 and
    // segments of 0.3 and 0.4, the first leaves 0.2 to go, so ball 1 sits 0.2 into the second, and
    // the 0.2 after it counts towards ball 2.
    float remaining = spacing;
    size_t lastEnd = 1;  // end point of the last segment walked
    bool allPlaced = next >= balls.size();
    for (size_t seg = 0; !allPlaced && seg + 1 < points.size(); ++seg) {
        lastEnd = seg + 1;
        Vec3 a = points[seg];
        const Vec3 delta = points[seg + 1] - a;
        float length = delta.Magnitude();
        // Repeated points have no direction and would divide by zero.
        if (length <= 0.0f) continue;
        const Vec3 dir = delta / length;
        while (remaining <= length && next < balls.size()) {
            a = a + dir * remaining;
            if (Ball* ball = balls[next].Get()) placer.Place(ball, a);
            ++next;
            length -= remaining;
            remaining = spacing;
        }
        allPlaced = next >= balls.size();
        remaining -= length;
    }
    // While the trail is too short, the remaining balls wait on its last point.
    for (; next < balls.size(); ++next) {
        if (Ball* ball = balls[next].Get()) placer.Place(ball, points.back());
    }
    // The trail reaches just past the tail ball.
    if (allPlaced && lastEnd + 1 < points.size())
        points.erase(points.begin() + static_cast<long>(lastEnd) + 1, points.end());
}

bool BallSnake::Hit(Ball* ball, Block* block) {
    if (!ball || ball != mainBall.Get()) return false;
    // A contact can come between two LateUpdates, so body and trail are first brought up to the
    // head's present position.
    UpdateSnake();
    const Vec3 h = ball->transform()->position();
    balls.erase(balls.begin());
    if (balls.empty()) {
        // Kept for OnContinue, and stored before GameOver so that whatever it triggers finds them
        // set.
        deathPosition = h;
        deathBlock = block;
        if (GameFramework::Game* game = Game()) game->GameOver();
        return true;
    }
    Ball* first = balls[0].Get();
    const Vec3 n = first ? first->transform()->position() : h;
    const Vec3 d = (h - n).Normalized();
    size_t ahead = 0;
    while (ahead < points.size() && Vec3::Dot(n - points[ahead], d) < 0.0f) ++ahead;
    // One point ahead of the new head is kept as the slot for `front`. With the new head at height
    // 2 and points at 3, 2.6 and 1.9, two lie ahead: the first is erased and the second
    // overwritten.
    if (ahead > 1) points.erase(points.begin(), points.begin() + static_cast<long>(ahead) - 1);
    // The trail's front keeps the removed head's sideways position at the new head's height.
    const Vec3 front(h.x, n.y, n.z);
    // UpdateSnake reads points[0] from mainBall, which is still the removed head, so that ball has
    // to stand at `front` or the old position would come back. For the same reason SetMainBall
    // follows the update.
    ball->transform()->SetPosition(front);
    if (points.empty()) points.push_back(front);
    points[0] = front;
    UpdateSnake();
    SetMainBall();
    return true;
}

void BallSnake::OnContinue() {
    engine::Log::Info("OnContinue", this);
    LaunchSnake(deathPosition);
    Block* block = deathBlock.Get();
    // Clears the block that ended the last snake out of the new one's way. It may already be in
    // its pool if that hit used it up.
    if (block && !block->PoolInstanceIsDestroyed()) block->Kill();
}

// ---- BallManager ---------------------------------------------------------------------------------

void BallManager::Unlisten() {
    if (Ball* old = listened_.Get()) old->onDestroyPoolInstance.Remove(parked_);
    listened_.Reset();
}

void BallManager::SetMainBall(Ball* ball) {
    if (ball == mainBall.Get() && ball == listened_.Get()) return;
    Unlisten();
    mainBall = ball;
    if (!ball) return;
    listened_ = ball;
    // Balls are pooled and reused, so the reference has to be dropped when the ball is parked, not
    // when it is destroyed.
    parked_ = ball->onDestroyPoolInstance.Add(this, [this] {
        Unlisten();
        mainBall.Reset();
    });
}

Ball* BallManager::MainBall() const {
    Ball* ball = mainBall.Get();
    return ball && !ball->PoolInstanceIsDestroyed() ? ball : nullptr;
}

void BallManager::OnDestroy() {
    // The callback captures this manager, so it must be off the ball before the manager goes.
    Unlisten();
    engine::ReleaseSingleInstance(instance, this);
}

// ---- BallSnake_BallCounter -----------------------------------------------------------------------

void BallSnake_BallCounter::LateUpdate() {
    BallSnake* snake = ballSnake.Get();
    engine::WorldText* text = valueTextComponent.Get();
    const int count = snake ? snake->BallCount() : 0;
    if (text) {
        // Comparing first means the string is built on a change, not in each frame.
        if (count != shown_) {
            text->text = std::to_string(count);
            shown_ = count;
        }
        if (text->enabled() != (count > 0)) text->SetEnabled(count > 0);
    }
    if (place && snake) {
        if (Ball* head = snake->MainBall(); head && !head->PoolInstanceIsDestroyed())
            transform()->SetPosition(head->transform()->position());
    }
}

// ---- contacts ------------------------------------------------------------------------------------

void Block_Collider::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("block", block);
}

void BallItem_Collider::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("ballItem", ballItem);
}

void Block_Collider::Touch(const engine::Collision2D& c) {
    if (c.contactCount <= 0) return;
    const engine::Vec2 normal = c.GetContact(0).normal;
    // Counts only contacts whose normal points more up than sideways: (0.3, 0.95) passes and
    // (0.95, 0.3) does not, so brushing a block's side costs no ball.
    if (!(normal.y > 0.0f && std::fabs(normal.x) < std::fabs(normal.y))) return;
    engine::Collider2D* other = c.collider.Get();
    auto* relay = other ? other->GetComponent<Ball_Collider>() : nullptr;
    Ball* ball = relay ? relay->ball.Get() : nullptr;
    Block* target = block.Get();
    if (!ball || !target || !ball->CanHit()) return;
    if (BallMovementManager* movement = BallMovementManager::Instance()) movement->NotifyBallHitBlock(target);
    // The ball goes first: it hands the block to the snake, which may store it as deathBlock,
    // while target->Hit can already return the block to its pool.
    ball->Hit(target);
    target->Hit();
}

void BallItem_Collider::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* relay = other.GetComponent<Ball_Collider>();
    Ball* ball = relay ? relay->ball.Get() : nullptr;
    BallItem* item = ballItem.Get();
    // More than one ball may touch the item; the pool check lets only the first collect it.
    if (!ball || !item || item->PoolInstanceIsDestroyed()) return;
    if (SoundSnake* sound = SoundSnake::Instance()) sound->PlaySoundFXLoop(1);
    if (BallSnake* snake = ball->GetBallSnake()) snake->CreateBalls(item->Value());
    item->Hit();
}

}  // namespace Beadcoil
