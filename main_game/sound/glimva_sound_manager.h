// Short sounds by name on a small pool of reusable audio sources, and one looping music track on
// a source of its own. Both obey the sound and music switches of the player record.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "main_game/flow/singletons.h"

namespace Lumora::Sound {

struct SoundNames {
    static inline const std::string G3 = "G3", A3 = "A3", B3 = "B3", C4 = "C4", D4 = "D4", E4 = "E4",
                                    F4 = "F4", G4 = "G4", A4 = "A4", B4 = "B4", C5 = "C5", D5 = "D5",
                                    E5 = "E5", G5 = "G5", PopupOpen = "PopupOpen", PopupClose = "PopupClose";
    static inline const std::vector<std::string> allIds{"", G3, A3, B3, C4, D4, E4,        F4,        G4,
                                                        A4, B4, C5, D5, E5, G5, PopupOpen, PopupClose};
};

struct MusicNames {
    static inline const std::string BGMusic = "BGMusic";
    static inline const std::vector<std::string> allIds{"", BGMusic};
};

// A clip by name, as set on the manager's template.
struct GlimvaSoundManagerAudioData {
    std::string clipName;
    engine::AudioClipPtr clip;
    float volume = 1.0f;
    void Reflect(engine::Reflector& r) {
        r("clipName", clipName);
        r("clip", clip);
        r("volume", volume);
    }
};

// One pooled source: free while its object is inactive, busy from PlaySound until the frame
// after its clip ends.
class AudioSourceCtrl : public engine::Component {
    ENGINE_COMPONENT(AudioSourceCtrl, "Lumora.Sound.AudioSourceCtrl")

  public:
    // Plays the record's clip at its volume; the object takes the clip's name while it plays.
    void PlaySound(const GlimvaSoundManagerAudioData& record);
    bool IsDonePlaying();
    void StopSound() { gameObject()->SetActive(false); }

    engine::AudioSource* audioSource();

  protected:
    void Update() override;

  private:
    engine::Ref<engine::AudioSource> _audioSource;
};

class GlimvaSoundManager : public Singletons::SingletonLoad<GlimvaSoundManager> {
    ENGINE_COMPONENT(GlimvaSoundManager, "Lumora.Sound.GlimvaSoundManager")

  public:
    using AudioData = GlimvaSoundManagerAudioData;

    static constexpr int kPooledSources = 10;

    engine::Ref<AudioSourceCtrl> audioSourceTemplate;
    std::vector<AudioData> musicData;
    std::vector<AudioData> clipData;
    // Built when the manager wakes.
    std::vector<engine::Ref<AudioSourceCtrl>> audioSources;
    engine::Ref<engine::AudioSource> musicSource;

    void Reflect(engine::Reflector& r) override;

    // Nothing while sound is off; otherwise the clip registered under `name` (case ignored) on
    // a free source.
    static void PlaySound(const std::string& name);
    // Nothing while music is off; otherwise the track from its beginning.
    static void PlayMusic(const std::string& name);
    static void StopMusic();
    static void TogglePauseMusic(bool pause);

    // The first record of that name (case ignored); without one a warning and a record with no
    // clip.
    AudioData GetClipData(const std::string& name) const;
    AudioData GetMusicData(const std::string& name) const;
    // The first free source, or a new one.
    AudioSourceCtrl* GetSrc();
    AudioSourceCtrl* AddSrc();

  protected:
    // Builds the sources instead of the single-instance registration: the instance is whatever
    // Instance finds or loads, and a second manager object is left alone.
    void Awake() override;
};

}  // namespace Lumora::Sound
