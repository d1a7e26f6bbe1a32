// The saving half of tools/kill-loop: `save_under_kill write DIR NAME` saves the player record and
// the preference store over and over, as the app does, printing what it found at start ("found N"),
// "saving N" before save N starts and "saved N" once both files hold it; `save_under_kill check DIR NAME...`
// reads both back after a kill and says whether each holds a writer's last saved state or the one it was
// writing.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/core.h"
#include "main_game/data/player_data.h"

namespace {

using Lumora::Data::GameDataBase;

void Open(const std::string& dir) {
    engine::Log::SetConsole(false);
    engine::files::SetDataFolder(dir);
    engine::Prefs::Open(dir + "/prefs.db");
}

int Write(const std::string& dir, const std::string& name) {
    Open(dir);
    if (!engine::Prefs::isOpen()) return 1;
    const std::string key = "kill." + name;
    // A save that fails (the other writer holds the store) is tried again with the same count.
    // What the store holds at start was saved, reported or not when the last run was killed.
    std::printf("found %d\n", engine::Prefs::GetInt(key));
    for (int n = engine::Prefs::GetInt(key) + 1;;) {
        std::printf("saving %d\n", n);
        std::fflush(stdout);
        auto& record = GameDataBase::PlayerData();
        record.SetIngamePoints(n);
        record.SetJumpCount(n);  // two values that must always agree
        if (!record.SaveQueued()) continue;
        engine::Prefs::SetInt(key, n);
        engine::Prefs::SetInt(key + ".copy", n);
        if (!engine::Prefs::Save()) continue;
        std::printf("saved %d\n", n);
        std::fflush(stdout);
        ++n;
    }
}

// A writer's last saved count and the count it was saving last, from its output.
struct Reported {
    int saved = 0;
    int saving = 0;
    bool Holds(int n) const { return n == saved || n == saving; }
};
Reported Read(const std::string& dir, const std::string& name) {
    std::ifstream in(dir + "/" + name + ".out");
    std::string what;
    int n = 0;
    Reported r;
    while (in >> what >> n) (what == "saving" ? r.saving : r.saved) = n;  // "saved" or "found"
    return r;
}

int Check(const std::string& dir, int argc, char** argv) {
    int unreadable = 0;
    int tap = engine::Log::AddTap([&](const engine::LogLine& l) {
        if (l.level == engine::LogLevel::Error) {
            ++unreadable;
            std::fprintf(stderr, "check: %s\n", l.text.c_str());
        }
    });
    Open(dir);
    bool ok = engine::Prefs::isOpen() && unreadable == 0;
    auto& record = GameDataBase::PlayerData();
    const int points = record.ingamePoints(), jumps = record.jumpCount();
    ok = ok && unreadable == 0 && points == jumps;
    bool recordIsAWriters = !engine::files::Exists(dir + "/userData.dat");  // killed before any save
    for (int i = 0; i < argc; ++i) {
        const std::string name = argv[i];
        const Reported r = Read(dir, name);
        const int stored = engine::Prefs::GetInt("kill." + name);
        // The store holds the last save, or the one under way when the kill came; the record
        // holds one of those of the writer that wrote it last.
        ok = ok && stored == engine::Prefs::GetInt("kill." + name + ".copy") && r.Holds(stored);
        recordIsAWriters = recordIsAWriters || r.Holds(points);
        std::printf("%s: saved %d, saving %d; store %d, record %d\n", name.c_str(), r.saved, r.saving, stored,
                    points);
    }
    ok = ok && recordIsAWriters;
    engine::Log::RemoveTap(tap);
    engine::Prefs::CloseWithoutSave();
    std::printf("%s\n", ok ? "ok" : "DAMAGED");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "write") return Write(argv[2], argv[3]);
    if (argc >= 4 && std::string(argv[1]) == "check") return Check(argv[2], argc - 3, argv + 3);
    std::fprintf(stderr, "usage: save_under_kill write DIR NAME | check DIR NAME...\n");
    return 2;
}
