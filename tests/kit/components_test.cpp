// The orbit camera, the shake presets, the fader, the sprite toggle, the curve and the small
// per-frame components.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/render/camera.h"
#include "engine/physics3d/physics3d.h"
#include "kit/components/bezier_curve.h"
#include "kit/components/camera_orbit.h"
#include "kit/components/camera_shake.h"
#include "kit/components/screen_fader.h"
#include "kit/components/small_components.h"
#include "kit/components/toggle_button.h"
#include "tests/kit/kit_fixture.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vec3;
using ComponentsTest = kit_tests::KitTest;

// Builds a camera 10 units behind a target at the origin and hands the target back through the
// reference. The orbit gets its target before any frame runs, so the frame counts in the tests
// start from this known layout.
kit::CameraOrbit* MakeOrbit(GameObject*& target) {
    target = GameObject::Create("Target");
    auto* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition(Vec3(0, 0, -10));
    auto* orbit = cam->AddComponent<kit::CameraOrbit>();
    orbit->target = target->transform();
    return orbit;
}

TEST_F(ComponentsTest, OrbitStartsAtMinimumZoomAndClosesInAtItsRate) {
    GameObject* target = nullptr;
    auto* orbit = MakeOrbit(target);
    Frames(1);
    // The first frame moves towards the target itself, then the zoom reaches its minimum.
    EXPECT_EQ(orbit->_zoom, 15.0f);
    // One frame at 60 per second covers 4/60 of the way to the origin, so z goes from -10 to about
    // -9.333.
    EXPECT_NEAR(orbit->transform()->position().z, -10.0f * (1 - 4.0f / 60), 1e-4f);
    EXPECT_EQ(orbit->_horizontalRotationY, 360.0f - 45.0f);  // the target's yaw - 45, wrapped
    EXPECT_EQ(orbit->_verticalRotationX, 50.0f);             // clamped to the pitch limits

    // Kept before the second frame so that the step can be measured as a share of the distance
    // that was left.
    Vec3 before = orbit->transform()->position();
    Frames(1);
    // Pitch 50 and yaw 315 are the angles checked above. The offset turns (1, 1, 1), which is not
    // a unit vector, so zoom 15 puts the camera about 26 units from the target.
    Vec3 desired = target->transform()->position() - engine::Quat::Euler(50, 315, 0) * Vec3::One() * 15.0f;
    EXPECT_TRUE(Vec3::Approx(orbit->camMask, desired, 1e-4f));
    EXPECT_NEAR(Vec3::Distance(orbit->transform()->position(), desired),
                Vec3::Distance(before, desired) * (1 - 4.0f / 60), 1e-3f);
    EXPECT_TRUE(Vec3::Approx(orbit->transform()->forward(),
                             (target->transform()->position() - orbit->transform()->position()).Normalized(),
                             1e-4f));
}

TEST_F(ComponentsTest, PinchInwardsZoomsOutAndADragTurns) {
    GameObject* target = nullptr;
    auto* orbit = MakeOrbit(target);
    Frames(2);
    Input::InjectTouchDown(0, {100, 500});
    Input::InjectTouchDown(1, {900, 500});
    // This frame sees both fingers at rest 800 px apart, which gives the next frame a distance to
    // compare with.
    Frames(1);
    Input::InjectTouchMove(0, {200, 500});
    Input::InjectTouchMove(1, {800, 500});
    Frames(1);
    // The gap shrinks from 800 to 600 px, and 200 px at 0.1 each adds 20 to the zoom, giving 35.
    EXPECT_NEAR(orbit->_zoom, 15.0f + 200 * 0.1f, 1e-4f);
    EXPECT_EQ(orbit->_horizontalRotationY, 315.0f);  // two fingers do not turn
    Input::InjectTouchUp(0, {200, 500});
    Input::InjectTouchUp(1, {800, 500});
    Frames(2);

    // One finger: the first held frame after a multi-touch only clears the flag, then drags turn.
    Input::InjectTouchDown(0, {500, 500});
    Frames(1);
    Input::InjectTouchMove(0, {510, 500});
    Frames(1);
    Input::InjectTouchMove(0, {520, 500});
    Frames(1);
    // With the zoom at 35 this is 10 * 35 / 60 * 3.6 = 21 degrees a move. Two moves end at 357,
    // still below a full turn, so no wrapping enters the expected value.
    const float change = 10 * 1.0f * orbit->_zoom * (1.0f / 60) * 3.6f;
    EXPECT_NEAR(orbit->_horizontalRotationY, 315.0f + 2 * change, 1e-3f);  // two moves of 10 px
    // Above 360 the angle restarts at 0 without carrying the remainder, while a negative angle
    // gains a full turn.
    EXPECT_EQ(kit::CameraOrbit::ClampAngle(361), 0.0f);
    EXPECT_EQ(kit::CameraOrbit::ClampAngle(-10), 350.0f);
}

