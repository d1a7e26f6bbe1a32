// A level-design tool put on a level object and run by hand: it recolours the blocks below it in
// turn, and gives the plain ones random shapes and sizes, offsets and turns.
#pragma once

#include <vector>

#include "engine/core/core.h"

namespace Lumora::Game {
class BlockController;
}

class SetBlockColors : public engine::Component {
    ENGINE_COMPONENT(SetBlockColors, "SetBlockColors")

  public:
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    // Colours 0, 1, 2, 3, 4, 0, ... in hierarchy order, and each outline redrawn.
    void SetColours();
    // Each plain block becomes a circle, a box or a polygon, a third of the time each.
    void SetRandomSizes();
    // Each plain block moves to where the first call found it plus 7 to 15 units on x and on y.
    void SetRandomOffsets();
    // Each plain block turns a whole number of degrees from 0 to 359 about z.
    void SetRandomRotation();

    // The blocks' world positions before the first scatter, in hierarchy order.
    std::vector<engine::Vec3> _initPositions;

  private:
    std::vector<Lumora::Game::BlockController*> Blocks() const;
};
