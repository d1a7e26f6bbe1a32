// What 3D contact handlers and queries hand to game code.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Collider;
class RigidBody;
class GameObject;
class Transform;

struct ContactPoint {
    Vec3 point;
    // Points from the other collider towards the receiver.
    Vec3 normal;
    // Negative while the shapes overlap.
    float separation = 0;
    // The impulse the solver applied along the normal in the last step.
    float impulse = 0;
};

// One side's view of a contact: `collider`, `rigidBody` and `gameObject` are the other side's.
struct Collision {
    Ref<Collider> collider;
    Ref<Collider> otherCollider;    // the receiver's own collider
    Ref<RigidBody> rigidBody;       // the other collider's body; empty for a static collider
    Ref<RigidBody> otherRigidBody;  // the receiver's body
    Ref<GameObject> gameObject;     // the other collider's object
    Ref<Transform> transform;
    // The other body's velocity minus the receiver's (kinematic bodies by their motion).
    Vec3 relativeVelocity;
    // Zero on exit.
    int contactCount = 0;
    std::vector<ContactPoint> contacts;

    // An index out of range logs an error and gives an empty point.
    const ContactPoint& GetContact(int index) const;
};

struct RaycastHit {
    Ref<Collider> collider;
    Ref<RigidBody> rigidBody;
    Ref<Transform> transform;
    Vec3 point;
    Vec3 normal;
    float distance = 0;

    explicit operator bool() const { return collider.Get() != nullptr; }
};

}  // namespace engine
