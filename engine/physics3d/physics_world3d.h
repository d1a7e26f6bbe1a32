// The 3D physics world: one per engine run, created on first use. It joins the frame as a system
// (order 1, after 2D physics) and, in every fixed step, pushes moved transforms into the bodies,
// applies the forces of the step, simulates, writes the bodies' poses back, collects the contacts
// of the step (kinematic pairs included) and dispatches them.
#pragma once

#include <memory>

#include "engine/core/engine.h"

namespace engine {

struct Physics3DWorldImpl;

class PhysicsWorld3D final : public System {
  public:
    PhysicsWorld3D();
    ~PhysicsWorld3D() override;

    static PhysicsWorld3D& Get();
    // Null before first use (and once the engine shuts down).
    static PhysicsWorld3D* Find();

    int Order() const override { return 1; }
    void OnFixedStep(float dt) override;

    Physics3DWorldImpl& impl() { return *impl_; }

  private:
    std::unique_ptr<Physics3DWorldImpl> impl_;
};

}  // namespace engine
