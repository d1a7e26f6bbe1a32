// The bottle's rules: the kick and its flip, the landing test, death, the status, the speed cap.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/bottle/bottle_fixture.h"

namespace bottle_tests {
namespace {

using Bootle::BottleControl;
using engine::Vec3;

// A contact from an object on a layer, with one point whose normal points that way.
engine::Collision Contact(engine::GameObject* other, float normalDegrees, bool withPoint = true) {
    // The angle is measured from the x axis: 90 gives the normal (0, 1), a floor; 0 gives (1, 0),
    // a wall; -90 points down, a ceiling. Without a point the contact list stays empty.
    engine::Collision c;
    c.gameObject = other;
    if (withPoint) {
        engine::ContactPoint p;
        const float r = normalDegrees * engine::mathf::kDeg2Rad;
        p.normal = {std::cos(r), std::sin(r), 0};
        c.contacts.push_back(p);
        c.contactCount = 1;
    }
    return c;
}

class BottleRules : public BottleTest {
  protected:
    void SetUp() override {
        BottleTest::SetUp();
        LoadGame(0);
        furniture = engine::GameObject::Create("Furniture");
        ground = engine::GameObject::Create("GroundPiece");
        // Only this object goes on the Ground layer; a hit on it kills, while the same hit on the
        // furniture is a plain landing.
        ground->SetLayer(engine::Layers::NameToLayer("Ground"));
    }
    // Tilts the bottle to that clockwise angle.
    void Tilt(float clockwise) { bottle()->body->SetRotation(engine::Quat::Euler(0, 0, -clockwise)); }
    engine::GameObject* furniture = nullptr;
    engine::GameObject* ground = nullptr;
};

TEST_F(BottleRules, TheFlipLastsTheOvershootOfTheTimeToTheApex) {
    bottle()->Kick();
    // Kick speed over downward acceleration is the time to the apex: 11.138 / 25.082 = 0.444 s.
    // Times the overshoot of 1.6 that makes 0.7105 s, which the next check pins as a plain number.
    EXPECT_NEAR(bottle()->jumpHalfTime, 11.138f / 25.082f * 1.6f, 1e-4);
    EXPECT_NEAR(bottle()->jumpHalfTime, 0.7105f, 1e-3);
    EXPECT_TRUE(bottle()->IsInAir());
    EXPECT_EQ(bottle()->jumps, 1);
    // The limit is 720 degrees a second in radians, about -12.57; the minus sign means clockwise,
    // as in Tilt.
    EXPECT_NEAR(bottle()->body->maxAngularVelocity(), -720 * 0.0174533f, 1e-4);
}

// The tilt is clockwise in degrees; inAir makes the measured kick the second one of the jump.
struct FinishCase {
    float tilt;
    bool inAir;
    float finish;
};

class FinishAngles : public BottleRules, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishAngles, TurnToTheNextUprightAngle) {
    const FinishCase c = GetParam();
    // The tilt is set after this first kick, and no frame runs before the second, so the second
    // kick starts from exactly the given angle.
    if (c.inAir) bottle()->Kick();
    Tilt(c.tilt);
    bottle()->Kick();
    EXPECT_NEAR(bottle()->startAngle, c.tilt, 1e-2);
    EXPECT_NEAR(bottle()->finishAngle, c.finish, 1e-2);
}

// In each row tilt plus finish is a whole number of turns: 0 + 360, 200 + 160, 300 + 420 = 720,
// and 0 + 720 for the kick in the air. From 300 the remaining 60 degrees are not used alone; a
// full turn is added.
INSTANTIATE_TEST_SUITE_P(Kicks, FinishAngles,
                         ::testing::Values(FinishCase{0, false, 360}, FinishCase{300, false, 420},
                                           FinishCase{200, false, 160}, FinishCase{0, true, 720}));

TEST_F(BottleRules, AThirdTapBeforeLandingDoesNothing) {
    bottle()->Kick();
    Frames(5);
    bottle()->Kick();
    const Vec3 before = bottle()->body->velocity();
    // Taken after the second kick, so a third one that was accepted would change it.
    const int frame = bottle()->lastKickFrame;
    Frames(5);
    bottle()->Kick();
    EXPECT_EQ(bottle()->jumps, 2);
    EXPECT_EQ(bottle()->lastKickFrame, frame);
    // The speed must have kept dropping since the second kick; an accepted third kick would have
    // thrown the bottle up again.
    EXPECT_LT(bottle()->body->velocity().y, before.y);
}

struct LandCase {
    const char* name;
    int framesAfterKick;
    float normal;
    bool lands;
};

class Landing : public BottleRules, public ::testing::WithParamInterface<LandCase> {};

TEST_P(Landing, NeedsAnUpwardNormalOutsideTheKickWindow) {
    const LandCase c = GetParam();
    bottle()->Kick();
    while (engine::Time::frameCount() - bottle()->lastKickFrame < c.framesAfterKick) Frames(1);
    // The handler is called directly, so the normal and the frame count are exact and do not
    // depend on what the physics step reports.
    bottle()->OnCollisionEnter(Contact(furniture, c.normal));
    EXPECT_EQ(!bottle()->IsInAir(), c.lands) << c.name;
    EXPECT_EQ(bottle()->TotalLanded(), c.lands ? 1 : 0) << c.name;
    if (c.lands) {
        EXPECT_EQ(bottle()->jumps, 0);
        // Landing also stops the sideways motion and, as checked above, gives the jumps back.
        EXPECT_FLOAT_EQ(bottle()->body->velocity().x, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Contacts, Landing,
                         ::testing::Values(LandCase{"kick frame", 0, 90, false},
                                           LandCase{"two frames after", 2, 90, false},
                                           LandCase{"three frames after", 3, 90, true},
                                           LandCase{"below 15 degrees", 10, 14.9f, false},
                                           LandCase{"above 165 degrees", 10, 165.1f, false},
                                           LandCase{"just inside", 10, 15.5f, true},
                                           LandCase{"a wall", 10, 0, false},
                                           LandCase{"a ceiling", 10, -90, false}));

TEST_F(BottleRules, AContactWithoutAPointNeverLands) {
    bottle()->Kick();
    Frames(10);
    // An angle of 90 after 10 frames would land, so the missing point is the only reason for the
    // refusal. The handler must not read a first contact here.
    bottle()->OnCollisionEnter(Contact(furniture, 90, false));
    EXPECT_TRUE(bottle()->IsInAir());
}

TEST_F(BottleRules, TheGroundKillsAndLandsWithOneCrashPerDeath) {
    int crashes = 0;
    bottle()->OnBottleCrashed.Add([&] { ++crashes; });
    bottle()->Kick();
    Frames(10);
    // This contact also meets the landing rule, so one hit both kills the bottle and takes it out
    // of the air.
    bottle()->OnCollisionEnter(Contact(ground, 90));
    EXPECT_EQ(bottle()->state(), BottleControl::State::Died);
    EXPECT_FALSE(bottle()->IsInAir());
    // The small tumble of the landing comes after the crash spin (the scene's body turns about z
    // only).
    const Vec3 spin = bottle()->body->angularVelocity();
    EXPECT_GE(spin.z, -9);
    EXPECT_LE(spin.z, -4);
    // A second hit on the dead bottle must not raise the event or log the death again; the two
    // frames after it give a late one time to show up.
    bottle()->OnCollisionEnter(Contact(ground, 90));
    Frames(2);
    EXPECT_EQ(crashes, 1);
    EXPECT_EQ(log.Count("Bottle died"), 1);
    // Dead: kicks are refused.
    bottle()->Kick();
    // The landing had already set jumps to 0, so an accepted kick would show as 1.
    EXPECT_EQ(bottle()->jumps, 0);
}

TEST_F(BottleRules, FallingBelowTheWorldKillsInTheAirAndTheRulesGoOn) {
    bottle()->Kick();
    Frames(3);
    // No contact is involved here: the height alone kills on the next frame, and without a landing
    // the bottle still counts as in the air.
    bottle()->transform()->SetPosition({3, -2, 0});
    Frames(1);
    EXPECT_EQ(bottle()->state(), BottleControl::State::Died);
    EXPECT_TRUE(bottle()->IsInAir());
    const float vy = bottle()->body->velocity().y;
    Frames(3);
    EXPECT_LT(bottle()->body->velocity().y, vy);  // its own acceleration still acts
}

TEST_F(BottleRules, ARevivePublishesTheDistanceFromTheLevelSpawnAndLanded) {
    std::vector<BottleControl::BottleStatus> seen;
    bottle()->BottleStatusAsObservable().Subscribe(
        [&](const BottleControl::BottleStatus& s) { seen.push_back(s); });
    const float startX = bottle()->startX;
    bottle()->ReviveAtPosition({startX + 2.5f, 1, 0});
    ASSERT_FALSE(seen.empty());
    // The first status seen must already carry the new distance, measured from startX and not from
    // where the bottle stood before.
    EXPECT_NEAR(seen.front().travelledDistance, 2.5f, 1e-4);
    EXPECT_TRUE(seen.front().isLanded);
    EXPECT_EQ(bottle()->state(), BottleControl::State::Grounded);
    // Lifted by half the box.
    EXPECT_NEAR(bottle()->transform()->position().y, 1.4f, 1e-4);
    seen.clear();
    bottle()->ReviveAtPosition({startX - 3, 1, 0});
    // Three units behind the start would be -3; the distance stops at 0.
    EXPECT_FLOAT_EQ(seen.front().travelledDistance, 0);
}

TEST_F(BottleRules, TheVerticalSpeedIsCappedAtTheKickBeforeTheStepsForces) {
    bottle()->Kick();
    // Something pushes it faster than the kick: the cap takes the velocity read before the step's
    // own acceleration, so the step ends below the cap.
    bottle()->body->SetVelocity({2.615f, 30, 0});
    // The frame is given the length of one fixed step, so the cap and the acceleration are not
    // blurred by several steps.
    engine::Engine::Get().Frame(engine::Time::fixedDeltaTime());
    EXPECT_TRUE(log.Contains("Catched vy as 30"));
    EXPECT_LT(bottle()->body->velocity().y, 11.138f);
    // The lower bound allows 0.05 s of acceleration below the cap: 11.138 - 1.254 = 9.884. A lower
    // speed would mean more than the cap and one step had slowed it.
    EXPECT_GT(bottle()->body->velocity().y, 11.138f - 25.082f * 0.05f);
}

}  // namespace
}  // namespace bottle_tests
