// The play controller and its behaviours: each transition with the order of notifications and
// events, late, inactive and mid-pass behaviours, entries gone mid-walk, and the restart clock.
#include "framework/simple_game/game.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/framework/framework_fixture.h"

using framework_tests::FrameworkTest;
using GameFramework::EGameRestartMode;
using GameFramework::EGameState;
using GameFramework::Game;

// Writes every hook it receives, with its tag, into one shared log.
class GameRecorder : public GameFramework::GameBehaviour {
    ENGINE_COMPONENT(GameRecorder, "Tests.GameRecorder")
  public:
    // Set to the fixture's events while a GameTest runs, so recorders and the listeners on Game's
    // events write into one list and their order can be compared.
    static inline std::vector<std::string>* log = nullptr;
    std::string tag = "?";
    // Run inside OnLoadGame (a spawner filling the board).
    std::function<void()> onLoad;
    // Run inside OnGameOver.
    std::function<void()> onOver;
    bool firstLoadSeen = false;

  protected:
    void Note(const char* what) {
        if (log) log->push_back(tag + "." + what);
    }
    // The flag is read here because FirstLevelStart() is false again once the load has returned.
    // The entry is written before onLoad runs, so whatever onLoad creates shows up behind its
    // spawner: Spawner.load, then Spawned.load.
    void OnLoadGame() override {
        firstLoadSeen = FirstLevelStart();
        Note("load");
        if (onLoad) onLoad();
    }
    void OnLoadGameEnd() override { Note("end"); }
    void OnGameStart() override { Note("start"); }
    void OnGameOver() override {
        Note("over");
        if (onOver) onOver();
    }
};

// A board item: notified through the interface alone, never unregistering.
class PlainItem : public engine::Component, public GameFramework::IGameBehaviour {
    ENGINE_COMPONENT(PlainItem, "Tests.PlainItem")
  public:
    int calls = 0;
    // Shared by the items and outlives them, so calls can still be counted after an item is
    // destroyed and its own calls field can no longer be read.
    static inline int total = 0;
    void Awake() override {
        if (Game* g = Game::Instance()) g->Register(this);
    }
    void NotifyLoadGame() override { ++calls, ++total; }
    void NotifyLoadGameEnd() override { ++calls, ++total; }
    void NotifyGameStart() override { ++calls, ++total; }
    void NotifyGameOver() override { ++calls, ++total; }
};

namespace {

class GameTest : public FrameworkTest {
  protected:
    // The game is made before any recorder, since behaviours look for a Game when they wake. The
    // events are static members of Game, so these listeners also hear a Game that later replaces
    // this one, as the scene order test needs.
    void SetUp() override {
        FrameworkTest::SetUp();
        GameRecorder::log = &events;
        game = Make<Game>("Game", [](Game& g) { g.restartMode = EGameRestartMode::ManagedRestart; });
        for (auto* e : {&Game::onLoadGame, &Game::onLoadGameEnd, &Game::onGameStart, &Game::onGameOver,
                        &Game::onGameStateChange}) {
            const char* name = e == &Game::onLoadGame      ? "onLoadGame"
                               : e == &Game::onLoadGameEnd ? "onLoadGameEnd"
                               : e == &Game::onGameStart   ? "onGameStart"
                               : e == &Game::onGameOver    ? "onGameOver"
                                                           : "onGameStateChange";
            e->Add([this, name] { events.push_back(name); });
        }
    }
    void TearDown() override {
        // Disconnected first: events dies with the fixture, while the static pointer would go on
        // pointing at it.
        GameRecorder::log = nullptr;
        FrameworkTest::TearDown();
    }
    // The tag is set in the setup callback, which runs before the component wakes. A recorder made
    // after a load gets that load during wake-up and would log ?.load if the tag came later.
    GameRecorder* Recorder(const std::string& tag) {
        return Make<GameRecorder>(tag, [&](GameRecorder& r) { r.tag = tag; });
    }
    // Runs the words left to right as calls on game. A word that matches no branch is skipped
    // without failing, so a typo in a table row shows only as missing entries.
    void Run(const std::string& ops) {
        std::istringstream in(ops);
        std::string op;
        while (in >> op) {
            if (op == "load") game->LoadGame();
            if (op == "start") game->GameStart();
            if (op == "over") game->GameOver();
            if (op == "cancel") game->CancelGameOver();
            if (op == "restart") game->Restart();
            if (op == "end") game->CallManualLoadGameEnd();
            if (op == "first") game->CallFirstLoadGame();
        }
    }
    std::string Events() const {
        std::string s;
        for (const auto& e : events) s += (s.empty() ? "" : " ") + e;
        return s;
    }

