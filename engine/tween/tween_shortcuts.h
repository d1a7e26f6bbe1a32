// Tween shortcuts for transforms, plus punch and shake. Every shortcut targets the object it
// moves, so it stops silently when that object dies.
//
//     engine::tween::LocalRotate(wheel, {0, 0, 720}, 2);    // two full turns, never the short way
//     engine::tween::ShakePosition(t, 0.1f, 0.1f, 10, 90).SetLoops(-1);
//
// Rotation rules: Euler rotations (RotateMode::FastBeyond360, the default) go from the current
// angles, read between -180 and 180 degrees, to the given angles taken literally: 720 turns twice,
// -30 turns back 30 degrees. RotateMode::Fast takes the shortest way to the end rotation;
// the AxisAdd modes rotate by the given angles about world or local axes.
#pragma once

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {

enum class RotateMode { FastBeyond360, Fast, WorldAxisAdd, LocalAxisAdd };

namespace tween {

TweenHandle Move(Transform* t, Vec3 end, float duration);
TweenHandle MoveX(Transform* t, float end, float duration);
TweenHandle MoveY(Transform* t, float end, float duration);
TweenHandle MoveZ(Transform* t, float end, float duration);
TweenHandle LocalMove(Transform* t, Vec3 end, float duration);
TweenHandle LocalMoveX(Transform* t, float end, float duration);
TweenHandle LocalMoveY(Transform* t, float end, float duration);
TweenHandle LocalMoveZ(Transform* t, float end, float duration);

TweenHandle Rotate(Transform* t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::FastBeyond360);
TweenHandle LocalRotate(Transform* t, Vec3 endEuler, float duration,
                        RotateMode mode = RotateMode::FastBeyond360);
// The shortest way to a rotation.
TweenHandle RotateQuaternion(Transform* t, Quat end, float duration);
TweenHandle LocalRotateQuaternion(Transform* t, Quat end, float duration);

TweenHandle Scale(Transform* t, Vec3 end, float duration);
TweenHandle Scale(Transform* t, float end, float duration);
TweenHandle ScaleX(Transform* t, float end, float duration);
TweenHandle ScaleY(Transform* t, float end, float duration);
TweenHandle ScaleZ(Transform* t, float end, float duration);

// Punches swing around the start value and come back to it: `vibrato` half swings, each
// swing smaller; `elasticity` (0..1) scales the swings past the start.
TweenHandle PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
TweenHandle PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
TweenHandle PunchRotation(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

// Shakes visit `vibrato` random points per second around the start (each axis up to its strength;
// `randomness` in degrees bends each new direction away from the opposite of the last one),
// shrinking to nothing when `fadeOut`, and end on the start value.
TweenHandle ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeRotation(Transform* t, float duration, float strength = 90.0f, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeScale(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true);

// The same on any vector value (apply only some axes in the setter, for example).
TweenHandle Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, float duration,
                  int vibrato = 10, float elasticity = 1.0f);
TweenHandle Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration,
                  Vec3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

// The factor a punch applies at progress p (0..1): 0 at both ends.
float PunchFactor(float p, int vibrato, float elasticity);

}  // namespace tween
}  // namespace engine
