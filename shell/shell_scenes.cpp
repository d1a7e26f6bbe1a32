/*
 * Builds the shell's screens in code and registers them, so that loading a scene runs its builder.
 * The run goes from the splash to the loading screen and on to the hub, whose buttons lead to the
 * entries; a separate return screen leads back to the hub. Components added to each canvas do the
 * timing and the scene changes, and the builders hand them the widgets they drive. Entries that
 * have no scene after registration get a stub, and the stub names are remembered for later
 * queries.
 */
#include "shell/shell_scenes.h"

#include <set>
#include <string>

#include "engine/ui/builders.h"
#include "engine/ui/ui.h"
#include "shell/game_registration.h"
#include "shell/main_all.h"
#include "shell/shell_objects.h"
#include "shell/startup_screens.h"

namespace shell {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

const Color kBackground{0.07f, 0.09f, 0.16f, 1.0f};

// Gives each screen its own canvas with a full-size background. The background ignores taps, and a
// screen that wants them has to turn that on itself, as the return screen does.
engine::GameObject* Screen(const std::string& name) {
    engine::GameObject* canvas = ui::CanvasRoot(name, 0);
    ui::AddImage(ui::Fill(canvas, "Background"), kBackground, false);
    return canvas;
}

void BuildSplash(engine::Scene&) {
    // The shell's long-lived objects: kept for the whole run; a second copy (when this scene is
    // loaded again) removes itself.
    BuildShellServices();
    BuildShellCanvas();
    engine::GameObject* canvas = Screen("Splash");
    ui::AddText(ui::Box(canvas, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {1000, 200}), "QUILLFEN", 120);
    ui::AddText(ui::Box(canvas, "Subtitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {1000, 100}),
                "GAME COLLECTION", 56);
    canvas->AddComponent<Logo>();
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
    // The cast is unchecked and relies on objects made by the UI builders having a RectTransform.
    bar->handleRect = static_cast<engine::RectTransform*>(handle->transform());
    // The scrollbar serves as a progress display: the player cannot drag it, it starts at size 0,
    // and Looogo sets the size from the elapsed time.
    bar->SetInteractable(false);
    bar->SetSize(0);
    auto* looogo = canvas->AddComponent<Looogo>();
    looogo->_scroll = bar;
}

void BuildHub(engine::Scene&) {
    engine::GameObject* canvas = Screen("Hub");
    auto* hub = canvas->AddComponent<MainAll>();
    ui::AddText(ui::Box(canvas, "Title", {0.5f, 1}, {0.5f, 1}, {0, -150}, {1000, 140}), "GAME COLLECTION",
                84);
    engine::GameObject* grid = ui::Box(canvas, "Entries", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {1020, 1000});
    for (int i = 0; i < MainAll::kEntryCount; ++i) {
        // Entries fill three columns from left to right, then the next row. Entry 5 has col 1 and
        // row 1, so it sits at x = 340, y = -280. Steps of 340 and 190 leave 20 between the
        // columns and 30 between the rows.
        const float col = static_cast<float>(i % 3) - 1.0f;
        const float row = static_cast<float>(i / 3);
        // Label and operation come from the same index, so a button's text and its action stay
        // paired when MainAll's entries are reordered.
        ui::LabelButton(grid, std::string("Entry") + std::to_string(i), MainAll::LabelOfEntry(i), {0.5f, 1},
                        {col * 340.0f, -90.0f - row * 190.0f}, {320, 160}, hub, MainAll::OperationOfEntry(i));
    }
    engine::GameObject* links = ui::Box(canvas, "Links", {0.5f, 0}, {0.5f, 0}, {0, 560}, {1020, 120});
    ui::LabelButton(links, "Rate", "RATE US", {0.5f, 0.5f}, {-340, 0}, {320, 110}, hub, "Rating");
    ui::LabelButton(links, "Social", "FOLLOW US", {0.5f, 0.5f}, {0, 0}, {320, 110}, hub, "GoToSocialPage");
    engine::GameObject* more = ui::Box(links, "MoreGames", {0.5f, 0.5f}, {0.5f, 0.5f}, {340, 0}, {320, 110});
    auto* moreGame = more->AddComponent<MoreGame>();
    ui::AddImage(more, Color(0.16f, 0.2f, 0.32f, 0.95f));
    ui::AddButton(more, moreGame, "RemoveAds");
    ui::AddText(ui::Fill(more, "Label"), "MORE GAMES", 44);
}

void BuildReturnScreen(engine::Scene&) {
    engine::GameObject* canvas = Screen("ReturnScreen");
    auto* back = canvas->AddComponent<LoadingBackMM>();
    // A tap anywhere: the whole screen is the button.
    ui::AddButton(canvas->transform()->Find("Background")->gameObject(), back, "Close");
    // Without this the button would get no taps, because Screen creates the background with taps
    // off. A tap before the loading time is over does reach Close, which ignores it.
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
    // LoadingBackMM fills the slider as time passes and then hides its object, which is the whole
    // track with the fill inside.
    back->_slide = slider;
    ui::LabelButton(canvas, "Rate", "RATE US", {0.5f, 0}, {0, 300}, {400, 120}, back, "Rate");
}

// A function-local static, created on first use, so it does not depend on the order in which other
// statics are set up. The std::less<> comparator lets IsHubStub look up a string_view without
// making a string.
std::set<std::string, std::less<>>& StubNames() {
    static std::set<std::string, std::less<>> names;
    return names;
}

// A scene whose game is not here (yet): its name, and a back button to the hub.
void BuildStub(const std::string& scene, const std::string& title) {
    StubNames().insert(scene);
    // The builder runs when the scene is loaded, long after this call has returned, so it captures
    // its own copies of the scene name and title.
    engine::SceneManager::Register(scene, -1, [scene, title](engine::Scene&) {
        engine::GameObject* canvas = Screen(scene);
        auto* hub = canvas->AddComponent<MainAll>();
        ui::AddText(ui::Box(canvas, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {1000, 140}), title, 80);
        ui::AddText(ui::Box(canvas, "Note", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1000, 80}), "Coming soon",
                    44);
        // The stub has its own MainAll just to give this button a target.
        ui::LabelButton(canvas, "Back", "BACK", {0.5f, 0.5f}, {0, -200}, {420, 140}, hub, "BackMM");
    });
}

}  // namespace

// The numbers matter as well as the names: Logo loads scene 1 by index, so the loading screen has
// to keep that place. "MainMenu" is loaded by name from the startup screens.
void RegisterShellScenes(GameRegistration& r) {
    r.BuildScene("Splash", 0, BuildSplash);
    r.BuildScene("Loading", 1, BuildLoading);
    r.Scene("MainMenu", BuildHub);
    r.Scene("LoadingBackMM", BuildReturnScreen);
}

void RegisterStubsForMissingEntries() {
    for (int i = 0; i < MainAll::kEntryCount; ++i) {
        const std::string scene = MainAll::SceneOfEntry(i);
        // Checking first keeps a real game's scene from being replaced. It also means that when
        // two entries share a scene name, one stub serves both and carries the label of the first.
        if (!engine::SceneManager::Exists(scene)) BuildStub(scene, MainAll::LabelOfEntry(i));
    }
}

// Names are never taken out of the stub set, so being in it is not enough: the scene must also
// have no folder. A stub name that later gets a folder is no longer reported as a stub.
bool IsHubStub(std::string_view scene) {
    // A registration made after the stub replaced it.
    return StubNames().contains(scene) && FolderOfScene(scene).empty();
}

}  // namespace shell