    std::vector<std::string> events;
    engine::Ref<Game> game;
};

struct Transition {
    const char* name;
    const char* before;  // not recorded
    const char* ops;
    const char* expected;
    EGameState state;
    bool immediateStart = false;
};

// Named by the case in test names, not by its bytes.
void PrintTo(const Transition& c, std::ostream* os) {
    *os << c.name;
}

class GameTransitions : public GameTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(GameTransitions, NotifiesInRegistrationOrderThenRaises) {
    const Transition& t = GetParam();
    game->immediateStart = t.immediateStart;
    Recorder("A");
    Recorder("B");
    Run(t.before);
    events.clear();
    Run(t.ops);
    EXPECT_EQ(Events(), t.expected);
    EXPECT_EQ(game->State(), t.state);
}

// Two rows need tracing. ImmediateStart: the start runs inside the load, after onLoadGame but
// before the load's own state change, hence two onGameStateChange at the end. Repeats: start and
// over do nothing once the play is over, one cancel and one end take effect, and first is ignored;
// had it loaded, the load after it would have found a loaded play and logged an end first. The
// names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, GameTransitions,
    ::testing::Values(
        Transition{"FirstLoad", "", "load", "A.load B.load onLoadGame onGameStateChange", EGameState::Cover},
        Transition{"ReloadEndsFirst", "load start", "load",
                   "A.end B.end onLoadGameEnd A.load B.load onLoadGame onGameStateChange", EGameState::Cover},
        Transition{"Start", "load", "start", "A.start B.start onGameStart onGameStateChange",
                   EGameState::Play},
        Transition{"Over", "load start", "over", "A.over B.over onGameOver onGameStateChange",
                   EGameState::GameOver},
        Transition{"CancelNotifiesNoBehaviour", "load start over", "cancel", "onGameStateChange",
                   EGameState::Play},
        Transition{"ManagedRestart", "load start over", "restart",
                   "A.end B.end onLoadGameEnd A.load B.load onLoadGame onGameStateChange", EGameState::Cover},
        Transition{"ManualLoadEnd", "load", "end", "A.end B.end onLoadGameEnd", EGameState::Cover},
        // Start before any load: the play is on at once; each behaviour holds its start until
        // its load, and the load (which finds nothing loaded) leaves the game started.
        Transition{"StartBeforeLoad", "", "start", "onGameStart onGameStateChange", EGameState::Play},
        Transition{"LoadAfterEarlyStart", "start", "load",
                   "A.load A.start B.load B.start onLoadGame onGameStateChange", EGameState::Play},
        Transition{"ImmediateStart", "", "load",
                   "A.load B.load onLoadGame A.start B.start onGameStart onGameStateChange onGameStateChange",
                   EGameState::Play, true},
        // Repeats and calls in the wrong state do nothing.
        Transition{"Repeats", "load start over", "start over cancel cancel end end first load",
                   "onGameStateChange A.end B.end onLoadGameEnd A.load B.load onLoadGame onGameStateChange",
                   EGameState::Cover},
        Transition{"OverWithoutStart", "load", "over", "A.over B.over onGameOver onGameStateChange",
                   EGameState::Cover}),
    [](const ::testing::TestParamInfo<Transition>& i) { return std::string(i.param.name); });

// Two flags with different lifetimes: the behaviour's is true inside its first OnLoadGame and
// false once that load has returned, the game's stays true until the second load.
TEST_F(GameTest, FirstLoadFlagsLastThroughTheFirstPlay) {
    GameRecorder* a = Recorder("A");
    Run("load");
    EXPECT_TRUE(a->firstLoadSeen);
    EXPECT_FALSE(a->FirstLevelStart());
    EXPECT_TRUE(game->IsFirstGameLoad());
    Run("start over load");
    EXPECT_FALSE(a->firstLoadSeen);
    EXPECT_FALSE(game->IsFirstGameLoad());
}

