/*
 * Loads the game's registered scenes through the preloader and checks the debug objects, the skins
 * panel and the level list as they are really wired. LoadGame sets the build flags before the
 * load, since what a scene shows depends on them, and All then collects components from the active
 * scene, inactive ones included. Panels are driven through CanvasController::Open, and going by
 * way of the menu makes a panel open anew. The application flags and the skin toggle are static,
 * so SetUp and TearDown keep them from leaking between tests.
 */
#include "app/scenes/scenes.h"
#include "main_game/flow/debug_tools.h"
#include "main_game/ui/skins.h"
#include "main_game/ui/skins_panel.h"
#include "main_game/ui/ui_levels.h"
#include "shell/game_hooks.h"
#include "tests/main_game/lumora_fixture.h"

namespace {

using engine::GameObject;

class ShippedSceneTest : public lumora_testing::LumoraTest {
  protected:
    void SetUp() override {
        LumoraTest::SetUp();
        DiduzAdarez::Skins::SkinUnlockToggle::IsOn = false;
        app::RegisterScenes();
    }
    void TearDown() override {
        engine::Application::SetFlags(false, false, true);
        DiduzAdarez::Skins::SkinUnlockToggle::IsOn = false;
        LumoraTest::TearDown();
    }
    void LoadGame(bool debugBuild) {
        // Has to come before the load: the same scene is expected to hide its debug objects or
        // show the overlay according to this flag.
        engine::Application::SetFlags(false, debugBuild, true);
        engine::SceneManager::LoadScene("PreloaderScene");
        Frames(3);
    }
    template <class T>
    static std::vector<T*> All() {
        // Panels that are closed are inactive, so the search passes true to reach them as well;
        // without it the skins and levels panels could be missed.
        std::vector<T*> out;
        for (GameObject* root : engine::SceneManager::GetActiveScene()->roots())
            for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
        return out;
    }
    // Every component of the debug kinds in the loaded scene, active or not.
    static std::vector<engine::Component*> DebugComponents() {
        std::vector<engine::Component*> out;
        for (auto* c : All<engine::Component>()) {
            {
                // Matching by type name instead of by class means a new component whose name
                // starts with the prefix is covered without a change here.
                const std::string type = c->GetType().fullName;
                if (type.starts_with("Lumora.Debug") || type == "Lumora.LevelIdDisplay" ||
                    type == "Lumora.VersionText")
                    out.push_back(c);
            }
        }
        return out;
    }
    static bool Hidden(engine::Component* c) {
        // Starts at the component's own object and climbs to the root, so a HideDebugOnProd on
        // either the object or an ancestor counts.
        for (engine::Transform* t = c->transform(); t; t = t->parent())
            if (t->gameObject()->GetComponent<Lumora::HideDebugOnProd>()) return true;
        return false;
    }
};

TEST_F(ShippedSceneTest, EveryDebugObjectHidesInReleaseBuilds) {
    LoadGame(true);
    auto debug = DebugComponents();
    // Guards the loop below, which would pass without checking anything if the search found no
    // components.
    ASSERT_GE(debug.size(), 8u);
    for (auto* c : debug)
        EXPECT_TRUE(Hidden(c)) << c->gameObject()->name() << " has no HideDebugOnProd above it";
    EXPECT_TRUE(GameObject::Find("DebugOverlay"));

    LoadGame(false);
    // Searched again because the second load replaced the scene; the pointers gathered from the
    // debug build belong to the old one.
    for (auto* c : DebugComponents())
        EXPECT_FALSE(c->gameObject()->activeInHierarchy()) << c->gameObject()->name();
    EXPECT_FALSE(GameObject::Find("DebugOverlay"));
}

TEST_F(ShippedSceneTest, SkinsPanelLocksEverySkinUntilTheDebugToggleAndStoresTheChoice) {
    using namespace DiduzAdarez::Skins;
    LoadGame(false);
    auto managers = All<SkinsManager>();
    ASSERT_EQ(managers.size(), 1u);
    SkinsManager* manager = managers[0];
    SkinsData* data = SkinsData::Instance();
    ASSERT_GE(data->Count(), 2);
    // First start: the first skin becomes the current one.
    engine::Prefs::DeleteKey(SkinsData::kCurrentSkinKey);
    EXPECT_EQ(data->CurrentSkinIndex(), 0);
    EXPECT_EQ(SkinsData::CurrentSkinId(), data->list[0].id);

    Lumora::CanvasController::Open(Lumora::CanvasController::Panels::Skins);
    Frames(1);
    const auto& views = manager->SkinViews();
    ASSERT_EQ(static_cast<int>(views.size()), data->Count());
    for (const auto& v : views) EXPECT_TRUE(v->lockIcon->activeSelf());
    EXPECT_TRUE(views[0]->Selected);
    EXPECT_EQ(manager->progressDisplay->uiText->text, "0/" + std::to_string(data->Count()));
    // A locked skin, the selected one included, only explains itself.
    views[0]->OnClick();
    EXPECT_TRUE(manager->skinInfoView->gameObject()->activeSelf());
    // Closed by hand so that the info view opened by the first click is out of the way before the
    // next skin is clicked.
    manager->skinInfoView->gameObject()->SetActive(false);
    views[1]->OnClick();
    EXPECT_EQ(SkinsData::CurrentSkinId(), data->list[0].id);

    SkinUnlockToggle::IsOn = true;
    // The toggle is a plain static, so the panel is left and opened again for the lock icons and
    // the progress text to pick it up.
    Lumora::CanvasController::Open(Lumora::CanvasController::Panels::Menu);
    Lumora::CanvasController::Open(Lumora::CanvasController::Panels::Skins);
    Frames(1);
    EXPECT_FALSE(views[1]->lockIcon->activeSelf());
    EXPECT_EQ(manager->progressDisplay->uiText->text,
              std::to_string(data->Count()) + "/" + std::to_string(data->Count()));
    views[1]->OnClick();
    EXPECT_EQ(SkinsData::CurrentSkinId(), data->list[1].id);
    EXPECT_TRUE(views[1]->Selected);
    EXPECT_FALSE(views[0]->Selected);
    EXPECT_TRUE(views[1]->tapToPlay->activeSelf());
    EXPECT_EQ(SkinsData::GetCurrentSkinResourcePath(), data->list[1].modelResourcePath);
    // The grid is built once.
    Lumora::CanvasController::Open(Lumora::CanvasController::Panels::Menu);
    Lumora::CanvasController::Open(Lumora::CanvasController::Panels::Skins);
    EXPECT_EQ(manager->SkinViews().size(), views.size());
}

TEST_F(ShippedSceneTest, TheLevelListOpensOnTheRowsOfTheUnlockedLevel) {
    LoadGame(false);
    auto lists = All<Lumora::UI::UI_Levels>();
    ASSERT_EQ(lists.size(), 1u);
    Lumora::UI::UI_Levels* levels = lists[0];
    struct Case {
        int unlocked;
        const char* first;  // the first element's level
    };
    // A fresh record starts at level 1; further on the list opens a row above the unlocked one.
    for (const Case& c : {Case{0, "LevelButton_1"}, Case{5, "LevelButton_3"}}) {
        SCOPED_TRACE(c.unlocked);
        Lumora::Data::GameDataBase::PlayerData().SetUnlockedLevelIdx(c.unlocked);
        Lumora::CanvasController::Open(Lumora::CanvasController::Panels::Levels);
        // The scroll view settles the content where the placement put it.
        Seconds(0.5);
        ASSERT_EQ(levels->elements.size(), 20u);
        EXPECT_EQ(levels->elements[0]->gameObject()->name(), c.first);
        // Leaving for the menu makes the next pass open the list again with its own unlocked
        // index.
        Lumora::CanvasController::Open(Lumora::CanvasController::Panels::Menu);
    }
}

}  // namespace
