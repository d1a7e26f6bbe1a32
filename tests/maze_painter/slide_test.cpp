// The ball's slide: swipe thresholds, keys, timing and the collision call, the order of events,
// blocked moves, painting in increasing order, the cover guard, and no input after the win.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/services.h"
#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/play/player.h"
#include "maze_painter/play/player_controller.h"
#include "maze_painter/play/tile_painter.h"
#include "maze_painter/play/world_manager.h"
#include "tests/maze_painter/maze_fixture.h"

namespace maze_tests {
namespace {

using kit::EDirection;
using namespace Rivulo;

// A corridor of six free cells with a branch up from its right end.
const std::vector<std::string> kCorridor = {
    "########",  //
    "######.#",  //
    "#......#",  //
    "########",
};

class SlideTest : public MazeTest {
  protected:
    // Pixels for a distance on the recogniser's inch scale.
    static float Inches(float inches) {
        return inches / 24.5f * static_cast<float>(engine::Screen::height());
    }
    void Drag(float inches, bool release) {
        const engine::Vec2 from{500, 800};
        engine::Input::InjectTouchDown(0, from);
        Frames(1);
        engine::Input::InjectTouchMove(0, from + engine::Vec2(Inches(inches), 0));
        Frames(1);
        if (release) engine::Input::InjectTouchUp(0, from + engine::Vec2(Inches(inches), 0));
    }
};

TEST_F(SlideTest, SwipeThresholdsWhileHeldAndAtRelease) {
    struct Case {
        float inches;
        bool release;
        int framesAfter;
        bool moves;
    } cases[] = {
        {1.2f, false, 3, false},  // held below 1.5: nothing yet
        {1.2f, true, 2, true},    // released past 1.0: moves once the end is reported
        {0.8f, true, 3, false},   // released below 1.0: nothing
        {1.6f, false, 1, true},   // past 1.5 while held: moves before the finger lifts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inches);
        PlayArt(kCorridor);
        Tile* start = Ball()->CurrentTile();
        ASSERT_EQ(start, TileAt(1, 1));
        Drag(c.inches, c.release);
        Frames(c.framesAfter);
        EXPECT_EQ(Controller()->IsMoving() || Ball()->CurrentTile() != start, c.moves);
        engine::Input::InjectTouchUp(0, {0, 0});
        Frames(2);
    }
}

TEST_F(SlideTest, FiveCellsLastTheirDistanceOverTheSpeed) {
    PlayArt(kCorridor);
    double started = -1, collided = -1, ended = -1;
    Controller()->onPlayerMovementStartedEvent.AddListener(
        [&](Tile*, Tile*, EDirection) { started = engine::Time::timeAsDouble(); });
    Controller()->collisionEvent.AddListener([&] { collided = engine::Time::timeAsDouble(); });
    Controller()->onPlayerMovementEndedEvent.AddListener(
        [&](Tile*, Tile*) { ended = engine::Time::timeAsDouble(); });
    Slide(EDirection::Right);
    EXPECT_EQ(Ball()->CurrentTile(), TileAt(6, 1));
    const double frame = 1.0 / 60.0;
    EXPECT_NEAR(ended - started, 4.95 / 25.0, frame);
    EXPECT_NEAR(collided - started, 4.95 / 25.0 * 0.835, frame);
    EXPECT_LT(collided, ended);
    // The ball arrives exactly on the end cell, never beyond it.
    EXPECT_EQ(Ball()->transform()->position(), TileAt(6, 1)->transform()->position());
}

TEST_F(SlideTest, EventOrderOfASlide) {
    PlayArt(kCorridor);
    std::vector<std::string> order;
    Controller()->movementStartedEvent.AddListener([&] { order.push_back("first move"); });
    Controller()->onPlayerMovementStartedEvent.AddListener([&](Tile* s, Tile* e, EDirection d) {
        order.push_back("start " + s->name() + " -> " + e->name() + " " +
                        std::to_string(static_cast<int>(d)));
    });
    for (int x = 2; x <= 6; ++x)
        TileAt(x, 1)->OnPaintedEvent.AddListener([&, x] { order.push_back("painted " + std::to_string(x)); });
    Controller()->collisionEvent.AddListener([&] { order.push_back("collision"); });
    Controller()->onPlayerMovementEndedEvent.AddListener([&](Tile*, Tile* e) {
        order.push_back(std::string("end ") + (Controller()->IsMoving() ? "moving" : "idle") + " " +
                        (Ball()->CurrentTile() == e ? "arrived" : "not arrived"));
    });
    Slide(EDirection::Right);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], "first move");
    EXPECT_EQ(order[1], "start Tile x= 1 y= 1 -> Tile x= 6 y= 1 2");
    EXPECT_EQ(order.back(), "end idle arrived");
    // Cells paint in increasing x while the ball rolls, all of them by the end.
    std::vector<std::string> painted;
    for (const std::string& s : order) {
        if (s.rfind("painted", 0) == 0) painted.push_back(s);
    }
    EXPECT_EQ(painted,
              (std::vector<std::string>{"painted 2", "painted 3", "painted 4", "painted 5", "painted 6"}));
    // The light tap at arrival went to the device.
    EXPECT_GE(engine::platform::CountCalls("android", "performHapticFeedback"), 1);
}

