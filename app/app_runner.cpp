// The app's entry: options, the headless runner with its script, log file and state dump.
#include "app/app_runner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes/scenes.h"
#include "app/script.h"
#include "engine/core/core.h"

namespace app {

namespace {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string scene;
    std::string script;
    std::string dataDir;
    std::string logFile;
    std::string dump;
    std::string assets;
    std::string screenshot;
    uint32_t seed = 0;
    // The wall clocks advance with the virtual clock (headless wall-clock gaps then pass).
    bool pinClocks = false;
};

constexpr const char* kUsage =
    "usage: app [--headless] [--frames N | --seconds S] [--scene NAME] [--script FILE]\n"
    "           [--data-dir DIR] [--assets DIR] [--log-file FILE] [--dump FILE] [--seed N]\n"
    "           [--screenshot FILE] [--pin-clocks]\n"
    "  --pin-clocks: the wall clocks (dates, tick count) advance with the frames' clock\n";

[[noreturn]] void Usage(const std::string& error) {
    std::fprintf(stderr, "app: %s\n%s", error.c_str(), kUsage);
    std::exit(2);
}

bool ParseLong(const std::string& s, long& out) {
    int64_t v = 0;
    if (!engine::text::TryParseInt64(s, v) || v < 0) return false;
    out = static_cast<long>(v);
    return true;
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    auto value = [&](int& i, const std::string& name) -> std::string {
        if (i + 1 >= argc) Usage(name + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!ParseLong(value(i, a), n)) Usage("--frames takes a whole number of 0 or more");
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!engine::text::TryParseDouble(value(i, a), s) || s < 0)
                Usage("--seconds takes a number of 0 or more");
            o.seconds = s;
        } else if (a == "--scene") {
            o.scene = value(i, a);
        } else if (a == "--script") {
            o.script = value(i, a);
        } else if (a == "--data-dir") {
            o.dataDir = value(i, a);
        } else if (a == "--log-file") {
            o.logFile = value(i, a);
        } else if (a == "--dump") {
            o.dump = value(i, a);
        } else if (a == "--assets") {
            o.assets = value(i, a);
        } else if (a == "--screenshot") {
            o.screenshot = value(i, a);
        } else if (a == "--pin-clocks") {
            o.pinClocks = true;
        } else if (a == "--seed") {
            long n = 0;
            if (!ParseLong(value(i, a), n)) Usage("--seed takes a whole number of 0 or more");
            o.seed = static_cast<uint32_t>(n);
        } else {
            Usage("unknown option " + a);
        }
    }
    if (o.frames && o.seconds) Usage("give --frames or --seconds, not both");
    return o;
}

// ---- the script -------------------------------------------------------------------------------

using script::Command;
using script::Num;

std::vector<Command> ReadScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) Usage("cannot read the script " + path);
    std::stringstream text;
    text << in.rdbuf();
    script::Parsed parsed =
        script::Parse(text.str(), [](std::string_view scene) { return engine::SceneManager::Exists(scene); });
    if (!parsed.ok())
        Usage("script " + path + " line " + std::to_string(parsed.errorLine) + ": " + parsed.error);
    return std::move(parsed.commands);
}

class ScriptRunner {
  public:
    explicit ScriptRunner(std::vector<Command> cmds) : cmds_(std::move(cmds)) {}

    // Runs the commands due before the next frame; false once the script has ended.
    bool BeforeFrame() {
        engine::Engine& e = engine::Engine::Get();
        if (releaseTap_) {
            engine::Input::InjectTouchUp(0, tapAt_);
            releaseTap_ = false;
        }
        while (pc_ < cmds_.size()) {
            if (waitUntil_ > e.time().realtimeSinceStartup + 1e-9) return true;
            if (waitFrames_ > 0) {
                --waitFrames_;
                return true;
            }
            const Command& c = cmds_[pc_++];
            Run(c);
            if (c.verb == "wait" || c.verb == "frames" || c.verb == "tap") return true;
        }
        return waitUntil_ > e.time().realtimeSinceStartup + 1e-9 || waitFrames_ > 0 || releaseTap_;
    }
    int failures() const { return failures_; }

