/*
 * Checks the rectangle arithmetic of the camera focus, the start view it keeps and restores, and
 * that the group camera does nothing. The view test depends on order: the camera has to stand at
 * its start view before the focus wakes and records it. No level is loaded here, so the focus has
 * nothing to frame and falls back to that view.
 */
#include "main_game/camera/camera_focus.h"

#include "engine/core/render/camera.h"
#include "main_game/camera/group_camera.h"
#include "tests/main_game/lumora_fixture.h"

namespace {

using engine::Rect;
using engine::Vec3;
using Lumora::CameraFocus;

class CameraFocusTest : public lumora_testing::LumoraTest {
  protected:
    // The focus is never handed this camera, so the tag is what lets it be found.
    engine::Camera* MakeCamera(Vec3 at, float size) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(at);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = size;
        return cam;
    }
};

TEST_F(CameraFocusTest, RectanglesAndTheSizeThatShowsThem) {
    engine::Screen::SetSize(1080, 1920);
    struct Case {
        Rect r;
        float size;
    };
    // The size is half the visible height, with 10 as the least. Width 20 needs 10 * 1920 / 1080 =
    // 17.8, more than half of 12; the 4 by 4 square needs about 3.6 and is raised to 10; height 30
    // needs 15.
    for (const Case& c : {Case{Rect(0, 0, 20, 12), 1920.0f / 1080.0f * 10}, Case{Rect(0, 0, 4, 4), 10},
                          Case{Rect(0, 0, 4, 30), 15}}) {
        EXPECT_NEAR(CameraFocus::GetOrthoFromRect(c.r), c.size, 1e-4);
    }
    EXPECT_EQ(CameraFocus::ExpandRect(Rect(1, 1, 2, 2), 1), Rect(0, 0, 4, 4));
    EXPECT_EQ(CameraFocus::IncludeRect(Rect(0, 0, 1, 1), Rect(3, -2, 1, 1)), Rect::MinMaxRect(0, -2, 4, 1));
    // Corners are blended, not sizes: the maxima (2, 2) and (6, 6) meet at (4, 4). A factor of 7
    // is clamped to 1.
    EXPECT_EQ(CameraFocus::LerpRect(Rect(0, 0, 2, 2), Rect(2, 2, 4, 4), 0.5f), Rect::MinMaxRect(1, 1, 4, 4));
    EXPECT_EQ(CameraFocus::LerpRect(Rect(0, 0, 2, 2), Rect(2, 2, 4, 4), 7), Rect(2, 2, 4, 4));
}

TEST_F(CameraFocusTest, WithoutALevelTheCameraKeepsTheStartViewOfTheLastFocus) {
    engine::Camera* cam = MakeCamera({0, 3.5f, -10}, 13);
    auto* focus = engine::GameObject::Create("Focus")->AddComponent<CameraFocus>();
    focus->ForceSetCamera({40, 40, 0}, 3);  // never below the least size
    EXPECT_EQ(cam->orthographicSize, 10);
    // Only x and y are taken over; the camera keeps its own depth of -10.
    EXPECT_EQ(cam->transform()->position(), Vec3(40, 40, -10));
    // Frozen game: the focus still works on real time.
    engine::Time::SetTimeScale(0);
    Frames(1);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(cam->transform()->position(), Vec3(0, 3.5f, -10));
    EXPECT_EQ(cam->orthographicSize, 13);
    // The view between levels is the one recorded when the last focus woke, also once it is gone.
    cam->transform()->SetPosition({5, 5, -10});
    engine::DestroyImmediate(focus->gameObject());
    EXPECT_EQ(cam->transform()->position(), Vec3(0, 3.5f, -10));
}

TEST_F(CameraFocusTest, GroupCameraStaysInert) {
    auto* group = Lumora::GroupCameraController::Instance();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->gameObject()->name(), "GroupCameraController");
    group->InitController(nullptr);
    Lumora::GroupCameraController::AnnounceGameState(
        Lumora::GroupCameraController::GameState::FollowingPlayer);
    Lumora::GroupCameraController::AnnounceBlockLit(nullptr);
    Frames(3);
    EXPECT_FALSE(group->isActiveDriver());
    // The announced state must not stick.
    EXPECT_EQ(group->state, Lumora::GroupCameraController::GameState::WaitingInput);
}

}  // namespace
