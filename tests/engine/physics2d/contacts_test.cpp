/*
 * Checks what pairs of 2D colliders report as they begin, last and end, and how filtering,
 * triggers, child shapes and removal change that. A typical test builds a small scene with Box and
 * Ball, attaches a ContactLog through Log, advances the world with Steps and then compares the
 * log's counts and entries. Logs have to be attached before the first step that matters, since an
 * enter is reported once. Parameterised suites run one body over a table of cases, some of which
 * carry the action to perform as a function. A log's hook lets a test act in the middle of a
 * callback, which is how changes to the world during dispatch are exercised.
 */
#include <cmath>
#include <memory>
#include <utility>

#include "tests/engine/physics2d/physics2d_fixture.h"

namespace physics2d_test {
namespace {

using namespace engine;

// ---- kinematic pairs ------------------------------------------------------------------------------

struct KinematicCase {
    const char* name;
    // Selects how the other box is built: with a kinematic body of its own, or as a bare collider
    // without any body.
    bool otherHasBody;  // kinematic other, else a static collider
    bool trigger;       // the other is a trigger
    // Passed to SetUseFullKinematicContacts on the mover alone; a kinematic other keeps its
    // default, so one flagged side has to be enough for the pair to report.
    bool fullContacts;  // the mover's flag
    bool expectContacts;
};

class KinematicPairs : public PhysicsTest, public ::testing::WithParamInterface<KinematicCase> {};

// The mover slides through the other box at constant speed. Its final position proves that nothing
// pushed it, and the two logs prove whether the pair was reported.
TEST_P(KinematicPairs, BeginStayAndEndWithoutResponse) {
    const KinematicCase& c = GetParam();
    auto* mover = Box("Mover", {-2, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    Body(mover)->SetUseFullKinematicContacts(c.fullContacts);
    // 60 steps at 5 units per second cover 6 units, so a step is 0.02 s and 0.1 units. The unit
    // boxes touch while the mover's x lies between 0 and 2, which is about 20 steps, well inside
    // the run.
    Body(mover)->SetVelocity({5, 0});
    auto* other = c.otherHasBody ? Box("Other", {1, 0}, {1, 1}, RigidbodyType2D::Kinematic)
                                 : Box("Other", {1, 0}, {1, 1});
    // Set before the first step, so the pair is a trigger pair from its first overlap and never
    // logs a solid enter.
    other->GetComponent<Collider2D>()->SetIsTrigger(c.trigger);
    auto* lm = Log(mover);
    auto* lo = Log(other);
    Steps(60);                                            // 6 units: through the other box and out again
    EXPECT_NEAR(Body(mover)->position().x, 4.0f, 1e-3f);  // no response
    // Trigger callbacks are logged under their own kinds with a leading t, so the checks below
    // work for both sorts of pair once the right names are picked.
    std::string enter = c.trigger ? "tenter" : "enter";
    std::string stay = c.trigger ? "tstay" : "stay";
    std::string exit = c.trigger ? "texit" : "exit";
    if (!c.expectContacts) {
        EXPECT_TRUE(lm->entries.empty()) << lm->Kinds();
        EXPECT_TRUE(lo->entries.empty()) << lo->Kinds();
        return;
    }
    // Both sides must tell the same story, although only the mover moves and only it carries the
    // flag.
    for (ContactLog* l : {lm, lo}) {
        ASSERT_EQ(l->Count(enter), 1) << l->Kinds();
        ASSERT_EQ(l->Count(exit), 1) << l->Kinds();
        // A stay in every step between the enter and the exit.
        int first = l->Last(enter)->frame;
        int last = l->Last(exit)->frame;
        // The step of the enter and the step of the exit send no stay of their own. An enter in
        // frame 20 and an exit in frame 40 leave frames 21 to 39, so 40 - 20 - 1 = 19 stays.
        EXPECT_EQ(l->Count(stay), last - first - 1);
        EXPECT_GT(l->Count(stay), 5);
    }
    if (!c.trigger) {
        // The mover came from the left: its normal points from the other (right) towards it.
        EXPECT_LT(lm->Last("enter")->normal.x, -0.9f);
        EXPECT_GT(lo->Last("enter")->normal.x, 0.9f);
        EXPECT_GE(lm->Last("enter")->points, 1);
    }
}

// The table pins down the rule: a solid pair without a dynamic body reports only when the mover
// has the flag, while a trigger pair reports without it, whether or not the other has a body.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, KinematicPairs,
    ::testing::Values(KinematicCase{"KinematicSolid", true, false, true, true},
                      KinematicCase{"StaticSolid", false, false, true, true},
                      KinematicCase{"KinematicTrigger", true, true, false, true},
                      KinematicCase{"StaticTrigger", false, true, false, true},
                      KinematicCase{"StaticSolidWithoutFlag", false, false, false, false},
                      KinematicCase{"KinematicSolidWithoutFlag", true, false, false, false}),
    CaseName());

// A body at rest would normally be a candidate for sleep. This one overlaps the wall by half a
// unit and is not pushed out, so the contact lasts for the whole run.
TEST_F(PhysicsTest, FullKinematicBodiesNeverSleep) {
    auto* k = Box("K", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    Box("Wall", {0.5f, 0}, {1, 1});
    Body(k)->SetUseFullKinematicContacts(true);
    auto* rec = Log(k);
    Steps(120);
    EXPECT_TRUE(Body(k)->isAwake());
    // The first of the 120 steps sends the enter and the other 119 send a stay each. A body that
    // fell asleep and went quiet would come up short.
    EXPECT_EQ(rec->Count("stay"), 119);
}

// ---- triggers -------------------------------------------------------------------------------------

TEST_F(PhysicsTest, StaysFireEveryStepAlsoForASleepingBody) {
    Box("Floor", {0, 0}, {10, 1});
    // Spans y from 0 to 2, so the box is inside it from the first step and stays there after
    // dropping the last 0.01 onto the floor.
    auto* zone = Box("Zone", {0, 1}, {4, 2});
    zone->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* box = Box("Box", {0, 1.01f}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* lz = Log(zone);
    auto* lb = Log(box);
    Steps(200);
    EXPECT_FALSE(Body(box)->isAwake());
    EXPECT_EQ(lz->Count("tenter"), 1);
    // One enter plus 199 stays account for all 200 steps, including those after the box fell
    // asleep.
    EXPECT_EQ(lz->Count("tstay"), 199);
    EXPECT_EQ(lb->Count("tstay"), 199);
    // Resting contacts of a sleeping body go on reporting stays ("still standing on it").
    int stays = lb->Count("stay");
    // These 20 steps run wholly with the body asleep, so both kinds of stay must grow by exactly
    // 20; for the trigger that is 199 + 20 = 219.
    Steps(20);
    EXPECT_FALSE(Body(box)->isAwake());
    EXPECT_EQ(lb->Count("stay"), stays + 20);
    EXPECT_EQ(lb->Count("tstay"), 219);
    EXPECT_EQ(lb->Count("exit"), 0);
}

// A static trigger that appears over a sleeping body (moved there, switched back on, or a static
// body moved there) begins with it at the next step.
struct StaticArrival {
    const char* name;
    // Gives the aura a static Rigidbody2D; otherwise it is a collider without a body. Both must
    // find the sleeper.
    bool withStaticBody;
    // Brings the aura over the box. It runs between steps, after the box has gone to sleep.
    std::function<void(GameObject* aura)> arrive;
};

class StaticTriggerArrives : public PhysicsTest, public ::testing::WithParamInterface<StaticArrival> {};

TEST_P(StaticTriggerArrives, OverASleepingBody) {
    const StaticArrival& c = GetParam();
    Box("Floor", {0, 0}, {10, 1});
    auto* box = Box("Box", {0, 1.01f}, {1, 1}, RigidbodyType2D::Dynamic);
    // Starts at x = 20, far beyond the floor's edge at x = 5, so nothing can touch it until the
    // case moves it.
    auto* aura =
        Ball("Aura", {20, 1}, 1.5f, c.withStaticBody ? std::optional(RigidbodyType2D::Static) : std::nullopt);
    aura->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* la = Log(aura);
    auto* lb = Log(box);
    Steps(100);
    // Without a sleeping box the test would prove nothing, because an awake body could find the
    // trigger by its own update. The empty log likewise makes sure that the enter counted later
    // comes from the arrival.
    ASSERT_FALSE(Body(box)->isAwake());
    ASSERT_TRUE(la->entries.empty());
    c.arrive(aura);
    // The second step guards against a repeat: the count must still be 1 after it, so the pair may
    // not begin anew each step.
    Steps(2);
    EXPECT_EQ(la->Count("tenter"), 1) << la->Kinds();
    EXPECT_EQ(lb->Count("tenter"), 1) << lb->Kinds();
}

INSTANTIATE_TEST_SUITE_P(Physics2D, StaticTriggerArrives,
                         ::testing::Values(StaticArrival{"MovedOnto", false,
                                                         [](GameObject* a) {
                                                             a->transform()->SetPosition({0, 1});
                                                         }},
                                           StaticArrival{"SwitchedOffAndOnOver", false,
                                                         [](GameObject* a) {
                                                             a->GetComponent<Collider2D>()->SetEnabled(false);
                                                             a->transform()->SetPosition({0, 1});
                                                             // Pushes the new position to physics while the
                                                             // collider is still off. Switching it on is then
                                                             // what starts the pair, not the move, which keeps
                                                             // this case distinct from MovedOnto.
                                                             Physics2D::SyncTransforms();
                                                             a->GetComponent<Collider2D>()->SetEnabled(true);
                                                         }},
                                           StaticArrival{"StaticBodyMovedOnto", true,
                                                         [](GameObject* a) {
                                                             a->transform()->SetPosition({0, 1});
                                                         }}),
                         CaseName());

TEST_F(PhysicsTest, DisablingATriggerEndsAndReEnablingBeginsAgain) {
    auto* aura = Ball("Aura", {0, 0}, 2);
    aura->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* block = Box("Block", {1, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    auto* la = Log(aura);
    auto* lb = Log(block);
    Steps(3);
    EXPECT_EQ(la->Count("tenter"), 1);
    // No step runs between this call and the checks, so both exits must be sent from inside
    // SetEnabled.
    aura->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(la->Count("texit"), 1);  // at once
    EXPECT_EQ(lb->Count("texit"), 1);
    aura->GetComponent<Collider2D>()->SetEnabled(true);
    // Unlike the exit, the new enter is expected only after a step, since overlaps are found while
    // stepping.
    Steps(1);
    EXPECT_EQ(la->Count("tenter"), 2);
}

// ---- normals --------------------------------------------------------------------------------------

TEST_F(PhysicsTest, NormalsPointFromTheOtherColliderTowardsTheReceiver) {
    // Without gravity the ball keeps its upward path, and the contact normal is vertical.
    Physics2D::SetGravity({0, 0});
    auto* block = Box("Block", {0, 2}, {2, 1});
    auto* ball = Ball("Ball", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    // The block's underside is at y = 1.5 and the ball's radius is 0.5, so they meet when the
    // centre reaches y = 1, about 10 steps in.
    Body(ball)->SetVelocity({0, 5});
    auto* lb = Log(block);
    auto* ll = Log(ball);
    Steps(30);
    ASSERT_GE(lb->Count("enter"), 1);
    // The ball is below the block: the block hears a normal pointing up, the ball one pointing down.
    EXPECT_GT(lb->entries.front().normal.y, 0.99f);
    EXPECT_LT(ll->entries.front().normal.y, -0.99f);
    EXPECT_EQ(lb->entries.front().other, "Ball");
    EXPECT_EQ(lb->entries.front().otherBody, "Ball");
    EXPECT_EQ(ll->entries.front().otherBody, "");
}

// ---- handlers that change the world -----------------------------------------------------------------

struct HandlerCase {
    const char* name;
    // Runs inside the box's first solid enter, while the contact is still being dispatched.
    std::function<void(GameObject* self, GameObject* floor)> action;
    // True where the floor must hear exactly one exit. It is false where the action destroys the
    // floor, and for RemoveBody, where the floor's log is not checked.
    bool floorHearsExit;
};

class HandlerChanges : public PhysicsTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerChanges, AreSafeInsideAContactCallback) {
    const HandlerCase& c = GetParam();
    auto* floor = Box("Floor", {0, 0}, {10, 1});
    auto* box = Box("Box", {0, 1.3f}, {1, 1}, RigidbodyType2D::Dynamic);
    // Held as a Ref because some cases destroy the floor together with its log; a Ref can be
    // tested afterwards, where a raw pointer would dangle.
    Ref<ContactLog> lf = Log(floor);
    // Limits the action to one run. A case that lets the box touch down again would otherwise
    // repeat it, on objects that may already be on their way out.
    bool done = false;
    Log(box)->hook = [&](const std::string& kind, Collider2D&) {
        if (kind == "enter" && !done) {
            done = true;
            c.action(box, floor);
        }
    };
    Steps(60);
    EXPECT_TRUE(done);
    EXPECT_EQ(this->log.Errors(), 0) << this->log.Dump();
    if (c.floorHearsExit) {
        ASSERT_TRUE(lf);
        int enters = 0;
        int exits = 0;
        for (const auto& e : lf->entries) {
            // Counts only entries about the box, since SpawnAndIgnore drops a second body that may
            // land on the floor and add entries of its own.
            enters += e.kind == "enter" && e.other == "Box";
            exits += e.kind == "exit" && e.other == "Box";
        }
        // Exactly one of each: a missing exit would leave the floor believing it is still touched,
        // and a second one would mean that the pair was ended twice.
        EXPECT_EQ(enters, 1) << lf->Kinds();
        EXPECT_EQ(exits, 1) << lf->Kinds();
    }
}

// The cases cover the ways a pair can end under a running callback: a changed body type or layer,
// deactivation, deferred and immediate destruction, a new parent and an ignored pair.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, HandlerChanges,
    ::testing::Values(
        HandlerCase{"BodyType",
                    [](GameObject* self, GameObject*) {
                        // A kinematic body without the full contacts flag has no solid contact
                        // with a static collider, as the table above shows, so this switch alone
                        // must end the pair.
                        self->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
                        self->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
                    },
                    true},
        HandlerCase{"Layer",
                    [](GameObject* self, GameObject*) {
                        Physics2D::IgnoreLayerCollision(0, 9);
                        self->SetLayer(9);
                    },
                    true},
        HandlerCase{"DeactivateSelf", [](GameObject* self, GameObject*) { self->SetActive(false); }, true},
        HandlerCase{"DestroySelf", [](GameObject* self, GameObject*) { Destroy(self); }, true},
        HandlerCase{"DestroyOther", [](GameObject*, GameObject* floor) { Destroy(floor); }, false},
        HandlerCase{"DestroySelfImmediately", [](GameObject* self, GameObject*) { DestroyImmediate(self); },
                    true},
        HandlerCase{"DestroyOwnColliderImmediately",
                    [](GameObject* self, GameObject*) { DestroyImmediate(self->GetComponent<Collider2D>()); },
                    true},
        HandlerCase{"DestroyOtherImmediately",
                    [](GameObject*, GameObject* floor) { DestroyImmediate(floor); }, false},
        HandlerCase{
            "NotSimulated",
            [](GameObject* self, GameObject*) { self->GetComponent<Rigidbody2D>()->SetSimulated(false); },
            true},
        HandlerCase{
            "ColliderOff",
            [](GameObject* self, GameObject*) { self->GetComponent<Collider2D>()->SetEnabled(false); }, true},
        HandlerCase{"RemoveBody",
                    [](GameObject* self, GameObject*) { Destroy(self->GetComponent<Rigidbody2D>()); }, false},
        HandlerCase{"ReparentUnderFloor",
                    [](GameObject* self, GameObject* floor) {
                        self->GetComponent<Rigidbody2D>()->SetSimulated(false);
                        self->transform()->SetParent(floor->transform(), true);
                    },
                    true},
        HandlerCase{"SpawnAndIgnore",
                    [](GameObject* self, GameObject* floor) {
                        // Creates a body and a collider, changes the pair filter and runs a query
                        // in one callback. The ray's result is dropped; what matters is that the
                        // call can be made during dispatch.
                        auto* go = GameObject::Create("Spawned");
                        go->AddComponent<Rigidbody2D>();
                        go->AddComponent<CircleCollider2D>();
                        go->transform()->SetPosition(Vec3(0, 3, 0));
                        Physics2D::IgnoreCollision(self->GetComponent<Collider2D>(),
                                                   floor->GetComponent<Collider2D>());
                        (void)Physics2D::Raycast({0, 5}, {0, -1});
                    },
                    true}),
    CaseName());

// A trigger handler takes its own side out at once. The older collider's side hears a contact
// first: an older survivor heard the enter and hears the exit; a younger one heard neither.
TEST_F(PhysicsTest, AnImmediateDestroyInATriggerHandlerEndsWhatBegan) {
    // Runs all four combinations of who acts and who is older, since creation order decides which
    // side hears the contact first.
    for (bool zoneActs : {false, true}) {
        for (bool survivorOlder : {false, true}) {
            SCOPED_TRACE(std::string(zoneActs ? "zone" : "ball") + " acts, survivor " +
                         (survivorOlder ? "older" : "younger"));
            Physics2D::SetGravity({0, 0});
            auto makeZone = [] {
                auto* z = Box("Zone", {0, 0}, {2, 2});
                z->GetComponent<Collider2D>()->SetIsTrigger(true);
                return z;
            };
            auto makeBall = [] {
                auto* b = Ball("Ball", {-3, 0}, 0.5f, RigidbodyType2D::Dynamic);
                Body(b)->SetVelocity({5, 0});
                return b;
            };
            // The actor is the older object exactly when the survivor is the younger. With the
            // zone acting and an older survivor, true != true gives false, so the ball is made
            // first and survives.
            bool zoneFirst = zoneActs != survivorOlder;
            GameObject* first = zoneFirst ? makeZone() : makeBall();
            GameObject* second = zoneFirst ? makeBall() : makeZone();
            GameObject* actor = survivorOlder ? second : first;
            // Holds the log of the side that does not act, so it must still be set after the run;
            // the Ref makes that testable.
            Ref<ContactLog> survivor = Log(survivorOlder ? first : second);
            Log(actor)->hook = [actor](const std::string& kind, Collider2D&) {
                if (kind == "tenter") DestroyImmediate(actor);
            };
            Steps(60);
            ASSERT_TRUE(survivor);
            // An older survivor has no stay between enter and exit, which shows that the pair
            // ended in the step it began. A younger one logs nothing, as the actor was gone before
            // its turn.
            EXPECT_EQ(survivor->Kinds(), survivorOlder ? "tenter texit " : "");
            EXPECT_EQ(this->log.Errors(), 0) << this->log.Dump();
            // Clears the survivor so that the next round starts with neither object left in the
            // scene.
            DestroyImmediate(survivor->gameObject());
        }
    }
}

// Runs an action on the first collision enter it hears; added before a ContactLog, it is the
// object's first receiver.
class ActOnEnter : public Component {
    ENGINE_COMPONENT(ActOnEnter, "Tests.Physics2D.ActOnEnter")

  public:
    std::function<void(const Collision2D&)> action;

  protected:
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Moves the function out and clears the member before calling it. Later enters then find
        // nothing to run, and the local copy stays alive even if the action removes this
        // component.
        if (auto a = std::exchange(action, nullptr)) a(c);
    }
};

// The first receiver removes a part of the other side at once, which ends the contact: the
// receivers after it on both sides hear nothing of it, and nobody sees the freed part.
TEST_F(PhysicsTest, ReceiversAfterAnImmediateRemovalSeeNoFreedParts) {
    for (bool removeCollider : {false, true}) {
        SCOPED_TRACE(removeCollider ? "collider" : "body");
        // Created before the box, so the floor's collider is the older one and its receivers are
        // served first. That is what lets its action end the contact before the box hears of it.
        auto* floor = Box("Floor", {0, 0}, {10, 1});
        auto* box = Box("Box", {0, 1.3f}, {1, 1}, RigidbodyType2D::Dynamic);
        // Has to be added before Log(floor): receivers on one object are served in the order they
        // were added, and the log must come second to show that it is skipped.
        floor->AddComponent<ActOnEnter>()->action = [removeCollider](const Collision2D& c) {
            if (removeCollider)
                DestroyImmediate(c.collider);
            else
                DestroyImmediate(c.rigidbody);
        };
        std::vector<std::string> seen;
        auto* lf = Log(floor);
        lf->hook = [&seen](const std::string& kind, Collider2D& other) {
            seen.push_back("floor:" + kind + ":" + other.gameObject()->name());
        };
        auto* lb = Log(box);
        Steps(30);
        EXPECT_TRUE(seen.empty());
        EXPECT_TRUE(lb->entries.empty()) << lb->Kinds();
        EXPECT_EQ(this->log.Errors(), 0) << this->log.Dump();
        // Both objects go before the round ends, because the floor's hook holds a reference to
        // seen, which lives only for this round.
        DestroyImmediate(floor);
        DestroyImmediate(box);
    }
}

// ---- layers and ignored pairs -------------------------------------------------------------------

TEST_F(PhysicsTest, LayerMatrixChangesTakeEffectOnTheNextStep) {
    Box("Floor", {0, 0}, {10, 1});
    auto* box = Box("Box", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rec = Log(box);
    Steps(5);
    ASSERT_EQ(rec->Count("enter"), 1);
    Physics2D::IgnoreLayerCollision(0, 0);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 0));
    Steps(1);
    EXPECT_EQ(rec->Count("exit"), 1);
    Steps(10);
    // With the pair filtered the box sinks through the floor's top at y = 0.5. Below 0.9 its
    // underside is under 0.4, so the two still overlap when the filter is lifted and a new enter
    // can follow at once.
    EXPECT_LT(Body(box)->position().y, 0.9f);  // falls into the floor
    Physics2D::ResetToDefaults();              // the hub's return path
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 0));
    Steps(1);
    EXPECT_EQ(rec->Count("enter"), 2);
}

TEST_F(PhysicsTest, ChangingAnObjectsLayerRefiltersAtOnce) {
    Box("Floor", {0, 0}, {10, 1});
    auto* box = Box("Box", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rec = Log(box);
    int solidLit = 12;
    Physics2D::IgnoreLayerCollision(solidLit, 0);
    Steps(5);
    ASSERT_EQ(rec->Count("enter"), 1);
    box->SetLayer(solidLit);
    // The mask selects layer 0 alone, and the point lies inside the box but above the floor. A
    // null result before any step therefore shows that the box has already left that layer.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1}, 1u << 0), nullptr);  // queries see the layer at once
    Steps(1);
    EXPECT_EQ(rec->Count("exit"), 1);
    box->SetLayer(0);
    Steps(1);
    EXPECT_EQ(rec->Count("enter"), 2);
}

TEST_F(PhysicsTest, IgnoredPairEndsAndLiftingItWhileOverlappingBeginsAgain) {
    auto* floor = Box("Floor", {0, 0}, {10, 1});
    auto* box = Box("Box", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    // Stands on the same floor as a control: ignoring one pair must not switch off the floor for
    // others.
    auto* other = Box("Other", {3, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rec = Log(box);
    Steps(5);
    Collider2D* cb = box->GetComponent<Collider2D>();
    Collider2D* cf = floor->GetComponent<Collider2D>();
    Physics2D::IgnoreCollision(cb, cf);
    // Asks with the arguments swapped, as an ignored pair has no order.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(cf, cb));
    Steps(1);
    EXPECT_EQ(rec->Count("exit"), 1);
    Steps(8);
    EXPECT_LT(Body(box)->position().y, 0.95f);
    EXPECT_NEAR(Body(other)->position().y, 1.0f, 0.02f);  // other pairs untouched
    // Passing false lifts the ignore. The box has sunk but still overlaps the floor, so the next
    // step must begin the pair again.
    Physics2D::IgnoreCollision(cb, cf, false);
    Steps(1);
    EXPECT_EQ(rec->Count("enter"), 2);
}

// ---- child colliders ------------------------------------------------------------------------------

TEST_F(PhysicsTest, ChildColliderJoinsTheParentBodyAndReportsItself) {
    auto* floor = Box("Floor", {0, 0}, {10, 1});
    auto* cart = GameObject::Create("Cart");
    cart->transform()->SetPosition(Vec3(0, 3, 0));
    // The cart gets a body but no collider, so anything that holds it up or that it reports has to
    // come from the child.
    cart->AddComponent<Rigidbody2D>();
    auto* wheel = GameObject::Create("Wheel");
    wheel->transform()->SetParent(cart->transform(), false);
    wheel->transform()->SetLocalPosition(Vec3(0.5f, -0.5f, 0));
    wheel->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* lc = Log(cart);
    auto* lw = Log(wheel);
    auto* lf = Log(floor);
    Steps(100);
    EXPECT_EQ(wheel->GetComponent<Collider2D>()->attachedRigidbody(), cart->GetComponent<Rigidbody2D>());
    // The wheel's lowest point is 0.5 + 0.5 = 1 below the cart's origin. With the floor's top at y
    // = 0.5 the cart rests at 1.5.
    EXPECT_NEAR(cart->transform()->position().y, 1.5f, 0.02f);  // the wheel holds the cart up
    ASSERT_EQ(lw->Count("enter"), 1);
    ASSERT_EQ(lc->Count("enter"), 1);
    // Both the collider's object and the body's object receive the contact, and on both the
    // reporting collider is the wheel, not the cart.
    EXPECT_EQ(lw->Last("enter")->self, "Wheel");
    EXPECT_EQ(lc->Last("enter")->self, "Wheel");
    ASSERT_EQ(lf->Count("enter"), 1);
    EXPECT_EQ(lf->Last("enter")->other, "Wheel");
    EXPECT_EQ(lf->Last("enter")->otherBody, "Cart");
    // Moving the child relative to its body moves its shape.
    wheel->transform()->SetLocalPosition(Vec3(0.5f, -1.5f, 0));
    Steps(60);
    // The wheel now reaches 1.5 + 0.5 = 2 below the cart, so the cart must be lifted to 0.5 + 2 =
    // 2.5. A shape left at its old offset would keep it at 1.5.
    EXPECT_NEAR(cart->transform()->position().y, 2.5f, 0.02f);
}

// ---- polygons -------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ConcavePolygonCollidesLikeItsOutline) {
    // A cup of 12 points (four of them collinear): floor at y = 1 between arms at |x| >= 2.
    auto* cup = GameObject::Create("Cup");
    auto* poly = cup->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{-3, 0},
                     {0, 0},
                     {3, 0},
                     {3, 3},
                     {2, 3},
                     {2, 1},
                     {1, 1},
                     {-1, 1},
                     {-2, 1},
                     {-2, 3},
                     {-3, 3},
                     {-3, 1.5f}});
    // At 3.6 wide it fits the opening of 4 between the arms. Resting on the floor of the cup puts
    // its centre at 1 + 0.25 = 1.25; a convex hull would hold it at 3.25.
    auto* plank = Box("Plank", {0, 5}, {3.6f, 0.5f}, RigidbodyType2D::Dynamic);
    auto* ball = Ball("Ball", {2.5f, 6}, 0.25f, RigidbodyType2D::Dynamic);
    auto* lp = Log(plank);
    auto* lc = Log(cup);
    Steps(150);
    // The outline is concave, so it must be split into several shapes. The checks on enter counts
    // below mean something only because of this.
    EXPECT_GT(poly->shapeCount(), 1);
    EXPECT_NEAR(Body(plank)->position().y, 1.25f, 0.03f);  // inside the cup, not on its hull
    EXPECT_NEAR(Body(ball)->position().y, 3.25f, 0.03f);   // on top of the right arm
    EXPECT_EQ(lp->Count("enter"), 1) << lp->Kinds();       // once per collider, not per piece
    EXPECT_EQ(lc->Count("enter"), 2) << lc->Kinds();
    EXPECT_GE(lp->Last("enter")->points, 2);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 2}), poly);
    // This point lies between the arms and above the plank, whose top is at y = 1.5, so only a
    // filled-in cup would be hit here.
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 2.5f}), nullptr);
}

