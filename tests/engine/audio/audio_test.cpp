/*
 * Checks audio playback without listening to it: tests start sources, step the engine with Frames
 * and read back the clocks, the play log and the log messages. A frame is 1/60 s, so clip lengths
 * turn into frame counts, such as 0.5 s into 30 frames. A play enters the log as soon as it is
 * started, while clocks move on with the frames. The asset tests first write tiny WAV, Ogg and
 * JSON files below a redirected assets root and then load them by name. The assets root and the
 * sink are shared engine state, so whoever changes them puts them back.
 */
#include "engine/audio/audio.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioMixer;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::Time;
using testing_support::EngineTest;

namespace {

// The object is active at once and gets its clip only after the component exists. The tests rely
// on nothing sounding until they call Play: the play log test steps three frames first and still
// expects exactly two entries.
AudioSource* MakeSource(const std::string& name, engine::AudioClipPtr clip) {
    auto* src = GameObject::Create(name)->AddComponent<AudioSource>();
    src->clip = std::move(clip);
    return src;
}

// Records what the audio system tells its sink.
class RecordingSink : public engine::AudioSink {
  public:
    // One string per call, in call order. The voice ids are dropped, so order is what tells voices
    // apart.
    std::vector<std::string> calls;
    void StartVoice(const engine::AudioVoiceInfo& v) override {
        // std::to_string writes six decimals and substr cuts them off without rounding: 1.000000
        // becomes "1.00", but 0.999999 would become "0.99".
        calls.push_back("start " + v.clip->name() + " " + std::to_string(v.volume).substr(0, 4));
    }
    void StopVoice(uint64_t) override { calls.push_back("stop"); }
    void PauseVoice(uint64_t, bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void SetVoiceVolume(uint64_t, float volume, float) override {
        calls.push_back("volume " + std::to_string(volume).substr(0, 4));
    }
};

void WriteWav(const std::filesystem::path& file, int rate, int channels, int bits, int frames) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Copies the value's bytes as they lie in memory; RIFF numbers are little-endian, so this
    // relies on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Bytes of sample data: 11025 frames in 2 channels of 16 bits give 11025 * 2 * 16 / 8 = 44100.
    uint32_t data = static_cast<uint32_t>(frames * channels * bits / 8);
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVE", 4);
    // With this chunk in front, "fmt " is not at its usual fixed offset, so a reader has to step
    // from chunk to chunk by their sizes.
    out.write("LIST", 4);  // an extra chunk before the format
    u32(4);
    out.write("INFO", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second. Data size divided by this is the length: 44100 / 88200 = 0.5 s for the
    // stereo clip below.
    u32(static_cast<uint32_t>(rate * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    out.write("data", 4);
    u32(data);
    std::vector<char> zeros(data, 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// An Ogg stream of two pages: the Vorbis identification header, then a last page at `samples`.
void WriteOgg(const std::filesystem::path& file, uint32_t rate, uint64_t samples) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Writes one page holding a single segment. The segment's length goes into one byte, and in
    // Ogg a value of 255 means the packet continues, so a body must stay below 255 bytes.
    auto page = [&](uint64_t granule, const std::vector<unsigned char>& body) {
        out.write("OggS", 4);
        out.put(0);
        out.put(0);
        // The granule position goes out lowest byte first, by shifting, whatever the host's byte
        // order.
        for (int i = 0; i < 8; ++i) out.put(static_cast<char>((granule >> (8 * i)) & 0xff));
        for (int i = 0; i < 12; ++i) out.put(0);  // serial, sequence, checksum
        out.put(1);
        out.put(static_cast<char>(body.size()));
        out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
    };
    // Packet type 1, the codec name, a four-byte version of zero and two channels; the sample rate
    // follows, lowest byte first.
    std::vector<unsigned char> ident = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    for (int i = 0; i < 4; ++i) ident.push_back(static_cast<unsigned char>((rate >> (8 * i)) & 0xff));
    // An identification header is 30 bytes long; the fields after the rate stay zero.
    ident.resize(30, 0);
    page(0, ident);
    // The length comes from this page's position over the rate: 132300 / 44100 = 3 s. The body is
    // filler and no decodable audio.
    page(samples, std::vector<unsigned char>(20, 0));
}

// Gives each test an assets folder of its own inside the fixture's data directory. The root is
// static in Resources and would outlive the test, so the old one is kept and set again in
// TearDown.
class AudioAssetsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        oldRoot_ = engine::Resources::AssetsRoot();
        root_ = std::filesystem::path(dataDir()) / "assets";
        engine::Resources::SetAssetsRoot(root_.string());
    }
    void TearDown() override {
        engine::Resources::SetAssetsRoot(oldRoot_);
        EngineTest::TearDown();
    }
    std::filesystem::path root_;
    std::string oldRoot_;
};

}  // namespace

// A clip of 0.5 s lasts 30 frames: after 29 the clock stands at 29/60 and the source still plays,
// and the 30th ends it. The reset clock and the released voice are checked one frame later.
TEST_F(EngineTest, SourceIsPlayingForTheClipsLength) {
    auto* src = MakeSource("sfx", AudioClip::Create("Jump", 0.5f));
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Frames(29);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 29.0f / 60.0f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(src->isPlaying());
    Frames(1);
    EXPECT_EQ(src->time(), 0.0f);
    EXPECT_EQ(AudioSystem::Get().ActiveVoiceCount(), 0);
}

TEST_F(EngineTest, PlaybackClockRealTimeByDefaultGameTimeOnRequest) {
    auto clip = AudioClip::Create("Tick", 0.5f);
    auto* real = MakeSource("real", clip);
    auto* game = MakeSource("game", clip);
    game->useScaledTime = true;
    auto* fast = MakeSource("fast", clip);
    fast->pitch = 2.0f;
    Time::SetTimeScale(0);
    real->Play();
    game->Play();
    fast->Play();
    Frames(15);
    EXPECT_FALSE(fast->isPlaying());  // twice as fast
    EXPECT_TRUE(real->isPlaying());
    Frames(15);
    EXPECT_FALSE(real->isPlaying());
    EXPECT_TRUE(game->isPlaying());  // game time stands still
    Time::SetTimeScale(0.5f);
    Frames(59);
    EXPECT_TRUE(game->isPlaying());
    Frames(1);
    EXPECT_FALSE(game->isPlaying());
}

TEST_F(EngineTest, PlayLogRecordsClipSourceVolumePitchAndTime) {
    auto clip = AudioClip::Create("Land", 0.3f);
    auto* src = MakeSource("player", clip);
    src->volume = 0.8f;
    src->pitch = 1.2f;
    // Moves the clock to 3/60 s, so the logged time can be told from a plain zero.
    Frames(3);
    src->Play();
    src->PlayOneShot(AudioClip::Create("Spark", 0.1f), 0.5f);
    auto& plays = AudioSystem::Get().playLog();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "Land");
    EXPECT_EQ(plays[0].sourceName, "player");
    EXPECT_EQ(plays[0].source.Get(), src->gameObject());
    EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.2f);
    EXPECT_NEAR(plays[0].time, 3.0 / 60.0, 1e-9);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_EQ(plays[1].clip, "Spark");
    // A one-shot's volume is multiplied with the source's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_EQ(src->clip, clip);  // a one-shot leaves the clip alone
    EXPECT_EQ(AudioSystem::Get().CountPlays("Land"), 1);
}

