/*
 * Turns the text of an input script into a list of checked commands; nothing here runs them.
 * `Parse` cuts the text into lines, drops comments and splits each line into words, then
 * `ParseCommand` picks the verb and fills in the command's action, numbers and text. Number ranges
 * are checked on the way by `LineParser`. Errors travel up as strings, where empty means good, and
 * the first one ends the parse with no commands, so a script is accepted whole or not at all.
 */
#include "app/script.h"

#include <cmath>
#include <sstream>

#include "engine/core/input.h"
#include "engine/core/text.h"

namespace app::script {

namespace {

// The ranges here are typed by hand, while the checks use the kMax constants; change the two
// together.
constexpr const char* kHelp =
    "  wait SECONDS            run frames until SECONDS (0 to 86400) of real time have passed\n"
    "  frames N                run exactly N frames (0 to 10000000)\n"
    "  tap X Y                 a finger press at (X, Y), one frame, its release, one frame\n"
    "  touch down|move|up X Y [FINGER]\n"
    "                          one finger event (FINGER 0 to 9, default 0), seen by the next frame\n"
    "  mouse move X Y          the mouse pointer moves there\n"
    "  mouse down|up [BUTTON]  a mouse button (0 left, the default, 1 right, 2 middle)\n"
    "  key down|up|press NAME  a key by name (Escape, Space, Return, A, ...); press is down then up\n"
    "  click PATH              a tap at the centre of the UI button at that object path\n"
    "                          (Canvas/Panel/Button); fails when the button is hidden or covered\n"
    "  load SCENE              load a registered scene at the next frame\n"
    "  expect-scene NAME       fail unless NAME is the active scene\n"
    "  log TEXT                write TEXT to the log\n"
    "  timescale VALUE         the game's time scale (0 to 100)\n"
    "  # ...                   a comment, to the end of the line\n"
    "  X and Y are reference coordinates, the same headless and in a window: 0 to 1080 from the\n"
    "  left, 0 to 1920 from the bottom of the screen, whatever its size. A failed click or\n"
    "  expect-scene ends the run with exit code 1; a bad line stops it before it starts (code 2).\n";

// Splits on any run of whitespace, so tabs work as separators and the carriage return of a Windows
// line ending disappears.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> w;
    std::string s;
    while (in >> s) w.push_back(s);
    return w;
}

// A number in [lo, hi] (whole when asked); an error text otherwise.
std::string Number(const std::string& word, double lo, double hi, bool whole, double& out) {
    double v = 0;
    if (!engine::text::TryParseDouble(word, v)) return "'" + word + "' is not a number";
    // Infinity and NaN are refused before the range is compared. The floor test applies to whole
    // numbers alone: `frames 2.5` fails, `wait 2.5` passes.
    if (!std::isfinite(v) || v < lo || v > hi || (whole && v != std::floor(v))) {
        std::string kind = whole ? "a whole number" : "a number";
        return "'" + word + "' is not " + kind + " from " + engine::text::ToString(lo) + " to " +
               engine::text::ToString(hi);
    }
    // Written on success only; after an error the caller's value is unchanged.
    out = v;
    return {};
}

// Holds references to the command and its words, so it must not outlive the `ParseCommand` call
// that makes it.
class LineParser {
  public:
    LineParser(Command& c, const std::vector<std::string>& args) : c_(c), args_(args) {}

    // Reads one number per range from argument `from` on.
    std::string Numbers(size_t from, std::initializer_list<std::pair<double, double>> ranges, bool whole) {
        // The argument count isn't checked here, so callers compare it first. For `touch down 100
        // 200`, `Point(1)` reads words 1 and 2, past the action at 0.
        size_t i = from;
        for (auto [lo, hi] : ranges) {
            double v = 0;
            if (std::string e = Number(args_[i++], lo, hi, whole, v); !e.empty()) return e;
            // Numbers read before a failing one stay in the command; that does no harm because
            // `Parse` drops the command on any error.
            c_.numbers.push_back(v);
        }
        return {};
    }
    // Fractions and negative values pass, so a point may lie off the screen.
    std::string Point(size_t from) {
        return Numbers(from, {{-kMaxCoordinate, kMaxCoordinate}, {-kMaxCoordinate, kMaxCoordinate}}, false);
    }

