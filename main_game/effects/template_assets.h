// The registry of object templates levels and blocks are made from, read from the data asset
// "TemplateAssets" at the assets root. Each entry names a registered template (a prefab path);
// the template itself is built once per engine run, on first use.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "main_game/blocks/block_types.h"
#include "main_game/flow/singletons.h"

namespace Lumora::Game {
class BlockController;
class Wall;
class ReviveZone;
class CollectibleController;
class EffectorController;
class PlayerDummy;
class SpikeController;
class SpikeRoundController;
class PivotRotator;
class ShapeMesh;
class LineMesher;
class GameLevel;
}  // namespace Lumora::Game

namespace Lumora {
class ExplodePartsController;
}

namespace Lumora::Data {

// A template by its prefab path; Get is null (and logs nothing) when the path names none.
template <class T>
struct TemplateRef {
    std::string path;
    T* Get() const { return path.empty() ? nullptr : engine::Prefabs::Load<T>(path); }
    engine::GameObject* Object() const { return path.empty() ? nullptr : engine::Prefabs::Load(path); }
};

struct ArrowToTemplate {
    ArrowType type = ArrowType::Move;
    TemplateRef<engine::Transform> template_;
    void Reflect(engine::Reflector& r) {
        r("type", type);
        r("template", template_);
    }
};

class TemplateAssets : public Singletons::SingletonAsset<TemplateAssets> {
  public:
    static constexpr const char* kFullName = "Lumora.Data.TemplateAssets";

    bool createDict = false;
    std::vector<TemplateRef<Game::BlockController>> blocks;
    TemplateRef<Game::Wall> wall;
    TemplateRef<engine::Transform> starDummy;
    TemplateRef<Game::ReviveZone> reviveZone;
    std::vector<TemplateRef<Game::CollectibleController>> collectibles;
    TemplateRef<Game::EffectorController> effector;
    TemplateRef<Game::PlayerDummy> playerDummy;
    TemplateRef<engine::Transform> moveArrow;
    TemplateRef<engine::Transform> rotateArrow;
    TemplateRef<engine::Transform> effectorArrow;
    std::vector<Lumora::Data::ArrowToTemplate> arrowToTemplatesList;
    TemplateRef<Game::SpikeController> spikes;
    TemplateRef<Game::SpikeRoundController> spikesRound;
    TemplateRef<ExplodePartsController> explodeParts;
    TemplateRef<Game::PivotRotator> pivotRotator;
    TemplateRef<Game::ShapeMesh> shapeMesh;
    TemplateRef<Game::LineMesher> lineMesher;
    TemplateRef<Game::GameLevel> gameLevelClean;
    TemplateRef<engine::Transform> auraParticles;

    void Reflect(engine::Reflector& r);

    // The first block template of that shape; without one "No block with shape: " and null.
    static Game::BlockController* GetBlock(Game::ShapeType shape);
    // The first collectible template with that effect; without one "No collectible with effect: "
    // and null.
    static Game::CollectibleController* GetCollectible(Game::CollectibleEffect effect);
    // The arrow template of that kind, or null.
    engine::GameObject* ArrowToTemplate(ArrowType type) const;
};

}  // namespace Lumora::Data

// A template entry is written and read as its prefab path.
template <class T>
struct engine::FieldTraits<Lumora::Data::TemplateRef<T>> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const Lumora::Data::TemplateRef<T>& v, Json& out, const JsonRefContext&) {
        if (v.path.empty())
            out = nullptr;
        else
            out = v.path;
    }
    static bool FromJson(Lumora::Data::TemplateRef<T>& v, const Json& in, const JsonRefContext&) {
        if (in.is_null()) {
            v.path.clear();
            return true;
        }
        if (!in.is_string()) return false;
        v.path = in.template get<std::string>();
        return true;
    }
};
