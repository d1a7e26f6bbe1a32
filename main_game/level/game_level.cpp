/*
 * Runs one level from loading its text to the celebration at its end. Load clears the old
 * contents, fills loadedLevelData, builds the props under this object and ends in
 * FinalizeStartLevel, which puts real collectibles where the star markers stand.
 * ConfirmGameLoadFinalized then opens the gate through which HandleInput accepts the first tap.
 * LateUpdate refreshes the death height, reads input and moves the tutorial texts along with their
 * blocks. The lists hold refs that can turn empty, so they are pruned or tested before use.
 */
#include "main_game/level/game_level.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "main_game/blocks/block_controller.h"
#include "main_game/blocks/block_kinds.h"
#include "main_game/camera/camera_focus.h"
#include "main_game/camera/group_camera.h"
#include "main_game/data/booster_service.h"
#include "main_game/data/game_settings.h"
#include "main_game/data/object_pool.h"
#include "main_game/data/player_data.h"
#include "main_game/effects/template_assets.h"
#include "main_game/flow/ab_test_config.h"
#include "main_game/level/game_level_assets.h"
#include "main_game/level/level_props.h"
#include "main_game/level/win_condition.h"
#include "main_game/player/player_controller.h"
#include "main_game/player/player_parts.h"
#include "main_game/sound/glimva_sound_manager.h"
#include "main_game/ui/canvas_controller.h"
#include "main_game/ui/skins.h"
#include "main_game/ui/ui_game.h"

namespace Lumora::Game {

using Data::GameDataBase;
using Data::TemplateAssets;
using engine::Vec2;
using engine::Vec3;

namespace {

// Can be null when the panel is not there, so callers test the result before use.
UI::UI_Game* GamePanel() {
    return CanvasController::GetPanel<UI::UI_Game>();
}

// Removes the empty refs and keeps the order of those that remain.
template <class T>
void DropMissing(std::vector<engine::Ref<T>>& list) {
    std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
}

// Destroys the whole object behind an entry, not just the listed component, and leaves the list
// empty. Refs that are already empty are skipped.
template <class T>
void DestroyAll(std::vector<engine::Ref<T>>& list) {
    for (auto& r : list) {
        if (!r) continue;
        // The branch is chosen at compile time, so a list of GameObjects never needs T to have a
        // gameObject() member.
        if constexpr (std::is_same_v<T, engine::GameObject>)
            engine::Destroy(r.Get());
        else
            engine::Destroy(r->gameObject());
    }
    list.clear();
}

}  // namespace

// The player, the pick-ups and explodeParts are left out because loading builds them again.
void GameLevel::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("uid", uid);
    r("version", version);
    r("jumps1Star", jumps1Star);
    r("jumps2Star", jumps2Star);
    r("playerStart", playerStart);
    r("blocks", blocks);
    r("walls", walls);
    r("stars", stars);
    r("reviveZones", reviveZones);
}

// Empty refs count as unlit, so the result holds even before the list has been pruned.
int GameLevel::LitBlockCount() const {
    return static_cast<int>(
        std::count_if(blocks.begin(), blocks.end(), [](const auto& b) { return b && b->IsLit(); }));
}

// ---- life --------------------------------------------------------------------------------------

void GameLevel::Awake() {
    auto& record = GameDataBase::PlayerData();
    record.starsCollectedInLevel = 0;
    record.SetJumpCount(0);
    explodeParts.clear();
    // Walks a copy, so a change to blocks while the parts are being registered cannot invalidate
    // the loop.
    for (const auto& b : std::vector<engine::Ref<BlockController>>(blocks)) {
        if (b && b->explodeController) AddExplodeParts(b->explodeController->parts);
    }
    // The token is kept because OnDestroy needs it to remove this handler; a handler left behind
    // would be called on a destroyed level.
    litChangedToken_ = WinConditionChecker::OnLitChanged.Add(this, &GameLevel::OnLitChanged);
    subscribed_ = true;
    ZoomOutCamera();
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "CameraSetup") engine::Destroy(child->gameObject());
    }
    tutorialTexts.clear();
    record.SetJumpCount(0);
}

