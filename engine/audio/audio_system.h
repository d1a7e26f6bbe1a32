// The audio system: voices on a simulated clock, the play log and the sink the backend plugs in.
//
// Every Play or PlayOneShot starts a voice. Headless, the default sink discards them; the window
// backend installs a sink that plays clip files through its mixer library. Tests read the play log:
//
//     auto& audio = engine::AudioSystem::Get();
//     ASSERT_EQ(audio.playLog().size(), 1u);
//     EXPECT_EQ(audio.playLog()[0].clip, "Jump");
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

// What a sink is told about a voice.
struct AudioVoiceInfo {
    uint64_t id = 0;
    AudioClipPtr clip;
    float volume = 1.0f;  // linear, with mute, mixer groups and the listener applied
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;
    Vec3 position;
    float startTime = 0.0f;  // seconds into the clip
};

// The backend's side. Calls arrive on the main thread, during the calls that cause them
// (Start, Stop, pause) or at the end of the frame (volume and position changes).
class AudioSink {
  public:
    virtual ~AudioSink() = default;
    virtual void StartVoice(const AudioVoiceInfo& voice) = 0;
    virtual void StopVoice(uint64_t id) = 0;
    virtual void PauseVoice(uint64_t id, bool paused) = 0;
    virtual void SetVoiceVolume(uint64_t id, float volume, float pitch) = 0;
    virtual void SetVoicePosition(uint64_t /*id*/, Vec3 /*position*/) {}
    virtual void SeekVoice(uint64_t /*id*/, float /*seconds*/) {}
};

// One play, as tests read it.
struct AudioPlayRecord {
    std::string clip;  // the clip's name
    AudioClipPtr clipRef;
    Ref<GameObject> source;
    std::string sourceName;
    float volume = 1.0f;  // the source's volume times the one-shot scale
    float effectiveVolume = 1.0f;
    float pitch = 1.0f;
    bool oneShot = false;
    bool loop = false;
    Vec3 position;
    double time = 0;  // game time of the play
    double unscaledTime = 0;
    int64_t frame = 0;
};

class AudioSystem : public System {
  public:
    AudioSystem();
    ~AudioSystem() override;
    static AudioSystem& Get() { return Engine::Get().GetSystem<AudioSystem>(); }

    // Null restores the silent sink. The sink must outlive its installation.
    void SetSink(AudioSink* sink);
    AudioSink& sink() { return *sink_; }

    const std::vector<AudioPlayRecord>& playLog() const { return playLog_; }
    void ClearPlayLog() { playLog_.clear(); }
    // Plays of a clip (by name) since the log was last cleared.
    int CountPlays(std::string_view clipName) const;

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float v);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused);

    // Sounding voices (not paused, not ended).
    int ActiveVoiceCount() const;

    // ---- used by the audio types ----
    AudioClipPtr LoadClip(std::string_view path);
    std::shared_ptr<AudioMixer> GetOrCreateMixer(std::string_view name);
    std::shared_ptr<AudioMixer> FindMixer(std::string_view name) const;

    uint64_t StartVoice(AudioSource& src, const AudioClipPtr& clip, float volumeScale, bool oneShot,
                        float startTime, float delay);
    void StopVoicesOf(const AudioSource& src, bool oneShotsOnly = false);
    void StopVoice(uint64_t id);
    void PauseVoicesOf(const AudioSource& src, bool paused);
    bool IsVoicePlaying(uint64_t id) const;
    bool AnyVoicePlaying(const AudioSource& src) const;
    // Seconds into the clip; 0 for an unknown voice.
    float VoicePosition(uint64_t id) const;
    void SeekVoice(uint64_t id, float seconds);

    void OnEndOfFrame() override;

  private:
    struct Voice {
        uint64_t id = 0;
        Ref<AudioSource> source;
        AudioClipPtr clip;
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool scaledTime = false;
        bool ignoreListenerPause = false;
        double basePosition = 0;  // clip seconds at baseClock
        double baseClock = 0;
        double rate = 1;     // clip seconds per clock second while sounding
        double startAt = 0;  // clock time before which a delayed voice waits
        bool paused = false;
        bool listenerHeld = false;
        float lastVolume = -1.0f;
        float lastPitch = -1.0f;
        Vec3 lastPosition;
    };
    double ClockOf(const Voice& v) const;
    double PositionOf(const Voice& v) const;
    bool Ended(const Voice& v) const;
    bool Sounding(const Voice& v) const;
    void Rebase(Voice& v);
    float EffectiveVolume(const Voice& v) const;
    Voice* FindVoice(uint64_t id);
    const Voice* FindVoice(uint64_t id) const;

    std::unique_ptr<AudioSink> nullSink_;
    AudioSink* sink_ = nullptr;
    std::vector<Voice> voices_;
    uint64_t nextVoice_ = 0;
    std::vector<AudioPlayRecord> playLog_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    std::unordered_map<std::string, AudioClipPtr> clips_;
    std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>> mixers_;
};

}  // namespace engine
