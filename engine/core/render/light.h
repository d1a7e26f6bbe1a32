// Lights and the scene-wide render settings (ambient light, fog, sky material).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/render/material.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
    ENGINE_COMPONENT(Light, "Engine.Light")
  public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    // All 32 bits start set, so a test against any single bit passes until the mask is narrowed.
    uint32_t cullingMask = 0xFFFFFFFFu;
    void Reflect(Reflector& r) override;
};

// Numbering starts at 1, so a zero value matches none of the modes.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
// The numbers are explicit and 2 names no mode. A mode appended without a number would become 4.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

// Process-wide values; scenes set what they use when they load.
struct RenderSettings {
    // This static pointer is an owner: the material stays alive at least until Reset() or another
    // assignment releases it.
    static inline std::shared_ptr<Material> skybox;
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline AmbientMode ambientMode = AmbientMode::Skybox;
    // Starts equal to ambientSkyColor but is stored separately, so changing one leaves the other
    // as it was.
    static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    static inline Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    static inline Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    static inline Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    static inline float ambientIntensity = 1.0f;
    // Back to the defaults above.
    static void Reset();
};

}  // namespace engine
