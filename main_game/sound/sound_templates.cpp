/*
 * Registers the builders for the pooled source, the sound manager and the arpeggio player. The
 * manager's builder fills its clip list from the arpeggio's notes and from GameSoundNames, and its
 * lookup by name later serves both PlaySound and the chords set here. A sound name therefore has
 * to be in one of those two lists to be heard.
 */
#include "main_game/sound/sound_templates.h"

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "main_game/sound/arpeggio_player.h"
#include "main_game/sound/glimva_sound_manager.h"

namespace Lumora::Sound {

const std::vector<std::string>& GameSoundNames() {
    static const std::vector<std::string> names{SoundNames::PopupOpen,
                                                SoundNames::PopupClose,
                                                "Spawn",
                                                "Jump",
                                                "JumpTwice",
                                                "SpringShoes",
                                                "CantJump",
                                                "Land",
                                                "MetalBoots",
                                                "MagicAura",
                                                "Death",
                                                "CollectStar",
                                                "WinnerJingle",
                                                "MenuClick"};
    return names;
}

void RegisterSoundTemplates() {
    // The manager's builder loads this template by its path, so it is registered ahead of it.
    engine::Prefabs::Register(kPooledSourceTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::AudioSource>()->playOnAwake = false;
        root.AddComponent<AudioSourceCtrl>();
    });

    engine::Prefabs::Register("Singletons/GlimvaSoundManager", [](engine::GameObject& root) {
        auto* m = root.AddComponent<GlimvaSoundManager>();
        m->audioSourceTemplate = engine::Prefabs::Load<AudioSourceCtrl>(kPooledSourceTemplate);
        auto clip = [](const std::string& name) { return engine::AudioClip::Load(kAudioFolder + name); };
        for (const std::string& note : SoundNames::allIds) {
            // allIds begins with an empty entry and also holds the two popup sounds. Those come in
            // through GameSoundNames at full volume; without this test they would be listed here
            // first at 0.7, and the lookup returns the first match.
            if (!note.empty() && note != SoundNames::PopupOpen && note != SoundNames::PopupClose)
                m->clipData.push_back({note, clip(note), 0.7f});
        }
        for (const std::string& name : GameSoundNames()) m->clipData.push_back({name, clip(name), 1.0f});
        m->musicData.push_back({MusicNames::BGMusic, clip(MusicNames::BGMusic), 0.5f});
    });

    // The music holds C, Am, F and G for equal spans; each chord's notes follow it.
    engine::Prefabs::Register("Singletons/ArpeggioPlayer", [](engine::GameObject& root) {
        auto* a = root.AddComponent<Data::ArpeggioPlayer>();
        // The order is the order in time: each chord covers a quarter of the track. The chords may
        // differ in length, as F does with three notes.
        a->chords = {{"C", {SoundNames::C4, SoundNames::E4, SoundNames::G4, SoundNames::C5}},
                     {"Am", {SoundNames::A3, SoundNames::C4, SoundNames::E4, SoundNames::A4}},
                     {"F", {SoundNames::F4, SoundNames::A4, SoundNames::C5}},
                     {"G", {SoundNames::G3, SoundNames::B3, SoundNames::D4, SoundNames::G4}}};
        // Used when useChords is false; it is true by default.
        a->notes = {SoundNames::C4, SoundNames::D4, SoundNames::E4,
                    SoundNames::G4, SoundNames::A4, SoundNames::C5};
    });
}

}  // namespace Lumora::Sound