TEST_F(ComponentsTest, OcclusionCastKeepsTheHeightAndSpeedsUpTheSmoothing) {
    GameObject* target = nullptr;
    auto* orbit = MakeOrbit(target);
    Vec3 follow(0, 1, 0);
    // Starts true so that the check below proves the call wrote false.
    bool collided = true;
    EXPECT_EQ(orbit->OccludeRay(Vec3(1, 2, 3), follow, collided), Vec3(1, 2, 3));  // nothing in the way
    EXPECT_FALSE(collided);
    kit::CameraOrbit::SetOcclusionCast([](Vec3, Vec3, uint32_t, Vec3& point, Vec3& normal) {
        point = Vec3(4, 5, 6);
        normal = Vec3(0, 0, -1);
        return true;
    });
    // The result takes x and z from the hit, moved 0.5 along its normal (z 6 becomes 5.5), but
    // keeps y = 2 from the wanted position and not the hit's 5.
    EXPECT_EQ(orbit->OccludeRay(Vec3(1, 2, 3), follow, collided), Vec3(4, 2, 5.5f));
    EXPECT_EQ(orbit->rotationSmooth, 10.0f);
    // The cast is set on the class, not on this orbit, so left in place it would also answer for
    // later tests, including the one below that needs real colliders.
    kit::CameraOrbit::SetOcclusionCast(nullptr);
    // With the flag set the wanted position comes back as it is, with no smoothing step.
    EXPECT_EQ(orbit->SmoothCamMethod(Vec3(7, 7, 7), true), Vec3(7, 7, 7));
}

TEST_F(ComponentsTest, AnOccluderOnTheMaskedLayersPullsTheCameraInFrontOfIt) {
    GameObject* target = nullptr;
    auto* orbit = MakeOrbit(target);
    // A wall half way between the followed point and the desired camera position, and a nearer one
    // on a layer the mask leaves out.
    auto wall = [](const char* name, float z, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(Vec3(0, 1, z));
        go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(4, 4, 1));
    };
    wall("Wall", -5, 8);
    wall("Glass", -2, 9);
    // The ray runs from the followed point to camMask, not to the position passed in: a ray
    // towards (3, 7, -10) would pass above the wall, whose top is at y = 3.
    orbit->camMask = Vec3(0, 1, -10);
    Vec3 follow(0, 1, 0);
    bool collided = true;
    orbit->CamOcclusion = 1u << 8;
    // The wall's near face is at z = -4.5 and the 0.5 offset gives -4. Had the glass counted, its
    // face at -1.5 would have given -1. The height 7 comes from the argument.
    EXPECT_TRUE(Vec3::Approx(orbit->OccludeRay(Vec3(3, 7, -10), follow, collided), Vec3(0, 7, -4), 1e-4f));
    EXPECT_FALSE(collided);
    EXPECT_EQ(orbit->rotationSmooth, 10.0f);
    // Put back to 4 so that the last check can tell an untouched value from the 10 set by a hit.
    orbit->rotationSmooth = 4.0f;
    orbit->CamOcclusion = 1u << 10;  // neither wall counts
    EXPECT_EQ(orbit->OccludeRay(Vec3(3, 7, -10), follow, collided), Vec3(3, 7, -10));
    EXPECT_EQ(orbit->rotationSmooth, 4.0f);
}