// The source has no clip of its own, so only the one-shots keep it playing. A lasts 12 frames and
// B 24: after 13 frames B alone is left, and after 25 both have ended. A null one-shot is logged
// and does not crash.
TEST_F(EngineTest, OneShotsOverlapAndKeepTheSourcePlaying) {
    auto* src = MakeSource("pool", nullptr);
    src->PlayOneShot(AudioClip::Create("A", 0.2f));
    src->PlayOneShot(AudioClip::Create("B", 0.4f));
    Frames(13);
    EXPECT_TRUE(src->isPlaying());
    Frames(12);
    EXPECT_FALSE(src->isPlaying());
    src->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("PlayOneShot was called with a null AudioClip."));
}

TEST_F(EngineTest, StopPauseLoopAndSeek) {
    auto* src = MakeSource("music", AudioClip::Create("BGMusic", 1.0f));
    src->loop = true;
    src->Play();
    // 90 frames are 1.5 s, which wraps round the 1 s loop to 0.5.
    Frames(90);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.5f, 1e-4f);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    // The paused clock must not move: the 15 frames after UnPause add 0.25 s to the same 0.5.
    Frames(30);
    EXPECT_NEAR(src->time(), 0.5f, 1e-4f);
    src->UnPause();
    Frames(15);
    EXPECT_NEAR(src->time(), 0.75f, 1e-4f);
    src->SetTime(0.1f);
    EXPECT_NEAR(src->time(), 0.1f, 1e-5f);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
    src->Play();  // from the beginning again
    EXPECT_EQ(src->time(), 0.0f);
    EXPECT_TRUE(src->isPlaying());
}

