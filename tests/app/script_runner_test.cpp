// The runner's script against a running engine: how many frames each command takes, failures
// that end the run, clicks through the UI ray cast, and one coordinate space at any screen size.
#include "app/script_runner.h"

#include <gtest/gtest.h>

#include "app/app_runner.h"
#include "engine/ui/ui.h"
#include "tests/support/engine_fixture.h"

using testing_support::EngineTest;

namespace {

namespace ui = engine::ui;

class ScriptRunnerTest : public EngineTest {
  protected:
    // Runs the script to its end as the app does; the number of frames it ran.
    int RunScript(app::ScriptRunner& runner) {
        int frames = 0;
        while (runner.BeforeFrame()) {
            engine::Engine::Get().Frame();
            ++frames;
        }
        return frames;
    }
    int RunScript(const std::string& text) {
        runner_ = std::make_unique<app::ScriptRunner>("test.txt", Commands(text));
        return RunScript(*runner_);
    }
    static std::vector<app::script::Command> Commands(const std::string& text) {
        auto p = app::script::Parse(text);
        EXPECT_TRUE(p.isOk()) << p.error;
        return p.commands;
    }

    // A canvas with a button in the middle that counts its clicks, and an overlay that can cover it.
    void BuildButtonScreen() {
        engine::GameObject* canvas = ui::CanvasRoot("Canvas", 0);
        auto* counter = canvas->AddComponent<engine::Image>();
        counter->raycastTarget = false;
        button_ = ui::LabelButton(canvas, "Play", "PLAY", {0.5f, 0.5f}, {0, 0}, {300, 120}, nullptr, "");
        button_->onClick.AddListener([this] { ++clicks_; });
        overlay_ = ui::Fill(canvas, "Overlay");
        ui::AddImage(overlay_, engine::Color(0, 0, 0, 0.8f));
        overlay_->SetActive(false);
        Frames(1);
    }

    std::unique_ptr<app::ScriptRunner> runner_;
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::GameObject> overlay_;
    int clicks_ = 0;
};

}  // namespace

TEST_F(ScriptRunnerTest, EachCommandRunsItsFramesAndTheScriptEndsAfterTheLast) {
    struct Case {
        const char* script;
        int frames;
    } cases[] = {
        {"frames 5", 5},  // exactly N, also as the last line
        {"frames 0", 0},
        {"wait 1", 60},  // headless: 1/60 s a frame
        {"wait 0", 0},
        {"tap 10 10", 2},           // press, then release
        {"frames 3\nlog done", 3},  // the last command needs no frame
        {"log a\nkey press Escape\ntimescale 1", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunScript(c.script), c.frames) << c.script;
        EXPECT_TRUE(runner_->isFinished()) << c.script;
        EXPECT_FALSE(runner_->hasFailed()) << c.script;
    }
}

TEST_F(ScriptRunnerTest, TheFirstFailureEndsTheRunWithItsLine) {
    engine::SceneManager::Register("RunnerTestScene", -1, [](engine::Scene&) {});
    EXPECT_EQ(RunScript("load RunnerTestScene\nframes 1\nexpect-scene Elsewhere\nframes 10\nlog after"), 1);
    EXPECT_TRUE(runner_->hasFailed());
    EXPECT_EQ(runner_->failure(), "test.txt line 3: expected scene Elsewhere, found RunnerTestScene");
    EXPECT_FALSE(log.Contains("after"));

    EXPECT_EQ(RunScript("click Nowhere/Button\nlog after"), 0);
    EXPECT_EQ(runner_->failure(), "test.txt line 1: cannot click: no object at 'Nowhere/Button'");
    EXPECT_FALSE(log.Contains("after"));
}

TEST_F(ScriptRunnerTest, AClickIsATapAtTheButtonsCentreAndFailsWhenCovered) {
    BuildButtonScreen();
    EXPECT_EQ(RunScript("click Canvas/Play"), 2);
    EXPECT_FALSE(runner_->hasFailed()) << runner_->failure();
    EXPECT_EQ(clicks_, 1);

    overlay_->SetActive(true);  // a page over the screen takes the tap
    RunScript("click Canvas/Play");
    EXPECT_EQ(runner_->failure(),
              "test.txt line 1: cannot click: 'Canvas/Play' is covered by 'Canvas/Overlay'");
    EXPECT_EQ(clicks_, 1);

    overlay_->SetActive(false);
    button_->SetInteractable(false);
    RunScript("click Canvas/Play");
    EXPECT_EQ(runner_->failure(),
              "test.txt line 1: cannot click: the button at 'Canvas/Play' is not interactable");
}

TEST_F(ScriptRunnerTest, ATapThatDoesNotReachTheButtonFailsTheClick) {
    BuildButtonScreen();
    // The overlay comes up between the press and the release: the finger's release hits it.
    app::ScriptRunner runner("test.txt", Commands("click Canvas/Play"));
    ASSERT_TRUE(runner.BeforeFrame());
    engine::Engine::Get().Frame();
    overlay_->SetActive(true);
    RunScript(runner);
    EXPECT_EQ(runner.failure(), "test.txt line 1: the tap at the centre of 'Canvas/Play' did not click it");
    EXPECT_EQ(clicks_, 0);
}

TEST_F(ScriptRunnerTest, ScriptPointsAreReferenceCoordinatesAtAnyScreenSize) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{800, 1000}}) {
        engine::Screen::SetSize(w, h);
        const engine::Vec2 centre = app::ScriptRunner::ToScreen(540, 960);
        EXPECT_FLOAT_EQ(centre.x, static_cast<float>(w) / 2) << w;
        EXPECT_FLOAT_EQ(centre.y, static_cast<float>(h) / 2) << w;
    }
    engine::Screen::SetSize(540, 960);
    BuildButtonScreen();
    EXPECT_EQ(RunScript("tap 540 960"), 2);  // the middle of the 540 x 960 screen
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ScriptRunnerTest, PinnedWallClocksFollowTheVirtualClock) {
    engine::Clock::UseSystemClock();
    app::PinWallClocks();
    const int64_t start = engine::Clock::UtcNowMs();
    const int32_t ticks = engine::Clock::TickCount();
    Seconds(61);  // past a 60 s cap in a moment of wall time
    EXPECT_NEAR(static_cast<double>(engine::Clock::UtcNowMs() - start), 61000, 20);
    EXPECT_NEAR(engine::Clock::TickCount() - ticks, 61000, 20);
}