void GameLevel::Start() {
    GameDataBase::PlayerData().SetIngamePoints(0);
    OnLitChanged();
    lowestY = ComputeLowestY();
    GroupCameraController* group = GroupCameraController::Instance();
    group->InitController(this);
    // Only the active driver is set to wait; HandleInput moves it on to FollowingPlayer at the
    // first tap.
    if (group->isActiveDriver()) group->state = GroupCameraController::GameState::WaitingInput;
}

void GameLevel::OnDestroy() {
    // The flag is set only in Awake, so a level that never woke does not try to remove a token it
    // never got.
    if (subscribed_) WinConditionChecker::OnLitChanged.Remove(litChangedToken_);
    subscribed_ = false;
    if (player) engine::Destroy(player->gameObject());
    if (playerDummy) engine::Destroy(playerDummy->gameObject());
}

// ---- loading -----------------------------------------------------------------------------------

void GameLevel::Load(int level) {
    // Closes the input gate: HandleInput ignores taps until ConfirmGameLoadFinalized sets this
    // again, so play cannot start on a half-built level.
    isLoadFinalized = false;
    hasLevelData = false;
    DropMissing(stars);
    DropMissing(reviveZones);
    explodeParts.clear();
    levelIdx = level;
    DestroyAll(blocks);
    DestroyAll(walls);
    DestroyAll(stars);
    DestroyAll(reviveZones);
    DestroyAll(spawnedCollectibles);

    Data::GameLevelAssets* levels = Data::GameLevelAssets::Instance();
    Data::TextResource text = levels ? levels->GetLevel(level) : nullptr;
    // If the list, the text or a readable record is missing, this whole step is skipped and
    // hasLevelData stays false, yet FinalizeStartLevel still runs below.
    if (text && GameLevelData::FromText(*text, loadedLevelData)) {
        hasLevelData = true;
        // Must come before LoadPlayer, which reads the world position of playerStart to place the
        // player.
        if (playerStart)
            playerStart->transform()->SetLocalPosition(
                Vec3(loadedLevelData.player.x, loadedLevelData.player.y, 0));
        jumps1Star = loadedLevelData.jumps1Star;
        jumps2Star = loadedLevelData.jumps2Star;
        uid = loadedLevelData.uid;
        version = loadedLevelData.version;
        if (engine::Application::isPlaying()) LoadPlayer();
        TemplateAssets* templates = TemplateAssets::Instance();
        // Every block is instantiated from the first template, and block->Load then applies its
        // own record. An empty template list gives null and a level without blocks.
        BlockController* blockTemplate =
            templates && !templates->blocks.empty() ? templates->blocks.front().Get() : nullptr;
        for (const BlockData& b : loadedLevelData.blockData) {
            if (!blockTemplate) break;
            BlockController* block = engine::Instantiate(blockTemplate, transform(), false);
            blocks.emplace_back(block);
            block->Load(b);
            // Tested after block->Load, so it sees whatever the record changed on the block.
            if (block->useExplode && block->explodeController)
                AddExplodeParts(block->explodeController->parts);
        }
        Wall* wallTemplate = templates ? templates->wall.Get() : nullptr;
        for (const WallData& w : loadedLevelData.wallData) {
            if (!wallTemplate) break;
            Wall* wall = engine::Instantiate(wallTemplate, transform(), false);
            walls.emplace_back(wall);
            wall->Load(w);
        }
        engine::Transform* starTemplate = templates ? templates->starDummy.Get() : nullptr;
        for (size_t i = 0; i < loadedLevelData.starData.size(); ++i) {
            // Caps the markers at three, counting from the list emptied above. With four entries,
            // i = 0, 1 and 2 each add a marker; at i = 3 the size is 3, so nothing is added, and
            // the index test below drops the fourth position.
            if (stars.size() <= 2 && starTemplate)
                stars.emplace_back(engine::Instantiate(starTemplate->gameObject(), transform(), false));
            if (i < stars.size() && stars[i]) {
                Vec2 p = loadedLevelData.starData[i];
                stars[i]->transform()->SetLocalPosition(Vec3(p.x, p.y, 0));
            }
        }
        ReviveZone* zoneTemplate = templates ? templates->reviveZone.Get() : nullptr;
        for (const ReviveZoneData& z : loadedLevelData.noReviveZonesData) {
            if (!zoneTemplate) break;
            ReviveZone* zone = engine::Instantiate(zoneTemplate, transform(), false);
            reviveZones.emplace_back(zone);
            zone->Load(z);
        }
        gameObject()->SetName(text->name);
    }
    FinalizeStartLevel();
}

