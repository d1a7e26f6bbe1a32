/*
 * Evaluates a chain of cubic Bezier segments between scene objects and feeds the result to a
 * collider, a mesh and a row of placed objects. There are two routes: single queries map a percent
 * of the whole curve to a segment and its parameter, while bulk sampling first copies the points
 * and handle offsets, then evaluates a fixed number of vertices per segment. Positions come out in
 * world space, so the collider and the mesh convert them to local space. The collider, the
 * placement and the point list refresh themselves only outside play; the height surface rebuilds
 * on every update.
 */
#include "framework/curves/bezier.h"

#include <cmath>

#include "framework/mesh/mesh_utilities.h"

namespace KivCurves {

using engine::Vec3;

namespace {

bool OutsidePlay() {
    return !engine::Application::isPlaying();
}

}  // namespace

// The four weights add up to 1 for any t; at 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vec3 BezierCurveUtility::EvaluateBezier(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// The derivative by t, not normalized: at t = 0 it is 3 * (p1 - p0), so it is zero there when the
// handle sits on its point.
Vec3 BezierCurveUtility::EvaluateBezierTangent(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    const float u = 1 - t;
    return p0 * (-3 * u * u) + p1 * (3 * u * u - 6 * u * t) + p2 * (6 * u * t - 3 * t * t) + p3 * (3 * t * t);
}

namespace {

// Shared loop for points and tangents. Each segment samples both its ends, so inner points appear
// twice: three points with v = 10 give 20 results, and results 9 and 10 belong to the same curve
// point.
template <class F>
std::vector<Vec3> Sample(const std::vector<BezierControlPoint>& points, int v, F evaluate) {
    std::vector<Vec3> out;
    if (points.size() < 2 || v < 1) return out;
    out.reserve((points.size() - 1) * static_cast<size_t>(v));
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const BezierControlPoint& a = points[k];
        const BezierControlPoint& b = points[k + 1];
        for (int i = 0; i < v; ++i) {
            // A single vertex per segment takes the segment's start, which also avoids dividing by
            // zero.
            const float t = v > 1 ? static_cast<float>(i) / static_cast<float>(v - 1) : 0.0f;
            out.push_back(
                evaluate(t, a.position, a.position + a.rightTangent, b.position + b.leftTangent, b.position));
        }
    }
    return out;
}

}  // namespace

std::vector<Vec3> BezierCurveUtility::ComputeVertices(const std::vector<BezierControlPoint>& points,
                                                      int verticesBySegment) {
    return Sample(points, verticesBySegment, &EvaluateBezier);
}

std::vector<Vec3> BezierCurveUtility::ComputeTangents(const std::vector<BezierControlPoint>& points,
                                                      int verticesBySegment) {
    return Sample(points, verticesBySegment, &EvaluateBezierTangent);
}

// ---- BezierCurve ----

std::vector<BezierControlPoint> BezierCurve::ComputeControlPoints() const {
    std::vector<BezierControlPoint> out;
    out.reserve(points.size());
    for (const engine::Ref<BezierPoint>& ref : points) {
        BezierControlPoint c;
        if (const BezierPoint* p = ref.Get()) {
            c.position = p->transform()->position();
            if (const BezierTangentPoint* l = p->leftTangent.Get())
                c.leftTangent = l->transform()->position() - c.position;
            if (const BezierTangentPoint* r = p->rightTangent.Get()) {
                c.rightTangent = r->transform()->position() - c.position;
            }
        }
        // A missing point still adds a zeroed entry, so indices here match those in points.
        out.push_back(c);
    }
    return out;
}

// Needs k from 0 to PointCount() - 2, as Locate gives it; neither index is checked here.
void BezierCurve::Segment(int k, Vec3& p0, Vec3& p1, Vec3& p2, Vec3& p3) const {
    auto control = [this](int i) {
        BezierControlPoint c;
        if (const BezierPoint* p = points[i].Get()) {
            c.position = p->transform()->position();
            c.leftTangent = p->leftTangent ? p->leftTangent->transform()->position() : c.position;
            c.rightTangent = p->rightTangent ? p->rightTangent->transform()->position() : c.position;
        }
        return c;  // positions of the handles here, not offsets
    };
    BezierControlPoint a = control(k), b = control(k + 1);
    p0 = a.position;
    p1 = a.rightTangent;
    p2 = b.leftTangent;
    p3 = b.position;
}

