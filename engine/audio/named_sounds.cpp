/*
 * Keeps a process-wide table of clips by name and starts a separate game object, with its own
 * source, for a sound played. Play and Play3D both go through StartVoice; the calls that stop,
 * count or mute search the scene for live voice components instead of keeping a list. Clips must
 * be registered before a play call can find them.
 */
#include "engine/audio/named_sounds.h"

#include <map>
#include <set>
#include <vector>

namespace engine {

namespace {

std::map<std::string, AudioClipPtr, std::less<>>& Clips() {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
}

std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> warned;
    return warned;
}

bool gMuted = false;

// The voices are copied into a vector first, so the stop loops can destroy objects while walking
// their own list.
std::vector<NamedSoundVoice*> LiveVoices() {
    std::vector<NamedSoundVoice*> out;
    for (NamedSoundVoice* v : FindObjectsOfType<NamedSoundVoice>()) out.push_back(v);
    return out;
}

AudioSource* StartVoice(std::string_view name, Transform* at, float volume, bool loop) {
    auto it = Clips().find(name);
    // A name registered with a null clip is handled like an unknown one.
    if (it == Clips().end() || !it->second) {
        if (Warned().emplace(name).second) Log::Warning("No sound named: " + std::string(name));
        return nullptr;
    }
    GameObject* go = GameObject::Create("Sound " + std::string(name));
    if (at) {
        go->transform()->SetParent(at, false);
        go->transform()->SetLocalPosition({});
    }
    auto* voice = go->AddComponent<NamedSoundVoice>();
    voice->soundName = std::string(name);
    auto* src = go->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = it->second;
    src->volume = volume;
    src->loop = loop;
    src->mute = gMuted;
    // Play3D with a null transform falls back to a plain 2D sound.
    src->spatialBlend = at ? 1.0f : 0.0f;
    src->Play();
    // The link must be set before the voice's first Update, which destroys the object when source
    // is null.
    voice->source = src;
    return src;
}

}  // namespace

void NamedSounds::Register(std::string name, AudioClipPtr clip) {
    Clips()[std::move(name)] = std::move(clip);
}

bool NamedSounds::IsRegistered(std::string_view name) {
    return Clips().find(name) != Clips().end();
}

AudioSource* NamedSounds::Play(std::string_view name, float volume, bool loop) {
    return StartVoice(name, nullptr, volume, loop);
}

AudioSource* NamedSounds::Play3D(std::string_view name, Transform* at, float volume, bool loop) {
    return StartVoice(name, at, volume, loop);
}

int NamedSounds::Stop(std::string_view name) {
    int n = 0;
    for (NamedSoundVoice* v : LiveVoices()) {
        if (v->soundName != name) continue;
        if (v->source) v->source->Stop();
        Destroy(v->gameObject());
        ++n;
    }
    return n;
}

int NamedSounds::StopAll(const Transform* at) {
    int n = 0;
    // 2D voices are given no parent, so a null argument would otherwise match and stop them.
    if (!at) return 0;
    for (NamedSoundVoice* v : LiveVoices()) {
        if (v->transform()->parent() != at) continue;
        if (v->source) v->source->Stop();
        Destroy(v->gameObject());
        ++n;
    }
    return n;
}

int NamedSounds::PlayingCount(std::string_view name) {
    int n = 0;
    for (NamedSoundVoice* v : LiveVoices())
        if (v->soundName == name && v->source && v->source->isPlaying()) ++n;
    return n;
}

void NamedSounds::MuteAll(bool muted) {
    gMuted = muted;
    for (NamedSoundVoice* v : LiveVoices())
        if (v->source) v->source->mute = muted;
}

bool NamedSounds::muted() {
    return gMuted;
}

void NamedSoundVoice::Update() {
    if (!source || !source->isPlaying()) Destroy(gameObject());
}

}  // namespace engine
