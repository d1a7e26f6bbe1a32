/*
 * Covers the cells a slide passes over. Start waits for the player's init event; Init then finds
 * the grid helper, listens to the controller's movement events and covers the cell under the
 * object. A movement start records the run's first cell, axis and direction, which PaintRun reads
 * in FixedUpdate and once more at the movement's end.
 */
#include "maze_painter/play/tile_painter.h"

#include <algorithm>

#include "maze_painter/grid/grid_helper.h"
#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/play/player.h"
#include "maze_painter/play/player_controller.h"

namespace Rivulo {

void TilePainter::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("playerController", playerController);
}

void TilePainter::Start() {
    if (playerController && playerController->player)
        playerController->player->initEvent.AddListener(this, &TilePainter::Init);
}

void TilePainter::Init() {
    if (RivloGrid* grid = RivloGrid::GetInstance()) gridHelper = grid->GetComponent<GridHelper>();
    playerController->onPlayerMovementStartedEvent.AddListener(this, &TilePainter::OnMovementStarted);
    playerController->onPlayerMovementEndedEvent.AddListener(this, &TilePainter::OnMovementEnded);
    if (!gridHelper) return;
    if (Tile* here = gridHelper->GetClosestTile(transform()->position())) here->CoverByPlayer(true);
}

void TilePainter::OnMovementStarted(Tile* start, Tile* end, EDirection) {
    _isMoving = true;
    _startMovementTile = start;
    _endMovementTile = end;
    _isHorizontal = start->X() != end->X();
    _isGrowing = _isHorizontal ? start->X() < end->X() : start->Y() < end->Y();
}

void TilePainter::OnMovementEnded(Tile*, Tile*) {
    // Runs before the flag drops: PaintRun does nothing once _isMoving is false, so cells reached
    // since the last physics step would be missed.
    PaintRun();
    _isMoving = false;
}

void TilePainter::FixedUpdate() {
    PaintRun();
}

void TilePainter::PaintRun() {
    if (!_isMoving || !gridHelper) return;
    Tile* s = _startMovementTile.Get();
    Tile* c = gridHelper->GetClosestTile(transform()->position());
    if (!s || !c || c == s) return;
    // Growing runs go from the start up to the reached cell, others from the reached cell up to the
    // start: in increasing coordinate order either way.
    if (_isHorizontal) {
        // Each call walks the whole run again, so cells passed between two physics steps are still
        // covered. With the start at X 5 and the nearest cell at X 2 the loop goes from 2 to 5 on
        // the start's row.
        const int from = _isGrowing ? s->X() : c->X();
        const int to = _isGrowing ? c->X() : s->X();
        for (int x = from; x <= to; ++x) {
            if (Tile* t = gridHelper->TryGetCell(x, s->Y())) t->CoverByPlayer(false);
        }
    } else {
        const int from = _isGrowing ? s->Y() : c->Y();
        const int to = _isGrowing ? c->Y() : s->Y();
        for (int y = from; y <= to; ++y) {
            if (Tile* t = gridHelper->TryGetCell(s->X(), y)) t->CoverByPlayer(false);
        }
    }
}

}  // namespace Rivulo
