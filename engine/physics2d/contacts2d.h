// What 2D contact handlers and queries hand to game code.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vec2 point;
    // Points from the other collider towards the receiver.
    Vec2 normal;
    // Negative while the shapes overlap.
    float separation = 0;
    float normalImpulse = 0;
    float tangentImpulse = 0;
};

// One side's view of a contact: `collider`, `rigidbody` and `gameObject` are the other side's.
struct Collision2D {
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;    // the receiver's own collider
    Ref<Rigidbody2D> rigidbody;       // the other collider's body; empty for a collider without one
    Ref<Rigidbody2D> otherRigidbody;  // the receiver's body
    Ref<GameObject> gameObject;       // the other collider's object
    Ref<Transform> transform;
    // The other body's velocity minus the receiver's.
    Vec2 relativeVelocity;
    // Zero on exit.
    int contactCount = 0;
    std::vector<ContactPoint2D> contacts;

    // An index out of range logs an error and gives an empty point.
    const ContactPoint2D& GetContact(int index) const;
};

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;
    Ref<Transform> transform;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    // Distance along the cast as a share of the cast's length (0 for a start inside the shape).
    float fraction = 0;

    explicit operator bool() const { return collider.Get() != nullptr; }
};

}  // namespace engine
