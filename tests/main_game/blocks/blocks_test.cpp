// Blocks: the validation pass, light spreading through touching blocks and along joints, points.
#include <gtest/gtest.h>

#include <functional>

#include "main_game/blocks/block_controller.h"
#include "main_game/blocks/block_kinds.h"
#include "main_game/effects/effects.h"
#include "main_game/effects/shape_mesh.h"
#include "main_game/effects/template_assets.h"
#include "main_game/level/game_level.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Lumora::Game::BlockController;
using Lumora::Game::ShapeType;

// Builds blocks from the prefab or places them in a scene, then checks which parts a validation
// pass leaves on them and how lighting one block affects others. MakeBlock gives a block with its
// prefab settings; a test changes fields and calls ValidateEntireBlock to bring colliders, spikes
// and other children into line. Frames then lets destroyed parts go and contacts begin. The
// lighting tests start from PlayerHit and follow the light to neighbours through contacts or
// joints, reading lit flags, notifications and points.
class BlockTest : public lumora_testing::PlayTest {
  protected:
    static BlockController* MakeBlock(Vec3 at = {}) {
        auto* b = engine::Instantiate(engine::Prefabs::Load<BlockController>("Lumora/Block"));
        b->transform()->SetPosition(at);
        return b;
    }
    template <class T>
    static int Live(const BlockController& b) {
        int n = 0;
        // Inactive children count too, but parts already marked for destruction do not, since they
        // may still be in the hierarchy until the destruction is carried out.
        for (T* c : b.GetComponentsInChildren<T>(true)) n += !c->gameObject()->isDestroyPending();
        return n;
    }
    struct Counts {
        int fills, outlines, dots, spikes, rims, effectors, pivots, arrows;
        bool operator==(const Counts&) const = default;
    };
    static Counts Count(const BlockController& b) {
        int dots = 0;
        for (auto* s : b.GetComponentsInChildren<engine::SpriteRenderer>(true))
            dots += s->gameObject()->CompareTag("PolyDot") && !s->gameObject()->isDestroyPending();
        return {Live<Lumora::Game::ShapeMesh>(b),
                Live<Lumora::Game::LineMesher>(b),
                dots,
                Live<Lumora::Game::SpikeController>(b),
                Live<Lumora::Game::SpikeRoundController>(b),
                Live<Lumora::Game::EffectorController>(b),
                Live<Lumora::Game::PivotRotator>(b),
                b.arrow && !b.arrow->isDestroyPending() ? 1 : 0};
    }
};

TEST_F(BlockTest, ValidationTwiceChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(BlockController&)> set;
        Counts expected;
    };
    const Case cases[] = {
        {"polygon, one spiked edge, moving and turning",
         [](BlockController& b) {
             b.shape = ShapeType::Polygon;
             b.useMove = b.useRotation = true;
             b.SetPolyPoints({{-1, -1, 0}, {1, -1, 0}, {1.5f, 0.5f, 0}, {0, 1.2f, 0}, {-1.5f, 0.5f, 0}});
             // Spikes belong to an edge, so both its end points are flagged: points 0 and 1 give
             // one strip. They are set after SetPolyPoints, which supplies the points.
             b.shapeMesh->points[0].addSpikes = b.shapeMesh->points[1].addSpikes = true;
         },
         {1, 1, 5, 1, 0, 0, 0, 1}},
        {"circle with a spiked rim and an effector",
         [](BlockController& b) {
             b.shape = ShapeType::Circle;
             b.circleRadius = 1.5f;
             // On a circle the top setting makes the spiked rim: one SpikeRoundController and no
             // SpikeController.
             b.topSpikes.useSpikes = true;
             b.useEffector = true;
             b.effectorRadius = 3;
         },
         {1, 1, 0, 0, 1, 1, 0, 1}},
        {"box with two spiked sides on a pivot",
         [](BlockController& b) {
             b.boxSize = {3, 1};
             // Each spiked side of a box gets a SpikeController of its own, hence the 2; a box has
             // four dots and no fill mesh.
             b.topSpikes.useSpikes = b.leftSpikes.useSpikes = true;
             b.usePivotRotation = true;
             // Conflicts with the pivot, which needs a kinematic body; validation overrides it, as
             // the check after the second pass shows.
             b.isKinematic = false;
         },
         {0, 1, 4, 2, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockController* b = MakeBlock();
        c.set(*b);
        b->ValidateEntireBlock();
        Frames(1);
        const Counts once = Count(*b);
        EXPECT_EQ(once, c.expected);
        b->ValidateEntireBlock();
        Frames(1);
        // The second pass has to find the parts of the first: if it added them again, the counts
        // would double.
        EXPECT_EQ(Count(*b), once);
        if (b->usePivotRotation) {
            EXPECT_TRUE(b->rb2d()->isKinematic());  // forced, reached by the second pass
        }
        engine::Destroy(b->gameObject());
        Frames(1);
    }
}

TEST_F(BlockTest, APolygonTurnedIntoABoxDropsItsFillAndSwapsItsCollider) {
    BlockController* b = MakeBlock();
    b->shape = ShapeType::Polygon;
    b->SetPolyPoints({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}});
    b->shapeMesh->points[0].addSpikes = b->shapeMesh->points[1].addSpikes = true;
    b->ValidateEntireBlock();
    Frames(1);
    ASSERT_EQ(Live<Lumora::Game::ShapeMesh>(*b), 1);
    // The mesh draws the polygon's fill, so the block's own sprite is off; it returns with the box
    // below.
    EXPECT_FALSE(b->sr->enabled());
    EXPECT_TRUE(b->GetComponent<engine::PolygonCollider2D>());

    b->shape = ShapeType::Box;
    b->boxSize = {2, 1};
    b->ValidateEntireBlock();
    Frames(1);
    EXPECT_EQ(Live<Lumora::Game::ShapeMesh>(*b), 0);
    EXPECT_EQ(Live<Lumora::Game::SpikeController>(*b), 0);
    EXPECT_EQ(b->GetComponents<engine::Collider2D>().size(), 1u);
    ASSERT_TRUE(b->GetComponent<engine::BoxCollider2D>());
    EXPECT_EQ(b->GetComponent<engine::BoxCollider2D>()->size(), Vec2(2, 1));
    EXPECT_TRUE(b->sr->enabled());
}

