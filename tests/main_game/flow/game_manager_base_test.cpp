/*
 * Tests when the game manager writes the records to disk and when it reads them. Losing focus or
 * pausing saves at once, while a queued save waits until PopUpSaveCheck finds no animation,
 * in-game panel or popup in the way. The tests judge by whether the files exist, so they delete
 * them before each step.
 */
#include "main_game/flow/game_manager_base.h"

#include <functional>

#include "tests/main_game/lumora_fixture.h"

using Lumora::Data::GameData;
using Lumora::Data::PlayerData;
using lumora_testing::LumoraTest;

namespace {

// A manager whose canvas state the test sets.
class TestGameManager : public Lumora::Data::GameManagerBase<TestGameManager> {
    ENGINE_COMPONENT(TestGameManager, "Lumora.Tests.TestGameManager")

  public:
    // The base class asks for the canvas state through the two overrides below; these fields let a
    // test set the answers without a real canvas.
    int animations = 0;
    bool inGamePanel = false;

  protected:
    int CanvasAnimationCount() const override { return animations; }
    bool isInGamePanelActive() const override { return inGamePanel; }
};

}  // namespace

TEST_F(LumoraTest, PauseAndFocusLossWriteBothRecords) {
    // The result is not needed, but the manager must exist to receive the events.
    TestGameManager::Instance();
    struct Step {
        const char* name;
        std::function<void()> send;
        bool writes;
    };
    const Step steps[] = {
        {"resume", [] { engine::Engine::Get().SendApplicationPause(false); }, false},
        {"focus gained", [] { engine::Engine::Get().SendApplicationFocus(true); }, false},
        {"pause", [] { engine::Engine::Get().SendApplicationPause(true); }, true},
        {"focus lost", [] { engine::Engine::Get().SendApplicationFocus(false); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        engine::files::Delete(PlayerData::filePath());
        engine::files::Delete(GameData::savedBuildingsFilePath());
        s.send();
        EXPECT_EQ(engine::files::Exists(PlayerData::filePath()), s.writes);
        EXPECT_EQ(engine::files::Exists(GameData::savedBuildingsFilePath()), s.writes);
    }
}

TEST_F(LumoraTest, WakingReadsTheStoredRecordBeforeAnySave) {
    // The file has to be in place before the manager is created. If waking did not read it, the
    // save on pause would replace the stored 0 with whatever the record held, and the value would
    // be lost after Restart().
    WriteFile("/userData.dat", engine::text::Base64Encode(R"({"values":{"SoundEnabled":0}})"));
    TestGameManager::Instance();
    engine::Engine::Get().SendApplicationPause(true);
    Restart();
    EXPECT_FALSE(Record().soundEnabled());
}

TEST_F(LumoraTest, QueuedSaveWaitsForTheMenus) {
    TestGameManager* m = TestGameManager::Instance();
    auto* popupObj = engine::GameObject::Create("GameEnded");
    struct Case {
        const char* name;
        int animations;
        bool inGame;
        bool popupActive;
        bool writes;
    };
    // Each of the first three rows raises one obstacle alone, so each is shown to hold back the
    // save by itself.
    const Case cases[] = {
        {"animation running", 1, false, false, false},
        {"in-game panel shown", 0, true, false, false},
        {"game-ended popup shown", 0, false, true, false},
        {"menus", 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::files::Delete(PlayerData::filePath());
        Record().SetIngamePoints(5);
        // Changing the points only queues a save; without this the cases that expect no file would
        // prove nothing.
        ASSERT_TRUE(Record().saveQueued);
        m->animations = c.animations;
        m->inGamePanel = c.inGame;
        popupObj->SetActive(c.popupActive);
        m->PopUpSaveCheck(popupObj->transform());
        EXPECT_EQ(engine::files::Exists(PlayerData::filePath()), c.writes);
        EXPECT_EQ(Record().saveQueued, !c.writes);
        // A blocked case leaves its save queued, and lowering the flag makes the next case queue
        // its own.
        Record().saveQueued = false;
    }
    // Nothing queued: nothing written.
    engine::files::Delete(PlayerData::filePath());
    // The manager still has the state of the "menus" row, so the empty queue alone prevents the
    // write, here with a null popup.
    m->PopUpSaveCheck(nullptr);
    EXPECT_FALSE(engine::files::Exists(PlayerData::filePath()));
}
