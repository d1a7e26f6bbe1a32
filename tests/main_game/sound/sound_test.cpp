/*
 * Checks the sound manager and the arpeggio player through the audio system's play log. A sound is
 * looked up by name and played on a pooled source, which frees itself when the clip ends; music
 * has its own looping source. The arpeggio player picks a chord from the music's position and
 * plays that chord's next note. The fixture registers small prefabs for both singletons, while the
 * last test uses the shipped templates.
 */
#include "engine/audio/audio.h"
#include "main_game/sound/arpeggio_player.h"
#include "main_game/sound/glimva_sound_manager.h"
#include "main_game/sound/sound_templates.h"
#include "tests/main_game/lumora_fixture.h"

using Lumora::Data::ArpeggioPlayer;
using Lumora::Sound::GlimvaSoundManager;
using lumora_testing::LumoraTest;

namespace {

class SoundTest : public LumoraTest {
  protected:
    void SetUp() override {
        LumoraTest::SetUp();
        engine::Prefabs::Register("Tests/PooledAudioSource", [](engine::GameObject& root) {
            root.AddComponent<engine::AudioSource>();
            root.AddComponent<Lumora::Sound::AudioSourceCtrl>();
        });
        engine::Prefabs::Register("Singletons/GlimvaSoundManager", [](engine::GameObject& root) {
            auto* m = root.AddComponent<GlimvaSoundManager>();
            m->audioSourceTemplate =
                engine::Prefabs::Load<Lumora::Sound::AudioSourceCtrl>("Tests/PooledAudioSource");
            for (const char* n : {"Land", "Jump", "C4", "E4", "G4", "A3", "C5", "F4"})
                m->clipData.push_back({n, engine::AudioClip::Create(n, 0.5f), 0.8f});
            // A name that is found but has no clip, for the second kind of lookup failure.
            m->clipData.push_back({"Silent", nullptr, 1.0f});
            m->musicData.push_back({"BGMusic", engine::AudioClip::Create("BGMusic", 60.0f), 0.6f});
        });
        engine::Prefabs::Register("Singletons/ArpeggioPlayer", [](engine::GameObject& root) {
            auto* a = root.AddComponent<ArpeggioPlayer>();
            // The chords differ in length (3, 5, 1 and 1 notes), so a note counter carried from
            // one to another can lie past the end.
            a->chords = {{"C", {"C4", "E4", "G4"}},
                         {"F", {"F4", "A3", "C4", "F4", "C5"}},
                         {"G", {"G4"}},
                         {"Am", {"A3"}}};
            a->notes = {"G4", "C5"};
        });
    }
    engine::AudioSystem& audio() { return engine::AudioSystem::Get(); }
    // Clip names in the order they were played, music included, unless the log was cleared in
    // between.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& p : audio().playLog()) out.push_back(p.clip);
        return out;
    }
    engine::AudioSource* Music() { return GlimvaSoundManager::Instance()->musicSource.Get(); }
};

}  // namespace

TEST_F(SoundTest, ManagerWakesWithTenSourcesAndALoopingMusicSource) {
    GlimvaSoundManager* m = GlimvaSoundManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->audioSources.size(), 10u);
    for (auto& s : m->audioSources) EXPECT_FALSE(s->gameObject()->activeSelf());
    ASSERT_TRUE(m->musicSource);
    EXPECT_TRUE(m->musicSource->loop);
    // The music source sits on the manager's own object, apart from the pooled ones.
    EXPECT_EQ(m->musicSource->gameObject(), m->gameObject());
}

TEST_F(SoundTest, PlaySoundFindsTheClipIgnoringCase) {
    GlimvaSoundManager::PlaySound("land");
    ASSERT_EQ(Played(), std::vector<std::string>{"Land"});
    // The volume comes from the clip's data, and the source takes the clip's name.
    EXPECT_FLOAT_EQ(audio().playLog()[0].volume, 0.8f);
    EXPECT_EQ(audio().playLog()[0].sourceName, "Land");

    GlimvaSoundManager::PlaySound("Nope");
    EXPECT_TRUE(log.Contains("No clipData with name Nope"));
    GlimvaSoundManager::PlaySound("Silent");
    EXPECT_TRUE(log.Contains("No audioclip in clipData: Silent"));
    // Both failed requests are logged and add no play, so the first sound remains the one entry.
    EXPECT_EQ(audio().playLog().size(), 1u);
}

