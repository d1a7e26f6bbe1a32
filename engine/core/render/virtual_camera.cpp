/*
 * Picks one live virtual camera and turns its targets into a camera pose each frame. Enabled
 * cameras enter a shared registry, Live chooses among them, and LateUpdate runs UpdateCamera for
 * the chosen one only. UpdateCamera passes a CameraView, carried over from the previous frame,
 * through the placing stages and then the aiming stages, and writes the result to its own
 * transform and the output camera. A negative delta time travels the same path and makes
 * CameraDamp return whole gaps, which is how a cut snaps into place.
 */
#include "engine/core/render/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
// The pointers are not owned; OnDisable or the destructor has to take a camera out before its
// memory goes.
std::vector<VirtualCamera*>& Registry() {
    static std::vector<VirtualCamera*> r;
    return r;
}
// Grows with every enable, so no two enables share a stamp and Live can settle equal priorities.
uint64_t g_enableStamp = 0;
// Virtual cameras move their output camera after every ordinary LateUpdate.
const bool kLateOrder = (TypeRegistry::SetExecutionOrder<VirtualCamera>(10000), true);

// The weight floor keeps the sums that AveragePosition divides by away from zero.
bool IsValidTarget(const CameraTarget& t) {
    return t.target && t.weight > 1e-5f;
}
}  // namespace

float CameraDamp(float initial, float dampTime, float deltaTime) {
    // A negative delta time has to be caught here, ahead of the next test, which would otherwise
    // read it as no time passed and return 0.
    if (dampTime < 1e-4f || std::fabs(initial) < 1e-6f || deltaTime < 0.0f) return initial;
    if (deltaTime < 1e-6f) return 0.0f;
    const float k = 4.605170186f / dampTime;  // -ln(0.01): 99% after dampTime
    // The gap shrinks exponentially, so the frame rate does not change the result for a fixed
    // goal. With a gap of 10 and a dampTime of 1, one step of 1 s moves 9.9; two steps of 0.5 s
    // move 9 and then 0.9.
    return initial * (1.0f - std::exp(-k * deltaTime));
}

// ---- target group ----------------------------------------------------------------------------

void TargetGroup::AddMember(Transform* t, float weight, float radius) {
    // Duplicates are not checked: a transform added twice counts twice, and RemoveMember takes out
    // only the first entry.
    targets.push_back(CameraTarget{Ref<Transform>(t), weight, radius});
}

void TargetGroup::RemoveMember(Transform* t) {
    int i = FindMember(t);
    if (i >= 0) targets.erase(targets.begin() + i);
}

int TargetGroup::FindMember(const Transform* t) const {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].target.Get() == t) return static_cast<int>(i);
    }
    return -1;
}

bool TargetGroup::isEmpty() const {
    // True for an empty list and also for one whose members all lack a target or a weight.
    return std::none_of(targets.begin(), targets.end(), IsValidTarget);
}

Vec3 TargetGroup::AveragePosition() const {
    Vec3 sum;
    float weight = 0.0f;
    for (const CameraTarget& t : targets) {
        if (!IsValidTarget(t)) continue;
        sum += t.target->position() * t.weight;
        weight += t.weight;
    }
    // Weights 1 and 3 at x = 0 and x = 4 give x = 3. With no valid member the group's own position
    // stands in, which avoids dividing by zero.
    return weight > 1e-5f ? sum / weight : transform()->position();
}

Bounds TargetGroup::BoundingBox() const {
    Vec3 avg = AveragePosition();
    float maxWeight = 0.0f;
    for (const CameraTarget& t : targets) {
        if (IsValidTarget(t)) maxWeight = std::max(maxWeight, t.weight);
    }
    Bounds b(avg, Vec3());
    if (maxWeight <= 0.0f) return b;
    bool first = true;
    for (const CameraTarget& t : targets) {
        if (!IsValidTarget(t)) continue;
        // Relative to the largest weight, so scaling all weights alike changes nothing. A member
        // of weight 1 beside one of weight 2 sits halfway to the average, and its radius of 4
        // counts as 2.
        float w = t.weight / maxWeight;
        Vec3 p = Vec3::LerpUnclamped(avg, t.target->position(), w);
        float r = std::max(0.0f, t.radius * w);
        Bounds member(p, Vec3(r * 2, r * 2, r * 2));
        // The first member replaces the starting box; growing that box instead would always
        // include the average point.
        if (first) {
            b = member;
            first = false;
        } else {
            b.Encapsulate(member);
        }
    }
    return b;
}

