// A full-screen image that fades out from black when the scene starts, and fades in on request
// (raising onFadeIn once it is opaque).
#pragma once

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "kit/singletons/scene_singleton.h"

namespace kit {

class ScreenFader : public SceneSingleton<ScreenFader> {
    ENGINE_COMPONENT(ScreenFader, "Kit.ScreenFader")
  public:
    engine::Ref<engine::Canvas> renderingCanvas;
    // Alpha per second, times ten.
    float FadeSpeed = 10.0f;
    engine::Ref<engine::Image> target;
    bool isFadeOut = true;
    float currentAlpha = 1.0f;
    engine::SceneEvent<> onFadeIn;

    void StartFadeOut();
    void StartFadeIn();
    void SetAlpha(float alpha);
    void SetActiveRenderer(bool active);

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace kit
