/*
 * Runs one shake at a time: each request overwrites shakeTime, _targetTime and shakePower, and
 * Update turns them into a random offset around the position stored by Start. Big requests set
 * isDoingBigShake, which makes small ones drop out until Update finds the time used up.
 */
#include "kit/components/camera_shake.h"

#include <cmath>

namespace kit {

void CameraShake::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("camTransform", camTransform);
    r("shakePower", shakePower);
    r("decreaseFactor", decreaseFactor);
    r("smallShakePower", smallShakePower);
    r("smallShakeDuration", smallShakeDuration);
    r("feverShakePower", feverShakePower);
    r("feverShakeDuration", feverShakeDuration);
    r("failShakePower", failShakePower);
    r("failShakeDuration", failShakeDuration);
}

void CameraShake::RegisterMethods(engine::MethodTable& m) {
    m.Add("PlayDragonShakeBig", &CameraShake::PlayDragonShakeBig);
    m.Add("PlayDragonShakeMedium", &CameraShake::PlayDragonShakeMedium);
    m.Add("PlayDragonShakeSmall", &CameraShake::PlayDragonShakeSmall);
    m.Add("PlaySmallShake", &CameraShake::PlaySmallShake);
    m.Add("PlayFeverShake", &CameraShake::PlayFeverShake);
    m.Add("PlayPerfectShake", &CameraShake::PlayPerfectShake);
    m.Add("PlayFailShake", &CameraShake::PlayFailShake);
    m.Add("PlayDragonShake", &CameraShake::PlayDragonShake);
}

void CameraShake::Start() {
    if (!camTransform) camTransform = transform();
    // Taken once; Update pulls the transform back here, so other code that moves its local
    // position is overridden.
    originalPos = camTransform->localPosition();
}

void CameraShake::FixedUpdate() {
    _instance = this;
}

void CameraShake::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Vec3 goal = originalPos;
    // The test of _targetTime also guards the division below.
    if (shakeTime > 0.0f && _targetTime > 0.0f) {
        // Strength falls with the remaining time to the power 1.5, and longer shakes start
        // stronger. Power 0.7 over 4 seconds reaches up to 0.7 * 2 * 4 / 4 = 1.4 at first and
        // about 0.5 with 2 seconds left.
        goal = originalPos + engine::Random::InsideUnitSphere() * shakePower * std::sqrt(shakeTime) *
                                 shakeTime / _targetTime;
        shakeTime -= dt * decreaseFactor;
    } else {
        shakeTime = 0.0f;
        isDoingBigShake = false;
    }
    // Following the goal by a share, a third per frame at 60 frames per second, softens the jitter
    // and lets the camera glide back after the shake.
    camTransform->SetLocalPosition(engine::Vec3::Lerp(camTransform->localPosition(), goal, dt * kFollowRate));
}

// Power comes first here but time first in BigShake and SmallShake; both are floats, so the
// compiler accepts swapped arguments.
void CameraShake::OrderShake(float power, float time) {
    _targetTime = shakeTime = time;
    shakePower = power;
}

void CameraShake::BigShake(float time, float power) {
    isDoingBigShake = true;
    OrderShake(power, time);
}

void CameraShake::SmallShake(float time, float power) {
    // The request is dropped, not queued.
    if (isDoingBigShake) return;
    OrderShake(power, time);
}

void CameraShake::PlayDragonShakeBig() {
    BigShake(2.0f, 1.0f);
}
void CameraShake::PlayDragonShakeMedium() {
    BigShake(4.0f, 0.7f);
}
void CameraShake::PlayDragonShakeSmall() {
    BigShake(4.0f, 0.2f);
}
void CameraShake::PlaySmallShake() {
    SmallShake(smallShakeDuration, smallShakePower);
}
void CameraShake::PlayFeverShake() {
    SmallShake(feverShakeDuration, feverShakePower);
}
void CameraShake::PlayPerfectShake() {
    SmallShake(0.73f, 2.0f);
}
void CameraShake::PlayFailShake() {
    BigShake(failShakeDuration, failShakePower);
}

void CameraShake::PlayDragonShake() {
    PlayDragonShakeMedium();
    // The big preset replaces what is left of the medium one. The string has to stay the same as
    // the name in RegisterMethods.
    Invoke("PlayDragonShakeBig", kDragonBigDelay);
}

}  // namespace kit
