// A standalone prototype: a classic grid maze carved by backtracking and built of cube walls when
// its scene starts. Nothing in the game uses it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/material.h"

namespace Rivulo {

class MazeGenerator : public engine::Component {
    ENGINE_COMPONENT(MazeGenerator, "Rivulo.MazeGenerator")
  public:
    static constexpr const char* kTooSmall = "Width and Height must be greater than 2 to make a maze";
    static inline engine::Ref<MazeGenerator> Instance;

    int width = 11;
    int height = 11;
    std::shared_ptr<engine::Material> brick;
    // [x][y]: 1 wall, 0 path.
    std::vector<std::vector<int>> Maze;
    std::vector<engine::Vec3> pathMazes;
    std::vector<engine::Vec2Int> offsets{{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    std::string MazeString;

    engine::Vec2Int CurrentTile() const { return _currentTile; }
    // Throws std::invalid_argument for a cell on or outside the outer ring.
    void SetCurrentTile(engine::Vec2Int tile);
    void MakeBlocks();
    void CreateMaze();
    bool IsValidNeighbour(engine::Vec2Int cell) const;
    // Replaces the clock-seeded generator (tests).
    void Seed(int seed) { rnd = engine::SubtractiveRandom(seed); }

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override { Instance = this; }
    void Start() override { MakeBlocks(); }

  private:
    engine::SubtractiveRandom rnd;
    std::vector<engine::Vec2Int> _tiletoTry;
    engine::Vec2Int _currentTile;
};

}  // namespace Rivulo
