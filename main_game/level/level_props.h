// Small pieces a level is built from besides its blocks: walls, revive zones and the pooled
// world-space tutorial text.
#pragma once

#include "engine/core/core.h"
#include "engine/core/render/sprite_renderer.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/world_text.h"
#include "main_game/data/object_pool.h"
#include "main_game/level/level_records.h"

namespace Lumora::Game {

// A box whose extent comes from size, not from the transform's scale.
class Wall : public engine::Component {
    ENGINE_COMPONENT(Wall, "Lumora.Game.Wall")

  public:
    using WallData = Game::WallData;

    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<engine::BoxCollider2D> boxCol;
    engine::Vec2 size{1, 1};
    // Only carried between the record and the wall; this class does not act on it.
    bool disableOnJump = false;

    void Reflect(engine::Reflector& r) override;
    engine::Rect worldRect() const;
    void Load(const WallData& data);
    void Setup();
    WallData GetWallData() const;

  protected:
    // Applies the size the wall already has; Load calls Setup again once the record's size is in.
    void Awake() override { Setup(); }
};

// A polygon area with a mode. Setup keeps safeSpot active only in SafeZone mode, so call it after
// changing the mode.
class ReviveZone : public engine::Component {
    ENGINE_COMPONENT(ReviveZone, "Lumora.Game.ReviveZone")

  public:
    using Mode = ReviveZoneData::Mode;

    engine::Ref<engine::PolygonCollider2D> collider;
    Mode mode = Mode::SafeZone;
    engine::Ref<engine::GameObject> safeSpot;
    engine::Ref<engine::GameObject> safeBox;
    // A one-time request that Setup clears once it has moved the spot to the collider's centre.
    bool safeSpotFollowsCollider = false;

    void Reflect(engine::Reflector& r) override;
    void Load(const ReviveZoneData& data);
    void Setup();
    ReviveZoneData GetData() const;
    // Whether the zone's area holds the world point.
    bool Contains(engine::Vec2 point) const;

  protected:
    void Awake() override { Setup(); }
};

class TutorialText : public Data::PooledObject {
    ENGINE_COMPONENT(TutorialText, "Lumora.Game.TutorialText")

  public:
    engine::Ref<engine::WorldText> tutorialText;
    void Reflect(engine::Reflector& r) override;
    // Callers should drop their ref afterwards, because the pool may hand the same object out for
    // another text.
    void Return();
    void SetText(const std::string& text, float fontSize, engine::Vec2 pivot);
};

}  // namespace Lumora::Game