// Deactivating the object ends its voice. A Play while inactive is refused with a message and
// leaves no entry, so the play log still holds just the first one.
TEST_F(EngineTest, InactiveSourcePlaysNothingAndDeactivationStops) {
    auto* src = MakeSource("s", AudioClip::Create("Click", 1.0f));
    src->Play();
    src->gameObject()->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
    EXPECT_EQ(AudioSystem::Get().playLog().size(), 1u);
}

TEST_F(EngineTest, PlayOnAwakeAndCopiesCarryTheClip) {
    auto clip = AudioClip::Create("Hum", 2.0f);
    auto* tpl = GameObject::Create("tpl");
    // An inactive object lets the clip and volume be set before anything can start; the empty play
    // log confirms it. The copy starts inactive too and begins to play when it is activated, with
    // the template's clip and volume.
    tpl->SetActive(false);
    auto* src = tpl->AddComponent<AudioSource>();
    src->clip = clip;
    src->volume = 0.25f;
    EXPECT_TRUE(AudioSystem::Get().playLog().empty());
    auto* copy = engine::Instantiate(src);
    copy->gameObject()->SetActive(true);
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_EQ(copy->clip, clip);
    EXPECT_FLOAT_EQ(AudioSystem::Get().playLog().back().volume, 0.25f);
}

// Group volumes are in decibels and become factors by 10^(dB/20): 0 dB is 1 and -6.0206 dB is 0.5.
// The formula gives 0.0001 for -80 dB, yet exactly 0 is expected, so that level counts as silence.
// Factors multiply up the parents, so halving the master halves Sound as well.
TEST_F(EngineTest, MixerExposedVolumeInDecibels) {
    auto mixer = AudioMixer::GetOrCreate("Main");
    auto sound = mixer->AddGroup("Sound");
    auto music = mixer->AddGroup("Music");
    mixer->ExposeVolume("SoundVolume", sound);
    EXPECT_EQ(AudioMixer::Find("Main"), mixer);
    auto* sfx = MakeSource("sfx", AudioClip::Create("Beep", 1.0f));
    sfx->outputAudioMixerGroup = sound;
    RecordingSink sink;
    AudioSystem::Get().SetSink(&sink);

    EXPECT_TRUE(mixer->SetFloat("SoundVolume", -80));
    sfx->Play();
    EXPECT_EQ(AudioSystem::Get().playLog().back().effectiveVolume, 0.0f);
    EXPECT_TRUE(sfx->isPlaying());  // silent, still playing
    mixer->SetFloat("SoundVolume", 0);
    Frames(1);
    float v = 0;
    EXPECT_TRUE(mixer->GetFloat("SoundVolume", v));
    EXPECT_EQ(v, 0.0f);
    // The whole list is compared, so an extra volume call in an unchanged frame would fail here
    // too.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"start Beep 0.00", "volume 1.00"}));
    EXPECT_NEAR(music->EffectiveVolume(), 1.0f, 1e-6f);
    mixer->master()->SetVolumeDb(-6.0206f);
    EXPECT_NEAR(sound->EffectiveVolume(), 0.5f, 1e-4f);
    EXPECT_FALSE(mixer->SetFloat("Nope", 0));
    EXPECT_TRUE(log.Contains("Exposed name does not exist: Nope"));
    // The sink lives on this test's stack and must be detached before it goes. The checks above
    // are all EXPECT, which carry on after a failure; an ASSERT would return early and skip this
    // line.
    AudioSystem::Get().SetSink(nullptr);
}

