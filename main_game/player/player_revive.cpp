// The player's side of a revive: where the figure comes back, how it comes in through its portal
// and how it is protected afterwards.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/tween.h"
#include "main_game/blocks/block_controller.h"
#include "main_game/camera/camera_focus.h"
#include "main_game/camera/group_camera.h"
#include "main_game/data/game_settings.h"
#include "main_game/data/player_data.h"
#include "main_game/level/game_level.h"
#include "main_game/level/level_props.h"
#include "main_game/level/win_condition.h"
#include "main_game/player/glimva_aura.h"
#include "main_game/player/player_controller.h"
#include "main_game/player/player_parts.h"

namespace Lumora::Game {

using Data::GameDataBase;
using Data::LumeqGameSettings;
using engine::Vec2;
using engine::Vec3;

namespace {

Vec2 Xy(Vec3 v) {
    return Vec2(v.x, v.y);
}

}  // namespace

bool LumeqPlayerController::InAnyZone(Vec2 point) const {
    const GameLevel* level = _gameLevelRef.Get();
    if (!level) return false;
    return std::any_of(level->reviveZones.begin(), level->reviveZones.end(),
                       [point](const auto& z) { return z && z->Contains(point); });
}

Vec3 LumeqPlayerController::GetRevivePos(engine::Collider2D* col) const {
    if (!col) return Vec3();
    // Two units above the collider's top when the collider is centred on its transform: a block at
    // y 3 with half-height 0.5 gives 5.5.
    return col->transform()->position() + Vec3(0, col->bounds().extents.y + 2, 0);
}

bool LumeqPlayerController::SpotIsFree(Vec3 spot, const engine::Collider2D* own) const {
    const float r = _collider ? _collider->radius() : 0.5f;
    engine::Collider2D* hit = engine::Physics2D::OverlapCircle(Xy(spot), r, reviveLayerMask);
    return !hit || hit == own;
}

// Checks run from strongest to weakest: a used revive refuses, then a zone around the figure
// decides, and only outside all zones are blocks searched.
bool LumeqPlayerController::CanRevive(Vec3& position, ReviveConfig::ReviveType reviveType) {
    position = Vec3();
    if (hasUsedRevive) return false;
    GameLevel* level = Level();
    const Vec2 at = Xy(transform()->position());
    if (level) {
        for (const auto& zone : level->reviveZones) {
            if (!zone || !zone->Contains(at)) continue;
            // The first zone in the list that contains the figure settles the answer, so where
            // zones overlap their order matters.
            if (zone->mode == ReviveZone::Mode::NoRevive) return false;
            position = (zone->safeSpot ? zone->safeSpot->transform()->position() : Vec3()) + Vec3(0, 2, 0);
            return true;
        }
    }
    if (!_lastTouchedBlock) return false;
    // Closest-block is a preference, not a requirement: when it finds nothing, the search around
    // lit blocks still gets its turn.
    if (reviveType == ReviveConfig::ReviveType::ClosestBlock && GetRevivePosForClosestBlock(position))
        return true;
    return GetRevivePosForLastTouchedBlock(position);
}

// Looks for the nearest usable unlit block around the last touched one, so a revive in this mode
// can move the figure on to a block it has not lit yet.
bool LumeqPlayerController::GetRevivePosForClosestBlock(Vec3& position) {
    GameLevel* level = Level();
    if (!level || !_lastTouchedBlock) return false;
    const Vec3 origin = _lastTouchedBlock->transform()->position();
    float best = std::numeric_limits<float>::infinity();
    bool chosen = false;
    const float r = _collider ? _collider->radius() : 0.5f;
    for (const auto& candidate : level->blocks) {
        if (!candidate || candidate->IsLit() || candidate->doNotRevive) continue;
        const Vec3 p = candidate->transform()->position();
        if (InAnyZone(Xy(p))) return false;
        const float d = Vec3::Distance(origin, p);
        // The cheap distance test comes before the physics queries, so those run only for blocks
        // that could beat the best so far. On a tie the earlier block stays.
        if (d >= best) continue;
        const Vec3 spot = GetRevivePos(candidate->col.Get());
        // The block's own collider is allowed, so a large block doesn't rule out its own spot.
        if (!SpotIsFree(spot, candidate->col.Get())) {
            engine::Log::Info("Cannot spawn at revive location, blocked by something!", this);
            continue;
        }
        if (candidate->HasSpikes()) {
            // Looks straight down for spikes where the figure would drop. With radius 0.5 the ray
            // is 2 units long, the same gap GetRevivePos leaves above the block.
            engine::RaycastHit2D hit =
                engine::Physics2D::Raycast(Xy(spot), Vec2(0, -1), 4 * r, reviveLayerMask);
            if (hit && CheckCollisionForSpikes(hit.collider.Get())) continue;
        }
        position = spot;
        best = d;
        chosen = true;
    }
    return chosen;
}

// Tries lit blocks from nearest to farthest and takes the first that passes. If the last touched
// block is lit, its distance is 0 and it comes first.
bool LumeqPlayerController::GetRevivePosForLastTouchedBlock(Vec3& position) {
    if (!camFocus || !_lastTouchedBlock) return false;
    std::vector<BlockController*> lit = camFocus->LitBlocks();
    const Vec3 origin = _lastTouchedBlock->transform()->position();
    // The sort works on a local vector, so the camera's own order is untouched, and being stable
    // it keeps that order for equal distances.
    std::stable_sort(lit.begin(), lit.end(), [&](BlockController* a, BlockController* b) {
        return Vec3::Distance(origin, a->transform()->position()) <
               Vec3::Distance(origin, b->transform()->position());
    });
    for (BlockController* block : lit) {
        if (!CanSpawnOnBlock(block)) continue;
        position = GetRevivePos(block->col.Get());
        // No collider is exempt here, so even an overlap with the block's own collider rejects the
        // spot, unlike in the closest-block search.
        if (SpotIsFree(position, nullptr)) return true;
        engine::Log::Info("Cannot spawn at revive location, blocked by something!", this);
    }
    engine::Log::Info("Cannot spawn on lastTouchedBlock", this);
    return false;
}

// Accepts a block only if its nearest neighbour, lit or not, looks reachable from it. It uses
// camFocus unchecked, so the caller must have tested it.
bool LumeqPlayerController::CanSpawnOnBlock(BlockController* block) {
    const Vec3 p = block->transform()->position();
    if (InAnyZone(Xy(p))) return false;
    std::vector<BlockController*> others = camFocus->UnlitBlocks();
    for (BlockController* b : camFocus->LitBlocks()) others.push_back(b);
    BlockController* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (BlockController* b : others) {
        // Without this the block would be its own nearest neighbour at distance 0 and would always
        // pass.
        if (b == block) continue;
        float d = Vec3::Distance(p, b->transform()->position());
        if (d < best) {
            best = d;
            nearest = b;
        }
    }
    // A spawn block needs another block within reach; a level of one block has none.
    if (!nearest) return false;
    const float max = LumeqGameSettings::Player().maxReviveDistance;
    const Vec3 q = nearest->transform()->position();
    // A lower neighbour may be any depth below, since the figure can fall to it. With a limit of
    // 5, one at (3, -20) from the block passes on its sideways gap of 3, while one at (3, 20)
    // fails both tests.
    return best < max || (std::fabs(q.x - p.x) < max && q.y < p.y);
}

void LumeqPlayerController::RevivePlayer(bool startAnimation) {
    hasUsedRevive = true;
    const Vec3 at = GameDataBase::PlayerData().revivePosition;
    // Detached before the move, keeping its world placement, so the block or wall it was parented
    // to no longer carries it along.
    transform()->SetParent(nullptr, true);
    transform()->SetPosition(at);
    // The body is moved as well as the transform, so physics doesn't go on from the old place.
    if (_rigidBody) _rigidBody->SetPosition(Xy(at));
    if (portal) portal->SetActive(true);
    if (animC) animC->gameObject()->SetActive(false);
    if (camFocus) camFocus->zoomOut = false;
    GroupCameraController::AnnounceGameState(GroupCameraController::GameState::FollowingPlayer);
    if (startAnimation) DelayPortalAnim(1);
}

void LumeqPlayerController::DelayPortalAnim(float delay) {
    // The callback holds a reference and tests it when it fires, because the player may be gone by
    // the end of the delay.
    engine::Ref<LumeqPlayerController> self(this);
    engine::tween::DelayedCall(delay, [self] {
        if (self) self->RevivePlayerPortalAnim();
    }).SetTarget(this);
    // The sound is asked for ahead of the figure: a delay of 1 plays it at 0.6.
    if (GameLevel* level = Level()) level->InvokePlaySpawnSound(delay * 0.6f);
}

// The second half of a revive. The order matters: the time scale returns to 1 first and
// ActivateReviveFeatures runs last, because it sets the slow scale that has to remain.
void LumeqPlayerController::RevivePlayerPortalAnim() {
    engine::Time::SetTimeScale(1);
    PlayPortalAnimation();
    if (_rigidBody) {
        _rigidBody->SetSimulated(true);
        _rigidBody->SetVelocity(Vec2());
    }
    if (_collider) _collider->SetEnabled(true);
    if (camFocus) camFocus->zoomOut = false;
    _jumpsRemaining = jumpsAmmount;
    SetDummyShown(false);
    // Comes after PlayPortalAnimation has put the state back to Normal, so the win check meets a
    // player in play again.
    WinConditionChecker::CheckWinCondition();
    ActivateReviveFeatures();
}

void LumeqPlayerController::ActivateReviveFeatures() {
    currentInvisiblityTime = 0;
    currentBlinkDirection = false;
    currentAlphaFrame = 1;
    inifinteJumps = true;
    isInvulnerable = true;
    const auto& settings = LumeqGameSettings::Player();
    // The camera ignores its targets for the same length setting that names the protection.
    if (camFocus) camFocus->IgnoreTargetsByDuration(settings.reviveInvulnerabilityDuration);
    engine::Time::SetTimeScale(settings.slowDownTarget);
    if (GameLevel* level = Level()) {
        // Tested at the revive spot, not where the run ended, so the box that appears belongs to
        // the zone the figure now stands in.
        const Vec2 at = Xy(transform()->position());
        for (const auto& zone : level->reviveZones) {
            if (zone && zone->mode == ReviveZone::Mode::SafeZone && zone->Contains(at) && zone->safeBox)
                zone->safeBox->SetActive(true);
        }
    }
}

void LumeqPlayerController::InvulnerabilityFinished() {
    engine::Time::SetTimeScale(1);
    inifinteJumps = false;
    isInvulnerable = false;
    // Jumps made during protection cost nothing afterwards: the figure leaves it with a full
    // allowance.
    _jumpsRemaining = jumpsAmmount;
    SetPlayerBlinkToDefault();
    SetBoosterVisualsToDefault();
    PlayPortalAnimationVisualsOnly();
}

void LumeqPlayerController::SetPlayerBlinkToDefault() {
    engine::Color c = lastKnownColor;
    // Protection may end during a faint blink frame; forcing alpha to 1 keeps the figure from
    // staying see-through.
    c.a = 1;
    if (animC) animC->SetColor(c);
}

// Kept apart from PlayPortalAnimation so the end of protection can show the burst without
// detaching the figure or stopping its body.
void LumeqPlayerController::PlayPortalAnimationVisualsOnly() {
    if (portalEffect) portalEffect->Emit(15);
    if (portalEffect2) portalEffect2->Play();
}

// Puts the figure into play: shown, detached, interactive and in the Normal state. It does not
// grant protection; RevivePlayerPortalAnim adds that for a revive.
void LumeqPlayerController::PlayPortalAnimation() {
    PlayPortalAnimationVisualsOnly();
    if (animC) animC->SetColor(engine::Color::White());
    transform()->SetParent(nullptr, true);
    canInteract = true;
    if (portal) portal->SetActive(false);
    if (animC) animC->gameObject()->SetActive(true);
    ChangeState(State::Normal);
    if (camFocus) camFocus->zoomOut = false;
    if (_rigidBody) {
        _rigidBody->SetIsKinematic(false);
        _rigidBody->SetSimulated(true);
        // Speed left from before is dropped, so the figure falls from rest out of the portal;
        // waking the body makes sure gravity acts on it at once.
        _rigidBody->SetVelocity(Vec2());
        _rigidBody->WakeUp();
    }
    if (_collider) _collider->SetEnabled(true);
    _jumpsRemaining = jumpsAmmount;
    if (_glimvaAura) {
        GameLevel* level = Level();
        // The aura takes the level's block colours, or an empty list when there is no level.
        _glimvaAura->ActivateAura(level ? level->GetBlocksColorList() : std::vector<engine::Color>{});
    }
}

}  // namespace Lumora::Game
