/*
 * Evaluates a path through points, straight or as a Catmull-Rom curve, and converts between
 * percent and distance along it. Percent is shared equally among the segments whatever their
 * length, so equal percent steps are not equal distances. Length, travel and projection work from
 * a table of sampled positions and running lengths, spaced evenly in percent. Changes to the
 * points or the mode only mark that table dirty, and EnsureTable rebuilds it on the next query, so
 * even const queries may write to it.
 */
#include "engine/spline/spline.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Spline::SetPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    tableDirty_ = true;
}

Vec3 Spline::GetPoint(int index) const {
    if (index < 0 || index >= pointCount()) return Vec3::Zero();
    return points_[static_cast<size_t>(index)];
}

void Spline::SetPoint(int index, Vec3 position) {
    if (index < 0) return;
    // Slots added on the way to index also get this position: with 2 points, setting index 4 makes
    // points 2, 3 and 4 equal.
    if (index >= pointCount()) points_.resize(static_cast<size_t>(index) + 1, position);
    points_[static_cast<size_t>(index)] = position;
    tableDirty_ = true;
}

void Spline::SetMode(SplineMode mode) {
    mode_ = mode;
    tableDirty_ = true;
}

void Spline::Locate(double percent, int& segment, float& t) const {
    const int n = segmentCount();
    const double p = std::clamp(percent, 0.0, 1.0) * n;
    segment = std::min(static_cast<int>(p), n - 1);
    t = static_cast<float>(p - segment);
}

// Uniform Catmull-Rom through p1..p2, the ends mirrored so the curve starts and ends on its points.
Vec3 Spline::CurvePosition(int s, float t) const {
    // At t 0 the sum reduces to p1 and at t 1 to p2. With only two points both outer points are
    // mirrored, the t2 and t3 terms cancel, and the curve is a straight line at even speed.
    const size_t i = static_cast<size_t>(s);
    const Vec3 p1 = points_[i], p2 = points_[i + 1];
    const Vec3 p0 = i > 0 ? points_[i - 1] : p1 * 2.0f - p2;
    const Vec3 p3 = i + 2 < points_.size() ? points_[i + 2] : p2 * 2.0f - p1;
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// The derivative of CurvePosition by t, so the outer points must be chosen the same way in both.
// The result is not of unit length; Evaluate normalizes it.
Vec3 Spline::CurveTangent(int s, float t) const {
    const size_t i = static_cast<size_t>(s);
    const Vec3 p1 = points_[i], p2 = points_[i + 1];
    const Vec3 p0 = i > 0 ? points_[i - 1] : p1 * 2.0f - p2;
    const Vec3 p3 = i + 2 < points_.size() ? points_[i + 2] : p2 * 2.0f - p1;
    return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * t) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * t * t)) *
           0.5f;
}

SplineSample Spline::Evaluate(double percent) const {
    SplineSample out;
    out.percent = std::clamp(percent, 0.0, 1.0);
    if (points_.empty()) {
        out.direction = Vec3::Forward();
        return out;
    }
    // Fewer than two points make no segment, so both cases return before Locate.
    if (points_.size() == 1) {
        out.position = points_[0];
        out.direction = Vec3::Forward();
        return out;
    }
    int s = 0;
    float t = 0.0f;
    Locate(out.percent, s, t);
    Vec3 dir;
    if (mode_ == SplineMode::Linear) {
        const Vec3 a = points_[static_cast<size_t>(s)], b = points_[static_cast<size_t>(s) + 1];
        out.position = Vec3::LerpUnclamped(a, b, t);
        dir = b - a;
    } else {
        out.position = CurvePosition(s, t);
        dir = CurveTangent(s, t);
    }
    const float m = dir.Magnitude();
    // Coincident points give a zero tangent, which cannot be normalized.
    out.direction = m > 1e-12f ? dir / m : Vec3::Forward();
    return out;
}

// Linear mode needs one entry per segment, since the length between points is exact. Points at x
// 0, 3 and 4 give lengths 0, 3 and 4. Without segments the table stays empty, which callers detect
// by its size.
void Spline::EnsureTable() const {
    if (!tableDirty_) return;
    tableDirty_ = false;
    lengths_.clear();
    samples_.clear();
    const int n = segmentCount();
    if (n == 0) return;
    const int per = mode_ == SplineMode::Linear ? 1 : kSamplesPerSegment;
    lengths_.reserve(static_cast<size_t>(n * per + 1));
    samples_.reserve(static_cast<size_t>(n * per + 1));
    float total = 0.0f;
    for (int s = 0; s < n; ++s) {
        // Stops short of the segment's end, because that point is the next segment's first sample;
        // the last point is added after the loop.
        for (int k = 0; k < per; ++k) {
            const Vec3 p = mode_ == SplineMode::Linear ? points_[static_cast<size_t>(s)]
                                                       : CurvePosition(s, static_cast<float>(k) / per);
            if (!samples_.empty()) total += Vec3::Distance(samples_.back(), p);
            samples_.push_back(p);
            lengths_.push_back(total);
        }
    }
    total += Vec3::Distance(samples_.back(), points_.back());
    samples_.push_back(points_.back());
    lengths_.push_back(total);
}