TEST_F(BlockTest, TouchingBlocksLightInOneCallAndScoreOnce) {
    // Three boxes in a row, each overlapping the next by a hair: kinematic, with full contacts.
    std::vector<BlockController*> row;
    for (int i = 0; i < 3; ++i) {
        // Boxes 3 wide at steps of 2.98 overlap by 0.02, enough for contacts.
        BlockController* b = MakeBlock({2.98f * static_cast<float>(i), 0, 0});
        b->boxSize = {3, 1};
        b->ValidateEntireBlock();
        row.push_back(b);
    }
    std::vector<int> raised(3, 0);
    // Subscribed after validation, so what validation raises is not counted.
    for (int i = 0; i < 3; ++i)
        row[static_cast<size_t>(i)]->OnLitStateChanged.Add(
            [&raised, i] { ++raised[static_cast<size_t>(i)]; });
    Frames(3);  // a physics step: the contacts begin
    // The middle box touches both neighbours. Without these contacts the light has no path, so the
    // test stops here.
    ASSERT_EQ(row[1]->collisionStayBlocks.size(), 2u);

    row[0]->PlayerHit();
    for (BlockController* b : row) EXPECT_TRUE(b->IsLit());
    EXPECT_EQ(raised, std::vector<int>({2, 2, 2}));  // the flag change, then the look refresh
    auto& record = Record();
    // 30 for the block the player hit, 15 for each of the two the light reached.
    EXPECT_EQ(record.ingamePoints(), 30 + 15 + 15);
    EXPECT_EQ(row[0]->gameObject()->layer(), Lumora::Game::GameLayers::kSolidLit);

    // Lit again: nothing but the motion flag; no points.
    EXPECT_FALSE(row[1]->Collide(true));
    row[2]->PlayerHit();
    EXPECT_EQ(record.ingamePoints(), 60);
    EXPECT_EQ(raised, std::vector<int>({2, 2, 2}));
    // Each lighting took its own light-up effect from the pool, coloured like its block.
    int effects = 0;
    for (auto* fx : engine::FindObjectsOfType<Lumora::Game::GlimvaFX>()) {
        // Each effect hangs under the block it belongs to, which is how its colour is matched.
        auto* block = fx->transform()->parent()->GetComponent<BlockController>();
        ASSERT_TRUE(block);
        EXPECT_EQ(fx->ps->main.startColor.color, block->color);
        ++effects;
    }
    // Three, one for each lighting: the repeated calls on lit blocks took none.
    EXPECT_EQ(effects, 3);
}

// A level placed in a scene by its designer, with joints: A's joint points at B, C's at D. The
// game starts straight into it (no menu); lighting B lights A, lighting C leaves D dark.
TEST_F(BlockTest, AScenePlacedLevelWithJointsCarriesLightOneWay) {
    // The scene is built by this function when it is loaded, with the game manager created last,
    // when the level and its blocks are in place.
    engine::SceneManager::Register("LumoraJointTest", -1, [](engine::Scene&) {
        auto* levelGo = engine::GameObject::Create("PlacedLevel");
        auto* level = levelGo->AddComponent<Lumora::Game::GameLevel>();
        auto* start = engine::GameObject::Create("PlayerStart");
        start->transform()->SetParent(levelGo->transform(), false);
        start->transform()->SetLocalPosition({0, 3, 0});
        level->playerStart = start;
        auto* tmpl = engine::Prefabs::Load<BlockController>("Lumora/Block");
        auto make = [&](const char* name, float x, float y) {
            BlockController* b = engine::Instantiate(tmpl, levelGo->transform(), false);
            b->gameObject()->SetName(name);
            b->transform()->SetLocalPosition({x, y, 0});
            level->blocks.emplace_back(b);
            return b;
        };
        BlockController* a = make("A", 0, 0);
        BlockController* b = make("B", 6, 0);
        BlockController* c = make("C", 0, 5);
        BlockController* d = make("D", 6, 5);
        // The joint sits on A and names B as its connected body; light passes from the named body
        // to the joint's owner.
        a->gameObject()->AddComponent<engine::FixedJoint2D>()->SetConnectedBody(
            b->GetComponent<engine::Rigidbody2D>());
        c->gameObject()->AddComponent<engine::FixedJoint2D>()->SetConnectedBody(
            d->GetComponent<engine::Rigidbody2D>());
        engine::GameObject::Create("GameManager")->AddComponent<Lumora::Data::LumeqGameManager>();
    });
    engine::SceneManager::LoadScene("LumoraJointTest");
    Frames(2);
    ASSERT_TRUE(Level());
    EXPECT_EQ(Level()->gameObject()->name(), "PlacedLevel");
    EXPECT_TRUE(Player());
    ASSERT_EQ(Block("A")->connectedBlocks.size(), 1u);
    Block("B")->PlayerHit();
    EXPECT_TRUE(Block("A")->IsLit());
    Block("C")->PlayerHit();
    EXPECT_TRUE(Block("C")->IsLit());
    // C owns its joint, so lighting C does not reach D: the opposite direction to B and A.
    EXPECT_FALSE(Block("D")->IsLit());
}

}  // namespace
