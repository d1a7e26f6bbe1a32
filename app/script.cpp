#include "app/script.h"

#include <sstream>

#include "engine/core/input.h"
#include "engine/core/text.h"

namespace app::script {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    std::string s;
    while (in >> s) w.push_back(s);
    return w;
}

bool IsNumber(const std::string& s) {
    double d;
    return engine::text::TryParseDouble(s, d);
}

// Checks one script line; returns an error text, or empty when it is good.
std::string Check(const Command& c, const std::function<bool(std::string_view)>& sceneExists) {
    const auto& a = c.args;
    auto numbers = [&](size_t from, size_t count) {
        if (a.size() < from + count) return false;
        for (size_t i = from; i < from + count; ++i) {
            if (!IsNumber(a[i])) return false;
        }
        return true;
    };
    if (c.verb == "wait") return a.size() == 1 && IsNumber(a[0]) && Num(a[0]) >= 0 ? "" : "wait SECONDS";
    if (c.verb == "frames") return a.size() == 1 && IsNumber(a[0]) ? "" : "frames N";
    if (c.verb == "tap") return a.size() == 2 && numbers(0, 2) ? "" : "tap X Y";
    if (c.verb == "touch") {
        if (a.empty()) return "touch down|move|up X Y [FINGER]";
        if ((a[0] == "down" || a[0] == "move" || a[0] == "up") && (a.size() == 3 || a.size() == 4) &&
            numbers(1, a.size() - 1))
            return "";
        return "touch down|move|up X Y [FINGER]";
    }
    if (c.verb == "mouse") {
        if (a.size() == 3 && a[0] == "move" && numbers(1, 2)) return "";
        if ((a.size() == 1 || a.size() == 2) && (a[0] == "down" || a[0] == "up") &&
            (a.size() == 1 || numbers(1, 1)))
            return "";
        return "mouse down|up [BUTTON] or mouse move X Y";
    }
    if (c.verb == "key") {
        if (a.size() != 2 || (a[0] != "down" && a[0] != "up" && a[0] != "press"))
            return "key down|up|press NAME";
        return engine::KeyCodeFromName(a[1]) == engine::KeyCode::None ? "unknown key " + a[1] : "";
    }
    if (c.verb == "click") return a.size() == 1 ? "" : "click OBJECT/PATH";
    if (c.verb == "load")
        return a.size() == 1 && (!sceneExists || sceneExists(a[0])) ? "" : "load SCENE (a registered scene)";
    if (c.verb == "log") return "";
    if (c.verb == "timescale")
        return a.size() == 1 && IsNumber(a[0]) && Num(a[0]) >= 0 ? "" : "timescale VALUE";
    if (c.verb == "expect-scene") return a.size() == 1 ? "" : "expect-scene NAME";
    return "unknown command '" + c.verb + "'";
}

}  // namespace

float Num(const std::string& s) {
    double d = 0;
    engine::text::TryParseDouble(s, d);
    return static_cast<float>(d);
}

Parsed Parse(std::string_view text, const std::function<bool(std::string_view)>& sceneExists) {
    Parsed out;
    std::istringstream in{std::string(text)};
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        auto hash = line.find('#');
        std::string body = hash == std::string::npos ? line : line.substr(0, hash);
        auto w = Words(body);
        if (w.empty()) continue;
        Command c{n, w[0], {w.begin() + 1, w.end()}};
        if (c.verb == "log") {
            auto pos = body.find("log");
            c.args = {engine::text::Trim(body.substr(pos + 3))};
        }
        std::string err = Check(c, sceneExists);
        if (!err.empty()) {
            out.errorLine = n;
            out.error = std::move(err);
            out.commands.clear();
            return out;
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

}  // namespace app::script