void GameLevel::LoadPlayer() {
    // Makes the player and its dummy at the start position. If the model or its controller is
    // missing, an error is logged and player stays unset, which is why the other methods here test
    // it before use.
    const std::string path = "SkinModels/" + DiduzAdarez::Skins::SkinsData::GetCurrentSkinResourcePath();
    engine::GameObject* model = engine::Prefabs::Load(path);
    if (!model) {
        engine::Log::Error("No player model at " + path, this);
        return;
    }
    // Falls back to the level's own position when there is no playerStart.
    Vec3 at = playerStart ? playerStart->transform()->position() : transform()->position();
    engine::GameObject* copy = engine::Instantiate(model, at, engine::Quat::Identity(), transform());
    player = copy->GetComponent<LumeqPlayerController>();
    if (!player) {
        engine::Log::Error("The player model at " + path + " has no player controller", this);
        // The copy is already in the scene under this level, so it has to be removed before giving
        // up.
        engine::Destroy(copy);
        return;
    }
    player->canInteract = false;
    TemplateAssets* templates = TemplateAssets::Instance();
    PlayerDummy* dummyTemplate = templates ? templates->playerDummy.Get() : nullptr;
    // The dummy is optional: without a template the player is kept and simply has none.
    if (!dummyTemplate) return;
    playerDummy = engine::Instantiate(dummyTemplate, at, engine::Quat::Identity(), transform());
    // Player and dummy are linked in both directions, and the dummy then stays inactive until
    // something switches it on.
    player->dummyPlayer = playerDummy->gameObject();
    playerDummy->player = player.Get();
    playerDummy->gameObject()->SetActive(false);
}

void GameLevel::FinalizeStartLevel() {
    // Gives lowestY a value for the new contents before the first LateUpdate.
    lowestY = ComputeLowestY();
    if (engine::Application::isPlaying()) {
        spawnedStars.clear();
        // The markers only supply world positions and stay in place. Missing markers are skipped,
        // so an index in spawnedStars need not match the one in stars.
        for (const auto& marker : stars) {
            if (!marker) continue;
            CollectibleController* star = TemplateAssets::GetCollectible(CollectibleEffect::Star);
            if (!star) continue;
            spawnedStars.emplace_back(engine::Instantiate(star, marker->transform()->position(),
                                                          engine::Quat::Identity(), transform()));
        }
        DestroyAll(spawnedCollectibles);
        for (const CollectibleData& c : loadedLevelData.collectibleData) {
            const auto effect = static_cast<CollectibleEffect>(c.effect);
            // Stars come only from their own slots, so the level's star count stays at three.
            if (effect == CollectibleEffect::Star) {
                engine::Log::Warning("A star in the pick-up list of level " + gameObject()->name() +
                                     " is left out; stars go in starData");
                continue;
            }
            CollectibleController* pickUp = TemplateAssets::GetCollectible(effect);
            if (!pickUp) continue;
            // Record positions are local to the level, while Instantiate is given a world
            // position, hence TransformPoint. With an unrotated, unscaled level at (10, 0), a
            // pick-up at (2, 3) appears at (12, 3).
            spawnedCollectibles.emplace_back(
                engine::Instantiate(pickUp, transform()->TransformPoint(Vec3(c.position.x, c.position.y, 0)),
                                    engine::Quat::Identity(), transform()));
        }
    }
    // Without a player (no level text, no skin model) there is no camera focus to start.
    if (player && player->camFocus) player->camFocus->Init();
}

void GameLevel::ConfirmGameLoadFinalized() {
    isLoadFinalized = true;
    // Without a player the boosters are not consumed, as nothing could have used them.
    if (!player) return;
    // Activation comes first because it reads the active boosters that the next call consumes.
    player->ActivateBoosters(BoosterService::GetCurrentActiveBoosters());
    BoosterService::ConsumeCurrentActiveBoostres();
}