// Segments get equal shares of the percent whatever their length. With five points, 0.6 falls in
// segment 2 (which starts at 0.5) at t = 0.4. On false, k and t are left untouched.
bool BezierCurve::Locate(float percent, int& k, float& t) const {
    const int n = PointCount();
    if (n < 2) return false;
    // NaN would pass through clamp and has no valid conversion to int, so it counts as the start.
    float p = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f);
    const float segments = static_cast<float>(n - 1);
    // At percent 1 the floor gives n - 1, one past the last segment; the clamp keeps the last
    // segment and t becomes 1.
    k = std::clamp(static_cast<int>(std::floor(segments * p)), 0, n - 2);
    t = (p - static_cast<float>(k) / segments) * segments;
    return true;
}

Vec3 BezierCurve::GetPoint(float percent) const {
    const int n = PointCount();
    auto position = [this](int i) {
        const BezierPoint* p = points[i].Get();
        return p ? p->transform()->position() : Vec3::Zero();
    };
    if (n == 0) return transform()->position();
    // The end is answered from the last point itself, without rounding from the evaluation.
    if (n == 1 || percent >= 1) return position(n - 1);
    int k = 0;
    float t = 0;
    Locate(percent, k, t);
    Vec3 p0, p1, p2, p3;
    Segment(k, p0, p1, p2, p3);
    return BezierCurveUtility::EvaluateBezier(t, p0, p1, p2, p3);
}

// The tangent is relative to the segment's own t, so its length depends on the segment; normalize
// it when only the direction matters.
Vec3 BezierCurve::GetTangent(float percent) const {
    if (points.empty()) return transform()->position();
    int k = 0;
    float t = 0;
    if (!Locate(percent, k, t)) return Vec3::Zero();  // a single point does not move
    Vec3 p0, p1, p2, p3;
    Segment(k, p0, p1, p2, p3);
    return BezierCurveUtility::EvaluateBezierTangent(t, p0, p1, p2, p3);
}

// Adds up the chords between evenly spaced percents: five vertices sample 0, 0.25, 0.5, 0.75 and
// 1. Chords cut corners, so the result tends to fall short of the true length, less so with more
// vertices.
float BezierCurve::GetCurveLengthApproximation(int vertexCount) const {
    if (vertexCount < 2) return 0;
    float length = 0;
    const float last = static_cast<float>(vertexCount - 1);
    Vec3 previous = GetPoint(0);
    for (int j = 0; j + 1 < vertexCount; ++j) {
        Vec3 next = GetPoint(static_cast<float>(j + 1) / last);
        length += (next - previous).Magnitude();
        previous = next;
    }
    return length;
}

// Returns the first step at or past the distance, without interpolating back: if each 0.01 step
// covers 0.3, a distance of 1 stops after four steps, at 1.2. endPercent receives where the walk
// stopped; as beginPercent is a copy, a caller may pass one variable for both.
Vec3 BezierCurve::GetPointAlongTheCurve(float beginPercent, float distanceAlongTheCurve, float& endPercent,
                                        float stepInPercent, float /*treshold*/) const {
    float x = beginPercent;
    Vec3 p = GetPoint(x);
    endPercent = beginPercent;
    // Written as negated comparisons so that NaN also ends here, with endPercent equal to
    // beginPercent.
    if (!(distanceAlongTheCurve > 0) || !(stepInPercent > 0)) return p;
    const float step = std::max(stepInPercent, kMinStepInPercent);
    float length = 0;
    while (length < distanceAlongTheCurve) {
        const float next = x + step;
        // A step too small to change x in float arithmetic would never advance, so it ends the
        // walk at the curve's end, just like running past it.
        if (next >= 1 || next == x) {
            endPercent = 1;
            return GetPoint(1);
        }
        x = next;
        Vec3 q = GetPoint(x);
        length += (q - p).Magnitude();
        p = q;
    }
    endPercent = x;
    return p;
}

