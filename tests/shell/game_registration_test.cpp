// What the folders' registrations give the app: scenes, stubs for the rest, and stored keys the
// feed refuses.
#include "shell/game_registration.h"

#include <gtest/gtest.h>

#include "shell/feed.h"
#include "shell/main_all.h"
#include "tests/shell/shell_fixture.h"

using shell::MainAll;
using shell_tests::ShellTest;

namespace {
class RegistrationTest : public ShellTest {};
}  // namespace

TEST_F(RegistrationTest, TheAppsRegistrationsProtectTheKeysTheyStore) {
    struct Case {
        const char* name;
        bool acceptable;
    } cases[] = {
        {"FIRSTTIMETOPLAYZZZ", false},    // the shell
        {"RateManager_Anything", false},  // a shell key family
        {"levelGlimva21", false},         // the block-lighting game
        {"LEVELGLIMVA21", false},         // case ignored
        {"skin_12", false},               // its key family
        {"dash_runner", true},            // a feed record's own name
        {"levelGlimva2", true},           // a key's prefix is not the key
    };
    for (const auto& c : cases) EXPECT_EQ(shell::IsAcceptableStorageName(c.name), c.acceptable) << c.name;
}

TEST_F(RegistrationTest, EveryHubEntryHasASceneAndUnregisteredOnesAreStubs) {
    for (int i = 0; i < MainAll::kEntryCount; ++i) {
        const std::string scene = MainAll::SceneOfEntry(i);
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine::SceneManager::Exists(scene));
        if (!shell::FolderOfScene(scene).empty()) continue;  // a game's own scene
        engine::SceneManager::LoadScene(scene);
        Frames(1);
        // The stub: the entry's label and a way back to the hub.
        EXPECT_NE(engine::GameObject::Find("Title"), nullptr);
        EXPECT_NE(engine::GameObject::Find("Back"), nullptr);
    }
    EXPECT_EQ(shell::FolderOfScene("MainMenu"), "shell");
}

TEST_F(RegistrationTest, ASceneNameBelongsToTheFirstFolderThatRegistersIt) {
    int built = 0;
    shell::GameRegistration first("first_game");
    first.Scene("RegistrationTestScene", [&](engine::Scene&) { built = 1; });
    first.Scene("RegistrationTestScene", [&](engine::Scene&) { built = 2; });  // its own: replaced
    shell::GameRegistration second("second_game");
    second.Scene("RegistrationTestScene", [&](engine::Scene&) { built = 3; });
    EXPECT_TRUE(
        log.Contains("Scene 'RegistrationTestScene' of second_game is already registered by first_game"));
    engine::SceneManager::LoadScene("RegistrationTestScene");
    Frames(1);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(shell::FolderOfScene("RegistrationTestScene"), "first_game");
}