float GameLevel::ComputeLowestY() {
    // Takes the lowest bottom edge, position minus half the collider height, and then goes
    // killPlayerY further down. A block at y = -2 of height 1 ends at -2.5, a wall at y = 0 of
    // height 10 at -5; with killPlayerY = 3 the result is -8. With no blocks or walls it stays at
    // about the largest float.
    float lowest = std::numeric_limits<float>::max();
    // Lets the loop below use each block without a null test; walls are not pruned and are tested
    // one by one.
    DropMissing(blocks);
    for (const auto& b : blocks) {
        float h = b->col ? b->col->bounds().size().y : 0;
        lowest = std::min(lowest, b->transform()->localPosition().y - h / 2);
    }
    for (const auto& w : walls) {
        if (!w) continue;
        float h = w->boxCol ? w->boxCol->bounds().size().y : 0;
        lowest = std::min(lowest, w->transform()->localPosition().y - h / 2);
    }
    return lowest - Data::LumeqGameSettings::Player().killPlayerY;
}

// ---- play --------------------------------------------------------------------------------------

void GameLevel::LateUpdate() {
    // Worked out again each frame, so the limit follows blocks and walls that move or disappear.
    lowestY = ComputeLowestY();
    HandleInput();
    PlaceTutorials();
}

void GameLevel::HandleInput() {
    // Presses in the first 0.1 s after the scene has loaded are ignored.
    if (engine::Time::timeSinceLevelLoad() < 0.1f) return;
    const bool overUI = engine::UISystem::Get().IsPointerOverUI(0);
    if (!isLoadFinalized) return;
    if (!engine::Input::PrimaryDown() || overUI) return;
    // The first accepted tap starts the level; later taps matter only while reviveOnTap is set.
    if (!hasStarted) {
        if (UI::UI_Game* game = GamePanel()) {
            game->ShowUI();
            game->HideHand();
        }
        // The portal animation follows 0.4 s after the tap, while the spawn sound is asked for
        // with no delay.
        StartRoutine(AnimateInLater(0.4f));
        InvokePlaySpawnSound(0);
        if (player && player->portal) {
            if (auto* a = player->portal->GetComponent<engine::Animator>()) a->SetTrigger("StartPortal");
        }
        if (player && player->camFocus) player->camFocus->zoomOut = false;
        hasStarted = true;
        if (GroupCameraController* group = GroupCameraController::Existing();
            group && group->isActiveDriver())
            group->state = GroupCameraController::GameState::FollowingPlayer;
    } else if (reviveOnTap) {
        if (UI::UI_Game* game = GamePanel()) game->HideHand();
        // Cleared at once, so one revive answers to one tap.
        reviveOnTap = false;
        if (player) player->DelayPortalAnim(0.1f);
    }
}

engine::Routine GameLevel::AnimateInLater(float seconds) {
    // The player is tested after the wait, so one destroyed in the meantime is passed over.
    co_await engine::WaitForSeconds{seconds};
    PlayerAnimateIn();
}

void GameLevel::PlayerAnimateIn() {
    if (player) player->PlayPortalAnimation();
}

void GameLevel::InvokePlaySpawnSound(float delay) {
    // The lambda captures nothing, so it can still run after this level has been destroyed.
    engine::tween::DelayedCall(delay, [] { Sound::GlimvaSoundManager::PlaySound("Spawn"); });
}

void GameLevel::RevivePlayer() {
    if (!player) return;
    // ClosestBlock is a two-step revive: the player is revived with false, the hand is shown, and
    // HandleInput starts the portal animation on the next tap. Other types pass true and wait for
    // no tap.
    if (ReviveConfig::reviveType == ReviveConfig::ReviveType::ClosestBlock) {
        if (UI::UI_Game* game = GamePanel()) game->ShowHand();
        player->RevivePlayer(false);
        reviveOnTap = true;
    } else {
        player->RevivePlayer(true);
    }
}

void GameLevel::ZoomOutCamera() {
    if (player && player->camFocus) player->camFocus->zoomOut = true;
}

void GameLevel::OnLitChanged() {
    // Runs on each lit change and once from Start, so destroyed blocks do not linger in the list.
    DropMissing(blocks);
}

// Leaves out stars that no longer exist. The raw pointers own nothing and should not be kept
// across frames.
std::vector<CollectibleController*> GameLevel::GetSpawnedStars() {
    std::vector<CollectibleController*> out;
    for (const auto& s : spawnedStars) {
        if (s) out.push_back(s.Get());
    }
    return out;
}

