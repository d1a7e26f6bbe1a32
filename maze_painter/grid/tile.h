// One cell of the maze: its record, its neighbours, the slide's end search and the cover that
// paints it.
#pragma once

#include "engine/core/core.h"
#include "kit/events/fire_event.h"
#include "kit/swipe/direction.h"
#include "maze_painter/grid/tile_data.h"

namespace Rivulo {

using kit::EDirection;
class RivloGrid;
class GridHelper;

class Tile : public engine::Component {
    ENGINE_COMPONENT(Tile, "Rivulo.Tile")
  public:
    static constexpr float kCoverGuardSeconds = 0.3f;
    static constexpr const char* kNoOtherCell = "This must be ERROR!";
    static constexpr const char* kSameCell = "Victim cell same as current cell";

    void Init(RivloGrid* grid, const TileData& data, GridHelper* helper);

    int X() const { return _tileData.xPos; }
    int Y() const { return _tileData.yPos; }
    bool IsFree() const { return _tileData.IsFree; }
    bool SpawnWithGem() const { return _tileData.SpawnWithGem; }
    const TileData& tileData() const { return _tileData; }
    bool IsPainted() const { return _isPainted; }

    // Paints the cell on its first cover; repeated covers within 0.3 s of real time are dropped
    // unless forced. Covering a wall throws (no flow does it).
    void CoverByPlayer(bool force);
    // The last free cell reached by sliding from here in d (this cell when the first step is blocked).
    Tile* GetLastFreeTile(EDirection d) const;
    Tile* GetTileByDirection(EDirection d) const;
    Tile* LeftCell() const;
    Tile* RightCell() const;
    Tile* UpCell() const;
    Tile* DownCell() const;
    Tile* LeftUpCell() const;
    Tile* RightUpCell() const;
    Tile* LeftDownCell() const;
    Tile* RightDownCell() const;
    bool IsNeigbourh(const Tile* other) const;
    EDirection GetDirection(const Tile* other) const;
    static engine::Vec3 GetDirectionVector(EDirection d);

    bool IsFirstTile = false;
    kit::FireEvent OnPaintedEvent;
    engine::Event<> OnCoveredByPlayerEvent;

  private:
    TileData _tileData;
    engine::Ref<GridHelper> _gridHelper;
    bool _isPainted = false;
    // Real time of the last accepted cover; none before the first, so the first cover always paints.
    bool _covered = false;
    float _prevTime = 0.0f;
};

}  // namespace Rivulo
