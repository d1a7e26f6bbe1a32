// The audio player: objects per play, the repeat drop, removal in real time, loops, the camera
// after a load, the sound switch; the click sound and its errors.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/render/camera.h"
#include "engine/ui/ui.h"
#include "kit/sound/audio_player.h"
#include "kit/sound/sound_manager.h"
#include "tests/kit/kit_fixture.h"

namespace {

using engine::AudioClip;
using engine::GameObject;
using kit::AudioPlayer;

// Gives the object both the tag and the Camera component, so that it can serve as a scene's main
// camera.
GameObject* MakeCamera(const std::string& name) {
    auto* go = GameObject::Create(name);
    go->SetTag("MainCamera");
    go->AddComponent<engine::Camera>();
    return go;
}

// Several plays of one clip share the same object name, so a lookup by name would not show how
// many there are. Returning true keeps the walk going over the remaining objects.
int CountNamed(const std::string& name) {
    int n = 0;
    engine::Engine::Get().ForEachObject([&](GameObject& go) {
        n += go.name() == name;
        return true;
    });
    return n;
}

class KitSoundTest : public kit_tests::KitTest {
  protected:
    // The scene with its camera is loaded before a test makes the player, because plays hang under
    // the camera. Both clips are one second long, and the timing tests below depend on that
    // length.
    void SetUp() override {
        KitTest::SetUp();
        engine::SceneManager::Register("Level", -1, [](engine::Scene&) { MakeCamera("Level Camera"); });
        engine::SceneManager::LoadScene("Level");
        Frames(1);
        jump = AudioClip::Create("Jump", 1.0f);
        land = AudioClip::Create("Land", 1.0f);
    }
    engine::AudioClipPtr jump, land;
};

TEST_F(KitSoundTest, PlaysUnderTheCameraAndDropsOnlyAnImmediateRepeat) {
    AudioPlayer* player = AudioPlayer::GetOrCreateInstance();
    auto* first = player->Play(jump);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Audio: Jump");
    EXPECT_EQ(first->transform()->parent()->gameObject()->name(), "Level Camera");
    EXPECT_TRUE(first->isPlaying());
    // A repeat is dropped only when the previous play was the same clip in the same frame. Playing
    // land in between makes the next jump count as new, so two jump objects exist at that point.
    EXPECT_EQ(player->Play(jump), nullptr);  // same clip, same frame
    EXPECT_NE(player->Play(land), nullptr);
    EXPECT_NE(player->Play(jump), nullptr);  // A, B, A: all play
    EXPECT_EQ(CountNamed("Audio: Jump"), 2);
    Frames(1);
    EXPECT_NE(player->Play(jump), nullptr);  // a new frame
    // The point variant neither drops repeats nor counts as the previous play.
    auto* atPoint = player->Play(jump, engine::Vec3(1, 2, 3));
    ASSERT_NE(atPoint, nullptr);
    EXPECT_EQ(atPoint->transform()->parent(), nullptr);
    EXPECT_EQ(atPoint->transform()->position(), engine::Vec3(1, 2, 3));
    // Nothing in this test gives the player a mixer group, so the source has none either.
    EXPECT_EQ(atPoint->outputAudioMixerGroup, nullptr);
    // The four are the first jump, the one after land, the one in the new frame and the one at a
    // point. The dropped repeat is not counted.
    EXPECT_EQ(engine::AudioSystem::Get().CountPlays("Jump"), 4);
}

// A non-looping play goes after the clip's length in real time, whatever the time scale: at 0.5
// that is half the length in game time, and at 0 the sound on a paused screen is heard whole.
TEST_F(KitSoundTest, PlayObjectGoesAfterTheClipLengthInRealTime) {
    AudioPlayer* player = AudioPlayer::GetOrCreateInstance();
    for (float scale : {1.0f, 0.5f, 0.0f}) {
        engine::Time::SetTimeScale(scale);
        const float gameStart = engine::Time::time();
        // These must be Ref and not raw pointers: a Ref turns false once its object is destroyed,
        // while a raw pointer would dangle in the checks below.
        engine::Ref<engine::AudioSource> emitterPlay = player->Play(jump);
        engine::Ref<engine::AudioSource> pointPlay = player->Play(land, engine::Vec3());
        // Just short of the one-second clip, so both objects must still exist; the next 0.1
        // seconds take it to 1.05, past the end.
        Seconds(0.95);
        EXPECT_TRUE(emitterPlay && pointPlay) << scale;
        EXPECT_TRUE(emitterPlay && emitterPlay->isPlaying()) << scale;
        Seconds(0.1);
        EXPECT_FALSE(emitterPlay) << scale;
        EXPECT_FALSE(pointPlay) << scale;
        // Confirms that the time scale really applied: 1.05 real seconds are 1.05, 0.525 and 0
        // seconds of game time. At scale 0 a removal timed by game time would never come.
        EXPECT_NEAR(engine::Time::time() - gameStart, 1.05f * scale, 0.02f) << scale;
    }
}

TEST_F(KitSoundTest, LoopingPlayStays) {
    AudioPlayer* player = AudioPlayer::GetOrCreateInstance();
    engine::Ref<engine::AudioSource> loop = player->PlayLoop(jump);
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->loop);
    // Three times the clip's length, so a removal timed as for a normal play would have happened
    // by now.
    Seconds(3);
    EXPECT_TRUE(loop && loop->isPlaying());
}