TEST_F(SoundTest, SourcesFreeThemselvesAfterTheirClip) {
    GlimvaSoundManager* m = GlimvaSoundManager::Instance();
    GlimvaSoundManager::PlaySound("Jump");
    auto busy = m->audioSources[0];
    EXPECT_TRUE(busy->gameObject()->activeSelf());
    Frames(10);
    EXPECT_TRUE(busy->gameObject()->activeSelf());
    Frames(30);  // the 0.5 s clip has ended
    EXPECT_FALSE(busy->gameObject()->activeSelf());
    // The freed first source is handed out again before the nine others that were idle all along.
    EXPECT_EQ(m->GetSrc(), busy.Get());
}

TEST_F(SoundTest, ElevenOverlappingSoundsGrowThePoolForGood) {
    // No frame runs between the requests, so no source can free itself and the eleventh finds all
    // ten busy.
    for (int i = 0; i < 11; ++i) GlimvaSoundManager::PlaySound("Jump");
    EXPECT_EQ(audio().CountPlays("Jump"), 11);
    Frames(60);
    // The added source stays in the pool after its clip has ended.
    EXPECT_EQ(GlimvaSoundManager::Instance()->audioSources.size(), 11u);
}

TEST_F(SoundTest, SwitchesSilenceSoundAndMusic) {
    Record().SetSoundEnabled(false);
    Record().SetMusicEnabled(false);
    GlimvaSoundManager::PlaySound("Land");
    GlimvaSoundManager::PlayMusic("BGMusic");
    EXPECT_TRUE(audio().playLog().empty());
    // With sound off a request does not even take a source from the pool.
    for (auto& s : GlimvaSoundManager::Instance()->audioSources) EXPECT_FALSE(s->gameObject()->activeSelf());
}

TEST_F(SoundTest, MusicOffAndOnRestartsFromTheBeginning) {
    GlimvaSoundManager::PlayMusic("BGMusic");
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_FLOAT_EQ(Music()->volume, 0.6f);
    Seconds(5);
    EXPECT_GT(Music()->time(), 4.0f);

    GlimvaSoundManager::TogglePauseMusic(true);
    EXPECT_FALSE(Music()->isPlaying());
    GlimvaSoundManager::TogglePauseMusic(false);
    EXPECT_TRUE(Music()->isPlaying());

    GlimvaSoundManager::StopMusic();
    // Stopping rewinds to 0, so the next PlayMusic starts over and does not resume near 5 s.
    EXPECT_FLOAT_EQ(Music()->time(), 0.0f);
    EXPECT_TRUE(Music()->clip);  // keeps its last clip
    GlimvaSoundManager::PlayMusic("BGMusic");
    EXPECT_LT(Music()->time(), 0.1f);
    // The two PlayMusic calls make the two entries; resuming from the pause adds none.
    EXPECT_EQ(audio().CountPlays("BGMusic"), 2);

    GlimvaSoundManager::PlayMusic("Unknown");
    EXPECT_TRUE(log.Contains("No musicData with name Unknown"));
    // An unknown name gives empty data, whose missing clip is then logged as well, so one call
    // leaves two messages.
    EXPECT_TRUE(log.Contains("No audioclip in musicData: "));
}

TEST_F(SoundTest, ChordModeFollowsTheMusicPosition) {
    ArpeggioPlayer* arp = ArpeggioPlayer::Instance();
    ASSERT_NE(arp, nullptr);
    // 31 / 15 is a little over 2, so the index is 2.
    EXPECT_EQ(arp->ChordIndexAt(31, 60), 2);  // four chords over 60 s: 15 s each
    // 60 / 15 would give 4, one past the last index, and is held at 3.
    EXPECT_EQ(arp->ChordIndexAt(60, 60), 3);  // the very end stays on the last chord

    GlimvaSoundManager::PlayMusic("BGMusic");
    // Drops the music's own entry, so Played() below lists notes alone.
    audio().ClearPlayLog();
    Music()->SetTime(20);  // second chord: F A3 C4 F4 C5
    for (int i = 0; i < 4; ++i) arp->PlayKey();
    EXPECT_EQ(arp->chordIndex, 1);
    // The counter points at the next note: F4, A3, C4 and F4 have played, and C5 at index 4 would
    // follow.
    EXPECT_EQ(arp->noteCounter, 4);
    // Back in the first chord (3 notes) with the counter at 4: it restarts at 0.
    Music()->SetTime(2);
    arp->PlayKey();
    arp->PlayKey();
    EXPECT_EQ(arp->chordIndex, 0);
    EXPECT_EQ(Played(), (std::vector<std::string>{"F4", "A3", "C4", "F4", "C4", "E4"}));
    // The one-note third chord: the counter (2) lies past its end and restarts.
    Music()->SetTime(31);
    arp->PlayKey();
    EXPECT_EQ(arp->chordIndex, 2);
    EXPECT_EQ(Played().back(), "G4");
}

