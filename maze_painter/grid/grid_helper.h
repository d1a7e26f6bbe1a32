// Cell lookups by coordinate and by position, for the ball, the painter and the views.
#pragma once

#include <functional>

#include "kit/singletons/scene_singleton.h"
#include "maze_painter/grid/tile_data.h"

namespace Rivulo {

class RivloGrid;
class Tile;

class GridHelper : public kit::SceneSingleton<GridHelper> {
    ENGINE_COMPONENT(GridHelper, "Rivulo.GridHelper")
  public:
    engine::Ref<RivloGrid> grid;

    const Grid2D<engine::Ref<Tile>>& Tiles() const;
    bool PointInsideField(int x, int y) const;
    Tile* TryGetCell(int x, int y) const;
    // The tile nearest the position; the first visited (smaller x, then smaller y) of equally near ones.
    Tile* GetClosestTile(engine::Vec3 position) const;
    float MinTileZ() const;
    float MaxTileZ() const;
    void PerformActionOverTiles(Tile*, Tile*, const std::function<void(Tile*)>&) const {}

    void Reflect(engine::Reflector& r) override;
};

}  // namespace Rivulo
