// A path through world-space points: linear (straight segments) or curved (a Catmull-Rom curve
// through every point). Positions along it are percents 0..1, spread evenly over the segments.
// The points ignore the object's transform. Arc lengths come from a table built when the points
// change, so queries allocate nothing.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class SplineMode { Linear = 0, Curved = 1 };

struct SplineSample {
    Vec3 position;
    Vec3 direction;  // unit tangent (forward when the path has no length there)
    double percent = 0.0;
};

class Spline : public Component {
    ENGINE_COMPONENT(Spline, "Engine.Spline")

  public:
    // Samples per segment of the arc-length table of a curved path.
    static constexpr int kSamplesPerSegment = 24;

    const std::vector<Vec3>& GetPoints() const { return points_; }
    void SetPoints(std::vector<Vec3> points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    Vec3 GetPoint(int index) const;
    void SetPoint(int index, Vec3 position);
    SplineMode mode() const { return mode_; }
    void SetMode(SplineMode mode);

    SplineSample Evaluate(double percent) const;
    Vec3 EvaluatePosition(double percent) const { return Evaluate(percent).position; }
    // Arc length between two percents (from <= to).
    float CalculateLength(double from = 0.0, double to = 1.0) const;
    // The percent reached after `distance` from the start, clamped to 0..1; the full length ends
    // exactly on the last point.
    double Travel(float distance) const;
    // The percent of the path position nearest to `point`, refined over `subdivisions` rounds.
    double Project(Vec3 point, int subdivisions = 3) const;

    void Reflect(Reflector& r) override;

  private:
    int segmentCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
    Vec3 CurvePosition(int segment, float t) const;
    Vec3 CurveTangent(int segment, float t) const;
    void Locate(double percent, int& segment, float& t) const;
    void EnsureTable() const;
    double PercentAtTableIndex(int i) const;
    float LengthToPercent(double percent) const;

    std::vector<Vec3> points_;
    SplineMode mode_ = SplineMode::Curved;
    mutable bool tableDirty_ = true;
    // Cumulative arc length at each sample (kSamplesPerSegment per segment, plus the end).
    mutable std::vector<float> lengths_;
    mutable std::vector<Vec3> samples_;
};

}  // namespace engine
