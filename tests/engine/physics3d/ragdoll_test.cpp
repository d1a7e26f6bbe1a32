// The ragdoll utility: kinematic bones that follow the animation, dynamic ones that take a push,
// and back.
#include "engine/physics3d/ragdoll.h"

#include "tests/engine/physics3d/physics3d_fixture.h"

namespace physics3d_test {
namespace {

using namespace engine;

class RagdollTest : public PhysicsTest {
  protected:
    // A model with a body and collider of its own, and a pelvis with a chest joined to it.
    void SetUp() override {
        PhysicsTest::SetUp();
        model = GameObject::Create("Model");
        model->SetActive(false);
        model->transform()->SetPosition({0, 5, 0});
        own = model->AddComponent<RigidBody>();
        own->SetIsKinematic(true);
        ownShape = model->AddComponent<BoxCollider>();
        auto* p = GameObject::Create("Pelvis");
        p->transform()->SetParent(model->transform(), false);
        p->transform()->SetLocalPosition({0, 1, 0});
        pelvis = p->AddComponent<RigidBody>();
        p->AddComponent<SphereCollider>()->SetRadius(0.2f);
        auto* c = GameObject::Create("Chest");
        c->transform()->SetParent(p->transform(), false);
        c->transform()->SetLocalPosition({0, 0.5f, 0});
        chest = c->AddComponent<RigidBody>();
        c->AddComponent<SphereCollider>()->SetRadius(0.2f);
        c->AddComponent<ConeTwistJoint>()->SetConnectedBody(pelvis);
        ragdoll = model->AddComponent<Ragdoll>();
    }
    static bool ShapeOn(RigidBody* b) { return b->GetComponent<Collider>()->enabled(); }

    GameObject* model = nullptr;
    RigidBody* own = nullptr;
    Collider* ownShape = nullptr;
    RigidBody* pelvis = nullptr;
    RigidBody* chest = nullptr;
    Ragdoll* ragdoll = nullptr;
};

TEST_F(RagdollTest, BonesGoDynamicTakeThePushAndTurnKinematicAgain) {
    model->SetActive(true);
    // Off: the bones under the model (never its own body), kinematic, shapes off, following it.
    ASSERT_EQ(ragdoll->bones().size(), 2u);
    for (RigidBody* b : {pelvis, chest}) {
        EXPECT_TRUE(b->isKinematic());
        EXPECT_FALSE(ShapeOn(b));
    }
    Steps(10);
    model->transform()->SetPosition({2, 5, 0});
    Steps(1);
    EXPECT_TRUE(Vec3::Approx(pelvis->position(), {2, 6, 0}, 1e-4f));

    ragdoll->EnableRagdoll();
    EXPECT_TRUE(ragdoll->isRagdoll());
    for (RigidBody* b : {pelvis, chest}) {
        EXPECT_FALSE(b->isKinematic());
        EXPECT_TRUE(b->useGravity());
        EXPECT_TRUE(ShapeOn(b));
    }
    EXPECT_TRUE(own->isKinematic());
    pelvis->AddForce({0, 0, 6}, ForceMode::VelocityChange);
    Steps(15);
    // The pelvis goes with the push and the joined chest with it; both fall.
    EXPECT_GT(pelvis->position().z, 1.0f);
    EXPECT_GT(chest->position().z, 0.5f);
    EXPECT_LT(pelvis->position().y, 6.0f);
    EXPECT_NEAR(Vec3::Distance(pelvis->position(), chest->position()), 0.5f, 0.05f);
    EXPECT_TRUE(Vec3::Approx(own->position(), {2, 5, 0}, 1e-5f));

    ragdoll->DisableRagdoll();
    EXPECT_FALSE(ragdoll->isRagdoll());
    const Vec3 held = pelvis->position();
    for (RigidBody* b : {pelvis, chest}) {
        EXPECT_TRUE(b->isKinematic());
        EXPECT_EQ(b->velocity(), Vec3::Zero());
        EXPECT_FALSE(ShapeOn(b));
    }
    Steps(10);
    EXPECT_TRUE(Vec3::Approx(pelvis->position(), held, 1e-5f));
    EXPECT_TRUE(ownShape->enabled());  // the model's own shape is never touched
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(RagdollTest, ASkeletonRootLimitsTheBonesToItsBranch) {
    ragdoll->skeletonRoot = chest->transform();
    model->SetActive(true);
    ASSERT_EQ(ragdoll->bones().size(), 1u);
    EXPECT_EQ(ragdoll->bones()[0].Get(), chest);
    EXPECT_TRUE(chest->isKinematic());
    EXPECT_TRUE(ShapeOn(pelvis));  // not a bone: left as it was
    ragdoll->EnableRagdoll();
    EXPECT_FALSE(chest->isKinematic());
    EXPECT_TRUE(ShapeOn(chest));
}

}  // namespace
}  // namespace physics3d_test
