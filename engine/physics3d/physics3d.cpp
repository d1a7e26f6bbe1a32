#include "engine/physics3d/physics3d.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Per engine run, so every run (and every test) starts from the defaults.
class Physics3DSettings final : public System {
  public:
    Vec3 gravity = Physics::kDefaultGravity;
};

Physics3DSettings* Settings() {
    if (!Engine::isRunning()) return nullptr;
    return &Engine::Get().GetSystem<Physics3DSettings>();
}

}  // namespace

Vec3 Physics::gravity() {
    Physics3DSettings* s = Settings();
    return s ? s->gravity : kDefaultGravity;
}

void Physics::SetGravity(Vec3 g) {
    if (Physics3DSettings* s = Settings()) {
        s->gravity = g;
    } else {
        Log::Error("Physics.SetGravity: no engine runs");
    }
}

void Physics::ResetToDefaults() {
    if (Physics3DSettings* s = Settings()) s->gravity = kDefaultGravity;
}

}  // namespace engine
