// Touch zones and screen geometry: screen distances per unit, docking of points and rectangles,
// the screen-rectangle zone's edges, the physics-shape zone's inversion and projection misses,
// and zones without a camera.
#include "framework/touch/touch_zones.h"

#include <gtest/gtest.h>

#include "engine/physics2d/physics2d.h"
#include "engine/ui/builders.h"
#include "tests/framework/framework_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using namespace KivButton;

// Checks the pixel arithmetic first, with plain rectangles and no scene, then the zones that build
// on it, with a camera in the scene. The distance table feeds one parameterized test, and the
// docking test applies such distances from a chosen corner or the centre. The zone tests share a
// fixture whose camera gives a fixed scale, so a world position can be turned into an expected
// pixel by hand. Each of them asks about points inside and outside, and several repeat the
// question inverted or with a missing part.
struct DistanceCase {
    EScreenScalarUnit unit;
    EScreenScalarUseOrientation orientation;
    float value;
    float pixels;
};

class ScreenDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(ScreenDistance, EachUnitScalesByItsDimension) {
    const DistanceCase& c = GetParam();
    const Rect portrait(0, 0, 1080, 1920);
    EXPECT_FLOAT_EQ(ScreenScalarUtility::GetScreenDistanceInPixel(c.value, c.unit, c.orientation, portrait),
                    c.pixels);
}

using U = EScreenScalarUnit;
using O = EScreenScalarUseOrientation;
// Only Pixel and ScreenPercent rows depend on the orientation in a visible way: 50 percent is 960
// of the 1920 height but 540 of the 1080 width. The height, width, max and min units pick their
// own dimension, so those rows pass the opposite orientation on purpose. The values 7 and 9 lie
// outside the enums and must give 0.
INSTANTIATE_TEST_SUITE_P(Units, ScreenDistance,
                         ::testing::Values(DistanceCase{U::Pixel, O::Width, 37, 37},
                                           DistanceCase{U::ScreenPercent, O::Height, 50, 960},
                                           DistanceCase{U::ScreenPercent, O::Width, 50, 540},
                                           DistanceCase{U::ScreenPercent, static_cast<O>(7), 50, 0},
                                           DistanceCase{U::ScreenHeightPercent, O::Width, 10, 192},
                                           DistanceCase{U::ScreenWidthPercent, O::Height, 10, 108},
                                           DistanceCase{U::ScreenMaxDimensionPercent, O::Width, 10, 192},
                                           DistanceCase{U::ScreenMinDimensionPercent, O::Height, 10, 108},
                                           DistanceCase{static_cast<U>(9), O::Height, 10, 0}));

TEST(ScreenGeometry, RectanglesDockToCornersAndTheCentreSubtractsItsOffset) {
    const Rect viewport(0, 0, 1000, 500);
    // The worked case: 50% x 100% docked top right.
    Rect r = ScreenRectangleUtility::GetScreenRectangleInPixel({0, 0, 50, 100}, U::ScreenPercent,
                                                               EScreenDocking::TopRight, viewport);
    EXPECT_EQ(r, Rect(500, 0, 500, 500));
    const Rect local(10, 20, 100, 50);
    EXPECT_EQ(ScreenDockingUtility::ComputeDockedScreenRectangle(EScreenDocking::BottomLeft, local, viewport),
              Rect(10, 20, 100, 50));
    // Docked right, the offset counts from the right edge to the rectangle's right side: 1000 -
    // (10 + 100) = 890. The bottom offset stays 20.
    EXPECT_EQ(
        ScreenDockingUtility::ComputeDockedScreenRectangle(EScreenDocking::BottomRight, local, viewport),
        Rect(1000 - 110, 20, 100, 50));
    // The same rule on the vertical axis: 500 - (20 + 50) = 430, while x stays 10.
    EXPECT_EQ(ScreenDockingUtility::ComputeDockedScreenRectangle(EScreenDocking::TopLeft, local, viewport),
              Rect(10, 500 - 70, 100, 50));
    // Centre: the local centre (60, 45) is subtracted from the viewport centre.
    EXPECT_EQ(ScreenDockingUtility::ComputeDockedScreenRectangle(EScreenDocking::Center, local, viewport),
              Rect(500 - 60, 250 - 45, 100, 50));
    // The point form adds its distance at the centre.
    EXPECT_EQ(ScreenDockingUtility::ComputeDockedScreenPoint(10, O::Width, EScreenDocking::Center, viewport),
              510);
    // The orientation picks the axis: at the top right a distance of 10 gives 1000 - 10 on the
    // width and 500 - 10 on the height.
    EXPECT_EQ(
        ScreenDockingUtility::ComputeDockedScreenPoint(10, O::Width, EScreenDocking::TopRight, viewport),
        990);
    EXPECT_EQ(
        ScreenDockingUtility::ComputeDockedScreenPoint(10, O::Height, EScreenDocking::TopRight, viewport),
        490);
    EXPECT_EQ(
        ScreenDockingUtility::ComputeDockedScreenPoint(10, O::Height, EScreenDocking::BottomLeft, viewport),
        10);
    // Conversion comes before docking: 10 percent of 1000 is 100 pixels, measured back from the
    // right edge to 900.
    EXPECT_EQ(ScreenScalarUtility::GetScreenPointCoordinateInPixel(10, U::ScreenWidthPercent, O::Width,
                                                                   EScreenDocking::BottomRight, viewport),
              900);
}

