// The light wave a light-wave pick-up leaves behind: a pooled effect that plays one clip and goes
// back to the pool when the clip's end event fires.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "main_game/data/object_pool.h"

namespace Lumora::Game {

class LitArea : public Data::PooledObject {
    ENGINE_COMPONENT(LitArea, "Lumora.Game.LitArea")

  public:
    // The animation state to play.
    std::string clipName = "LitAreaWave";
    engine::Ref<engine::Animator> anim;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void Play();
    // Bound to the end of the clip.
    void AnimationComplete();

  protected:
    void Awake() override;
};

}  // namespace Lumora::Game