TEST_F(ComponentsTest, SmallShakesWaitForABigShakeToEnd) {
    auto* cam = GameObject::Create("Camera");
    cam->transform()->SetLocalPosition(Vec3(0, 1, 0));
    auto* shake = cam->AddComponent<kit::CameraShake>();
    Frames(2);
    EXPECT_EQ(kit::CameraShake::GetInstance(), shake);
    shake->PlayFailShake();
    Frames(1);
    shake->PlaySmallShake();
    // Still the fail shake's power: the small preset's 0.2 must not replace it while the big shake
    // runs.
    EXPECT_EQ(shake->shakePower, 0.5f);
    EXPECT_TRUE(shake->isDoingBigShake);
    EXPECT_NE(cam->transform()->localPosition(), Vec3(0, 1, 0));
    Seconds(0.6);
    EXPECT_FALSE(shake->isDoingBigShake);
    shake->PlaySmallShake();
    EXPECT_EQ(shake->shakePower, 0.2f);
    EXPECT_EQ(shake->shakeTime, 0.1f);
    // Far longer than the 0.1 s shake, leaving time for the camera to settle back at its starting
    // local position.
    Seconds(1.5);
    EXPECT_TRUE(Vec3::Approx(cam->transform()->localPosition(), Vec3(0, 1, 0), 1e-3f));

    // The dragon shake: the medium preset now, the big one by a delayed call.
    shake->PlayDragonShake();
    EXPECT_EQ(shake->shakePower, 0.7f);
    EXPECT_EQ(shake->shakeTime, 4.0f);
    Seconds(0.85);
    // The first preset's 4 s cannot have run out after 0.85 s, so a power of 1 with about 2 s left
    // shows that the delayed preset replaced it.
    EXPECT_EQ(shake->shakePower, 1.0f);
    EXPECT_NEAR(shake->shakeTime, 2.0f, 0.1f);
}

TEST_F(ComponentsTest, FaderFadesOutInOneSecondThenFadesInOnRequest) {
    auto* go = GameObject::CreateWith<engine::RectTransform>("Fader");
    auto* image = go->AddComponent<engine::Image>();
    // Kept inactive until the target and the listener are in place, so the fade does not begin
    // without them.
    go->SetActive(false);
    auto* fader = go->AddComponent<kit::ScreenFader>();
    fader->target = image;
    int fadedIn = 0;
    fader->onFadeIn.AddListener([&] { ++fadedIn; });
    go->SetActive(true);
    Frames(1);
    EXPECT_NEAR(image->color.a, 1.0f - 1.0f / 60, 1e-5f);
    // That makes 59 frames, leaving an alpha of about 1/60, so the object is still active. The two
    // frames after it pass the full second with one to spare for rounding.
    Frames(58);
    EXPECT_TRUE(go->activeSelf());
    Frames(2);
    EXPECT_EQ(fader->currentAlpha, 0.0f);
    EXPECT_FALSE(go->activeSelf());

    // Called on an object that the finished fade-out switched off, so it has to activate it again
    // itself.
    fader->StartFadeIn();
    EXPECT_TRUE(go->activeSelf());
    Seconds(1.1);
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(fadedIn, 1);
    EXPECT_FALSE(fader->enabled());
    // A fade-out after a finished fade-in runs again.
    fader->StartFadeOut();
    Seconds(1.1);
    EXPECT_FALSE(go->activeSelf());
    // Still 1: a fade-out does not raise the fade-in event.
    EXPECT_EQ(fadedIn, 1);
}

TEST_F(ComponentsTest, ToggleRaisesOnEverySetAndFlipsOnClick) {
    auto* go = GameObject::CreateWith<engine::RectTransform>("Toggle");
    auto* button = go->AddComponent<engine::Button>();
    auto* image = go->AddComponent<engine::Image>();
    auto* toggle = go->AddComponent<kit::UToggleButton>();
    toggle->button = button;
    toggle->targetImage = image;
    toggle->onSprite = engine::Sprite::CreateShape("on", engine::SpriteShape::Circle, {8, 8});
    toggle->offSprite = engine::Sprite::CreateShape("off", engine::SpriteShape::Rectangle, {8, 8});
    std::vector<bool> seen;
    toggle->onValueChangedEvent.AddListener([&](bool v) { seen.push_back(v); });
    Frames(1);
    EXPECT_EQ(image->sprite, toggle->offSprite);
    toggle->SetIsOn(false);  // unchanged, raised all the same
    button->Press();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(image->sprite, toggle->onSprite);
    toggle->SetIsOn(true);
    // One entry each for the unchanged set, the click and the last set. The first frame, which
    // applied the off sprite, raised nothing.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
}

