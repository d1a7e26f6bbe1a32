// A headless frame of the framework's heaviest per-frame work outside the touch controller: a
// height surface rebuilt every frame from a curve of forty points, and a screen of touch zones
// (screen rectangles docked around the screen, placed rectangles and polygons) tested against
// five touches. Reports the frame time against the 16.7 ms budget of 60 frames per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/frames.h"
#include "engine/core/core.h"
#include "engine/core/render/camera.h"
#include "engine/core/render/mesh_renderer.h"
#include "framework/curves/bezier.h"
#include "framework/touch/touch_zones.h"

namespace {
using namespace engine;

// Read only by the scene's constructor: one BezierPoint per step of 1 in x, from 0 to 39.
constexpr int kCurvePoints = 40;
// The layout takes i % 4 as the column and i / 4 as the row, so 16 zones fill four rows and the 8
// placed ones fill two.
constexpr int kScreenZones = 16;
constexpr int kPlacedZones = 8;

// Tests every zone against every touch, every frame.
class ZoneProbe : public Component {
    ENGINE_COMPONENT(ZoneProbe, "Bench.ZoneProbe")
  public:
    std::vector<Ref<KivButton::TouchZoneBase>> zones;
    std::vector<Vec2> touches;
    // Grows over the whole run and is never reset; the benchmark reads it at the end so the zone
    // tests have a visible result.
    int hits = 0;

  protected:
    // With 24 zones and five touches this makes 120 tests a frame, with no early exit on a hit, so
    // the cost doesn't hang on where the touches fall.
    void Update() override {
        for (const Vec2& t : touches) {
            for (const auto& z : zones) hits += z->ContainsScreenPoint(t) ? 1 : 0;
        }
    }
};

// Must be built after Engine::Init. The raw pointers refer to components owned by their game
// objects, so they may be used only until Engine::Shutdown.
struct PeripheryScene {
    ZoneProbe* probe = nullptr;
    KivCurves::BezierCurve_2DMesh_HeightSurface* surface = nullptr;

    PeripheryScene() {
        // Set before the zones are made: the screen zones are sized in percent and the touches
        // below are pixels within 1080 x 1920.
        Screen::SetSize(1080, 1920);
        auto* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();

        auto* curveGo = GameObject::Create("Hills");
        auto* curve = curveGo->AddComponent<KivCurves::BezierCurve>();
        for (int i = 0; i < kCurvePoints; ++i) {
            auto* p = GameObject::Create("P");
            p->transform()->SetParent(curveGo->transform(), false);
            // Heights stay within -1 to 1; point 2, for example, sits at (2, sin 1.4), about (2,
            // 0.99).
            p->transform()->SetLocalPosition(
                {static_cast<float>(i), std::sin(static_cast<float>(i) * 0.7f), 0});
            auto* point = p->AddComponent<KivCurves::BezierPoint>();
            // The handles are children of the point, 0.3 to each side and level with it; the
            // negative side becomes the left tangent.
            for (float side : {-0.3f, 0.3f}) {
                auto* h = GameObject::Create("H");
                h->transform()->SetParent(p->transform(), false);
                h->transform()->SetLocalPosition({side, 0, 0});
                (side < 0 ? point->leftTangent : point->rightTangent) =
                    h->AddComponent<KivCurves::BezierTangentPoint>();
            }
            curve->points.emplace_back(point);
        }
        auto* surfaceGo = GameObject::Create("Surface");
        // Kept inactive until the curve and settings are in place, so the surface first becomes
        // active fully configured.
        surfaceGo->SetActive(false);
        surfaceGo->AddComponent<MeshFilter>();
        surface = surfaceGo->AddComponent<KivCurves::BezierCurve_2DMesh_HeightSurface>();
        surface->bezierCurve = curve;
        // Lies below the curve points, whose lowest possible height is -1.
        surface->bottomHeight = -3;
        surface->skinThickness = 0.2f;
        surface->vertexColorMode = KivCurves::BezierCurve_2DMesh_HeightSurface::EVertexColorMode::Gradient;
        surfaceGo->SetActive(true);

        auto* probeGo = GameObject::Create("Probe");
        probeGo->SetActive(false);
        probe = probeGo->AddComponent<ZoneProbe>();
        using namespace KivButton;
        for (int i = 0; i < kScreenZones; ++i) {
            auto* z = GameObject::Create("ScreenZone")->AddComponent<TouchZone_ScreenRectangle>();
            // Zone 6, for example, gets x 10, y 5 and docking value 1. The cast goes through 0 to
            // 4, so EScreenDocking has to keep those values.
            z->screenRectangle =
                ScreenRectangle{{static_cast<float>(i % 4) * 5, static_cast<float>(i / 4) * 5, 20, 15},
                                EScreenScalarUnit::ScreenPercent,
                                static_cast<EScreenDocking>(i % 5)};
            probe->zones.emplace_back(z);
        }
        for (int i = 0; i < kPlacedZones; ++i) {
            auto* go = GameObject::Create("Placed");
            // Zone 5 lands at (-0.5, 0.5) and is turned by 50 degrees, so the tests also meet
            // rotated shapes.
            go->transform()->SetPosition(
                {static_cast<float>(i % 4) - 1.5f, static_cast<float>(i / 4) - 0.5f, 0});
            go->transform()->SetEulerAngles({0, 0, static_cast<float>(i) * 10});
            if (i % 2 == 0) {
                probe->zones.emplace_back(go->AddComponent<TouchZone_TransformedRectangle>());
            } else {
                auto* poly = go->AddComponent<TouchZone_TransformedPolygon>();
                // The polygon takes its plane from the zone's own object, so it follows the
                // position and rotation set above.
                poly->polygon.polygonXYPlaneTransform = go->transform();
                probe->zones.emplace_back(poly);
            }
        }
        probe->touches = {{100, 200}, {540, 960}, {900, 1700}, {300, 1500}, {800, 400}};
        probeGo->SetActive(true);
        Engine::Get().RunFrames(3);
    }
};

void BM_FrameworkPeripheryFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Engine::Init();
    {
        PeripheryScene scene;
        Engine::Get().RunFrames(30);  // warm up
        bench::TimeFrames(state);
        // Read before Engine::Shutdown, while the surface still exists; a surface with no mesh
        // reports 0.
        state.counters["surface_vertices"] = scene.surface->mesh ? scene.surface->mesh->vertexCount() : 0;
        benchmark::DoNotOptimize(scene.probe->hits);
    }
    Engine::Shutdown();
    Prefs::Close();
}
BENCHMARK(BM_FrameworkPeripheryFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
