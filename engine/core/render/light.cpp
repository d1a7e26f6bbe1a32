/*
 * Lists a light's fields for reflection and restores the scene-wide render settings.
 */
#include "engine/core/render/light.h"

namespace engine {

void Light::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("type", type);
    r("color", color);
    r("intensity", intensity);
    r("range", range);
    r("spotAngle", spotAngle);
    r("shadows", shadows);
    r("shadowStrength", shadowStrength);
    r("cullingMask", cullingMask);
}

// The settings are static and outlive a scene, so a field left out here would carry its value
// over. The literals repeat the initializers in light.h; change both together.
void RenderSettings::Reset() {
    skybox.reset();
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientMode = AmbientMode::Skybox;
    ambientLight = {0.212f, 0.227f, 0.259f, 1.0f};
    ambientSkyColor = {0.212f, 0.227f, 0.259f, 1.0f};
    ambientEquatorColor = {0.114f, 0.125f, 0.133f, 1.0f};
    ambientGroundColor = {0.047f, 0.043f, 0.035f, 1.0f};
    ambientIntensity = 1.0f;
}

}  // namespace engine
