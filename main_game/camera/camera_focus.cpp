/*
 * Works out which rectangle of the level to show and eases the main camera towards it. On each
 * late update the blocks are sorted, the first unlit one is queued as a target, the timers advance
 * and the targets' rectangles are blended, with the full-level view mixed in by fullZoom. The
 * result becomes a wanted position and size, and the current values move part of the way there.
 * Init jumps straight to the full level. Awake records the camera's start view, which is put back
 * when no level is current or the component is destroyed.
 */
#include "main_game/camera/camera_focus.h"

#include <algorithm>

#include "engine/core/render/camera.h"
#include "main_game/blocks/block_controller.h"
#include "main_game/blocks/block_kinds.h"
#include "main_game/data/game_settings.h"
#include "main_game/flow/game_manager.h"
#include "main_game/level/game_level.h"
#include "main_game/level/level_props.h"
#include "main_game/player/player_controller.h"

namespace Lumora {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {
const Data::LumeqGameSettings::CameraFocusSettings& Settings() {
    return Data::LumeqGameSettings::CameraFocus();
}
}  // namespace

Rect CameraFocus::ExpandRect(Rect r, Vec2 e) {
    return Rect::MinMaxRect(r.xMin() - e.x, r.yMin() - e.y, r.xMax() + e.x, r.yMax() + e.y);
}

Rect CameraFocus::IncludeRect(Rect a, Rect b) {
    return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                            std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}

Rect CameraFocus::LerpRect(Rect a, Rect b, float t) {
    // Keeps a blend value outside 0 to 1 from overshooting either rectangle.
    t = engine::mathf::Clamp01(t);
    auto l = [t](float x, float y) { return x + (y - x) * t; };
    return Rect::MinMaxRect(l(a.xMin(), b.xMin()), l(a.yMin(), b.yMin()), l(a.xMax(), b.xMax()),
                            l(a.yMax(), b.yMax()));
}

// The orthographic size is half the visible height, so the width is converted by the screen's
// aspect and the larger need wins. On 1920 by 1080 a rectangle of 32 by 10 needs 9 for its width
// and 5 for its height, giving 9 unless the minimum is larger. A zero screen width skips the
// division.
float CameraFocus::GetOrthoFromRect(Rect r) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float byWidth = w > 0 ? h / w * r.width / 2 : 0;
    return std::max({Settings().minOrthoSize, byWidth, r.height / 2});
}

void CameraFocus::SetCamera(Vec3 position, float orthoSize) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    cam->transform()->SetPosition(Vec3(position.x, position.y, Settings().zPosition));
    cam->orthographicSize = orthoSize;
}

void CameraFocus::ForceSetCamera(Vec3 position, float orthoSize) {
    orthoSize = std::max(Settings().minOrthoSize, orthoSize);
    // Current and wanted values are set together, so the next easing step has no old gap to close.
    currentOrthoSize = wantedOrthoSize = orthoSize;
    currentPosition = wantedPosition = position;
    SetCamera(position, orthoSize);
}

Rect CameraFocus::GetFullLevelRect() const {
    const auto& s = Settings();
    bool any = false;
    Rect r;
    auto include = [&](Rect part) {
        // The first part replaces the default rectangle instead of being joined to it, or the
        // default one would count as part of the level.
        r = any ? IncludeRect(r, part) : part;
        any = true;
    };
    if (player && !player->PlayerDead()) include(ExpandRect(player->worldRect(), s.playerZoomBorder));
    for (const auto& b : unlitBlocks)
        if (b) include(ExpandRect(b->worldRect(), s.blockZoomBorder));
    // Lit blocks that move are left out, while unlit ones count even when they move.
    for (const auto& b : litBlocks)
        if (b && !b->useMove) include(ExpandRect(b->worldRect(), s.blockZoomBorder));
    for (const auto& w : walls)
        if (w) include(ExpandRect(w->worldRect(), s.wallZoomBorder));
    if (Game::GameLevel* level = Data::LumeqGameManager::CurrentLevel()) {
        for (Game::CollectibleController* star : level->GetSpawnedStars())
            if (star) include(ExpandRect(star->worldRect(), s.wallZoomBorder));
    }
    return any ? r : Rect();
}

