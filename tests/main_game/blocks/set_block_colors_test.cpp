// The level-design tool over the blocks below a level object: colours in turn, and random shapes,
// offsets and turns for the plain blocks only.
#include "main_game/blocks/set_block_colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "main_game/blocks/block_controller.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Lumora::Game::BlockController;
using Lumora::Game::ShapeType;

// Sets up one level object carrying the tool, with twelve plain blocks and four that each have one
// special behaviour switched on. Tests compare the two lists to see which blocks a tool call may
// touch.
class SetBlockColorsTest : public lumora_testing::PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        // A fixed seed makes the random shapes, offsets and turns the same on every run.
        engine::Random::InitState(3);
        auto* level = engine::GameObject::Create("Level");
        // The tool must exist before the first Add, which parents each block to it.
        tool = level->AddComponent<SetBlockColors>();
        const std::pair<const char*, std::function<void(BlockController&)>> kinds[] = {
            {"Moving", [](BlockController& b) { b.useMove = true; }},
            {"Bomb", [](BlockController& b) { b.useExplode = true; }},
            {"Turning", [](BlockController& b) { b.useRotation = true; }},
            {"Pulling", [](BlockController& b) { b.useEffector = true; }},
        };
        // Plain blocks stand 4 apart at x = 0 to 44 and are added first, so they come before the
        // special ones in hierarchy order.
        for (int i = 0; i < 12; ++i) plain.push_back(Add("Plain" + std::to_string(i), {i * 4.0f, 0, 0}));
        for (const auto& [name, set] : kinds) {
            BlockController* b = Add(name, {0, -5, 0});
            set(*b);
            special.push_back(b);
        }
    }
    // Puts a prefab copy below the tool, where its search through the children finds it. The known
    // 2 by 1 size lets tests tell an untouched block from a resized one.
    BlockController* Add(const std::string& name, Vec3 at) {
        auto* b =
            engine::Instantiate(engine::Prefabs::Load<BlockController>("Lumora/Block"), tool->transform());
        b->gameObject()->SetName(name);
        b->transform()->SetPosition(at);
        b->boxSize = Vec2(2, 1);
        return b;
    }
    SetBlockColors* tool = nullptr;
    std::vector<BlockController*> plain, special;
};

// Colour is the running index modulo 5: block 4 gets 4, block 5 starts again at 0, and the last,
// index 15, gets 0.
TEST_F(SetBlockColorsTest, ColoursGoRoundFiveInHierarchyOrderForEveryBlock) {
    tool->SetColours();
    int i = 0;
    for (auto* b : tool->GetComponentsInChildren<BlockController>())
        EXPECT_EQ(b->colorIdx, i++ % 5) << b->gameObject()->name();
    // Twelve plain and four special blocks; the count also proves that the loop above saw them
    // all.
    EXPECT_EQ(i, 16);
    // The outline step ran again: the box collider took the block's size.
    EXPECT_EQ(plain[0]->GetComponent<engine::BoxCollider2D>()->size(), Vec2(2, 1));
}

TEST_F(SetBlockColorsTest, RandomSizesGivePlainBlocksACircleABoxOrAPolygonWithTheirColliders) {
    tool->SetRandomSizes();
    int circles = 0, boxes = 0, polygons = 0;
    for (BlockController* b : plain) {
        SCOPED_TRACE(b->gameObject()->name());
        switch (b->shape) {
            case ShapeType::Circle: {
                ++circles;
                EXPECT_GE(b->circleRadius, 1);
                EXPECT_LE(b->circleRadius, 2);
                auto* c = b->GetComponent<engine::CircleCollider2D>();
                ASSERT_NE(c, nullptr);
                EXPECT_FLOAT_EQ(c->radius(), b->circleRadius);
                break;
            }
            case ShapeType::Box: {
                ++boxes;
                // Boxes get a fixed width of 3 and a height from half that width up to the full
                // width.
                EXPECT_EQ(b->boxSize.x, 3);
                EXPECT_GE(b->boxSize.y, 1.5f);
                EXPECT_LE(b->boxSize.y, 3);
                auto* c = b->GetComponent<engine::BoxCollider2D>();
                ASSERT_NE(c, nullptr);
                EXPECT_EQ(c->size(), b->boxSize);
                break;
            }
            case ShapeType::Polygon:
                // Nothing else changes: the box collider and size stay.
                ++polygons;
                EXPECT_EQ(b->boxSize, Vec2(2, 1));
                EXPECT_NE(b->GetComponent<engine::BoxCollider2D>(), nullptr);
                break;
        }
    }
    // With twelve blocks and the fixed seed each shape turns up at least once. Another seed, or
    // another order of random draws in the tool, could leave one out and fail here.
    EXPECT_GT(circles, 0);
    EXPECT_GT(boxes, 0);
    EXPECT_GT(polygons, 0);
    // Special blocks must keep the shape and size they were set up with.
    for (BlockController* b : special) {
        EXPECT_EQ(b->shape, ShapeType::Box) << b->gameObject()->name();
        EXPECT_EQ(b->boxSize, Vec2(2, 1));
    }
}

TEST_F(SetBlockColorsTest, OffsetsAlwaysStartFromTheFirstStoredPlacesAndTurnsAreWholeDegrees) {
    // Taken before the first call, so both rounds are measured from the original places.
    std::vector<Vec3> before;
    for (BlockController* b : plain) before.push_back(b->transform()->position());
    // The second round must land 7 to 15 away again. Were offsets added to the current place, two
    // rounds would sum to between 14 and 30.
    for (int call = 0; call < 2; ++call) {
        tool->SetRandomOffsets();
        for (size_t i = 0; i < plain.size(); ++i) {
            const Vec3 d = plain[i]->transform()->position() - before[i];
            EXPECT_GE(d.x, 7);
            EXPECT_LE(d.x, 15);
            EXPECT_GE(d.y, 7);
            EXPECT_LE(d.y, 15);
        }
    }
    // Places are stored for all 16 blocks, the special ones included, although those are not
    // moved.
    EXPECT_EQ(tool->_initPositions.size(), 16u);
    // A block added after the places were stored has none: it stays put (it read past the list).
    BlockController* late = Add("Late", {100, 100, 0});
    tool->SetRandomOffsets();
    // The late block is plain and has index 16, one past the 16 stored places; the list does not
    // grow to take it in.
    EXPECT_EQ(late->transform()->position(), Vec3(100, 100, 0));
    EXPECT_EQ(tool->_initPositions.size(), 16u);
    tool->SetRandomRotation();
    for (BlockController* b : plain) {
        const float z = b->transform()->localEulerAngles().z;
        EXPECT_NEAR(z, std::round(z), 1e-3f);
        EXPECT_GE(z, -1e-3f);
        // Whole degrees run from 0 to 359. The small slack below zero absorbs rounding in the
        // angle conversion, while 359.5 accepts 359 and rejects a full 360.
        EXPECT_LT(z, 359.5f);
    }
    for (BlockController* b : special) {
        SCOPED_TRACE(b->gameObject()->name());
        // Exact comparison is fine here, because these blocks are expected never to be written to.
        EXPECT_EQ(b->transform()->position(), Vec3(0, -5, 0));
        EXPECT_EQ(b->transform()->localEulerAngles().z, 0);
    }
}

}  // namespace
