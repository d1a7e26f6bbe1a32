// The app's entry: options, the run loop (headless or in a window) with its script, log file and
// state dump.
#include "app/app_runner.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/scenes.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/core/core.h"
#include "shell/shell_scenes.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// The optionals keep "not given" apart from 0: --frames 0 is a real limit that ends the run before
// its first frame. The strings have no such state, so an empty one counts as not given wherever
// Run reads it.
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
    bool pinClocks = false;
    bool debugBuild = false;
    bool listScenes = false;
};

// A run without a window, script or limit stops after this much time.
constexpr double kDefaultHeadlessSeconds = 10;

constexpr const char* kUsage = "app --help (tools/play --help) lists the options and script commands\n";

// The text takes one %g and three %s in this order: default seconds, data folder, assets root,
// script help. A new placeholder needs its argument in the same place. It ends on the "Registered
// scenes:" heading, so the caller has to print the list right after it.
void PrintHelp() {
    std::printf(
        "usage: app [OPTION]...\n"
        "Runs the game collection: in a window when a display is there, headless otherwise.\n"
        "\n"
        "  --headless          no window, on a virtual clock of 1/60 s a frame (default: a window\n"
        "                      when a display is there)\n"
        "  --frames N          stop after N frames (default: no limit; headless without a script\n"
        "                      or limit: %g s)\n"
        "  --seconds S         stop after S seconds of the app's clock (default: as --frames)\n"
        "  --scene NAME        start in that registered scene (default: the splash, build scene 0)\n"
        "  --list-scenes       print the registered scenes and exit\n"
        "  --script FILE       run FILE's commands (below) and exit after the last one; --frames\n"
        "                      and --seconds still bound the run (default: none)\n"
        "  --data-dir DIR      the app's data folder: preferences, records, analytics; an empty\n"
        "                      folder starts clean (default: %s)\n"
        "  --assets DIR        what the app reads at run time (default: %s)\n"
        "  --log-file FILE     every log line with its frame, also while the game silences its\n"
        "                      logger (default: none)\n"
        "  --dump FILE         JSON of the loaded scenes at exit (default: none)\n"
        "  --seed N            seed of the game's random numbers, 0 to 4294967295 (default: 0)\n"
        "  --screenshot FILE   write the last frame as PNG; needs the window and runs it on a\n"
        "                      fixed 1/60 s clock without sound (default: none)\n"
        "  --pin-clocks        the wall clocks (date, time of day, tick count) start at the\n"
        "                      system's time and then follow the app's clock, so timed caps (the\n"
        "                      60 s between ads) pass at the script's pace (default: system clock)\n"
        "  --debug-build       run as a debug build: the games' developer menus and debug\n"
        "                      overlays show (default: a release build, they stay hidden)\n"
        "  --help, -h          this text\n"
        "\n"
        "Script commands (one a line):\n%s"
        "\n"
        "Exit codes: 0 done; 1 the run could not do what was asked (a failed click or\n"
        "expect-scene, a limit or quit before the script's end, a file not written); 2 a bad\n"
        "option or script line.\n"
        "\n"
        "Registered scenes:\n",
        kDefaultHeadlessSeconds, engine::files::DataFolder().c_str(), engine::Resources::AssetsRoot().c_str(),
        script::Help());
}

// Needs RegisterScenes to have run, since it prints what the scene manager holds at that moment. A
// negative build index means the scene is not in the build order, and its line then carries no
// number.
void ListScenes(const char* indent) {
    for (const std::string& name : engine::SceneManager::RegisteredNames()) {
        std::string line = indent + name;
        if (int index = engine::SceneManager::BuildIndexOf(name); index >= 0)
            line += " (build scene " + std::to_string(index) + ")";
        if (shell::IsHubStub(name)) line += " (the hub's stub)";
        std::printf("%s\n", line.c_str());
    }
}