class ZoneTest : public framework_tests::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
        // At 192 pixels per unit the 1920-pixel height spans 10 world units, and the world origin
        // falls on pixel (540, 960).
        camera->orthographic = true;  // 192 pixels per unit on the 1080 x 1920 screen
    }
    // Kept so that tests can pass the camera to a shape or switch its object off.
    engine::Camera* camera = nullptr;
};

TEST_F(ZoneTest, ScreenRectangleZoneHoldsItsLeftAndBottomEdgesOnly) {
    auto* zone = engine::GameObject::Create("Zone")->AddComponent<TouchZone_ScreenRectangle>();
    zone->screenRectangle = ScreenRectangle{{100, 200, 300, 400}, U::Pixel, EScreenDocking::BottomLeft};
    EXPECT_TRUE(zone->ContainsScreenPoint({100, 200}));
    // The far edges lie at 100 + 300 = 400 and 200 + 400 = 600 and are excluded, so points just
    // short of both are still inside.
    EXPECT_TRUE(zone->ContainsScreenPoint({399.9f, 599.9f}));
    EXPECT_FALSE(zone->ContainsScreenPoint({400, 300}));
    EXPECT_FALSE(zone->ContainsScreenPoint({200, 600}));
    // With no rectangle set the zone falls back to an empty one, which does not even hold its own
    // corner.
    zone->screenRectangle.reset();
    EXPECT_EQ(zone->GetScreenRectangle(*camera), Rect());
    EXPECT_FALSE(zone->ContainsScreenPoint({0, 0}));
}

TEST_F(ZoneTest, PhysicsShapeZoneInvertsOnlyWhatProjectsOntoItsPlane) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    auto* collider = box->AddComponent<engine::BoxCollider2D>();
    collider->SetSize({2, 2});
    auto* zone = box->AddComponent<TouchZone_PhysicsShape2D>();
    zone->physicsShape = collider;
    // The 2-unit box covers 384 pixels, x from 348 to 732, so 940 is well outside.
    const Vec2 centre(540, 960), outside(540 + 400, 960);
    EXPECT_TRUE(zone->ContainsScreenPoint(centre));
    EXPECT_FALSE(zone->ContainsScreenPoint(outside));
    zone->invertZone = true;
    EXPECT_FALSE(zone->ContainsScreenPoint(centre));
    EXPECT_TRUE(zone->ContainsScreenPoint(outside));
    // The plane behind the camera: no projection, outside either way.
    box->transform()->SetPosition({0, 0, -20});
    // The zone is still inverted here. A failed projection must answer false before the inversion
    // applies, or both points would count as inside.
    EXPECT_FALSE(zone->ContainsScreenPoint(centre));
    EXPECT_FALSE(zone->ContainsScreenPoint(outside));
}

