/*
 * Makes tweens that move, turn, scale, punch and shake transforms. Plain moves go through To with
 * a getter and a setter. Punches, shakes and the axis-add rotations go through Progress instead: a
 * start callback stores the starting value in shared memory, and each step writes that start plus
 * an offset worked out from the progress, so errors do not build up. The start callback therefore
 * has to run before the first step. Shortcuts that take a transform refuse null with an empty
 * handle and make the transform the tween's target, while Punch and Shake work on the caller's
 * functions and set no target.
 */
#include "engine/tween/tween_shortcuts.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace engine::tween {

namespace {

// A shortcut on no transform makes no tween (an empty handle) and says so.
bool Check(Transform* t) {
    if (t) return true;
    Log::Error("A tween shortcut was given no transform");
    return false;
}

// Brings an angle into the range above -180 up to and including 180. fmod keeps the sign of its
// input, so both corrections are needed: 270 becomes -90, -270 becomes 90, and -180 becomes 180.
float Angle180(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

Vec3 Euler180(Vec3 e) {
    return {Angle180(e.x), Angle180(e.y), Angle180(e.z)};
}

TweenHandle Targeted(TweenHandle h, Transform* t) {
    h.SetTarget(t);
    return h;
}

// Tweens a whole vector through a getter and setter pair such as Pos and SetPos. The closures
// dereference the Ref untested, relying on the target link to end the tween with the transform.
template <class Get, class Set>
TweenHandle Vec3Tween(Transform* t, Get get, Set set, Vec3 end, float duration) {
    if (!Check(t)) return {};
    Ref<Transform> ref(t);
    return Targeted(
        To<Vec3>([ref, get] { return get(*ref); }, [ref, set](Vec3 v) { set(*ref, v); }, end, duration), t);
}

// Tweens one component of a vector, where axis is 0 for x, 1 for y and 2 for z.
template <class Get, class Set>
TweenHandle AxisTween(Transform* t, Get get, Set set, int axis, float end, float duration) {
    if (!Check(t)) return {};
    Ref<Transform> ref(t);
    return Targeted(To<float>([ref, get, axis] { return get(*ref)[axis]; },
                              [ref, get, set, axis](float v) {
                                  // Reads the vector again at each write and replaces one
                                  // component, so MoveX and MoveY can run on the same transform
                                  // without undoing each other.
                                  Vec3 cur = get(*ref);
                                  cur[axis] = v;
                                  set(*ref, cur);
                              },
                              end, duration),
                    t);
}

// Plain functions in get and set pairs, for world position, local position and local scale, to be
// passed to Vec3Tween and AxisTween.
Vec3 Pos(Transform& t) {
    return t.position();
}
void SetPos(Transform& t, Vec3 v) {
    t.SetPosition(v);
}
Vec3 LPos(Transform& t) {
    return t.localPosition();
}
void SetLPos(Transform& t, Vec3 v) {
    t.SetLocalPosition(v);
}
Vec3 LScale(Transform& t) {
    return t.localScale();
}
void SetLScale(Transform& t, Vec3 v) {
    t.SetLocalScale(v);
}

// The local flag picks which rotation is read and written; mode picks how the way from start to
// end is worked out.
TweenHandle RotateImpl(Transform* t, Vec3 endEuler, float duration, RotateMode mode, bool local) {
    if (!Check(t)) return {};
    Ref<Transform> ref(t);
    auto getRot = [local](Transform& tr) { return local ? tr.localRotation() : tr.rotation(); };
    auto setRot = [local](Transform& tr, Quat q) {
        if (local)
            tr.SetLocalRotation(q);
        else
            tr.SetRotation(q);
    };
    switch (mode) {
        // Works between two orientations, so whole turns are lost: an end of 450 degrees about one
        // axis is the same as 90.
        case RotateMode::Fast:
            return Targeted(
                To<Quat>([ref, getRot] { return getRot(*ref); }, [ref, setRot](Quat q) { setRot(*ref, q); },
                         Quat::Euler(endEuler), duration),
                t);
        // Tweens the Euler angles as plain numbers, so an end of 720 from 0 makes two turns. The
        // start is first brought near zero: a start of 350 reads as -10, and going to 0 turns 10
        // degrees forward instead of 350 back.
        case RotateMode::FastBeyond360:
            return Targeted(
                To<Vec3>([ref, getRot] { return Euler180(getRot(*ref).EulerAngles()); },
                         [ref, setRot](Vec3 e) { setRot(*ref, Quat::Euler(e)); }, endEuler, duration),
                t);
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd: {
            // Shared by the two closures below, which outlive this call: one fills it at the
            // start, the other reads it at each step.
            auto start = std::make_shared<Quat>();
            bool world = mode == RotateMode::WorldAxisAdd;
            return Targeted(Progress(
                                duration,
                                [ref, setRot, start, endEuler, world](float p, int) {
                                    // The turn is measured from the stored start: with an end of
                                    // (0, 360, 0), progress 0.25 gives 90 degrees about y.
                                    // Multiplying on the left turns about the fixed axes of the
                                    // space in use (the parent's when local is set), on the right
                                    // about the object's own axes.
                                    Quat by = Quat::Euler(endEuler * p);
                                    setRot(*ref, world ? by * *start : *start * by);
                                },
                                [ref, getRot, start] { *start = getRot(*ref); }),
                            t);
        }
    }
    // Reached only when mode matches none of the cases above; the caller gets an empty handle.
    return {};
}

// The end is an orientation with no count of turns, so there is no mode to choose.
TweenHandle RotateQuatImpl(Transform* t, Quat end, float duration, bool local) {
    if (!Check(t)) return {};
    Ref<Transform> ref(t);
    if (local)
        return Targeted(To<Quat>([ref] { return ref->localRotation(); },
                                 [ref](Quat q) { ref->SetLocalRotation(q); }, end, duration),
                        t);
    return Targeted(
        To<Quat>([ref] { return ref->rotation(); }, [ref](Quat q) { ref->SetRotation(q); }, end, duration),
        t);
}

// Held in a shared_ptr by the closures of a shake. The points are fixed when the tween is made,
// whereas start is filled in by Shake when the tween starts.
struct ShakePath {
    Vec3 start;
    std::vector<Vec3> points;  // offsets; the last is zero
};

std::vector<Vec3> MakeShakePoints(float duration, Vec3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
    // Here vibrato is points per second, with at least two: 10 over 1.5 seconds gives 15 points,
    // and over 0.1 seconds gives 2 instead of 1. The closing zero is added on top.
    int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    // The mask keeps the low 31 bits, so the seed cannot turn negative in the cast to int.
    Rng rng(static_cast<int>(TweenSystem::Get().NextSeed() & 0x7fffffffu));
    std::vector<Vec3> pts;
    pts.reserve(static_cast<size_t>(count) + 1);
    Vec3 dir = rng.OnUnitSphere();
    for (int i = 0; i < count; ++i) {
        // Scales the offsets down towards the end: of 10 points the first has factor 1, the sixth
        // 0.5 and the last 0.1.
        float f = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        if (i > 0) {
            Vec3 axis = rng.OnUnitSphere();
            float angle = rng.Range(-randomness, randomness);
            // Swings back against the last direction, turned by up to randomness degrees about a
            // random axis. With randomness 0 the shake goes to and fro along one line.
            dir = (Quat::AngleAxis(angle, axis) * (-dir)).Normalized();
            // A direction near zero would make this point and those after it vanish, since each is
            // derived from the last, so a new one is drawn.
            if (dir.SqrMagnitude() < 1e-6f) dir = rng.OnUnitSphere();
        }
        // Strength and fade scale only the stored point; dir keeps its unit length for the next
        // round. A strength of 0 on an axis keeps that axis still.
        pts.push_back(Vec3::Scale(dir, strength) * f);
    }
    // Ends the path on no offset, which brings the transform back to its start.
    pts.push_back(Vec3::Zero());
    return pts;
}

// Finds the offset at progress p by going in straight lines from point to point, with equal time
// for each. With 11 points, p 0.25 gives x 2.75: three quarters of the way from pts[1] to pts[2].
Vec3 SampleShake(const std::vector<Vec3>& pts, float p) {
    if (pts.empty() || p >= 1.0f) return Vec3::Zero();
    // Starts from rest: the first segment leads from no offset to the first point.
    float x = mathf::Clamp01(p) * static_cast<float>(pts.size());
    int i = static_cast<int>(x);
    float f = x - static_cast<float>(i);
    Vec3 a = i == 0 ? Vec3::Zero() : pts[static_cast<size_t>(i - 1)];
    // The min holds the index inside the list.
    Vec3 b = pts[static_cast<size_t>(std::min<size_t>(static_cast<size_t>(i), pts.size() - 1))];
    return a + (b - a) * f;
}

}  // namespace

// A sine with vibrato half-swings, fading linearly to nothing; elasticity scales the swings to the
// negative side, so 0 removes them. With vibrato 10 and elasticity 0.5, p 0.05 gives 0.95 and p
// 0.15 gives -1 * 0.5 * 0.85 = -0.425.
float PunchFactor(float p, int vibrato, float elasticity) {
    // Returns exactly 0 at both ends, so a punch leaves no remainder from the sine. Written as a
    // negated test, it catches NaN as well.
    if (!(p > 0.0f) || p >= 1.0f) return 0.0f;
    // A vibrato below 1 counts as 1, which still gives one outward swing.
    float s = std::sin(p * static_cast<float>(std::max(1, vibrato)) * mathf::kPi);
    if (s < 0.0f) s *= mathf::Clamp01(elasticity);
    return s * (1.0f - p);
}

TweenHandle Move(Transform* t, Vec3 end, float duration) {
    return Vec3Tween(t, Pos, SetPos, end, duration);
}
TweenHandle MoveX(Transform* t, float end, float duration) {
    return AxisTween(t, Pos, SetPos, 0, end, duration);
}
TweenHandle MoveY(Transform* t, float end, float duration) {
    return AxisTween(t, Pos, SetPos, 1, end, duration);
}
TweenHandle MoveZ(Transform* t, float end, float duration) {
    return AxisTween(t, Pos, SetPos, 2, end, duration);
}
TweenHandle LocalMove(Transform* t, Vec3 end, float duration) {
    return Vec3Tween(t, LPos, SetLPos, end, duration);
}
TweenHandle LocalMoveX(Transform* t, float end, float duration) {
    return AxisTween(t, LPos, SetLPos, 0, end, duration);
}
TweenHandle LocalMoveY(Transform* t, float end, float duration) {
    return AxisTween(t, LPos, SetLPos, 1, end, duration);
}
TweenHandle LocalMoveZ(Transform* t, float end, float duration) {
    return AxisTween(t, LPos, SetLPos, 2, end, duration);
}

// The last argument selects world rotation here and local rotation in LocalRotate.
TweenHandle Rotate(Transform* t, Vec3 endEuler, float duration, RotateMode mode) {
    return RotateImpl(t, endEuler, duration, mode, false);
}
TweenHandle LocalRotate(Transform* t, Vec3 endEuler, float duration, RotateMode mode) {
    return RotateImpl(t, endEuler, duration, mode, true);
}
TweenHandle RotateQuaternion(Transform* t, Quat end, float duration) {
    return RotateQuatImpl(t, end, duration, false);
}
TweenHandle LocalRotateQuaternion(Transform* t, Quat end, float duration) {
    return RotateQuatImpl(t, end, duration, true);
}

// The scale shortcuts work on the local scale, so a parent's scale still applies on top.
TweenHandle Scale(Transform* t, Vec3 end, float duration) {
    return Vec3Tween(t, LScale, SetLScale, end, duration);
}
TweenHandle Scale(Transform* t, float end, float duration) {
    return Scale(t, Vec3(end, end, end), duration);
}
TweenHandle ScaleX(Transform* t, float end, float duration) {
    return AxisTween(t, LScale, SetLScale, 0, end, duration);
}
TweenHandle ScaleY(Transform* t, float end, float duration) {
    return AxisTween(t, LScale, SetLScale, 1, end, duration);
}
TweenHandle ScaleZ(Transform* t, float end, float duration) {
    return AxisTween(t, LScale, SetLScale, 2, end, duration);
}

TweenHandle Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, float duration,
                  int vibrato, float elasticity) {
    // Filled by the start callback, so the punch is measured from where the value stands when the
    // tween starts, not when it is made. A punch of 2 at factor 0.95 writes start + 1.9.
    auto start = std::make_shared<Vec3>();
    return Progress(
               duration,
               [start, setter, punch, vibrato, elasticity](float p, int) {
                   setter(*start + punch * PunchFactor(p, vibrato, elasticity));
               },
               [start, getter] { *start = getter(); })
        .SetEase(Ease::Linear);
}

