// Piecewise cubic Bezier curves described by scene objects: one object per curve point, each
// with two optional tangent handles as child objects. The curve evaluates points and tangents,
// samples vertices and walks distances; three components lay an edge collider along it, build a
// height surface between it and a floor, and place objects along it. Point lists are refreshed
// only outside play (in the editor); at run time the stored lists are used as they are.
//
// Outside its limits the curve stays safe: with no point it answers its own position, with one
// point that point; a missing handle or point counts as a zero offset or position; a step that is
// not positive walks nowhere.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/mesh_renderer.h"
#include "engine/physics2d/collider2d.h"

namespace KivCurves {

class BezierTangentPoint : public engine::Component {
    ENGINE_COMPONENT(BezierTangentPoint, "KivCurves.BezierTangentPoint")
};

class BezierPoint : public engine::Component {
    ENGINE_COMPONENT(BezierPoint, "KivCurves.BezierPoint")
  public:
    struct GizmoParameters {
        engine::Color pointColor = engine::Color(0, 1, 1, 1);
        void Reflect(engine::Reflector& r) { r("pointColor", pointColor); }
    };

    engine::Ref<BezierTangentPoint> leftTangent;
    engine::Ref<BezierTangentPoint> rightTangent;
    GizmoParameters gizmo;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("leftTangent", leftTangent);
        r("rightTangent", rightTangent);
        r("gizmo", gizmo);
    }
};

struct BezierControlPoint {
    engine::Vec3 position;
    engine::Vec3 leftTangent;   // offset from position
    engine::Vec3 rightTangent;  // offset from position
};

class BezierCurveUtility {
  public:
    static engine::Vec3 EvaluateBezier(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                       engine::Vec3 p3);
    static engine::Vec3 EvaluateBezierTangent(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                              engine::Vec3 p3);
    // Every segment gives verticesBySegment vertices, both ends included.
    static std::vector<engine::Vec3> ComputeVertices(const std::vector<BezierControlPoint>& points,
                                                     int verticesBySegment);
    static std::vector<engine::Vec3> ComputeTangents(const std::vector<BezierControlPoint>& points,
                                                     int verticesBySegment);
};

class BezierCurve : public engine::Component {
    ENGINE_COMPONENT(BezierCurve, "KivCurves.BezierCurve")
  public:
    static constexpr float kMinStepInPercent = 1e-4f;

    struct GizmoParameters {
        bool displayTangents = false;
        float tangentScale = 1;
        engine::Color curveColor = engine::Color::White();
        engine::Color tangentColor = engine::Color(0, 1, 1, 1);
        void Reflect(engine::Reflector& r) {
            r("displayTangents", displayTangents);
            r("tangentScale", tangentScale);
            r("curveColor", curveColor);
            r("tangentColor", tangentColor);
        }
    };

    std::vector<engine::Ref<BezierPoint>> points;
    bool autoFill = true;
    bool autoName = false;
    int verticesBySegment = 10;
    GizmoParameters gizmo;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("points", points);
        r("autoFill", autoFill);
        r("autoName", autoName);
        r("verticesBySegment", verticesBySegment);
        r("gizmo", gizmo);
    }

    engine::Vec3 GetPoint(float percent) const;
    engine::Vec3 GetTangent(float percent) const;
    float GetCurveLengthApproximation(int vertexCount) const;
    std::vector<BezierControlPoint> ComputeControlPoints() const;
    std::vector<engine::Vec3> ComputeVertices() const {
        return BezierCurveUtility::ComputeVertices(ComputeControlPoints(), verticesBySegment);
    }
    std::vector<engine::Vec3> ComputeTangents() const {
        return BezierCurveUtility::ComputeTangents(ComputeControlPoints(), verticesBySegment);
    }
    // Walks from beginPercent in steps of stepInPercent until the chords add up to the distance.
    // Steps below kMinStepInPercent walk by that much, so a walk takes at most ten thousand steps.
    engine::Vec3 GetPointAlongTheCurve(float beginPercent, float distanceAlongTheCurve, float& endPercent,
                                       float stepInPercent, float treshold = 0) const;
    // The refresh outside play: the points of this object and its active descendants.
    void RefreshPoints();

  protected:
    void Update() override;

  private:
    int PointCount() const { return static_cast<int>(points.size()); }
    // Segment k's four control points; a missing point or handle is a zero position or offset.
    void Segment(int k, engine::Vec3& p0, engine::Vec3& p1, engine::Vec3& p2, engine::Vec3& p3) const;
    // The segment and its parameter for a percent; false with fewer than two points.
    bool Locate(float percent, int& k, float& t) const;
};

