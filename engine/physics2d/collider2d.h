// 2D colliders. A collider moves with the nearest body among its object and its ancestors; with
// none it is static and follows its transform (moving the transform teleports it). Sizes scale
// with the transform's lossy scale. Changes take effect at the next step or query.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
struct ContactPair2D;

namespace physics2d_detail {
class ShapeBuilder;
}

class Collider2D : public Component {
    ENGINE_COMPONENT(Collider2D, "Engine.Collider2D")

  public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    // Switching ends the collider's contacts; fresh ones begin at the next step.
    void SetIsTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    // Only used by bodies with useAutoMass.
    float density() const { return density_; }
    void SetDensity(float density);

    // The body the collider moves with (also while that body is not simulated); null when static.
    Rigidbody2D* attachedRigidbody() const;
    // Takes part in contacts and queries right now (enabled, in the world, with a valid shape).
    bool isInWorld() const;
    // Convex pieces the shape was split into (0 when out of the world or degenerate).
    int shapeCount() const;

    // World-space box around the shape; empty (zero size at the origin) while out of the world.
    Bounds bounds() const;
    bool OverlapPoint(Vec2 point) const;
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(uint32_t layerMask = 0xFFFFFFFFu) const;

    void Reflect(Reflector& r) override;

  protected:
    Collider2D();
    void OnEnable() override;
    void OnDisable() override;
    // The shape changed: rebuild at the next step or query, keeping current contacts.
    void MarkShapeDirty();
    // Collider-local geometry (offset included) into the builder.
    virtual void BuildShapes(physics2d_detail::ShapeBuilder& b) const = 0;

  private:
    friend struct Physics2DWorldImpl;

    bool isTrigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;

    // Runtime.
    uint32_t serial_ = 0;
    bool registered_ = false;  // enabled and known to the world
    bool dirty_ = false;       // queued for a (re)build
    int worldIndex_ = -1;
    b2Body* body_ = nullptr;        // body carrying the fixtures
    b2Body* staticBody_ = nullptr;  // own static body when no rigid body carries it
    Rigidbody2D* owner_ = nullptr;  // rigid body carrying the fixtures
    std::vector<b2Fixture*> fixtures_;
    uint64_t stamp_ = 0;
    Vec2 frameO_, frameX_, frameY_;  // collider-local to body-local mapping the fixtures use
    std::vector<ContactPair2D*> pairs_;
    bool hasIgnores_ = false;
    uint32_t receiverPass_ = 0;  // step the receiver test below belongs to
    bool hasReceivers_ = false;
    std::string lastError_;
};

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D, "Engine.BoxCollider2D")

  public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    void Reflect(Reflector& r) override;

  protected:
    void BuildShapes(physics2d_detail::ShapeBuilder& b) const override;

  private:
    Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D, "Engine.CircleCollider2D")

  public:
    // Scaled by the larger of the transform's x and y scale.
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Reflect(Reflector& r) override;

  protected:
    void BuildShapes(physics2d_detail::ShapeBuilder& b) const override;

  private:
    float radius_ = 0.5f;
};

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// Two half circles joined by a box; a capsule no longer than it is wide is a circle.
class CapsuleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CapsuleCollider2D, "Engine.CapsuleCollider2D")

  public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    void Reflect(Reflector& r) override;

  protected:
    void BuildShapes(physics2d_detail::ShapeBuilder& b) const override;

  private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// Closed outlines in local space, concave ones and ones that touch themselves included. Each
// path is solid; contacts are reported once for the collider, not per convex piece.
class PolygonCollider2D : public Collider2D {
    ENGINE_COMPONENT(PolygonCollider2D, "Engine.PolygonCollider2D")

  public:
    PolygonCollider2D();

    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Adds empty paths or drops the last ones.
    void SetPathCount(int count);
    // An index out of range logs an error (and gives an empty path).
    std::vector<Vec2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vec2> points);
    // Path 0.
    std::vector<Vec2> points() const { return GetPath(0); }
    void SetPoints(std::vector<Vec2> points);
    int GetTotalPointCount() const;

    void Reflect(Reflector& r) override;

  protected:
    void BuildShapes(physics2d_detail::ShapeBuilder& b) const override;

  private:
    std::vector<std::vector<Vec2>> paths_;
};

// An open line of two-sided segments; its points can change at run time.
class EdgeCollider2D : public Collider2D {
    ENGINE_COMPONENT(EdgeCollider2D, "Engine.EdgeCollider2D")

  public:
    EdgeCollider2D();

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

    void Reflect(Reflector& r) override;

  protected:
    void BuildShapes(physics2d_detail::ShapeBuilder& b) const override;

  private:
    std::vector<Vec2> points_;
};

}  // namespace engine