TEST_F(SoundTest, StoppedMusicUsesTheFirstChordAndSoundOffStillAdvances) {
    ArpeggioPlayer* arp = ArpeggioPlayer::Instance();
    arp->PlayKey();  // no music ever played: first chord
    EXPECT_EQ(arp->chordIndex, 0);
    EXPECT_EQ(Played(), std::vector<std::string>{"C4"});

    Record().SetSoundEnabled(false);
    arp->PlayKey();
    arp->PlayKey();
    // Silent key presses still move the counter, from 1 to 3, while the log keeps its single
    // entry.
    EXPECT_EQ(arp->noteCounter, 3);
    EXPECT_EQ(audio().playLog().size(), 1u);
}

TEST_F(SoundTest, PlainModeCyclesTheNoteList) {
    ArpeggioPlayer* arp = ArpeggioPlayer::Instance();
    // Chord mode is the default, so plain mode has to be chosen.
    arp->useChords = false;
    for (int i = 0; i < 5; ++i) arp->PlayKey();
    EXPECT_EQ(Played(), (std::vector<std::string>{"G4", "C5", "G4", "C5", "G4"}));
    // Five presses over two notes wrap twice and end on G4, which leaves index 1, C5, as the next.
    EXPECT_EQ(arp->arpegCounter, 1);
}

TEST_F(SoundTest, SourcesWithoutATemplateStillPlay) {
    // Registering under the same name replaces the fixture's prefab. It must come before the first
    // use of the manager, which creates the singleton from it. With no audioSourceTemplate set,
    // the manager has to get its sources another way.
    engine::Prefabs::Register("Singletons/GlimvaSoundManager", [](engine::GameObject& root) {
        root.AddComponent<GlimvaSoundManager>()->clipData.push_back(
            {"Land", engine::AudioClip::Create("Land", 0.2f), 1.0f});
    });
    GlimvaSoundManager::PlaySound("Land");
    EXPECT_EQ(audio().CountPlays("Land"), 1);
}

// Runs on the plain fixture, so SoundTest's small prefabs are not registered here.
TEST_F(LumoraTest, ShippedSoundTemplatesHaveEveryClip) {
    Lumora::Sound::RegisterSoundTemplates();
    GlimvaSoundManager* m = GlimvaSoundManager::Instance();
    ASSERT_NE(m, nullptr);
    for (const std::string& name : Lumora::Sound::GameSoundNames()) {
        auto data = m->GetClipData(name);
        ASSERT_TRUE(data.clip) << name;
        EXPECT_TRUE(data.clip->hasFile()) << name;
    }
    ArpeggioPlayer* arp = ArpeggioPlayer::Instance();
    ASSERT_NE(arp, nullptr);
    for (const auto& chord : arp->chords) {
        // Each note of a chord must be a clip name the manager knows, since notes are looked up
        // there.
        for (const auto& note : chord.notes) EXPECT_TRUE(m->GetClipData(note).clip->hasFile()) << note;
    }
    auto music = m->GetMusicData("BGMusic");
    ASSERT_TRUE(music.clip);
    EXPECT_NEAR(music.clip->length(), 8.0f, 0.01f);  // four chords of two seconds

    GlimvaSoundManager::PlayMusic("BGMusic");
    // At two seconds a chord, 4.5 / 2 gives 2.25, so index 2.
    Seconds(4.5);  // the third span: F
    engine::AudioSystem::Get().ClearPlayLog();
    arp->PlayKey();
    EXPECT_EQ(arp->chordIndex, 2);
    EXPECT_EQ(engine::AudioSystem::Get().playLog().at(0).clip, "F4");
    EXPECT_EQ(log.Count("No clipData"), 0) << log.Dump();
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}
