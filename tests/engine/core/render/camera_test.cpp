// Cameras: screen, viewport and world conversions in both projections, rays, the main camera.
#include "engine/core/render/camera.h"

#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// The default tag is the one Camera::main() looks for; pass another for a camera it must skip.
Camera* MakeCamera(bool ortho, Vec3 pos, Vec3 euler, const char* tag = "MainCamera") {
    auto* go = GameObject::Create("Camera");
    go->SetTag(tag);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = ortho;
    cam->orthographicSize = 6.0f;
    cam->fieldOfView = 50.0f;
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    return cam;
}
}  // namespace

TEST_F(EngineTest, ScreenWorldRoundTripsInBothProjections) {
    // Pixels in x and y, depth in z: a corner, the centre, the last pixel and a far off-centre
    // point.
    const Vec3 screens[] = {{0, 0, 1}, {540, 960, 10}, {1079, 1919, 0.5f}, {200, 1500, 250}};
    for (bool ortho : {true, false}) {
        Camera* cam = MakeCamera(ortho, {3, -2, -15}, {20, -35, 10});
        for (Vec3 s : screens) {
            Vec3 w = cam->ScreenToWorldPoint(s);
            Vec3 back = cam->WorldToScreenPoint(w);
            EXPECT_TRUE(Vec3::Approx(back, s, 2e-2f))
                << ortho << " " << s.x << "," << s.y << " -> " << back.x << "," << back.y << "," << back.z;
            Vec3 vp = cam->WorldToViewportPoint(w);
            // The tolerance grows with the depth: 0.5 at 250, and 0.002 at 1 or nearer.
            EXPECT_TRUE(Vec3::Approx(cam->ViewportToWorldPoint(vp), w, 2e-3f * std::max(1.0f, s.z)));
            // The depth is the distance along the camera's forward axis.
            EXPECT_NEAR(Vec3::Dot(w - cam->transform()->position(), cam->transform()->forward()), s.z,
                        1e-3f * s.z + 1e-4f);
            // A ray through the point reaches the world point.
            Ray ray = cam->ScreenPointToRay(s);
            // This is the nearest point on the ray only while the direction has unit length.
            Vec3 closest = ray.origin + ray.direction * Vec3::Dot(w - ray.origin, ray.direction);
            EXPECT_TRUE(Vec3::Approx(closest, w, 1e-2f));
        }
        // The projection matrix agrees with the conversions.
        Vec3 w = cam->ScreenToWorldPoint({700, 300, 20});
        Vec4 clip = cam->projectionMatrix() * Vec4(cam->worldToCameraMatrix().MultiplyPoint(w), 1.0f);
        Vec3 vp = cam->WorldToViewportPoint(w);
        // After the divide by w, -1 to 1 becomes 0 to 1: the centre 0 maps to 0.5.
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, vp.x, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, vp.y, 1e-4f);
        // Destroy waits for the end of a frame, so run one before the next projection's camera is
        // made.
        Destroy(cam->gameObject());
        Frames(1);
    }
}

TEST_F(EngineTest, OrthographicCameraOfHalfTheScreenHeightMapsHundredPixelsPerUnit) {
    Camera* cam = MakeCamera(true, {0, 0, -10}, {0, 0, 0});
    // The size is half the view height in units: 1920 pixels give 9.6, so 19.2 units span the
    // screen. 250 pixels right and 100 below the centre are then 2.5 and -1 units.
    cam->orthographicSize = static_cast<float>(Screen::height()) / 200.0f;
    Vec3 w = cam->ScreenToWorldPoint({540 + 250, 960 - 100, 10});
    EXPECT_TRUE(Vec3::Approx(w, Vec3(2.5f, -1.0f, 0.0f), 1e-4f));
    Ray r = cam->ScreenPointToRay({540, 960, 0});
    EXPECT_TRUE(Vec3::Approx(r.direction, Vec3::Forward(), 1e-5f));
    EXPECT_NEAR(r.origin.z, -10 + cam->nearClipPlane, 1e-5f);
    // A camera moved far away looks elsewhere.
    cam->transform()->SetPosition({0, 10000, -800});
    // About -520: 10000 units down, over a view 19.2 units high.
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, 0}).y, -100.0f);
}

TEST_F(EngineTest, PixelRectAspectAndTheMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* side = MakeCamera(false, {}, {}, "Untagged");
    Camera* a = MakeCamera(false, {}, {});
    Camera* b = MakeCamera(false, {}, {});
    // side was enabled first but carries another tag.
    EXPECT_EQ(Camera::main(), a) << "the first enabled camera tagged main";
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    a->SetEnabled(true);
    EXPECT_EQ(Camera::main(), b) << "in the order cameras were enabled";
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    // side and a: the count ignores tags but leaves out b, whose object is inactive.
    EXPECT_EQ(Camera::allCamerasCount(), 2);

    Screen::SetSize(1000, 500);
    side->rect = Rect(0.5f, 0, 0.5f, 1);
    // rect holds fractions of the screen: 0.5 of 1000 is both the left edge and the width, and the
    // full height is 500, hence an aspect of 1.
    EXPECT_EQ(side->pixelRect(), Rect(500, 0, 500, 500));
    EXPECT_FLOAT_EQ(side->aspect(), 1.0f);
    EXPECT_EQ(side->pixelWidth(), 500);
    side->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(side->aspect(), 2.0f);
    side->ResetAspect();
    // A screen point in that half maps through the camera's own viewport.
    EXPECT_TRUE(Vec3::Approx(side->ScreenToViewportPoint({750, 250, 3}), Vec3(0.5f, 0.5f, 3), 1e-6f));
}