void TargetGroup::MoveToCentre() {
    if (isEmpty()) return;
    Vec3 c = centreMode == CentreMode::BoxCentre ? BoundingBox().center : AveragePosition();
    // Writes the transform only when the centre has really moved.
    if (!(transform()->position() == c)) transform()->SetPosition(c);
}

void TargetGroup::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("centreMode", centreMode);
    r("targets", targets);
}

// ---- stages ----------------------------------------------------------------------------------

void FramingFollowStage::Apply(CameraView& s, float dt, VirtualCamera& rig) {
    Transform* follow = rig.follow.Get();
    if (!follow) return;
    TargetGroup* group = rig.followGroup();
    // The aiming stages run later, so this is still the previous rotation. Its inverse takes world
    // vectors into camera axes.
    Quat rot = s.rotation;
    Quat inv = Quat::Inverse(rot);
    Vec3 target = follow->position() + trackedObjectOffset;
    float tanHalf = std::tan(s.lens.fieldOfView * mathf::kDeg2Rad * 0.5f);

    float distance = cameraDistance;
    if (group && !group->isEmpty() && groupFit != GroupFit::None) {
        // The group's extent across the view, in camera axes.
        Bounds wb = group->BoundingBox();
        Vec3 mn = wb.min(), mx = wb.max();
        Vec3 lo, hi;
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick a corner: i = 5 takes the largest x, the smallest y and the
            // largest z. The camera position is not subtracted because only differences between
            // corners are used.
            Vec3 c((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
            Vec3 l = inv * c;
            lo = i == 0 ? l : Vec3::Min(lo, l);
            hi = i == 0 ? l : Vec3::Max(hi, l);
        }
        float w = hi.x - lo.x, h = hi.y - lo.y, depth = hi.z - lo.z;
        float aspect = std::max(s.aspect, 1e-4f);
        float needed = 0.0f;  // view height that holds the group
        switch (groupFit) {
            case GroupFit::Width:
                // Turns a width into the view height that shows it: 16 wide at an aspect of 1.6
                // needs a height of 10.
                needed = w / aspect;
                break;
            case GroupFit::Height:
                needed = h;
                break;
            default:
                needed = std::max(h, w / aspect);
                break;
        }
        // A group 8 high that should fill 0.8 of the screen needs a view 10 high.
        needed /= std::max(groupFramingSize, 1e-3f);
        if (s.orthographic) {
            // The orthographic size is half the view height.
            float goal = mathf::Clamp(needed * 0.5f, minimumOrthoSize, maximumOrthoSize);
            s.lens.orthographicSize += CameraDamp(goal - s.lens.orthographicSize, zDamping, dt);
        } else {
            bool dolly = fitBy != FitBy::Zoom;
            if (dolly) {
                // Half the depth is added so that the near side of the group fits too. A needed
                // height of 10, a tanHalf of 0.5 and a depth of 4 give 10 + 2 = 12.
                float goal = needed * 0.5f / std::max(tanHalf, 1e-4f) + depth * 0.5f;
                // The travel limits around cameraDistance apply first and the absolute range
                // second, so the absolute range wins where they disagree.
                goal = mathf::Clamp(goal, cameraDistance - maxDollyIn, cameraDistance + maxDollyOut);
                distance = mathf::Clamp(goal, minimumDistance, maximumDistance);
            }
            // In DollyThenZoom this uses the distance just clamped, so the lens makes up for what
            // the dolly could not reach.
            if (fitBy != FitBy::Dolly) {
                float viewDistance = std::max(distance - depth * 0.5f, 1e-3f);
                // The dolly formula solved for the angle: a needed height of 10 seen from 10 away
                // gives about 53 degrees.
                float fov = 2.0f * std::atan(needed * 0.5f / viewDistance) * mathf::kRad2Deg;
                float goal = mathf::Clamp(fov, minimumFOV, maximumFOV);
                s.lens.fieldOfView += CameraDamp(goal - s.lens.fieldOfView, zDamping, dt);
                // The screen placement below reads tanHalf, so it has to match the new field of
                // view.
                tanHalf = std::tan(s.lens.fieldOfView * mathf::kDeg2Rad * 0.5f);
            }
        }
    }

    // Where the target should sit in camera space: at the screen point, `distance` ahead.
    float halfH = s.orthographic ? s.lens.orthographicSize : distance * tanHalf;
    float halfW = halfH * s.aspect;
    // A screen coordinate of 0.5 is the centre and gives 0; screenX = 0.75 with halfW = 8 puts the
    // target 4 units to the right.
    Vec3 wantLocal((screenX - 0.5f) * 2.0f * halfW, (screenY - 0.5f) * 2.0f * halfH, distance);
    Vec3 haveLocal = inv * (target - s.position);
    Vec3 delta = haveLocal - wantLocal;  // how far the camera must move, in camera axes
    // A snap skips the dead zone and lands exactly on the screen point.
    if (dt >= 0.0f) {
        // The zone reaches this far to each side, and only the excess moves the camera: a width of
        // 0.2 with halfW = 8 gives 1.6, so a delta of 2 becomes 0.4.
        float dzx = deadZoneWidth * halfW, dzy = deadZoneHeight * halfH;
        if (std::fabs(delta.x) <= dzx)
            delta.x = 0.0f;
        else
            delta.x -= mathf::Sign(delta.x) * dzx;
        if (std::fabs(delta.y) <= dzy)
            delta.y = 0.0f;
        else
            delta.y -= mathf::Sign(delta.y) * dzy;
    }
    // Each camera axis is damped by its own time before the move is turned back into world axes.
    Vec3 move(CameraDamp(delta.x, xDamping, dt), CameraDamp(delta.y, yDamping, dt),
              CameraDamp(delta.z, zDamping, dt));
    s.position += rot * move;
}

void FramingFollowStage::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("trackedObjectOffset", trackedObjectOffset);
    r("xDamping", xDamping);
    r("yDamping", yDamping);
    r("zDamping", zDamping);
    r("screenX", screenX);
    r("screenY", screenY);
    r("cameraDistance", cameraDistance);
    r("deadZoneWidth", deadZoneWidth);
    r("deadZoneHeight", deadZoneHeight);
    r("groupFit", groupFit);
    r("fitBy", fitBy);
    r("groupFramingSize", groupFramingSize);
    r("maxDollyIn", maxDollyIn);
    r("maxDollyOut", maxDollyOut);
    r("minimumDistance", minimumDistance);
    r("maximumDistance", maximumDistance);
    r("minimumFOV", minimumFOV);
    r("maximumFOV", maximumFOV);
    r("minimumOrthoSize", minimumOrthoSize);
    r("maximumOrthoSize", maximumOrthoSize);
}