  private:
    void Run(const Command& c) {
        engine::Engine& e = engine::Engine::Get();
        const auto& a = c.args;
        if (c.verb == "wait") {
            waitUntil_ = e.time().realtimeSinceStartup + static_cast<double>(Num(a[0]));
        } else if (c.verb == "frames") {
            waitFrames_ = static_cast<long>(Num(a[0]));
        } else if (c.verb == "tap") {
            tapAt_ = {Num(a[0]), Num(a[1])};
            engine::Input::InjectTouchDown(0, tapAt_);
            releaseTap_ = true;
        } else if (c.verb == "touch") {
            engine::Vec2 p{Num(a[1]), Num(a[2])};
            int id = a.size() > 3 ? static_cast<int>(Num(a[3])) : 0;
            if (a[0] == "down") engine::Input::InjectTouchDown(id, p);
            if (a[0] == "move") engine::Input::InjectTouchMove(id, p);
            if (a[0] == "up") engine::Input::InjectTouchUp(id, p);
        } else if (c.verb == "mouse") {
            if (a[0] == "move") {
                engine::Input::InjectMousePosition({Num(a[1]), Num(a[2])});
            } else {
                int b = a.size() > 1 ? static_cast<int>(Num(a[1])) : 0;
                engine::Input::InjectMouseButton(b, a[0] == "down");
            }
        } else if (c.verb == "key") {
            engine::KeyCode k = engine::KeyCodeFromName(a[1]);
            if (a[0] != "up") engine::Input::InjectKey(k, true);
            if (a[0] != "down") engine::Input::InjectKey(k, false);
        } else if (c.verb == "click") {
            if (!ClickByPath(a[0])) {
                engine::Log::Error("script line " + std::to_string(c.line) + ": no clickable button at " +
                                   a[0]);
                ++failures_;
            }
        } else if (c.verb == "load") {
            engine::SceneManager::LoadScene(a[0]);
        } else if (c.verb == "log") {
            engine::Log::Info(a.empty() ? "" : a[0]);
        } else if (c.verb == "timescale") {
            engine::Time::SetTimeScale(Num(a[0]));
        } else if (c.verb == "expect-scene") {
            const std::string& active = engine::SceneManager::GetActiveScene()->name();
            if (active != a[0]) {
                engine::Log::Error("script line " + std::to_string(c.line) + ": expected scene " + a[0] +
                                   ", found " + active);
                ++failures_;
            }
        }
    }

    std::vector<Command> cmds_;
    size_t pc_ = 0;
    double waitUntil_ = 0;
    long waitFrames_ = 0;
    bool releaseTap_ = false;
    engine::Vec2 tapAt_;
    int failures_ = 0;
};

// ---- dump -------------------------------------------------------------------------------------

engine::Json DumpObject(engine::GameObject& go) {
    engine::Json o;
    o["path"] = go.Path();
    o["activeSelf"] = go.activeSelf();
    o["activeInHierarchy"] = go.activeInHierarchy();
    engine::Vec3 p = go.transform()->position();
    o["position"] = {p.x, p.y, p.z};
    engine::Json comps = engine::Json::array();
    for (const auto& c : go.components()) {
        engine::Json cj;
        cj["type"] = c->GetType().fullName;
        cj["enabled"] = c->enabled();
        engine::Json fields = engine::Json::object();
        engine::JsonRefContext names;
        engine::detail::JsonWriteReflector w(fields, names);
        c->Reflect(w);
        cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    o["components"] = std::move(comps);
    return o;
}

void WriteDump(const std::string& path) {
    engine::Json root;
    engine::Engine& e = engine::Engine::Get();
    root["frame"] = e.time().frameCount;
    root["time"] = e.time().time;
    root["activeScene"] = e.ActiveScene()->name();
    engine::Json scenes = engine::Json::array();
    for (engine::Scene* s : e.LoadedScenes()) {
        engine::Json sj;
        sj["name"] = s->name();
        engine::Json objects = engine::Json::array();
        std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& go) {
            objects.push_back(DumpObject(go));
            for (engine::Transform* c : go.transform()->children()) visit(*c->gameObject());
        };
        for (engine::GameObject* r : s->roots()) visit(*r);
        sj["objects"] = std::move(objects);
        scenes.push_back(std::move(sj));
    }
    root["scenes"] = std::move(scenes);
    if (!engine::files::WriteAllTextAtomic(path, root.dump(2)))
        std::fprintf(stderr, "app: cannot write %s\n", path.c_str());
}

}  // namespace