TEST_F(SlideTest, ALeftSlideCoversFromTheLeftmostReachedCellTowardTheStart) {
    PlayArt(kCorridor);
    Slide(EDirection::Right);
    std::vector<int> covered;
    for (int x = 1; x <= 6; ++x) TileAt(x, 1)->OnCoveredByPlayerEvent.Add([&, x] { covered.push_back(x); });
    Seconds(0.5);  // past the cover guard
    Controller()->MoveDirection(EDirection::Left);
    int steps = 0;
    while (Controller()->IsMoving() && steps++ < 60) Frames(1);
    // The first step covers from the reached cell up to the start, in increasing x; later steps add
    // the newly reached cells (the guard drops the repeats), and every cell is covered.
    ASSERT_FALSE(covered.empty());
    EXPECT_LT(covered.front(), 6);
    size_t i = 1;
    for (; i < covered.size() && covered[i - 1] != 6; ++i) EXPECT_EQ(covered[i], covered[i - 1] + 1);
    EXPECT_EQ(covered[i - 1], 6);
    for (int x = 1; x <= 6; ++x) EXPECT_NE(std::find(covered.begin(), covered.end(), x), covered.end()) << x;
}

TEST_F(SlideTest, BlockedMovesAndTheFirstMoveLatch) {
    PlayArt(kCorridor);
    int first = 0, starts = 0;
    Controller()->movementStartedEvent.AddListener([&] { ++first; });
    Controller()->onPlayerMovementStartedEvent.AddListener([&](Tile*, Tile*, EDirection) { ++starts; });
    // Into a wall: the latch fires, nothing else.
    Controller()->MoveDirection(EDirection::Up);
    Controller()->MoveDirection(EDirection::Left);
    EXPECT_FALSE(Controller()->IsMoving());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(starts, 0);
    Slide(EDirection::Right);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(starts, 1);
    // A request while moving is dropped.
    Controller()->MoveDirection(EDirection::Left);
    Controller()->MoveDirection(EDirection::Right);
    EXPECT_EQ(starts, 2);
}

TEST_F(SlideTest, KeysInOrderWithALaterKeyMovingWhenAnEarlierOneIsBlocked) {
    PlayArt(kCorridor);
    // Up is blocked above the start cell: Up and Right held together slide right in that frame.
    engine::Input::InjectKey(engine::KeyCode::UpArrow, true);
    engine::Input::InjectKey(engine::KeyCode::D, true);
    Frames(1);
    EXPECT_TRUE(Controller()->IsMoving());
    EXPECT_EQ(Controller()->MovementDirection(), EDirection::Right);
    // Held keys start the next slide in the first frame after the previous one ends: up the branch.
    for (int i = 0; i < 30 && !(Ball()->CurrentTile() == TileAt(6, 2)); ++i) Frames(1);
    EXPECT_EQ(Ball()->CurrentTile(), TileAt(6, 2));
    engine::Input::InjectKey(engine::KeyCode::UpArrow, false);
    engine::Input::InjectKey(engine::KeyCode::D, false);
    Frames(1);
}

