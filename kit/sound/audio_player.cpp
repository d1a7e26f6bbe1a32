/*
 * Gives each accepted play its own game object and audio source, so sounds can overlap. The
 * clip-only overloads take the main camera as emitter and hand over to the full emitter overload,
 * which drops same-frame repeats; the point overload works alone, outside that check. Both set up
 * the source through StartSource and leave timed removal to RemoveAfter. OnAwake has to run before
 * an emitter play, since it records the mixer group those plays use.
 */
#include "kit/sound/audio_player.h"

#include "kit/utils/extensions.h"

namespace kit {

namespace {
// The object may be destroyed by something else during the wait, so the Ref is tested again
// afterwards.
engine::Routine DestroyAfterRealtime(engine::Ref<engine::GameObject> go, float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    if (go) engine::Destroy(go.Get());
}
}  // namespace

void AudioPlayer::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("audioMixer", audioMixer);
    r("soundMixerGroup", soundMixerGroup);
}

void AudioPlayer::OnAwake() {
    _mainCamera = engine::Camera::main();
    // Emitter plays read this copy, so a later change to soundMixerGroup does not reach them.
    _defaultAudioMixerGroup = soundMixerGroup;
}

void AudioPlayer::OnSceneLoaded(engine::Scene*, engine::LoadSceneMode) {
    // The player outlives scene loads but the old scene's camera may not, so the reference is
    // renewed.
    _mainCamera = engine::Camera::main();
}

engine::AudioSource* AudioPlayer::StartSource(engine::GameObject& go, const engine::AudioClipPtr& clip,
                                              float volume, float pitch, engine::AudioMixerGroupPtr group) {
    auto* source = go.AddComponent<engine::AudioSource>();
    // Playback waits for the caller's Play(), which lets the emitter overload set loop first.
    source->playOnAwake = false;
    source->clip = clip;
    source->volume = volume;
    source->pitch = pitch;
    source->outputAudioMixerGroup = std::move(group);
    return source;
}

void AudioPlayer::RemoveAfter(engine::GameObject& go, float realSeconds) {
    StartRoutine(DestroyAfterRealtime(engine::Ref<engine::GameObject>(&go), realSeconds));
}

engine::AudioSource* AudioPlayer::Play(const engine::AudioClipPtr& clip, engine::Transform* emitter,
                                       float volume, float pitch, bool loop) {
    if (!clip) {
        engine::Log::Error(kNullClipError, this);
        return nullptr;
    }
    if (!emitter) engine::detail::ThrowNullReference("Transform");
    const int frame = engine::Time::frameCount();
    // Just the last accepted clip is remembered: A, A in one frame gives one source, while A, B, A
    // gives three.
    if (frame == prevFrameCount && clip == prevClip) return nullptr;
    prevFrameCount = frame;
    prevClip = clip;

    auto* go = engine::GameObject::Create(kObjectPrefix + clip->name());
    go->transform()->SetPosition(emitter->position());
    go->transform()->SetParent(emitter, true);
    auto* source = StartSource(*go, clip, volume, pitch, _defaultAudioMixerGroup);
    source->loop = loop;
    source->Play();
    if (!loop) RemoveAfter(*go, clip->length());
    return source;
}

engine::AudioSource* AudioPlayer::Play(const engine::AudioClipPtr& clip) {
    if (!_mainCamera) {
        engine::Log::Error(kNoCameraError, this);
        return nullptr;
    }
    return Play(clip, _mainCamera->transform(), 1.0f, 1.0f, false);
}

engine::AudioSource* AudioPlayer::PlayLoop(const engine::AudioClipPtr& clip) {
    // Picks up a camera that appeared after the last scene load.
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    if (!_mainCamera) {
        engine::Log::Error(kNoCameraError, this);
        return nullptr;
    }
    return Play(clip, _mainCamera->transform(), 1.0f, 1.0f, true);
}

engine::AudioSource* AudioPlayer::Play(const engine::AudioClipPtr& clip, engine::Vec3 point, float volume,
                                       float pitch) {
    if (!clip) {
        engine::Log::Error(kNullClipError, this);
        return nullptr;
    }
    auto* go = engine::GameObject::Create(kObjectPrefix + clip->name());
    go->transform()->SetPosition(point);
    auto* source = StartSource(*go, clip, volume, pitch, nullptr);
    source->Play();
    RemoveAfter(*go, clip->length());
    return source;
}

void AudioPlayer::SetVolume(bool on) {
    if (!audioMixer) {
        engine::Log::Error(kNoMixerError, this);
        return;
    }
    Extensions::EnableAudio(*audioMixer, kVolumeParameter, on);
}

}  // namespace kit
