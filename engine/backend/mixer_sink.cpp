/*
 * Plays the audio system's voices on SDL_mixer channels. StartVoice only records a voice; Update
 * later starts it through Play once its position has moved. The mixer reuses channels that have
 * finished, so a voice's channel number counts only while owner_ still names that voice, which
 * OnChannel checks before a channel is touched. Loaded files are cached by path and shared between
 * voices until the sink is destroyed.
 */
#include "engine/backend/mixer_sink.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::backend {

namespace {
// Used both for the mixer's channel count and for the size of owner_; the two must stay equal.
constexpr int kChannels = 32;
bool g_deviceOpen = false;

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// Can be called again once open. A failure undoes the steps already taken, so a later call starts
// afresh.
bool MixerSink::OpenDevice() {
    if (g_deviceOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Sound is off: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Sound is off: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    g_deviceOpen = true;
    return true;
}

void MixerSink::CloseDevice() {
    if (!g_deviceOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

MixerSink::MixerSink(SoundingQuery sounding, PositionQuery position)
    : sounding_(std::move(sounding)), position_(std::move(position)), owner_(kChannels, 0) {
    if (!sounding_) sounding_ = [](uint64_t id) { return AudioSystem::Get().IsVoicePlaying(id); };
    if (!position_) position_ = [](uint64_t id) { return AudioSystem::Get().VoicePosition(id); };
}

MixerSink::~MixerSink() {
    // Voices go first: a voice started at an offset plays from memory inside a cached chunk, which
    // must not be freed under it.
    for (auto& [id, v] : voices_) Halt(id, v);
    voices_.clear();
    for (auto& [file, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
}

Mix_Chunk* MixerSink::ChunkFor(const AudioClip& clip) {
    if (!clip.hasFile() || !g_deviceOpen) return nullptr;
    auto it = chunks_.find(clip.file());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
    if (!chunk)
        Log::Warning("Audio clip file could not be played: " + clip.file() + " (" + Mix_GetError() + ")");
    // A failed load is stored as null too, so the file is neither retried nor logged again.
    chunks_[clip.file()] = chunk;
    return chunk;
}

// If voice 7 ends on channel 3 and voice 9 then starts there, owner_[3] is 9, and changes to voice
// 7 no longer reach the channel.
bool MixerSink::OnChannel(uint64_t id, const Voice& v) const {
    return v.channel >= 0 && v.channel < static_cast<int>(owner_.size()) &&
           owner_[static_cast<size_t>(v.channel)] == id;
}

void MixerSink::Play(uint64_t id, Voice& v, float offset) {
    // Set before anything can fail, so Update does not retry a silent voice every frame.
    v.started = true;
    Mix_Chunk* chunk = v.clip ? ChunkFor(*v.clip) : nullptr;
    if (!chunk) return;
    Mix_Chunk* playing = chunk;
    if (offset > 0.0f) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        Uint32 frame = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
        // Whole frames are counted before converting to bytes, which keeps samples and channels
        // aligned. At 44100 Hz, 16-bit stereo, 0.5 s is 22050 frames of 4 bytes, so 88200 bytes
        // are skipped.
        Uint32 skip = static_cast<Uint32>(static_cast<double>(offset) * freq) * frame;
        if (frame == 0 || skip >= chunk->alen) return;  // past the end: nothing left to hear
        v.part = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
        if (!v.part) return;
        playing = v.part;
    }
    int ch = Mix_PlayChannel(-1, playing, v.loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(owner_.size())) return;  // every channel busy: this one stays silent
    v.channel = ch;
    owner_[static_cast<size_t>(ch)] = id;
    // A channel keeps the volume of its previous voice, so it is set on every start.
    Mix_Volume(ch, MixVolume(v.volume));
    if (v.paused) Mix_Pause(ch);
}

// The channel is stopped before the partial chunk it may be reading is freed. Works for a voice
// without a channel as well.
void MixerSink::Halt(uint64_t id, Voice& v) {
    if (OnChannel(id, v)) {
        Mix_HaltChannel(v.channel);
        owner_[static_cast<size_t>(v.channel)] = 0;
    }
    v.channel = -1;
    if (v.part) {
        Mix_FreeChunk(v.part);  // the buffer belongs to the whole clip's chunk
        v.part = nullptr;
    }
}

void MixerSink::StartVoice(const AudioVoiceInfo& info) {
    Voice v;
    v.clip = info.clip;
    v.volume = info.volume;
    v.loop = info.loop;
    v.from = std::max(0.0f, info.startTime);
    voices_.insert_or_assign(info.id, std::move(v));
}

void MixerSink::StopVoice(uint64_t id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Halt(id, it->second);
    voices_.erase(it);
}

void MixerSink::PauseVoice(uint64_t id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.paused = paused;
    if (OnChannel(id, v)) {
        if (paused)
            Mix_Pause(v.channel);
        else
            Mix_Resume(v.channel);
    }
}

void MixerSink::SetVoiceVolume(uint64_t id, float volume, float) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (OnChannel(id, it->second)) Mix_Volume(it->second.channel, MixVolume(volume));
}

void MixerSink::SeekVoice(uint64_t id, float seconds) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.from = std::max(0.0f, seconds);
    // A voice not yet started only gets a new starting point; a started one is stopped and played
    // again from there.
    if (!v.started) return;
    Halt(id, v);
    Play(id, v, v.from);
}

void MixerSink::Update() {
    for (auto& [id, v] : voices_) {
        if (v.started || v.paused || !sounding_(id)) continue;
        // Starts from the recorded offset, not the current position: with from at 2.0, a position
        // of 2.016 starts playback at 2.0, so the opening is not cut off.
        if (position_(id) > v.from + 1e-6f) Play(id, v, v.from);
    }
}

int MixerSink::SoundingCount() const {
    int n = 0;
    for (const auto& [id, v] : voices_) {
        // owner_ still names a voice after its sound has run out, so the mixer is asked as well.
        // It counts a paused channel as playing.
        if (OnChannel(id, v) && Mix_Playing(v.channel)) ++n;
    }
    return n;
}

}  // namespace engine::backend
