/*
 * Plays named clips through a growing pool of sources and one separate music source. A sound
 * request checks the player's setting, finds the record by name, takes an inactive pooled object
 * and activates it; that object's own Update switches it off again when the clip is over, which
 * returns it to the pool. The active flag is thus the pool's whole bookkeeping. The music
 * functions act on a single looping source that Awake creates.
 */
#include "main_game/sound/glimva_sound_manager.h"

#include "main_game/data/player_data.h"

namespace Lumora::Sound {

// ---- AudioSourceCtrl ----------------------------------------------------------------------------

engine::AudioSource* AudioSourceCtrl::audioSource() {
    // Looked up on first use and kept, so both template-built and plainly created objects work
    // without wiring.
    if (!_audioSource) {
        _audioSource = GetComponent<engine::AudioSource>();
        // Pooled sources play only when asked; waking up must not replay the last clip.
        if (_audioSource) _audioSource->playOnAwake = false;
    }
    return _audioSource.Get();
}

void AudioSourceCtrl::PlaySound(const GlimvaSoundManagerAudioData& record) {
    engine::AudioSource* src = audioSource();
    if (!src) {
        engine::Log::Error("Pooled audio source without an AudioSource", this);
        return;
    }
    src->clip = record.clip;
    src->volume = record.volume;
    gameObject()->SetName(record.clipName);
    // Activation marks the source as taken for GetSrc, and it comes before Play so that the sound
    // starts on an active object.
    gameObject()->SetActive(true);
    src->Play();
}

bool AudioSourceCtrl::IsDonePlaying() {
    engine::AudioSource* src = audioSource();
    // A missing source counts as done, so Update frees the object instead of leaving it busy for
    // good.
    return !src || !src->isPlaying();
}

void AudioSourceCtrl::Update() {
    if (IsDonePlaying()) StopSound();
}

// ---- GlimvaSoundManager -------------------------------------------------------------------------

void GlimvaSoundManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("audioSourceTemplate", audioSourceTemplate);
    r("musicData", musicData);
    r("clipData", clipData);
}

void GlimvaSoundManager::Awake() {
    audioSources.clear();
    for (int i = 0; i < kPooledSources; ++i) AddSrc();
    // The music source sits on the manager's own object and stays out of audioSources, so GetSrc
    // cannot hand it to a short sound.
    auto* music = gameObject()->AddComponent<engine::AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    musicSource = music;
}

namespace {
GlimvaSoundManagerAudioData Find(const std::vector<GlimvaSoundManagerAudioData>& list,
                                 const std::string& name, const char* warning) {
    for (const auto& d : list) {
        if (engine::text::EqualsIgnoreCase(d.clipName, name)) return d;
    }
    engine::Log::Warning(warning + name);
    return {};
}
}  // namespace

GlimvaSoundManager::AudioData GlimvaSoundManager::GetClipData(const std::string& name) const {
    return Find(clipData, name, "No clipData with name ");
}

GlimvaSoundManager::AudioData GlimvaSoundManager::GetMusicData(const std::string& name) const {
    return Find(musicData, name, "No musicData with name ");
}

AudioSourceCtrl* GlimvaSoundManager::GetSrc() {
    for (auto& src : audioSources) {
        if (src && !src->gameObject()->activeSelf()) return src.Get();
    }
    // All sources are busy, for example on the eleventh overlapping sound with ten pooled; the
    // added one stays in the pool afterwards.
    return AddSrc();
}

AudioSourceCtrl* GlimvaSoundManager::AddSrc() {
    AudioSourceCtrl* src = nullptr;
    if (audioSourceTemplate) {
        src = engine::Instantiate(audioSourceTemplate.Get(), transform(), false);
    } else {
        // No template set: a plain source does the same job.
        auto* go = engine::GameObject::Create("AudioSource");
        go->transform()->SetParent(transform(), false);
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        src = go->AddComponent<AudioSourceCtrl>();
    }
    // A failed instantiation adds nothing to the list; the null travels through GetSrc to
    // PlaySound, which then stays silent.
    if (!src) return nullptr;
    // Inactive means free, so a new source enters the pool ready for the next GetSrc.
    src->gameObject()->SetActive(false);
    audioSources.emplace_back(src);
    return src;
}

void GlimvaSoundManager::PlaySound(const std::string& name) {
    if (!Data::GameDataBase::PlayerData().soundEnabled()) return;
    GlimvaSoundManager* self = Instance();
    if (!self) return;
    AudioData data = self->GetClipData(name);
    if (!data.clip) {
        engine::Log::Warning("No audioclip in clipData: " + data.clipName);
        return;
    }
    if (AudioSourceCtrl* src = self->GetSrc()) src->PlaySound(data);
}

void GlimvaSoundManager::PlayMusic(const std::string& name) {
    if (!Data::GameDataBase::PlayerData().musicEnabled()) return;
    GlimvaSoundManager* self = Instance();
    if (!self || !self->musicSource) return;
    AudioData data = self->GetMusicData(name);
    if (!data.clip) {
        engine::Log::Warning("No audioclip in musicData: " + data.clipName);
        return;
    }
    engine::AudioSource* music = self->musicSource.Get();
    // The old track is stopped before its clip is replaced, so Play starts the new one from its
    // beginning.
    music->Stop();
    music->clip = data.clip;
    music->volume = data.volume;
    music->Play();
}

// The music setting is not consulted here, so a running track can still be stopped after music was
// switched off.
void GlimvaSoundManager::StopMusic() {
    GlimvaSoundManager* self = Instance();
    if (self && self->musicSource) self->musicSource->Stop();
}

void GlimvaSoundManager::TogglePauseMusic(bool pause) {
    GlimvaSoundManager* self = Instance();
    if (!self || !self->musicSource) return;
    if (pause)
        self->musicSource->Pause();
    else
        self->musicSource->UnPause();
}

}  // namespace Lumora::Sound
