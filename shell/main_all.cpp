/*
 * Launches the hub's games from one constant table and brings the player back. PlayEntry applies
 * an entry's special settings, notes its index in _indexGame, loads its scene and sets the
 * promotion icons. On the way back, BackMM starts a routine that waits for the end of the frame
 * and then calls ReturnToHubNow, which restores the engine defaults and uses _indexGame to choose
 * the clean-up. Whatever PlayEntry changes in the engine, RestoreDefaults has to undo.
 */
#include "shell/main_all.h"

#include <array>

#include "engine/physics2d/physics2d_api.h"
#include "engine/physics3d/physics3d.h"
#include "shell/ads_all.h"
#include "shell/analytics.h"
#include "shell/game_hooks.h"
#include "shell/my_ads.h"
#include "shell/shell_config.h"

namespace shell {

namespace {

// How PlayEntry treats the promotion icons: all off, top right or middle right a frame later, or
// middle right at once.
enum class Icons { HideAll, Delayed0, Delayed1, Show1 };

struct Entry {
    const char* operation;
    void (MainAll::*play)();
    const char* label;
    const char* scene;
    // Analytics parameter name; null: no event. The two the shell names come from the settings.
    const char* analytics;
    Icons icons;
};

// Marks a name that AnalyticsName takes from the settings; it is not null, so the event is not
// switched off.
constexpr const char* kFromConfig = "";

// The row's position is the entry index, so the order must follow the MainAll constants. Rows 0
// and 9 load the same scene, so a scene name alone does not tell which entry is running.
constexpr std::array<Entry, MainAll::kEntryCount> kEntries = {{
    {"PlayEntry0", &MainAll::PlayEntry0, "Grapple", "Grap1Scene", nullptr, Icons::HideAll},
    {"PlayEntry1", &MainAll::PlayEntry1, "Stack", "Scene", nullptr, Icons::Delayed1},
    {"PlayEntry2", &MainAll::PlayEntry2, "Jelly", MainAll::kEntry2Scene, nullptr, Icons::Delayed0},
    {"PlayEntry3", &MainAll::PlayEntry3, "Marble", "GameMain", nullptr, Icons::Delayed0},
    {"PlayEntry4", &MainAll::PlayEntry4, "Blocks", MainAll::kEntry4Scene, nullptr, Icons::Delayed1},
    {"PlayRivloBallp", &MainAll::PlayRivloBallp, "Maze Paint", "_GameScene", "PlayRivloBallp",
     Icons::HideAll},
    {"PlaySnake", &MainAll::PlaySnake, "Bead Snake", "scene_Beadcoil", "PlaySnake", Icons::Delayed0},
    {"PlayBootle", &MainAll::PlayBootle, "Bottle Flip", "SampleScene", "PlayBootle", Icons::Delayed0},
    {"PlayEntry8", &MainAll::PlayEntry8, "Ring Toss", MainAll::kEntry8Scene, nullptr, Icons::Delayed0},
    {"PlayEntry9", &MainAll::PlayEntry9, "Grapple II", "Grap1Scene", nullptr, Icons::HideAll},
    {"PlayEntry10", &MainAll::PlayEntry10, "Lumora", "PreloaderScene", kFromConfig, Icons::Delayed1},
    {"PlayEntry11", &MainAll::PlayEntry11, "Runner", "GamePlayScene", kFromConfig, Icons::Show1},
    {"PlaySolite", &MainAll::PlaySolite, "Solitaire", "OneSceneOnly", "PlaySolite", Icons::Show1},
}};

const Entry* EntryAt(int index) {
    if (index < 0 || index >= MainAll::kEntryCount) return nullptr;
    return &kEntries[static_cast<size_t>(index)];
}

// Does no range check: the caller must pass an index from 0 to 12, as PlayEntry does.
std::string AnalyticsName(int index) {
    const char* a = kEntries[static_cast<size_t>(index)].analytics;
    if (!a) return {};
    if (index == MainAll::_ENTRY_10) return ShellConfig::Get().entry10Label;
    if (index == MainAll::_ENTRY_11) return ShellConfig::Get().entry11Label;
    return a;
}

void DestroyByName(const char* name) {
    if (engine::GameObject* go = engine::GameObject::Find(name)) engine::Destroy(go);
}

}  // namespace

void MainAll::RegisterMethods(engine::MethodTable& m) {
    // The operation strings become the names the methods are called by, so changing one in the
    // table breaks a button that still uses the old name.
    for (const Entry& e : kEntries) m.Add(e.operation, e.play);
    m.Add("BackMM", &MainAll::BackMM);
    m.Add("Rating", &MainAll::Rating);
    m.Add("GoToSocialPage", &MainAll::GoToSocialPage);
}

const char* MainAll::SceneOfEntry(int index) {
    const Entry* e = EntryAt(index);
    return e ? e->scene : "";
}

const char* MainAll::OperationOfEntry(int index) {
    const Entry* e = EntryAt(index);
    return e ? e->operation : "";
}

const char* MainAll::LabelOfEntry(int index) {
    const Entry* e = EntryAt(index);
    return e ? e->label : "";
}

void MainAll::PlayEntry(int index) {
    if (index < 0 || index >= kEntryCount) {
        engine::Log::Error("No hub entry " + std::to_string(index));
        return;
    }
    const Entry& e = kEntries[static_cast<size_t>(index)];
    if (index == _ENTRY_3) {
        // A step of 0.005 s gives 200 physics steps per second instead of the 50 that
        // RestoreDefaults sets with 0.02 s; gravity is ten times its restored value.
        engine::Time::SetFixedDeltaTime(0.005f);
        engine::Physics::SetGravity({0.0f, -98.1f, 0.0f});
    } else if (index == _ENTRY_10) {
        engine::Physics2D::IgnoreLayerCollision(0, 0, true);
    }
    if (std::string name = AnalyticsName(index); !name.empty()) LogAnalyticsEvent("Game", name, "Click");
    _indexGame = index;
    engine::SceneManager::LoadScene(e.scene);
    MyAds* ads = MyAds::GetInstance();
    // The scene load is already requested by now; without MyAds only the icons are skipped.
    if (!ads) return;
    switch (e.icons) {
        case Icons::HideAll:
            ads->HideAll();
            break;
        case Icons::Delayed0:
            ads->ShowDelay(MyAds::_SHOW_TOP_RIGHT);
            break;
        case Icons::Delayed1:
            ads->ShowDelay(MyAds::_SHOW_MIDLE_RIGHT);
            break;
        case Icons::Show1:
            ads->Show(MyAds::_SHOW_MIDLE_RIGHT);
            break;
    }
}

void MainAll::BackMM() {
    StartRoutine(BackToHub());
}

engine::Routine MainAll::BackToHub() {
    co_await engine::WaitForEndOfFrame{};
    ReturnToHubNow();
}

// Covers more than PlayEntry sets: 2D gravity, multitouch and time scale may have been changed by
// the game itself.
void MainAll::RestoreDefaults() {
    engine::Time::SetFixedDeltaTime(0.02f);
    engine::Physics2D::SetGravity({0.0f, -9.81f});
    engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
    engine::Physics2D::IgnoreLayerCollision(0, 0, false);
    engine::Input::SetMultiTouchEnabled(true);
    // A game may leave time paused (a popup at time scale 0); the return screen runs on game time.
    engine::Time::SetTimeScale(1.0f);
}

void MainAll::CleanUpAfterGame(int index) {
    if (index == _RIVLOBALLP) {
        DestroyByName("_DataManager");
        DestroyByName("_GameConfig");
    }
    GameHooks::Cleanup(index);
}

void MainAll::ReturnToHubNow() {
    RestoreDefaults();
    // Runs before the return screen is requested. If no game was started, _indexGame is still 0
    // and entry 0's clean-up runs.
    CleanUpAfterGame(_indexGame);
    engine::SceneManager::LoadScene("LoadingBackMM");
    if (MyAds* ads = MyAds::GetInstance()) ads->HideAll();
    if (AdsAll* mediator = AdsAll::Instance.Get()) mediator->RequestVideo();
}

void MainAll::Rating() {
    Rating2();
}

void MainAll::Rating2() {
    LogAnalyticsEvent("Rating", "MM", "MainMM");
    links::Open(links::OwnStorePage());
}

void MainAll::GoToSocialPage() {
    links::Open(ShellConfig::Get().socialPageUrl);
}

void MoreGame::RemoveAds() {
    links::Open(links::DeveloperPage());
}

}  // namespace shell
