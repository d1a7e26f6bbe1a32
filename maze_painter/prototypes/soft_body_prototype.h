// A standalone prototype: a jelly cube of eight point masses held by springs and inner pressure,
// jumping now and then inside a play area. Nothing in the game uses it. Its object needs a box
// collider (a trigger on a kinematic body, so it meets the static triggers around it); triggers
// below it are landed on and push its points out, leaving the "Play Area" layer's trigger respawns.
#pragma once

#include <array>

#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"

namespace Rivulo {

class SoftBodyPrototype : public engine::Component {
    ENGINE_COMPONENT(SoftBodyPrototype, "Rivulo.SoftBodyPrototype")
  public:
    static constexpr int INVALID_LAYER = -1;
    static constexpr const char* kPlayAreaLayer = "Play Area";
    static inline int PlayAreaTriggerLayer = INVALID_LAYER;

    float PressureMultiplier = 50.0f;
    float SpringStiffness = 50.0f;
    float SpringDamping = 1.5f;
    float BounceCoefficient = 0.05f;
    float SlideCoefficient = 0.99f;
    float JumpSpeed = -8.5f;
    float JumpWaitMin = 3.0f;
    float JumpWaitMax = 4.0f;
    float JumpWait = 0.0f;
    float LandedTime = 0.0f;

    std::array<engine::Vec3, 8> PointMassAccelerations{};
    std::array<engine::Vec3, 8> PointMassVelocities{};
    std::array<engine::Vec3, 8> PointMassPositions{};
    std::array<engine::Vec3, 6> FaceNormals{};
    std::array<float, 6> FaceAreas{};
    static constexpr std::array<std::array<int, 4>, 6> FacePointMassIndexes{
        {{3, 2, 1, 0}, {1, 5, 4, 0}, {2, 6, 5, 1}, {3, 7, 6, 2}, {0, 4, 7, 3}, {4, 5, 6, 7}}};
    static constexpr std::array<std::array<int, 2>, 16> DiagonalSpringPointMassIndexes{{{0, 6},
                                                                                        {1, 7},
                                                                                        {2, 4},
                                                                                        {3, 5},
                                                                                        {3, 1},
                                                                                        {2, 0},
                                                                                        {0, 5},
                                                                                        {4, 1},
                                                                                        {1, 6},
                                                                                        {5, 2},
                                                                                        {2, 7},
                                                                                        {6, 3},
                                                                                        {3, 4},
                                                                                        {7, 0},
                                                                                        {4, 6},
                                                                                        {5, 7}}};
    std::array<float, 40> SpringRestLengths{};
    float HullRestVolume = 1.0f;
    engine::Vec3 TransformStartPosition;
    engine::Vec3 TransformStartScale{1, 1, 1};
    engine::Ref<engine::BoxCollider> TriggerCollider;

    // One physics step of the simulation (the engine calls it every fixed step).
    void Simulate(float dt);
    void Respawn();
    // The body has come to rest on something below it: a jump follows after a drawn wait.
    void Land();
    // The body left the play area.
    void LeftPlayArea();
    // Inside an obstacle: the points within its bounds go to its surface, their velocity slides
    // along it and bounces off it.
    void PushOutOf(engine::Collider& other);
    // The corners in world space (local box corners of +-0.5 through the transform).
    void PlaceCorners();
    // The end points of spring i (24 edge springs, then 16 diagonals).
    static std::array<int, 2> SpringEnds(int i);

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void FixedUpdate() override { Simulate(engine::Time::fixedDeltaTime()); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    void AddSpringForces();
    void AddPressureForces();
    std::string Describe() const;
    static bool IsPlayArea(const engine::Collider& other);
};

}  // namespace Rivulo
