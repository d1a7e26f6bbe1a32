/*
 * Plays the wave's clip from its start and returns the object to its pool through
 * AnimationComplete, which is registered by name for the clip to call.
 */
#include "main_game/player/lit_area.h"

namespace Lumora::Game {

void LitArea::Reflect(engine::Reflector& r) {
    PooledObject::Reflect(r);
    r("clipName", clipName);
}

void LitArea::RegisterMethods(engine::MethodTable& m) {
    m.Add("AnimationComplete", &LitArea::AnimationComplete);
}

void LitArea::Awake() {
    anim = GetComponent<engine::Animator>();
}

void LitArea::Play() {
    if (anim) anim->Play(clipName, -1, 0);
}

void LitArea::AnimationComplete() {
    Data::ObjectPool::ReturnLitArea(this);
}

}  // namespace Lumora::Game
