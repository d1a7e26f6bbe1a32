// A maze cell's record and the grids of records and cells, indexed [x, y] with y growing upward.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Rivulo {

struct TileData {
    int32_t xPos = 0;
    int32_t yPos = 0;
    bool IsFree = false;
    bool SpawnWithGem = false;

    TileData() = default;
    TileData(int32_t x, int32_t y) : xPos(x), yPos(y) {}
    TileData(int32_t x, int32_t y, bool isFree) : xPos(x), yPos(y), IsFree(isFree) {}
    TileData(int32_t x, int32_t y, bool isFree, bool spawnWithGem)
        : xPos(x), yPos(y), IsFree(isFree), SpawnWithGem(spawnWithGem) {}
    bool operator==(const TileData&) const = default;
};

// A width x height array indexed [x, y]; cells start value-initialised.
template <class T>
class Grid2D {
  public:
    Grid2D() = default;
    Grid2D(int width, int height)
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

    // GetLength(0) and GetLength(1).
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return cells_.empty(); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    T& at(int x, int y) { return cells_[Index(x, y)]; }
    const T& at(int x, int y) const { return cells_[Index(x, y)]; }
    T& operator()(int x, int y) { return at(x, y); }
    const T& operator()(int x, int y) const { return at(x, y); }

    // Visits every cell with the first index outer and the second inner.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (int x = 0; x < width_; ++x) {
            for (int y = 0; y < height_; ++y) fn(x, y, at(x, y));
        }
    }
    bool operator==(const Grid2D&) const = default;

  private:
    // Outside the grid is a programming error, never a write elsewhere.
    size_t Index(int x, int y) const {
        if (!Contains(x, y)) throw std::out_of_range("Grid cell outside the grid");
        return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<T> cells_;
};

using TileGrid = Grid2D<TileData>;

// The transform applied to a level's field.
enum class EFieldRotation { _90 = 1, _180 = 2, _270 = 3, _360 = 4 };

}  // namespace Rivulo
