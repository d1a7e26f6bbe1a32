/*
 * Keeps the list of playing voices and works out each position from a clock instead of asking the
 * backend, so timing is the same with a silent sink. A voice stores a position and the clock
 * reading it belongs to; Rebase renews that pair before anything that changes how the position
 * advances. Starting a voice adds it to the list, writes a play record and then tells the sink.
 * OnEndOfFrame drops ended voices and sends the sink volume, pitch and position changes. Loaded
 * clips and mixers are cached here too, by path and by name.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text_resources.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

class NullSink final : public AudioSink {
  public:
    void StartVoice(const AudioVoiceInfo&) override {}
    void StopVoice(uint64_t) override {}
    void PauseVoice(uint64_t, bool) override {}
    void SetVoiceVolume(uint64_t, float, float) override {}
};

// Clip metadata next to a clip: {"length": seconds}.
struct ClipMeta {
    float length = AudioClip::kDefaultLength;
    int frequency = 44100;
    int channels = 1;
    void Reflect(Reflector& r) {
        r("length", length);
        r("frequency", frequency);
        r("channels", channels);
    }
};

constexpr double kEndSlack = 1e-6;

}  // namespace

// nullSink_ is declared before sink_ and so is built first, which lets sink_ point at it here.
AudioSystem::AudioSystem() : nullSink_(std::make_unique<NullSink>()), sink_(nullSink_.get()) {}
AudioSystem::~AudioSystem() = default;

// Voices already running are not announced to the new sink, so it can receive later calls with ids
// it was never given.
void AudioSystem::SetSink(AudioSink* sink) {
    sink_ = sink ? sink : nullSink_.get();
}

// Clips from LoadClip are named by file stem, so "Audio/Jump" and "Music/Jump" both count as
// "Jump".
int AudioSystem::CountPlays(std::string_view clipName) const {
    return static_cast<int>(std::count_if(playLog_.begin(), playLog_.end(),
                                          [&](const AudioPlayRecord& r) { return r.clip == clipName; }));
}

void AudioSystem::SetListenerVolume(float v) {
    // NaN would pass through the clamp, so any value that is not finite becomes full level.
    listenerVolume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void AudioSystem::SetListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    listenerPaused_ = paused;
    for (Voice& v : voices_) {
        if (v.ignoreListenerPause) continue;
        // Rebase must run before the flag flips, since PositionOf reads the flag. Started at clock
        // 10 and held at 12, a voice at rate 1 stores position 2; released at 20 it still has 2
        // but counts from 20, so at 21 it is at 3.
        Rebase(v);
        v.listenerHeld = paused;
        sink_->PauseVoice(v.id, v.paused || v.listenerHeld);
    }
}

int AudioSystem::ActiveVoiceCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return Sounding(v); }));
}

// A clip is returned even when no audio file is found, so plays can still be timed and logged;
// null is returned just for an unsafe path, which is not cached. The cache key is the path as
// given, so "Jump" and "Jump.wav" are separate entries.
AudioClipPtr AudioSystem::LoadClip(std::string_view path) {
    std::string key(path);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    if (!Resources::IsSafePath(path)) {
        Log::Error("Bad resource path: " + key);
        return nullptr;
    }
    namespace fs = std::filesystem;
    fs::path rel(key);
    auto clip = std::make_shared<AudioClip>();
    clip->path_ = key;
    clip->name_ = rel.stem().string();
    std::string root = Resources::AssetsRoot();
    std::vector<std::string> candidates;
    if (rel.has_extension()) {
        candidates.push_back(key);
    } else {
        // The order matters: when several files share the stem, the first extension listed that
        // exists wins.
        for (const char* ext : {".wav", ".ogg", ".mp3"}) candidates.push_back(key + ext);
    }
    std::error_code ec;
    for (const std::string& c : candidates) {
        fs::path full = fs::path(root) / c;
        if (fs::is_regular_file(full, ec)) {
            clip->file_ = full.string();
            break;
        }
    }
    bool haveLength = false;
    if (clip->hasFile()) {
        float len = 0;
        int freq = 44100, ch = 1;
        if (AudioClip::ReadLength(clip->file_, len, freq, ch)) {
            clip->length_ = len;
            clip->frequency_ = freq;
            clip->channels_ = ch;
            haveLength = true;
        }
    }
    // The metadata is a fallback for a missing file or one whose length can't be read. Its path
    // drops the extension, so "Audio/Jump.wav" looks for "Audio/Jump".
    if (!haveLength) {
        std::string metaPath = rel.has_extension() ? (rel.parent_path() / rel.stem()).generic_string() : key;
        if (auto meta = Resources::LoadText(metaPath)) {
            ClipMeta m;
            if (json::Read(meta->text, m)) {
                clip->length_ = std::max(0.0f, m.length);
                clip->frequency_ = m.frequency;
                clip->channels_ = m.channels;
                haveLength = true;
            }
        }
    }
    if (!clip->hasFile()) Log::Warning("Audio clip file not found: " + key);
    clips_[key] = clip;
    return clip;
}

std::shared_ptr<AudioMixer> AudioSystem::GetOrCreateMixer(std::string_view name) {
    if (auto m = FindMixer(name)) return m;
    auto mixer = std::make_shared<AudioMixer>();
    mixer->name_ = std::string(name);
    // This must be the first group added, because AudioMixer::master() returns the front of the
    // list.
    mixer->AddGroup("Master");
    mixers_[std::string(name)] = mixer;
    return mixer;
}

std::shared_ptr<AudioMixer> AudioSystem::FindMixer(std::string_view name) const {
    auto it = mixers_.find(name);
    return it == mixers_.end() ? nullptr : it->second;
}

// ---- voices -------------------------------------------------------------------------------------

double AudioSystem::ClockOf(const Voice& v) const {
    const TimeState& t = Engine::Get().time();
    return v.scaledTime ? t.time : t.unscaledTime;
}

// Time counts from the later of the last rebase and the delayed start. A voice started at clock 10
// from position 2 with delay 1 and rate 2 is still at 2 at clock 11 and at 4 at clock 12. The
// result is neither wrapped for loops nor capped at the clip's length; VoicePosition does that.
double AudioSystem::PositionOf(const Voice& v) const {
    if (v.paused || v.listenerHeld) return v.basePosition;
    double clock = ClockOf(v);
    double from = std::max(v.baseClock, v.startAt);
    if (clock <= from) return v.basePosition;
    return v.basePosition + (clock - from) * v.rate;
}

// A voice whose source is gone counts as ended, and so does one without a clip, as its length is
// 0. The loop flag is read from the source at each check and is ignored for one-shots.
bool AudioSystem::Ended(const Voice& v) const {
    const AudioSource* src = v.source.Get();
    if (!src) return true;
    bool looping = !v.oneShot && src->loop;
    if (looping) return false;
    double len = v.clip ? static_cast<double>(v.clip->length()) : 0.0;
    return PositionOf(v) + kEndSlack >= len;
}

// A voice still waiting out its delay counts as sounding, which is why isPlaying() is true
// straight after PlayDelayed.
bool AudioSystem::Sounding(const Voice& v) const {
    return !v.paused && !v.listenerHeld && !Ended(v);
}

void AudioSystem::Rebase(Voice& v) {
    double clock = ClockOf(v);
    // The position is computed before baseClock is overwritten, since PositionOf measures from the
    // old value.
    v.basePosition = PositionOf(v);
    v.baseClock = clock;
}

float AudioSystem::EffectiveVolume(const Voice& v) const {
    const AudioSource* src = v.source.Get();
    if (!src || src->mute) return 0.0f;
    // The source's volume is held to 0..1, but the one-shot scale has no upper limit. Volume 0.8,
    // scale 0.5, a group gain of 0.5 and full listener volume give 0.2.
    float vol = std::clamp(src->volume, 0.0f, 1.0f) * std::max(0.0f, v.volumeScale);
    if (src->outputAudioMixerGroup) vol *= src->outputAudioMixerGroup->EffectiveVolume();
    if (!src->ignoreListenerVolume) vol *= listenerVolume_;
    return vol;
}

// The pointer is into voices_ and is valid until a voice is added or removed.
AudioSystem::Voice* AudioSystem::FindVoice(uint64_t id) {
    for (Voice& v : voices_) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::FindVoice(uint64_t id) const {
    for (const Voice& v : voices_) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

uint64_t AudioSystem::StartVoice(AudioSource& src, const AudioClipPtr& clip, float volumeScale, bool oneShot,
                                 float startTime, float delay) {
    Voice v;
    // Ids begin at 1, leaving 0 free to mean "no voice" in AudioSource.
    v.id = ++nextVoice_;
    v.source = &src;
    v.clip = clip;
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    // The clock choice and the listener-pause exemption are copied for the voice's lifetime, so
    // changing them on the source affects later plays. scaledTime must be set before ClockOf is
    // called below.
    v.scaledTime = src.useScaledTime;
    v.ignoreListenerPause = src.ignoreListenerPause;
    // A negative pitch advances the simulated position forwards at the same speed; the sink gets
    // the signed value.
    v.rate = std::fabs(src.pitch);
    v.basePosition = std::clamp(static_cast<double>(startTime), 0.0, static_cast<double>(clip->length()));
    v.baseClock = ClockOf(v);
    v.startAt = v.baseClock + static_cast<double>(delay);
    v.listenerHeld = listenerPaused_ && !v.ignoreListenerPause;
    v.lastVolume = EffectiveVolume(v);
    v.lastPitch = src.pitch;
    v.lastPosition = src.transform()->position();
    voices_.push_back(v);

    const TimeState& t = Engine::Get().time();
    AudioPlayRecord rec;
    rec.clip = clip->name();
    rec.clipRef = clip;
    rec.source = src.gameObject();
    rec.sourceName = src.gameObject()->name();
    // The logged volume leaves out mute, mixer groups and the listener; effectiveVolume includes
    // them.
    rec.volume = std::clamp(src.volume, 0.0f, 1.0f) * volumeScale;
    rec.effectiveVolume = v.lastVolume;
    rec.pitch = src.pitch;
    rec.oneShot = oneShot;
    rec.loop = !oneShot && src.loop;
    rec.position = v.lastPosition;
    rec.time = t.time;
    rec.unscaledTime = t.unscaledTime;
    rec.frame = t.frameCount;
    playLog_.push_back(std::move(rec));

    AudioVoiceInfo info;
    info.id = v.id;
    info.clip = clip;
    info.volume = v.lastVolume;
    info.pitch = src.pitch;
    info.loop = !oneShot && src.loop;
    info.spatial = src.spatialBlend > 0.0f;
    info.position = v.lastPosition;
    info.startTime = static_cast<float>(v.basePosition);
    sink_->StartVoice(info);
    // The sink learns of the voice first and is then told to hold it, so the pause refers to an id
    // it knows.
    if (v.listenerHeld) sink_->PauseVoice(v.id, true);
    return v.id;
}

void AudioSystem::StopVoicesOf(const AudioSource& src, bool oneShotsOnly) {
    std::vector<uint64_t> stopped;
    std::erase_if(voices_, [&](const Voice& v) {
        bool mine = v.source.Get() == &src && (!oneShotsOnly || v.oneShot);
        if (mine) stopped.push_back(v.id);
        return mine;
    });
    // The sink is called after the erase has finished, so voices_ is already consistent during
    // these calls.
    for (uint64_t id : stopped) sink_->StopVoice(id);
}

void AudioSystem::StopVoice(uint64_t id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    // An unknown id is normal: a source keeps the id of a voice that OnEndOfFrame has since
    // removed.
    if (it == voices_.end()) return;
    voices_.erase(it);
    sink_->StopVoice(id);
}

void AudioSystem::PauseVoicesOf(const AudioSource& src, bool paused) {
    for (Voice& v : voices_) {
        if (v.source.Get() != &src || v.paused == paused) continue;
        Rebase(v);
        v.paused = paused;
        // The two holds are independent and both must be lifted. Unpausing a source while the
        // listener is paused still sends true.
        sink_->PauseVoice(v.id, v.paused || v.listenerHeld);
    }
}

bool AudioSystem::IsVoicePlaying(uint64_t id) const {
    const Voice* v = FindVoice(id);
    return v && Sounding(*v);
}

bool AudioSystem::AnyVoicePlaying(const AudioSource& src) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.Get() == &src && Sounding(v); });
}

float AudioSystem::VoicePosition(uint64_t id) const {
    const Voice* v = FindVoice(id);
    if (!v || !v->clip) return 0.0f;
    double pos = PositionOf(*v);
    double len = static_cast<double>(v->clip->length());
    const AudioSource* src = v->source.Get();
    // A loop's position keeps growing, so it is wrapped here: 7.5 seconds into a 2 second clip
    // reads as 1.5.
    if (src && !v->oneShot && src->loop && len > 0) pos = std::fmod(pos, len);
    return static_cast<float>(std::min(pos, len));
}

void AudioSystem::SeekVoice(uint64_t id, float seconds) {
    Voice* v = FindVoice(id);
    if (!v) return;
    // Called for the new baseClock; the position it stores is replaced on the next line.
    Rebase(*v);
    v->basePosition = std::max(0.0f, seconds);
    sink_->SeekVoice(id, seconds);
}

void AudioSystem::OnEndOfFrame() {
    std::vector<uint64_t> ended;
    std::erase_if(voices_, [&](const Voice& v) {
        bool done = Ended(v);
        if (done) ended.push_back(v.id);
        return done;
    });
    for (uint64_t id : ended) sink_->StopVoice(id);
    for (Voice& v : voices_) {
        AudioSource* src = v.source.Get();
        if (!src) continue;
        if (src->pitch != v.lastPitch) {
            // Time played so far is banked at the old rate before the new one applies. After 1
            // second at rate 1, a change to 2 continues from position 1. lastPitch is left alone
            // here because the check below needs it to notify the sink.
            Rebase(v);
            v.rate = std::fabs(src->pitch);
        }
        float vol = EffectiveVolume(v);
        if (vol != v.lastVolume || src->pitch != v.lastPitch) {
            v.lastVolume = vol;
            v.lastPitch = src->pitch;
            sink_->SetVoiceVolume(v.id, vol, src->pitch);
        }
        // Positions are sent just for sources with some spatial blend, and only when they have
        // moved since the last one sent.
        if (src->spatialBlend > 0.0f) {
            Vec3 p = src->transform()->position();
            if (!(p == v.lastPosition)) {
                v.lastPosition = p;
                sink_->SetVoicePosition(v.id, p);
            }
        }
    }
}

}  // namespace engine