// Without autoFill the hand-made list is kept and autoName has no effect. Names count from 1 in
// list order.
void BezierCurve::RefreshPoints() {
    if (!autoFill) return;
    points.clear();
    for (BezierPoint* p : GetComponentsInChildren<BezierPoint>(false)) points.emplace_back(p);
    if (!autoName) return;
    int i = 1;
    for (const engine::Ref<BezierPoint>& p : points) p->gameObject()->SetName(std::to_string(i++));
}

void BezierCurve::Update() {
    if (OutsidePlay()) RefreshPoints();
}

// ---- edge collider ----

void BezierCurve_2DCollider::GetComponents() {
    bezierCurve = GetComponent<BezierCurve>();
    edgeCollider = GetComponent<engine::EdgeCollider2D>();
}

void BezierCurve_2DCollider::Awake() {
    GetComponents();
    UpdateCollider();
}

// During play the collider keeps the shape from Awake unless UpdateCollider is called from
// elsewhere.
void BezierCurve_2DCollider::Update() {
    if (!OutsidePlay()) return;
    GetComponents();
    UpdateCollider();
}

void BezierCurve_2DCollider::UpdateCollider() {
    const BezierCurve* curve = bezierCurve.Get();
    engine::EdgeCollider2D* edge = edgeCollider.Get();
    if (!curve || !edge) return;
    std::vector<engine::Vec2> local;
    for (const Vec3& v : curve->ComputeVertices())
        local.push_back(edge->transform()->InverseTransformPoint(v).xy());
    edge->SetPoints(std::move(local));
}

// ---- height surface ----

void BezierCurve_2DMesh_HeightSurface::Awake() {
    GetComponents();
    UpdateMesh();
}

// Runs during play too, so the surface follows a moving curve at the cost of a full rebuild per
// update. GetComponents finds only the mesh filter; the curve has to be assigned.
void BezierCurve_2DMesh_HeightSurface::Update() {
    GetComponents();
    UpdateMesh();
}

