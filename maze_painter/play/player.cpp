/*
 * Places the ball on its first cell and tracks the cell it occupies. SetReady must come before
 * Start, or the object is deactivated; the grid must already be filled when Init searches it.
 */
#include "maze_painter/play/player.h"

#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/play/player_controller.h"

namespace Rivulo {

void Player::Start() {
    if (_ready)
        Init();
    else
        gameObject()->SetActive(false);  // a ball placed by hand stays out of play
}

void Player::Init() {
    _grid = RivloGrid::GetInstance();
    Tile* start = nullptr;
    if (_grid) {
        _grid->Tiles().ForEach([&](int, int, const engine::Ref<Tile>& ref) {
            Tile* t = ref.Get();
            // ForEach cannot be stopped early, so the test on start keeps the first match. With
            // (1, 3) and (2, 0) both suitable, (1, 3) wins because x = 1 is visited first.
            if (!start && t && t->IsFree() && !t->SpawnWithGem()) start = t;
        });
    }
    // With no start cell initEvent is not raised and the current tile stays unset, so
    // MoveDirection finds nothing to slide from.
    if (!start) {
        engine::Log::Error(kNoStartCell, this);
        return;
    }
    SetCurrentTile(start);
    start->IsFirstTile = true;
    _controller = engine::FindFirstObjectOfType<RivuloPlayerController>();
    initEvent.Invoke();
}

// Snaps the ball to the tile; null clears the cell and leaves the ball where it is.
void Player::SetCurrentTile(Tile* tile) {
    _currentTile = tile;
    if (tile) transform()->SetPosition(tile->transform()->position());
}

}  // namespace Rivulo
