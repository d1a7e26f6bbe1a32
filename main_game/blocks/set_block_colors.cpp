/*
 * Rewrites the settings of the blocks found from its own object down, then has each block refresh
 * what the change affects. The actions are registered by name and don't depend on one another.
 * Colouring touches every block, while sizes, offsets and rotation skip blocks that move, explode,
 * rotate or have an effector. Only the offsets keep state between calls, in _initPositions.
 */
#include "main_game/blocks/set_block_colors.h"

#include "engine/core/random.h"
#include "main_game/blocks/block_controller.h"

using Lumora::Game::BlockController;
using Lumora::Game::ShapeType;

namespace {

bool IsPlain(const BlockController& b) {
    return !b.useMove && !b.useExplode && !b.useRotation && !b.useEffector;
}

}  // namespace

void SetBlockColors::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("_initPositions", _initPositions);
}

void SetBlockColors::RegisterMethods(engine::MethodTable& m) {
    m.Add("SetColours", &SetBlockColors::SetColours);
    m.Add("SetRandomSizes", &SetBlockColors::SetRandomSizes);
    m.Add("SetRandomOffsets", &SetBlockColors::SetRandomOffsets);
    m.Add("SetRandomRotation", &SetBlockColors::SetRandomRotation);
}

std::vector<BlockController*> SetBlockColors::Blocks() const {
    return GetComponentsInChildren<BlockController>();
}

void SetBlockColors::SetColours() {
    int next = 0;
    for (BlockController* b : Blocks()) {
        b->colorIdx = next;
        next = (next + 1) % 5;
        b->ValidateColliderAndOutline();
    }
}

void SetBlockColors::SetRandomSizes() {
    for (BlockController* b : Blocks()) {
        if (!IsPlain(*b)) continue;
        const float r = engine::Random::Value();
        // A draw of 0.8 makes a circle, 0.5 a box and 0.2 a polygon, which gets no random size.
        if (r > 0.66f) {
            b->shape = ShapeType::Circle;
            b->circleRadius = engine::Random::Range(1.0f, 2.0f);
        } else if (r > 0.33f) {
            b->shape = ShapeType::Box;
            b->boxSize = engine::Vec2(3, engine::Random::Range(1.5f, 3.0f));
        } else {
            b->shape = ShapeType::Polygon;
            continue;
        }
        b->ValidateColliderAndOutline();
        b->ValidateDots();
    }
}

void SetBlockColors::SetRandomOffsets() {
    const std::vector<BlockController*> blocks = Blocks();
    if (_initPositions.empty()) {
        // Every block is recorded, plain or not, so that an index means the same block in both
        // lists. Reordering the hierarchy afterwards would break that pairing.
        for (BlockController* b : blocks) _initPositions.push_back(b->transform()->position());
    }
    // Blocks added after the first call have no stored place and stay where they are.
    for (size_t i = 0; i < blocks.size() && i < _initPositions.size(); ++i) {
        if (!IsPlain(*blocks[i])) continue;
        const float dx = engine::Random::Range(7.0f, 15.0f), dy = engine::Random::Range(7.0f, 15.0f);
        // Counted from the stored place, so repeated calls don't add up: a block stored at x = 10
        // lands between 17 and 25 each time.
        blocks[i]->transform()->SetPosition(_initPositions[i] + engine::Vec3(dx, dy, 0));
    }
}

void SetBlockColors::SetRandomRotation() {
    for (BlockController* b : Blocks()) {
        if (!IsPlain(*b)) continue;
        b->transform()->SetLocalEulerAngles(
            engine::Vec3(0, 0, static_cast<float>(engine::Random::Range(0, 360))));
    }
}
