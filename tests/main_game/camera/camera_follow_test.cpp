// The plain follow camera: its target, the nearest unlit block and the last lit block touched.
#include <gtest/gtest.h>

#include <algorithm>

#include "main_game/blocks/block_controller.h"
#include "main_game/camera/camera_followers.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using Lumora::Game::BlockController;
using Lumora::Game::CameraFollow;

// Builds blocks and follow cameras by hand, so that most tests need no running level and can
// choose exact distances.
class CameraFollowTest : public lumora_testing::PlayTest {
  protected:
    static BlockController* MakeBlock(Vec3 at) {
        auto* b = engine::Instantiate(engine::Prefabs::Load<BlockController>("Lumora/Block"));
        b->transform()->SetPosition(at);
        return b;
    }
    // A follow camera on its own object at `at`, following `target`; built inactive so its wake
    // sees the target.
    static CameraFollow* MakeFollow(engine::GameObject* target, Vec3 at) {
        auto* go = engine::GameObject::Create("Follow");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* f = go->AddComponent<CameraFollow>();
        f->target = target;
        go->SetActive(true);
        return f;
    }
    // Compares whole lines, so the number of unlit blocks in the message is checked along with how
    // often it was logged.
    int CountLines(const std::string& text) const {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                              [&](const engine::LogLine& l) { return l.text == text; }));
    }
};

// From the target at (1, 1) the distances are 8 to `far`, 3 to `right` and `left`, and 1 to the
// lit block, which must be passed over. Lighting the winner each time brings up the next nearest.
TEST_F(CameraFollowTest, NearestUnlitBlockWinsAndTheFirstFoundWinsATie) {
    auto* target = engine::GameObject::Create("target");
    target->transform()->SetPosition(Vec3(1, 1, 0));
    auto* far = MakeBlock(Vec3(1, 9, 0));
    auto* right = MakeBlock(Vec3(4, 1, 0));  // found before `left`, at the same distance
    auto* left = MakeBlock(Vec3(-2, 1, 0));
    auto* nearLit = MakeBlock(Vec3(1, 2, 0));
    nearLit->DebugSetLit();
    Frames(1);
    auto* f = MakeFollow(target, Vec3(0, 0, -10));

    // An equal distance must not replace the block already found.
    EXPECT_EQ(f->GetNextTarget(), right);
    EXPECT_EQ(CountLines("CameraFollow: 4 unlit blocks"), 0);
    // One line for one call: waking the camera has not searched by itself.
    EXPECT_EQ(CountLines("CameraFollow: 3 unlit blocks"), 1);
    right->DebugSetLit();
    EXPECT_EQ(f->GetNextTarget(), left);
    left->DebugSetLit();
    EXPECT_EQ(f->GetNextTarget(), far);
    // Without a target the distance runs from the origin.
    f->target = nullptr;
    EXPECT_EQ(f->GetNextTarget(), far);
}

TEST_F(CameraFollowTest, FirstFrameCentresOnTheRectangleThenClosesOnePercentPerFrame) {
    auto* target = engine::GameObject::Create("target");
    target->transform()->SetPosition(Vec3(2, 0, 0));
    auto* block = MakeBlock(Vec3(6, 4, 0));
    Frames(1);
    auto* f = MakeFollow(target, Vec3(0, 0, -10));
    Frames(1);
    EXPECT_EQ(f->nextBlock.Get(), block);
    Rect r = f->GetRect();
    // Spanned by the target at (2, 0) and the block at (6, 4).
    EXPECT_EQ(r, Rect::MinMaxRect(2, 0, 6, 4));
    Vec3 p = f->transform()->position();
    // The first frame puts it on the centre (4, 2); its late step finds no gap there.
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_EQ(p.z, -10);

    target->transform()->SetPosition(Vec3(-94, 0, 0));  // the centre moves to (-44, 2)
    Frames(1);
    // The gap is now 48, so one frame moves the camera 0.48, from 4 to 3.52.
    EXPECT_NEAR(f->transform()->position().x, 4 + (-44 - 4) * 0.01f, 1e-3);
    Frames(9);
    // One frame plus these nine make ten, each leaving 99 % of the gap: 48 * 0.904 = 43.4, which
    // puts x near -0.59.
    EXPECT_NEAR(f->transform()->position().x, -44 + 48 * std::pow(0.99f, 10.0f), 1e-3);
    // The rectangle still spans 0 to 4 in height, so y has no gap to close.
    EXPECT_NEAR(f->transform()->position().y, 2, 1e-4);
    EXPECT_EQ(f->transform()->position().z, -10);
}

