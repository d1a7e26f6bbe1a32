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

enum class Icons { HideAll, Delayed0, Delayed1, Show1 };

struct Entry {
    const char* scene;
    // Analytics parameter name; null: no event. The two the shell names come from the settings.
    const char* analytics;
    Icons icons;
};

constexpr const char* kFromConfig = "";

constexpr std::array<Entry, MainAll::kEntryCount> kEntries = {{
    {"Grap1Scene", nullptr, Icons::HideAll},
    {"Scene", nullptr, Icons::Delayed1},
    {MainAll::kEntry2Scene, nullptr, Icons::Delayed0},
    {"GameMain", nullptr, Icons::Delayed0},
    {MainAll::kEntry4Scene, nullptr, Icons::Delayed1},
    {"_GameScene", "PlayRivloBallp", Icons::HideAll},
    {"scene_Beadcoil", "PlaySnake", Icons::Delayed0},
    {"SampleScene", "PlayBootle", Icons::Delayed0},
    {MainAll::kEntry8Scene, nullptr, Icons::Delayed0},
    {"Grap1Scene", nullptr, Icons::HideAll},
    {"PreloaderScene", kFromConfig, Icons::Delayed1},
    {"GamePlayScene", kFromConfig, Icons::Show1},
    {"OneSceneOnly", "PlaySolite", Icons::Show1},
}};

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

const char* MainAll::SceneOfEntry(int index) {
    if (index < 0 || index >= kEntryCount) return "";
    return kEntries[static_cast<size_t>(index)].scene;
}

void MainAll::PlayEntry(int index) {
    if (index < 0 || index >= kEntryCount) {
        engine::Log::Error("No hub entry " + std::to_string(index));
        return;
    }
    const Entry& e = kEntries[static_cast<size_t>(index)];
    if (index == _ENTRY_3) {
        engine::Time::SetFixedDeltaTime(0.005f);
        engine::Physics::SetGravity({0.0f, -98.1f, 0.0f});
    } else if (index == _ENTRY_10) {
        engine::Physics2D::IgnoreLayerCollision(0, 0, true);
    }
    if (std::string name = AnalyticsName(index); !name.empty()) LogAnalyticsEvent("Game", name, "Click");
    _indexGame = index;
    engine::SceneManager::LoadScene(e.scene);
    MyAds* ads = MyAds::GetInstance();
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
