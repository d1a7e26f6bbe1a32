// Raises a scene-bound event when asked; scenes bind OnGameLaunched to their own events.
#pragma once

#include "engine/core/core.h"

namespace kit {

class FireOnGameLaunch : public engine::Component {
    ENGINE_COMPONENT(FireOnGameLaunch, "Kit.FireOnGameLaunch")
  public:
    engine::SceneEvent<> invokable;

    void OnGameLaunched() { invokable.Invoke(); }

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("invokable", invokable);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("OnGameLaunched", &FireOnGameLaunch::OnGameLaunched);
    }
};

}  // namespace kit