TweenHandle Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration,
                  Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    auto path = std::make_shared<ShakePath>();
    // The random path is drawn once, here, so replaying the same tween follows the same path. The
    // linear ease below leaves the timing to the points, which already carry the fade.
    path->points = MakeShakePoints(duration, strength, vibrato, randomness, fadeOut);
    return Progress(
               duration, [path, setter](float p, int) { setter(path->start + SampleShake(path->points, p)); },
               [path, getter] { path->start = getter(); })
        .SetEase(Ease::Linear);
}

TweenHandle PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(t)) return {};
    Ref<Transform> ref(t);
    // The offset is added to the local position, so the punch points along the parent's axes.
    return Targeted(Punch([ref] { return ref->localPosition(); }, [ref](Vec3 v) { ref->SetLocalPosition(v); },
                          punch, duration, vibrato, elasticity),
                    t);
}
TweenHandle PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(t)) return {};
    Ref<Transform> ref(t);
    return Targeted(Punch([ref] { return ref->localScale(); }, [ref](Vec3 v) { ref->SetLocalScale(v); },
                          punch, duration, vibrato, elasticity),
                    t);
}
TweenHandle PunchRotation(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(t)) return {};
    Ref<Transform> ref(t);
    // Rotations combine by multiplication, so the vector Punch cannot be used; the start is kept
    // as a Quat instead.
    auto start = std::make_shared<Quat>();
    return Targeted(
        Progress(
            duration,
            [ref, start, punch, vibrato, elasticity](float p, int) {
                // Multiplying on the right turns about the object's own axes. A punch of 30
                // degrees on z at factor 0.95 is a turn of 28.5 degrees.
                ref->SetLocalRotation(*start * Quat::Euler(punch * PunchFactor(p, vibrato, elasticity)));
            },
            [ref, start] { *start = ref->localRotation(); })
            .SetEase(Ease::Linear),
        t);
}

