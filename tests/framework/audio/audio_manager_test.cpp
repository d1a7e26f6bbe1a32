// Sounds and the audio manager: sequence orders (shuffle under a seed), layer volumes through a
// loaded asset, the mute paths and the stored choice, the warning texts, a controller without a
// manager, and the click and animation players.
#include "framework/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_system.h"
#include "engine/ui/selectable.h"
#include "framework/touch/button.h"
#include "tests/framework/framework_fixture.h"

namespace {

using namespace KivAudio;

// The name matters: later tests look this asset up as "Three". The list is cleared first, so the
// sequence holds exactly c0, c1 and c2 whatever it was constructed with.
std::shared_ptr<SoundSequenceAsset> ThreeClips(ESoundSequenceType type) {
    auto asset = std::make_shared<SoundSequenceAsset>();
    asset->name = "Three";
    asset->soundSequence.sequenceType = type;
    asset->soundSequence.sounds.clear();
    for (const char* name : {"c0", "c1", "c2"}) {
        SoundSequence::SoundProperty p;
        p.sound.audioClip = engine::AudioClip::Create(name, 0.2f);
        asset->soundSequence.sounds.push_back(p);
    }
    return asset;
}

// Spells the next n draws as digits by dropping the first letter of each clip name, so "c1" adds
// "1". The sequence is taken by reference and keeps its position between draws. Each entry drawn
// must have a clip, because the pointer is followed unchecked.
std::string Draw(SoundSequence& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s.NextPlaySoundCommand().audioClip->name().substr(1);
    return out;
}

TEST(SoundSequenceOrder, SequentialStartsAfterTheFirstEntryAndShuffleCoversEveryEntry) {
    auto seq = ThreeClips(ESoundSequenceType::Sequential);
    // The first draw gives entry 1, then 2, then the order wraps to 0 and comes back to 1.
    EXPECT_EQ(Draw(seq->soundSequence, 4), "1201");

    // Seeds and builds a new asset on each call, so two calls with the same seed begin from the
    // same state and must give the same order.
    auto draw = [](int seed) {
        SoundSequence::SetSeed(seed);
        auto shuffled = ThreeClips(ESoundSequenceType::Shuffle);
        return Draw(shuffled->soundSequence, 9);
    };
    const std::string order = draw(3);
    for (int round = 0; round < 3; ++round) {
        // Nine draws make three rounds of three: round 1 reads positions 3 to 5. A set of all
        // three digits from three characters means that no entry repeats within a round.
        std::string part = order.substr(round * 3, 3);
        EXPECT_EQ(std::set<char>(part.begin(), part.end()), (std::set<char>{'0', '1', '2'})) << order;
    }
    EXPECT_EQ(draw(3), order);

    SoundSequence::SetSeed(5);
    auto random = ThreeClips(ESoundSequenceType::Random);
    // Random draws may repeat an entry or miss one, so only the range is checked: no digit other
    // than 0, 1 or 2 may turn up.
    std::string r = Draw(random->soundSequence, 30);
    EXPECT_EQ(r.find_first_not_of("012"), std::string::npos);

    // With nothing to pick from, the sequence returns a command without a clip.
    SoundSequence empty;
    empty.sounds.clear();
    EXPECT_FALSE(empty.NextPlaySoundCommand().audioClip);
}

TEST(SoundSequenceOrder, LayersMultiplyUpTheChain) {
    auto parent = std::make_shared<SoundLayer>();
    parent->volume = 0.5f;
    auto layer = std::make_shared<SoundLayer>();
    layer->volume = 0.5f;
    layer->parent = parent;
    PlaySoundCommand c;
    c.volume = 0.8f;
    c.soundlayer = layer;
    // 0.8 for the command, times 0.5 for its layer, times 0.5 for the parent, is 0.2.
    EXPECT_FLOAT_EQ(c.Volume(), 0.2f);
    parent->parent = layer;  // a loop ends
    // Each layer is now the other's parent, so a plain walk up the chain would never return. The
    // exact product is left open; it only has to be above zero.
    EXPECT_GT(c.Volume(), 0);
    // Undoes the loop, so the two layers no longer refer to each other when the locals go.
    parent->parent.reset();
}

class AudioTest : public framework_tests::FrameworkTest {
  protected:
    // A sequence remembers its position, so an asset left in the cache by another test could start
    // at a different entry.
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::DataAssets::ClearCache();
    }
    // Builds the object inactive, so playOnAwake is already off when the source wakes. Call
    // Manager() first if the controller is to register: it looks for a manager at wake and enters
    // its table under the object's name.
    AudioSourceController* Source(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* c = go->AddComponent<AudioSourceController>();
        go->SetActive(true);
        return c;
    }
    AudioManager* Manager(std::vector<std::shared_ptr<SoundAsset>> assets = {}) {
        // The assets are handed over before the manager wakes. A second call overwrites the
        // pointer, so destroy the earlier manager first, or the new one is refused as a second
        // singleton.
        manager = Make<AudioManager>("Audio", [&](AudioManager& m) { m.soundAssetsCallableByName = assets; });
        return manager;
    }
    // Holds a record both for one-shots and for sources started by SetAndPlaySound. It is a
    // reference to the live log, so later plays show up in it.
    const std::vector<engine::AudioPlayRecord>& Plays() { return engine::AudioSystem::Get().playLog(); }