// Needs at least two table entries.
double Spline::PercentAtTableIndex(int i) const {
    return static_cast<double>(i) / static_cast<double>(lengths_.size() - 1);
}

float Spline::LengthToPercent(double percent) const {
    EnsureTable();
    if (lengths_.size() < 2) return 0.0f;
    if (percent >= 1.0) return lengths_.back();
    const double p = std::clamp(percent, 0.0, 1.0) * static_cast<double>(lengths_.size() - 1);
    // Held to the last piece so that i + 1 exists. With lengths 0, 3, 4 in linear mode, 0.75 gives
    // p = 1.5, piece 1 and f 0.5, so 3.5.
    const size_t i = std::min(static_cast<size_t>(p), lengths_.size() - 2);
    const float f = static_cast<float>(p - static_cast<double>(i));
    if (mode_ == SplineMode::Linear) return lengths_[i] + (lengths_[i + 1] - lengths_[i]) * f;
    // Inside a table piece the curve's own position is measured, so short spans stay exact enough.
    int s = 0;
    float t = 0.0f;
    Locate(percent, s, t);
    return lengths_[i] + Vec3::Distance(samples_[i], CurvePosition(s, t));
}

// The ends may come in either order. With lengths 0, 3, 4 in linear mode, 0.25 to 0.75 is 3.5 -
// 1.5 = 2.
float Spline::CalculateLength(double from, double to) const {
    if (to < from) std::swap(from, to);
    return LengthToPercent(to) - LengthToPercent(from);
}

// The inverse of LengthToPercent, interpolating linearly within a table piece; results stay within
// 0 to 1.
double Spline::Travel(float distance) const {
    EnsureTable();
    if (lengths_.size() < 2 || distance <= 0.0f) return 0.0;
    if (distance >= lengths_.back()) return 1.0;
    // The checks above keep distance strictly between the first and last entry, so there is always
    // an entry on each side. With lengths 0, 3, 4, a distance of 3.5 finds entry 2, so piece 1, f
    // 0.5 and percent 1.5 / 2 = 0.75.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const size_t i = static_cast<size_t>(it - lengths_.begin()) - 1;
    const float span = lengths_[i + 1] - lengths_[i];
    const double f = span > 0.0f ? static_cast<double>((distance - lengths_[i]) / span) : 0.0;
    return (static_cast<double>(i) + f) / static_cast<double>(lengths_.size() - 1);
}

double Spline::Project(Vec3 point, int subdivisions) const {
    EnsureTable();
    if (samples_.size() < 2) return 0.0;
    // Nearest point on the sampled polyline, then a few rounds around it on the curve itself.
    double best = 0.0;
    float bestD = mathf::kInfinity;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const Vec3 a = samples_[i], ab = samples_[i + 1] - a;
        const float len2 = ab.SqrMagnitude();
        // Clamped so the nearest point stays on the piece; a piece of zero length uses its start.
        const float f = len2 > 0.0f ? mathf::Clamp01(Vec3::Dot(point - a, ab) / len2) : 0.0f;
        const float d = (a + ab * f - point).SqrMagnitude();
        // Strictly nearer, so on a tie the earliest percent wins, as where a path closes on its
        // start.
        if (d < bestD) {
            bestD = d;
            best =
                (static_cast<double>(i) + static_cast<double>(f)) / static_cast<double>(samples_.size() - 1);
        }
    }
    if (mode_ == SplineMode::Linear) return best;
    // The search begins one table step to each side. Every round tries 9 evenly spaced percents,
    // then narrows to the spacing just used: a half of 0.1 is searched in steps of 0.025, and
    // 0.025 is the next half.
    double half = 1.0 / static_cast<double>(samples_.size() - 1);
    for (int round = 0; round < subdivisions; ++round) {
        const double lo = std::max(0.0, best - half), hi = std::min(1.0, best + half);
        constexpr int kSteps = 8;
        for (int k = 0; k <= kSteps; ++k) {
            const double p = lo + (hi - lo) * k / kSteps;
            const float d = (EvaluatePosition(p) - point).SqrMagnitude();
            if (d < bestD) {
                bestD = d;
                best = p;
            }
        }
        half /= kSteps / 2;
    }
    return best;
}

void Spline::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("points", points_);
    r("mode", mode_);
    // The reflector may have written new points or a new mode, so the table cannot be kept.
    tableDirty_ = true;
}

}  // namespace engine