  private:
    Command& c_;
    const std::vector<std::string>& args_;
};

// Exact, case-sensitive match: `Down` is not `down`.
bool OneOf(const std::string& word, std::initializer_list<const char*> options) {
    for (const char* o : options) {
        if (word == o) return true;
    }
    return false;
}

// Fills the command from its words; returns an error text, empty when the line is good.
std::string ParseCommand(Command& c, const std::string& verb, const std::vector<std::string>& a,
                         std::string_view rest, const std::function<bool(std::string_view)>& sceneExists) {
    LineParser p(c, a);
    const size_t n = a.size();
    if (verb == "wait") {
        c.verb = Verb::Wait;
        // For a wrong word count the usage line itself is the error text; the same holds for the
        // verbs below.
        if (n != 1) return "wait SECONDS";
        return p.Numbers(0, {{0, kMaxWaitSeconds}}, false);
    }
    if (verb == "frames") {
        c.verb = Verb::Frames;
        if (n != 1) return "frames N";
        return p.Numbers(0, {{0, kMaxFrames}}, true);
    }
    if (verb == "tap") {
        c.verb = Verb::Tap;
        if (n != 2) return "tap X Y";
        return p.Point(0);
    }
    if (verb == "touch") {
        c.verb = Verb::Touch;
        // The count is tested first, so `a[0]` is read only when it exists.
        if ((n != 3 && n != 4) || !OneOf(a[0], {"down", "move", "up"}))
            return "touch down|move|up X Y [FINGER]";
        c.action = a[0];
        if (std::string e = p.Point(1); !e.empty()) return e;
        if (n == 4) return p.Numbers(3, {{0, kMaxFinger}}, true);
        // The default finger is stored too, so a touch carries three numbers either way: `touch up
        // 5 6` gives 5, 6, 0.
        c.numbers.push_back(0);
        return {};
    }
    if (verb == "mouse") {
        c.verb = Verb::Mouse;
        // The action decides what the numbers mean: two coordinates after `move`, one button after
        // `down` or `up`.
        if (n == 3 && a[0] == "move") {
            c.action = a[0];
            return p.Point(1);
        }
        if ((n == 1 || n == 2) && OneOf(a[0], {"down", "up"})) {
            c.action = a[0];
            if (n == 2) return p.Numbers(1, {{0, kMaxMouseButton}}, true);
            c.numbers.push_back(0);
            return {};
        }
        return "mouse down|up [BUTTON] or mouse move X Y";
    }
    if (verb == "key") {
        c.verb = Verb::Key;
        if (n != 2 || !OneOf(a[0], {"down", "up", "press"})) return "key down|up|press NAME";
        c.action = a[0];
        c.text = a[1];
        // The name is looked up now, so a misspelt key stops the script before it starts.
        return engine::KeyCodeFromName(a[1]) == engine::KeyCode::None ? "unknown key " + a[1] : "";
    }
    if (verb == "click") {
        c.verb = Verb::Click;
        if (n != 1) return "click OBJECT/PATH";
        c.text = a[0];
        return {};
    }
    if (verb == "load") {
        c.verb = Verb::Load;
        if (n != 1) return "load SCENE";
        c.text = a[0];
        // With no `sceneExists` function given, any name is accepted. `expect-scene` below makes
        // no such check.
        return !sceneExists || sceneExists(a[0]) ? "" : "no scene named " + a[0] + " (see --list-scenes)";
    }
    if (verb == "expect-scene") {
        c.verb = Verb::ExpectScene;
        if (n != 1) return "expect-scene NAME";
        c.text = a[0];
        return {};
    }
    if (verb == "log") {
        c.verb = Verb::Log;
        // Uses the raw rest of the line and not the words, so inner spaces survive; `log` alone
        // gives an empty text.
        c.text = engine::text::Trim(rest);
        return {};
    }
    if (verb == "timescale") {
        c.verb = Verb::TimeScale;
        if (n != 1) return "timescale VALUE";
        return p.Numbers(0, {{0, kMaxTimeScale}}, false);
    }
    return "unknown command '" + verb + "'";
}

}  // namespace

Parsed Parse(std::string_view text, const std::function<bool(std::string_view)>& sceneExists) {
    Parsed out;
    int lineNo = 0;
    size_t start = 0;
    // `<=` lets an empty text, or the end after a final newline, take one more pass, which finds
    // no words and leaves the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines count too, so the number matches the line in an editor.
        ++lineNo;
        // Without a `#`, `find` returns npos and the whole line is kept. The cut comes before the
        // verb is known, so `log a # b` logs just `a`.
        line = line.substr(0, line.find('#'));
        std::vector<std::string> w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        Command c;
        c.line = lineNo;
        // The text of a log line is the rest after the verb, spaces kept.
        std::string_view rest = line.substr(line.find(w[0]) + w[0].size());
        std::string err = ParseCommand(c, w[0], {w.begin() + 1, w.end()}, rest, sceneExists);
        if (!err.empty()) {
            // Drops the good commands already read, so the caller can't run part of a bad script.
            out.commands.clear();
            out.errorLine = lineNo;
            out.error = std::move(err);
            return out;
        }
        out.commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return out;
}

const char* Help() {
    return kHelp;
}

}  // namespace app::script
