// Sounds by name: playing in 2D and tied to a transform, stopping, muting, voices that end.
#include "engine/audio/named_sounds.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

class NamedSoundsTest : public testing_support::EngineTest {};

// Two beeps and one looped or following hum are started within a single frame, so none can run out
// before it is stopped by name or by transform. The numbers returned are the voices stopped.
TEST_F(NamedSoundsTest, PlayByNameStopByNameOrTransformAndMuteAll) {
    engine::NamedSounds::Register("beep", engine::AudioClip::Create("beep", 0.5f));
    engine::NamedSounds::Register("hum", engine::AudioClip::Create("hum", 0.5f));
    auto* fan = engine::GameObject::Create("Fan")->transform();
    ASSERT_TRUE(engine::NamedSounds::Play("beep"));
    engine::AudioSource* hum = engine::NamedSounds::Play3D("hum", fan, 1.0f, true);
    ASSERT_TRUE(hum);
    EXPECT_EQ(hum->transform()->parent(), fan);
    EXPECT_FLOAT_EQ(hum->spatialBlend, 1);
    EXPECT_EQ(engine::NamedSounds::PlayingCount("beep"), 1);
    engine::NamedSounds::MuteAll(true);
    EXPECT_TRUE(hum->mute);
    // Muting also covers sounds started afterwards. This is the second beep, hence the 2 from Stop
    // below.
    EXPECT_TRUE(engine::NamedSounds::Play("beep")->mute);
    engine::NamedSounds::MuteAll(false);
    EXPECT_EQ(engine::NamedSounds::Stop("beep"), 2);
    EXPECT_EQ(engine::NamedSounds::StopAll(fan), 1);
    Frames(1);
    EXPECT_EQ(engine::NamedSounds::PlayingCount("hum"), 0);
    EXPECT_EQ(engine::NamedSounds::Play("nothing"), nullptr);
    // A repeated unknown name is logged just once.
    engine::NamedSounds::Play("nothing");
    EXPECT_EQ(log.Count("No sound named: nothing"), 1);
}

// The voice lives on an object named "Sound " plus the registered name. The clip lasts 0.2 s, so
// after 0.5 s more the object must be gone.
TEST_F(NamedSoundsTest, AVoiceGoesWhenItsClipHasEnded) {
    engine::NamedSounds::Register("blip", engine::AudioClip::Create("blip", 0.2f));
    engine::NamedSounds::Play("blip");
    Frames(1);
    EXPECT_TRUE(engine::GameObject::Find("Sound blip"));
    Seconds(0.5);
    EXPECT_FALSE(engine::GameObject::Find("Sound blip"));
}

}  // namespace
