// 3D colliders. A collider moves with the nearest rigid body among its object and its ancestors;
// with none it is static and follows its transform (moving the transform moves it). Sizes and
// centres scale with the transform's lossy scale. Changes take effect at the next step or query.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/math.h"

namespace engine {

class Mesh;
class RigidBody;
struct ContactPair;

namespace physics3d_detail {
class ShapeBuilder;
struct ColliderNative;
}  // namespace physics3d_detail

class Collider : public Component {
    ENGINE_COMPONENT(Collider, "Engine.Collider")

  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    // Switching ends the collider's contacts at once; fresh ones begin at the next step.
    void SetIsTrigger(bool on);
    // Combined per contact as the square root of the product; bounciness by the larger one.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body the collider moves with; null when static.
    RigidBody* attachedRigidBody() const;
    // Takes part in contacts and queries right now (enabled, in the world, with a valid shape).
    bool isInWorld() const;

    // World-space box around the shape; empty (zero size at the origin) while out of the world.
    Bounds bounds() const;
    // The point itself when it is inside, else the nearest point of the shape's surface; the
    // point itself while out of the world.
    Vec3 ClosestPoint(Vec3 point) const;
    Vec3 ClosestPointOnBounds(Vec3 point) const { return bounds().ClosestPoint(point); }

    void Reflect(Reflector& r) override;

  protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    // The shape changed: rebuild at the next step or query, keeping current contacts.
    void MarkShapeDirty();
    // The shape in the collider's own frame; sizes already scaled by the builder.
    virtual void BuildShape(physics3d_detail::ShapeBuilder& b) const = 0;

  private:
    friend struct Physics3DWorldImpl;

    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;

    // Runtime.
    uint32_t serial_ = 0;
    bool registered_ = false;  // enabled and known to the world
    bool dirty_ = false;       // queued for a (re)build
    int worldIndex_ = -1;
    RigidBody* owner_ = nullptr;  // body carrying the collider
    std::unique_ptr<physics3d_detail::ColliderNative> native_;
    uint64_t stamp_ = 0;
    std::vector<ContactPair*> pairs_;
    bool hasIgnores_ = false;
    uint32_t receiverPass_ = 0;  // step the receiver test below belongs to
    bool hasReceivers_ = false;
    std::string lastError_;
};

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider, "Engine.BoxCollider")

  public:
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);

    void Reflect(Reflector& r) override;

  protected:
    void BuildShape(physics3d_detail::ShapeBuilder& b) const override;

  private:
    Vec3 center_;
    Vec3 size_{1, 1, 1};
};

// Scaled by the largest of the transform's three scales.
class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider, "Engine.SphereCollider")

  public:
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Reflect(Reflector& r) override;

  protected:
    void BuildShape(physics3d_detail::ShapeBuilder& b) const override;

  private:
    Vec3 center_;
    float radius_ = 0.5f;
};

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

// A cylinder with half-sphere caps along one local axis; `height` is the whole length, caps
// included (a capsule no longer than its width is a sphere). The radius scales with the larger of
// the two other axes' scales, the height with its own axis.
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider, "Engine.CapsuleCollider")

  public:
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    CapsuleAxis direction() const { return direction_; }
    void SetDirection(CapsuleAxis axis);

    void Reflect(Reflector& r) override;

  protected:
    void BuildShape(physics3d_detail::ShapeBuilder& b) const override;

  private:
    Vec3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleAxis direction_ = CapsuleAxis::Y;
};

// The triangles of a mesh (grounds, ramps: static, or on kinematic bodies), or with `convex` the
// hull of its vertices (needed on dynamic bodies). The collider reads the mesh when it is built:
// set the mesh again after changing its vertices.
class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider, "Engine.MeshCollider")

  public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool on);

    void Reflect(Reflector& r) override;

  protected:
    void BuildShape(physics3d_detail::ShapeBuilder& b) const override;

  private:
    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
