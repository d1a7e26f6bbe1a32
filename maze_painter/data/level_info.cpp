/*
 * Picks a level's colour scheme: fixed ones for the first levels, then a pick from the loop list,
 * with a built-in scheme when that list is empty.
 */
#include "maze_painter/data/level_info.h"

#include "engine/core/assets.h"

namespace Rivulo {

namespace {
constexpr const char* kBuiltInSchemePath = "Maze/BuiltInColorScheme";
}

void LevelColorScheme::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("backgroundColor", backgroundColor);
    r("paintedColors", paintedColors);
    r("ballColor", ballColor);
    r("particlesColor", particlesColor);
}

void ColorSchemeManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("firstColorSchemes", firstColorSchemes);
    r("loopColorSchemes", loopColorSchemes);
}

LevelColorScheme* ColorSchemeManager::GetColorScheme(int index) const {
    if (index >= 0 && index < static_cast<int>(firstColorSchemes.size()))
        return firstColorSchemes[static_cast<size_t>(index)].Get();
    if (loopColorSchemes.empty()) {
        engine::Log::Error(kNoLoopSchemes, this);
        return BuiltInScheme();
    }
    // Seeding with the level index makes the pick repeatable: the same level gets the same scheme
    // as long as the list keeps its size and order. Negative indexes also end up here.
    engine::SubtractiveRandom random(index);
    const int pick = random.Next(static_cast<int>(loopColorSchemes.size()));
    return loopColorSchemes[static_cast<size_t>(pick)].Get();
}

LevelColorScheme* ColorSchemeManager::BuiltInScheme() {
    // The prefab is registered on first use and found by its path afterwards, so repeated calls do
    // not register it again.
    if (!engine::Prefabs::Exists(kBuiltInSchemePath)) {
        engine::Prefabs::Register(kBuiltInSchemePath, [](engine::GameObject& root) {
            auto* s = root.AddComponent<LevelColorScheme>();
            s->paintedColors = {engine::Color(0.98f, 0.55f, 0.3f, 1), engine::Color(0.95f, 0.35f, 0.45f, 1)};
        });
    }
    return engine::Prefabs::Load<LevelColorScheme>(kBuiltInSchemePath);
}

}  // namespace Rivulo