    AudioManager* manager = nullptr;
};

TEST_F(AudioTest, ALoadedSequencePlaysItsClipThroughNestedLayersOnItsSource) {
    auto asset = SoundSequenceAsset::Load("Audio/Framework/ClickSequence");
    ASSERT_TRUE(asset);
    Manager({asset});
    // The default is a different source on purpose: a play recorded on "Effects" shows that the
    // source came from the asset and not from the fallback.
    AudioSourceController* effects = Source("Effects");
    AudioSourceController* fallback = Source("Default");
    manager->defaultSoundAudioSources = {fallback};
    // The first play takes entry 1, which has no clip: its fallback (the sequence itself) gives entry 0.
    manager->PlaySound("ClickSequence");
    manager->PlaySound("ClickSequence", 0.5f);
    ASSERT_EQ(Plays().size(), 2u);
    for (const auto& p : Plays()) {
        EXPECT_EQ(p.clip, "Click");
        EXPECT_EQ(p.source.Get(), effects->gameObject());
        EXPECT_TRUE(p.oneShot);
    }
    // 0.8 * 0.25 gives 0.2. The second play is halved again by the factor passed to PlaySound,
    // giving 0.1.
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(Plays()[1].volume, 0.8f * 0.25f * 0.5f);
    EXPECT_EQ(log.Count("Audio source controller"), 0);
}

TEST_F(AudioTest, MutedOneShotsPlayNothingAndSetAndPlaySourcesStaySilent) {
    // Has to be stored before the manager is made, which takes its mute state from here at wake.
    engine::Prefs::SetInt("Mute", 1);
    Manager();
    EXPECT_TRUE(manager->Mute());
    AudioSourceController* music = Source("Music");
    manager->defaultSoundAudioSources = {music};
    auto clip = engine::AudioClip::Create("Tune", 5);
    manager->PlaySound(clip);
    EXPECT_TRUE(Plays().empty());
    // Without a source the default one is used. Unlike a one-shot, this play does start while
    // muted, with the source itself silenced, so it can be heard once the mute is lifted.
    manager->SetAndPlaySound(nullptr, clip, 0.5f, true, 1.5f);
    Frames(1);
    engine::AudioSource* src = music->AudioSource();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(src->loop);
    EXPECT_TRUE(src->mute);
    EXPECT_FLOAT_EQ(src->volume, 0.5f);
    EXPECT_FLOAT_EQ(src->pitch, 1.5f);
    manager->SetMute(false);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Prefs::GetInt("Mute", -1), 0);
    // The sources take over the manager's mute state in a frame, not within SetMute.
    Frames(1);
    EXPECT_FALSE(src->mute);
    manager->PlaySound(clip);
    EXPECT_EQ(Plays().size(), 2u);  // the set-and-play start, then the one-shot
}

TEST_F(AudioTest, TheStoredMuteIsWrittenBackAtWake) {
    EXPECT_FALSE(engine::Prefs::HasKey("Mute"));
    Manager();
    EXPECT_FALSE(manager->Mute());
    EXPECT_EQ(engine::Prefs::GetInt("Mute", -1), 0);
    // The second manager is reported and the first stays the instance.
    Make<AudioManager>("Second");
    EXPECT_TRUE(log.Contains("A singleton can only be instantiated once!"));
    EXPECT_EQ(AudioManager::Instance(), manager);
}

