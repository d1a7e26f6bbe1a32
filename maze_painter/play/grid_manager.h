// Builds the level's field once the world is launched, counts its free and painted cells and wins
// the level when the last free cell is painted.
#pragma once

#include "engine/core/core.h"
#include "maze_painter/grid/tile_data.h"

namespace Rivulo {

class GridBuilder;
class RivloGrid;
class WorldManager;
class Tile;

class GridManager : public engine::Component {
    ENGINE_COMPONENT(GridManager, "Rivulo.GridManager")
  public:
    engine::Ref<GridBuilder> gridBuilder;
    int totalFreeTiles = 0;
    int paintedFreeTiles = 0;

    const Grid2D<engine::Ref<Tile>>& Tiles() const;
    virtual void Init();
    virtual void CreateGrid();

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;

  private:
    void OnTilePainted();
    void Victory();

    engine::Ref<RivloGrid> _grid;
    engine::Ref<WorldManager> _worldManager;
};

}  // namespace Rivulo
