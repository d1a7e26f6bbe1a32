// The app's start-up chain, the hub entries and the return path, on the app's own scenes.
#include <gtest/gtest.h>

#include "app/scenes/scenes.h"
#include "engine/physics2d/physics2d_api.h"
#include "engine/physics3d/physics3d.h"
#include "engine/web/web.h"
#include "shell/ads_all.h"
#include "shell/game_hooks.h"
#include "shell/inter_my_ads.h"
#include "shell/main_all.h"
#include "shell/my_ads.h"
#include "shell/shell_objects.h"
#include "shell/startup_screens.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/http_server.h"

using shell::MainAll;
using shell_tests::ShellTest;

namespace {

// Runs the app's own scenes from the splash through Loading to the hub, into the games and back
// through LoadingBackMM, and checks what each leg changes or leaves behind. Tests of the whole
// chain start at build scene 0, which brings up the lasting shell objects; the others load
// MainMenu directly and build what else they need. A scene load or a return takes effect over the
// following frames, so the tests run frames before they look at the active scene. The hub's
// PlayEntry and BackMM are the two ends of a visit to a game.
std::string Asset(const std::string& path) {
    std::string data;
    engine::files::ReadAllText(engine::Resources::AssetsRoot() + "/" + path, data);
    return data;
}

class StartupTest : public ShellTest {
  protected:
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }

    // Runs until the active scene has that name; false after `seconds` of game time.
    bool RunUntilScene(const std::string& name, double seconds) {
        // The deadline is relative to the current game time, so the same limits work for a second
        // pass through the chain. The scene is checked first, so a scene that is already active
        // returns true without running a frame.
        const double until = engine::Time::timeAsDouble() + seconds;
        while (ActiveScene() != name) {
            if (engine::Time::timeAsDouble() > until) return false;
            // Gives real downloads a chance to report between frames; without it the game clock
            // could run ahead of the local server.
            engine::web::WaitForTransferNews(0.05);
            Frames(1);
        }
        return true;
    }

    // Looked up afresh on every call, because scene loads replace objects. The tests also call it
    // inside the game scenes, where a MainAll must exist too, as the result is used without a null
    // check.
    MainAll* HubOf() { return engine::FindFirstObjectOfType<MainAll>(); }
};

}  // namespace

TEST_F(StartupTest, FirstLaunchSkipsThePromotionPageAndTheSecondShowsIt) {
    testing_support::HttpTestServer server;
    ASSERT_TRUE(server.Start());
    // The feed's links are rewritten to the local server, so the icons it names are fetched from
    // the routes below and not from outside.
    server.Text("/Dashmere.txt",
                engine::text::ReplaceAll(Asset("shell/Dashmere.txt"), "https://files.example.com/quillfen",
                                         server.Url("")));
    for (const char* icon : {"dashrunner", "mazepaint", "flipbottle"}) {
        server.Bytes(std::string("/icons/") + icon + "=s256",
                     Asset(std::string("shell/icons/") + icon + ".png"), "image/png");
    }
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        if (launch == 2) {
            // A new run of the app: a fresh engine; the preference store keeps its values.
            engine::Engine::Shutdown();
            engine::Engine::Init();
        }
        // The fixture permits canned replies only and points the feed at a dead address. Both are
        // changed before scene 0 loads, so that start-up already sees the local feed.
        engine::web::SetCannedOnly(false);
        config.feedUrl = server.Url("/Dashmere.txt");
        ApplyConfig();
        // Has to be read before the scenes run: by the time the hub is up, the stored flag is 0.
        EXPECT_EQ(shell::AdsAll::FirstimeToPlayGame(), launch == 1);
        engine::SceneManager::LoadScene(0);
        ASSERT_TRUE(RunUntilScene("Loading", 4.1));
        // Each launch starts with a fresh engine clock, so absolute times hold for both: 4 s of
        // splash, then 5 s of Loading, reaching the hub at 9 s.
        EXPECT_NEAR(engine::Time::timeAsDouble(), 4.0, 0.05);
        ASSERT_TRUE(RunUntilScene("MainMenu", 5.1));
        EXPECT_NEAR(engine::Time::timeAsDouble(), 9.0, 0.1);
        // The default of 1 makes a missing key fail here, so a 0 proves that the flag was really
        // written.
        EXPECT_EQ(engine::Prefs::GetInt("FIRSTTIMETOPLAYZZZ", 1), 0);
        auto* page = shell::InterMyAds::GetInstance();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->isShowing(), launch == 2);
        if (launch == 2) {
            EXPECT_EQ(page->_name->text, "Dash Runner");
        }
        // The icons of the main menu appear one frame after the hub.
        auto* ads = shell::MyAds::GetInstance();
        Frames(1);
        EXPECT_TRUE(ads->_WERE_APP_APPEAR[2]->activeSelf());
        EXPECT_FALSE(ads->_WERE_APP_APPEAR[0]->activeSelf());
        // The banner was asked for at start-up and stays.
        EXPECT_EQ(engine::platform::CountCalls("ads.primary", "BannerView.Show"), 1);
    }
    server.Stop();
}

