// Virtual cameras: a follow and a look-at target, a lens and an ordered pipeline of stages
// (components on the virtual camera's object: a placing stage moves the camera, an aiming stage turns
// it). The live virtual camera - the enabled one with the highest priority, the latest enabled on
// ties - moves its output camera (the main camera unless set) in LateUpdate, after ordinary
// components (its type's execution order is 10000). Switching cameras cuts; there is no blending.
// Damping values are roughly the seconds it takes to close 99% of a gap (0 snaps).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/render/camera.h"

namespace engine {

// A weighted member of a target group.
struct CameraTarget {
    Ref<Transform> target;
    float weight = 1.0f;
    float radius = 1.0f;
    bool operator==(const CameraTarget& o) const {
        return target == o.target && weight == o.weight && radius == o.radius;
    }
    void Reflect(Reflector& r) {
        r("target", target);
        r("weight", weight);
        r("radius", radius);
    }
};

// Frames several objects as one: the group's transform moves to their weighted centre (the point a
// virtual camera follows) and its bounding box is what a framing stage fits on screen. Members
// with a weight of 0 or a missing target are ignored.
class TargetGroup : public Component {
    ENGINE_COMPONENT(TargetGroup, "Engine.TargetGroup")
  public:
    enum class CentreMode { BoxCentre, WeightedAverage };
    CentreMode centreMode = CentreMode::BoxCentre;
    // May be replaced as a whole at any time.
    std::vector<CameraTarget> targets;

    void AddMember(Transform* t, float weight, float radius);
    void RemoveMember(Transform* t);
    // -1 when absent.
    int FindMember(const Transform* t) const;
    bool isEmpty() const;
    // Weighted average of the members' positions.
    Vec3 AveragePosition() const;
    // Each member's sphere of its radius, pulled towards the average by its share of the largest
    // weight.
    Bounds BoundingBox() const;
    // Moves the group's transform to its centre; virtual cameras call it before they use it.
    void MoveToCentre();
    void Reflect(Reflector& r) override;
};

struct CameraLens {
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 5000.0f;
    void Reflect(Reflector& r) {
        r("fieldOfView", fieldOfView);
        r("orthographicSize", orthographicSize);
        r("nearClipPlane", nearClipPlane);
        r("farClipPlane", farClipPlane);
    }
};

struct CameraView {
    Vec3 position;
    Quat rotation;
    CameraLens lens;
    bool orthographic = false;
    float aspect = 1.0f;
};

class VirtualCamera;

// A pipeline stage; the virtual camera runs its placing stages, then its aiming ones, each in component
// order.
class CameraStage : public Component {
  public:
    enum class Step { Place, Aim };
    virtual Step step() const = 0;
    // deltaTime < 0 asks for no damping (the first update after going live).
    virtual void Apply(CameraView& view, float deltaTime, VirtualCamera& rig) = 0;
};

// Placing stage that keeps the follow target at a screen position from a camera distance, and, with a
// target group, zooms or dollies so that the group fills groupFramingSize of the screen.
class FramingFollowStage : public CameraStage {
    ENGINE_COMPONENT(FramingFollowStage, "Engine.FramingFollowStage")
  public:
    enum class GroupFit { Width, Height, Both, None };
    enum class FitBy { Zoom, Dolly, DollyThenZoom };

    Vec3 trackedObjectOffset;
    float xDamping = 1.0f;
    float yDamping = 1.0f;
    float zDamping = 1.0f;
    float screenX = 0.5f;
    float screenY = 0.5f;
    // Distance along the camera's forward axis from the camera to the target.
    float cameraDistance = 10.0f;
    float deadZoneWidth = 0.0f;
    float deadZoneHeight = 0.0f;
    GroupFit groupFit = GroupFit::Both;
    FitBy fitBy = FitBy::Zoom;
    // Share of the screen the group should fill.
    float groupFramingSize = 0.8f;
    float maxDollyIn = 5000.0f;
    float maxDollyOut = 5000.0f;
    float minimumDistance = 1.0f;
    float maximumDistance = 5000.0f;
    float minimumFOV = 3.0f;
    float maximumFOV = 60.0f;
    float minimumOrthoSize = 1.0f;
    float maximumOrthoSize = 5000.0f;

    Step step() const override { return Step::Place; }
    void Apply(CameraView& view, float deltaTime, VirtualCamera& rig) override;
    void Reflect(Reflector& r) override;
};

// Placing stage that keeps a fixed offset from the follow target (in world axes).
class OffsetFollowStage : public CameraStage {
    ENGINE_COMPONENT(OffsetFollowStage, "Engine.OffsetFollowStage")
  public:
    Vec3 followOffset{0, 0, -10};
    float xDamping = 1.0f;
    float yDamping = 1.0f;
    float zDamping = 1.0f;
    Step step() const override { return Step::Place; }
    void Apply(CameraView& view, float deltaTime, VirtualCamera& rig) override;
    void Reflect(Reflector& r) override;
};

// Aiming stage that turns the camera towards the look-at target, with damping.
class AimStage : public CameraStage {
    ENGINE_COMPONENT(AimStage, "Engine.AimStage")
  public:
    Vec3 trackedObjectOffset;
    float horizontalDamping = 0.5f;
    float verticalDamping = 0.5f;
    Step step() const override { return Step::Aim; }
    void Apply(CameraView& view, float deltaTime, VirtualCamera& rig) override;
    void Reflect(Reflector& r) override;
};

// Aiming stage that always looks straight at the look-at target.
class LookAtStage : public CameraStage {
    ENGINE_COMPONENT(LookAtStage, "Engine.LookAtStage")
  public:
    Step step() const override { return Step::Aim; }
    void Apply(CameraView& view, float deltaTime, VirtualCamera& rig) override;
};

class VirtualCamera : public Component {
    ENGINE_COMPONENT(VirtualCamera, "Engine.VirtualCamera")
  public:
    ~VirtualCamera() override;

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    CameraLens lens;
    // Unset: the main camera.
    Ref<Camera> outputCamera;
    // Damping then follows real time, also while the game is paused.
    bool ignoreTimeScale = false;

    // The stages on this object, placing ones first, then aiming ones.
    std::vector<CameraStage*> stages() const;
    template <class T>
    T* GetStage() const {
        for (CameraStage* s : stages()) {
            if (auto* t = dynamic_cast<T*>(s)) return t;
        }
        return nullptr;
    }
    // The follow target's group, when it is one.
    TargetGroup* followGroup() const;
    const CameraView& view() const { return view_; }
    // The next update snaps to the goal, without damping.
    void SnapNextUpdate() { previousValid_ = false; }
    bool isLive() const { return Live() == this; }
    // Runs the pipeline once and moves the output camera (LateUpdate does it every frame).
    void UpdateCamera(float deltaTime);

    static VirtualCamera* Live();
    void Reflect(Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    CameraView view_;
    bool previousValid_ = false;
    bool registered_ = false;
    uint64_t enableStamp_ = 0;
};

// Damper: what to move this frame towards a goal `initial` away; dampTime ~ seconds to 99%.
float CameraDamp(float initial, float dampTime, float deltaTime);

}  // namespace engine
