/*
 * Follows a LitArea wave from the object pool through its clip and back. The fixture registers a
 * minimal wave prefab and a pool singleton that uses it as template; the event at the clip's end
 * triggers the return.
 */
#include "main_game/player/lit_area.h"

#include "tests/main_game/lumora_fixture.h"

namespace {

using Lumora::Data::ObjectPool;
using Lumora::Game::LitArea;

class LitAreaTest : public lumora_testing::LumoraTest {
  protected:
    void SetUp() override {
        LumoraTest::SetUp();
        auto controller = engine::AnimatorController::Create("TestLitArea");
        controller->AddState("Idle", 1).Loop();
        // The event sits at 1.0 of the clip, its end, which comes 0.5 s after the start.
        controller->AddState("LitAreaWave", 0.5f).Event(1.0f, "AnimationComplete");
        engine::Prefabs::Register("Test/LitArea", [controller](engine::GameObject& root) {
            root.AddComponent<engine::Animator>()->SetController(controller);
            root.AddComponent<LitArea>();
        });
        engine::Prefabs::Register("Singletons/ObjectPool", [](engine::GameObject& root) {
            root.AddComponent<ObjectPool>()->litAreaTemplate = engine::Prefabs::Load<LitArea>("Test/LitArea");
        });
    }
};

TEST_F(LitAreaTest, WaveGoesBackToThePoolAtItsClipsEndOnGameTime) {
    LitArea* wave = ObjectPool::GetLitArea();
    ASSERT_NE(wave, nullptr);
    wave->Play();
    EXPECT_EQ(ObjectPool::Instance()->litAreas->usedObjects.size(), 1u);
    Seconds(0.4);
    EXPECT_TRUE(wave->gameObject()->activeSelf());
    engine::Time::SetTimeScale(0);
    Seconds(1);  // frozen game: the clip waits
    EXPECT_TRUE(wave->gameObject()->activeSelf());
    engine::Time::SetTimeScale(1);
    // The frozen second adds nothing: 0.4 s and 0.2 s make 0.6 s of game time, past the clip's 0.5
    // s.
    Seconds(0.2);
    EXPECT_FALSE(wave->gameObject()->activeSelf());
    EXPECT_EQ(ObjectPool::Instance()->litAreas->usedObjects.size(), 0u);
    EXPECT_EQ(ObjectPool::Instance()->litAreas->unusedObjects.size(), 10u);

    // Handed out again, it plays from the start.
    LitArea* again = ObjectPool::GetLitArea();
    again->Play();
    Seconds(0.3);
    // Had the clip stayed at its end, the wave would be gone by now.
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(log.Count("AnimationEvent"), 0) << log.Dump();
}

}  // namespace
