// A debugging probe: every frame a box cast straight down, printing what it finds below.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"

namespace runner {

class TestJump : public engine::Component {
    ENGINE_COMPONENT(TestJump, "Runner.TestJump")

  public:
    engine::Ref<engine::RigidBody> rigid;
    float power = 1.0f;
    uint32_t sliderRoadLayer = engine::Physics::kAllLayers;
    float x = 0.0f, y = 0.0f, z = 0.0f;

    // "null", "hit road" or "hit ground <name> , <point>".
    std::string Probe() const;

    void Reflect(engine::Reflector& r) override;

  protected:
    void Update() override { engine::Log::Info(Probe(), this); }
};

}  // namespace runner
