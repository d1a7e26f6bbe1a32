// Sky and water colour themes, set on two shared materials.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/core/single_instance.h"

namespace runner {

struct ThemeColorSet {
    engine::Color skyBoxTop, skyBoxMid, skyBoxBottom, CloudTop, waterFar, waterMain;
    void Reflect(engine::Reflector& r) {
        r("skyBoxTop", skyBoxTop);
        r("skyBoxMid", skyBoxMid);
        r("skyBoxBottom", skyBoxBottom);
        r("CloudTop", CloudTop);
        r("waterFar", waterFar);
        r("waterMain", waterMain);
    }
};

struct Theme {
    ThemeColorSet themeColorSet;
    void Reflect(engine::Reflector& r) { r("themeColorSet", themeColorSet); }
};

class ThemeManager : public engine::Component {
    ENGINE_COMPONENT(ThemeManager, "Runner.ThemeManager")

  public:
    static ThemeManager* Instance() { return engine::LiveInstance(instance_); }

    // A theme colour: its place in a colour set, its material (the sky's, else the water's) and
    // the material property that holds it.
    struct ColorProperty {
        engine::Color ThemeColorSet::*color;
        bool sky;
        const char* property;
    };
    // In colour-set order.
    static constexpr ColorProperty kColorProperties[] = {
        {&ThemeColorSet::skyBoxTop, true, "_SkyColor"},
        {&ThemeColorSet::skyBoxMid, true, "_EquatorColor"},
        {&ThemeColorSet::skyBoxBottom, true, "_GroundColor"},
        {&ThemeColorSet::CloudTop, true, "_CloudsLightColor"},
        {&ThemeColorSet::waterFar, false, "_Color"},
        {&ThemeColorSet::waterMain, false, "_DeepColor"},
    };

    std::shared_ptr<engine::Material> waterMaterial, skyBoxMaterial;
    // Authoring: the colours of a theme being made.
    std::shared_ptr<engine::Material> testSkyMaterial, testWaterMaterial;
    std::vector<Theme> themes;
    int themeIndex = 0;

    // The first theme, or the next one in turn when dynamic themes are on.
    void ChangeTheme();
    void UpdateSkyBoxTopColor(engine::Color c);
    void UpdateSkyBoxMidColor(engine::Color c);
    void UpdateSkyBoxBottompColor(engine::Color c);
    void UpdateCloudTopColor(engine::Color c);
    void UpdateWaterFarColor(engine::Color c);
    void UpdateWaterMainColor(engine::Color c);
    // Authoring: appends a theme read from the test materials (nothing calls it in a race).
    void UpdateColors();

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override { engine::TakeSingleInstance(instance_, this); }
    void Start() override;
    void OnDestroy() override { engine::ReleaseSingleInstance(instance_, this); }

  private:
    void ApplyColor(const ColorProperty& p, engine::Color c);

    static inline engine::Ref<ThemeManager> instance_;
};

}  // namespace runner