class BezierCurve_2DCollider : public engine::Component {
    ENGINE_COMPONENT(BezierCurve_2DCollider, "KivCurves.BezierCurve_2DCollider")
  public:
    engine::Ref<BezierCurve> bezierCurve;
    engine::Ref<engine::EdgeCollider2D> edgeCollider;

    void GetComponents();
    void UpdateCollider();

  protected:
    void Awake() override;
    void Update() override;
};

class BezierCurve_2DMesh_HeightSurface : public engine::Component {
    ENGINE_COMPONENT(BezierCurve_2DMesh_HeightSurface, "KivCurves.BezierCurve_2DMesh_HeightSurface")
  public:
    enum class EVertexColorMode { None = 0, Uniform = 1, Gradient = 2 };

    engine::Ref<BezierCurve> bezierCurve;
    float bottomHeight = 0;
    bool flip = false;
    float skinThickness = 0;
    EVertexColorMode vertexColorMode = EVertexColorMode::None;
    engine::Color uniformColor = engine::Color::White();
    engine::Color skinColor = engine::Color::White();
    engine::Color topColor = engine::Color::White();
    engine::Color bottomColor = engine::Color::Black();
    engine::Ref<engine::MeshFilter> meshFilter;
    std::shared_ptr<engine::Mesh> mesh;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("bezierCurve", bezierCurve);
        r("bottomHeight", bottomHeight);
        r("flip", flip);
        r("skinThickness", skinThickness);
        r("vertexColorMode", vertexColorMode);
        r("uniformColor", uniformColor);
        r("skinColor", skinColor);
        r("topColor", topColor);
        r("bottomColor", bottomColor);
    }

    void GetComponents() { meshFilter = GetComponent<engine::MeshFilter>(); }
    void UpdateMesh();

  protected:
    void Awake() override;
    void OnEnable() override { UpdateMesh(); }
    void Update() override;
};

class BezierCurve_PlaceTransforms : public engine::Component {
    ENGINE_COMPONENT(BezierCurve_PlaceTransforms, "KivCurves.BezierCurve_PlaceTransforms")
  public:
    enum class EPlacementMode { Percent = 0, Spacing = 1 };
    struct SpacingInfos {
        float spacing = 1;
        float step = 0.01f;
        void Reflect(engine::Reflector& r) {
            r("spacing", spacing);
            r("step", step);
        }
    };

    bool autoFill = true;
    engine::Ref<BezierCurve> bezierCurve;
    EPlacementMode placementMode = EPlacementMode::Percent;
    SpacingInfos spacing;
    std::vector<engine::Ref<engine::Transform>> transforms;
    std::vector<float> percents;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("autoFill", autoFill);
        r("bezierCurve", bezierCurve);
        r("placementMode", placementMode);
        r("spacing", spacing);
        r("transforms", transforms);
        r("percents", percents);
    }

    void GetComponents() {
        if (!bezierCurve) bezierCurve = GetComponent<BezierCurve>();
    }
    void UpdatePlacement_Percent();
    void UpdatePlacement_Spacing();
    // 0 past the list.
    float GetPercent(int index) const;
    // The placement outside play.
    void Refresh();

  protected:
    void Update() override;
};

}  // namespace KivCurves
