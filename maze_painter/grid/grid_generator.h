// Carves a maze of straight runs into a field of walls from a seed: runs are grown depth-first
// from (1, 1), alternating between horizontal and vertical, each checked against every earlier one
// so that no earlier stop is opened; then up to three run ends are marked for gems. Every draw
// comes from one subtractive generator made anew per generation, so a seed gives one field.
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/random.h"
#include "kit/swipe/direction.h"
#include "maze_painter/grid/tile_data.h"

namespace Rivulo {

using kit::EDirection;

class GridGenerator {
  public:
    class Field {
      public:
        explicit Field(TileGrid& tiles) : Tiles(&tiles), _width(tiles.width()), _height(tiles.height()) {}
        TileGrid* Tiles;
        // Inside the inner area (the outer ring is never freed).
        bool PointInsideField(int x, int y) const {
            return x >= 1 && y >= 1 && x <= _width - 2 && y <= _height - 2;
        }
        TileData& GetCell(int x, int y) { return Tiles->at(x, y); }
        bool IsFreeTile(int x, int y) const { return PointInsideField(x, y) && Tiles->at(x, y).IsFree; }
        bool GetTileData(const TileData& start, EDirection d, int length, TileData& out) const;
        bool IsTileBlocked(const TileData& from, EDirection d) const;
        bool IsSafeTileMovement(const TileData& at, EDirection back) const;

      private:
        int _width;
        int _height;
    };

    class Edge;

    class Node {
      public:
        Node(Field* field, const TileData& data)
            : _tileData(data), X(data.xPos), Y(data.yPos), _field(field) {}
        const TileData& GetTileData() const { return _tileData; }
        void AddToEdge(Edge* e) { myEdges.push_back(e); }
        void OnEdgeDestroyed(Edge* e);
        bool operator==(const Node& o) const { return X == o.X && Y == o.Y; }

        TileData _tileData;
        int X;
        int Y;
        Field* _field;
        std::vector<Edge*> myEdges;
    };

    class Edge {
      public:
        Edge(Field* field, Node* n1, Node* n2);
        void Destroy();
        bool Contains(const Node& n) const;
        bool Contains(const Edge& e) const;
        bool ContainsBlockNodes(const Edge& e) const;
        bool ContainsNodeByDirection(const Node& n, EDirection) const { return Contains(n); }
        bool HasPathTo(const Edge& target) const;
        bool operator==(const Edge& o) const {
            return (Node1 == o.Node1 && Node2 == o.Node2) || (Node1 == o.Node2 && Node2 == o.Node1);
        }

        Node* Node1;
        Node* Node2;
        bool IsHorizontal;
        int xMin, xMax, yMin, yMax;
        Node blockNode1;
        Node blockNode2;
        Field* _field;

      private:
        bool HasPathTo(const Edge& target, std::vector<const Edge*>& visited) const;
    };

    // Carves the maze into `tiles` in place; every cell must be a wall holding its own coordinates.
    void Generate(int seed, int minLength, int maxLength, int targetEdges, TileGrid& tiles);
    int EdgesLeft() const { return _targetEdges - static_cast<int>(_allEdges.size()); }

    const std::vector<Node*>& allNodes() const { return _allNodes; }
    const std::vector<Edge*>& allEdges() const { return _allEdges; }

    static EDirection GetOppositeDirection(EDirection d);
    static bool IsHorizontal(EDirection d);
    EDirection GetRandomDirection() { return static_cast<EDirection>(_randomizer->Next(0, 4)); }

  private:
    Node* CreateNode(const TileData& data);
    void CreateEdges(Node* n);
    bool TryCreateEdge(Node* n, EDirection d, int length);
    void SaveEdge(Edge* e);
    void CreateGems();

    int _minLength = 2;
    int _maxLength = 12;
    int _targetEdges = 50;
    std::unique_ptr<Field> _field;
    std::vector<Node*> _allNodes;
    std::vector<Edge*> _allEdges;
    std::unique_ptr<engine::SubtractiveRandom> _randomizer;
    // Every node and edge made in this generation (candidates included), freed with the next one.
    std::vector<std::unique_ptr<Node>> _nodeStore;
    std::vector<std::unique_ptr<Edge>> _edgeStore;
};

}  // namespace Rivulo
