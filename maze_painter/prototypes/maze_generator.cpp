/*
 * Carves a maze into a grid of walls and builds a cube for each wall left. MakeBlocks drives it:
 * it fills Maze with walls, puts the start cell on the stack, lets CreateMaze carve, then turns
 * the grid into cubes, a text picture and a list of path cells. CreateMaze needs that first stack
 * entry, as its loop ends when the stack is empty.
 */
#include "maze_painter/prototypes/maze_generator.h"

#include <stdexcept>

#include "engine/core/render/mesh_renderer.h"
#include "engine/core/render/primitives.h"

namespace Rivulo {

void MazeGenerator::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("width", width);
    r("height", height);
    r("brick", brick);
}

void MazeGenerator::SetCurrentTile(engine::Vec2Int tile) {
    if (tile.x < 1 || tile.y < 1 || tile.x >= width - 1 || tile.y >= height - 1)
        throw std::invalid_argument(kTooSmall);
    _currentTile = tile;
}

bool MazeGenerator::IsValidNeighbour(engine::Vec2Int c) const {
    if (c.x < 0 || c.y < 0 || c.x >= width || c.y >= height) return false;
    // Cells with both coordinates even are never carved and stay as pillars.
    if (c.x % 2 == 0 && c.y % 2 == 0) return false;
    if (Maze[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] != 1) return false;
    int walls = 0;
    for (const engine::Vec2Int& o : offsets) {
        const int x = c.x + o.x, y = c.y + o.y;
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        walls += Maze[static_cast<size_t>(x)][static_cast<size_t>(y)] == 1 ? 1 : 0;
    }
    // Three walls mean that the current cell is the only open one beside it, so no loops form.
    // Border cells have at most three neighbours inside the grid, one of them open, so the outer
    // ring stays closed.
    return walls == 3;
}

void MazeGenerator::CreateMaze() {
    while (!_tiletoTry.empty()) {
        Maze[static_cast<size_t>(_currentTile.x)][static_cast<size_t>(_currentTile.y)] = 0;
        std::vector<engine::Vec2Int> neighbours;
        for (const engine::Vec2Int& o : offsets) {
            const engine::Vec2Int n{_currentTile.x + o.x, _currentTile.y + o.y};
            if (IsValidNeighbour(n)) neighbours.push_back(n);
        }
        if (neighbours.empty()) {
            // Dead end: step back to the last cell left and look again for ways out of it.
            _currentTile = _tiletoTry.back();
            _tiletoTry.pop_back();
        } else {
            _tiletoTry.push_back(_currentTile);
            _currentTile = neighbours[static_cast<size_t>(rnd.Next(static_cast<int>(neighbours.size())))];
        }
    }
    engine::Log::Info("Maze Generated ...", this);
}

void MazeGenerator::MakeBlocks() {
    Maze.assign(static_cast<size_t>(std::max(width, 0)),
                std::vector<int>(static_cast<size_t>(std::max(height, 0)), 1));
    pathMazes.clear();
    MazeString.clear();
    // A width or height below 3 throws here, before any cube is made.
    SetCurrentTile({1, 1});
    _tiletoTry.push_back(_currentTile);
    CreateMaze();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (Maze[static_cast<size_t>(x)][static_cast<size_t>(y)] == 1) {
                MazeString += "X";
                engine::GameObject* wall = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Cube");
                const engine::Vec3 s = wall->transform()->localScale();
                wall->transform()->SetPosition({static_cast<float>(x) * s.x, 0, static_cast<float>(y) * s.z});
                if (brick) wall->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(brick);
                wall->transform()->SetParent(transform(), true);
            } else {
                MazeString += "0";
                // Plain grid coordinates, whereas the cubes are spaced by their scale.
                pathMazes.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(y));
            }
        }
        // Each text line is one x with y running along it; a 3 by 3 maze gives XXX, X0X, XXX.
        MazeString += "\n";
    }
    engine::Log::Info(MazeString, this);
}

}  // namespace Rivulo