TEST_F(SlideTest, NoInputAfterTheWin) {
    PlayArt({"#####", "#...#", "#.#.#", "#####"});
    World()->WinGame();
    Controller()->MoveDirection(EDirection::Right);
    engine::Input::InjectKey(engine::KeyCode::RightArrow, true);
    Frames(3);
    EXPECT_FALSE(Controller()->IsMoving());
    EXPECT_EQ(Ball()->CurrentTile(), TileAt(1, 1));
    engine::Input::InjectKey(engine::KeyCode::RightArrow, false);
}

TEST_F(SlideTest, TheCoverGuardThinsRepeatsButNeverRepaints) {
    PlayArt(kCorridor);
    Tile* t = TileAt(3, 1);
    int covered = 0, painted = 0;
    t->OnCoveredByPlayerEvent.Add([&] { ++covered; });
    t->OnPaintedEvent.AddListener([&] { ++painted; });
    t->CoverByPlayer(false);
    Seconds(0.1);
    t->CoverByPlayer(false);
    EXPECT_EQ(covered, 1);
    Seconds(0.25);
    t->CoverByPlayer(false);
    t->CoverByPlayer(true);
    EXPECT_EQ(covered, 3);
    EXPECT_EQ(painted, 1);
    // Late listeners of a fired latch run at once.
    t->OnPaintedEvent.AddListener([&] { ++painted; });
    EXPECT_EQ(painted, 2);
    EXPECT_THROW(TileAt(0, 0)->CoverByPlayer(true), std::logic_error);
}

TEST_F(SlideTest, AFirstCoverPaintsEvenInTheFirstMomentsAfterStartUp) {
    // Real time starts at 0, so "0.3 s since the last cover" would hold every cell back for the first
    // 0.3 s if the guard started from 0; a skip right after start-up still paints the field.
    PlayArt({"#####", "#...#", "#.#.#", "#####"});
    ASSERT_LT(engine::Time::realtimeSinceStartup(), Tile::kCoverGuardSeconds);
    World()->WinGame();
    EXPECT_EQ(PaintedCount(), FreeCount());
}

TEST_F(SlideTest, NeighboursAndDirections) {
    PlayArt(kCorridor);
    Tile* t = TileAt(3, 1);
    EXPECT_EQ(t->LeftCell(), TileAt(2, 1));
    EXPECT_EQ(t->RightUpCell(), TileAt(4, 2));
    EXPECT_EQ(TileAt(0, 0)->LeftDownCell(), nullptr);
    EXPECT_TRUE(t->IsNeigbourh(TileAt(3, 2)));
    EXPECT_FALSE(t->IsNeigbourh(TileAt(4, 2)));
    EXPECT_EQ(t->GetDirection(TileAt(1, 3)), EDirection::Left);
    EXPECT_EQ(t->GetDirection(TileAt(3, 3)), EDirection::Up);
    EXPECT_EQ(t->GetDirection(nullptr), EDirection::None);
    EXPECT_TRUE(log.Contains(Tile::kNoOtherCell));
    EXPECT_THROW(t->GetDirection(t), std::invalid_argument);
    EXPECT_EQ(Tile::GetDirectionVector(EDirection::Down), engine::Vec3(0, -1, 0));
    EXPECT_EQ(Tile::GetDirectionVector(EDirection::None), engine::Vec3(0, 0, 0));
    EXPECT_EQ(TileAt(1, 1)->GetLastFreeTile(EDirection::Right), TileAt(6, 1));
    EXPECT_EQ(TileAt(6, 1)->GetLastFreeTile(EDirection::Up), TileAt(6, 2));
    EXPECT_EQ(TileAt(1, 1)->GetLastFreeTile(EDirection::Down), TileAt(1, 1));
}

}  // namespace
}  // namespace maze_tests
