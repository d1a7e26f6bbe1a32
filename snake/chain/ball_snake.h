// The ball chain: only the head (balls[0]) moves by physics; the other balls are laid behind it
// along the trail of points the head has travelled. A hit on a block's lower face costs the head
// ball; a pick-up adds balls at the tail; the last ball lost ends the game, and a continue
// relaunches a fresh chain where it died.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/world_text.h"
#include "framework/pool/pool.h"
#include "framework/simple_game/game.h"

namespace Beadcoil {

class Block;
class BallItem;
class BallSnake;
class Ball_MovementController;

// Logged by every single instance of the game that finds one already in place.
inline constexpr const char* kSingletonWarning = "A singleton can only be instantiated once!";

class Ball : public KivPool::PoolInstance {
    ENGINE_COMPONENT(Ball, "Beadcoil.Ball")
  public:
    engine::Ref<Ball_MovementController> movementController;
    engine::Ref<engine::CircleCollider2D> sphereCollider;
    engine::Ref<BallSnake> ballSnake;

    void Reflect(engine::Reflector& r) override;

    BallSnake* GetBallSnake() const { return ballSnake.Get(); }
    void SetBallSnake(BallSnake* snake) { ballSnake = snake; }
    float Radius() const;
    // The head of its chain, while no hit delay runs.
    bool CanHit() const;
    // Costs this ball: sound, a point, an effect, then the chain drops it and it goes back to its pool.
    void Hit(Block* block);
    // Parked without a body, so a former head never moves under physics again.
    void OnDestroy_Pool() override;
};

class BallSnake : public GameFramework::GameBehaviour {
    ENGINE_COMPONENT(BallSnake, "Beadcoil.BallSnake")
  public:
    static inline engine::Ref<BallSnake> instance;
    static BallSnake* Instance() { return engine::LiveInstance(instance); }

    int startBallCount = 5;
    float trailResolution = 0.1f;
    float spacing = 0.75f;
    engine::Ref<Block> deathBlock;
    engine::Vec3 deathPosition;
    std::vector<engine::Vec3> points;
    engine::Ref<Ball> mainBall;
    std::vector<engine::Ref<Ball>> balls;

    void Reflect(engine::Reflector& r) override {
        GameBehaviour::Reflect(r);
        r("startBallCount", startBallCount);
        r("trailResolution", trailResolution);
        r("spacing", spacing);
    }
    static void RegisterMethods(engine::MethodTable& m) { m.Add("OnContinue", &BallSnake::OnContinue); }

    int BallCount() const { return static_cast<int>(balls.size()); }
    Ball* MainBall() const { return mainBall.Get(); }

    void CreateBalls(int count);
    void CreateBalls() { CreateBalls(startBallCount); }
    void Give(int count) { CreateBalls(count); }
    bool CanHit(const Ball* ball) const { return ball && mainBall.Get() == ball; }
    bool Hit(Ball* ball, Block* block);
    void LaunchSnake(engine::Vec3 position);
    void UpdateSnake();
    void SetMainBall();
    void OnContinue();

  protected:
    void OnLoadGame() override;
    void OnAwake() override;
    void OnAwakeEnd() override;
    void LateUpdate() override;

  private:
    // Parks every ball of the chain (a launch over a chain still in play).
    void ParkBalls();
    engine::EventToken continueToken_;
};

class BallManager : public engine::Component {
    ENGINE_COMPONENT(BallManager, "Beadcoil.BallManager")
  public:
    static inline engine::Ref<BallManager> instance;
    static BallManager* Instance() { return engine::LiveInstance(instance); }

    engine::Ref<Ball> mainBall;

    void SetMainBall(Ball* ball);
    // The head, or none while it sits parked in its pool.
    Ball* MainBall() const;

    void Awake() override { engine::TakeSingleInstance(instance, this, kSingletonWarning); }
    void OnDestroy() override;

  private:
    void Unlisten();
    engine::Ref<Ball> listened_;
    engine::EventToken parked_;
};

// Shows the chain's ball count, at the head when `place` is set.
class BallSnake_BallCounter : public engine::Component {
    ENGINE_COMPONENT(BallSnake_BallCounter, "Beadcoil.BallSnake_BallCounter")
  public:
    engine::Ref<BallSnake> ballSnake;
    engine::Ref<engine::WorldText> valueTextComponent;
    bool place = true;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("ballSnake", ballSnake);
        r("valueTextComponent", valueTextComponent);
        r("place", place);
    }

  protected:
    void LateUpdate() override;

  private:
    int shown_ = -1;
};

// On a ball's collider object: points back to the ball.
class Ball_Collider : public engine::Component {
    ENGINE_COMPONENT(Ball_Collider, "Beadcoil.Ball_Collider")
  public:
    engine::Ref<Ball> ball;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("ball", ball);
    }
};

// On a block's collider object: a head pressing on the lower face hits the block, when the
// contact begins and again in every step it lasts once the hit delay has run out.
class Block_Collider : public engine::Component {
    ENGINE_COMPONENT(Block_Collider, "Beadcoil.Block_Collider")
  public:
    engine::Ref<Block> block;
    void Reflect(engine::Reflector& r) override;

  protected:
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Touch(c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Touch(c); }

  private:
    void Touch(const engine::Collision2D& c);
};

// On a pick-up's trigger: a ball entering it collects its value.
class BallItem_Collider : public engine::Component {
    ENGINE_COMPONENT(BallItem_Collider, "Beadcoil.BallItem_Collider")
  public:
    engine::Ref<BallItem> ballItem;
    void Reflect(engine::Reflector& r) override;

  protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Beadcoil
