// Sounds described by data: play commands, volume layers, sequences of clips played in order,
// shuffled or at random (from a seedable generator), the assets that hold them and the property
// that names a sound by asset or by name. Assets and layers load from JSON resources: a layer
// names its parent layer's resource, a sequence its entries' clips and layers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"

namespace KivAudio {

class SoundAsset;

// A volume that multiplies its parent's, up the chain.
class SoundLayer {
  public:
    std::string name;
    std::shared_ptr<SoundLayer> parent;
    float volume = 1;

    float Volume() const;
    // The layer of a JSON resource {"volume": v, "parent": "<path>"}, cached per path.
    static std::shared_ptr<SoundLayer> Load(std::string_view path);
};

struct PlaySoundCommand {
    engine::AudioClipPtr audioClip;
    float volume = 1;
    bool setAndPlay = false;
    std::string audioSourceName;
    bool loop = false;
    float pitch = 1;
    std::shared_ptr<SoundLayer> soundlayer;
    // Not owned: assets are held by their cache or their scene, and may fall back on each other.
    std::weak_ptr<SoundAsset> fallbackSoundAsset;

    float Volume() const { return soundlayer ? volume * soundlayer->Volume() : volume; }
    void Clear() { *this = PlaySoundCommand{}; }
};

class Sound {
  public:
    virtual ~Sound() = default;
    PlaySoundCommand playSoundCommand;

    virtual void UpdatePlaySoundCommand(PlaySoundCommand& command) = 0;
    // Fills the sound's own command for the next play; valid until the sound plays again.
    PlaySoundCommand& NextPlaySoundCommand() {
        UpdatePlaySoundCommand(playSoundCommand);
        return playSoundCommand;
    }
    PlaySoundCommand& LastPlaySoundCommand() { return playSoundCommand; }
};

enum class ESoundSequenceType { Sequential = 0, Shuffle = 1, Random = 2 };

class SoundSequence : public Sound {
  public:
    struct SoundProperty {
        PlaySoundCommand sound;
    };

    ESoundSequenceType sequenceType = ESoundSequenceType::Sequential;
    std::vector<SoundProperty> sounds{SoundProperty{}};
    std::string audioSourceName;
    float masterVolume = 1;
    std::shared_ptr<SoundLayer> soundLayer;
    int currentIndex = 0;
    std::vector<int> shuffledIndices;
    int currentShuffleIndex = -1;

    // Random and shuffle draws; seed it for repeatable orders.
    static engine::Rng& Generator();
    static void SetSeed(int seed) { Generator().InitState(seed); }

    void UpdatePlaySoundCommand(PlaySoundCommand& command) override;

  private:
    int NextIndex();
};

class SoundAsset {
  public:
    virtual ~SoundAsset() = default;
    std::string name;
    virtual Sound* GetSound() = 0;
};

class SoundSequenceAsset : public SoundAsset {
  public:
    SoundSequence soundSequence;
    Sound* GetSound() override { return &soundSequence; }

    // A sequence from a JSON resource: {"sequenceType", "audioSourceName", "masterVolume",
    // "soundLayer": "<layer path>", "sounds": [{"clip": "<clip path>", "volume", "setAndPlay",
    // "audioSourceName", "loop", "pitch", "soundLayer", "fallback": "<asset path>"}]}; cached per path,
    // named after the resource.
    static std::shared_ptr<SoundSequenceAsset> Load(std::string_view path);
};

enum class EPropertyType { Asset = 0, ByName = 1 };

struct SoundProperty {
    EPropertyType type = EPropertyType::Asset;
    std::shared_ptr<SoundAsset> soundAsset;
    std::string soundName;

    bool Valid() const { return type == EPropertyType::ByName || soundAsset != nullptr; }
    std::string ToString() const;
};

}  // namespace KivAudio
