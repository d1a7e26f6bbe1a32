#include "runner/track/theme_manager.h"

#include "runner/data/remote_config_defaults.h"

namespace runner {

void ThemeManager::Start() {
    themeIndex = engine::Random::Range(0, static_cast<int>(themes.size()));
    ChangeTheme();
}

void ThemeManager::ChangeTheme() {
    if (themes.empty()) return;
    const int count = static_cast<int>(themes.size());
    const Theme& t = RemoteConfigDefaults::DynamicThemeOn
                         ? themes[static_cast<size_t>(((themeIndex % count) + count) % count)]
                         : themes[0];
    const ThemeColorSet& c = t.themeColorSet;
    UpdateSkyBoxTopColor(c.skyBoxTop);
    UpdateSkyBoxMidColor(c.skyBoxMid);
    UpdateSkyBoxBottompColor(c.skyBoxBottom);
    UpdateCloudTopColor(c.CloudTop);
    UpdateWaterFarColor(c.waterFar);
    UpdateWaterMainColor(c.waterMain);
    themeIndex += 1;
}

void ThemeManager::UpdateSkyBoxTopColor(engine::Color c) {
    if (!skyBoxMaterial) return;
    skyBoxMaterial->SetColor("_SkyColor", c);
    skyBoxMaterial->SetColor("_CloudsShadowColor", c);
}
void ThemeManager::UpdateSkyBoxMidColor(engine::Color c) {
    if (skyBoxMaterial) skyBoxMaterial->SetColor("_EquatorColor", c);
}
void ThemeManager::UpdateSkyBoxBottompColor(engine::Color c) {
    if (skyBoxMaterial) skyBoxMaterial->SetColor("_GroundColor", c);
}
void ThemeManager::UpdateCloudTopColor(engine::Color c) {
    if (skyBoxMaterial) skyBoxMaterial->SetColor("_CloudsLightColor", c);
}
void ThemeManager::UpdateWaterFarColor(engine::Color c) {
    if (waterMaterial) waterMaterial->SetColor("_Color", c);
}
void ThemeManager::UpdateWaterMainColor(engine::Color c) {
    if (waterMaterial) waterMaterial->SetColor("_DeepColor", c);
}

void ThemeManager::UpdateColors() {
    // A missing test material reads as unset colours: white.
    auto read = [](const std::shared_ptr<engine::Material>& m, const char* property) {
        return m ? m->GetColor(property) : engine::Color::White();
    };
    Theme theme;
    ThemeColorSet& c = theme.themeColorSet;
    c.skyBoxTop = read(testSkyMaterial, "_SkyColor");
    c.skyBoxMid = read(testSkyMaterial, "_EquatorColor");
    c.skyBoxBottom = read(testSkyMaterial, "_GroundColor");
    c.CloudTop = read(testSkyMaterial, "_CloudsLightColor");
    c.waterFar = read(testWaterMaterial, "_Color");
    c.waterMain = read(testWaterMaterial, "_DeepColor");
    themes.push_back(theme);
}

void ThemeManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("waterMaterial", waterMaterial);
    r("skyBoxMaterial", skyBoxMaterial);
    r("testSkyMaterial", testSkyMaterial);
    r("testWaterMaterial", testWaterMaterial);
    r("themes", themes);
    r("themeIndex", themeIndex);
}

}  // namespace runner
