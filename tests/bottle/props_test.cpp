// The room props, one case per family: movers and shelves, carriers, the fan, the toasts and the
// furniture that answers a touch.
#include "bottle/props/props.h"

#include <gtest/gtest.h>

#include "tests/bottle/bottle_fixture.h"

namespace bottle_tests {
namespace {

using namespace Bootle;

// A contact from the bottle (or from any object).
engine::Collision From(engine::GameObject* other) {
    // Only gameObject is filled in, and the tests pass the result straight to the handlers. A prop
    // that starts to read other contact data would find the defaults here.
    engine::Collision c;
    c.gameObject = other;
    return c;
}

// Loads level 0 before each test because the props need a live bottle() and manager().
class PropsTest : public BottleTest {
  protected:
    void SetUp() override {
        BottleTest::SetUp();
        LoadGame(0);
    }
    // An inactive object to set up, then activated.
    template <class T>
    T* Make(const std::function<void(engine::GameObject*, T*)>& setUp = {}) {
        engine::GameObject* go = engine::GameObject::Create(T::StaticType().fullName);
        // Kept inactive until setUp has filled the fields, so that activation finds the component
        // complete. The function may be empty, in which case the prop runs with its defaults.
        go->SetActive(false);
        T* t = go->AddComponent<T>();
        if (setUp) setUp(go, t);
        go->SetActive(true);
        return t;
    }
};

// A shelf holds several movers and starts one by chance. Contacts are also delivered to disabled
// components, so a mover has to check for itself that it was the one started.
TEST_F(PropsTest, AShelfStartsExactlyOneOfItsMoversAndOnlyThatOneReacts) {
    for (int seed = 0; seed < 6; ++seed) {
        // Fixes the random choice, so a failure can be repeated from the seed printed with it.
        engine::Random::InitState(seed);
        auto* shelf = Make<ShelfObject>([](engine::GameObject* go, ShelfObject* s) {
            go->AddComponent<engine::BoxCollider>();
            go->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
            // The three AddComponent calls return different pointer types, so the list names the
            // common base.
            for (GenericInteractive* m : std::initializer_list<GenericInteractive*>{
                     go->AddComponent<HorizontalMover>(), go->AddComponent<VerticalMover>(),
                     go->AddComponent<BreakRightMover>()}) {
                // Disabled so that no mover starts by itself and the choice is left to the shelf.
                m->SetEnabled(false);
                s->movers.emplace_back(m);
            }
        });
        Frames(1);
        int started = 0;
        for (auto& m : shelf->movers) started += m->isInitialised();
        EXPECT_EQ(started, 1) << seed;
        // A contact reaches the disabled tipping mover too; it tips only if it was the one started.
        auto* tip = shelf->GetComponent<BreakRightMover>();
        tip->OnCollisionEnter(From(bottle()->gameObject()));
        // Compares the two flags instead of expecting a fixed answer, since the tipping mover is
        // chosen for some seeds and not for others.
        EXPECT_EQ(tip->tweenRot.isActive(), tip->isInitialised()) << seed;
        // Removes this shelf before the next seed builds its own.
        engine::Destroy(shelf->gameObject());
    }
}

TEST_F(PropsTest, ATippedShelfTipsAgainOnlyAfterItWasDisabled) {
    auto* tip = Make<BreakRightMover>([](engine::GameObject* go, BreakRightMover*) {
        go->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
    });
    // No shelf chooses this mover, so it is started by hand. Without that it would ignore the
    // contact.
    tip->Init();
    tip->OnCollisionEnter(From(bottle()->gameObject()));
    // Long enough for the tween to finish at -30 degrees. The inactive tween after the second
    // contact therefore means that the contact was ignored, not that the first tween is still
    // running.
    Seconds(3.2);
    EXPECT_TRUE(tip->triggered);
    EXPECT_NEAR(tip->angle, -30, 1e-3);
    tip->OnCollisionEnter(From(bottle()->gameObject()));
    EXPECT_FALSE(tip->tweenRot.isActive());
    // Switching the object off and on clears triggered, which makes the shelf ready to tip again.
    tip->gameObject()->SetActive(false);
    tip->gameObject()->SetActive(true);
    EXPECT_FALSE(tip->triggered);
    tip->OnCollisionEnter(From(bottle()->gameObject()));
    EXPECT_TRUE(tip->tweenRot.isActive());
}

// The mover hangs under an anchor at (10, 2, 0). After one second it is at 10 + 0.5 and after two
// at 10 - 0.5, with the height unchanged, so the swing is measured from the parent and not from
// the world origin.
TEST_F(PropsTest, APlatformMoverSwingsAroundItsParent) {
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    anchor->transform()->SetPosition({10, 2, 0});
    auto* mover = Make<HorizontalMover>([&](engine::GameObject* go, HorizontalMover* m) {
        go->transform()->SetParent(anchor->transform(), false);
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
        // Takes the random part out of the timing, so the position at a given second is
        // predictable.
        m->timeAnimRndBias = 0;
        m->timeAnim = 1;
    });
    Seconds(1.0);
    EXPECT_NEAR(mover->transform()->position().x, 10.5f, 0.05f);
    Seconds(1.0);
    EXPECT_NEAR(mover->transform()->position().x, 9.5f, 0.05f);
    EXPECT_NEAR(mover->transform()->position().y, 2, 1e-4);
}

// The second argument is the hand's own scale and comes back unchanged below level 40. Levels 40
// to 59 give 1.5, and 60 gives 1 whatever was passed.
TEST_F(PropsTest, TheCleanersHandGrowsAtLevel40AndShrinksAt60) {
    for (auto [level, scale] :
         std::vector<std::pair<int, float>>{{39, 0.7f}, {40, 1.5f}, {59, 1.5f}, {60, 1.0f}})
        EXPECT_FLOAT_EQ(CleanerMover::HandScaleFor(level, 0.7f), scale) << level;
}

TEST_F(PropsTest, TheCarTakesTheBottleAlongAndItsWheelsTurnPastAFullTurn) {
    engine::GameObject* wheel = engine::GameObject::Create("Wheel");
    engine::GameObject* to = engine::GameObject::Create("To");
    to->transform()->SetPosition({6, 0, 0});
    auto* car = Make<MonsterCar>([&](engine::GameObject* go, MonsterCar* c) {
        wheel->transform()->SetParent(go->transform(), false);
        c->wheels.emplace_back(wheel->transform());
        c->destination = to->transform();
        c->duration = 2;
        engine::GameObject* halo = engine::GameObject::Create("Halo");
        halo->SetActive(false);
        c->lightHalo = halo;
    });
    // One contact does three things: it starts the drive, makes the bottle a child of the car so
    // that it rides along, and lights the halo. Leaving the car undoes the last two.
    car->OnCollisionEnter(From(bottle()->gameObject()));
    EXPECT_TRUE(car->moving);
    EXPECT_EQ(bottle()->transform()->parent(), car->transform());
    EXPECT_TRUE(car->lightHalo->activeSelf());
    float turned = 0, last = 0;
    // The 130 frames outlast the drive of 2 seconds, so the wheel has finished turning and the car
    // stands at its destination.
    for (int i = 0; i < 130; ++i) {
        Frames(1);
        float z = wheel->transform()->localEulerAngles().z;
        float d = z - last;
        // The angle starts again at 0 after a full turn. A step from 350 to 10 reads as -340, and
        // adding 360 gives the real 20. Summed this way, two full turns come to 720, which the
        // final angle alone could not show.
        if (d < -180) d += 360;
        turned += d;
        last = z;
    }
    EXPECT_NEAR(turned, 720, 2);
    EXPECT_NEAR(car->transform()->position().x, 6, 1e-3);
    car->OnCollisionExit(From(bottle()->gameObject()));
    EXPECT_EQ(bottle()->transform()->parent(), nullptr);
    EXPECT_FALSE(car->lightHalo->activeSelf());
}

// The push falls as the distance ahead grows, from 10 at the fan to 5 one unit away, and is
// stronger than 10 behind it.
TEST_F(PropsTest, TheFanPushesLessFurtherAheadAndLetsGoOutOfReach) {
    auto* fan = Make<DeskFanBlow>();
    EXPECT_FLOAT_EQ(fan->blowPower * fan->PowerAt(1), 5);
    EXPECT_FLOAT_EQ(fan->blowPower * fan->PowerAt(0), 10);
    EXPECT_GT(fan->blowPower * fan->PowerAt(-1), 10);  // behind the fan: harder
    // The target is set by hand, so the test needs no contact to start the tracking.
    fan->trackingBottle = bottle()->transform();
    fan->bodyBottle = bottle()->body;
    // Places the fan 2.5 units from the bottle. The factor is 1 at distance 0 and 0.5 at 1, and on
    // that line it is 1 - 2.5 / 2 = -0.25, the logged value. Below zero the fan lets go of the
    // bottle.
    fan->transform()->SetPosition(bottle()->transform()->position() - engine::Vec3{2.5f, 0, 0});
    Frames(2);
    EXPECT_FALSE(fan->trackingBottle);
    EXPECT_TRUE(log.Contains("Lost tracking bottle for power -0.25"));
}

// StartGame makes the first jump and Kick the second. The toast sets the count back to 1 instead
// of raising it, so the player has another jump in the air.
TEST_F(PropsTest, AToastGivesAFreshJumpEvenAtTwoJumps) {
    manager()->StartGame();
    bottle()->Kick();
    EXPECT_EQ(bottle()->jumps, 2);
    engine::GameObject* toast = engine::GameObject::Create("Toast");
    // The tag marks the object as a toaster for ToasterKick, which sits on the bottle and is
    // handed the toast's collider.
    toast->SetTag("Toaster");
    auto* collider = toast->AddComponent<engine::BoxCollider>();
    auto* kick = bottle()->GetComponent<ToasterKick>();
    ASSERT_TRUE(kick);
    kick->OnTriggerEnter(*collider);
    EXPECT_EQ(bottle()->jumps, 1);
    EXPECT_NEAR(bottle()->body->velocity().y, 11.138f, 1e-3);
}

TEST_F(PropsTest, FurnitureAnswersTheBottleOnly) {
    auto* lamp = Make<RoomLamp>(
        [](engine::GameObject* go, RoomLamp* l) { l->lampLight = go->AddComponent<engine::Light>(); });
    EXPECT_FALSE(lamp->lampLight->enabled());
    // An object that is not the bottle has to leave the lamp dark. The bottle lights it, and
    // switching the lamp's object off puts the light out again.
    engine::GameObject* other = engine::GameObject::Create("Other");
    lamp->OnCollisionEnter(From(other));
    EXPECT_FALSE(lamp->lampLight->enabled());
    lamp->OnCollisionEnter(From(bottle()->gameObject()));
    EXPECT_TRUE(lamp->lampLight->enabled());
    lamp->gameObject()->SetActive(false);
    EXPECT_FALSE(lamp->lampLight->enabled());

    // The loudspeaker plays at most once in 10 s.
    auto* speaker = Make<RoomLoudspeaker>();
    // The pause is kept in a flag on the manager, not in the loudspeaker. The first contact clears
    // the flag, and it is set again once the 10 seconds are over, hence the wait of 10.1.
    speaker->OnCollisionEnter(From(bottle()->gameObject()));
    EXPECT_FALSE(manager()->loudspeakersEnabled);
    speaker->OnCollisionEnter(From(bottle()->gameObject()));
    Seconds(10.1);
    EXPECT_TRUE(manager()->loudspeakersEnabled);

    // The ground sound plays once per activation.
    auto* sound = Make<GroundCollisionSound>(
        [](engine::GameObject*, GroundCollisionSound* g) { g->soundName = "bottle_drop"; });
    engine::GameObject* ground = engine::GameObject::Create("Floor");
    // Here the contact comes from an object on the Ground layer and not from the bottle. The
    // collided flag it sets is cleared by deactivation, so the sound can play again after the next
    // activation.
    ground->SetLayer(engine::Layers::NameToLayer("Ground"));
    sound->OnCollisionEnter(From(ground));
    EXPECT_TRUE(sound->collided);
    sound->gameObject()->SetActive(false);
    EXPECT_FALSE(sound->collided);
}

}  // namespace
}  // namespace bottle_tests
