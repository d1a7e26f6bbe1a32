#include <functional>
#include <string>

#include "engine/tween/tweens.h"
#include "tests/engine/physics3d/physics3d_fixture.h"

namespace physics3d_test {
namespace {

using namespace engine;

// Moves its body by MovePosition in every fixed step.
class Pusher : public Component {
    ENGINE_COMPONENT(Pusher, "Tests.Physics3D.Pusher")

  public:
    Vec3 velocity;

  protected:
    void FixedUpdate() override {
        RigidBody* rb = GetComponent<RigidBody>();
        rb->MovePosition(rb->position() + velocity * Time::fixedDeltaTime());
    }
};

// ---- kinematic pairs ------------------------------------------------------------------------------

struct KinematicCase {
    const char* name;
    bool otherHasBody;  // a kinematic other, else a static collider
    bool trigger;       // the other is a trigger
    bool byTransform;   // the mover is moved by a tween of its transform, else by MovePosition
};

class KinematicPairs : public PhysicsTest, public ::testing::WithParamInterface<KinematicCase> {};

TEST_P(KinematicPairs, BeginStayAndEndWithNormalsAndRelativeVelocity) {
    const KinematicCase& c = GetParam();
    auto* mover = Box("Mover", {-2, 0, 0}, {1, 1, 1}, BodyKind::Kinematic);
    auto* other = Box("Other", {1, 0, 0}, {1, 1, 1}, c.otherHasBody ? BodyKind::Kinematic : BodyKind::None);
    Shape(other)->SetIsTrigger(c.trigger);
    if (c.byTransform)
        tween::MoveX(mover->transform(), 4, 1.2f).SetEase(Ease::Linear);
    else
        mover->AddComponent<Pusher>()->velocity = {5, 0, 0};
    auto* lm = Log(mover);
    auto* lo = Log(other);
    Steps(75);
    EXPECT_GE(mover->transform()->position().x, 4.0f - 1e-3f);
    EXPECT_EQ(other->transform()->position().x, 1.0f);  // no response
    std::string enter = c.trigger ? "tenter" : "enter";
    std::string stay = c.trigger ? "tstay" : "stay";
    std::string exit = c.trigger ? "texit" : "exit";
    for (ContactLog* l : {lm, lo}) {
        ASSERT_EQ(l->Count(enter), 1) << l->Kinds();
        ASSERT_EQ(l->Count(exit), 1) << l->Kinds();
        // A stay in every step between the enter and the exit.
        int first = l->Last(enter)->frame;
        int last = l->Last(exit)->frame;
        EXPECT_EQ(l->Count(stay), last - first - 1);
        EXPECT_GT(l->Count(stay), 5);
    }
    EXPECT_EQ(lm->Last(enter)->other, "Other");
    EXPECT_EQ(lo->Last(enter)->other, "Mover");
    if (!c.trigger) {
        // The mover came from the left: its normal points from the other (right) towards it.
        EXPECT_LT(lm->Last("enter")->normal.x, -0.9f);
        EXPECT_GT(lo->Last("enter")->normal.x, 0.9f);
        EXPECT_GE(lm->Last("enter")->points, 1);
        // Other minus receiver, from the mover's motion.
        EXPECT_NEAR(lm->Last("stay")->relativeVelocity.x, -5.0f, 0.05f);
        EXPECT_NEAR(lo->Last("stay")->relativeVelocity.x, 5.0f, 0.05f);
        EXPECT_EQ(lo->Last("enter")->otherBody, "Mover");
    }
}

INSTANTIATE_TEST_SUITE_P(Physics3D, KinematicPairs,
                         ::testing::Values(KinematicCase{"KinematicSolid", true, false, false},
                                           KinematicCase{"StaticSolid", false, false, false},
                                           KinematicCase{"KinematicTrigger", true, true, false},
                                           KinematicCase{"StaticTrigger", false, true, false},
                                           KinematicCase{"StaticSolidByTransform", false, false, true},
                                           KinematicCase{"StaticTriggerByTransform", false, true, true}),
                         CaseName());

// The maze ball: a kinematic trigger moved by a tween collects the gems (static triggers) it
// crosses; each gem destroys itself on entry and is heard of no more.
TEST_F(PhysicsTest, TweenedTriggerBallEntersStaticTriggersTaggedOnTheOtherSide) {
    auto* ball = Ball("Ball", {0, 0, 0}, 0.4f, BodyKind::Kinematic);
    Shape(ball)->SetIsTrigger(true);
    auto* lb = Log(ball);
    std::vector<ContactLog*> gems;
    for (int i = 1; i <= 3; ++i) {
        auto* gem = Box("Gem", {static_cast<float>(i) * 2, 0, 0}, {0.5f, 0.5f, 0.5f});
        gem->SetTag("Gem");
        Shape(gem)->SetIsTrigger(true);
        auto* lg = Log(gem);
        lg->hook = [gem](const std::string& kind, Collider&) {
            if (kind == "tenter") Destroy(gem);
        };
        gems.push_back(lg);
    }
    tween::MoveX(ball->transform(), 8, 0.32f).SetEase(Ease::Linear);  // 25 units per second
    Steps(30);
    EXPECT_EQ(lb->Count("tenter"), 3) << lb->Kinds();
    EXPECT_EQ(lb->Count("texit"), 3) << lb->Kinds();
    for (const auto& e : lb->entries) EXPECT_EQ(e.otherTag, "Gem");
    EXPECT_EQ(GameObject::FindWithTag("Gem"), nullptr);
}

// A kinematic trigger that jumps 6 units in one step past a thin trigger: with continuous
// detection its way is swept, so the crossing is an enter in that step and an exit in the next.
struct SweepCase {
    const char* name;
    bool continuous;
    bool teleport;  // moved by the body's SetPosition (no way), else by its transform (motion)
    Vec3 thin;      // where the thin trigger stands
    bool enters;
};

class KinematicSweeps : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(KinematicSweeps, FastKinematicTriggersMeetWhatTheyCross) {
    const SweepCase& c = GetParam();
    auto* ball = Ball("Ball", {0, 0, 0}, 0.4f, BodyKind::Kinematic);
    Shape(ball)->SetIsTrigger(true);
    if (c.continuous) Body(ball)->SetCollisionDetection(CollisionDetection::Continuous);
    auto* thin = Box("Thin", c.thin, {0.1f, 1, 1});
    Shape(thin)->SetIsTrigger(true);
    auto* lb = Log(ball);
    auto* lt = Log(thin);
    Steps(1);
    if (c.teleport)
        Body(ball)->SetPosition({6, 0, 0});
    else
        ball->transform()->SetPosition({6, 0, 0});
    Steps(1);
    const int frame = Time::frameCount();
    for (ContactLog* l : {lb, lt}) {
        ASSERT_EQ(l->Count("tenter"), c.enters ? 1 : 0) << l->Kinds();
        if (c.enters) {
            EXPECT_EQ(l->Last("tenter")->frame, frame);
        }
    }
    Steps(2);
    EXPECT_EQ(lb->Kinds(), c.enters ? "tenter texit " : "");
    EXPECT_EQ(lt->Count("texit"), c.enters ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Physics3D, KinematicSweeps,
                         ::testing::Values(SweepCase{"ContinuousCrossing", true, false, {3, 0, 0}, true},
                                           SweepCase{"ContinuousGrazing", true, false, {3, 0.85f, 0}, true},
                                           SweepCase{"ContinuousBeside", true, false, {3, 0, 0.95f}, false},
                                           SweepCase{"ContinuousShortOfIt", true, false, {6.5f, 0, 0}, false},
                                           SweepCase{"DiscreteCrossing", false, false, {3, 0, 0}, false},
                                           SweepCase{"ContinuousTeleport", true, true, {3, 0, 0}, false}),
                         CaseName());

// ---- sleeping bodies -------------------------------------------------------------------------------

TEST_F(PhysicsTest, StaticTriggerMovedOntoOrReEnabledOverASleepingBodyBegins) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* zone = Box("Zone", {10, 0.5f, 0}, {2, 2, 2});
    Shape(zone)->SetIsTrigger(true);
    auto* lb = Log(box);
    Steps(150);
    ASSERT_TRUE(Body(box)->isSleeping());
    zone->transform()->SetPosition({0, 0.5f, 0});
    Steps(1);
    EXPECT_EQ(lb->Count("tenter"), 1);
    Steps(200);
    ASSERT_TRUE(Body(box)->isSleeping());
    int stays = lb->Count("tstay");
    Steps(5);
    EXPECT_EQ(lb->Count("tstay"), stays + 5);  // every step, asleep or not
    Shape(zone)->SetEnabled(false);
    EXPECT_EQ(lb->Count("texit"), 1);  // at once
    Steps(200);
    ASSERT_TRUE(Body(box)->isSleeping());
    Shape(zone)->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(lb->Count("tenter"), 2);
}

TEST_F(PhysicsTest, FloorTakenAwayUnderASleepingBodyLetsItFall) {
    auto* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    Steps(150);
    ASSERT_TRUE(Body(box)->isSleeping());
    floor->transform()->SetPosition({0, -5, 0});
    Steps(30);
    EXPECT_LT(Body(box)->position().y, 0.0f);
}

// ---- who hears what -----------------------------------------------------------------------------

TEST_F(PhysicsTest, ChildCollidersJoinTheirBodyAndContactsNameThem) {
    auto* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* body = Box("Body", {0, 2, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* hand = GameObject::Create("Hand");
    hand->transform()->SetParent(body->transform(), false);
    hand->transform()->SetLocalPosition({2, -0.75f, 0});
    hand->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* lf = Log(floor);
    auto* lbody = Log(body);
    auto* lhand = Log(hand);
    Steps(40);
    // The hand is lower: it lands first, and the body's object hears its contacts too.
    ASSERT_GE(lhand->Count("enter"), 1);
    EXPECT_EQ(lhand->entries.front().self, "Hand");
    EXPECT_EQ(lbody->entries.front().self, "Hand");
    EXPECT_EQ(lf->entries.front().other, "Hand");
    EXPECT_EQ(lf->entries.front().otherBody, "Body");
    EXPECT_EQ(Body(body)->GetAttachedColliders().size(), 2u);
    // The hand's own object hears only the hand's contacts.
    for (const auto& e : lhand->entries) EXPECT_EQ(e.self, "Hand");
}

// ---- handlers that change the world -----------------------------------------------------------------

struct HandlerCase {
    const char* name;
    bool onFloor;  // the action takes the floor, else the box's own object
    std::function<void(GameObject* target)> action;
    bool targetHears;  // the target's object still hears its exit (it is not going nor inactive)
};

class HandlerChanges : public PhysicsTest, public ::testing::WithParamInterface<HandlerCase> {};

// The box's enter handler changes one side: the other side hears its exit, the target too unless
// it is going or inactive, and nothing runs into a freed object.
TEST_P(HandlerChanges, AreSafeAndEveryEnterHasItsExit) {
    const HandlerCase& c = GetParam();
    Layers::SetName(8, "Ghost");
    Physics::IgnoreLayerCollision(8, 0);
    Ref<GameObject> floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Ref<GameObject> box = Box("Box", {0, 0.7f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    struct Side {
        int enters = 0, exits = 0, stays = 0;
    } boxSide, floorSide;
    auto count = [](Side& s) {
        return [&s](const std::string& kind, Collider&) {
            s.enters += kind == "enter";
            s.exits += kind == "exit";
            s.stays += kind == "stay";
        };
    };
    Log(floor)->hook = count(floorSide);
    bool acted = false;
    auto boxCount = count(boxSide);
    Log(box)->hook = [&](const std::string& kind, Collider& other) {
        boxCount(kind, other);
        if (kind == "enter" && !acted) {
            acted = true;
            c.action(c.onFloor ? floor.Get() : box.Get());
        }
    };
    Steps(30);
    ASSERT_TRUE(acted);
    EXPECT_EQ(boxSide.enters, 1);
    EXPECT_EQ(floorSide.enters, 1);
    const Side& target = c.onFloor ? floorSide : boxSide;
    const Side& other = c.onFloor ? boxSide : floorSide;
    EXPECT_EQ(other.exits, 1);
    EXPECT_EQ(target.exits, c.targetHears ? 1 : 0);
    EXPECT_EQ(boxSide.stays + floorSide.stays, 0);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Physics3D, HandlerChanges,
    ::testing::Values(
        HandlerCase{"DestroyOwnObjectAtOnce", false, [](GameObject* g) { DestroyImmediate(g); }, false},
        HandlerCase{"DestroyOwnObject", false, [](GameObject* g) { Destroy(g); }, false},
        HandlerCase{"DestroyOwnColliderAtOnce", false,
                    [](GameObject* g) { DestroyImmediate(g->GetComponent<Collider>()); }, true},
        HandlerCase{"DestroyOwnBodyAtOnce", false,
                    [](GameObject* g) { DestroyImmediate(g->GetComponent<RigidBody>()); }, true},
        HandlerCase{"DeactivateOwnObject", false, [](GameObject* g) { g->SetActive(false); }, false},
        HandlerCase{"MoveOwnObjectToAnIgnoredLayer", false, [](GameObject* g) { g->SetLayer(8); }, true},
        HandlerCase{"DestroyTheOtherAtOnce", true, [](GameObject* g) { DestroyImmediate(g); }, false},
        HandlerCase{"DeactivateTheOther", true, [](GameObject* g) { g->SetActive(false); }, false},
        HandlerCase{"MoveTheOtherToAnIgnoredLayer", true, [](GameObject* g) { g->SetLayer(8); }, true}),
    CaseName());

TEST_F(PhysicsTest, HandlerDestroyingTheOtherSideAtOnceStillGivesItsExitToEveryone) {
    auto* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* a = Box("A", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* b = Box("B", {3, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* la = Log(a);
    auto* lb = Log(b);
    auto* lf = Log(floor);
    // The first to hear its enter takes the floor away at once.
    bool done = false;
    auto grab = [&](const std::string& kind, Collider&) {
        if (kind == "enter" && !done) {
            done = true;
            DestroyImmediate(floor);
        }
    };
    la->hook = grab;
    lb->hook = grab;
    Steps(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(la->Count("enter"), la->Count("exit")) << la->Kinds();
    EXPECT_EQ(lb->Count("enter"), lb->Count("exit")) << lb->Kinds();
    (void)lf;
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(PhysicsTest, AReceiverThatAppearsDuringAContactHearsItBegin) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    Steps(5);
    auto* late = Log(box);
    Steps(3);
    EXPECT_EQ(late->Kinds(), "enter stay stay ");
    DestroyImmediate(late);
    Steps(2);
    late = Log(box);
    Steps(1);
    EXPECT_EQ(late->Kinds(), "enter ");
}

// Exits go out once the change is complete: a handler that turns the collider back on finds it out
// of the world, and it comes back.
TEST_F(PhysicsTest, ExitHandlerMayUndoTheChangeThatEndedTheContact) {
    auto* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* lf = Log(floor);
    Steps(3);
    ASSERT_EQ(lf->Count("enter"), 1);
    lf->hook = [box](const std::string& kind, Collider&) {
        if (kind == "exit") Shape(box)->SetEnabled(true);
    };
    Shape(box)->SetEnabled(false);
    EXPECT_EQ(lf->Count("exit"), 1);
    EXPECT_TRUE(Shape(box)->enabled());
    EXPECT_TRUE(Shape(box)->isInWorld());
    Steps(2);
    EXPECT_EQ(lf->Count("enter"), 2);
    EXPECT_NEAR(Body(box)->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ObjectsFlaggedForDestroyHearNothingMore) {
    auto* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* lf = Log(floor);
    auto* lb = Log(box);
    Steps(5);
    ASSERT_GE(lb->Count("stay"), 3);
    int heard = 0;
    lb->hook = [box, &heard](const std::string&, Collider&) {
        ++heard;
        Destroy(box);
    };
    int floorStays = lf->Count("stay");
    engine().Frame(0.04);  // two steps: the destroy is requested in the first
    EXPECT_EQ(heard, 1);
    // The box stays in the world until its teardown at the end of the frame.
    EXPECT_EQ(lf->Count("stay"), floorStays + 2);
    EXPECT_EQ(lf->Count("exit"), 1);
}

// ---- filtering ------------------------------------------------------------------------------------

TEST_F(PhysicsTest, LayerMatrixAndPairIgnoresRefilterAtOnce) {
    auto* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* lb = Log(box);
    Steps(5);
    ASSERT_EQ(lb->Count("enter"), 1);
    box->SetLayer(9);
    EXPECT_EQ(lb->Count("exit"), 0);  // the matrix lets 9 meet 0
    Physics::IgnoreLayerCollision(9, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 9));
    EXPECT_EQ(lb->Count("exit"), 1);  // at once
    Steps(10);
    EXPECT_LT(Body(box)->position().y, 0.3f);  // falling through
    EXPECT_EQ(lb->Count("enter"), 1);
    Physics::IgnoreLayerCollision(9, 0, false);
    Body(box)->SetPosition({0, 0.5f, 0});
    Body(box)->SetVelocity({});
    Steps(2);
    EXPECT_EQ(lb->Count("enter"), 2);
    Physics::IgnoreCollision(Shape(box), Shape(floor));
    EXPECT_TRUE(Physics::GetIgnoreCollision(Shape(floor), Shape(box)));
    EXPECT_EQ(lb->Count("exit"), 2);
    Steps(10);
    EXPECT_LT(Body(box)->position().y, 0.3f);
    Physics::IgnoreCollision(Shape(box), Shape(floor), false);
    Steps(1);
    EXPECT_EQ(lb->Count("enter"), 3);
}

TEST_F(PhysicsTest, JointedBodiesDoNotCollideUnlessAsked) {
    auto* a = Box("A", {0, 0, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* b = Box("B", {0.9f, 0, 0}, {1, 1, 1}, BodyKind::Dynamic);
    for (auto* go : {a, b}) Body(go)->SetUseGravity(false);
    auto* joint = a->AddComponent<FixedJoint>();
    joint->SetConnectedBody(Body(b));
    auto* la = Log(a);
    Steps(5);
    EXPECT_EQ(la->Count("enter"), 0) << la->Kinds();
    joint->SetEnableCollision(true);
    Steps(2);
    EXPECT_EQ(la->Count("enter"), 1) << la->Kinds();
}

}  // namespace
}  // namespace physics3d_test