TEST_F(KitSoundTest, NextSceneCameraBecomesTheEmitterAndACameralessSceneIsAnError) {
    AudioPlayer* player = AudioPlayer::GetOrCreateInstance();
    engine::SceneManager::Register("Next", -1, [](engine::Scene&) { MakeCamera("Next Camera"); });
    engine::SceneManager::Register("Dark", -1, [](engine::Scene&) { GameObject::Create("Nothing"); });
    engine::SceneManager::LoadScene("Next");
    Frames(1);
    // The player survives the load as the same instance, yet the camera it played under belonged
    // to the old scene. It has to take the new one, or the next play would hang under a destroyed
    // object.
    EXPECT_EQ(AudioPlayer::GetInstance(), player);
    auto* play = player->Play(jump);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->transform()->parent()->gameObject()->name(), "Next Camera");

    EXPECT_EQ(player->Play(nullptr), nullptr);
    EXPECT_EQ(log.Count(AudioPlayer::kNullClipError), 1);

    engine::SceneManager::LoadScene("Dark");
    Frames(1);
    EXPECT_EQ(player->Play(land), nullptr);
    EXPECT_EQ(player->PlayLoop(land), nullptr);
    // Play and PlayLoop each log the error and return null, hence two. Callers must be ready for a
    // null source.
    EXPECT_EQ(log.Count(AudioPlayer::kNoCameraError), 2);
}

TEST_F(KitSoundTest, SoundSwitchSetsTheMixerAndAPlayerWithoutOneChangesNothing) {
    auto mixer = engine::AudioMixer::Load("Audio/Kit/KitMixer");
    ASSERT_NE(mixer, nullptr);
    auto group = mixer->FindGroup("Sound");
    ASSERT_NE(group, nullptr);

    // Made on demand: no mixer.
    AudioPlayer* onDemand = AudioPlayer::GetOrCreateInstance();
    onDemand->SetVolume(false);
    EXPECT_EQ(log.Count(AudioPlayer::kNoMixerError), 1);
    // Starts at a value the mixer does not hold, so reading 0 shows that GetFloat wrote it and
    // that the failed switch left the volume alone.
    float db = 1;
    ASSERT_TRUE(mixer->GetFloat("SoundVolume", db));
    EXPECT_EQ(db, 0.0f);
    // The player made on demand has to give up its registration first; otherwise the placed one
    // would wake as a duplicate.
    onDemand->DestroySingleton();
    Frames(1);

    // Placed with its mixer and group, as a scene holds it.
    auto* go = GameObject::Create("Player");
    // Kept inactive while the fields are filled in, so the player wakes and registers only once
    // its mixer and group are set.
    go->SetActive(false);
    auto* placed = go->AddComponent<AudioPlayer>();
    placed->audioMixer = mixer;
    placed->soundMixerGroup = group;
    go->SetActive(true);
    EXPECT_EQ(AudioPlayer::GetInstance(), placed);
    placed->SetVolume(false);
    mixer->GetFloat("SoundVolume", db);
    EXPECT_EQ(db, -80.0f);
    // Plain conversion would turn -80 dB into an amplitude of 0.0001. The group reports exactly 0,
    // so this level counts as full silence.
    EXPECT_EQ(group->EffectiveVolume(), 0.0f);
    // With the sound off a play still creates its source; the silence comes from the mixer group
    // it is routed to. Switching back on needs only the volume at 0 dB.
    EXPECT_EQ(placed->Play(jump)->outputAudioMixerGroup, group);
    placed->SetVolume(true);
    mixer->GetFloat("SoundVolume", db);
    EXPECT_EQ(db, 0.0f);
}

TEST_F(KitSoundTest, ButtonClickPlaysTheKitClickAndAButtonlessOneLogs) {
    GameObject::Create("Sounds")->AddComponent<kit::USoundManager>();
    auto* buttonGo = GameObject::CreateWith<engine::RectTransform>("Play");
    auto* button = buttonGo->AddComponent<engine::Button>();
    // Added after the Button, which must already be on the object: the component looks for it when
    // added, as the Bare object below shows by logging its error without a frame passing.
    buttonGo->AddComponent<kit::USoundOnClick>();
    button->Press();
    ASSERT_EQ(engine::AudioSystem::Get().CountPlays("Click"), 1);
    EXPECT_GT(kit::USoundManager::GetInstance()->buttonSound->length(), 0.0f);
    EXPECT_TRUE(kit::USoundManager::GetInstance()->buttonSound->hasFile());

    GameObject::Create("Bare")->AddComponent<kit::USoundOnClick>();
    EXPECT_EQ(log.Count("Missing Button script on Bare"), 1);

    auto* task = GameObject::Create("Task");
    // Inactive until targetClip is set, so the task cannot start without its clip. Once active it
    // plays by itself within the next frame.
    task->SetActive(false);
    task->AddComponent<kit::AudioPlayerTask>()->targetClip = land;
    task->SetActive(true);
    Frames(1);
    EXPECT_EQ(engine::AudioSystem::Get().CountPlays("Land"), 1);
}

}  // namespace
