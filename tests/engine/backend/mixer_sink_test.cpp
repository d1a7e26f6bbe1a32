// The mixer sink on SDL's dummy audio driver: files that cannot play, start times, and the audio
// system driving it.
#include "engine/backend/mixer_sink.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/audio/audio.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using engine::backend::MixerSink;
using testing_support::EngineTest;

namespace {

// A mono 16-bit PCM WAV of a tone.
void WriteWav(const std::filesystem::path& path, float seconds) {
    const int rate = 22050;
    // Two seconds give 2 * 22050 = 44100 samples, or 88200 bytes of data.
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::ofstream f(path, std::ios::binary);
    // Copies the value's bytes as they lie in memory, which matches WAV's little-endian fields on
    // a little-endian machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus two bytes per sample.
    u32(36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05))));
}

class MixerSinkTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to be set before the device is opened, because SDL picks its audio driver at that
        // point.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(MixerSink::OpenDevice()) << log.Dump();
        oldRoot_ = Resources::AssetsRoot();
        root_ = std::filesystem::path(dataDir()) / "assets";
        std::filesystem::create_directories(root_ / "Audio");
        WriteWav(root_ / "Audio" / "Tone.wav", 2.0f);
        // Carries the RIFF and WAVE marks but no usable chunks, so the clip finds a file that the
        // mixer then cannot decode.
        std::ofstream(root_ / "Audio" / "Broken.wav") << "RIFF....WAVEnot really a sound file";
        Resources::SetAssetsRoot(root_.string());
    }
    void TearDown() override {
        Resources::SetAssetsRoot(oldRoot_);
        EngineTest::TearDown();
        // Closed last. The sinks are locals of the test bodies and are already destroyed by now.
        MixerSink::CloseDevice();
    }

    // Loops by default, so a voice does not run out in the middle of a test.
    static AudioVoiceInfo Voice(uint64_t id, AudioClipPtr clip, bool loop = true) {
        AudioVoiceInfo v;
        v.id = id;
        v.clip = std::move(clip);
        v.loop = loop;
        return v;
    }

    std::string oldRoot_;
    std::filesystem::path root_;
    float position_ = 0.0f;
    bool sounding_ = true;
    // Both callbacks ignore the voice id and read the fields on each call, so assigning a field
    // changes the answer for all voices at once.
    std::function<bool(uint64_t)> sounding = [this](uint64_t) { return sounding_; };
    std::function<float(uint64_t)> position = [this](uint64_t) { return position_; };
};

TEST_F(MixerSinkTest, AFileTheMixerCannotReadIsLoggedOnceAndStaysSilent) {
    MixerSink sink(sounding, position);
    auto clip = AudioClip::Load("Audio/Broken");
    ASSERT_TRUE(clip && clip->hasFile());
    sink.StartVoice(Voice(1, clip));
    sink.StartVoice(Voice(2, clip));
    // A voice is started only once its position has left zero, so this is what makes the sink try
    // the file.
    position_ = 0.1f;
    sink.Update();
    // A third voice on the same clip, after the failure, must not log again.
    sink.StartVoice(Voice(3, clip));
    sink.Update();
    EXPECT_EQ(log.Count("Audio clip file could not be played: "), 1) << log.Dump();
    EXPECT_EQ(sink.SoundingCount(), 0);
    EXPECT_EQ(sink.voiceCount(), 3u);  // still "playing" as far as the game knows

    // A file that went missing after the clip was loaded: the same, once per file.
    log.Clear();
    WriteWav(root_ / "Audio" / "Gone.wav", 0.5f);
    auto gone = AudioClip::Load("Audio/Gone");
    ASSERT_TRUE(gone && gone->hasFile());
    // Deleted only after loading, so the clip still has its file name. position_ is still 0.1, so
    // the voices try to start at once.
    std::filesystem::remove(root_ / "Audio" / "Gone.wav");
    sink.StartVoice(Voice(5, gone));
    sink.StartVoice(Voice(6, gone));
    sink.Update();
    EXPECT_EQ(log.Count("Audio clip file could not be played: "), 1) << log.Dump();
    EXPECT_EQ(sink.SoundingCount(), 0);

    // A clip made in code has no file: silent, and nothing to report.
    log.Clear();
    sink.StartVoice(Voice(4, AudioClip::Create("Generated", 1.0f)));
    sink.Update();
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(MixerSinkTest, VoicesStartOnceTheyMoveAndStopWhenTold) {
    MixerSink sink(sounding, position);
    auto clip = AudioClip::Load("Audio/Tone");
    ASSERT_TRUE(clip && clip->hasFile());
    sink.StartVoice(Voice(7, clip));
    sink.Update();
    EXPECT_EQ(sink.SoundingCount(), 0);  // not moved yet: a delay, or no frame has passed

    sounding_ = false;  // held (a paused listener)
    // The position has moved, but a held voice still must not start; both conditions have to be
    // met.
    position_ = 0.5f;
    sink.Update();
    EXPECT_EQ(sink.SoundingCount(), 0);

    sounding_ = true;
    sink.Update();
    EXPECT_EQ(sink.SoundingCount(), 1);
    sink.SetVoiceVolume(7, 0.25f, 1.0f);
    sink.SeekVoice(7, 1.0f);  // plays the rest from there
    EXPECT_EQ(sink.SoundingCount(), 1);
    sink.StopVoice(7);
    EXPECT_EQ(sink.SoundingCount(), 0);
    EXPECT_EQ(sink.voiceCount(), 0u);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(MixerSinkTest, TheAudioSystemDrivesItThroughPlaysAndDelays) {
    // Built without callbacks, so the fixture's position_ and sounding_ play no part and the
    // answers have to come from the audio system.
    MixerSink sink;
    AudioSystem::Get().SetSink(&sink);
    auto* src = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    src->clip = AudioClip::Load("Audio/Tone");
    src->loop = true;
    src->PlayDelayed(0.5f);
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        sink.Update();
    }
    EXPECT_EQ(sink.SoundingCount(), 0);  // a third of a second in
    // Another 20 frames make 40 in all, two thirds of a second, which is past the 0.5 s delay.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        sink.Update();
    }
    EXPECT_EQ(sink.SoundingCount(), 1);
    src->Stop();
    // Stop reaches the sink directly, with no frame or Update in between.
    EXPECT_EQ(sink.voiceCount(), 0u);
    // The sink is a local, so the audio system has to let go of it before it is destroyed.
    AudioSystem::Get().SetSink(nullptr);
}

}  // namespace
