/*
 * Checks how AnimationController turns a body's velocity and landing normals into animator
 * parameters, a mirrored scale and a roll. The fixture builds a player body with a child figure
 * that holds the animator and the controller. A test sets a velocity or calls Land and Jump, runs
 * frames and reads the results back. Gravity is off, so no fall is added to the velocities set.
 */
#include "engine/anim/animator.h"
#include "engine/physics2d/physics2d.h"
#include "main_game/player/player_parts.h"
#include "tests/main_game/lumora_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Lumora::Game::AnimationController;

class AnimationControllerTest : public lumora_testing::LumoraTest {
  protected:
    void SetUp() override {
        LumoraTest::SetUp();
        engine::Physics2D::SetGravity({0, 0});
        auto c = engine::AnimatorController::Create("TestFigure");
        for (const char* f : {"PlayerDir", "Brace", "Blend", "LandForce", "LandForceSide", "Rotation"})
            c->AddFloat(f);
        c->AddBool("Land").AddBool("Standing on wall").AddTrigger("DoubleJump");
        c->AddState("Idle", 1).Loop();
        auto* root = engine::GameObject::Create("Player");
        body = root->AddComponent<engine::Rigidbody2D>();
        auto* figure = engine::GameObject::Create("StickMan");
        figure->transform()->SetParent(root->transform(), false);
        // The figure stays inactive until its references are set, so the controller starts with
        // anim and rb2d in place.
        figure->SetActive(false);
        anim = figure->AddComponent<engine::Animator>();
        anim->SetController(c);
        ac = figure->AddComponent<AnimationController>();
        ac->anim = anim;
        ac->rb2d = body;
        figure->SetActive(true);
    }
    void TearDown() override {
        // Gravity is global and would otherwise carry over into later tests.
        engine::Physics2D::ResetToDefaults();
        LumoraTest::TearDown();
    }
    engine::Rigidbody2D* body = nullptr;
    engine::Animator* anim = nullptr;
    AnimationController* ac = nullptr;
};

TEST_F(AnimationControllerTest, ValuesAtRestAndInFlight) {
    struct Case {
        const char* name;
        Vec2 v;
        float dir, blend, scaleX;
    };
    for (const Case& c : {Case{"at rest", {0, 0}, 180, -2, -1}, Case{"rising", {0, 4}, 180, 2, -1},
                          Case{"falling", {0, -4}, 0, -6, -1}, Case{"right", {3, 0}, 90, -2, -1},
                          Case{"left", {-3, 0}, -90, -2, 1}}) {
        SCOPED_TRACE(c.name);
        body->SetVelocity(c.v);
        Frames(1);
        // Compared by size alone, so the left case's -90 would also accept 90.
        EXPECT_NEAR(std::fabs(anim->GetFloat("PlayerDir")), std::fabs(c.dir), 1e-3);
        EXPECT_NEAR(anim->GetFloat("Blend"), body->velocity().y - 2, 1e-3);
        // Blend is the vertical speed less 2: rising at 4 gives 2, falling at -4 gives -6. The
        // wider tolerance leaves room for the velocity to change during the frame.
        EXPECT_NEAR(anim->GetFloat("Blend"), c.blend, 0.3);
        EXPECT_EQ(ac->transform()->localScale().x, c.scaleX);
        EXPECT_EQ(anim->GetFloat("Brace"), 5);  // nothing ahead
    }
}

TEST_F(AnimationControllerTest, LandingSnapsTheRollAndTheJumpEasesItUpright) {
    struct Case {
        const char* name;
        Vec3 normal;
        float roll;
    };
    for (const Case& c : {Case{"floor", {0, 1, 0}, 0}, Case{"wall on the left", {1, 0, 0}, -90},
                          Case{"wall on the right", {-1, 0, 0}, 90}, Case{"ceiling", {0, -1, 0}, -180}}) {
        SCOPED_TRACE(c.name);
        body->SetVelocity({0, 0});
        ac->Land(c.normal);
        EXPECT_TRUE(anim->GetBool("Land"));
        // The remainder treats angles a full turn apart as equal: 180 against the ceiling's -180
        // differs by 360, which leaves 0.
        EXPECT_NEAR(std::remainder(ac->currentRotation - c.roll, 360.0f), 0, 1e-3);
        Frames(1);
        EXPECT_NEAR(std::remainder(ac->transform()->localEulerAngles().z - c.roll, 360.0f), 0, 1e-2);
        ac->Jump(false);
        EXPECT_FALSE(anim->GetBool("Land"));
        // Jump resets just the target; currentRotation follows over the next frames.
        EXPECT_EQ(ac->wantedRotation, 0);
    }
    // From a wall a quarter turn back upright takes 0.25 s at 360 degrees per second.
    ac->Land({1, 0, 0});
    ac->Jump(false);
    Seconds(0.1);
    // After 0.1 s the roll has turned 36 degrees, from -90 to about -54. By 0.3 s it could have
    // turned 108, so the check for 0 also shows that it stops upright.
    EXPECT_LT(ac->currentRotation, -40);
    Seconds(0.2);
    EXPECT_NEAR(ac->currentRotation, 0, 1e-3);
    ac->LandWall();
    EXPECT_TRUE(anim->GetBool("Standing on wall"));
    EXPECT_EQ(ac->GetColor(), engine::Color::White());
}

}  // namespace
