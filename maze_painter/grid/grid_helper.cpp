/*
 * Answers questions about the tiles of the referenced grid without changing them. The scans go
 * through Tiles(), which stands in an empty grid when none is referenced, so they need no check of
 * their own.
 */
#include "maze_painter/grid/grid_helper.h"

#include <algorithm>
#include <limits>

#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/grid/tile.h"

namespace Rivulo {

void GridHelper::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("grid", grid);
}

const Grid2D<engine::Ref<Tile>>& GridHelper::Tiles() const {
    static const Grid2D<engine::Ref<Tile>> kNone;
    return grid ? grid->Tiles() : kNone;
}

bool GridHelper::PointInsideField(int x, int y) const {
    return grid && x >= 0 && y >= 0 && x < grid->fieldSizeX && y < grid->fieldSizeY;
}

Tile* GridHelper::TryGetCell(int x, int y) const {
    // The declared field size and the tile container are checked separately, since at() needs the
    // cell to exist in the container itself.
    if (!PointInsideField(x, y) || !Tiles().Contains(x, y)) return nullptr;
    return Tiles().at(x, y).Get();
}

Tile* GridHelper::GetClosestTile(engine::Vec3 position) const {
    Tile* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    Tiles().ForEach([&](int, int, const engine::Ref<Tile>& ref) {
        Tile* t = ref.Get();
        if (!t) return;
        // Squared distances order the same way as distances, so no root is needed. Without tiles
        // the result is null.
        const float d = (t->transform()->position() - position).SqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    });
    return best;
}

float GridHelper::MinTileZ() const {
    // Also the result when there are no tiles; MaxTileZ gives -10000 then.
    float z = 10000.0f;
    Tiles().ForEach([&](int, int, const engine::Ref<Tile>& t) {
        if (t) z = std::min(z, t->transform()->position().z);
    });
    return z;
}

float GridHelper::MaxTileZ() const {
    float z = -10000.0f;
    Tiles().ForEach([&](int, int, const engine::Ref<Tile>& t) {
        if (t) z = std::max(z, t->transform()->position().z);
    });
    return z;
}

}  // namespace Rivulo