TEST_F(ZoneTest, UIRectZoneAsksTheElementsRectangleAndAMissingOneHoldsNothing) {
    engine::GameObject* canvas = engine::ui::CanvasRoot("ZoneCanvas", 0);
    engine::GameObject* box = engine::ui::Box(canvas, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    // The element's rectangle is read from the layout, so a frame has to pass before the zone is
    // asked.
    Frames(1);  // laid out
    auto* zone = box->AddComponent<TouchZone_UIRect>();
    zone->uiRect = box->GetComponent<engine::RectTransform>();
    EXPECT_TRUE(zone->ContainsScreenPoint({540, 960}));
    // The box is 200 wide around x = 540, so it ends at 640 and 690 misses it.
    EXPECT_FALSE(zone->ContainsScreenPoint({540 + 150, 960}));
    zone->invertZone = true;
    EXPECT_FALSE(zone->ContainsScreenPoint({540, 960}));
    EXPECT_TRUE(zone->ContainsScreenPoint({540 + 150, 960}));
    // The inversion stays on, and this same point was inside a moment ago; without an element the
    // zone must hold nothing rather than everything.
    zone->uiRect = nullptr;
    EXPECT_FALSE(zone->ContainsScreenPoint({540 + 150, 960}));
}

TEST_F(ZoneTest, RectanglesAlignToTheScreenByTheirPixelsPerUnit) {
    engine::GameObject* go = engine::GameObject::Create("Aligned");
    go->transform()->SetPosition({1, 0, 0});
    go->transform()->SetLocalScale({2, 1, 1});
    auto* shape = go->AddComponent<RectangleShape>();
    shape->rectangle = KivButton::Rectangle(5, 5, 1, 1);  // its own offset is not used
    const Rect r = shape->GetScreenAlignedRectangle(camera);
    // The 1 x 1 rectangle under a 2 x 1 scale is 2 x 1 units, that is 384 x 192 pixels.
    EXPECT_NEAR(r.width, 384, 0.1f);
    EXPECT_NEAR(r.height, 192, 0.1f);
    // The object's centre is at 540 + 192 = 732; taking off half the width, 192, leaves the left
    // edge at 540.
    EXPECT_NEAR(r.x, 540 + 192 - 192, 0.1f);
    EXPECT_NEAR(r.y, (1920 - 960) - 96, 0.1f);  // from the top
    const Rect v = shape->GetViewportAlignedRectangle(camera);
    EXPECT_NEAR(v.width, 384.0f / 1080, 1e-4f);
    // Half the height is 96 of 1920 pixels, or 0.05 of the viewport, taken from the centre at 0.5.
    EXPECT_NEAR(v.y, 0.5f - 0.05f, 1e-4f);
    EXPECT_EQ(shape->LossyWorldSize(), engine::Vec2(2, 1));
}

TEST_F(ZoneTest, PlacedZonesUseTheirObjectsPlaneAndNoCameraMeansNothing) {
    engine::GameObject* go = engine::GameObject::Create("Placed");
    go->transform()->SetPosition({1, 0, 0});  // 192 pixels right of the centre
    auto* rect = go->AddComponent<TouchZone_TransformedRectangle>();
    auto* poly = go->AddComponent<TouchZone_TransformedPolygon>();
    // The polygon has to be told which transform defines its plane; the transformed rectangle
    // beside it is given nothing.
    poly->polygon.polygonXYPlaneTransform = go->transform();
    auto* shape = go->AddComponent<RectangleShape>();
    auto* shapeZone = go->AddComponent<TouchZone_RectangleShape>();
    shapeZone->rectangleShape = shape;
    // One point is the object's own centre, the other the world origin one unit to its left, so a
    // zone that ignored its object's position would get both wrong.
    const Vec2 on(540 + 192, 960), off(540, 960);
    for (TouchZoneBase* z : std::initializer_list<TouchZoneBase*>{rect, poly, shapeZone}) {
        EXPECT_TRUE(z->ContainsScreenPoint(on)) << z->GetType().name;
        EXPECT_FALSE(z->ContainsScreenPoint(off)) << z->GetType().name;
    }
    engine::Vec3 world;
    ASSERT_TRUE(shapeZone->Project(on, world));
    // (732 - 540) / 192 = 1, the object's own x.
    EXPECT_NEAR(world.x, 1, 1e-4f);
    // Left inverted for the last loop, so that loop covers a missing camera with inversion on and
    // off.
    shapeZone->invertZone = true;
    EXPECT_TRUE(shapeZone->ContainsScreenPoint(off));

    // Neither its own camera nor a main one: nothing is inside, inverted or not.
    camera->gameObject()->SetActive(false);
    // Both points are asked because each was inside some zone while the camera was active.
    for (TouchZoneBase* z : std::initializer_list<TouchZoneBase*>{rect, poly, shapeZone}) {
        EXPECT_FALSE(z->ContainsScreenPoint(on));
        EXPECT_FALSE(z->ContainsScreenPoint(off));
    }
}

}  // namespace
