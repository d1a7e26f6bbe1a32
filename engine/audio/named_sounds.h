// Sounds by name: a game registers its clips under names once, then plays them by name, in 2D or
// tied to a transform (the voice follows it and goes with it), stops them by name or by the
// transform they are tied to, and mutes every voice it plays. Each voice is an object of its own
// that removes itself when its clip has ended.
//
//     engine::NamedSounds::Register("bottle_jump", engine::AudioClip::Load("Audio/Bottle/bottle_jump"));
//     engine::NamedSounds::Play("bottle_jump");
//     engine::NamedSounds::Play3D("ventilator", fan->transform(), 1.0f, /*loop=*/true);
//     engine::NamedSounds::StopAll(fan->transform());
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"

namespace engine {

class NamedSounds {
  public:
    // Registering a name again replaces its clip (per process, like the scene registry).
    static void Register(std::string name, AudioClipPtr clip);
    static bool IsRegistered(std::string_view name);

    // The voice's source, or null for an unknown name (a warning, once per name).
    static AudioSource* Play(std::string_view name, float volume = 1.0f, bool loop = false);
    static AudioSource* Play3D(std::string_view name, Transform* at, float volume = 1.0f, bool loop = false);
    // Every voice of the name / every voice tied to the transform.
    static int Stop(std::string_view name);
    static int StopAll(const Transform* at);
    // Voices of the name that are still sounding.
    static int PlayingCount(std::string_view name);

    // Mutes (or unmutes) every voice, those playing and those to come.
    static void MuteAll(bool muted);
    static bool muted();
};

// The object of one voice: removes itself once its source has stopped.
class NamedSoundVoice : public Component {
    ENGINE_COMPONENT(NamedSoundVoice, "Engine.NamedSoundVoice")
  public:
    std::string soundName;
    Ref<AudioSource> source;

  protected:
    void Update() override;
};

}  // namespace engine