int Run(int argc, char** argv) {
    Options o = ParseOptions(argc, argv);
    if (!o.assets.empty()) engine::Resources::SetAssetsRoot(o.assets);
    if (!o.dataDir.empty()) engine::files::SetDataFolder(o.dataDir);
    engine::files::CreateDirectories(engine::files::DataFolder());

    std::ofstream logFile;
    int tap = 0;
    if (!o.logFile.empty()) {
        logFile.open(o.logFile, std::ios::trunc);
        if (!logFile) Usage("cannot write the log file " + o.logFile);
        tap = engine::Log::AddTap([&logFile](const engine::LogLine& l) {
            logFile << l.frame << '\t' << engine::LogLevelName(l.level) << '\t' << l.text;
            if (!l.context.empty()) logFile << '\t' << l.context;
            logFile << '\n';
            logFile.flush();
        });
    }

    RegisterScenes();
    if (!o.scene.empty() && !engine::SceneManager::Exists(o.scene)) Usage("no scene named " + o.scene);
    std::vector<Command> script;
    if (!o.script.empty()) script = ReadScript(o.script);

    bool windowed = !o.headless && WindowAvailable();
    if (!o.screenshot.empty() && !windowed)
        Usage(o.headless ? "--screenshot needs the window: drop --headless"
                         : "--screenshot needs a display (try xvfb-run)");
    engine::EngineConfig config;
    config.headless = !windowed;
    config.seed = o.seed;
    engine::Engine::Init(config);
    if (o.pinClocks) {
        // From now on they follow the virtual real clock, as on a device whose frames take that long.
        engine::Clock::SetNow(engine::Clock::Now());
        engine::Clock::SetTickCount(engine::Clock::TickCount());
    }
    engine::Prefs::Open(engine::files::DataPath("/prefs.sqlite"));
    ConfigureApplication();

    std::string first = o.scene;
    if (first.empty()) first = engine::SceneManager::NameOfBuildIndex(0);
    if (!first.empty()) engine::SceneManager::LoadScene(first);

    ScriptRunner runner(std::move(script));
    engine::Engine& e = engine::Engine::Get();
    bool scripted = !o.script.empty();
    double limitSeconds = o.seconds.value_or(-1);
    long limitFrames = o.frames.value_or(-1);
    if (!scripted && limitSeconds < 0 && limitFrames < 0 && !windowed) limitSeconds = 10;

    int code = 0;
    if (windowed) {
        code = RunWindow(o.screenshot, limitFrames, [&] {
            bool going = runner.BeforeFrame() || !scripted;
            if (limitSeconds >= 0 && e.time().realtimeSinceStartup + 1e-9 >= limitSeconds) going = false;
            return going;
        });
    } else {
        for (;;) {
            bool scriptGoing = runner.BeforeFrame();
            bool limitsGoing = (limitFrames >= 0 && e.time().frameCount < limitFrames) ||
                               (limitSeconds >= 0 && e.time().realtimeSinceStartup + 1e-9 < limitSeconds);
            if (!scriptGoing && !limitsGoing) break;
            if (engine::Application::quitRequested()) break;
            e.Frame();
        }
    }

    e.SendApplicationQuit();
    if (!o.dump.empty()) WriteDump(o.dump);
    engine::Engine::Shutdown();
    engine::Prefs::Close();
    if (tap) engine::Log::RemoveTap(tap);
    if (runner.failures() > 0) return 1;
    return code;
}

}  // namespace app
