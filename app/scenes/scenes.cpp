#include "app/scenes/scenes.h"

#include <string>

#include "app/scenes/framework_sample/framework_sample.h"
#include "engine/core/core.h"
#include "main_game/sound/sound_templates.h"
#include "shell/main_all.h"
#include "shell/persist_across_scenes.h"
#include "shell/shell_config.h"
#include "shell/shell_objects.h"
#include "shell/shell_ui.h"
#include "shell/startup_screens.h"

namespace app {

namespace {

namespace ui = shell::ui;
using engine::Color;
using engine::Vec2;

const Color kBackground{0.07f, 0.09f, 0.16f, 1.0f};

engine::GameObject* Screen(const std::string& name) {
    engine::GameObject* canvas = ui::CanvasRoot(name, 0);
    ui::AddImage(ui::Fill(canvas, "Background"), kBackground, false);
    return canvas;
}

void BuildSplash(engine::Scene&) {
    // The shell's long-lived objects: kept for the whole run; a second copy (when this scene is
    // loaded again) removes itself.
    shell::BuildShellServices();
    shell::BuildShellCanvas();
    engine::GameObject* canvas = Screen("Splash");
    ui::AddText(ui::Box(canvas, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {1000, 200}), "QUILLFEN", 120);
    ui::AddText(ui::Box(canvas, "Subtitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {1000, 100}),
                "GAME COLLECTION", 56);
    canvas->AddComponent<shell::Logo>();
}

void BuildLoading(engine::Scene&) {
    engine::GameObject* canvas = Screen("Loading");
    ui::AddText(ui::Box(canvas, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1000, 120}), "LOADING", 80);
    engine::GameObject* track =
        ui::Box(canvas, "LoadingBar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {800, 50});
    ui::AddImage(track, Color(0.2f, 0.22f, 0.3f, 1), false);
    engine::GameObject* handle = ui::Fill(track, "Handle");
    ui::AddImage(handle, Color(0.95f, 0.7f, 0.15f, 1), false);
    auto* bar = track->AddComponent<engine::Scrollbar>();
    bar->handleRect = static_cast<engine::RectTransform*>(handle->transform());
    bar->SetInteractable(false);
    bar->SetSize(0);
    auto* looogo = canvas->AddComponent<shell::Looogo>();
    looogo->_scroll = bar;
}

struct HubEntry {
    const char* method;
    const char* label;
};

constexpr HubEntry kHubEntries[shell::MainAll::kEntryCount] = {
    {"PlayEntry0", "Grapple"},    {"PlayEntry1", "Stack"},       {"PlayEntry2", "Jelly"},
    {"PlayEntry3", "Marble"},     {"PlayEntry4", "Blocks"},      {"PlayRivloBallp", "Maze Paint"},
    {"PlaySnake", "Bead Snake"},  {"PlayBootle", "Bottle Flip"}, {"PlayEntry8", "Ring Toss"},
    {"PlayEntry9", "Grapple II"}, {"PlayEntry10", "Lumora"},     {"PlayEntry11", "Runner"},
    {"PlaySolite", "Solitaire"},
};

void BuildHub(engine::Scene&) {
    engine::GameObject* canvas = Screen("Hub");
    auto* hub = canvas->AddComponent<shell::MainAll>();
    ui::AddText(ui::Box(canvas, "Title", {0.5f, 1}, {0.5f, 1}, {0, -150}, {1000, 140}), "GAME COLLECTION",
                84);
    engine::GameObject* grid = ui::Box(canvas, "Entries", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {1020, 1000});
    for (int i = 0; i < shell::MainAll::kEntryCount; ++i) {
        const float col = static_cast<float>(i % 3) - 1.0f;
        const float row = static_cast<float>(i / 3);
        ui::LabelButton(grid, std::string("Entry") + std::to_string(i), kHubEntries[i].label, {0.5f, 1},
                        {col * 340.0f, -90.0f - row * 190.0f}, {320, 160}, hub, kHubEntries[i].method);
    }
    engine::GameObject* links = ui::Box(canvas, "Links", {0.5f, 0}, {0.5f, 0}, {0, 560}, {1020, 120});
    ui::LabelButton(links, "Rate", "RATE US", {0.5f, 0.5f}, {-340, 0}, {320, 110}, hub, "Rating");
    ui::LabelButton(links, "Social", "FOLLOW US", {0.5f, 0.5f}, {0, 0}, {320, 110}, hub, "GoToSocialPage");
    engine::GameObject* more = ui::Box(links, "MoreGames", {0.5f, 0.5f}, {0.5f, 0.5f}, {340, 0}, {320, 110});
    auto* moreGame = more->AddComponent<shell::MoreGame>();
    ui::AddImage(more, Color(0.16f, 0.2f, 0.32f, 0.95f));
    ui::AddButton(more, moreGame, "RemoveAds");
    ui::AddText(ui::Fill(more, "Label"), "MORE GAMES", 44);
}

void BuildReturnScreen(engine::Scene&) {
    engine::GameObject* canvas = Screen("ReturnScreen");
    auto* back = canvas->AddComponent<shell::LoadingBackMM>();
    // A tap anywhere: the whole screen is the button.
    ui::AddButton(canvas->transform()->Find("Background")->gameObject(), back, "Close");
    canvas->transform()->Find("Background")->gameObject()->GetComponent<engine::Image>()->raycastTarget =
        true;
    back->_loading = ui::AddText(ui::Box(canvas, "Status", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {1000, 120}),
                                 "LOADING...", 64);
    engine::GameObject* track = ui::Box(canvas, "Progress", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {800, 40});
    ui::AddImage(track, Color(0.2f, 0.22f, 0.3f, 1), false);
    engine::GameObject* fill = ui::Fill(track, "Fill");
    ui::AddImage(fill, Color(0.95f, 0.7f, 0.15f, 1), false);
    auto* slider = track->AddComponent<engine::Slider>();
    slider->fillRect = static_cast<engine::RectTransform*>(fill->transform());
    slider->SetInteractable(false);
    back->_slide = slider;
    ui::LabelButton(canvas, "Rate", "RATE US", {0.5f, 0}, {0, 300}, {400, 120}, back, "Rate");
}

// A scene whose game is not here (yet): its name, and a back button to the hub.
void BuildStub(const std::string& scene, const std::string& title) {
    engine::SceneManager::Register(scene, -1, [scene, title](engine::Scene&) {
        engine::GameObject* canvas = Screen(scene);
        auto* hub = canvas->AddComponent<shell::MainAll>();
        ui::AddText(ui::Box(canvas, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {1000, 140}), title, 80);
        ui::AddText(ui::Box(canvas, "Note", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1000, 80}), "Coming soon",
                    44);
        ui::LabelButton(canvas, "Back", "BACK", {0.5f, 0.5f}, {0, -200}, {420, 140}, hub, "BackMM");
    });
}

void RegisterStubIfMissing(const std::string& scene, const std::string& title) {
    if (!engine::SceneManager::Exists(scene)) BuildStub(scene, title);
}

}  // namespace

void RegisterScenes() {
    engine::SceneManager::Register("Splash", 0, BuildSplash);
    engine::SceneManager::Register("Loading", 1, BuildLoading);
    engine::SceneManager::Register("MainMenu", -1, BuildHub);
    engine::SceneManager::Register("LoadingBackMM", -1, BuildReturnScreen);

    // The block-lighting game's template-loaded singletons.
    Lumora::Sound::RegisterSoundTemplates();
    RegisterFrameworkSample();

    // Games register their own scenes before this point; a game not here yet gets a stub.
    RegisterStubIfMissing("PreloaderScene", "Lumora");
    RegisterStubIfMissing("GamePlayScene", "Runner");
    RegisterStubIfMissing("_GameScene", "Maze Paint");
    RegisterStubIfMissing("SampleScene", "Bottle Flip");
    RegisterStubIfMissing("OneSceneOnly", "Solitaire");
    RegisterStubIfMissing("scene_Beadcoil", "Bead Snake");
    // The entries without logic of their own.
    RegisterStubIfMissing("Grap1Scene", "Grapple");
    RegisterStubIfMissing("Scene", "Stack");
    RegisterStubIfMissing(shell::MainAll::kEntry2Scene, "Jelly");
    RegisterStubIfMissing("GameMain", "Marble");
    RegisterStubIfMissing(shell::MainAll::kEntry4Scene, "Blocks");
    RegisterStubIfMissing(shell::MainAll::kEntry8Scene, "Ring Toss");
}

void ConfigureApplication() {
    shell::ShellConfig::ApplyToApplication();
}

}  // namespace app
