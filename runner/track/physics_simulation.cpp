/*
 * Samples a rigid body's ride down a ramp by stepping physics by hand. In SliderSimulation each
 * step classifies the body's footing, stores a point, simulates, and adds the pull for the next
 * step. The points then replace those in the ramp data, and UpdateMovePoints copies them the other
 * way. The body is left where it ended until ResetPlayer moves it back.
 */
#include "runner/track/physics_simulation.h"

#include <algorithm>

#include "engine/core/text.h"

namespace runner {

using engine::Vec3;

namespace {
const char* StateName(PointState s) {
    switch (s) {
        case PointState::onGround:
            return "onGround";
        case PointState::onRamp:
            return "onRamp";
        case PointState::onAir:
            return "onAir";
        case PointState::finished:
            return "finished";
    }
    return "onGround";
}
}  // namespace

PhysicsSimulation* PhysicsSimulation::Instance() {
    if (!instance_) instance_ = engine::FindFirstObjectOfType<PhysicsSimulation>();
    return instance_.Get();
}

void PhysicsSimulation::Awake() {
    if (!rampData && !rampDataPath.empty()) rampData = engine::DataAssets::Load<RampData>(rampDataPath);
}

PointState PhysicsSimulation::GetPointState() const {
    if (!testPlayer) return PointState::onAir;
    const Vec3 from = testPlayer->position() + Vec3::Up() * 0.1f;
    // The ray starts 0.1 above the body's position, so it reaches 0.52 below it.
    const auto hit = engine::Physics::Raycast(from, Vec3::Down(), 0.62f, playerLayer);
    if (!hit) return PointState::onAir;
    engine::GameObject* go = hit.collider->gameObject();
    if (go->CompareTag("Ramp")) return PointState::onRamp;
    // Ground needs a closer hit: 0.3 below the body, the first ray hits but the 0.2 one misses,
    // giving onAir; 0.05 below, the result is finished.
    if (go->CompareTag("Ground"))
        return engine::Physics::Raycast(from, Vec3::Down(), 0.2f, playerLayer) ? PointState::finished
                                                                               : PointState::onAir;
    return PointState::onGround;
}

void PhysicsSimulation::SliderSimulation() {
    if (!testPlayer) return;
    startPosition = testPlayer->position();
    // From here on only Simulate advances the physics world; automatic stepping must come back
    // before returning.
    engine::Physics::SetAutoSimulation(false);
    movePoints.clear();
    // Must precede the push, as it zeroes the velocity.
    ResetRigid();
    testPlayer->SetVelocity(transform()->forward() * moveSpeed);
    const float step = engine::Time::fixedDeltaTime();
    float total = 0.0f;
    bool reachedRamp = false;
    for (int i = 0; i < kMaxSteps; ++i) {
        const PointState s = GetPointState();
        if (s == PointState::onRamp) reachedRamp = true;
        // Recorded before the step, so the first point is the start position.
        movePoints.emplace_back(transform()->InverseTransformPoint(testPlayer->position()), s);
        engine::Physics::Simulate(step);
        // The pull is doubled while airborne before the first ramp contact, and normal after it.
        const float f = s == PointState::onAir && !reachedRamp ? 2.0f : 1.0f;
        testPlayer->AddForce(Vec3::Down() * gravity * f, engine::ForceMode::Force);
        total += step;
        // Checked last, so the finishing point is in the recording.
        if (s == PointState::finished) break;
    }
    engine::Log::Info("Slider Simulation Time : " + engine::text::ToString(total), this);
    engine::Physics::SetAutoSimulation(true);
    ResetRigid();
    if (!rampData) rampData = std::make_shared<RampData>();
    rampData->UpdateMovePoints(movePoints);
    DebugSimulation();
}

void PhysicsSimulation::UpdateMovePoints() {
    if (rampData) movePoints = rampData->movePoints;
}

void PhysicsSimulation::ResetPlayer() {
    movePoints.clear();
    // Goes back to the place saved by the last SliderSimulation.
    if (testPlayer) testPlayer->SetPosition(startPosition);
}

void PhysicsSimulation::ResetRigid() {
    if (!testPlayer) return;
    testPlayer->SetVelocity({});
    testPlayer->SetAngularVelocity({});
    testPlayer->SetRotation(engine::Quat::Identity());
}

void PhysicsSimulation::TestState() const {
    engine::Log::Info(StateName(GetPointState()), this);
}

// Finished points are not counted, so the three totals can fall short of the list size.
void PhysicsSimulation::DebugSimulation() const {
    auto count = [this](PointState s) {
        return std::count_if(movePoints.begin(), movePoints.end(),
                             [s](const PointData& p) { return p.state == s; });
    };
    engine::Log::Info("onGround: " + std::to_string(count(PointState::onGround)), this);
    engine::Log::Info("onAir: " + std::to_string(count(PointState::onAir)), this);
    engine::Log::Info("onRamp: " + std::to_string(count(PointState::onRamp)), this);
}

void PhysicsSimulation::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("rampDataPath", rampDataPath);
    r("testPlayer", testPlayer);
    r("playerLayer", playerLayer);
    r("gravity", gravity);
    r("moveSpeed", moveSpeed);
}

}  // namespace runner
