// Scenery the obstacle animations use: the hanging rope, the moving road parts of the slide run
// and the zipline's ends.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "runner/tools/animation_script.h"

namespace runner {

// A rope of physics segments hung from startPosition. Spawn may be called again, since it destroys
// the old segments first.
class RopeSpawn : public engine::Component {
    ENGINE_COMPONENT(RopeSpawn, "Runner.RopeSpawn")

  public:
    static constexpr float kRepushSeconds = 15.0f;
    // Half the distance between the two ends, not the whole; it also scales the sideways push.
    float ropeDistance = 0.0f;
    engine::Ref<engine::Transform> ropeFinishPosition, startPosition;
    engine::Ref<engine::RigidBody> ropePrefab;
    // Ordered from the anchor down, so back() is the free end that gets pushed.
    std::vector<engine::Ref<engine::RigidBody>> rigids;
    float forceTime = 0.0f;

    void Spawn();
    void AddForceToRope();
    void SetRopeDrags();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override { Spawn(); }
    void FixedUpdate() override;
};

// Relays the movement of one entry in a parent's AnimationScript to whoever rides this part.
class SlideRoad : public engine::Component {
    ENGINE_COMPONENT(SlideRoad, "Runner.SlideRoad")

  public:
    engine::Ref<ToolScripts::AnimationScript> animationScript;
    // Position of this part's entry in animationScript->animations, or -1 if none was found.
    int index = -1;
    engine::Vec3 deltaMove;
    engine::Event<engine::Vec3> onDeltaChanged;

    void UpdateDelta(engine::Vec3 displacement);

  protected:
    void Awake() override;
};

// Scene data for one zipline; both ends must be set for a direction.
class ZiplineData : public engine::Component {
    ENGINE_COMPONENT(ZiplineData, "Runner.ZiplineData")

  public:
    engine::Ref<engine::Transform> startPosition, finishPosition;
    float speed = 4.0f;

    engine::Vec3 GetZiplineDirection() const;
    float GetZiplineSpeed() const { return speed; }
    void Reflect(engine::Reflector& r) override;
};

}  // namespace runner
