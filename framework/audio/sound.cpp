/*
 * Loads volume layers and sound sequences from JSON resources and works out what a sequence plays
 * next. Loading reads a plain record, builds the runtime object from it and keeps that object in a
 * cache per type, so later loads of the same path share it. At play time a sequence picks an
 * entry, follows the entry's fallback if it has no clip, then fills in its own source name, layer
 * and master volume. Random and shuffled orders draw on one generator shared by the sequences.
 */
#include "framework/audio/sound.h"

#include <map>

namespace KivAudio {

namespace {

// Layers and fallbacks may name each other in a loop; chains stop after this many links.
constexpr int kMaxChain = 32;

struct LayerRecord {
    float volume = 1;
    std::string parent;
    void Reflect(engine::Reflector& r) {
        r("volume", volume);
        r("parent", parent);
    }
};

// One entry of a sequence as stored; clip, layer and fallback are resource paths until
// SoundSequenceAsset::Load turns them into objects.
struct EntryRecord {
    std::string clip;
    float volume = 1;
    bool setAndPlay = false;
    std::string audioSourceName;
    bool loop = false;
    float pitch = 1;
    std::string soundLayer;
    std::string fallback;
    void Reflect(engine::Reflector& r) {
        r("clip", clip);
        r("volume", volume);
        r("setAndPlay", setAndPlay);
        r("audioSourceName", audioSourceName);
        r("loop", loop);
        r("pitch", pitch);
        r("soundLayer", soundLayer);
        r("fallback", fallback);
    }
};

struct SequenceRecord {
    ESoundSequenceType sequenceType = ESoundSequenceType::Sequential;
    std::string audioSourceName;
    float masterVolume = 1;
    std::string soundLayer;
    std::vector<EntryRecord> sounds;
    void Reflect(engine::Reflector& r) {
        r("sequenceType", sequenceType);
        r("audioSourceName", audioSourceName);
        r("masterVolume", masterVolume);
        r("soundLayer", soundLayer);
        r("sounds", sounds);
    }
};

// The text after the last slash: "ui/click" gives "click", and a path without a slash comes back
// whole.
std::string LastPart(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// One map per T for the whole run. Nothing here removes entries, and these strong pointers keep
// sequence assets alive for the weak fallback links to them.
template <class T>
std::map<std::string, std::shared_ptr<T>>& Cache() {
    static std::map<std::string, std::shared_ptr<T>> cache;
    return cache;
}

std::shared_ptr<SoundLayer> LoadLayer(std::string_view path, int depth) {
    if (path.empty() || depth > kMaxChain) return nullptr;
    auto& cache = Cache<SoundLayer>();
    if (auto it = cache.find(std::string(path)); it != cache.end()) return it->second;
    auto record = engine::DataAssets::Load<LayerRecord>(path);
    // A failed load is not cached, so the next request tries the resource again.
    if (!record) return nullptr;
    auto layer = std::make_shared<SoundLayer>();
    layer->name = LastPart(path);
    layer->volume = record->volume;
    // Cached before the parent loads, so a chain that loops back finds this layer instead of
    // loading it again.
    cache[std::string(path)] = layer;
    layer->parent = LoadLayer(record->parent, depth + 1);
    return layer;
}

}  // namespace

// Multiplies up the chain: 0.5 under a parent of 0.8 under another of 0.5 gives 0.2. The link
// count ends the walk when parents form a loop.
float SoundLayer::Volume() const {
    float v = volume;
    int links = 0;
    for (const SoundLayer* p = parent.get(); p && links < kMaxChain; p = p->parent.get(), ++links)
        v *= p->volume;
    return v;
}

std::shared_ptr<SoundLayer> SoundLayer::Load(std::string_view path) {
    return LoadLayer(path, 0);
}

engine::Rng& SoundSequence::Generator() {
    // The mask keeps the low 31 bits, so the value fits an int and is not negative.
    static engine::Rng rng(static_cast<int>(engine::Clock::UtcNowMs() & 0x7fffffff));
    return rng;
}

// Needs at least one sound, since count is used as a divisor; UpdatePlaySoundCommand returns
// before this call when the list is empty.
int SoundSequence::NextIndex() {
    const int count = static_cast<int>(sounds.size());
    switch (sequenceType) {
        case ESoundSequenceType::Sequential:
            // Steps on from the last index and wraps: with three sounds, 2 gives 0.
            return (currentIndex + 1) % count;
        case ESoundSequenceType::Random:
            return Generator().Range(0, count);
        case ESoundSequenceType::Shuffle: {
            const bool usedUp =
                currentShuffleIndex < 0 || currentShuffleIndex >= static_cast<int>(shuffledIndices.size());
            // A new order is drawn on first use, when the old one is used up, or when the number
            // of sounds has changed and the old indices may no longer fit.
            if (shuffledIndices.empty() || static_cast<int>(shuffledIndices.size()) != count || usedUp) {
                std::vector<int> remaining(count);
                for (int i = 0; i < count; ++i) remaining[i] = i;
                shuffledIndices.clear();
                // Each index moves over once, so a round plays every sound once. The last sound of
                // one round may still open the next.
                while (!remaining.empty()) {
                    const int k = Generator().Range(0, static_cast<int>(remaining.size()));
                    shuffledIndices.push_back(remaining[k]);
                    remaining.erase(remaining.begin() + k);
                }
                currentShuffleIndex = 0;
            }
            return shuffledIndices[currentShuffleIndex++];
        }
    }
    return 0;
}

void SoundSequence::UpdatePlaySoundCommand(PlaySoundCommand& command) {
    // Fallback assets may lead back here; the chain stops after kMaxChain links.
    static int depth = 0;
    command.Clear();
    if (sounds.empty()) return;  // nothing to play
    currentIndex = NextIndex();
    const PlaySoundCommand entry = sounds[currentIndex].sound;
    std::shared_ptr<SoundAsset> fallbackAsset = entry.fallbackSoundAsset.lock();
    // Only an entry without a clip uses its fallback, and then the entry's own volume, pitch and
    // loop are not applied. At the link limit the command stays cleared.
    if (!entry.audioClip && fallbackAsset) {
        if (Sound* fallback = fallbackAsset->GetSound(); fallback && depth < kMaxChain) {
            ++depth;
            fallback->UpdatePlaySoundCommand(command);
            --depth;
        }
    } else {
        command = entry;
        command.fallbackSoundAsset.reset();
    }
    // A fallback sequence has already filled in its own source name and layer, so those win and
    // this sequence only fills the gaps.
    if (command.audioSourceName.empty() && !audioSourceName.empty())
        command.audioSourceName = audioSourceName;
    if (!command.soundlayer && soundLayer) command.soundlayer = soundLayer;
    // Master volumes multiply along a fallback chain: an entry at 0.5 in a fallback with master
    // 0.8, reached from a sequence with master 0.5, ends at 0.2 before layers.
    command.volume *= masterVolume;
}

std::shared_ptr<SoundSequenceAsset> SoundSequenceAsset::Load(std::string_view path) {
    auto& cache = Cache<SoundSequenceAsset>();
    if (auto it = cache.find(std::string(path)); it != cache.end()) return it->second;
    auto record = engine::DataAssets::Load<SequenceRecord>(path);
    if (!record) return nullptr;
    auto asset = std::make_shared<SoundSequenceAsset>();
    cache[std::string(path)] = asset;  // before the entries, so a fallback to itself ends here
    asset->name = LastPart(path);
    SoundSequence& s = asset->soundSequence;
    s.sequenceType = record->sequenceType;
    s.audioSourceName = record->audioSourceName;
    s.masterVolume = record->masterVolume;
    s.soundLayer = SoundLayer::Load(record->soundLayer);
    // A new SoundSequence starts with one blank entry, which must go before the loaded ones are
    // added.
    s.sounds.clear();
    for (const EntryRecord& e : record->sounds) {
        PlaySoundCommand c;
        if (!e.clip.empty()) c.audioClip = engine::AudioClip::Load(e.clip);
        c.volume = e.volume;
        c.setAndPlay = e.setAndPlay;
        c.audioSourceName = e.audioSourceName;
        c.loop = e.loop;
        c.pitch = e.pitch;
        c.soundlayer = SoundLayer::Load(e.soundLayer);
        if (!e.fallback.empty()) c.fallbackSoundAsset = Load(e.fallback);
        s.sounds.push_back({c});
    }
    return asset;
}

std::string SoundProperty::ToString() const {
    if (type == EPropertyType::ByName) return "[SoundProperty] Type : ByName Sound Name : " + soundName;
    return "[SoundProperty] Type : Asset Sound Asset : " +
           (soundAsset ? soundAsset->name : std::string("null"));
}

}  // namespace KivAudio
