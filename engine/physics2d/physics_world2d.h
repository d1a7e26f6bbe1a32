// The 2D physics world: one per engine run, created on first use. It joins the frame as a system
// (order 0, before 3D physics) and, in every fixed step, pushes moved transforms into the bodies,
// simulates, writes the bodies' poses back, finds the contacts the simulation leaves out
// (kinematic against kinematic or static) and dispatches the step's contacts.
#pragma once

#include <memory>

#include "engine/core/engine.h"

namespace engine {

struct Physics2DWorldImpl;

class PhysicsWorld2D final : public System {
  public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    static PhysicsWorld2D& Get();
    // Null before first use (and once the engine shuts down).
    static PhysicsWorld2D* Find();

    int Order() const override { return 0; }
    void OnFixedStep(float dt) override;

    Physics2DWorldImpl& impl() { return *impl_; }

  private:
    std::unique_ptr<Physics2DWorldImpl> impl_;
};

}  // namespace engine
