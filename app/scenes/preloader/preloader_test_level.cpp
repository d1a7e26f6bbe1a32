// "LumoraTestLevel": the game's scene with a level placed in it by hand, which the manager plays at
// start instead of opening the menu. It carries what no level text can: a polygon whose flagged
// corners put spikes on the edges between them, and a black hole.
#include "app/scenes/preloader/preloader_scene.h"
#include "engine/core/render/sprite_renderer.h"
#include "engine/physics2d/collider2d.h"
#include "main_game/blocks/block_controller.h"
#include "main_game/blocks/block_kinds.h"
#include "main_game/effects/shape_mesh.h"
#include "main_game/effects/template_assets.h"
#include "main_game/level/game_level.h"

namespace app {

namespace {

using engine::Vec2;
using Lumora::Data::TemplateAssets;
using Lumora::Game::BlockController;
using Lumora::Game::BlockData;
using Lumora::Game::GameLevel;

BlockData Box(const char* name, Vec2 at, Vec2 size, int colorIdx, bool mustBeLit = true) {
    BlockData b;
    b.name = name;
    b.position = at;
    b.rotation = engine::Quat::Identity();
    b.colorIdx = colorIdx;
    b.mustBeListToWin = mustBeLit;
    b.isKinematic = true;
    b.shape = Lumora::Game::ShapeType::Box;
    b.boxSize = size;
    return b;
}

BlockController* Place(GameLevel* level, const BlockData& data) {
    BlockController* block =
        engine::Instantiate(TemplateAssets::Instance()->blocks.front().Get(), level->transform(), false);
    block->Load(data);
    level->blocks.emplace_back(block);
    return block;
}

}  // namespace

void BuildLumoraTestLevel() {
    TemplateAssets* templates = TemplateAssets::Instance();
    if (!templates || !templates->gameLevelClean.Get() || templates->blocks.empty()) {
        engine::Log::Error("No level or block template in the template registry; the test level is empty");
        BuildPreloaderScene();
        return;
    }
    // Made before the scene's manager, so it wakes first and is there when the manager looks.
    GameLevel* level = engine::Instantiate(templates->gameLevelClean.Get());
    level->gameObject()->SetName(kLumoraTestLevel);
    level->playerStart->transform()->SetLocalPosition({0, 3, 0});
    // Nothing confirms a placed level's loading; it takes taps from the start, so the first tap
    // brings the figure in as in a level of the list.
    level->isLoadFinalized = true;

    Place(level, Box("Start", {0, 0}, {4, 1}, 0));
    // A jump right lands on the polygon's top edge, spiked between its two flagged corners; the
    // left side carries spikes through the closing edge; the other two edges stay plain.
    BlockData poly = Box("SpikedPolygon", {7.5f, -0.5f}, {}, 2, false);
    poly.shape = Lumora::Game::ShapeType::Polygon;
    poly.polygonPoints = {{-2.5f, 0.5f}, {2.5f, 0.5f}, {1.5f, -1.5f}, {-1.5f, -1.5f}};
    BlockController* spiked = Place(level, poly);
    if (spiked->shapeMesh && spiked->shapeMesh->points.size() == 4) {
        for (int corner : {0, 1, 3}) spiked->shapeMesh->points[corner].addSpikes = true;
        spiked->ValidateEntireBlock();
    }
    // A jump left lands on a block the black hole drains of its light; one more reaches the goal.
    Place(level, Box("Drained", {-7.5f, 0}, {4, 1}, 1, false));
    Place(level, Box("Goal", {-15, 0}, {4, 1}, 3));

    engine::GameObject* hole = engine::GameObject::Create("BlackHole");
    hole->transform()->SetParent(level->transform(), false);
    hole->transform()->SetLocalPosition({-9, -0.6f, 0});
    auto* trigger = hole->AddComponent<engine::CircleCollider2D>();
    trigger->SetRadius(0.8f);
    trigger->SetIsTrigger(true);
    hole->AddComponent<Lumora::Game::BlackHoleController>();
    auto* look = hole->AddComponent<engine::SpriteRenderer>();
    look->sprite = engine::Sprite::CreateShape("BlackHole", engine::SpriteShape::Circle, {160, 160});
    look->color = engine::Color(0.02f, 0.01f, 0.05f, 1);
    look->sortingOrder = 5;

    BuildPreloaderScene();
}

}  // namespace app