TEST_F(ComponentsTest, QuadraticCurveEasesItsParameter) {
    // Evenly spaced points on a line make x equal to 2t, so each result below shows the eased
    // parameter directly.
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    kit::QuadraticBezierCurve curve(points);
    EXPECT_FLOAT_EQ(curve.GetPoint(0.5f).x, 1.0f);
    // Easing out at 0.5 gives 1 - 0.5^3 = 0.875, and easing in gives 0.5^2 = 0.25.
    EXPECT_FLOAT_EQ(curve.GetPointEase(0.5f, true).x, 2 * 0.875f);
    EXPECT_FLOAT_EQ(curve.GetPointEase(0.5f, false).x, 2 * 0.25f);
    // The second argument is the end value, not the change: 2 to 4 gives 3.75.
    EXPECT_FLOAT_EQ(kit::QuadraticBezierCurve::easeOut(2, 4, 0.5f), 2 + 2 * 0.875f);
}

TEST_F(ComponentsTest, SmallComponentsDoTheirOneThing) {
    engine::Screen::SetSize(1080, 1920);
    engine::Time::SetTimeScale(0);
    auto* spinner = GameObject::Create("Spinner")->AddComponent<kit::Rotate>();
    auto* drift = GameObject::Create("Drift")->AddComponent<kit::TranslateUp>();
    auto* camGo = GameObject::Create("PixelCam");
    auto* cam = camGo->AddComponent<engine::Camera>();
    camGo->AddComponent<kit::PixelArtCamera>();
    auto* leader = GameObject::Create("Leader");
    auto* follower = GameObject::Create("Follower")->AddComponent<kit::FollowTransform>();
    follower->_target = leader->transform();
    auto* gone = GameObject::Create("Gone");
    gone->AddComponent<kit::DisableOnStart>();
    auto* bar = GameObject::CreateWith<engine::RectTransform>("Bar");
    auto* progress = bar->AddComponent<kit::USlicedImageProgress>();
    progress->progressTransform = bar->GetComponent<engine::RectTransform>();
    bar->GetComponent<engine::RectTransform>()->SetSizeDelta({500, 40});
    Frames(1);
    // Moved after the first frame, so the follower has to keep tracking and not just copy the
    // position once at start.
    leader->transform()->SetPosition(Vec3(3, 4, 5));
    Frames(29);
    // The spinner turns in real time, also at time scale 0; the drift is per frame.
    EXPECT_NEAR(engine::mathf::DeltaAngle(0, spinner->transform()->localEulerAngles().z), -50.0f, 1e-2f);
    EXPECT_NEAR(drift->transform()->position().y, 3.0f, 1e-4f);
    EXPECT_TRUE(cam->orthographic);
    // Half the screen height at 64 pixels a unit: 1920 / 64 / 2 = 15.
    EXPECT_EQ(cam->orthographicSize, 1920.0f / 64 / 2);
    EXPECT_EQ(follower->transform()->position(), Vec3(3, 4, 5));
    EXPECT_FALSE(gone->activeSelf());
    progress->SetFillAmount(0.3f);
    EXPECT_FLOAT_EQ(progress->FillAmount(), 0.3f);
    // Filling must leave the bar's height alone.
    EXPECT_FLOAT_EQ(bar->GetComponent<engine::RectTransform>()->sizeDelta().y, 40.0f);

    engine::Time::SetTimeScale(1);
    GameObject::Create("Brief")->AddComponent<kit::SelfDestroy>()->time = 0.5f;
    // Checked at 0.45 s and 0.55 s, three frames either side of the 0.5 s lifetime, so frame
    // rounding cannot decide the result.
    Seconds(0.45);
    EXPECT_NE(GameObject::Find("Brief"), nullptr);
    Seconds(0.1);
    EXPECT_EQ(GameObject::Find("Brief"), nullptr);
}

}  // namespace
