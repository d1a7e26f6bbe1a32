// Building a level: the level records, regular and random builds, the revive point, progress,
// the camera and the field of view.
#include <gtest/gtest.h>

#include "bottle/scenes/room_templates.h"
#include "tests/bottle/bottle_fixture.h"

namespace bottle_tests {
namespace {

using Bootle::RandomLevel;
using Bootle::RoomDef;
using Bootle::WorldControl;
namespace RandomLevelsData = Bootle::RandomLevelsData;

// Reduces the records to their bare index lists, so that one EXPECT_EQ can compare a whole parse
// and print both sides when it fails.
std::vector<std::vector<int>> Rooms(const std::vector<RandomLevel>& levels) {
    std::vector<std::vector<int>> out;
    for (const auto& l : levels) out.push_back(l.roomsIndexes);
    return out;
}

TEST_F(BottleTest, LevelLinesSkipBlanksAndStopAtAMalformedLineKeepingTheRest) {
    // Neither the empty line nor the one holding just spaces and a carriage return adds a record,
    // but an empty room list does, so four lines give two records.
    EXPECT_EQ(Rooms(RandomLevelsData::Parse("{\"roomsIndexes\":[3,7,12]}\n\n  \r\n{\"roomsIndexes\":[]}\n")),
              (std::vector<std::vector<int>>{{3, 7, 12}, {}}));
    // Five ways to be malformed: an array instead of an object, a string among the indexes, the
    // key missing, broken JSON and a fractional index.
    for (const char* bad :
         {"[1,2]", "{\"roomsIndexes\":[1,\"a\"]}", "{\"rooms\":[1]}", "{oops", "{\"roomsIndexes\":[1.5]}"}) {
        // Cleared on each pass, so the count of 1 below belongs to this bad line alone.
        log.Clear();
        const auto levels = RandomLevelsData::Parse(std::string("{\"roomsIndexes\":[1]}\n\n") + bad +
                                                    "\n{\"roomsIndexes\":[2]}");
        // The valid record after the bad line is dropped too. A level finds its record by
        // position, so skipping just the bad line would shift later levels onto the wrong records.
        EXPECT_EQ(Rooms(levels), (std::vector<std::vector<int>>{{1}})) << bad;
        EXPECT_EQ(log.Count("RandomLevels line 3 is not a room list"), 1) << bad;
    }
    // The second record has an empty list, which must survive saving and not turn into a blank
    // line that Parse would skip.
    const std::vector<RandomLevel> levels{{{3, 7}}, {{}}};
    EXPECT_EQ(Rooms(RandomLevelsData::Parse(RandomLevelsData::Save(levels))), Rooms(levels));
}

TEST_F(BottleTest, ARegularLevelIsEmptyRoomHandMadeRoomEmptyRoomWithTheFinishAndTitle) {
    LoadGame(0);
    const auto& rooms = world()->Rooms();
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(world()->CurrentSceneType(), WorldControl::SceneType::Regular);
    EXPECT_EQ(rooms[1]->gameObject()->name(), "OneHop");
    // Of these two rooms only the closing one shows its spawn point object; the hand-made room's
    // is switched off, yet its position is still used for the checkpoint below.
    EXPECT_FALSE(rooms[1]->spawnPoint->gameObject()->activeSelf());
    EXPECT_TRUE(rooms[2]->spawnPoint->gameObject()->activeSelf());
    // Rooms chain end to start.
    EXPECT_NEAR(rooms[1]->StartPointLocalPos().x + rooms[1]->transform()->position().x,
                rooms[0]->EndPointPos().x, 1e-4);
    // No start offset is added here, unlike in the check above: the closing room's own origin
    // lands on the end of the room before it.
    EXPECT_NEAR(rooms[2]->transform()->position().x, rooms[1]->EndPointPos().x, 1e-4);
    // A fresh level's checkpoint lies in the hand-made room at index 1, not in the empty room that
    // leads up to it.
    EXPECT_EQ(world()->LastCheckpoint(), rooms[1]->SpawnPointPos());
    EXPECT_TRUE(rooms[1]->GetComponentInChildren<Bootle::FinishTrigger>());
    EXPECT_TRUE(rooms[1]->checkpoint);  // made while the room woke
    ASSERT_TRUE(world()->Title());
    EXPECT_NEAR(world()->Title()->position().x, rooms[1]->SpawnPointPos().x + 1, 1e-4);
}

TEST_F(BottleTest, ARandomLevelTakesItsRecordsRoomsAndAFinishRoomWhenTheLastHasNoFinish) {
    // Level 5's record: rooms 2 and 3 of the pool, neither with a finish.
    LoadGame(5);
    EXPECT_EQ(world()->CurrentSceneType(), WorldControl::SceneType::Random);
    const auto& rooms = world()->Rooms();
    // One leading room, two from the record, the added finish room and the closing empty room: 1 +
    // 2 + 1 + 1 = 5.
    ASSERT_EQ(rooms.size(), 5u);
    EXPECT_EQ(rooms[1]->gameObject()->name(), "Shelves");
    EXPECT_EQ(rooms[2]->gameObject()->name(), "Cleaner");
    EXPECT_EQ(rooms[3]->gameObject()->name(), "FinishRoom");
    EXPECT_TRUE(rooms[3]->GetComponentInChildren<Bootle::FinishTrigger>());
    EXPECT_EQ(rooms[4]->gameObject()->name(), "Empty");
    EXPECT_EQ(world()->RandomLevelsCount(), 13);
}

TEST_F(BottleTest, LevelsPastTheRecordsAndRecordsWithoutRoomsStillBuild) {
    LoadGame(40);  // past the last record: the last level
    EXPECT_EQ(world()->Rooms()[1]->gameObject()->name(), "Cleaner");
    // Four filler records put the two of interest at positions 4 and 5. Record 4 mixes one valid
    // index with one too high and one negative; record 5 has no valid index at all.
    world()->randomLevels = RandomLevelsData::Parse(
        "{\"roomsIndexes\":[0]}\n{\"roomsIndexes\":[0]}\n"
        "{\"roomsIndexes\":[0]}\n{\"roomsIndexes\":[0]}\n"
        "{\"roomsIndexes\":[1,99,-1]}\n{\"roomsIndexes\":[99]}");
    data().CurrentLevel = 4;
    world()->SetupScene();
    // With 99 and -1 skipped, the leading room, Cooler, a finish room and the closing room remain.
    ASSERT_EQ(world()->Rooms().size(), 4u);
    EXPECT_EQ(world()->Rooms()[1]->gameObject()->name(), "Cooler");
    EXPECT_EQ(log.Count("Level record 4: room 99 is not in the pool; skipped"), 1);
    EXPECT_EQ(log.Count("Level record 4: room -1 is not in the pool; skipped"), 1);
    data().CurrentLevel = 5;
    world()->SetupScene();
    EXPECT_EQ(log.Count("Level record 5 has no room of the pool; built from the last hand-made room"), 1);
    EXPECT_EQ(world()->Rooms()[1]->gameObject()->name(), "Carrier");
    // The fallback also changes the scene type, so a level without usable rooms counts as regular.
    EXPECT_EQ(world()->CurrentSceneType(), WorldControl::SceneType::Regular);
}

TEST_F(BottleTest, TheRevivePointIsTheLastSavePointStrictlyBehindTheBottle) {
    LoadGame(0);
    RoomDef* room = world()->Rooms()[1].Get();
    const float save = room->savePoints[0]->position().x;
    // The table is filled before the first revive, so the LastCheckpoint in its third row is the
    // one the fresh build set, not one left behind by an earlier case.
    struct Case {
        float x;
        engine::Vec3 expected;
    } cases[] = {{save + 1, room->savePoints[0]->position()},
                 {save, room->SpawnPointPos()},                                 // exactly at it: not behind
                 {room->SpawnPointPos().x - 0.5f, world()->LastCheckpoint()}};  // no room behind
    for (const Case& c : cases) {
        // ReviveLevel picks the point from where the bottle is now, so the bottle must be moved
        // first.
        bottle()->transform()->SetPosition({c.x, 1, 0});
        world()->ReviveLevel();
        EXPECT_EQ(world()->LastCheckpoint(), c.expected) << c.x;
    }
    // Level 5 ends in the finish room, which has no save point: its spawn point.
    data().CurrentLevel = 5;
    world()->SetupScene();
    // Looked up again after SetupScene, because the pointer taken above belongs to the rooms of
    // level 0.
    RoomDef* finish = world()->Rooms()[3].Get();
    ASSERT_EQ(finish->gameObject()->name(), "FinishRoom");
    const engine::Vec3 finishSpawn = finish->SpawnPointPos();
    bottle()->transform()->SetPosition({finishSpawn.x + 0.5f, 1, 0});
    world()->ReviveLevel();
    EXPECT_EQ(world()->LastCheckpoint(), finishSpawn);
    // Level 7 starts in a room where no revive may happen: the level's spawn point.
    data().CurrentLevel = 7;
    world()->SetupScene();
    // Read straight after the build, while the checkpoint is still the level's spawn point; the
    // revive below must leave it unchanged.
    const engine::Vec3 levelSpawn = world()->LastCheckpoint();
    bottle()->transform()->SetPosition({levelSpawn.x + 2, 1, 0});
    world()->ReviveLevel();
    EXPECT_EQ(world()->LastCheckpoint(), levelSpawn);
}

TEST_F(BottleTest, ProgressRunsFromTheSpawnToTheEndOfTheLastRoomAndNothingToTravelIsComplete) {
    LoadGame(0);
    Bootle::LevelProgressControl p;
    p.Init();
    const auto& rooms = world()->Rooms();
    // The distance starts at the spawn point, not at the room's start, and stops at the end of the
    // hand-made room; the closing empty room is not counted.
    EXPECT_NEAR(p.DistanceRequired, rooms[1]->EndPointPos().x - rooms[1]->SpawnPointPos().x, 1e-4);
    p.UpdateDistance(p.DistanceRequired * 0.5f);
    EXPECT_NEAR(p.CurrentProgressNormalized, 0.5f, 1e-4);
    // Progress is clamped at both ends: below the start it stays 0, and far past the end it stays
    // 1.
    p.UpdateDistance(-1);
    EXPECT_FLOAT_EQ(p.CurrentProgressNormalized, 0);
    p.UpdateDistance(100);
    EXPECT_FLOAT_EQ(p.CurrentProgressNormalized, 1);
    // Dividing here would be 0 / 0, which is NaN, so a zero distance has to be handled as a case
    // of its own.
    p.DistanceRequired = 0;
    p.UpdateDistance(0);
    EXPECT_FLOAT_EQ(p.CurrentProgressNormalized, 1);
}

TEST_F(BottleTest, TheCameraFollowsForwardOnlyAndAlignsOnARevive) {
    LoadGame(0);
    auto* camera = Bootle::CameraFollow::Instance.Get();
    ASSERT_TRUE(camera);
    const float offset = camera->offset.x;
    const float spawn = bottle()->transform()->position().x;
    EXPECT_NEAR(camera->transform()->position().x, spawn - offset, 1e-3);
    bottle()->transform()->SetPosition({spawn + 3, 1, 0});
    Frames(1);
    EXPECT_NEAR(camera->transform()->position().x, spawn + 3 - offset, 0.1f);
    bottle()->transform()->SetPosition({spawn + 1, 1, 0});
    Frames(1);
    EXPECT_NEAR(camera->transform()->position().x, spawn + 3 - offset, 0.1f);  // never back
    camera->Align();                                                           // a revive may move it back
    // The expected x is the bottle's own, with no offset taken off as in the checks above.
    EXPECT_NEAR(camera->transform()->position().x, spawn + 1, 0.1f);
}

TEST_F(BottleTest, TheFieldOfViewKeepsThePortraitWidthButNeverLessThan60) {
    LoadGame(0);
    Bootle::CameraFovAdjuster* fov = engine::FindFirstObjectOfType<Bootle::CameraFovAdjuster>();
    ASSERT_TRUE(fov);
    EXPECT_NEAR(fov->FovFor(1080, 1920), 60, 1e-3);
    // Keeping the width scales the tangent of the half angle by the height: tan(30°) * 2340 / 1920
    // = 0.7036, whose angle is 35.13°, doubled 70.26°.
    EXPECT_NEAR(fov->FovFor(1080, 2340), 70.26f, 0.05f);
    // In landscape the same rule would give only about 20.7°, so the lower limit of 60 applies.
    EXPECT_NEAR(fov->FovFor(1920, 1080), 60, 1e-3);
}

}  // namespace
}  // namespace bottle_tests

namespace bottle_tests {
namespace {

TEST_F(BottleTest, EveryShippedLevelBuildsWithoutAnErrorAndEndsInAFinish) {
    LoadGame(0);
    for (int level = 0; level < world()->RandomLevelsCount(); ++level) {
        data().CurrentLevel = level;
        world()->SetupScene();
        Frames(3);  // the props wake, start and move
        int finishes = 0;
        for (const auto& room : world()->Rooms())
            if (room && room->GetComponentInChildren<Bootle::FinishTrigger>()) ++finishes;
        // Exactly one is required: none would leave the level without an end, and two would mean a
        // finish room was added after a room that already had one.
        EXPECT_EQ(finishes, 1) << level;
    }
    // The log is not cleared between levels, so this single check covers the whole loop but does
    // not tell which level failed.
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
}  // namespace bottle_tests
