/*
 * Plays parsed commands by injecting input, loading scenes and checking the active scene between
 * engine frames. The caller alternates BeforeFrame() with one engine frame; BeforeFrame() first
 * works off what the previous command left pending, then hands further commands to Run() until one
 * needs a frame. Run() and StartClick() don't block: they leave a frame count, a deadline or a
 * coming release in the members, and later calls pick these up. A failure text set by Fail() stops
 * the script for good.
 */
#include "app/script_runner.h"

#include "engine/core/core.h"
#include "engine/ui/automation.h"
#include "engine/ui/builders.h"

namespace app {

using script::Verb;

namespace {
constexpr int kTapFinger = 0;
// Headless frames advance the clock by exactly 1/60 s; sums of them fall a hair short.
constexpr double kClockSlack = 1e-9;
}  // namespace

ScriptRunner::ScriptRunner(std::string name, std::vector<script::Command> commands)
    : name_(std::move(name)), commands_(std::move(commands)) {}

ScriptRunner::~ScriptRunner() {
    // The listener captures `this`, so a runner destroyed in mid-click must not leave it on the
    // button. FinishClick() clears clickButton_, so nothing is left to remove after a completed
    // click.
    if (clickButton_) clickButton_->onClick.RemoveListener(clickToken_);
}

engine::Vec2 ScriptRunner::ToScreen(double x, double y) {
    const engine::Vec2 ref = engine::ui::kReference;
    // On a 540 x 960 screen the reference point (540, 960) becomes (270, 480). Nothing is clamped
    // here.
    return {static_cast<float>(x * engine::Screen::width() / static_cast<double>(ref.x)),
            static_cast<float>(y * engine::Screen::height() / static_cast<double>(ref.y))};
}

bool ScriptRunner::isFinished() const {
    return !hasFailed() && next_ >= commands_.size() && framesLeft_ == 0 && waitUntil_ < 0 &&
           !releasePending_ && !checkClick_;
}

int ScriptRunner::line() const {
    if (isFinished()) return 0;
    return current_ ? current_ : (next_ < commands_.size() ? commands_[next_].line : 0);
}

void ScriptRunner::Fail(int line, const std::string& what) {
    // The text is never empty, and hasFailed() tests just that, so one call ends the script.
    failure_ = name_ + " line " + std::to_string(line) + ": " + what;
    engine::Log::Error(failure_);
}

bool ScriptRunner::BeforeFrame() {
    const double now = engine::Engine::Get().time().realtimeSinceStartup;
    for (;;) {
        if (hasFailed()) return false;
        // Owed frames come before the pending release: a tap sets framesLeft_ to 1, so the press
        // gets a frame of its own before the finger lifts.
        if (framesLeft_ > 0) {
            --framesLeft_;
            return true;
        }
        if (waitUntil_ >= 0) {
            // Without the slack, a wait of 0.5 s could find the clock just under its deadline
            // after 30 frames and run a 31st.
            if (now + kClockSlack < waitUntil_) return true;
            waitUntil_ = -1;
        }
        if (releasePending_) {
            releasePending_ = false;
            engine::Input::InjectTouchUp(kTapFinger, releaseAt_);
            // The release needs a frame too, so a click is judged on the second call after the one
            // that pressed.
            framesLeft_ = 1;
            continue;
        }
        if (checkClick_) FinishClick();
        // FinishClick() may have just failed; going on would clear the line number and run the
        // next command.
        if (hasFailed()) return false;
        current_ = 0;
        if (next_ >= commands_.size()) return false;
        const script::Command& c = commands_[next_++];
        current_ = c.line;
        Run(c);
    }
}

void ScriptRunner::Run(const script::Command& c) {
    const auto& n = c.numbers;
    switch (c.verb) {
        case Verb::Wait:
            waitUntil_ = engine::Engine::Get().time().realtimeSinceStartup + n[0];
            break;
        case Verb::Frames:
            framesLeft_ = static_cast<long>(n[0]);
            break;
        case Verb::Tap:
            releaseAt_ = ToScreen(n[0], n[1]);
            engine::Input::InjectTouchDown(kTapFinger, releaseAt_);
            releasePending_ = true;
            framesLeft_ = 1;
            break;
        case Verb::Touch: {
            const engine::Vec2 p = ToScreen(n[0], n[1]);
            const int finger = static_cast<int>(n[2]);
            if (c.action == "down") engine::Input::InjectTouchDown(finger, p);
            if (c.action == "move") engine::Input::InjectTouchMove(finger, p);
            if (c.action == "up") engine::Input::InjectTouchUp(finger, p);
            break;
        }
        case Verb::Mouse:
            if (c.action == "move") {
                engine::Input::InjectMousePosition(ToScreen(n[0], n[1]));
            } else {
                engine::Input::InjectMouseButton(static_cast<int>(n[0]), c.action == "down");
            }
            break;
        case Verb::Key: {
            const engine::KeyCode k = engine::KeyCodeFromName(c.text);
            // "press" passes both tests, so down and up are injected before the same frame.
            if (c.action != "up") engine::Input::InjectKey(k, true);
            if (c.action != "down") engine::Input::InjectKey(k, false);
            break;
        }
        case Verb::Click:
            StartClick(c);
            break;
        case Verb::Load:
            engine::SceneManager::LoadScene(c.text);
            break;
        case Verb::ExpectScene: {
            const std::string& active = engine::SceneManager::GetActiveScene()->name();
            if (active != c.text) Fail(c.line, "expected scene " + c.text + ", found " + active);
            break;
        }
        case Verb::Log:
            engine::Log::Info(c.text);
            break;
        case Verb::TimeScale:
            engine::Time::SetTimeScale(static_cast<float>(n[0]));
            break;
    }
}

// A click is a tap at the button's centre, through the same ray cast a finger meets; it fails
// when something else is on top, or when the tap did not click the button.
void ScriptRunner::StartClick(const script::Command& c) {
    engine::Vec2 centre;
    std::string why;
    engine::Button* b = engine::ButtonATapReaches(c.text, centre, why);
    if (!b) {
        Fail(c.line, "cannot click: " + why);
        return;
    }
    clickButton_ = b;
    // An earlier successful click leaves this true, which would let a missed one pass.
    clicked_ = false;
    clickToken_ = b->onClick.AddListener([this] { clicked_ = true; });
    clickPath_ = c.text;
    checkClick_ = true;
    releaseAt_ = centre;
    engine::Input::InjectTouchDown(kTapFinger, centre);
    releasePending_ = true;
    framesLeft_ = 1;
}

void ScriptRunner::FinishClick() {
    checkClick_ = false;
    if (clickButton_) clickButton_->onClick.RemoveListener(clickToken_);
    clickButton_ = nullptr;
    // No command has run since the click, so current_ still holds its line.
    if (!clicked_) Fail(current_, "the tap at the centre of '" + clickPath_ + "' did not click it");
}

}  // namespace app