// A behaviour that wakes after a load gets its own load during wake-up, without another
// onLoadGame. If the play is already running, its start waits for the next frame, hence the
// separate check after Frames(1).
TEST_F(GameTest, LateBehavioursCatchUpOncePerLoad) {
    Run("load");
    events.clear();
    GameRecorder* late = Recorder("Late");  // wakes after the load: one load at once
    EXPECT_EQ(Events(), "Late.load");
    events.clear();
    Run("start");
    GameRecorder* later = Recorder("Later");  // wakes into a running play: load now, start at its first frame
    EXPECT_EQ(Events(), "Late.start onGameStart onGameStateChange Later.load");
    events.clear();
    Frames(1);
    EXPECT_EQ(Events(), "Later.start");
    EXPECT_TRUE(late->isGameStarted());
    EXPECT_TRUE(later->isGameStarted());
}

TEST_F(GameTest, BehaviourMadeDuringTheLoadPassIsNotifiedOnceAndRegisteredAfterIt) {
    GameRecorder* spawner = Recorder("Spawner");
    Recorder("Next");
    // Runs in the middle of the load pass. Spawned gets its load while waking inside Spawner's
    // hook, which puts it between Spawner.load and Next.load; the pass must not reach it a second
    // time.
    spawner->onLoad = [this] {
        if (!engine::GameObject::Find("Spawned")) Recorder("Spawned");
    };
    Run("load");
    EXPECT_EQ(Events(), "Spawner.load Spawned.load Next.load onLoadGame onGameStateChange");
    events.clear();
    Run("start");
    // Registered after the pass: behind every behaviour already listed.
    EXPECT_EQ(Events(), "Spawner.start Next.start Spawned.start onGameStart onGameStateChange");
    EXPECT_EQ(game->RegisteredCount(), 3u);
}

TEST_F(GameTest, InactiveBehaviourLoadsWhenEnabledAndFollowsLoadsAfterwards) {
    GameRecorder* idle = Recorder("Idle");
    idle->gameObject()->SetActive(false);
    Run("load start");
    EXPECT_EQ(Events(), "onLoadGame onGameStateChange onGameStart onGameStateChange");
    events.clear();
    idle->gameObject()->SetActive(true);
    // The start it recorded while inactive follows its load.
    EXPECT_EQ(Events(), "Idle.load Idle.start");
    events.clear();
    idle->gameObject()->SetActive(false);
    // Being inactive holds hooks back only before the first load: this time end and load are
    // logged while the object is still off.
    Run("load");
    EXPECT_EQ(Events(), "Idle.end onLoadGameEnd Idle.load onLoadGame onGameStateChange");
}

