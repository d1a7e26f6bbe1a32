// Paints the cells between the start of a slide and the cell nearest the ball, every physics step
// while the ball moves and once more when it arrives, in increasing coordinate order.
#pragma once

#include "engine/core/core.h"
#include "kit/swipe/direction.h"

namespace Rivulo {

using kit::EDirection;
class RivuloPlayerController;
class GridHelper;
class Tile;

class TilePainter : public engine::Component {
    ENGINE_COMPONENT(TilePainter, "Rivulo.TilePainter")
  public:
    bool IsMoving() const { return _isMoving; }
    bool IsHorizontalMovement() const { return _isHorizontal; }
    bool IsGrowingMovement() const { return _isGrowing; }

    engine::Ref<RivuloPlayerController> playerController;
    engine::Ref<GridHelper> gridHelper;

    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    void Init();
    void OnMovementStarted(Tile* start, Tile* end, EDirection d);
    void OnMovementEnded(Tile* start, Tile* end);
    void PaintRun();

    bool _isMoving = false;
    bool _isHorizontal = false;
    bool _isGrowing = false;
    engine::Ref<Tile> _startMovementTile;
    engine::Ref<Tile> _endMovementTile;
};

}  // namespace Rivulo
