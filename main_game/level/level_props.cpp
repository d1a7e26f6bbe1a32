/*
 * Moves data between level records and the live props. For walls and revive zones, Load copies a
 * record in and calls Setup, which also runs from Awake, and GetWallData or GetData reads the
 * current state back. TutorialText has no record: its wording is set on a pooled object that
 * Return hands back.
 */
#include "main_game/level/level_props.h"

namespace Lumora::Game {

using engine::Vec2;
using engine::Vec3;

// ---- walls -------------------------------------------------------------------------------------

void Wall::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("sr", sr);
    r("boxCol", boxCol);
    r("size", size);
    r("disableOnJump", disableOnJump);
}

engine::Rect Wall::worldRect() const {
    // Falls back to the plain size when there is no sprite; that value ignores rotation and scale.
    Vec3 s = sr ? sr->bounds().size() : Vec3(size.x, size.y, 0);
    Vec3 p = transform()->position();
    // Turns a centre into a corner: centre (4, 2) with size (2, 6) gives a rect from (3, -1).
    return engine::Rect(p.x - s.x / 2, p.y - s.y / 2, s.x, s.y);
}

void Wall::Setup() {
    // Looks the components up only when unset, so refs that were already assigned win and repeated
    // calls are harmless.
    if (!sr) sr = GetComponent<engine::SpriteRenderer>();
    if (!boxCol) boxCol = GetComponent<engine::BoxCollider2D>();
    if (sr) {
        sr->drawMode = engine::SpriteDrawMode::Tiled;
        sr->SetSize(size);
    }
    // The collider gets the same size as the sprite, so the visible wall and the solid one agree.
    if (boxCol) boxCol->SetSize(size);
}

void Wall::Load(const WallData& data) {
    gameObject()->SetName(data.ObjectName());
    transform()->SetLocalPosition(Vec3(data.position.x, data.position.y, 0));
    transform()->SetLocalRotation(data.rotation);
    // Must be set before Setup, which reads it to size the sprite and the collider.
    size = data.size;
    disableOnJump = data.disableOnJump;
    Setup();
}

WallData Wall::GetWallData() const {
    WallData d;
    d.name = gameObject()->name();
    Vec3 p = transform()->localPosition();
    d.position = Vec2(p.x, p.y);
    d.rotation = transform()->localRotation();
    d.size = size;
    d.disableOnJump = disableOnJump;
    return d;
}

// ---- revive zones ------------------------------------------------------------------------------

void ReviveZone::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("collider", collider);
    r("mode", mode);
    r("safeSpot", safeSpot);
    r("safeBox", safeBox);
    r("safeSpotFollowsCollider", safeSpotFollowsCollider);
}

void ReviveZone::Setup() {
    if (safeSpot) safeSpot->SetActive(mode == Mode::SafeZone);
    // Tested after SetActive above, so only a spot that is now active is moved. The flag is then
    // cleared, so later calls leave the spot alone.
    if (safeSpotFollowsCollider && safeSpot && safeSpot->activeInHierarchy() && collider) {
        Vec3 c = collider->bounds().center;
        safeSpot->transform()->SetPosition(Vec3(c.x, c.y, safeSpot->transform()->position().z));
        safeSpotFollowsCollider = false;
    }
}

void ReviveZone::Load(const ReviveZoneData& data) {
    gameObject()->SetName(data.ObjectName());
    // An empty outline keeps the template's polygon.
    if (!data.positions.empty() && collider) collider->SetPoints(data.positions);
    mode = static_cast<Mode>(data.mode);
    // After the mode, so the safe spot shows for the zone's own mode, not the template's.
    Setup();
    // Comes after Setup so that the recorded position wins over the collider's centre. It is a
    // world position, and the spot's own depth is kept.
    if (safeSpot) {
        Vec3 z = safeSpot->transform()->position();
        safeSpot->transform()->SetPosition(Vec3(data.safeSpotPosition.x, data.safeSpotPosition.y, z.z));
    }
}

ReviveZoneData ReviveZone::GetData() const {
    ReviveZoneData d;
    d.name = gameObject()->name();
    if (collider) d.positions = collider->points();
    d.mode = static_cast<int>(mode);
    if (safeSpot) {
        Vec3 p = safeSpot->transform()->position();
        d.safeSpotPosition = Vec2(p.x, p.y);
    }
    return d;
}

bool ReviveZone::Contains(Vec2 point) const {
    return collider && collider->OverlapPoint(point);
}

// ---- tutorial text -----------------------------------------------------------------------------

void TutorialText::Reflect(engine::Reflector& r) {
    PooledObject::Reflect(r);
    r("tutorialText", tutorialText);
}

void TutorialText::Return() {
    Data::ObjectPool::ReturnTutorialText(this);
}

void TutorialText::SetText(const std::string& text, float fontSize, Vec2 pivot) {
    if (!tutorialText) tutorialText = GetComponent<engine::WorldText>();
    if (!tutorialText) return;
    tutorialText->text = text;
    tutorialText->fontSize = fontSize;
    using A = engine::TextAnchor;
    // Rows run from lower to upper and columns from left to right, matching a pivot whose y grows
    // upwards.
    static constexpr A anchors[3][3] = {{A::LowerLeft, A::LowerCenter, A::LowerRight},
                                        {A::MiddleLeft, A::MiddleCenter, A::MiddleRight},
                                        {A::UpperLeft, A::UpperCenter, A::UpperRight}};
    // Splits 0 to 1 into three bands, with 0.34 and 0.66 themselves in the middle one. Pivot (0.5,
    // 0) gives row 0, column 1, which is LowerCenter.
    auto band = [](float v) { return v < 0.34f ? 0 : (v > 0.66f ? 2 : 1); };
    tutorialText->alignment = anchors[band(pivot.y)][band(pivot.x)];
}

}  // namespace Lumora::Game