// Builds rows of n vertices from top to bottom: curve and floor, or with a skin its upper edge,
// its lower edge and the floor. With n = 4 and a skin, the rows start at 0, 4 and 8. An existing
// mesh is cleared and refilled instead of replaced.
void BezierCurve_2DMesh_HeightSurface::UpdateMesh() {
    const BezierCurve* curve = bezierCurve.Get();
    engine::MeshFilter* filter = meshFilter.Get();
    if (!curve || !filter) return;
    if (mesh)
        mesh->Clear();
    else
        mesh = engine::Mesh::Create();

    const engine::Transform* self = transform();
    std::vector<Vec3> curveVertices = curve->ComputeVertices();
    const int n = static_cast<int>(curveVertices.size());
    const bool skin = skinThickness != 0;
    const int rows = skin ? 3 : 2;
    const Vec3 s = Vec3::Up() * skinThickness;  // "up" of the component's own space

    std::vector<Vec3> vertices(static_cast<size_t>(rows) * n);
    for (int i = 0; i < n; ++i) {
        const Vec3 p = self->InverseTransformPoint(curveVertices[i]);
        // The floor lies at bottomHeight in local space, straight below or above the curve vertex
        // along local y.
        const Vec3 floor(p.x, bottomHeight, p.z);
        if (!skin) {
            vertices[i] = p;
            vertices[n + i] = floor;
        } else {
            // A negative thickness puts the skin under the curve. Swapping the two rows keeps the
            // higher one first, so the triangles wind the same way for both signs.
            vertices[i] = skinThickness > 0 ? p + s : p;
            vertices[n + i] = skinThickness > 0 ? p : p + s;
            vertices[2 * n + i] = floor;
        }
    }
    std::vector<int> triangles;
    // Each quad takes six indices. The test on n keeps an empty curve from turning -1 into a huge
    // size.
    triangles.reserve(static_cast<size_t>(n > 1 ? n - 1 : 0) * (skin ? 12 : 6));
    for (int i = 0; i + 1 < n; ++i) {
        // With n = 20, the first quad joins 0, 1, 21 and 20. Where two segments meet, the repeated
        // vertex gives a quad of no width.
        Zelo::ProceduralMeshUtility::AddQuad(triangles, i, i + 1, n + i + 1, n + i, 0, flip);
        if (skin)
            Zelo::ProceduralMeshUtility::AddQuad(triangles, n + i, n + i + 1, 2 * n + i + 1, 2 * n + i, 0,
                                                 flip);
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));

    if (vertexColorMode != EVertexColorMode::None) {
        std::vector<engine::Color32> colors(static_cast<size_t>(rows) * n);
        for (int i = 0; i < n; ++i) {
            // Uniform paints every row alike; otherwise each row has its own color, and the blend
            // between rows comes from interpolation across the quads. The array must follow the
            // same row layout as the vertices.
            if (vertexColorMode == EVertexColorMode::Uniform) {
                for (int r = 0; r < rows; ++r) colors[r * n + i] = engine::Color32(uniformColor);
            } else if (!skin) {
                colors[i] = engine::Color32(topColor);
                colors[n + i] = engine::Color32(bottomColor);
            } else {
                colors[i] = engine::Color32(skinColor);
                colors[n + i] = engine::Color32(topColor);
                colors[2 * n + i] = engine::Color32(bottomColor);
            }
        }
        mesh->SetColors32(colors);
    }
    // Normals derive from the positions and triangles, so both must be set before this.
    mesh->RecalculateNormals();
    mesh->name = curve->gameObject()->name() + "_HeightSurface";
    filter->sharedMesh = mesh;
}

// ---- placement ----

float BezierCurve_PlaceTransforms::GetPercent(int index) const {
    return index >= 0 && index < static_cast<int>(percents.size()) ? percents[index] : 0.0f;
}

void BezierCurve_PlaceTransforms::UpdatePlacement_Percent() {
    const BezierCurve* curve = bezierCurve.Get();
    if (!curve) return;
    const size_t m = transforms.size();
    for (size_t j = 0; j < m; ++j) {
        const float p = m > 1 ? static_cast<float>(j) / static_cast<float>(m - 1) : 0.0f;
        if (engine::Transform* t = transforms[j].Get()) t->SetPosition(curve->GetPoint(p));
        // Stored for an empty slot as well, so percents and transforms share indices.
        percents.push_back(p);
    }
}

// The first object sits at the start and each later walk begins where the previous one stopped.
// Gaps can exceed the spacing by up to one step, and once the curve runs out the remaining objects
// gather at its end. Like the percent mode, it expects an emptied percents list.
void BezierCurve_PlaceTransforms::UpdatePlacement_Spacing() {
    const BezierCurve* curve = bezierCurve.Get();
    if (!curve || transforms.empty()) return;
    float percent = 0;
    for (size_t j = 0; j < transforms.size(); ++j) {
        Vec3 at = curve->GetPoint(0);
        if (j > 0) at = curve->GetPointAlongTheCurve(percent, spacing.spacing, percent, spacing.step);
        if (engine::Transform* t = transforms[j].Get()) t->SetPosition(at);
        percents.push_back(percent);
    }
}

void BezierCurve_PlaceTransforms::Refresh() {
    // Leaves before anything is cleared, so the stored lists survive a missing curve.
    if (!bezierCurve) return;
    if (autoFill) {
        transforms.clear();
        for (int i = 0; i < transform()->childCount(); ++i) transforms.emplace_back(transform()->GetChild(i));
    }
    percents.clear();
    if (placementMode == EPlacementMode::Percent)
        UpdatePlacement_Percent();
    else
        UpdatePlacement_Spacing();
}

void BezierCurve_PlaceTransforms::Update() {
    if (OutsidePlay()) Refresh();
}

}  // namespace KivCurves