TEST_F(GameTest, EntryGoneMidPassIsSkippedAndItemsNeverUnregisteredAreNotCalled) {
    GameRecorder* killer = Recorder("Killer");
    GameRecorder* victim = Recorder("Victim");
    auto* item = Make<PlainItem>("Item");
    // The Ref turns null when the victim is destroyed, so the second round below skips the call
    // where a raw pointer would dangle. Killer registered first, so Victim dies before the pass
    // reaches it and logs no over.
    killer->onOver = [v = engine::Ref<GameRecorder>(victim)] {
        if (v) engine::DestroyImmediate(v->gameObject());
    };
    Run("load start over");
    EXPECT_EQ(Events(),
              "Killer.load Victim.load onLoadGame onGameStateChange Killer.start Victim.start onGameStart "
              "onGameStateChange Killer.over onGameOver onGameStateChange");
    EXPECT_EQ(item->calls, 3);
    PlainItem::total = 0;
    engine::DestroyImmediate(item->gameObject());  // it never unregisters
    // This load follows a play that is still loaded, so it sends an end as well: an item still
    // being called would bring total to 4.
    Run("load start over");
    EXPECT_EQ(PlainItem::total, 0);
    EXPECT_EQ(game->RegisteredCount(), 1u);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GameTest, BehaviourWithoutGameWarnsAndRegistersNowhere) {
    // The recorder must find no Game when it wakes. The frames and the destruction afterwards
    // check that running and going away without one log no errors.
    engine::DestroyImmediate(game->gameObject());
    GameRecorder* lone = Recorder("Lone");
    EXPECT_TRUE(log.Contains("GameBehaviour: no Game in the scene"));
    Frames(2);
    engine::DestroyImmediate(lone->gameObject());
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GameTest, RestartClockAndPlayTimeRunOnScaledTime) {
    // Frames last 1/60 s. The restart clock counts game time since the game over: 15 frames give
    // 0.25 s, the 60 at time scale 0 add nothing, and 16 more reach about 0.52 s, past this 0.5 s
    // delay.
    game->delayBeforeCanRestart = 0.5f;
    Run("load start");
    Frames(60);
    EXPECT_NEAR(game->PlayTime(), 1.0f, 1e-3);
    EXPECT_FALSE(game->CanRestart());
    Run("over");
    Frames(15);  // 0.25 s
    EXPECT_FALSE(game->CanRestart());
    engine::Time::SetTimeScale(0);
    Frames(60);
    EXPECT_FALSE(game->CanRestart());
    engine::Time::SetTimeScale(1);
    Frames(16);
    EXPECT_TRUE(game->CanRestart());
    EXPECT_NEAR(game->PlayTime(), 1.0f, 1e-3);  // stopped while over
    // Cancelling resumes the play time at 1.0 s, so 30 frames make 1.5 s, and takes CanRestart()
    // back until the next game over has outlasted the delay; 40 frames are about 0.67 s.
    Run("cancel");
    Frames(30);
    EXPECT_NEAR(game->PlayTime(), 1.5f, 1e-3);  // goes on from where it stopped
    EXPECT_FALSE(game->CanRestart());
    Run("over");
    Frames(40);
    EXPECT_TRUE(game->CanRestart());
    Run("load");
    EXPECT_FALSE(game->CanRestart());
}

TEST_F(GameTest, SecondGameRemovesItselfSilently) {
    Make<Game>("Second");
    Frames(1);
    EXPECT_EQ(Game::Instance(), game.Get());
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(log.lines().size(), 0u);
}

// ---- scene order and the scene-level components ---------------------------------------------------

TEST_F(GameTest, GameWakesFirstAndTheFirstLoadComesAtTheFirstFrame) {
    // The recorders can register only if Game wakes ahead of them although it is created last.
    // Setting tag after AddComponent is early enough here, since the first entry is logged at the
    // first frame.
    engine::SceneManager::Register("GameTest.Scene", -1, [](engine::Scene&) {
        // Behaviours before the play controller in scene order.
        for (const char* tag : {"First", "Second"})
            engine::GameObject::Create(tag)->AddComponent<GameRecorder>()->tag = tag;
        engine::GameObject* g = engine::GameObject::Create("Game");
        g->AddComponent<Game>();
        g->AddComponent<GameFramework::CallFirstLoadGame_OnStart>();
    });
    // Removed first, because a Game that finds another one alive removes itself, and the scene's
    // would be the one to go.
    engine::DestroyImmediate(game->gameObject());
    engine::SceneManager::LoadScene("GameTest.Scene");
    Frames(1);
    // Registered in scene order, loaded at the first frame.
    EXPECT_EQ(Events(), "First.load Second.load onLoadGame onGameStateChange");
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_EQ(Game::Instance()->RegisteredCount(), 2u);
    EXPECT_EQ(Game::Instance()->State(), EGameState::Cover);
}

TEST_F(GameTest, HardRestartReloadsTheSceneAndBackGoesToMainScene) {
    // No restartMode is set, so the default applies, which reloads the scene instead of loading
    // the play again in place.
    engine::SceneManager::Register("GameTest.Hard", -1, [](engine::Scene&) {
        engine::GameObject::Create("Game")->AddComponent<Game>();
    });
    engine::SceneManager::LoadScene("GameTest.Hard");
    Frames(1);
    // Follows the object, not Instance(): it turns null when the reload destroys the old Game,
    // while Instance() then gives the new one.
    engine::Ref<Game> first = Game::Instance();
    first->Restart();
    Frames(1);
    EXPECT_FALSE(first);
    ASSERT_NE(Game::Instance(), nullptr);
    Game::Instance()->BackMM();
    EXPECT_TRUE(log.Contains("Scene 'MainScene'"));  // not registered here; the name is kept
}

}  // namespace