// A group kept past its engine run (a class static caching it) stays readable: the groups above
// it go with it, not with the mixer.
TEST_F(EngineTest, AMixerGroupKeptPastItsRunStaysReadable) {
    std::shared_ptr<engine::AudioMixerGroup> kept;
    {
        // The block drops the local mixer and Sound handles before the shutdown, leaving `kept` as
        // the test's only hold on the group tree.
        auto mixer = AudioMixer::GetOrCreate("Main");
        auto sound = mixer->AddGroup("Sound");
        kept = mixer->AddGroup("Jumps", sound.get());
        mixer->master()->SetVolumeDb(-6.0206f);
    }
    engine::Engine::Shutdown();
    engine::Engine::Init();
    EXPECT_EQ(kept->Path(), "Master/Sound/Jumps");
    EXPECT_NEAR(kept->EffectiveVolume(), 0.5f, 1e-4f);
    // The link to the mixer is cleared, not left dangling, while the path and the volume still
    // work through the parents.
    EXPECT_EQ(kept->audioMixer(), nullptr);
    // A source of the new run may still use it.
    auto* src = MakeSource("late", AudioClip::Create("Beep", 1.0f));
    src->outputAudioMixerGroup = kept;
    src->Play();
    EXPECT_NEAR(AudioSystem::Get().playLog().back().effectiveVolume, 0.5f, 1e-4f);
}

