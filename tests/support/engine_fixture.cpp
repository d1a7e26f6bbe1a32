/*
 * Gives each test a newly started engine with its own data folder, a fixed date and a captured
 * log. The folder, screen and clock are set before Engine::Init, and TearDown closes the engine
 * and the preferences before it deletes the folder they use.
 */
#include "tests/support/engine_fixture.h"

#include <filesystem>
#include <random>

namespace testing_support {

LogCapture::LogCapture() {
    // The tap holds `this`, so the destructor must remove it and the object must not be copied.
    tap_ = engine::Log::AddTap([this](const engine::LogLine& l) { lines_.push_back(l); });
}

LogCapture::~LogCapture() {
    engine::Log::RemoveTap(tap_);
}

int LogCapture::Count(std::string_view prefix) const {
    int n = 0;
    for (const auto& l : lines_) {
        // substr stops at the end of the text, so a line shorter than the prefix simply does not
        // match.
        if (std::string_view(l.text).substr(0, prefix.size()) == prefix) ++n;
    }
    return n;
}

int LogCapture::Errors() const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == engine::LogLevel::Error;
    return n;
}

std::string LogCapture::Dump() const {
    std::string out;
    for (const auto& l : lines_) out += std::string(engine::LogLevelName(l.level)) + ": " + l.text + "\n";
    return out;
}

void EngineTest::SetUp() {
    engine::Log::SetConsole(false);
    engine::Log::SetEnabled(true);
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        // Parameterized tests have '/' in their names, which would otherwise create nested
        // folders.
        if (c == '/') c = '_';
    }
    dataDir_ = (std::filesystem::temp_directory_path() / "games-tests" / name).string();
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::files::SetDataFolder(dataDir_);
    engine::Application::Reset();
    engine::Screen::Reset();
    engine::Clock::UseSystemClock();
    engine::Clock::SetNow(engine::DateTime::FromDate(2026, 1, 1, 12, 0, 0));
    engine::Clock::SetTickCount(1000);
    engine::Engine::Init();
}

void EngineTest::TearDown() {
    engine::Engine::Shutdown();
    engine::Prefs::Close();
    std::error_code ec;
    // The error_code form does not throw if the deletion fails.
    std::filesystem::remove_all(dataDir_, ec);
}

}  // namespace testing_support
