// Plays one-shot and looping clips without pre-placed audio sources: each play makes an object
// "Audio: <clip>" with its own source. Kept across scene loads; made on first use through
// GetOrCreateInstance, or placed in a scene with its mixer set.
//
// A non-looping play's object goes after the clip's length in real time: the sound itself plays in
// real time, so it is heard whole at any time scale, 0 (a paused screen) included.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/core/render/camera.h"
#include "kit/singletons/scene_singleton.h"

namespace kit {

class AudioPlayer : public SceneSingleton<AudioPlayer> {
    ENGINE_COMPONENT(AudioPlayer, "Kit.AudioPlayer")
  public:
    static constexpr const char* kVolumeParameter = "SoundVolume";
    static constexpr const char* kObjectPrefix = "Audio: ";
    static constexpr const char* kNullClipError = "Error! AudioClip = null";
    static constexpr const char* kNoCameraError = "Main Camera destroyed !!! Cannot play sound !!!";
    static constexpr const char* kNoMixerError =
        "AudioPlayer has no audio mixer: the sound switch is unchanged";

    std::shared_ptr<engine::AudioMixer> audioMixer;
    engine::AudioMixerGroupPtr soundMixerGroup;

    // At the emitter, as its child; an immediate repeat of the same clip in one frame is dropped
    // (returns null). Looping plays stay until removed.
    engine::AudioSource* Play(const engine::AudioClipPtr& clip, engine::Transform* emitter, float volume,
                              float pitch, bool loop);
    engine::AudioSource* Play(const engine::AudioClipPtr& clip, engine::Transform* emitter,
                              float volume = 1.0f) {
        return Play(clip, emitter, volume, 1.0f, false);
    }
    // At the main camera.
    engine::AudioSource* Play(const engine::AudioClipPtr& clip);
    engine::AudioSource* PlayLoop(const engine::AudioClipPtr& clip);
    // At a point, without a parent or mixer group; repeats are not dropped.
    engine::AudioSource* Play(const engine::AudioClipPtr& clip, engine::Vec3 point, float volume = 1.0f,
                              float pitch = 1.0f);

    // The mixer's "SoundVolume": 0 dB on, -80 dB off.
    void SetVolume(bool on);

    bool OrderDontDestroyOnLoad() const override { return true; }
    engine::Camera* mainCamera() const { return _mainCamera.Get(); }

    void Reflect(engine::Reflector& r) override;

  protected:
    void OnAwake() override;
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode) override;

  private:
    engine::AudioSource* StartSource(engine::GameObject& go, const engine::AudioClipPtr& clip, float volume,
                                     float pitch, engine::AudioMixerGroupPtr group);
    void RemoveAfter(engine::GameObject& go, float realSeconds);

    engine::Ref<engine::Camera> _mainCamera;
    engine::AudioMixerGroupPtr _defaultAudioMixerGroup;
    engine::AudioClipPtr prevClip;
    int prevFrameCount = -1;
};

}  // namespace kit
