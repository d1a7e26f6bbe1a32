/*
 * Swaps materials on scenery meshes and starts or stops a particle effect, doing nothing where a
 * reference is unset.
 */
#include "runner/track/obstacles.h"

namespace runner {

void ObstacleTransparencyCheckPoint::MakeObstacleTransparent(bool transparent) {
    // Assigns another shared material and leaves the materials themselves unchanged, so other
    // meshes using them are unaffected.
    if (meshRenderer) meshRenderer->SetSharedMaterial(transparent ? transparentMaterial : defaultMaterial);
}

void ObstacleTransparencyCheckPoint::MakeAllObstaclesVisible() {
    for (auto* p : engine::FindObjectsOfType<ObstacleTransparencyCheckPoint>())
        p->MakeObstacleTransparent(false);
}

void ObstacleTransparencyCheckPoint::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("meshRenderer", meshRenderer);
    r("defaultMaterial", defaultMaterial);
    r("transparentMaterial", transparentMaterial);
}

void LevelEndParticleScript::PlayParticle() {
    if (!particleObject) return;
    // The object may start inactive, so it is switched on before playing; StopParticle leaves it
    // on.
    particleObject->gameObject()->SetActive(true);
    particleObject->Play();
}

void LevelEndParticleScript::StopParticle() {
    if (particleObject) particleObject->Stop();
}

void LevelEndParticleScript::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("particleObject", particleObject);
}

}  // namespace runner
