// The audio system's sink over SDL2_mixer: each voice plays its clip's file on a mixer channel.
//
// - Clips without a file (made in code, or whose file was missing when loaded; the loader logged
//   that) stay silent. A file the mixer cannot read is logged once and stays silent. Either way the
//   audio system keeps the voice "playing" for the clip's length.
// - A voice starts at the end of the first frame in which the audio system moved it along its
//   clip (Update, every frame): a delay, a paused listener or a stopped game clock for a
//   scaled-time voice hold it back. Sounds thus start up to a frame late, never cut short.
// - Volume follows the voice; pitch is not applied (the mixer plays at the file's rate).
// - Start offsets and seeks play the rest of the clip from there; a looping voice started at an
//   offset loops that rest.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_system.h"

struct Mix_Chunk;

namespace engine::backend {

class MixerSink final : public AudioSink {
  public:
    // Whether a voice should be sounding now, and where in its clip it is.
    using SoundingQuery = std::function<bool(uint64_t)>;
    using PositionQuery = std::function<float(uint64_t)>;

    // Opens the audio device and the mixer; false (logged as a warning) when there is none.
    static bool OpenDevice();
    static void CloseDevice();

    // Defaults ask the engine's AudioSystem.
    explicit MixerSink(SoundingQuery sounding = {}, PositionQuery position = {});
    ~MixerSink() override;
    MixerSink(const MixerSink&) = delete;
    MixerSink& operator=(const MixerSink&) = delete;

    void StartVoice(const AudioVoiceInfo& voice) override;
    void StopVoice(uint64_t id) override;
    void PauseVoice(uint64_t id, bool paused) override;
    void SetVoiceVolume(uint64_t id, float volume, float pitch) override;
    void SeekVoice(uint64_t id, float seconds) override;

    // Starts voices that began to move; call once per frame.
    void Update();

    // Voices on a mixer channel right now.
    int SoundingCount() const;
    size_t voiceCount() const { return voices_.size(); }

  private:
    struct Voice {
        AudioClipPtr clip;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        bool started = false;
        float from = 0.0f;  // where in the clip it starts
        int channel = -1;
        Mix_Chunk* part = nullptr;  // the rest of the clip after a start offset
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void Play(uint64_t id, Voice& v, float offset);
    void Halt(uint64_t id, Voice& v);
    bool OnChannel(uint64_t id, const Voice& v) const;

    SoundingQuery sounding_;
    PositionQuery position_;
    std::unordered_map<uint64_t, Voice> voices_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; null once it failed
    std::vector<uint64_t> owner_;                         // the voice on each channel
};

}  // namespace engine::backend
