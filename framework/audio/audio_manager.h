// The scene's sound manager: plays sounds by property, asset, name, sound, command or clip on a
// named audio-source controller or the first active default one, with mute (stored under "Mute"),
// volume layers and scales; and the controllers that apply mute, volume and pitch to their source
// after every frame. A controller that wakes without a manager logs a warning and stays
// unregistered.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "framework/audio/sound.h"

namespace KivAudio {

class AudioSourceController : public engine::Component {
    ENGINE_COMPONENT(AudioSourceController, "KivAudio.AudioSourceController")
  public:
    struct NotAnimatable {
        float baseVolume = 1;
        float basePitch = 1;
        void Reflect(engine::Reflector& r) {
            r("baseVolume", baseVolume);
            r("basePitch", basePitch);
        }
    };

    NotAnimatable notAnimatable;
    float animatedVolumePercent = 1;
    float animatedPitchPercent = 1;
    float volumeScale = 1;
    float pitchScale = 1;
    engine::Ref<engine::AudioSource> audioSource;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("notAnimatable", notAnimatable);
        r("animatedVolumePercent", animatedVolumePercent);
        r("animatedPitchPercent", animatedPitchPercent);
    }

    engine::AudioSource* AudioSource() const { return audioSource.Get(); }
    float VolumeScale() const { return volumeScale; }
    void SetVolumeScale(float v) { volumeScale = v; }
    float PitchScale() const { return pitchScale; }
    void SetPitchScale(float v) { pitchScale = v; }
    bool Valid() const { return isActiveAndEnabled(); }
    bool registered() const { return registered_; }

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    bool registered_ = false;
};

class AudioManager : public engine::Component {
    ENGINE_COMPONENT(AudioManager, "KivAudio.AudioManager")
  public:
    static inline engine::Ref<AudioManager> instance;
    static constexpr const char* lastLaunchMuteSaveKey = "Mute";

    std::vector<engine::Ref<AudioSourceController>> defaultSoundAudioSources;
    std::vector<std::shared_ptr<SoundAsset>> soundAssetsCallableByName;
    std::map<std::string, Sound*> soundByName;
    std::map<std::string, engine::Ref<AudioSourceController>> audioSourceByNames;
    bool mute = false;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("defaultSoundAudioSources", defaultSoundAudioSources);
    }

    static AudioManager* Instance();
    bool Mute() const { return mute; }
    // Also stores the choice.
    void SetMute(bool m);

    void PlaySound(const SoundProperty& property, float volumeFactor = 1);
    void PlaySound(SoundAsset* asset, float volumeFactor = 1);
    void PlaySound(const std::string& soundName, float volumeFactor = 1);
    void PlaySound(Sound& sound, float volumeFactor = 1);
    void PlaySound(const PlaySoundCommand& command, float volumeFactor = 1);
    void PlaySound(const engine::AudioClipPtr& clip, AudioSourceController* controller,
                   float volumeFactor = 1);
    void PlaySound(const engine::AudioClipPtr& clip, engine::AudioSource* source, float volumeFactor = 1);
    void PlaySound(const engine::AudioClipPtr& clip, float volumeFactor = 1) {
        PlaySound(clip, static_cast<AudioSourceController*>(nullptr), volumeFactor);
    }
    void SetAndPlaySound(AudioSourceController* controller, const engine::AudioClipPtr& clip,
                         float volumeScale, bool loop, float pitch);

    void Register(AudioSourceController& controller);
    void Unregister(AudioSourceController& controller);
    // The first default controller that is active and enabled; none logs a warning.
    AudioSourceController* MainActiveAudioSourceController();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

// Plays its sound when the UI button or the touch button of its object is clicked.
class PlaySoundOnClick : public engine::Component {
    ENGINE_COMPONENT(PlaySoundOnClick, "KivAudio.PlaySoundOnClick")
  public:
    SoundProperty sound;
    engine::Ref<engine::Component> button;     // the UI button, when there is one
    engine::Ref<engine::Component> kivButton;  // the touch button, when there is one

    void OnClick();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::EventToken uiToken_, touchToken_;
};

// Plays from animation events, or once each time the animated flag `playSound` becomes true.
class AnimationEvent_PlaySound : public engine::Component {
    ENGINE_COMPONENT(AnimationEvent_PlaySound, "KivAudio.AnimationEvent_PlaySound")
  public:
    enum class EPlayFilter { None = 0, DontPlayInReverse = 1, PlayOnlyInReverse = 2 };

    bool playSound = false;
    SoundProperty sound;
    EPlayFilter playFilter = EPlayFilter::None;
    engine::Ref<engine::Component> animator;
    bool soundPlayed = false;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("playSound", playSound);
        r("playFilter", playFilter);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("PlaySound", &AnimationEvent_PlaySound::PlaySound);
        m.Add("PlaySoundByName", &AnimationEvent_PlaySound::PlaySoundByName);
    }

    void PlaySound();
    void PlaySoundByName(const std::string& name);
    void PlaySoundByAsset(SoundAsset* asset);
    bool FilterAllows() const;

  protected:
    void Awake() override;
    void OnEnable() override {
        playSound = false;
        soundPlayed = false;
    }
    void Update() override;
};

// Made on a previewed source's object; removes that object once the source stops.
class Editor_PreviewSoundController : public engine::Component {
    ENGINE_COMPONENT(Editor_PreviewSoundController, "KivAudio.Editor_PreviewSoundController")
  public:
    engine::Ref<engine::AudioSource> watchedAudioSource;

  protected:
    void Update() override {
        if (!watchedAudioSource || !watchedAudioSource->isPlaying()) engine::Destroy(gameObject());
    }
};

}  // namespace KivAudio