void OffsetFollowStage::Apply(CameraView& s, float dt, VirtualCamera& rig) {
    Transform* follow = rig.follow.Get();
    if (!follow) return;
    // The offset is added in world axes, so turning the follow target does not swing the camera
    // round it.
    Vec3 delta = follow->position() + followOffset - s.position;
    s.position += Vec3(CameraDamp(delta.x, xDamping, dt), CameraDamp(delta.y, yDamping, dt),
                       CameraDamp(delta.z, zDamping, dt));
}

void OffsetFollowStage::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("followOffset", followOffset);
    r("xDamping", xDamping);
    r("yDamping", yDamping);
    r("zDamping", zDamping);
}

void AimStage::Apply(CameraView& s, float dt, VirtualCamera& rig) {
    Transform* at = rig.lookAt.Get();
    if (!at) return;
    Vec3 dir = at->position() + trackedObjectOffset - s.position;
    // On top of the target there is no direction to look in, so the rotation is kept.
    if (dir.SqrMagnitude() < 1e-10f) return;
    Quat goal = Quat::LookRotation(dir, Vec3::Up());
    float angle = Quat::Angle(s.rotation, goal);
    // The turn runs along a single arc, so the slower of the two dampings governs both directions.
    float damping = std::max(horizontalDamping, verticalDamping);
    float step = CameraDamp(angle, damping, dt);
    // With 40 degrees to go and a step of 10, Slerp gets 0.25. On a snap the step equals the angle
    // and the ratio is 1. Tiny angles take the goal directly, which avoids dividing by zero.
    s.rotation = angle > 1e-4f ? Quat::Slerp(s.rotation, goal, step / angle) : goal;
}

void AimStage::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("trackedObjectOffset", trackedObjectOffset);
    r("horizontalDamping", horizontalDamping);
    r("verticalDamping", verticalDamping);
}

