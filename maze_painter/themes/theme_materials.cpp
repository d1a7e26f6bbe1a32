/*
 * Builds the level's own materials when the grid reports that it is ready. InitMaterials picks the
 * colour scheme, lets the virtual InitPaintedMaterials fill the painted list in the way of the
 * theme's kind, makes the wall material and then fires initEvent. Cells wait for that event before
 * they read the materials. The templates are copied, so a level's colours do not leak into them.
 */
#include "maze_painter/themes/theme_materials.h"

#include "maze_painter/data/level_info.h"
#include "maze_painter/grid/grid_helper.h"
#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/play/world_manager.h"

namespace Rivulo {

void ThemeMaterials::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("uiColorLight", uiColorLight);
    r("uiColorDark", uiColorDark);
    r("templateBlockTileLightMaterial", templateBlockTileLightMaterial);
    r("templatePaintedTileMaterial", templatePaintedTileMaterial);
}

void ThemeMaterials::OnAwake() {
    SceneSingleton::OnAwake();
    // Building waits for the grid because the worm variant needs the field's depth for its fog.
    if (RivloGrid* grid = RivloGrid::GetInstance())
        grid->initEvent.AddListener(this, &ThemeMaterials::InitMaterials);
}

LevelColorScheme* ThemeMaterials::ColorScheme() const {
    WorldManager* world = WorldManager::GetInstance();
    LevelColorScheme* scheme = world ? world->LevelInfo().TargetColorScheme.Get() : nullptr;
    // Callers can use the result without a null check: with no world manager or no scheme in the
    // level, the built-in one is used.
    return scheme ? scheme : ColorSchemeManager::BuiltInScheme();
}

void ThemeMaterials::InitMaterials() {
    // Must come first, as the InitPaintedMaterials variants read their colours from this field.
    colorScheme = ColorScheme();
    BallColor = colorScheme->BallColor();
    ParticlesColor = colorScheme->ParticlesColor();
    InitPaintedMaterials();
    BlockTileMaterialLight = templateBlockTileLightMaterial
                                 ? engine::Material::CopyOf(*templateBlockTileLightMaterial)
                                 : engine::Material::Create("Lit");
    // Fired last, because listeners such as TileView::Init use the materials at once.
    initEvent.Invoke();
}

std::shared_ptr<engine::Material> ThemeMaterials::CopyPaintedTemplate() const {
    return templatePaintedTileMaterial ? engine::Material::CopyOf(*templatePaintedTileMaterial)
                                       : engine::Material::Create("Lit");
}

void ThemeMaterials::InitPaintedMaterials() {
    auto m = CopyPaintedTemplate();
    const auto& colors = colorScheme->paintedColors;
    // A scheme without painted colours leaves the template's own colour in place.
    if (!colors.empty()) m->SetColor("_Color", colors.front());
    paintedTileMaterials.push_back(m);
}

// One material per scheme colour, so cells can differ; three colours give three materials, and an
// empty scheme gives none.
void DiscoThemeMaterials::InitPaintedMaterials() {
    for (const engine::Color& c : colorScheme->paintedColors) {
        auto m = CopyPaintedTemplate();
        m->SetColor("_Color", c);
        paintedTileMaterials.push_back(m);
    }
}

void WormThemeMaterials::InitPaintedMaterials() {
    auto m = CopyPaintedTemplate();
    const auto& colors = colorScheme->paintedColors;
    // The worm needs two painted colours; a scheme with fewer repeats what it has.
    const engine::Color first = colors.empty() ? engine::Color::White() : colors[0];
    // The first scheme colour goes to _Color2 and the second to _Color1. With a single colour both
    // are equal and the gradient is flat.
    m->SetColor("_Color2", first);
    m->SetColor("_Color1", colors.size() > 1 ? colors[1] : first);
    if (GridHelper* helper = GridHelper::GetInstance()) {
        // The fog range is one unit inside the field at each end: cells from z 0 to 10 give 1 to
        // 9. Without a helper the template's range stays.
        m->SetFloat("_FogStart", helper->MinTileZ() + 1.0f);
        m->SetFloat("_FogEnd", helper->MaxTileZ() - 1.0f);
    }
    paintedTileMaterials.push_back(m);
}

}  // namespace Rivulo
