// The UI click sound: USoundManager holds it, USoundOnClick plays it for the button beside it, and
// AudioPlayerTask plays a clip when its object starts.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/ui/selectable.h"
#include "kit/singletons/scene_singleton.h"

namespace kit {

class USoundManager : public SceneSingleton<USoundManager> {
    ENGINE_COMPONENT(USoundManager, "Kit.USoundManager")
  public:
    // The kit's own click, used while the scene sets none.
    static constexpr const char* kDefaultClickPath = "Audio/Kit/Click";

    engine::AudioClipPtr buttonSound;
    void Reflect(engine::Reflector& r) override;

  protected:
    void OnAwake() override;
};

class USoundOnClick : public engine::Component {
    ENGINE_COMPONENT(USoundOnClick, "Kit.USoundOnClick")
  public:
    static constexpr const char* kMissingButton = "Missing Button script on ";

    engine::Ref<engine::Button> _button;

  protected:
    void Awake() override;

  private:
    void PlayClick();
};

class AudioPlayerTask : public engine::Component {
    ENGINE_COMPONENT(AudioPlayerTask, "Kit.AudioPlayerTask")
  public:
    engine::AudioClipPtr targetClip;
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

}  // namespace kit
