// Audio sources and the listener.
//
//     auto* src = go->AddComponent<engine::AudioSource>();
//     src->clip = engine::AudioClip::Load("Audio/Jump");
//     src->Play();                                   // isPlaying() for the clip's length
//     src->PlayOneShot(other, 0.5f);                 // overlaps, does not touch clip or time
//
// Playback follows a simulated clock: real (unscaled) time by default, game time when
// `useScaledTime` is set; the pitch speeds it up. A source plays only while active and enabled
// (otherwise a warning, nothing played); disabling or destroying it stops its sounds.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, "Engine.AudioSource")

  public:
    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays `clip` whenever the source becomes enabled
    AudioMixerGroupPtr outputAudioMixerGroup;
    float spatialBlend = 0.0f;  // 0: 2D, 1: fully positional at the source's transform
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
    // Advance on game time (stalls at time scale 0) instead of real time.
    bool useScaledTime = false;

    void Play();
    // Starts after `delay` seconds on the source's clock; isPlaying() is true from now on.
    void PlayDelayed(float delay);
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    // Stops the clip and every one-shot; time() goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // The clip or a one-shot is sounding (a paused source is not playing).
    bool isPlaying() const;
    // Playback position of the clip in seconds; setting it seeks (or sets where Play starts).
    float time() const;
    void SetTime(float seconds);

    // A temporary object "One shot audio" at the point that plays the clip and removes itself.
    static AudioSource* PlayClipAtPoint(const AudioClipPtr& clip, Vec3 position, float volume = 1.0f);

    void Reflect(Reflector& r) override;
    static void RegisterMethods(MethodTable& m);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;
    uint64_t voice_ = 0;  // the clip's voice, 0 when none
    float pendingTime_ = 0.0f;
};

// The one listener of the scene (on the camera); the global volume and pause are static.
class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener, "Engine.AudioListener")

  public:
    // 0..1, applied on top of every source (except those that ignore it).
    static float volume();
    static void SetVolume(float v);
    // Pauses every source that does not ignore the listener's pause.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