// Drops targets whose block is gone, refreshes the rectangles of the rest and advances their time,
// counted in blend lengths: with a blendTime of 0.5 a step of 0.1 adds 0.2. Once the second
// target's time passes 1, the first no longer shows and is removed, so one always remains to start
// from.
void CameraFocus::ProgressBlendTime(float dt) {
    const auto& s = Settings();
    std::erase_if(targets, [](const CamTarget& t) { return !t.target; });
    for (auto& t : targets) {
        Rect block = ExpandRect(t.target->worldRect(), s.blockBorder);
        t.rect = player ? IncludeRect(ExpandRect(player->worldRect(), s.playerBorder), block) : block;
        t.time += s.blendTime > 0 ? dt / s.blendTime : 1;
    }
    while (targets.size() >= 2 && targets[1].time > 1) targets.erase(targets.begin());
    // Runs backwards so that erasing an entry doesn't shift those still to be visited. These times
    // count down in seconds, unlike the targets' times above.
    for (size_t i = tempTargets.size(); i-- > 0;) {
        tempTargets[i].time -= dt;
        if (tempTargets[i].time <= 0 || !tempTargets[i].target)
            tempTargets.erase(tempTargets.begin() + static_cast<long>(i));
    }
}

Rect CameraFocus::GetBlendedRect() const {
    const auto& s = Settings();
    Rect r = targets.empty() ? GetFullLevelRect() : targets.front().rect;
    // Folds the queue from oldest to newest. The first rectangle is the base and its own time is
    // not used.
    for (size_t i = 1; i < targets.size(); ++i) r = LerpRect(r, targets[i].rect, s.Blend(targets[i].time));
    for (const auto& t : tempTargets) {
        Rect p = ExpandRect(t.rect(), s.blockExplodePartsBorder);
        // In its last moments a temporary target shrinks back into the view instead of dropping
        // out: with a fade of 2 seconds and 0.5 left, its rectangle lies Blend(0.25) of the way
        // from the view to its full extent.
        if (t.time < s.blockExplodePartsFocusFadeDuration)
            p = LerpRect(r, p, s.Blend(t.time / s.blockExplodePartsFocusFadeDuration));
        r = IncludeRect(r, p);
    }
    return r;
}

void CameraFocus::SetWantedValues(Rect r) {
    Vec2 c = r.center();
    wantedPosition = Vec3(c.x, c.y, 0);
    wantedOrthoSize = GetOrthoFromRect(r);
}

void CameraFocus::MoveTowardsWanted() {
    const auto& s = Settings();
    auto lerp = [](float a, float b, float t) { return a + (b - a) * engine::mathf::Clamp01(t); };
    // The dampening is the share of the gap that remains after a call: at 0.9 a gap of 10 becomes
    // 9, then 8.1. At 0 the camera jumps, and at 1 it stands still.
    currentOrthoSize = lerp(currentOrthoSize, wantedOrthoSize, 1 - s.dampeningOrtho);
    currentPosition = Vec3(lerp(currentPosition.x, wantedPosition.x, 1 - s.dampeningX),
                           lerp(currentPosition.y, wantedPosition.y, 1 - s.dampeningY), 0);
}

engine::Rect CameraFocus::CamTempTarget::rect() const {
    // The collider may be destroyed while its entry is still listed.
    if (!target) return {};
    engine::Bounds b = target->bounds();
    return engine::Rect(b.min().x, b.min().y, b.size().x, b.size().y);
}

void CameraFocus::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("player", player);
    r("hasStartPos", hasStartPos);
}

void CameraFocus::Awake() {
    // Starts fully zoomed out, so the first frames show the whole level.
    fullZoom = 1;
    zoomOut = true;
    targets.clear();
    tempTargets.clear();
    unlitBlocks.clear();
    litBlocks.clear();
    walls.clear();
    // A level started straight from a running one wakes its focus while the old focus still frames
    // the old level: the start view it recorded stays, or the menu would keep a level's view.
    const auto focuses = engine::FindObjectsOfType<CameraFocus>();
    const bool another = std::any_of(focuses.begin(), focuses.end(),
                                     [this](CameraFocus* f) { return f != this && f->isActiveAndEnabled(); });
    engine::Camera* cam = engine::Camera::main();
    if (cam && !another) {
        camStartPosition = cam->transform()->position();
        camStartOrthoSize = cam->orthographicSize;
    }
}

void CameraFocus::Init() {
    // Fills the block and wall lists that GetFullLevelRect reads, so it has to come first.
    GetSortedBlocks();
    SetWantedValues(GetFullLevelRect());
    ForceSetCamera(wantedPosition, wantedOrthoSize);
}

void CameraFocus::OnDestroy() {
    SetCamera(camStartPosition, camStartOrthoSize);
}

