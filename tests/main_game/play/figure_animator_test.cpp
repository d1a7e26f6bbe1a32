// The figure's animator in a running level: the skin model's controller and the values the
// player's animation driver writes into it on landing and jumping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "main_game/player/player_parts.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using engine::Vec3;
using Lumora::Game::LumeqPlayerController;
using lumora_testing::BoxJson;
using lumora_testing::LevelJson;

class FigureAnimatorTest : public lumora_testing::PlayTest {
  protected:
    engine::Animator* Anim() const { return Player()->animC->anim.Get(); }
    bool InState(const char* name) const { return Anim()->GetCurrentAnimatorStateInfo(0).IsName(name); }
    float BodyHeight() const { return Player()->animC->transform()->Find("Body")->localScale().y; }
};

TEST_F(FigureAnimatorTest, EverySkinModelCarriesTheFigureController) {
    for (const char* path : {"SkinModels/StickMan", "SkinModels/StickManEmber", "SkinModels/StickManFrost"}) {
        SCOPED_TRACE(path);
        auto* model = engine::Prefabs::Load(path);
        ASSERT_NE(model, nullptr);
        auto* ac = model->GetComponentInChildren<Lumora::Game::AnimationController>(true);
        ASSERT_NE(ac, nullptr);
        ASSERT_TRUE(ac->anim);
        EXPECT_EQ(ac->anim->gameObject(), ac->gameObject());
        for (const char* p : {"PlayerDir", "Brace", "Land", "Standing on wall", "DoubleJump", "Blend",
                              "LandForce", "LandForceSide", "Rotation"})
            EXPECT_TRUE(ac->anim->HasParameter(p)) << p;
    }
}

TEST_F(FigureAnimatorTest, LandingThenJumpingWritesTheFiguresAnimator) {
    LoadGame();
    UseLevelTexts({LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 8, 14, 2, 1)})});
    Start(0);
    TapToBegin();
    LumeqPlayerController* p = Player();
    ASSERT_EQ(p->parentBlock(), Block("Floor"));
    // Standing on the floor: landed, upright, at rest, and past the landing move.
    EXPECT_TRUE(Anim()->GetBool("Land"));
    EXPECT_FALSE(Anim()->GetBool("Standing on wall"));
    EXPECT_NEAR(Anim()->GetFloat("Rotation"), 0, 1e-2);
    EXPECT_GT(Anim()->GetFloat("LandForce"), 0);  // grows while standing
    EXPECT_TRUE(InState("Idle"));

    engine::Input::InjectKey(engine::KeyCode::RightArrow, true);
    Frames(3);
    engine::Input::InjectKey(engine::KeyCode::RightArrow, false);
    const engine::Vec2 v = p->body()->velocity();
    ASSERT_GT(v.y, 10);
    EXPECT_FALSE(Anim()->GetBool("Land"));
    EXPECT_NEAR(Anim()->GetFloat("Blend"), v.y - 2, 0.5f);
    EXPECT_NEAR(Anim()->GetFloat("LandForce"), v.y, 0.5f);
    EXPECT_NEAR(Anim()->GetFloat("LandForceSide"), std::fabs(v.x), 1e-3);
    // Up and to the right: between a quarter and a half turn from straight down.
    const float dir = std::atan2(v.x, -v.y) * 57.29578f;
    EXPECT_NEAR(Anim()->GetFloat("PlayerDir"), dir, 3);
    EXPECT_GT(Anim()->GetFloat("PlayerDir"), 90);
    EXPECT_EQ(p->animC->transform()->localScale().x, -1);  // mirrored while moving right
    EXPECT_TRUE(InState("Rising"));
    EXPECT_NEAR(BodyHeight(), 1.08f, 1e-3);  // the state's pose reaches the figure's parts

    // The top of the arc: the figure falls.
    Seconds(1.2);
    ASSERT_LT(p->body()->velocity().y, 0);
    EXPECT_LT(Anim()->GetFloat("Blend"), -2);
    EXPECT_TRUE(InState("Falling") || InState("Bracing"));

    // The second jump plays its move at once.
    Tap(900);
    Frames(2);
    EXPECT_TRUE(InState("DoubleJump"));
    EXPECT_FALSE(Anim()->GetBool("Land"));
}

}  // namespace
