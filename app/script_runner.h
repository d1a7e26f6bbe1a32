// Runs a parsed script against the running engine, one frame at a time.
#pragma once

#include <string>
#include <vector>

#include "app/script.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/selectable.h"

namespace app {

class ScriptRunner {
  public:
    // `name` prefixes the failure messages (the script's path).
    ScriptRunner(std::string name, std::vector<script::Command> commands);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the commands due before the next frame. True: run a frame and call again. False: the
    // script has ended (after its last command) or failed.
    bool BeforeFrame();

    bool hasFailed() const { return !failure_.empty(); }
    // The failure, as "NAME line N: what went wrong"; empty while none.
    const std::string& failure() const { return failure_; }
    // Whether every command ran and nothing is pending.
    bool isFinished() const;
    // The line of the command running or next to run (0 when finished).
    int line() const;

    // A point of the script's reference space (1080 x 1920, origin bottom left) on the screen.
    static engine::Vec2 ToScreen(double x, double y);

  private:
    void Run(const script::Command& c);
    void StartClick(const script::Command& c);
    void FinishClick();
    void Fail(int line, const std::string& what);

    std::string name_;
    std::vector<script::Command> commands_;
    size_t next_ = 0;
    int current_ = 0;
    long framesLeft_ = 0;
    double waitUntil_ = -1;
    // A tap or click in progress: its release comes before the next frame after its press.
    bool releasePending_ = false;
    engine::Vec2 releaseAt_;
    // A click in progress: the button and whether its click event fired.
    engine::Ref<engine::Button> clickButton_;
    engine::EventToken clickToken_{};
    bool clicked_ = false;
    bool checkClick_ = false;
    std::string clickPath_;
    std::string failure_;
};

}  // namespace app
