// The bonus level's formation: a crowd of racers standing in places; held input walks the waiting
// ones forward, "MovePoint" makes them run on their own, "BonusSuccess" sends them to a free place
// of the next formation, and the formation moves on stage by stage to the last one.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"
#include "runner/actors/actor_controller_base.h"
#include "runner/data/level.h"

namespace runner {

class ActorCollision;
class AnimController;

// One place of the formation, in the formation controller's local space.
struct ActorPoint {
    enum class PointState { empty = 0, full = 1 };
    engine::Vec3 position;
    PointState state = PointState::empty;

    ActorPoint() = default;
    explicit ActorPoint(engine::Vec3 p) : position(p) {}
    ActorPoint(engine::Vec3 p, PointState s) : position(p), state(s) {}
    void Reflect(engine::Reflector& r) {
        r("position", position);
        r("state", state);
    }
};

// One racer of the crowd.
struct BonucActor {
    enum class ActorState { waiting = 0, moving = 1, success = 2, finished = 3, died = 4, dancing = 5 };
    ActorState playerState = ActorState::waiting;
    engine::Ref<engine::GameObject> player;
    engine::Ref<ActorCollision> actorCollision;
    engine::Ref<ActorControllerBase> actor;
    engine::Vec3 targetPosition;

    BonucActor() = default;
    explicit BonucActor(engine::GameObject* go);
    AnimController* Anims() const;
    void Reflect(engine::Reflector& r) { r("player", player); }
};

// A racer of the crowd: a racer with no behaviour of its own.
class BonusLevelActor : public ActorControllerBase {
    ENGINE_COMPONENT(BonusLevelActor, "Runner.BonusLevelActor")
};

class PositionFinder : public engine::Component {
    ENGINE_COMPONENT(PositionFinder, "Runner.PositionFinder")

  public:
    using ActorState = BonucActor::ActorState;
    static constexpr int kDanceCount = 14;
    static constexpr float kWalkSpeed = 2.0f;

    static inline engine::Ref<PositionFinder> instance;
    static PositionFinder* Instance() { return engine::LiveInstance(instance); }

    engine::Ref<engine::GameObject> bonusActors;
    std::vector<ActorPoint> points;
    std::vector<BonucActor> players;
    float forward = 0.0f;
    float runAnimSmoothness = 0.04f;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    int currentSpawnIndex = 0;
    int cameraIndex = 0;
    bool isPressing = false;
    bool levelComplated = false;
    bool waitingFinish = false;

    void OnLevelStart(const DataScripts::Level& level);
    void SetStartPositions();
    void GoNextSpawnPosition();
    // The first free place; with none, "not empty pointt" and a place at the origin in no list.
    ActorPoint& GetEmptyPoint();
    int GetCurrentStageIndex() const { return cameraIndex; }
    void OnTouchMoved();
    void OnTouchEnded() { isPressing = false; }
    void SetMovingPlayer(engine::GameObject* player);
    void SetSuccesPlayer(engine::GameObject* player);
    void SetDiePlayer(AnimController* control);
    void Fail();
    void BonusLevelComplated();
    // Authoring: a place and a racer for every child of bonusActors with an ActorCollision.
    void FillPoints();
    void FillPlayers();
    void SetFinderPosition(engine::Vec3 position) { transform()->SetPosition(position); }

    int CountIn(std::initializer_list<ActorState> states) const;
    BonucActor* Find(const engine::GameObject* player);

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

  private:
    void MoveTo(int spawnIndex);
    void WaitForAllArrived();
    ActorPoint spare_;
};

}  // namespace runner
