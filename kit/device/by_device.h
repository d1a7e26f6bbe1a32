// Components that pick a normal or a tall-screen variant when they start (DeviceHelper), and the
// Android back key.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace kit {

class ActivateByDevice : public engine::Component {
    ENGINE_COMPONENT(ActivateByDevice, "Kit.ActivateByDevice")
  public:
    std::vector<engine::Ref<engine::GameObject>> normal;
    std::vector<engine::Ref<engine::GameObject>> iphoneXGO;
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

class CanvasScalerByDevice : public engine::Component {
    ENGINE_COMPONENT(CanvasScalerByDevice, "Kit.CanvasScalerByDevice")
  public:
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Vec2 normalRes;
    engine::Vec2 iphoneXRes;
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

class PositionByDevice : public engine::Component {
    ENGINE_COMPONENT(PositionByDevice, "Kit.PositionByDevice")
  public:
    bool isLocal = false;
    engine::Vec3 normalPosition;
    engine::Vec3 iphoneXPosition;
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

class ScaleByDevice : public engine::Component {
    ENGINE_COMPONENT(ScaleByDevice, "Kit.ScaleByDevice")
  public:
    engine::Vec3 normalScale = engine::Vec3::One();
    engine::Vec3 iphoneXScale = engine::Vec3::One();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

// Moves its UI rectangle's anchored position on tall screens only.
class TranslateByDevice : public engine::Component {
    ENGINE_COMPONENT(TranslateByDevice, "Kit.TranslateByDevice")
  public:
    engine::Vec2 iphoneXTranslate;
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

// Holds a rectangle for scenes; does nothing by itself.
class RectTransformPositionByDevice : public engine::Component {
    ENGINE_COMPONENT(RectTransformPositionByDevice, "Kit.RectTransformPositionByDevice")
  public:
    engine::Ref<engine::RectTransform> target;
    void Reflect(engine::Reflector& r) override;
};

// The back key sends the app to the background through the Android activity; it does not quit.
class ApplicationQuitOnBackButton : public engine::Component {
    ENGINE_COMPONENT(ApplicationQuitOnBackButton, "Kit.ApplicationQuitOnBackButton")
  public:
    static constexpr const char* kLogText = "ApplicationQuitOnBackButton : Quit";

  protected:
    void Update() override;
};

// A development frame-rate label: gone as soon as the app plays.
class HUDFps : public engine::Component {
    ENGINE_COMPONENT(HUDFps, "Kit.HUDFps")
  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace kit
