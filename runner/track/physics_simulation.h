// The ramp recorder: pushes a test body down a ramp in a manual physics simulation and records,
// one point per fixed step, where it is (in this object's local space) and what it stands on,
// until it lands on "Ground" or 120 steps have passed. Racers replay the recording.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"
#include "engine/physics3d/physics3d.h"

namespace runner {

enum class PointState { onGround = 0, onRamp = 1, onAir = 2, finished = 3 };

struct PointData {
    engine::Vec3 point;
    PointState state = PointState::onGround;
    PointData() = default;
    PointData(engine::Vec3 p, PointState s) : point(p), state(s) {}
    void Reflect(engine::Reflector& r) {
        r("point", point);
        r("state", state);
    }
};

// A recording, kept as a data asset ("Runner/Ramps/<name>").
struct RampData {
    std::vector<PointData> movePoints;
    void UpdateMovePoints(const std::vector<PointData>& points) { movePoints = points; }
    void Reflect(engine::Reflector& r) { r("movePoints", movePoints); }
};

class PhysicsSimulation : public engine::Component {
    ENGINE_COMPONENT(PhysicsSimulation, "Runner.PhysicsSimulation")

  public:
    static constexpr int kMaxSteps = 120;
    static PhysicsSimulation* Instance();

    std::shared_ptr<RampData> rampData;
    // The asset path the recording came from (set-up), read when the object wakes.
    std::string rampDataPath;
    engine::Ref<engine::RigidBody> testPlayer;
    engine::Vec3 startPosition;
    std::vector<PointData> movePoints;
    uint32_t playerLayer = engine::Physics::kAllLayers;
    float gravity = 9.81f;
    float moveSpeed = 0.5f;

    void SliderSimulation();
    PointState GetPointState() const;
    RampData* GetRampData() const { return rampData.get(); }
    void UpdateMovePoints();
    void ResetPlayer();
    void ResetRigid();
    void TestState() const;
    void DebugSimulation() const;

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;

  private:
    static inline engine::Ref<PhysicsSimulation> instance_;
};

}  // namespace runner