// Ends the process with 2, the exit code for a bad option or script line. As it does not return,
// callers need no code for the failed case. Run calls it only before Engine::Init, so there is no
// engine to shut down at that point; keep new checks on that side of Init.
[[noreturn]] void Usage(const std::string& error) {
    std::fprintf(stderr, "app: %s\n%s", error.c_str(), kUsage);
    std::exit(2);
}

void Note(const std::string& text) {
    std::fprintf(stderr, "app: %s\n", text.c_str());
}

// The upper bound is inclusive, and `out` keeps its old value on failure, so callers must test the
// result before they use it.
bool ParseWhole(const std::string& s, int64_t max, int64_t& out) {
    int64_t v = 0;
    if (!engine::text::TryParseInt64(s, v) || v < 0 || v > max) return false;
    out = v;
    return true;
}

// Reads the arguments from left to right and exits through Usage at the first bad one. What comes
// back has valid numbers and non-empty paths, but neither files nor scene names have been looked
// up yet; Run does that afterwards.
Options ParseOptions(int argc, char** argv) {
    Options o;
    std::set<std::string> seen;
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Only names that begin with two dashes go into the set, so a repeated -h passes while a
        // second --seed stops the run instead of silently replacing the first.
        if (a.starts_with("--") && !seen.insert(a).second) Usage(a + " is given twice");
        // Takes the next argument and moves i past it. With --frames at index 1 and 120 at index
        // 2, it returns argv[2] and the loop goes on at 3. The argument is taken as it stands: in
        // "--scene --headless" the scene is named --headless and no option of that name is seen.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(a + " needs a value");
            return argv[++i];
        };
        // An empty path has to be refused here, because later code reads an empty field as an
        // option that was not given and would quietly ignore it.
        auto path = [&](std::string& field) {
            field = value();
            if (field.empty()) Usage(a + " needs a path");
        };
        if (a == "--help" || a == "-h") {
            // Only noted for now, so the remaining arguments are still parsed and checked; an
            // unknown option after --help ends with exit code 2, not with the help text.
            help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!ParseWhole(value(), INT64_MAX / 2, n)) Usage("--frames takes a whole number of 0 or more");
            o.frames = static_cast<long>(n);
        } else if (a == "--seconds") {
            double s = 0;
            // The finite test also catches NaN, which "s < 0" lets through. A NaN limit would fail
            // every comparison in Limits::Reached and the run would never stop on it.
            if (!engine::text::TryParseDouble(value(), s) || !std::isfinite(s) || s < 0)
                Usage("--seconds takes a finite number of 0 or more");
            o.seconds = s;
        } else if (a == "--scene") {
            o.scene = value();
        } else if (a == "--list-scenes") {
            o.listScenes = true;
        } else if (a == "--script") {
            path(o.script);
        } else if (a == "--data-dir") {
            path(o.dataDir);
        } else if (a == "--log-file") {
            path(o.logFile);
        } else if (a == "--dump") {
            path(o.dump);
        } else if (a == "--assets") {
            path(o.assets);
        } else if (a == "--screenshot") {
            path(o.screenshot);
        } else if (a == "--seed") {
            int64_t n = 0;
            // The bound is the largest 32-bit value, so the cast below loses nothing.
            if (!ParseWhole(value(), UINT32_MAX, n))
                Usage("--seed takes a whole number from 0 to 4294967295");
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--pin-clocks") {
            o.pinClocks = true;
        } else if (a == "--debug-build") {
            o.debugBuild = true;
        } else {
            Usage("unknown option " + a);
        }
    }
    // Tested after the loop because the two may come in either order. Reached would otherwise have
    // to choose which limit names the stop.
    if (o.frames && o.seconds) Usage("give --frames or --seconds, not both");
    if (help) {
        // After the options, so --help --data-dir DIR shows that folder.
        if (!o.dataDir.empty()) engine::files::SetDataFolder(o.dataDir);
        if (!o.assets.empty()) engine::Resources::SetAssetsRoot(o.assets);
        // The names exist only after registration, so it has to come before the list that closes
        // the help.
        RegisterScenes();
        PrintHelp();
        ListScenes("  ");
        std::exit(0);
    }
    return o;
}

