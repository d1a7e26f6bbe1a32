/*
 * Holds one cell's state and answers questions about the cells around it. Init must run first,
 * because it supplies the record with the position and the helper used by the slide search;
 * single-step lookups go through the scene's GridHelper instance instead. CoverByPlayer turns a
 * cover into events, and GetLastFreeTile finds where a slide ends.
 */
#include "maze_painter/grid/tile.h"

#include <stdexcept>

#include "maze_painter/grid/grid_helper.h"

namespace Rivulo {

namespace {

// The zeroes set first are what None leaves behind, and callers read (0, 0) as no direction.
void Offset(EDirection d, int& dx, int& dy) {
    dx = dy = 0;
    switch (d) {
        case EDirection::Up:
            dy = 1;
            break;
        case EDirection::Down:
            dy = -1;
            break;
        case EDirection::Right:
            dx = 1;
            break;
        case EDirection::Left:
            dx = -1;
            break;
        case EDirection::None:
            break;
    }
}

Tile* At(int x, int y) {
    GridHelper* helper = GridHelper::GetInstance();
    return helper ? helper->TryGetCell(x, y) : nullptr;
}

}  // namespace

void Tile::Init(RivloGrid* /*grid*/, const TileData& data, GridHelper* helper) {
    _tileData = data;
    _gridHelper = helper;
}

void Tile::CoverByPlayer(bool force) {
    if (!IsFree()) throw std::logic_error("A blocked cell cannot be painted: " + name());
    const float now = engine::Time::realtimeSinceStartup();
    // A dropped cover leaves _prevTime alone, so the window runs from the last accepted one. After
    // a cover at 10.0 s, one at 10.2 s is ignored and one at 10.35 s is accepted.
    if (_covered && now - _prevTime < kCoverGuardSeconds && !force) return;
    _covered = true;
    _prevTime = now;
    OnCoveredByPlayerEvent.Invoke();
    if (!_isPainted) {
        // Set before the event, so a listener that ends the level already sees this tile as
        // painted.
        _isPainted = true;
        OnPaintedEvent.Invoke();
    }
}

Tile* Tile::GetLastFreeTile(EDirection d) const {
    int dx = 0, dy = 0;
    Offset(d, dx, dy);
    const Tile* current = this;
    GridHelper* helper = _gridHelper.Get();
    // A zero step has to leave here, as the loop below would keep finding the same free cell and
    // never end.
    if (!helper || (dx == 0 && dy == 0)) return const_cast<Tile*>(this);
    for (;;) {
        Tile* next = helper->TryGetCell(current->X() + dx, current->Y() + dy);
        // From (1, 2) going Right, with (2, 2) and (3, 2) free and (4, 2) blocked, the search
        // stops with current at (3, 2).
        if (!next || !next->IsFree()) break;
        current = next;
    }
    return const_cast<Tile*>(current);
}

Tile* Tile::GetTileByDirection(EDirection d) const {
    int dx = 0, dy = 0;
    Offset(d, dx, dy);
    if (dx == 0 && dy == 0) return nullptr;
    return At(X() + dx, Y() + dy);
}

Tile* Tile::LeftCell() const {
    return At(X() - 1, Y());
}
Tile* Tile::RightCell() const {
    return At(X() + 1, Y());
}
Tile* Tile::UpCell() const {
    return At(X(), Y() + 1);
}
Tile* Tile::DownCell() const {
    return At(X(), Y() - 1);
}
Tile* Tile::LeftUpCell() const {
    return At(X() - 1, Y() + 1);
}
Tile* Tile::RightUpCell() const {
    return At(X() + 1, Y() + 1);
}
Tile* Tile::LeftDownCell() const {
    return At(X() - 1, Y() - 1);
}
Tile* Tile::RightDownCell() const {
    return At(X() + 1, Y() - 1);
}

// True only for the four cells sharing a side; diagonals and the cell itself give false.
bool Tile::IsNeigbourh(const Tile* other) const {
    if (!other) return false;
    const int dx = other->X() - X(), dy = other->Y() - Y();
    return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}

// The cells need not be adjacent or aligned, and the first matching test decides. From (2, 2), a
// cell at (1, 3) gives Left, (3, 3) gives Up and (3, 1) gives Right. Null is logged and gives
// None, while equal coordinates are logged and throw.
EDirection Tile::GetDirection(const Tile* other) const {
    if (!other) {
        engine::Log::Error(kNoOtherCell, this);
        return EDirection::None;
    }
    if (other->X() < X()) return EDirection::Left;
    if (other->Y() > Y()) return EDirection::Up;
    if (other->X() > X()) return EDirection::Right;
    if (other->Y() < Y()) return EDirection::Down;
    engine::Log::Error(kSameCell, this);
    throw std::invalid_argument(kSameCell);
}

// Up is +y in this vector, whereas RivloGrid lays the grid's y along local z, so the result is not
// a layout offset.
engine::Vec3 Tile::GetDirectionVector(EDirection d) {
    switch (d) {
        case EDirection::Up:
            return {0, 1, 0};
        case EDirection::Down:
            return {0, -1, 0};
        case EDirection::Right:
            return {1, 0, 0};
        case EDirection::Left:
            return {-1, 0, 0};
        case EDirection::None:
            break;
    }
    return {0, 0, 0};
}

}  // namespace Rivulo
