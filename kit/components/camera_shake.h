// Shakes the camera's local position with a strength that fades with the remaining time. Big
// shakes (the dragon presets and the fail shake) are not interrupted by the small ones.
#pragma once

#include "engine/core/core.h"

namespace kit {

class CameraShake : public engine::Component {
    ENGINE_COMPONENT(CameraShake, "Kit.CameraShake")
  public:
    static constexpr float kFollowRate = 20.0f;
    static constexpr float kDragonBigDelay = 0.8f;

    engine::Ref<engine::Transform> camTransform;  // own transform when unset
    engine::Vec3 originalPos;
    float shakeTime = 0.0f;
    float _targetTime = 0.0f;
    float shakePower = 0.7f;
    float decreaseFactor = 1.0f;
    float smallShakePower = 0.2f;
    float smallShakeDuration = 0.1f;
    float feverShakePower = 0.4f;
    float feverShakeDuration = 0.4f;
    float failShakePower = 0.5f;
    float failShakeDuration = 0.5f;
    bool isDoingBigShake = false;

    // The shake that ran the last physics step.
    static CameraShake* GetInstance() { return _instance.Get(); }

    void OrderShake(float power, float time);
    void PlayDragonShakeBig();
    void PlayDragonShakeMedium();
    void PlayDragonShakeSmall();
    void PlaySmallShake();
    void PlayFeverShake();
    void PlayPerfectShake();
    void PlayFailShake();
    // The medium preset now, the big one a moment later.
    void PlayDragonShake();

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

  protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    void BigShake(float time, float power);
    void SmallShake(float time, float power);

    static inline engine::Ref<CameraShake> _instance;
};

}  // namespace kit