void LookAtStage::Apply(CameraView& s, float, VirtualCamera& rig) {
    Transform* at = rig.lookAt.Get();
    if (!at) return;
    Vec3 dir = at->position() - s.position;
    if (dir.SqrMagnitude() > 1e-10f) s.rotation = Quat::LookRotation(dir, Vec3::Up());
}

// ---- virtual camera --------------------------------------------------------------------------

VirtualCamera::~VirtualCamera() {
    // Covers a camera destroyed while still registered, which would leave a dangling pointer for
    // Live to read.
    if (registered_) OnDisable();
}

void VirtualCamera::OnEnable() {
    (void)kLateOrder;
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
    enableStamp_ = ++g_enableStamp;
    // The old view may be stale by now, so the first update starts from the transform and snaps.
    previousValid_ = false;
}

void VirtualCamera::OnDisable() {
    if (!registered_) return;
    std::erase(Registry(), this);
    registered_ = false;
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : Registry()) {
        if (!v->isActiveAndEnabled()) continue;
        // Of two cameras with priority 10 and stamps 3 and 5, the one with stamp 5 wins.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->enableStamp_ > best->enableStamp_))
            best = v;
    }
    return best;
}

std::vector<CameraStage*> VirtualCamera::stages() const {
    std::vector<CameraStage*> out = GetComponents<CameraStage>();
    // The sort must be stable to keep component order within each step.
    std::stable_sort(out.begin(), out.end(),
                     [](const CameraStage* a, const CameraStage* b) { return a->step() < b->step(); });
    return out;
}

TargetGroup* VirtualCamera::followGroup() const {
    return follow ? follow->GetComponent<TargetGroup>() : nullptr;
}

void VirtualCamera::LateUpdate() {
    if (!isLive()) {
        // Forgetting the view while not live makes the camera cut to its goal, not glide, when it
        // becomes live again.
        previousValid_ = false;
        return;
    }
    UpdateCamera(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void VirtualCamera::UpdateCamera(float deltaTime) {
    Camera* cam = outputCamera ? outputCamera.Get() : Camera::main();
    // Has to come before the stages run: follow is the group's own transform, and they read its
    // position.
    if (TargetGroup* g = followGroup()) g->MoveToCentre();
    if (!previousValid_) {
        view_.position = transform()->position();
        view_.rotation = transform()->rotation();
        deltaTime = -1.0f;
    }
    // Without a camera the stages still run, with a perspective view and an aspect of 1.
    view_.orthographic = cam ? cam->orthographic : false;
    view_.aspect = cam ? cam->aspect() : 1.0f;
    // The lens field holds what the stages made of it last frame (and what code set since).
    CameraView s = view_;
    s.lens = lens;
    // Placing, then aiming, each in component order; no list is built (this runs every frame).
    for (int kind = 0; kind <= static_cast<int>(CameraStage::Step::Aim); ++kind) {
        const auto& comps = gameObject()->components();
        for (size_t i = 0; i < comps.size(); ++i) {
            auto* stage = dynamic_cast<CameraStage*>(comps[i].get());
            if (!stage || !stage->enabled() || stage->isDestroyPending() ||
                static_cast<int>(stage->step()) != kind)
                continue;
            stage->Apply(s, deltaTime, *this);
        }
    }
    // The next frame is damped from this copy, not from the transform, so outside changes to the
    // transform are overwritten until the next snap.
    view_ = s;
    previousValid_ = true;
    transform()->SetPositionAndRotation(s.position, s.rotation);
    // Keeping the damped lens lets a zoom continue from here next frame.
    lens = s.lens;
    if (!cam) return;
    cam->transform()->SetPositionAndRotation(s.position, s.rotation);
    // The orthographic flag is only read from the camera and never written back.
    cam->fieldOfView = s.lens.fieldOfView;
    cam->orthographicSize = s.lens.orthographicSize;
    cam->nearClipPlane = s.lens.nearClipPlane;
    cam->farClipPlane = s.lens.farClipPlane;
}

// Only the settings are passed on; the view, the registration and the stamp are run-time state.
void VirtualCamera::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("priority", priority);
    r("follow", follow);
    r("lookAt", lookAt);
    r("lens", lens);
    r("outputCamera", outputCamera);
    r("ignoreTimeScale", ignoreTimeScale);
}

}  // namespace engine