// Walks through what the rectangle is made from: target and next unlit block, then target and last
// touched block, then the target alone.
TEST_F(CameraFollowTest, TouchingKeepsOnlyLitBlocksAndWithNothingUnlitFramesTargetAndLastTouched) {
    auto* target = engine::GameObject::Create("target");
    auto* a = MakeBlock(Vec3(5, 0, 0));
    auto* b = MakeBlock(Vec3(0, -3, 0));
    Frames(1);
    auto* f = MakeFollow(target, Vec3(0, 0, -10));
    Frames(1);
    // The target is at the origin, so `b` at distance 3 beats `a` at distance 5.
    ASSERT_EQ(f->nextBlock.Get(), b);

    f->PlayerTouched(a);  // unlit: not kept as touched, the next block is looked up again
    EXPECT_FALSE(f->lastTouched);
    EXPECT_EQ(f->nextBlock.Get(), b);

    a->DebugSetLit();
    b->DebugSetLit();
    // Both are lit before this call, so `a` is kept as touched and the search it starts finds
    // nothing.
    f->PlayerTouched(a);
    EXPECT_EQ(f->lastTouched.Get(), a);
    EXPECT_FALSE(f->nextBlock);
    EXPECT_EQ(CountLines("CameraFollow: 0 unlit blocks"), 1);
    target->transform()->SetPosition(Vec3(-1, 2, 0));
    // Target (-1, 2) and touched block (5, 0) are opposite corners.
    EXPECT_EQ(f->GetRect(), Rect::MinMaxRect(-1, 0, 5, 2));
    f->lastTouched = nullptr;
    // With neither block left, the rectangle shrinks to zero size at the target.
    EXPECT_EQ(f->GetRect(), Rect(Vec2(-1, 2), Vec2(0, 0)));
}

// The level must be running before either follower is made, since both look for its figure.
TEST_F(CameraFollowTest, WithoutATargetItAndTheEasingFollowerTakeTheFigure) {
    UseLevelTexts({lumora_testing::LevelJson(3, 4, {lumora_testing::BoxJson("b", 3, 0, 4, 1)})});
    LoadGame();
    Start(0);
    ASSERT_NE(Player(), nullptr);
    auto* f = MakeFollow(nullptr, Vec3(0, 0, -10));
    // No frame has run since the camera was made, so its wake has already found the figure.
    EXPECT_EQ(f->target.Get(), Player()->gameObject());
    // The easing follower does the same at its first frame and snaps onto the figure.
    auto* ease = engine::GameObject::Create("ease");
    ease->transform()->SetPosition(Vec3(-20, -20, 4));
    auto* ft = ease->AddComponent<Lumora::Game::FollowTarget>();
    Frames(1);
    EXPECT_EQ(ft->target.Get(), Player()->gameObject());
    const Vec3 at = Player()->transform()->position();
    // The tolerance leaves room for the figure to move within that same frame.
    EXPECT_NEAR(ease->transform()->position().x, at.x, 0.2f);
    EXPECT_NEAR(ease->transform()->position().y, at.y, 0.2f);
    // Snapping leaves the follower's own depth alone.
    EXPECT_EQ(ease->transform()->position().z, 4);
}

// Needs no engine objects, as the function works on plain values. A point inside changes nothing;
// for (-1, 5) the left and top borders move out while the right and bottom stay.
TEST(CameraFollowRect, AddPointToRectGrowsToThePoint) {
    const Rect area = Rect::MinMaxRect(0, 0, 2, 2);
    EXPECT_EQ(CameraFollow::AddPointToRect(area, Vec2(1, 1)), area);
    EXPECT_EQ(CameraFollow::AddPointToRect(area, Vec2(-1, 5)), Rect::MinMaxRect(-1, 0, 2, 5));
    EXPECT_EQ(CameraFollow::AddPointToRect(area, Vec2(3, -4)), Rect::MinMaxRect(0, -4, 3, 2));
}

}  // namespace
