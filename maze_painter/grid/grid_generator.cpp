/*
 * Grows the maze by recursion: CreateEdges picks a direction and a length at a node, TryCreateEdge
 * tests that run and, once it is saved, calls CreateEdges on the new end. Saved runs sit in
 * _allEdges, which is at once the budget count and the list that new candidates are tested
 * against. Cells are freed only in SaveEdge, so a rejected candidate leaves no mark on the field.
 * The order of the random draws is part of the result: an added or moved draw gives a seed another
 * maze.
 */
#include "maze_painter/grid/grid_generator.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "kit/utils/extensions.h"

namespace Rivulo {

namespace {

// The y axis points up, so Up adds one to y. None throws, since a zero step would make a cell its
// own neighbour.
void Step(EDirection d, int& dx, int& dy) {
    dx = dy = 0;
    switch (d) {
        case EDirection::Up:
            dy = 1;
            break;
        case EDirection::Down:
            dy = -1;
            break;
        case EDirection::Right:
            dx = 1;
            break;
        case EDirection::Left:
            dx = -1;
            break;
        case EDirection::None:
            throw std::invalid_argument("Direction None has no step");
    }
}

}  // namespace

// ---- field ------------------------------------------------------------------------------------

bool GridGenerator::Field::GetTileData(const TileData& start, EDirection d, int length, TileData& out) const {
    // The jump goes straight to the end cell; the cells between are not looked at here. Outside
    // the inner area `out` is reset, so no stale cell is left in it.
    int dx = 0, dy = 0;
    Step(d, dx, dy);
    const int x = start.xPos + dx * length, y = start.yPos + dy * length;
    if (!PointInsideField(x, y)) {
        out = TileData();
        return false;
    }
    out = Tiles->at(x, y);
    return true;
}

// A neighbour in the outer ring or off the grid counts as blocked, because IsFreeTile is false
// there.
bool GridGenerator::Field::IsTileBlocked(const TileData& from, EDirection d) const {
    int dx = 0, dy = 0;
    Step(d, dx, dy);
    return !IsFreeTile(from.xPos + dx, from.yPos + dy);
}

// Tells whether a run may end here: apart from the cell it came through, the neighbours must be
// walls. A run going right to (5, 1) needs (6, 1), (5, 2) and (5, 0) blocked; a free (6, 1) would
// let the ball roll on.
bool GridGenerator::Field::IsSafeTileMovement(const TileData& at, EDirection back) const {
    for (EDirection d : {EDirection::Up, EDirection::Down, EDirection::Right, EDirection::Left}) {
        if (d != back && !IsTileBlocked(at, d)) return false;
    }
    return true;
}

// ---- nodes and edges --------------------------------------------------------------------------

void GridGenerator::Node::OnEdgeDestroyed(Edge* e) {
    auto it = std::find(myEdges.begin(), myEdges.end(), e);
    if (it != myEdges.end()) myEdges.erase(it);
}

// The block nodes are the cells just past each end: a run from (1, 1) to (5, 1) has them at (0, 1)
// and (6, 1). They are computed from the min and max members, which therefore must stay declared
// before them.
GridGenerator::Edge::Edge(Field* field, Node* n1, Node* n2)
    : Node1(n1),
      Node2(n2),
      IsHorizontal(n1->Y == n2->Y),
      xMin(IsHorizontal ? std::min(n1->X, n2->X) : n1->X),
      xMax(IsHorizontal ? std::max(n1->X, n2->X) : n1->X),
      yMin(IsHorizontal ? n1->Y : std::min(n1->Y, n2->Y)),
      yMax(IsHorizontal ? n1->Y : std::max(n1->Y, n2->Y)),
      blockNode1(field, IsHorizontal ? TileData(xMin - 1, n1->Y) : TileData(n1->X, yMin - 1)),
      blockNode2(field, IsHorizontal ? TileData(xMax + 1, n1->Y) : TileData(n1->X, yMax + 1)),
      _field(field) {
    // Joining both nodes at once, while the run is still a candidate, lets HasPathTo walk from it
    // into the saved runs.
    n1->AddToEdge(this);
    n2->AddToEdge(this);
}

// Only unlinks the run from its nodes; the object itself stays in _edgeStore until the next
// Generate.
void GridGenerator::Edge::Destroy() {
    Node1->OnEdgeDestroyed(this);
    Node2->OnEdgeDestroyed(this);
}

bool GridGenerator::Edge::Contains(const Node& n) const {
    if (n.Y == Node1->Y && n.Y == Node2->Y) return xMin <= n.X && n.X <= xMax;
    return n.X == Node1->X && n.X == Node2->X && yMin <= n.Y && n.Y <= yMax;
}

// Both ends count as inside. On one row, 1 to 5 contains 2 to 5, while a crossing run is not
// contained however short it is.
bool GridGenerator::Edge::Contains(const Edge& e) const {
    if (e.IsHorizontal != IsHorizontal) return false;
    if (IsHorizontal) return e.xMin >= xMin && e.xMax <= xMax && e.yMin == yMin;
    return e.yMin >= yMin && e.yMax <= yMax && e.xMin == xMin;
}

// True when this run would carve through a wall that stops the ball at an end of `e`.
bool GridGenerator::Edge::ContainsBlockNodes(const Edge& e) const {
    return Contains(e.blockNode1) || Contains(e.blockNode2);
}

bool GridGenerator::Edge::HasPathTo(const Edge& target) const {
    std::vector<const Edge*> visited;
    return HasPathTo(target, visited);
}

// Depth-first walk over shared nodes, which succeeds once a run reached has an end lying on the
// target. The one visited list is passed down by reference, so loops in the maze cannot make the
// search endless.
bool GridGenerator::Edge::HasPathTo(const Edge& target, std::vector<const Edge*>& visited) const {
    if (target.Contains(*Node1) || target.Contains(*Node2)) return true;
    visited.push_back(this);
    for (const Node* node : {Node1, Node2}) {
        // A copy: the lists do not change during the search, but stay safe if they did.
        const std::vector<Edge*> edges = node->myEdges;
        for (const Edge* e : edges) {
            if (std::find(visited.begin(), visited.end(), e) != visited.end()) continue;
            if (e->HasPathTo(target, visited)) return true;
        }
    }
    return false;
}

// ---- generation -------------------------------------------------------------------------------

EDirection GridGenerator::GetOppositeDirection(EDirection d) {
    switch (d) {
        case EDirection::Up:
            return EDirection::Down;
        case EDirection::Down:
            return EDirection::Up;
        case EDirection::Right:
            return EDirection::Left;
        case EDirection::Left:
            return EDirection::Right;
        case EDirection::None:
            break;
    }
    throw std::invalid_argument("Direction None has no opposite");
}

bool GridGenerator::IsHorizontal(EDirection d) {
    switch (d) {
        case EDirection::Right:
        case EDirection::Left:
            return true;
        case EDirection::Up:
        case EDirection::Down:
            return false;
        case EDirection::None:
            break;
    }
    throw std::invalid_argument("Direction None is neither horizontal nor vertical");
}

// Nodes are held by pointer, so the addresses handed out stay valid while the store grows.
GridGenerator::Node* GridGenerator::CreateNode(const TileData& data) {
    _nodeStore.push_back(std::make_unique<Node>(_field.get(), data));
    return _nodeStore.back().get();
}

void GridGenerator::Generate(int seed, int minLength, int maxLength, int targetEdges, TileGrid& tiles) {
    // The raw pointer lists are emptied before the stores that own their targets.
    _allEdges.clear();
    _allNodes.clear();
    _edgeStore.clear();
    _nodeStore.clear();
    _field = std::make_unique<Field>(tiles);
    _minLength = minLength;
    _maxLength = maxLength;
    _targetEdges = targetEdges;
    Node* start = tiles.Contains(1, 1) ? CreateNode(tiles.at(1, 1)) : nullptr;
    _randomizer = std::make_unique<engine::SubtractiveRandom>(seed);
    if (start) CreateEdges(start);
    CreateGems();
}

void GridGenerator::CreateEdges(Node* n) {
    // The start node has no run, so its first turn may go any way and its second goes at a right
    // angle. A later node arrives with one run and needs one more; its second turn is another
    // attempt, with new draws, if the first failed. The budget is checked again on each turn
    // because the recursion may have used it up.
    for (int turn = 0; turn < 2; ++turn) {
        if (EdgesLeft() < 1) return;
        EDirection d;
        if (n->myEdges.empty()) {
            d = static_cast<EDirection>(_randomizer->Next(0, 4));
        } else if (n->myEdges.size() == 1) {
            const bool coin = kit::Extensions::NextBool(*_randomizer);
            if (n->myEdges.front()->IsHorizontal)
                d = coin ? EDirection::Down : EDirection::Up;
            else
                d = coin ? EDirection::Left : EDirection::Right;
        } else {
            return;
        }
        const int length = _randomizer->Next(_minLength, _maxLength);
        bool made = false;
        // Tries the drawn length first, then shorter ones. With 6 drawn and a minimum of 2 it
        // tests 6, 5, 4, 3, 2, then the same lengths the opposite way.
        for (int l = length; l >= _minLength && !made; --l) made = TryCreateEdge(n, d, l);
        const EDirection back = GetOppositeDirection(d);
        for (int l = length; l >= _minLength && !made; --l) made = TryCreateEdge(n, back, l);
    }
}

bool GridGenerator::TryCreateEdge(Node* n, EDirection d, int length) {
    TileData target;
    if (!_field->GetTileData(n->GetTileData(), d, length, target)) return false;
    if (!_field->IsSafeTileMovement(target, GetOppositeDirection(d))) return false;
    Node* m = CreateNode(target);
    for (const Edge* saved : _allEdges) {
        if (saved->Contains(*m)) return false;
    }
    _edgeStore.push_back(std::make_unique<Edge>(_field.get(), n, m));
    Edge* e = _edgeStore.back().get();
    for (const Edge* t : _allEdges) {
        // The new run must be connected to each saved run, must not lie wholly within one, and
        // must leave their stopping walls standing. On failure Destroy has to unlink it, or the
        // node would count a run that does not exist and stop growing too early.
        if (!e->HasPathTo(*t) || t->Contains(*e) || e->ContainsBlockNodes(*t)) {
            e->Destroy();
            return false;
        }
    }
    // Saving comes before the recursion, so deeper runs see these cells as free and this run as
    // counted.
    SaveEdge(e);
    CreateEdges(m);
    return true;
}

void GridGenerator::SaveEdge(Edge* e) {
    _allEdges.push_back(e);
    if (e->IsHorizontal) {
        for (int x = e->xMin; x <= e->xMax; ++x) _field->GetCell(x, e->Node1->Y).IsFree = true;
    } else {
        for (int y = e->yMin; y <= e->yMax; ++y) _field->GetCell(e->Node1->X, y).IsFree = true;
    }
    for (Node* node : {e->Node1, e->Node2}) {
        // A corner node comes in with both of its runs; comparing positions lists its cell once,
        // so the gem draw does not favour corners.
        const bool known =
            std::any_of(_allNodes.begin(), _allNodes.end(), [&](const Node* k) { return *k == *node; });
        if (!known) _allNodes.push_back(node);
    }
}

void GridGenerator::CreateGems() {
    int gems = 0;
    // A draw that hits a cell with a gem uses up a try. With only two run ends, two gems are
    // placed and the loop runs out its 100 tries.
    for (int tries = 0; tries < 100 && gems < 3; ++tries) {
        try {
            const int i = _randomizer->Next(static_cast<int>(_allNodes.size()));
            if (i < 0 || i >= static_cast<int>(_allNodes.size()))
                throw std::out_of_range("No run end to place a gem on");
            const Node* node = _allNodes[static_cast<size_t>(i)];
            TileData& cell = _field->GetCell(node->X, node->Y);
            if (!cell.SpawnWithGem) {
                cell.SpawnWithGem = true;
                ++gems;
            }
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
}

}  // namespace Rivulo