void CameraFocus::LateUpdate() {
    if (!Data::LumeqGameManager::CurrentLevel()) {
        SetCamera(camStartPosition, camStartOrthoSize);
        return;
    }
    // Real time: the camera keeps moving while the game is frozen or slowed.
    const float dt = engine::Time::unscaledDeltaTime();
    const auto& s = Settings();
    // zoomDirection is a speed that ramps between -1 and 1, so a change of zoomOut first slows the
    // zoom and then reverses it. At full speed fullZoom takes one second to go from 0 to 1.
    zoomDirection = engine::mathf::Clamp(zoomDirection + (zoomOut ? 1 : -1) * s.zoomDirectionChangeSpeed * dt,
                                         -1.0f, 1.0f);
    fullZoom = engine::mathf::Clamp01(fullZoom + zoomDirection * dt);
    // Sorting may queue a target with an empty rectangle, and ProgressBlendTime fills it in before
    // GetBlendedRect reads it. Swapping these steps would blend towards the empty one.
    GetSortedBlocks();
    ProgressBlendTime(dt);
    Rect r = GetBlendedRect();
    if (fullZoom >= 0.0001f) r = LerpRect(r, GetFullLevelRect(), s.Blend(fullZoom));
    SetWantedValues(r);
    MoveTowardsWanted();
    SetCamera(currentPosition, currentOrthoSize);
}

void CameraFocus::GetSortedBlocks() {
    unlitBlocks.clear();
    litBlocks.clear();
    walls.clear();
    Game::GameLevel* level = Data::LumeqGameManager::CurrentLevel();
    if (!level) return;
    for (const auto& b : level->blocks) {
        if (!b) continue;
        (b->IsLit() ? litBlocks : unlitBlocks).push_back(b);
    }
    // With no player, or with sortBlocksByPriority on, the blocks keep the level's order.
    const bool sortByDistance = player && !Data::LumeqGameSettings::CameraFocus().sortBlocksByPriority;
    if (sortByDistance) {
        // Nearest to the figure first, equal distances in level order; each distance taken once.
        const Vec3 at = player->transform()->position();
        auto byDistance = [&](std::vector<engine::Ref<Game::BlockController>>& list) {
            keyed_.clear();
            for (const auto& b : list)
                keyed_.emplace_back((b->transform()->position() - at).SqrMagnitude(), b);
            std::stable_sort(keyed_.begin(), keyed_.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            for (size_t i = 0; i < list.size(); ++i) list[i] = keyed_[i].second;
        };
        byDistance(unlitBlocks);
        byDistance(litBlocks);
    }
    // Queued only when the first unlit block differs from the newest target, or the same block
    // would be added on every frame. When nothing is unlit, the queue stays as it is.
    if (!unlitBlocks.empty() && (targets.empty() || targets.back().target != unlitBlocks.front()))
        targets.push_back({unlitBlocks.front(), 0, {}});
    for (const auto& w : level->walls) {
        if (w) walls.push_back(w);
    }
}

void CameraFocus::AddTempTarget(engine::Collider2D* target, float duration) {
    // Each call adds its own entry, so a collider passed twice is listed twice, each with its own
    // countdown.
    if (target) tempTargets.push_back({target, duration});
}

void CameraFocus::IgnoreTargetsByDuration(float seconds) {
    isIgnoringTargets = true;
    StartRoutine(StopIgnoring(seconds));
}

engine::Routine CameraFocus::StopIgnoring(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    isIgnoringTargets = false;
}

std::vector<Game::BlockController*> CameraFocus::LitBlocks() const {
    std::vector<Game::BlockController*> out;
    for (const auto& b : litBlocks) {
        if (b) out.push_back(b.Get());
    }
    return out;
}

// Reflects the last sort, not the current lit state, and leaves out blocks destroyed since then.
std::vector<Game::BlockController*> CameraFocus::UnlitBlocks() const {
    std::vector<Game::BlockController*> out;
    for (const auto& b : unlitBlocks) {
        if (b) out.push_back(b.Get());
    }
    return out;
}

// The front of a list is the nearest block only when sorting by distance is in force; otherwise it
// is the first in level order. A lit block is returned only if no unlit one can be, and null if
// neither list has a live front.
Game::BlockController* CameraFocus::GetClosesBlock() const {
    if (!unlitBlocks.empty() && unlitBlocks.front()) return unlitBlocks.front().Get();
    if (!litBlocks.empty() && litBlocks.front()) return litBlocks.front().Get();
    return nullptr;
}

}  // namespace Lumora
