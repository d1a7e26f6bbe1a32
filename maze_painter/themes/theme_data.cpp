/*
 * Loads themes from data and registers two code-built templates for each: its colour schemes and
 * its materials component. Load stores the resource path in the theme, and the template names are
 * derived from that path, so colorSchemeManager and themeMaterialManagerPrefab need a theme that
 * came through Load. The ball, cell and victory effects are looked up by the paths written in the
 * theme data instead. The registered builders share ownership of the theme and read its fields
 * when they run.
 */
#include "maze_painter/themes/theme_data.h"

#include "engine/core/assets.h"
#include "maze_painter/data/level_info.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/play/player.h"
#include "maze_painter/themes/theme_materials.h"

namespace Rivulo {

namespace {

// The suffix keeps a theme's own templates apart: "Maze/Themes/Disco" gives
// "Maze/Themes/Disco/Schemes" here and "Maze/Themes/Disco/Materials" below.
std::string SchemesPath(const std::string& path) {
    return path + "/Schemes";
}
std::string MaterialsPath(const std::string& path) {
    return path + "/Materials";
}

// Makes one child object per spec, named by list and index ("First0", "First1", "Loop0"). They are
// appended in spec order, so the data's order is the order of the manager's list.
void AddSchemes(engine::GameObject& root, const std::vector<ColorSchemeSpec>& specs, const char* name,
                std::vector<engine::Ref<LevelColorScheme>>& out) {
    for (size_t i = 0; i < specs.size(); ++i) {
        auto* go = engine::GameObject::Create(std::string(name) + std::to_string(i));
        go->transform()->SetParent(root.transform(), false);
        auto* s = go->AddComponent<LevelColorScheme>();
        s->backgroundColor = specs[i].backgroundColor;
        s->paintedColors = specs[i].paintedColors;
        s->ballColor = specs[i].ballColor;
        s->particlesColor = specs[i].particlesColor;
        out.emplace_back(s);
    }
}

// The comparison is exact, and any other kind, "Default" included, gets the base component. The
// result is a base pointer because the caller fills in fields that all three share.
ThemeMaterials* AddMaterials(engine::GameObject& root, const std::string& kind) {
    if (kind == "Disco") return root.AddComponent<DiscoThemeMaterials>();
    if (kind == "Worm") return root.AddComponent<WormThemeMaterials>();
    return root.AddComponent<ThemeMaterials>();
}

// The theme's own templates (schemes and materials), registered once per process.
void RegisterTemplates(const ThemeDataPtr& theme) {
    const std::string& path = theme->resourcePath();
    // Prefab names are global, so a name already taken is left alone rather than registered twice.
    if (!engine::Prefabs::Exists(SchemesPath(path))) {
        // Capturing the shared pointer by value keeps the theme alive for as long as the builder
        // is registered, even after the caller drops it.
        engine::Prefabs::Register(SchemesPath(path), [theme](engine::GameObject& root) {
            auto* manager = root.AddComponent<ColorSchemeManager>();
            AddSchemes(root, theme->firstColorSchemes, "First", manager->firstColorSchemes);
            AddSchemes(root, theme->loopColorSchemes, "Loop", manager->loopColorSchemes);
        });
    }
    if (!engine::Prefabs::Exists(MaterialsPath(path))) {
        engine::Prefabs::Register(MaterialsPath(path), [theme](engine::GameObject& root) {
            ThemeMaterials* m = AddMaterials(root, theme->kind);
            m->uiColorLight = theme->uiColorLight;
            m->uiColorDark = theme->uiColorDark;
            m->templatePaintedTileMaterial = theme->paintedTileMaterial.Make();
            m->templateBlockTileLightMaterial = theme->blockTileLightMaterial.Make();
        });
    }
}

}  // namespace

// Properties missing from both maps are not touched and keep what the new material came with.
std::shared_ptr<engine::Material> MaterialSpec::Make() const {
    auto m = engine::Material::Create(shader);
    m->name = name;
    for (const auto& [property, c] : colors) m->SetColor(property, c);
    for (const auto& [property, v] : floats) m->SetFloat(property, v);
    return m;
}

// These strings are the keys of the theme's JSON, so renaming one breaks existing data. The path
// is left out because it comes from Load, not from the file.
void ThemeData::Reflect(engine::Reflector& r) {
    r("id", id);
    r("kind", kind);
    r("playerView", playerView);
    r("tile", tile);
    r("UseDefaultVictoryParticles", UseDefaultVictoryParticles);
    r("UseSpriteMaskOnVictory", UseSpriteMaskOnVictory);
    r("victoryEffects", victoryEffects);
    r("VictoryColorAnimation", VictoryColorAnimation);
    r("MultipleFloorColors", MultipleFloorColors);
    r("PlayPaintAnimation", PlayPaintAnimation);
    r("uiColorLight", uiColorLight);
    r("uiColorDark", uiColorDark);
    r("paintedTileMaterial", paintedTileMaterial);
    r("blockTileLightMaterial", blockTileLightMaterial);
    r("firstColorSchemes", firstColorSchemes);
    r("loopColorSchemes", loopColorSchemes);
}

std::shared_ptr<ThemeData> ThemeData::Load(const std::string& path) {
    auto theme = engine::DataAssets::Load<ThemeData>(path);
    if (!theme) {
        engine::Log::Error("No theme at " + path);
        return nullptr;
    }
    // An empty path marks the first time this object is seen; later loads of the same object skip
    // the registration. The path must be set first, since RegisterTemplates builds its names from
    // it.
    if (theme->_path.empty()) {
        theme->_path = path;
        RegisterTemplates(theme);
    }
    return theme;
}

std::vector<std::shared_ptr<ThemeData>> ThemeData::LoadAll() {
    std::vector<std::shared_ptr<ThemeData>> out;
    for (const engine::TextAsset& asset : engine::Resources::LoadAllText(kFolder)) {
        // A theme that fails to load is left out, so the result can be shorter than the folder's
        // list.
        if (auto t = Load(asset.path)) out.push_back(std::move(t));
    }
    return out;
}

ColorSchemeManager* ThemeData::colorSchemeManager() const {
    return engine::Prefabs::Load<ColorSchemeManager>(SchemesPath(_path));
}

Player* ThemeData::playerViewPrefab() const {
    return engine::Prefabs::Load<Player>(playerView);
}

Tile* ThemeData::tilePrefab() const {
    return engine::Prefabs::Load<Tile>(tile);
}

ThemeMaterials* ThemeData::themeMaterialManagerPrefab() const {
    return engine::Prefabs::Load<ThemeMaterials>(MaterialsPath(_path));
}

std::vector<engine::GameObject*> ThemeData::victoryEffectPrefabs() const {
    std::vector<engine::GameObject*> out;
    for (const std::string& p : victoryEffects) {
        // Paths without a template are dropped, so indices here need not match victoryEffects:
        // three paths with one unknown give two entries.
        if (engine::GameObject* go = engine::Prefabs::Load(p)) out.push_back(go);
    }
    return out;
}

}  // namespace Rivulo