TweenHandle ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                          bool fadeOut) {
    if (!Check(t)) return {};
    Ref<Transform> ref(t);
    return Targeted(Shake([ref] { return ref->localPosition(); }, [ref](Vec3 v) { ref->SetLocalPosition(v); },
                          duration, strength, vibrato, randomness, fadeOut),
                    t);
}
TweenHandle ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    // Gives the three axes equal strength. For a shake within a plane, use the vector form with 0
    // on the third axis.
    return ShakePosition(t, duration, Vec3(strength, strength, strength), vibrato, randomness, fadeOut);
}
TweenHandle ShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                          bool fadeOut) {
    if (!Check(t)) return {};
    Ref<Transform> ref(t);
    auto start = std::make_shared<Quat>();
    auto path = std::make_shared<ShakePath>();
    // The same kind of points as for positions, but read as Euler angles, so strength is in
    // degrees for each axis.
    path->points = MakeShakePoints(duration, strength, vibrato, randomness, fadeOut);
    return Targeted(Progress(
                        duration,
                        [ref, start, path](float p, int) {
                            ref->SetLocalRotation(*start * Quat::Euler(SampleShake(path->points, p)));
                        },
                        [ref, start] { *start = ref->localRotation(); })
                        .SetEase(Ease::Linear),
                    t);
}
TweenHandle ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    return ShakeRotation(t, duration, Vec3(strength, strength, strength), vibrato, randomness, fadeOut);
}
TweenHandle ShakeScale(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                       bool fadeOut) {
    if (!Check(t)) return {};
    Ref<Transform> ref(t);
    // Offsets are added to the scale, not multiplied: strength 0.2 on a scale of 1 stays between
    // 0.8 and 1.2 on each axis.
    return Targeted(Shake([ref] { return ref->localScale(); }, [ref](Vec3 v) { ref->SetLocalScale(v); },
                          duration, strength, vibrato, randomness, fadeOut),
                    t);
}

}  // namespace engine::tween
