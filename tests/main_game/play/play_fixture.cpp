/*
 * Resets the game's global state around each test and gives tests short steps to drive a level and
 * look into it. A test normally calls LoadGame, then UseLevelTexts with texts built by BoxJson and
 * LevelJson, then Start and TapToBegin. The steps run frames themselves, so game time moves on
 * with each call. The lookups go through the manager's current level on every call and return null
 * or false when there is nothing to find.
 */
#include "tests/main_game/play/play_fixture.h"

#include "app/scenes/scenes.h"
#include "main_game/camera/group_camera.h"
#include "main_game/data/sprite_assets.h"
#include "main_game/effects/template_assets.h"
#include "main_game/flow/action_runner.h"
#include "main_game/level/win_condition.h"
#include "main_game/ui/canvas_controller.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/shell_objects.h"

namespace lumora_testing {

using Lumora::CanvasController;

// These statics outlive a test, so whatever one test leaves behind would leak into the next. For
// example, a test may install an empty TemplateAssets, which the null instance here drops again.
void PlayTest::SetUp() {
    LumoraTest::SetUp();
    shell::GameHooks::ClearAll();
    app::RegisterScenes();
    shell::MainAll::_indexGame = shell::MainAll::_ENTRY_10;
    Lumora::Game::WinConditionChecker::Reset();
    Lumora::Data::LumeqGameManager::currentLevelIndex = 0;
    Lumora::Data::LumeqGameManager::IsApplicationQuitting = false;
    Lumora::RateUsService::DidSeePopup = false;
    Lumora::RateUsService::ShouldShowRateusPopup = false;
    Lumora::GroupCameraController::isInit = false;
    Lumora::Data::TemplateAssets::SetInstance(nullptr);
    Lumora::Data::SpriteAssets::SetInstance(nullptr);
    CanvasController::SetAnimationCount(0);
}

void PlayTest::TearDown() {
    shell::GameHooks::ClearAll();
    // A test can end with time stopped by a death or halved by a revive; the next one must start
    // at normal speed.
    engine::Time::SetTimeScale(1);
    LumoraTest::TearDown();
}

// Replaces the whole list, so call it before Start. Index 0 becomes "Test1", index 1 "Test2".
void PlayTest::UseLevelTexts(const std::vector<std::string>& texts) {
    auto levels = std::make_shared<Lumora::Data::GameLevelAssets>();
    for (size_t i = 0; i < texts.size(); ++i) {
        engine::TextAsset t;
        t.name = "Test" + std::to_string(i + 1);
        t.path = "Test/" + t.name;
        t.text = texts[i];
        levels->allLevels.push_back(std::make_shared<const engine::TextAsset>(t));
    }
    Lumora::Data::GameLevelAssets::SetInstance(levels);
}

void PlayTest::WithShell() {
    shell::BuildShellServices();
    shell::BuildShellCanvas();
}

void PlayTest::LoadGame() {
    engine::SceneManager::LoadScene("PreloaderScene");
    Frames(2);
}

// Uses the manager unchecked, so a scene that creates it must be loaded first.
void PlayTest::Start(int index) {
    Manager()->StartLevel(index, false);
    Frames(1);
}

void PlayTest::TapToBegin(double landing) {
    // Taps within 0.1 s of the scene's load are ignored, so this wait gets the first one accepted.
    Seconds(0.2);
    Tap(540, 1200);
    Seconds(landing);
}

// Down and up get a frame each, so a tap always costs two frames of game time.
void PlayTest::Tap(float x, float y) {
    engine::Input::InjectTouchDown(0, {x, y});
    Frames(1);
    engine::Input::InjectTouchUp(0, {x, y});
    Frames(1);
}

Lumora::Game::LumeqPlayerController* PlayTest::Player() const {
    Lumora::Game::GameLevel* level = Level();
    return level ? level->player.Get() : nullptr;
}

Lumora::Game::BlockController* PlayTest::Block(const std::string& name) const {
    if (Lumora::Game::GameLevel* level = Level()) {
        // Entries may be empty handles, and with duplicate names the first block wins.
        for (const auto& b : level->blocks) {
            if (b && b->gameObject()->name() == name) return b.Get();
        }
    }
    return nullptr;
}

bool PlayTest::PopupOpen(const char* name) const {
    CanvasController* c = CanvasController::Existing();
    if (!c) return false;
    for (const auto* list : {&c->panels, &c->popups}) {
        for (const auto& go : *list) {
            // The first match decides, panels before popups. An object under an inactive parent
            // counts as closed, and so does an unknown name.
            if (go && go->name() == name) return go->activeInHierarchy();
        }
    }
    return false;
}

// The extra text is raw JSON members without braces or a leading comma: "useMove":true ends the
// record as ,"useMove":true}. The name is inserted unescaped.
std::string BoxJson(const std::string& name, float x, float y, float w, float h, const std::string& extra) {
    return R"({"name":")" + name + R"(","position":{"x":)" + std::to_string(x) + R"(,"y":)" +
           std::to_string(y) +
           R"(},"rotation":{"x":0,"y":0,"z":0,"w":1},"isKinematic":true,"shape":0,"boxSize":{"x":)" +
           std::to_string(w) + R"(,"y":)" + std::to_string(h) + "}" + (extra.empty() ? "" : "," + extra) +
           "}";
}

std::string LevelJson(float px, float py, const std::vector<std::string>& blocks, const std::string& extra) {
    std::string list;
    // The comma goes in only once the list has content, so no blocks give an empty array and two
    // give one comma.
    for (const auto& b : blocks) list += (list.empty() ? "" : ",") + b;
    return R"({"uid":"t","player":{"x":)" + std::to_string(px) + R"(,"y":)" + std::to_string(py) +
           R"(},"blockData":[)" + list + "]" + (extra.empty() ? "" : "," + extra) + "}";
}

}  // namespace lumora_testing