// Listener volume scales the effective volume, and listener pause stops the clocks of sources that
// don't ignore it. Both clips have run 0.25 of 0.5 s when the pause begins. In the 60 paused
// frames the menu sound runs out, while the other stays at 0.25 and needs 15 more frames
// afterwards.
TEST_F(EngineTest, ListenerVolumeAndPause) {
    auto* src = MakeSource("s", AudioClip::Create("Loop", 0.5f));
    auto* menu = MakeSource("menu", AudioClip::Create("Menu", 0.5f));
    menu->ignoreListenerPause = true;
    AudioListener::SetVolume(0);
    src->Play();
    menu->Play();
    EXPECT_EQ(AudioSystem::Get().playLog()[0].effectiveVolume, 0.0f);
    AudioListener::SetVolume(1);
    Frames(15);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(src->isPlaying());
    Frames(60);
    EXPECT_FALSE(menu->isPlaying());  // ran out meanwhile
    AudioListener::SetPause(false);
    EXPECT_NEAR(src->time(), 0.25f, 1e-4f);
    Frames(15);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(EngineTest, PlayClipAtPointRemovesItself) {
    auto* src = AudioSource::PlayClipAtPoint(AudioClip::Create("Boom", 0.25f), engine::Vec3(1, 2, 3), 0.5f);
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(AudioSystem::Get().playLog().back().position, engine::Vec3(1, 2, 3));
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle. The clip
    // lasts 15 frames and the object must be gone after 16.
    engine::Ref<GameObject> go(src->gameObject());
    Frames(16);
    EXPECT_FALSE(go);
}

// A length comes from the WAV data size, the last Ogg page or the JSON metadata, and falls back to
// kDefaultLength when nothing is found. Voice has metadata only, so it has a length but no file.
TEST_F(AudioAssetsTest, ClipLengthFromTheFileOrItsMetadata) {
    WriteWav(root_ / "Audio" / "Jump.wav", 22050, 2, 16, 11025);
    WriteOgg(root_ / "Audio" / "Theme.ogg", 44100, 44100 * 3);
    std::filesystem::create_directories(root_ / "Audio");
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(root_ / "Audio" / "Voice.json") << R"({"length": 2.5})";

    auto jump = AudioClip::Load("Audio/Jump");
    EXPECT_EQ(jump->name(), "Jump");
    EXPECT_TRUE(jump->hasFile());
    EXPECT_FLOAT_EQ(jump->length(), 0.5f);
    EXPECT_EQ(jump->frequency(), 22050);
    EXPECT_EQ(jump->channels(), 2);
    EXPECT_EQ(AudioClip::Load("Audio/Jump"), jump);  // cached

    auto theme = AudioClip::Load("Audio/Theme");
    EXPECT_FLOAT_EQ(theme->length(), 3.0f);

    auto voice = AudioClip::Load("Audio/Voice");
    EXPECT_FALSE(voice->hasFile());
    EXPECT_FLOAT_EQ(voice->length(), 2.5f);

    auto missing = AudioClip::Load("Audio/Nothing");
    // A second load of the same missing name must not log again; the count below stays at 1.
    AudioClip::Load("Audio/Nothing");
    EXPECT_FLOAT_EQ(missing->length(), AudioClip::kDefaultLength);
    EXPECT_EQ(log.Count("Audio clip file not found: Audio/Nothing"), 1);

    // A missing file still plays for its length.
    auto* src = MakeSource("s", missing);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // A path that climbs out of the assets root gives null, not the placeholder clip a missing
    // file gets.
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
}

// A clip with a file is written as its path, one made in code as an object with name and length.
// The long number is 0.2f widened to double.
TEST_F(AudioAssetsTest, ClipsReadAndWriteAsJson) {
    WriteWav(root_ / "Audio" / "Jump.wav", 8000, 1, 8, 8000);
    auto* src = MakeSource("s", nullptr);
    struct Holder {
        engine::AudioClipPtr clip;
        engine::AudioClipPtr made;
        void Reflect(engine::Reflector& r) {
            r("clip", clip);
            r("made", made);
        }
    } h;
    ASSERT_TRUE(engine::json::Read(R"({"clip": "Audio/Jump", "made": {"name": "Gen", "length": 0.2}})", h));
    EXPECT_FLOAT_EQ(h.clip->length(), 1.0f);
    EXPECT_EQ(h.made->name(), "Gen");
    EXPECT_EQ(engine::json::Write(h, false),
              R"({"clip":"Audio/Jump","made":{"name":"Gen","length":0.20000000298023224}})");
    (void)src;
}

TEST_F(AudioAssetsTest, MixerFromAResourceOnceByNameAndBadPartsLogged) {
    // Replaces or creates a JSON resource; the temporary stream closes at once, so the file can be
    // loaded right after the call.
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories(root_ / "Audio");
        std::ofstream(root_ / "Audio" / (name + ".json")) << text;
    };
    write(
        "Mix",
        R"({"name": "Mix", "groups": [{"name": "Sound"}, {"name": "Steps", "parent": "Sound", "volumeDb": -6},
        {"name": "Lost", "parent": "Nowhere"}],
        "exposed": [{"parameter": "SoundVolume", "group": "Sound"}, {"parameter": "Pitch", "value": 1.5},
        {"parameter": "Ghost", "group": "Nowhere"}]})");
    auto mixer = AudioMixer::Load("Audio/Mix");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(AudioMixer::Load("Audio/Mix"), mixer);
    EXPECT_EQ(mixer->FindGroup("Steps")->Path(), "Master/Sound/Steps");
    // A group with an unknown parent is kept, but hangs under the master.
    EXPECT_EQ(mixer->FindGroup("Lost")->parent(), mixer->master().get());
    float v = 0;
    ASSERT_TRUE(mixer->SetFloat("SoundVolume", -80));
    // Steps has its own -6 dB, but its parent is now silent and the factors multiply to 0.
    EXPECT_EQ(mixer->FindGroup("Steps")->EffectiveVolume(), 0.0f);
    ASSERT_TRUE(mixer->GetFloat("Pitch", v));
    EXPECT_EQ(v, 1.5f);
    EXPECT_FALSE(mixer->HasParameter("Ghost"));
    // One message for the parent of Lost and one for the group of Ghost. The second Load above
    // adds none, as it returns the mixer already made.
    EXPECT_EQ(log.Count("Audio mixer Mix: no group Nowhere"), 2);

    // A mixer names itself in JSON; missing and malformed resources are refused.
    struct Holder {
        std::shared_ptr<AudioMixer> mixer;
        void Reflect(engine::Reflector& r) { r("mixer", mixer); }
    } h;
    // The JSON holds the mixer's name "Mix", not its resource path, and resolves to the mixer
    // loaded above.
    ASSERT_TRUE(engine::json::Read(R"({"mixer": "Mix"})", h));
    EXPECT_EQ(h.mixer, mixer);
    EXPECT_EQ(engine::json::Write(h, false), R"({"mixer":"Mix"})");
    write("Bad", "{\"groups\": 3");
    EXPECT_EQ(AudioMixer::Load("Audio/Bad"), nullptr);
    EXPECT_EQ(AudioMixer::Load("Audio/None"), nullptr);
    EXPECT_EQ(log.Count("Audio mixer not found: Audio/None"), 1);
}
