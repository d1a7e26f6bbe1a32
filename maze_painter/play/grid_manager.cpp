/*
 * Connects the field to the win condition. At game launch Init has the builder generate the grid,
 * counts its free tiles and listens to them; later paint events raise the painted count until it
 * equals the total, which asks the world manager for the win.
 */
#include "maze_painter/play/grid_manager.h"

#include "maze_painter/grid/grid_builder.h"
#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/play/world_manager.h"

namespace Rivulo {

void GridManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("gridBuilder", gridBuilder);
    r("totalFreeTiles", totalFreeTiles);
    r("paintedFreeTiles", paintedFreeTiles);
}

void GridManager::Awake() {
    _worldManager = WorldManager::GetInstance();
    if (_worldManager) _worldManager->FireOnGameLaunch(this, [this] { Init(); });
}

const Grid2D<engine::Ref<Tile>>& GridManager::Tiles() const {
    // An empty grid gives callers a valid reference before _grid is set, and ForEach on it visits
    // nothing.
    static const Grid2D<engine::Ref<Tile>> kNone;
    return _grid ? _grid->Tiles() : kNone;
}

void GridManager::Init() {
    if (!gridBuilder) return;
    _grid = gridBuilder->grid;
    // The tiles must exist before the loop below can count them and subscribe.
    CreateGrid();
    Tiles().ForEach([this](int, int, const engine::Ref<Tile>& ref) {
        Tile* tile = ref.Get();
        if (!tile || !tile->IsFree()) return;
        ++totalFreeTiles;
        if (tile->IsPainted()) ++paintedFreeTiles;
        tile->OnPaintedEvent.AddListener(this, &GridManager::OnTilePainted);
    });
}

void GridManager::CreateGrid() {
    // Needs _worldManager, which holds when Init comes from Awake's registration, made only with a
    // manager present.
    const RivuloLevelInfo& info = _worldManager->LevelInfo();
    gridBuilder->GenerateGrid(info.TargetTMX, info.fieldRotationParameter);
}

void GridManager::OnTilePainted() {
    ++paintedFreeTiles;
    // A tile raises its painted event once, so the count passes the total one step at a time. With
    // no free tiles no event arrives and this check never runs.
    if (paintedFreeTiles == totalFreeTiles) Victory();
}

void GridManager::Victory() {
    // If the level is won early, the grid paints the remaining tiles and the count can still reach
    // the total; the test prevents a second win.
    if (_worldManager && !_worldManager->IsGameWin()) _worldManager->WinGame();
}

}  // namespace Rivulo