TEST_F(StartupTest, EntryAndReturnRestoreThePhysicsAndInputDefaults) {
    engine::SceneManager::LoadScene("MainMenu");
    Frames(1);
    // Entries 3 and 10 change engine-wide physics, which is checked right after PlayEntry; 5 and
    // 11 have no such check and go through the common return path.
    struct Case {
        int entry;
        const char* scene;
    } cases[] = {{3, "GameMain"}, {10, "PreloaderScene"}, {5, "_GameScene"}, {11, "GamePlayScene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_EQ(ActiveScene(), "MainMenu");
        HubOf()->PlayEntry(c.entry);
        EXPECT_EQ(MainAll::_indexGame, c.entry);
        if (c.entry == 3) {
            // The step is a quarter of the default 0.02 and the gravity ten times the default
            // -9.81. Both apply at once, before the scene changes.
            EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.005f);
            EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -98.1f);
        }
        if (c.entry == 10) {
            EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(0, 0));
        }
        Frames(1);
        ASSERT_EQ(ActiveScene(), c.scene);
        // What a game may leave behind.
        engine::Physics2D::SetGravity({0, -30});
        engine::Input::SetMultiTouchEnabled(false);
        // With time stopped, this also shows that the return does not depend on scaled time.
        engine::Time::SetTimeScale(0);

        HubOf()->BackMM();
        EXPECT_FALSE(engine::Input::multiTouchEnabled());  // not before the end of the frame
        // This frame carries out the postponed restore; the new scene is checked one frame later.
        engine().Frame();
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
        EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, -9.81f);
        EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -9.81f);
        EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(0, 0));
        EXPECT_TRUE(engine::Input::multiTouchEnabled());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        Frames(1);
        ASSERT_EQ(ActiveScene(), "LoadingBackMM");
        EXPECT_EQ(MainAll::_indexGame, c.entry);  // never reset

        // A tap before 3.5 s does nothing; after it, the hub.
        auto* back = engine::FindFirstObjectOfType<shell::LoadingBackMM>();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->_loading->text, "LOADING...");
        // The early tap comes at about 3.0 s and is ignored. Another 0.6 s passes the 3.5 s mark,
        // where the text changes and the slide disappears.
        Seconds(3.0);
        back->Close();
        Frames(1);
        EXPECT_EQ(ActiveScene(), "LoadingBackMM");
        Seconds(0.6);
        EXPECT_EQ(back->_loading->text, "TOUCH TO CONTINUE!");
        EXPECT_FALSE(back->_slide->gameObject()->activeSelf());
        back->Close();
        Frames(1);
        EXPECT_EQ(ActiveScene(), "MainMenu");
    }
}

TEST_F(StartupTest, ReturnCleansUpAfterTheGameThatWasPlayed) {
    int runnerCleanups = 0;
    // A counter takes the place of entry 11's cleanup. It is not reset between rounds, so 11 has
    // to stay last in the list for the expected counts to hold.
    shell::GameHooks::SetCleanup(11, [&] { ++runnerCleanups; });
    engine::SceneManager::LoadScene("MainMenu");
    Frames(1);
    // The objects outlive scene loads, so only an explicit destroy removes them. The returned Ref
    // then turns false, which is how the checks below notice it.
    auto keep = [](const char* name) {
        auto* go = engine::GameObject::Create(name);
        engine::DontDestroyOnLoad(go);
        return engine::Ref<engine::GameObject>(go);
    };
    for (int entry : {6, 5, 11}) {
        SCOPED_TRACE(entry);
        engine::Ref<engine::GameObject> data = keep("_DataManager");
        engine::Ref<engine::GameObject> settings = keep("_GameConfig");
        HubOf()->PlayEntry(entry);
        Frames(1);
        HubOf()->BackMM();
        Frames(2);
        // Of the three entries, only 5 removes these two objects on the way back.
        EXPECT_EQ(static_cast<bool>(data), entry != 5);
        EXPECT_EQ(static_cast<bool>(settings), entry != 5);
        EXPECT_EQ(runnerCleanups, entry == 11 ? 1 : 0);
        // Survivors are removed so that the next round starts with just its own pair.
        if (data) engine::DestroyImmediate(data.Get());
        if (settings) engine::DestroyImmediate(settings.Get());
        engine::SceneManager::LoadScene("MainMenu");
        Frames(1);
    }
    // After the maze painter, with nothing of that name left, the return path is harmless.
    HubOf()->PlayEntry(5);
    Frames(1);
    HubOf()->BackMM();
    Frames(2);
    EXPECT_EQ(ActiveScene(), "LoadingBackMM");
}

