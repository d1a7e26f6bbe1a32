// Position, rotation and scale in a parent/child hierarchy. Every object has exactly one.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
    ENGINE_COMPONENT(Transform, "Engine.Transform")

  public:
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    // Product of the scales up the chain (rotation shear ignored).
    Vec3 lossyScale() const;
    void SetPositionAndRotation(Vec3 p, Quat q);
    void SetLocalPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    void SetForward(Vec3 f) { SetRotation(Quat::LookRotation(f)); }
    void SetUp(Vec3 u) { SetRotation(Quat::FromToRotation(Vec3::Up(), u)); }
    void SetRight(Vec3 r) { SetRotation(Quat::FromToRotation(Vec3::Right(), r)); }

    void Translate(Vec3 delta, Space relativeTo = Space::Self);
    void Rotate(Vec3 eulerDeg, Space relativeTo = Space::Self);
    void Rotate(Vec3 axis, float angleDeg, Space relativeTo = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float angleDeg);
    void LookAt(Vec3 target, Vec3 worldUp = Vec3::Up());
    void LookAt(const Transform& target, Vec3 worldUp = Vec3::Up()) { LookAt(target.position(), worldUp); }

    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    // Rotation only.
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return Quat::Inverse(rotation()) * d; }
    // Rotation and scale, no translation.
    Vec3 TransformVector(Vec3 v) const;
    Vec3 InverseTransformVector(Vec3 v) const;

    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Keeps the world pose when worldPositionStays, otherwise keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Child by name, or by path "a/b/c" below this transform (inactive ones included).
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();

    // Set when this transform or an ancestor moves; whoever reads it clears it.
    bool hasChanged = false;
    // Stamp of the last change of this transform or an ancestor, for engine modules that keep
    // their own copy of the pose (bodies); grows monotonically across all transforms.
    uint64_t changeStamp() const { return changeStamp_; }
    // The latest stamp given to any transform: unchanged means nothing moved since.
    static uint64_t latestChangeStamp();

    void Reflect(Reflector& r) override;

  protected:
    // Called after any change of this transform's world pose (and its descendants').
    virtual void OnTransformChanged() {}
    // Subclasses that take over from a plain transform copy its pose and links with this.
    void TakeOverFrom(Transform& old);

  private:
    friend class GameObject;
    friend struct Lifecycle;
    void MarkChanged();

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t changeStamp_ = 0;
};

}  // namespace engine
