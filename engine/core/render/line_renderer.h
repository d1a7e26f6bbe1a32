// Line and trail renderers.
#pragma once

#include <vector>

#include "engine/core/curve.h"
#include "engine/core/render/renderer.h"

namespace engine {

enum class LineAlignment { View, TransformZ };

class LineRenderer : public Renderer {
    ENGINE_COMPONENT(LineRenderer, "Engine.LineRenderer")
  public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    // Out of range indices are logged and ignored.
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& ps) { positions_ = ps; }
    const std::vector<Vec3>& positions() const { return positions_; }

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;
    int numCapVertices = 0;
    int numCornerVertices = 0;
    LineAlignment alignment = LineAlignment::View;

    // Width and colour along the line, t in 0..1.
    float WidthAt(float t) const { return mathf::Lerp(startWidth, endWidth, t) * widthMultiplier; }
    Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

    Bounds bounds() const override;
    void Reflect(Reflector& r) override;

  private:
    std::vector<Vec3> positions_;
};

// Leaves a line of the object's past positions, each kept for `time` seconds of game time.
class TrailRenderer : public Renderer {
    ENGINE_COMPONENT(TrailRenderer, "Engine.TrailRenderer")
  public:
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // While false no new points are added; old ones still fade out.
    bool emitting = true;
    bool autodestruct = false;

    // Drops every point.
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec3 GetPosition(int index) const;
    void AddPosition(Vec3 p);

    void Reflect(Reflector& r) override;

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    struct Point {
        Vec3 position;
        float birth = 0;
    };
    std::vector<Point> points_;
    bool hadPoints_ = false;
};

}  // namespace engine