TEST_F(StartupTest, HubEntriesLoadTheirScenesAndLogTheirEvents) {
    // This test does not pass through scene 0, so it builds the shell canvas itself.
    engine::Ref<shell::MyAds> ads = shell::BuildShellCanvas()->GetComponentInChildren<shell::MyAds>();
    ASSERT_TRUE(ads);
    // The icon slot each entry shows afterwards (-1: none), and whether at once or a frame later.
    const struct {
        int slot;
        bool atOnce;
    } icons[MainAll::kEntryCount] = {{-1, true}, {1, false}, {0, false}, {0, false}, {1, false},
                                     {-1, true}, {0, false}, {0, false}, {0, false}, {-1, true},
                                     {1, false}, {1, true},  {1, true}};
    auto shown = [&](int slot) { return ads->_WERE_APP_APPEAR[static_cast<size_t>(slot)]->activeSelf(); };
    for (int i = 0; i < MainAll::kEntryCount; ++i) {
        SCOPED_TRACE(i);
        engine::SceneManager::LoadScene("MainMenu");
        Frames(1);
        ads->Hide(-1);  // every slot up, so that each hide shows
        HubOf()->PlayEntry(i);
        for (int slot = 0; slot < 3; ++slot) {
            // For example, entry 1 has slot 1 with a delay: straight after PlayEntry slot 0 is
            // hidden while 1 and 2 still show, and a frame later only 1 is left. With slot -1 all
            // three go at once.
            if (icons[i].atOnce) {
                EXPECT_EQ(shown(slot), slot == icons[i].slot) << "slot " << slot;
            } else {
                // Delayed: the slots before it go at once, the rest only after the frame.
                EXPECT_EQ(shown(slot), slot >= icons[i].slot) << "slot " << slot;
            }
        }
        Frames(1);
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(shown(slot), slot == icons[i].slot) << "slot " << slot;
        EXPECT_EQ(ActiveScene(), MainAll::SceneOfEntry(i)) << i;
        HubOf()->BackMM();  // every stub's back button reaches the hub's back path
        Frames(2);
        EXPECT_EQ(ActiveScene(), "LoadingBackMM") << i;
        engine::Time::SetFixedDeltaTime(0.02f);
    }
    EXPECT_EQ(Events("Game", "PlayRivloBallp", "Click"), 1);
    EXPECT_EQ(Events("Game", "PlaySnake", "Click"), 1);
    EXPECT_EQ(Events("Game", "PlayBootle", "Click"), 1);
    EXPECT_EQ(Events("Game", config.entry10Label, "Click"), 1);
    EXPECT_EQ(Events("Game", config.entry11Label, "Click"), 1);
    EXPECT_EQ(Events("Game", "PlaySolite", "Click"), 1);
    // Counts every "Game" event, so an entry outside the six above that started logging would be
    // caught.
    int games = 0;
    for (const auto& e : engine::analytics::Analytics::Logged()) games += e.name == "Game";
    EXPECT_EQ(games, 6);
}

TEST_F(StartupTest, RestartingAtTheSplashKeepsOneOfEachShellObject) {
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("MainMenu", 9.5));
    // A Ref empties when its object is destroyed, so the comparison below fails if the restart
    // replaced either object.
    engine::Ref<shell::AdsAll> mediator = shell::AdsAll::Instance;
    engine::Ref<shell::MyAds> ads = shell::MyAds::GetInstance();
    // The solitaire's Home button loads build scene 0 again.
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntilScene("Loading", 4.2));
    ASSERT_TRUE(RunUntilScene("MainMenu", 5.2));
    EXPECT_EQ(shell::AdsAll::Instance.Get(), mediator.Get());
    EXPECT_EQ(shell::MyAds::GetInstance(), ads.Get());
    int services = 0, canvases = 0;
    // Walks the roots of all loaded scenes, as a duplicate could sit beside the lasting objects or
    // in the newly loaded scene.
    for (engine::Scene* scene : engine().LoadedScenes()) {
        for (engine::GameObject* root : scene->roots()) {
            services += root->name() == "ShellServices";
            canvases += root->name() == "ShellCanvas";
        }
    }
    EXPECT_EQ(services, 1);
    EXPECT_EQ(canvases, 1);
    EXPECT_EQ(engine::platform::CountCalls("ads.primary", "BannerView.Create"), 1);
}

TEST_F(StartupTest, LinksOpenTheStoreSocialAndDeveloperPages) {
    engine::SceneManager::LoadScene("MainMenu");
    Frames(1);
    HubOf()->Rating();
    HubOf()->GoToSocialPage();
    // Despite its name, this call opens the developer's store page, the third address below.
    engine::FindFirstObjectOfType<shell::MoreGame>()->RemoveAds();
    const auto& urls = engine::Application::openedUrls();
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0], config.storeAppDetailsUrl + "?id=" + config.packageIdentifier);
    EXPECT_EQ(urls[1], config.socialPageUrl);
    EXPECT_EQ(urls[2], config.storeDeveloperUrl + "?id=Quillfen");
    EXPECT_EQ(Events("Rating", "MM", "MainMM"), 1);
}
