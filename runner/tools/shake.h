// Shakes an object about its rest position: moves to random points on a sphere of the intensity,
// each as long as one frame of unscaled time, until the shake time is spent.
#pragma once

#include <functional>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"

namespace runner::ToolScripts {

class Shake : public engine::Component {
    ENGINE_COMPONENT(Shake, "ToolScripts.Shake")

  public:
    void ShakeTrigger(float time, float intensity, std::function<void()> onCompleteCallback);
    // Endless, until StopShaking.
    void ShakeTrigger(float intensity) { ShakeTrigger(engine::mathf::kInfinity, intensity, nullptr); }
    void UpdateIntensity(float intensity) { _intensity = intensity; }
    void StopShaking();
    bool IsActive() const { return _time > 0.0f; }

  private:
    engine::Routine Shaking();

    engine::RoutineHandle _activeShakeCoroutine;
    bool running_ = false;
    float _time = 0.0f;
    float _intensity = 0.0f;
    engine::Vec3 _defaultPosition;
    std::function<void()> _onCompleteCallback;
};

}  // namespace runner::ToolScripts