// ---- destroying and deactivating ----------------------------------------------------------------

// A destroy ends contacts when the object is torn down (the frame's end), deactivating at once.
TEST_F(PhysicsTest, DestroyingEndsContactsAtTeardownDeactivatingAtOnce) {
    auto* floor = Box("Floor", {0, 0}, {10, 1});
    auto* a = Box("A", {-2, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* b = Box("B", {2, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* lf = Log(floor);
    Steps(5);
    ASSERT_EQ(lf->Count("enter"), 2);
    Destroy(a);
    EXPECT_EQ(lf->Count("exit"), 0);
    Steps(1);
    EXPECT_EQ(lf->Count("exit"), 1);
    // The exit arrives after Destroy was called, yet it must still name the object that left, and
    // it carries no contact points.
    EXPECT_EQ(lf->Last("exit")->other, "A");
    EXPECT_EQ(lf->Last("exit")->points, 0);
    b->SetActive(false);
    // Checked without a step in between, in contrast to the destroy above, whose exit came only
    // with the next step.
    EXPECT_EQ(lf->Count("exit"), 2);
    Steps(3);
    b->SetActive(true);
    Steps(1);
    // Two first landings plus one for B after it was switched on again.
    EXPECT_EQ(lf->Count("enter"), 3);
    EXPECT_EQ(this->log.Errors(), 0) << this->log.Dump();
}

// ---- order ----------------------------------------------------------------------------------------

TEST_F(PhysicsTest, DispatchOrderIsTheSameOnEveryRun) {
    // Builds the same scene each time and collects events from all hooks into one list, so the
    // order between objects is compared and not just each object's own.
    auto run = [this] {
        std::vector<std::string> order;
        Box("Floor", {0, 0}, {20, 1});
        for (int i = 0; i < 6; ++i) {
            std::string name = "B" + std::to_string(i);
            // Each box starts 0.25 further right and 1 higher than the one before, less than a box
            // width of 0.6 sideways, so they land on each other and produce many contacts.
            auto* go = Box(name.c_str(), {static_cast<float>(i) * 0.25f - 1, 2.0f + static_cast<float>(i)},
                           {0.6f, 0.6f}, RigidbodyType2D::Dynamic);
            // Takes name by value because it ends with the loop pass, while order is shared by
            // reference and outlives the stepping.
            Log(go)->hook = [&order, name](const std::string& kind, Collider2D& other) {
                if (kind != "stay") order.push_back(name + ":" + kind + ":" + other.gameObject()->name());
            };
        }
        Steps(120);
        // Clears the hooks before order goes out of scope; an exit sent during the later shutdown
        // would otherwise write through a dead reference.
        for (ContactLog* l : FindObjectsOfType<ContactLog>()) l->hook = nullptr;
        return order;
    };
    std::vector<std::string> first = run();
    // Restarts the engine so that the second run begins with a fresh world and no objects from the
    // first.
    Engine::Shutdown();
    Engine::Init();
    std::vector<std::string> second = run();
    // More than one event per box on average, so that the comparison covers a real sequence and
    // cannot pass on two empty lists.
    EXPECT_GT(first.size(), 6u);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace physics2d_test
