// Virtual cameras: framing distance, damping, target groups and the live camera.
#include "engine/core/render/virtual_camera.h"

#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
Camera* MainCamera(bool ortho) {
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = ortho;
    return cam;
}
Transform* Point(const char* name, Vec3 p) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(p);
    return go->transform();
}
}  // namespace

TEST_F(EngineTest, VirtualCameraConvergesOnItsTargetGroup) {
    Camera* cam = MainCamera(true);
    auto* groupGo = GameObject::Create("Group");
    auto* group = groupGo->AddComponent<TargetGroup>();
    group->targets = {{Point("A", {0, 0, 0}), 1, 1}, {Point("B", {10, 4, 0}), 1, 1}};

    auto* rigGo = GameObject::Create("Rig");
    auto* rig = rigGo->AddComponent<VirtualCamera>();
    auto* framing = rigGo->AddComponent<FramingFollowStage>();
    framing->cameraDistance = 20;
    framing->groupFramingSize = 0.5f;
    rig->follow = groupGo->transform();
    EXPECT_EQ(rig->stages().front(), framing);
    EXPECT_EQ(rig->GetStage<FramingFollowStage>(), framing);

    Frames(1);  // the first update snaps
    Vec3 centre(5, 2, 0);
    EXPECT_TRUE(Vec3::Approx(groupGo->transform()->position(), centre, 1e-4f));
    EXPECT_TRUE(Vec3::Approx(cam->transform()->position(), Vec3(5, 2, -20), 1e-3f));

    // A member moves: the camera follows with damping and converges.
    group->targets[1].target->SetPosition({20, 4, 0});
    Frames(1);
    float firstStep = cam->transform()->position().x - 5;
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 5.0f) << "damped, not snapped";
    Seconds(3);
    EXPECT_TRUE(Vec3::Approx(cam->transform()->position(), Vec3(10, 2, -20), 1e-2f));
    // The lens fits the group's box (22 x 6 with the radii) into half the screen: the width
    // decides on a portrait screen.
    float needed = 22.0f / cam->aspect() / 0.5f * 0.5f;
    EXPECT_NEAR(cam->orthographicSize, needed, 1e-2f);

    // The framing stage's camera distance is what a game adjusts.
    framing->cameraDistance = 35;
    Seconds(3);
    EXPECT_NEAR(cam->transform()->position().z, -35.0f, 1e-2f);
}

TEST_F(EngineTest, LiveVirtualCameraIsTheHighestPriority) {
    Camera* cam = MainCamera(false);
    Transform* target = Point("T", {0, 0, 0});
    auto* a = GameObject::Create("A")->AddComponent<VirtualCamera>();
    auto* ta = a->gameObject()->AddComponent<OffsetFollowStage>();
    ta->followOffset = {0, 0, -5};
    ta->xDamping = ta->yDamping = ta->zDamping = 0;
    a->follow = target;
    auto* b = GameObject::Create("B")->AddComponent<VirtualCamera>();
    auto* tb = b->gameObject()->AddComponent<OffsetFollowStage>();
    tb->followOffset = {0, 3, -9};
    b->follow = target;
    b->gameObject()->AddComponent<LookAtStage>();
    b->lookAt = target;
    a->priority = 20;
    Frames(1);
    EXPECT_EQ(VirtualCamera::Live(), a);
    EXPECT_TRUE(Vec3::Approx(cam->transform()->position(), Vec3(0, 0, -5), 1e-4f));
    target->SetPosition({1, 0, 0});
    Frames(1);
    EXPECT_TRUE(Vec3::Approx(cam->transform()->position(), Vec3(1, 0, -5), 1e-4f)) << "no damping";
    a->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(VirtualCamera::Live(), b);
    EXPECT_TRUE(Vec3::Approx(cam->transform()->position(), Vec3(1, 3, -9), 1e-4f));
    Vec3 toTarget = (target->position() - cam->transform()->position()).Normalized();
    EXPECT_TRUE(Vec3::Approx(cam->transform()->forward(), toTarget, 1e-4f));
    // Frozen game time holds a damped camera still unless it ignores the time scale.
    Time::SetTimeScale(0);
    target->SetPosition({5, 0, 0});
    Frames(5);
    EXPECT_TRUE(Vec3::Approx(cam->transform()->position(), Vec3(1, 3, -9), 1e-4f));
    b->ignoreTimeScale = true;
    Frames(5);
    EXPECT_GT(cam->transform()->position().x, 1.5f);
    Time::SetTimeScale(1);
}
