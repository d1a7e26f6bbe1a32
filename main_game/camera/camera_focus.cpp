#include "main_game/camera/camera_focus.h"

#include <algorithm>

#include "engine/core/render/camera.h"
#include "main_game/blocks/block_controller.h"
#include "main_game/data/game_settings.h"
#include "main_game/flow/game_manager.h"
#include "main_game/level/game_level.h"
#include "main_game/level/level_props.h"
#include "main_game/player/player_controller.h"

namespace Lumora {

using engine::Vec3;

engine::Rect CameraFocus::CamTempTarget::rect() const {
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
    fullZoom = 1;
    zoomOut = true;
    targets.clear();
    tempTargets.clear();
    unlitBlocks.clear();
    litBlocks.clear();
    walls.clear();
    if (engine::Camera* cam = engine::Camera::main()) {
        camStartPosition = cam->transform()->position();
        camStartOrthoSize = cam->orthographicSize;
    }
}

void CameraFocus::Init() {
    GetSortedBlocks();
}

void CameraFocus::LateUpdate() {
    GetSortedBlocks();
    const float dt = engine::Time::deltaTime();
    for (auto& t : tempTargets) t.time -= dt;
    std::erase_if(tempTargets, [](const CamTempTarget& t) { return !t.target || t.time <= 0; });
    std::erase_if(targets, [](const CamTarget& t) { return !t.target; });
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
    if (!unlitBlocks.empty() && (targets.empty() || targets.back().target != unlitBlocks.front()))
        targets.push_back({unlitBlocks.front(), 0, {}});
    for (const auto& w : level->walls) {
        if (w) walls.push_back(w);
    }
}

void CameraFocus::AddTempTarget(engine::Collider2D* target, float duration) {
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

std::vector<Game::BlockController*> CameraFocus::UnlitBlocks() const {
    std::vector<Game::BlockController*> out;
    for (const auto& b : unlitBlocks) {
        if (b) out.push_back(b.Get());
    }
    return out;
}

Game::BlockController* CameraFocus::GetClosesBlock() const {
    if (!unlitBlocks.empty() && unlitBlocks.front()) return unlitBlocks.front().Get();
    if (!litBlocks.empty() && litBlocks.front()) return litBlocks.front().Get();
    return nullptr;
}

}  // namespace Lumora