// ---- files the run reads and writes: checked before it starts ----------------------------------

void CheckReadableFile(const std::string& what, const std::string& path) {
    // The error_code overloads keep a file system error from throwing; exists() then answers false
    // and the run ends with a plain message.
    std::error_code ec;
    if (!fs::exists(path, ec)) Usage("the " + what + " " + path + " does not exist");
    // A folder can pass the read test below, so it has to be ruled out first.
    if (fs::is_directory(path, ec)) Usage("the " + what + " " + path + " is a folder, not a file");
    if (::access(path.c_str(), R_OK) != 0) Usage("the " + what + " " + path + " cannot be read");
}

// Tests without creating or changing anything, so a later failure in the setup leaves no empty
// file behind. An existing file must be writable itself; for a new one its folder must be.
void CheckWritableFile(const std::string& what, const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) Usage("the " + what + " " + path + " is a folder, not a file");
    fs::path parent = fs::path(path).parent_path();
    // A bare name has no parent part: "out/run.json" gives "out", but "run.json" gives an empty
    // path, which stands for the current folder.
    if (parent.empty()) parent = ".";
    if (!fs::is_directory(parent, ec))
        Usage("cannot write the " + what + " " + path + ": no folder " + parent.string());
    const bool exists = fs::exists(path, ec);
    if (::access(exists ? path.c_str() : parent.c_str(), W_OK) != 0)
        Usage("cannot write the " + what + " " + path + ": not writable");
}

void PrepareDataFolder(const Options& o) {
    if (!o.dataDir.empty()) engine::files::SetDataFolder(o.dataDir);
    // Read back from the engine rather than from the options, so the default folder goes through
    // the same checks as a given one.
    const std::string folder = engine::files::DataFolder();
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
        Usage("the data folder " + folder + " is a file");
    // The write test is still needed after creation, since a folder that was already there may be
    // read-only.
    if (!engine::files::CreateDirectories(folder) || ::access(folder.c_str(), W_OK) != 0)
        Usage("cannot write the data folder " + folder);
}

std::string ReadScriptText(const std::string& path) {
    CheckReadableFile("script", path);
    std::string text;
    // The checks above give the more exact messages; this one catches a read that fails in spite
    // of them.
    if (!engine::files::ReadAllText(path, text)) Usage("cannot read the script " + path);
    return text;
}

// Parses the whole script before the run, so a mistake on its last line ends with exit code 2
// before a frame is played. Scenes must be registered first, because the parser asks through the
// callback whether a scene name exists.
std::vector<script::Command> LoadScript(const std::string& path) {
    script::Parsed p = script::Parse(ReadScriptText(path),
                                     [](std::string_view s) { return engine::SceneManager::Exists(s); });
    if (!p.isOk()) Usage("script " + path + " line " + std::to_string(p.errorLine) + ": " + p.error);
    // The explicit move is needed: a member of a local is not moved on return by itself, so the
    // list would be copied.
    return std::move(p.commands);
}

// ---- dump -------------------------------------------------------------------------------------

engine::Json DumpObject(engine::GameObject& go) {
    // Fields come from the component's own Reflect, so the dump shows just what is handed to the
    // reflector: a Marker gives its lifetime, but not the private time it has left.
    engine::Json o;
    o["path"] = go.Path();
    o["activeSelf"] = go.activeSelf();
    o["activeInHierarchy"] = go.activeInHierarchy();
    engine::Vec3 p = go.transform()->position();
    for (float v : {p.x, p.y, p.z}) o["position"].push_back(v);
    // Made an array up front, so an object without components gives [] and not null. The fields
    // object below is created empty for the same reason.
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

// Needs the engine up and an active scene, whose name is read without a null check. Returns false
// when the file could not be written.
bool WriteDump(const std::string& path) {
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
        // A std::function, because the lambda calls itself by name. Each object is written before
        // its children, so a parent stands ahead of its subtree in the flat list.
        std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& go) {
            objects.push_back(DumpObject(go));
            for (engine::Transform* c : go.transform()->children()) visit(*c->gameObject());
        };
        for (engine::GameObject* r : s->roots()) visit(*r);
        sj["objects"] = std::move(objects);
        scenes.push_back(std::move(sj));
    }
    root["scenes"] = std::move(scenes);
    return engine::files::WriteAllTextAtomic(path, root.dump(2));
}