std::vector<engine::Color> GameLevel::GetBlocksColorList() const {
    std::vector<engine::Color> out;
    for (const auto& b : blocks) {
        // Keeps the first appearance of each colour, by exact equality: red, blue, red gives red,
        // blue.
        if (b && std::find(out.begin(), out.end(), b->color) == out.end()) out.push_back(b->color);
    }
    return out;
}

void GameLevel::AddExplodeParts(const std::vector<engine::Ref<BlockController>>& parts) {
    for (const auto& p : parts) {
        // Awake and Load can both offer the same part. This test registers it with
        // WinConditionChecker only once while it is listed.
        if (!p || std::find(explodeParts.begin(), explodeParts.end(), p) != explodeParts.end()) continue;
        WinConditionChecker::Add(p.Get());
        explodeParts.push_back(p);
    }
}

void GameLevel::PlayCelebration() {
    StartRoutine(Celebration());
}

engine::Routine GameLevel::Celebration() {
    float age = 0, interval = 0;
    while (true) {
        co_await engine::NextFrame{};
        // Unscaled time keeps the celebration going when the game's time scale is zero.
        const float dt = engine::Time::unscaledDeltaTime();
        age += dt;
        interval += dt;
        // The interval restarts from zero instead of carrying the rest over, so the pace depends
        // on the frame time: with 0.04 s frames it reaches 0.12 and fires every third frame.
        if (interval > 0.1f) {
            for (const auto& b : std::vector<engine::Ref<BlockController>>(blocks)) {
                if (!b) continue;
                // A bomb shows the effect on its parts instead of on itself.
                if (b->IsBomb()) {
                    for (const auto& part : b->explodeController->parts) {
                        if (part) part->PlayLitEffect();
                    }
                } else {
                    b->PlayLitEffect();
                }
            }
            interval = 0;
        }
        // Ends the routine after a minute; until then it repeats the effects.
        if (age >= 60) co_return;
    }
}

// ---- tutorial texts ----------------------------------------------------------------------------

void GameLevel::ShowTutorial(const std::string& text, float fontSize, Vec2 offset, Vec2 pivot,
                             TutorialImages img, BlockController* block) {
    if (UI::UI_Game* game = GamePanel()) {
        if (img == TutorialImages::RightTap) game->ShowFinger(1);
        if (img == TutorialImages::LeftTap) game->ShowFinger(-1);
    }
    // Each block has at most one text, so showing another for the same block rewrites the existing
    // one instead of taking a second from the pool.
    auto it = std::find_if(tutorialTexts.begin(), tutorialTexts.end(),
                           [block](const auto& e) { return e.first.Get() == block; });
    if (it != tutorialTexts.end()) {
        if (it->second.textObj) it->second.textObj->SetText(text, fontSize, pivot);
        it->second.offset = offset;
    } else if (TutorialText* t = Data::ObjectPool::GetTutorialText()) {
        t->SetText(text, fontSize, pivot);
        tutorialTexts.push_back({block, {t, offset}});
    }
    // Places the text right away instead of leaving it at its old position until the next
    // LateUpdate.
    PlaceTutorials();
}

void GameLevel::HideTutorial(BlockController* bc) {
    auto it = std::find_if(tutorialTexts.begin(), tutorialTexts.end(),
                           [bc](const auto& e) { return e.first.Get() == bc; });
    if (it != tutorialTexts.end()) {
        // The text goes back to the pool, not to Destroy, and its entry is erased so this level no
        // longer moves it.
        if (it->second.textObj) it->second.textObj->Return();
        tutorialTexts.erase(it);
    }
    // Done even when the block had no text, since the fingers are not tied to an entry.
    if (UI::UI_Game* game = GamePanel()) game->HideFingers();
}

void GameLevel::CleanTutorials() {
    for (auto& [block, data] : tutorialTexts) {
        if (data.textObj) data.textObj->Return();
    }
    tutorialTexts.clear();
}

void GameLevel::PlaceTutorials() {
    for (auto& [block, data] : tutorialTexts) {
        if (!block || !data.textObj) continue;
        Vec3 p = block->transform()->position();
        // The offset is added in world axes, so a block's rotation or scale does not affect it;
        // depth comes from the block.
        data.textObj->transform()->SetPosition(Vec3(p.x + data.offset.x, p.y + data.offset.y, p.z));
    }
}

}  // namespace Lumora::Game