TEST_F(AudioTest, FailuresAreWarnedAndFallBackToTheDefaultSource) {
    Manager();
    auto clip = engine::AudioClip::Create("Beep", 0.1f);
    manager->PlaySound(clip);
    EXPECT_TRUE(log.Contains("No Audio Source Controller Available!"));
    AudioSourceController* def = Source("Default");
    manager->defaultSoundAudioSources = {def};
    PlaySoundCommand c;
    c.audioClip = clip;
    c.audioSourceName = "Nowhere";
    manager->PlaySound(c);
    EXPECT_TRUE(log.Contains("Audio source controller : Nowhere not found."));
    // A single record also proves that the first attempt, made without any source, played nothing.
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].source.Get(), def->gameObject());
    manager->PlaySound(std::string("Unknown"));
    EXPECT_TRUE(log.Contains("Sound not found : Unknown"));
    // The cast picks the overload for a SoundAsset pointer.
    manager->PlaySound(static_cast<SoundAsset*>(nullptr));
    EXPECT_TRUE(log.Contains("SoundAsset null"));
    // An inactive source plays nothing.
    def->gameObject()->SetActive(false);
    manager->PlaySound(clip, def);
    // Still the one record, so the unknown name and the null asset added none either.
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(AudioTest, AControllerWithoutAManagerWarnsAndTouchesNoManagerLater) {
    // Created before any manager exists, and not registered afterwards either: the later manager
    // neither lists it nor mutes it.
    AudioSourceController* lonely = Source("Lonely");
    EXPECT_TRUE(log.Contains("Audio source controller : Lonely has no AudioManager to register with."));
    EXPECT_FALSE(lonely->registered());
    Manager();
    manager->SetMute(true);
    Frames(1);
    EXPECT_FALSE(lonely->AudioSource()->mute);
    EXPECT_EQ(manager->audioSourceByNames.count("Lonely"), 0u);
    // The manager goes first, so the controller is torn down with no manager left. Destroy is
    // deferred, hence a frame after each call.
    engine::Destroy(manager->gameObject());
    Frames(1);
    engine::Destroy(lonely->gameObject());
    Frames(1);
    EXPECT_EQ(log.Errors(), 0);

    // A registered one leaves its manager's table when destroyed.
    Manager();
    AudioSourceController* known = Source("Known");
    EXPECT_EQ(manager->audioSourceByNames.count("Known"), 1u);
    engine::Destroy(known->gameObject());
    Frames(1);
    EXPECT_EQ(manager->audioSourceByNames.count("Known"), 0u);
}

TEST_F(AudioTest, ClicksOfBothButtonKindsPlayAndAnInvalidPropertyIsNamed) {
    auto asset = ThreeClips(ESoundSequenceType::Sequential);
    Manager({asset});
    manager->defaultSoundAudioSources = {Source("Default")};
    engine::GameObject* go = engine::GameObject::Create("Buttons");
    // Kept inactive until both buttons and the sound are in place, so the player wakes with
    // everything it has to listen to.
    go->SetActive(false);
    auto* ui = go->AddComponent<engine::Button>();
    auto* touch = go->AddComponent<KivButton::Button>();
    auto* player = go->AddComponent<PlaySoundOnClick>();
    player->sound.type = EPropertyType::ByName;
    player->sound.soundName = "Three";
    go->SetActive(true);
    ui->onClick.Invoke();
    touch->Press();
    touch->Release();
    // One play for the UI click and one for the touch button's press and release together.
    EXPECT_EQ(Plays().size(), 2u);

    player->sound = SoundProperty{};  // an asset property without an asset
    ui->onClick.Invoke();
    EXPECT_TRUE(
        log.Contains("Sound not valid : [SoundProperty] Type : Asset Sound Asset : null Played by Buttons "
                     "(KivAudio.PlaySoundOnClick)"));
    // Destroying the player must also end its listening: the next click adds no play. The count of
    // 2 below covers the invalid property too.
    engine::DestroyImmediate(player);
    ui->onClick.Invoke();
    EXPECT_EQ(Plays().size(), 2u);
}

TEST_F(AudioTest, TheAnimatedFlagPlaysOncePerRise) {
    auto asset = ThreeClips(ESoundSequenceType::Sequential);
    Manager({asset});
    manager->defaultSoundAudioSources = {Source("Default")};
    auto* anim = Make<AnimationEvent_PlaySound>(
        "Animated", [&](AnimationEvent_PlaySound& a) { a.sound.soundAsset = asset; });
    anim->playSound = true;
    // The flag stays up for three frames but counts once. It has to be seen down for a frame
    // before it can trigger again.
    Frames(3);
    EXPECT_EQ(Plays().size(), 1u);
    anim->playSound = false;
    Frames(1);
    anim->playSound = true;
    Frames(1);
    EXPECT_EQ(Plays().size(), 2u);
    // Plays by the asset's name in the manager's list, without waiting for a rise of the flag,
    // which is still up here.
    anim->PlaySoundByName("Three");
    EXPECT_EQ(Plays().size(), 3u);
    // The flag was left up, so it is the switch off and on that lowers it.
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_FALSE(anim->playSound);
}

}  // namespace
