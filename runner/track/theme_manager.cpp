/*
 * Copies a theme's six colours onto the sky and water materials. ChangeTheme picks the theme and
 * sends each colour through ApplyColor, which takes the material and property from the table
 * kColorProperties. UpdateColors uses the same table the other way round, reading test materials
 * into a new theme.
 */
#include "runner/track/theme_manager.h"

#include "runner/data/remote_config_defaults.h"

namespace runner {

void ThemeManager::Start() {
    // The random index matters only with dynamic themes on; otherwise ChangeTheme uses the first
    // theme.
    themeIndex = engine::Random::Range(0, static_cast<int>(themes.size()));
    ChangeTheme();
}

void ThemeManager::ChangeTheme() {
    if (themes.empty()) return;
    const int count = static_cast<int>(themes.size());
    // The double modulo keeps the index in range: with 3 themes, 4 gives 1 and -1 gives 2.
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

void ThemeManager::ApplyColor(const ColorProperty& p, engine::Color c) {
    if (const auto& material = p.sky ? skyBoxMaterial : waterMaterial) material->SetColor(p.property, c);
}

void ThemeManager::UpdateSkyBoxTopColor(engine::Color c) {
    // The table indices 0 to 5 used here and below depend on the order of kColorProperties.
    ApplyColor(kColorProperties[0], c);
    // The cloud shadow has no colour of its own in a theme and follows the sky top.
    if (skyBoxMaterial) skyBoxMaterial->SetColor("_CloudsShadowColor", c);
}
void ThemeManager::UpdateSkyBoxMidColor(engine::Color c) {
    ApplyColor(kColorProperties[1], c);
}
void ThemeManager::UpdateSkyBoxBottompColor(engine::Color c) {
    ApplyColor(kColorProperties[2], c);
}
void ThemeManager::UpdateCloudTopColor(engine::Color c) {
    ApplyColor(kColorProperties[3], c);
}
void ThemeManager::UpdateWaterFarColor(engine::Color c) {
    ApplyColor(kColorProperties[4], c);
}
void ThemeManager::UpdateWaterMainColor(engine::Color c) {
    ApplyColor(kColorProperties[5], c);
}

void ThemeManager::UpdateColors() {
    // A missing test material reads as unset colours: white.
    Theme theme;
    for (const ColorProperty& p : kColorProperties) {
        const auto& m = p.sky ? testSkyMaterial : testWaterMaterial;
        theme.themeColorSet.*p.color = m ? m->GetColor(p.property) : engine::Color::White();
    }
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
