// Application identity and flags, the screen, the wall clocks and the main-thread queue.
// Everything a device would report is settable, so headless runs and tests can play any device.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer, LinuxEditor };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class SystemLanguage {
    English,
    Turkish,
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Russian,
    Japanese,
    Korean,
    ChineseSimplified,
    Unknown
};
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Application {
  public:
    static const std::string& version();
    static const std::string& identifier();
    static const std::string& companyName();
    static const std::string& productName();
    static void SetIdentity(std::string identifier, std::string version, std::string company,
                            std::string product);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    static bool isMobilePlatform();
    static bool isEditor();
    static bool isDebugBuild();
    static bool isPlaying();
    static void SetFlags(bool editor, bool debugBuild, bool playing);
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage lang);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool runInBackground;

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);

    // The per-app data folder (files::DataFolder()).
    static std::string persistentDataPath();

    // Recorded; the app's loop stops at the end of the frame. Harmless headless.
    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    // Only http, https and store schemes (market:, itms-apps:) are passed on; others are logged
    // and dropped. Every call is recorded.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls();
    static void ClearOpenedUrls();
    // What actually opens an accepted link (the window backend sets one; headless records only).
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    // Back to defaults (tests).
    static void Reset();
};

class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static ScreenOrientation orientation();
    static bool fullScreen();
    // Settable headless; the window backend keeps them in step with the window.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);
    static void SetOrientation(ScreenOrientation o);
    // Games ask for a resolution; the backend decides what it can give.
    static void SetResolution(int width, int height, bool fullscreen);
    static int sleepTimeout;
    static void Reset();
};

// Calendar time as 100 ns ticks since 0001-01-01, with a kind flag (local or UTC).
struct DateTime {
    int64_t ticks = 0;
    bool local = true;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
    // Ticks at 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    static DateTime FromUnixMs(int64_t ms, bool local = true) {
        return {kUnixEpochTicks + ms * 10'000, local};
    }
    static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             bool local = true);
    int64_t ToUnixMs() const { return (ticks - kUnixEpochTicks) / 10'000; }
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
    // ISO 8601 "2026-12-26T10:53:45.0000000+01:00" style text (local offset from the clock).
    std::string ToIso8601() const;
};

struct TimeSpan {
    int64_t ticks = 0;
    double TotalDays() const { return static_cast<double>(ticks) / DateTime::kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / (DateTime::kTicksPerSecond * 3600.0); }
    double TotalMinutes() const { return static_cast<double>(ticks) / (DateTime::kTicksPerSecond * 60.0); }
    double TotalSeconds() const { return static_cast<double>(ticks) / DateTime::kTicksPerSecond; }
    int Days() const { return static_cast<int>(ticks / DateTime::kTicksPerDay); }
};
inline TimeSpan operator-(const DateTime& a, const DateTime& b) {
    return {a.ticks - b.ticks};
}
inline DateTime operator+(const DateTime& a, const TimeSpan& s) {
    return {a.ticks + s.ticks, a.local};
}

// The wall clocks. By default they follow the system clock; tests and headless runs pin them to
// a value that then advances with the engine's real (unscaled) clock, and may move them back.
class Clock {
  public:
    static DateTime Now();  // local
    static DateTime UtcNow();
    static int64_t UtcNowMs();
    // Milliseconds since system start as a signed 32-bit value that wraps.
    static int32_t TickCount();
    static void SetNow(DateTime localNow);
    static void SetTickCount(int32_t ticks);
    // Local offset from UTC in minutes (settable for tests).
    static int UtcOffsetMinutes();
    static void SetUtcOffsetMinutes(int minutes);
    static void UseSystemClock();
};

// Callbacks posted from other threads run on the main loop, at the start of the next frame.
class MainThread {
  public:
    static void Post(std::function<void()> fn);
    static bool isMainThread();
    // Runs everything posted so far (the frame loop calls it).
    static void Drain();
    static void Clear();
};

}  // namespace engine
