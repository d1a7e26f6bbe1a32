// The ball's cell holder: chooses the start cell and announces that the ball is ready.
#pragma once

#include "kit/events/fire_event.h"
#include "kit/singletons/scene_singleton.h"

namespace Rivulo {

class Tile;
class RivloGrid;
class RivuloPlayerController;

class Player : public kit::SceneSingleton<Player> {
    ENGINE_COMPONENT(Player, "Rivulo.Player")
  public:
    static constexpr const char* kNoStartCell = "No free cell without a gem to start on";

    Tile* CurrentTile() const { return _currentTile.Get(); }
    RivuloPlayerController* controller() const { return _controller.Get(); }
    void SetReady() { _ready = true; }
    bool isReady() const { return _ready; }
    // The first free cell without a gem, x outer and y inner.
    void Init();
    void SetCurrentTile(Tile* tile);

    kit::FireEvent initEvent;

  protected:
    void Start() override;

  private:
    engine::Ref<Tile> _currentTile;
    engine::Ref<RivloGrid> _grid;
    engine::Ref<RivuloPlayerController> _controller;
    bool _ready = false;
};

}  // namespace Rivulo
