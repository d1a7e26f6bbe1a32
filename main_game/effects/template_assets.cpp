/*
 * Finds the templates that levels and blocks are built from. The two static lookups go through the
 * shared asset instance, load a list's entries in order and stop at the first template whose own
 * shape or effect matches, so the data needs no separate key. ArrowToTemplate instead matches a
 * type stored beside the path and loads just the entry it picks. A failed search gives null, so
 * callers must check the result.
 */
#include "main_game/effects/template_assets.h"

#include "main_game/blocks/block_controller.h"
#include "main_game/blocks/block_kinds.h"
#include "main_game/data/sprite_assets.h"

namespace Lumora::Data {

void TemplateAssets::Reflect(engine::Reflector& r) {
    r("createDict", createDict);
    r("blocks", blocks);
    r("wall", wall);
    r("starDummy", starDummy);
    r("reviveZone", reviveZone);
    r("collectibles", collectibles);
    r("effector", effector);
    r("playerDummy", playerDummy);
    r("moveArrow", moveArrow);
    r("rotateArrow", rotateArrow);
    r("effectorArrow", effectorArrow);
    r("arrowToTemplatesList", arrowToTemplatesList);
    r("spikes", spikes);
    r("spikesRound", spikesRound);
    r("explodeParts", explodeParts);
    r("pivotRotator", pivotRotator);
    r("shapeMesh", shapeMesh);
    r("lineMesher", lineMesher);
    r("gameLevelClean", gameLevelClean);
    r("auraParticles", auraParticles);
}

Game::BlockController* TemplateAssets::GetBlock(Game::ShapeType shape) {
    if (const TemplateAssets* self = Instance()) {
        for (const auto& t : self->blocks) {
            Game::BlockController* b = t.Get();
            // An entry with an empty path comes back null and is passed over.
            if (b && b->shape == shape) return b;
        }
    }
    engine::Log::Info(std::string("No block with shape: ") + ShapeTypeName(shape));
    return nullptr;
}

Game::CollectibleController* TemplateAssets::GetCollectible(Game::CollectibleEffect effect) {
    if (const TemplateAssets* self = Instance()) {
        for (const auto& t : self->collectibles) {
            Game::CollectibleController* c = t.Get();
            if (c && c->effect == effect) return c;
        }
    }
    engine::Log::Info(std::string("No collectible with effect: ") + Game::CollectibleEffectName(effect));
    return nullptr;
}

// The first entry of the type ends the search, even when its path is empty and the answer is
// therefore null.
engine::GameObject* TemplateAssets::ArrowToTemplate(ArrowType type) const {
    for (const auto& a : arrowToTemplatesList) {
        if (a.type == type) return a.template_.Object();
    }
    return nullptr;
}

}  // namespace Lumora::Data
