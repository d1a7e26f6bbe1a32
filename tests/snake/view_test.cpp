// The camera follower and the constant width, and the snake's sounds.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "tests/snake/snake_fixture.h"

using engine::Vec3;
using snake_tests::SnakeTest;

namespace {

class ViewTest : public SnakeTest {
  protected:
    void TearDown() override {
        engine::Screen::SetSize(1080, 1920);
        SnakeTest::TearDown();
    }
    static engine::Transform* Camera() { return engine::Camera::main()->transform(); }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::AudioSystem::Get().playLog()) n += p.clip == clip ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(ViewTest, TheCameraFollowsFromItsFirstOffsetAndGoesBackAtEachLoad) {
    auto* follow = engine::FindFirstObjectOfType<Beadcoil::CameraFollowController>();
    EXPECT_FLOAT_EQ(follow->offset, 5);  // the camera 5 above the head at the first load
    EXPECT_EQ(follow->initialPosition, Vec3(0, 5, -10));
    EmptyBoard();
    game()->GameStart();
    Seconds(3);
    const float headY = head()->transform()->position().y;
    EXPECT_GT(headY, 10);
    EXPECT_LT(Camera()->position().y - 5, headY);         // smoothed, so behind the head
    EXPECT_GT(Camera()->position().y - 5, headY - 3.0f);  // but close
    EXPECT_EQ(Camera()->position().x, 0);
    EXPECT_EQ(Camera()->position().z, -10);

    // Without a head (the last ball lost) it holds where it is.
    snake()->startBallCount = 1;
    game()->LoadGame();
    EXPECT_EQ(Camera()->position(), Vec3(0, 5, -10));
    EXPECT_EQ(follow->currentVelocity, 0);
    EXPECT_FLOAT_EQ(follow->offset, 5);
    game()->GameStart();
    Seconds(1);
    PlaceBlock({0, head()->transform()->position().y + 1.5f}, 5);
    Seconds(0.5);
    ASSERT_TRUE(game()->IsGameOver());
    const Vec3 held = Camera()->position();
    Seconds(1);
    EXPECT_EQ(Camera()->position(), held);
}

TEST_F(ViewTest, TheOrthographicSizeKeepsTheBoardsWidth) {
    struct Case {
        int width, height;
        float size;
    };
    const Case cases[] = {{1080, 1920, 9.6f}, {540, 960, 9.6f}, {1200, 1600, 7.2f}, {900, 1950, 11.7f}};
    engine::Camera* camera = engine::Camera::main();
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        Frames(1);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f) << c.width << "x" << c.height;
    }
    engine::Screen::SetSize(0, 1920);  // no width: left as it is
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 11.7f, 1e-4f);
}

TEST_F(ViewTest, ThreePlayersPerRepeatableEffect) {
    auto* sound = Beadcoil::SoundSnake::Instance();
    ASSERT_EQ(sound->MAXFXLOOP, 3);
    ASSERT_EQ(sound->SourceFXLoop.size(), 6u);  // hit at 0-2, pick-up at 3-5
    for (int i = 0; i < 4; ++i) sound->PlaySoundFXLoop(0);
    sound->PlaySoundFXLoop(1);
    Frames(1);
    EXPECT_EQ(Plays("Hit"), 3);  // three overlap, the fourth is dropped
    EXPECT_EQ(Plays("Pick"), 1);
    Seconds(0.5);  // once they are over, a player is free again
    sound->PlaySoundFXLoop(0);
    Frames(1);
    EXPECT_EQ(Plays("Hit"), 4);

    // A single effect, delayed half a second whatever the time asked.
    auto* single = engine::GameObject::Create("Single")->AddComponent<engine::AudioSource>();
    single->playOnAwake = false;
    single->clip = engine::AudioClip::Load("Audio/Snake/Pick");
    sound->SourceSFX = {single};
    sound->PlaySoundFXDelayTime(0, 30);
    Seconds(0.45);
    EXPECT_EQ(Plays("Pick"), 1);
    Seconds(0.1);
    EXPECT_EQ(Plays("Pick"), 2);

    // Effects off: nothing plays and the delayed routine ends at once.
    sound->SoundSfx = false;
    sound->PlaySoundFXLoop(0);
    sound->PlaySoundFX(0);
    const engine::RoutineHandle delayed = sound->StartRoutine(sound->PlaySoundFXdelay(0, 5));
    EXPECT_FALSE(delayed.isRunning());
    Seconds(1);
    EXPECT_EQ(Plays("Hit"), 4);
    EXPECT_EQ(Plays("Pick"), 2);
}
