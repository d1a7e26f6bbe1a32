// 3D physics settings. The world itself (bodies, colliders, contacts) comes with the 3D engine;
// until then this holds the settings games change and the hub's return path restores. Like the
// 2D settings they start at their defaults with every engine run.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Physics {
  public:
    static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    // The default while no engine runs.
    static Vec3 gravity();
    // Ignored (logged) while no engine runs.
    static void SetGravity(Vec3 g);
    static void ResetToDefaults();
};

}  // namespace engine
