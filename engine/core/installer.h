// A scene's installer: the component that wires shared objects into the components that need
// them, by direct assignment, before any of them starts. It wakes before every other component
// of its scene (execution order kExecutionOrder), and `InstallBindings` runs in that wake.
#pragma once

#include "engine/core/component.h"

namespace engine {

class Installer : public Component {
  public:
    static constexpr int kExecutionOrder = -10000;

  protected:
    void Awake() override { InstallBindings(); }
    virtual void InstallBindings() = 0;
};

}  // namespace engine
