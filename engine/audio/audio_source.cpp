/*
 * Turns play, pause, stop and seek requests on a component into calls on AudioSystem, which holds
 * the voices and their positions. The source keeps just the id of its clip's voice and a start
 * position for the next play; one-shots get a voice whose id is not kept, so they can overlap.
 * Stopping and pausing go by source and reach both kinds. The listener functions at the end
 * forward to state in AudioSystem and need no listener component.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source", this);
        return;
    }
    auto& audio = AudioSystem::Get();
    if (voice_) audio.StopVoice(voice_);
    voice_ = 0;
    // The start position serves one play: it is cleared even when there is no clip, so the next
    // Play begins at 0 unless SetTime is called again.
    float start = pendingTime_;
    pendingTime_ = 0.0f;
    if (!clip) return;
    voice_ = audio.StartVoice(*this, clip, 1.0f, false, start, 0.0f);
}

void AudioSource::PlayDelayed(float delay) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source", this);
        return;
    }
    auto& audio = AudioSystem::Get();
    if (voice_) audio.StopVoice(voice_);
    voice_ = 0;
    float start = pendingTime_;
    pendingTime_ = 0.0f;
    if (!clip) return;
    voice_ = audio.StartVoice(*this, clip, 1.0f, false, start, std::max(0.0f, delay));
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Error("PlayOneShot was called with a null AudioClip.", this);
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source", this);
        return;
    }
    AudioSystem::Get().StartVoice(*this, oneShot, volumeScale, true, 0.0f, 0.0f);
}

// The running check comes first because AudioSystem::Get() goes through the engine, and a source
// can be torn down after the run has ended.
void AudioSource::Stop() {
    if (!Engine::isRunning()) return;
    AudioSystem::Get().StopVoicesOf(*this);
    voice_ = 0;
    pendingTime_ = 0.0f;
}

void AudioSource::Pause() {
    AudioSystem::Get().PauseVoicesOf(*this, true);
}
void AudioSource::UnPause() {
    AudioSystem::Get().PauseVoicesOf(*this, false);
}

bool AudioSource::isPlaying() const {
    return Engine::isRunning() && AudioSystem::Get().AnyVoicePlaying(*this);
}

// A paused voice is not playing but still has a position above 0, so both are tested. Once the
// voice has ended and been dropped, both tests fail and the pending start is returned.
float AudioSource::time() const {
    if (voice_ && Engine::isRunning()) {
        auto& audio = AudioSystem::Get();
        if (audio.IsVoicePlaying(voice_) || audio.VoicePosition(voice_) > 0.0f)
            return audio.VoicePosition(voice_);
    }
    return pendingTime_;
}

void AudioSource::SetTime(float seconds) {
    float len = clip ? clip->length() : 0.0f;
    // Without a clip the range is 0 to 0. With a 3 second clip, a request for 5 gives 3.
    seconds = std::clamp(seconds, 0.0f, std::max(0.0f, len));
    auto& audio = AudioSystem::Get();
    if (voice_ && audio.IsVoicePlaying(voice_))
        audio.SeekVoice(voice_, seconds);
    else
        pendingTime_ = seconds;
}

AudioSource* AudioSource::PlayClipAtPoint(const AudioClipPtr& clip, Vec3 position, float volume) {
    if (!clip) {
        Log::Error("PlayClipAtPoint was called with a null AudioClip.");
        return nullptr;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* src = go->AddComponent<AudioSource>();
    // OnEnable plays when playOnAwake and a clip are both set, so the flag is cleared before the
    // clip is assigned and the explicit Play is the one start.
    src->playOnAwake = false;
    src->clip = clip;
    src->volume = volume;
    src->spatialBlend = 1.0f;
    src->Play();
    Destroy(go, clip->length());
    return src;
}

void AudioSource::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("clip", clip);
    r("volume", volume);
    r("pitch", pitch);
    r("loop", loop);
    r("mute", mute);
    r("playOnAwake", playOnAwake);
    r("outputAudioMixerGroup", outputAudioMixerGroup);
    r("spatialBlend", spatialBlend);
    r("minDistance", minDistance);
    r("maxDistance", maxDistance);
    r("ignoreListenerPause", ignoreListenerPause);
    r("ignoreListenerVolume", ignoreListenerVolume);
    r("useScaledTime", useScaledTime);
}

void AudioSource::RegisterMethods(MethodTable& m) {
    m.Add("Play", &AudioSource::Play);
    m.Add("Stop", &AudioSource::Stop);
    m.Add("Pause", &AudioSource::Pause);
    m.Add("UnPause", &AudioSource::UnPause);
    m.Add("PlayDelayed", &AudioSource::PlayDelayed);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// Unlike Stop, this keeps pendingTime_, so a position set beforehand still applies to the next
// play.
void AudioSource::OnDisable() {
    if (!Engine::isRunning()) return;
    AudioSystem::Get().StopVoicesOf(*this);
    voice_ = 0;
}

void AudioSource::OnDestroy() {
    if (!Engine::isRunning()) return;
    AudioSystem::Get().StopVoicesOf(*this);
    voice_ = 0;
}

float AudioListener::volume() {
    return AudioSystem::Get().listenerVolume();
}
void AudioListener::SetVolume(float v) {
    AudioSystem::Get().SetListenerVolume(v);
}
bool AudioListener::pause() {
    return AudioSystem::Get().listenerPaused();
}
void AudioListener::SetPause(bool paused) {
    AudioSystem::Get().SetListenerPaused(paused);
}

}  // namespace engine