// ---- the run ----------------------------------------------------------------------------------

// Why the run stopped before the script's end, if it did.
struct Limits {
    // A negative value means no limit, for both fields; 0 is a limit that is reached at once.
    long frames = -1;
    double seconds = -1;
    // Returns the limit's name as the message shows it, or an empty string while the run may go
    // on. A frame limit is set only from the option, so o.frames holds a value whenever that
    // branch is taken.
    std::string Reached(const engine::TimeState& t, const Options& o) const {
        if (frames >= 0 && t.frameCount >= frames) return "--frames " + std::to_string(*o.frames);
        // The small slack absorbs rounding: sixty steps of 1/60 s can add up to a hair under 1,
        // and --seconds 1 would then play a 61st frame.
        if (seconds >= 0 && t.realtimeSinceStartup + 1e-9 >= seconds)
            return o.seconds ? "--seconds " + engine::text::ToString(*o.seconds) : "the default limit";
        return {};
    }
};

}  // namespace

void PinWallClocks() {
    // Each clock is set to its own reading, so the value does not jump; the act of setting is what
    // takes it off the system's time.
    engine::Clock::SetNow(engine::Clock::Now());
    engine::Clock::SetTickCount(engine::Clock::TickCount());
}

// Everything that can be refused is checked first and exits with 2. After that the engine starts,
// the first scene loads, the loop runs, and teardown goes through in full before any result is
// returned, even for a failed script.
int Run(int argc, char** argv) {
    Options o = ParseOptions(argc, argv);
    if (!o.assets.empty()) engine::Resources::SetAssetsRoot(o.assets);
    // Returns before the data folder is prepared, so listing scenes creates no folder.
    if (o.listScenes) {
        RegisterScenes();
        ListScenes("");
        return 0;
    }
    PrepareDataFolder(o);
    if (!o.dump.empty()) CheckWritableFile("dump", o.dump);
    if (!o.screenshot.empty()) CheckWritableFile("screenshot", o.screenshot);

    std::ofstream logFile;
    // 0 stands for "no tap added", which the removal at the end relies on.
    int tap = 0;
    if (!o.logFile.empty()) {
        CheckWritableFile("log file", o.logFile);
        logFile.open(o.logFile, std::ios::trunc);
        if (!logFile) Usage("cannot write the log file " + o.logFile);
        // The tap holds a reference to the local stream, so it must be removed before Run returns.
        // It is added before the scenes are registered, so lines logged by that step are written
        // too.
        tap = engine::Log::AddTap([&logFile](const engine::LogLine& l) {
            logFile << l.frame << '\t' << engine::LogLevelName(l.level) << '\t' << l.text;
            if (!l.context.empty()) logFile << '\t' << l.context;
            logFile << '\n';
            // Flushed at each line so that the log is complete up to the last message if the
            // process dies.
            logFile.flush();
        });
    }

    RegisterScenes();
    if (!o.scene.empty() && !engine::SceneManager::Exists(o.scene))
        Usage("no scene named " + o.scene + " (--list-scenes lists them)");
    const bool scripted = !o.script.empty();
    // Built even without a script, with an empty command list, so the failure check at the end
    // needs no special case.
    ScriptRunner runner(o.script, scripted ? LoadScript(o.script) : std::vector<script::Command>{});

    Limits limits;
    limits.frames = o.frames.value_or(-1);
    limits.seconds = o.seconds.value_or(-1);
    const std::string windowProblem = o.headless ? "" : WindowProblem();
    const bool windowed = !o.headless && windowProblem.empty();
    // Falling back to headless would leave nothing to write, so a missing display is an error here
    // and only a note otherwise.
    if (!o.screenshot.empty() && !windowed)
        Usage(o.headless ? "--screenshot needs the window: drop --headless"
                         : "--screenshot needs the window (" + windowProblem + "; try xvfb-run -a)");
    // Only a headless run with neither script nor limit gets the default. A script ends by itself
    // and a window can be closed, but this run might have nothing else to stop it.
    if (!windowed && !scripted && limits.frames < 0 && limits.seconds < 0)
        limits.seconds = kDefaultHeadlessSeconds;
    if (!o.headless && !windowed) {
        std::string what = "running headless (" + windowProblem + ")";
        if (!scripted && !o.frames && !o.seconds)
            what += " for " + engine::text::ToString(kDefaultHeadlessSeconds) +
                    " s; --frames, --seconds or --script choose how long";
        Note(what);
    }

    engine::EngineConfig config;
    config.headless = !windowed;
    config.seed = o.seed;
    engine::Engine::Init(config);
    if (o.pinClocks) PinWallClocks();
    if (o.debugBuild) engine::Application::SetFlags(false, true, true);
    // Opened after the data folder is settled and before the first scene loads, so stored values
    // are there for that scene's code.
    engine::Prefs::Open(engine::files::DataPath("/prefs.sqlite"));
    ConfigureApplication();

    // Without --scene the first scene of the build order is taken; if that has no name either, the
    // loop runs with nothing loaded here.
    std::string first = o.scene;
    if (first.empty()) first = engine::SceneManager::NameOfBuildIndex(0);
    if (!first.empty()) engine::SceneManager::LoadScene(first);

    engine::Engine& e = engine::Engine::Get();
    std::string stoppedBy;
    // Before each frame: the script's commands due now, then the limits; false ends the run.
    auto beforeFrame = [&]() -> bool {
        // The script goes first so that one finishing on the very frame of a limit counts as
        // finished. With the limits first, --frames 300 would report a script that ends at frame
        // 300 as cut short.
        if (scripted && !runner.BeforeFrame()) return false;
        if (std::string limit = limits.Reached(e.time(), o); !limit.empty()) {
            // Reaching a limit is the normal end of a run without a script, so only a scripted run
            // records it as a failure.
            if (scripted) stoppedBy = limit;
            return false;
        }
        return true;
    };
    int code = 0;
    if (windowed) {
        code = RunWindow(o.screenshot, beforeFrame);
    } else {
        while (!engine::Application::quitRequested() && beforeFrame()) e.Frame();
    }
    // With no failure, no limit and commands left over, the loop can only have ended from outside
    // the script.
    if (scripted && !runner.hasFailed() && stoppedBy.empty() && !runner.isFinished())
        stoppedBy = "the app quitting (or its window closing)";

    if (code == 1) Note("cannot write the screenshot " + o.screenshot);
    if (code == 2) Note("the window could not be opened");
    // Sent before the dump, so the dump shows the scenes as the quit handlers left them; both need
    // the engine still running.
    e.SendApplicationQuit();
    if (!o.dump.empty() && !WriteDump(o.dump)) {
        Note("cannot write the dump " + o.dump);
        code = 1;
    }
    // The preferences close after the engine, so they stay open for anything that runs during
    // shutdown. The tap goes last, which keeps shutdown messages in the log file.
    engine::Engine::Shutdown();
    engine::Prefs::Close();
    if (tap) engine::Log::RemoveTap(tap);

    // A failed command outranks the other results, as its message tells most about what went
    // wrong.
    if (runner.hasFailed()) {
        Note(runner.failure());
        return 1;
    }
    if (!stoppedBy.empty()) {
        Note(o.script + ": " + stoppedBy + " ended the run at line " + std::to_string(runner.line()) +
             ", before the script's end");
        return 1;
    }
    return code;
}

}  // namespace app
