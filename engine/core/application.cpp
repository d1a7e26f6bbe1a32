/*
 * Keeps the process-wide state behind Application, Screen, Clock and MainThread, and converts
 * between dates and day counts. Each group has one state struct in a function-local static, which
 * setters change and a reset or clear call puts back. The clock is layered: Now yields local time,
 * from the system or from a pinned value that moves on with the engine's real time, and UtcNow and
 * UtcNowMs are derived from it. MainThread's queue is the only state behind a lock; the rest is
 * read and written without one.
 */
#include "engine/core/application.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {

// ---- Application --------------------------------------------------------------------------------

namespace {
// These initial values are also what Application::Reset goes back to.
struct AppState {
    std::string identifier = "com.example.gamecollection";
    std::string version = "1.0";
    std::string company = "GameCollection";
    std::string product = "Game Collection";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool editor = false, debugBuild = false, playing = true;
    SystemLanguage language = SystemLanguage::English;
    int targetFrameRate = 60;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool quit = false;
    std::vector<std::string> urls;
    std::function<void(const std::string&)> opener;
};
// Built at the first call, so it can be used during the start-up of other static objects too.
AppState& App() {
    static AppState s;
    return s;
}
}  // namespace

bool Application::runInBackground = true;

// Refers into the shared state, so a later SetIdentity or Reset changes the text seen through the
// reference.
const std::string& Application::version() {
    return App().version;
}
const std::string& Application::identifier() {
    return App().identifier;
}
const std::string& Application::companyName() {
    return App().company;
}
const std::string& Application::productName() {
    return App().product;
}
void Application::SetIdentity(std::string identifier, std::string version, std::string company,
                              std::string product) {
    AppState& a = App();
    a.identifier = std::move(identifier);
    a.version = std::move(version);
    a.company = std::move(company);
    a.product = std::move(product);
}
RuntimePlatform Application::platform() {
    return App().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    App().platform = p;
}
bool Application::isMobilePlatform() {
    return App().platform == RuntimePlatform::Android || App().platform == RuntimePlatform::IPhonePlayer;
}
bool Application::isEditor() {
    return App().editor;
}
bool Application::isDebugBuild() {
    return App().debugBuild;
}
bool Application::isPlaying() {
    return App().playing;
}
void Application::SetFlags(bool editor, bool debugBuild, bool playing) {
    App().editor = editor;
    App().debugBuild = debugBuild;
    App().playing = playing;
}
SystemLanguage Application::systemLanguage() {
    return App().language;
}
void Application::SetSystemLanguage(SystemLanguage lang) {
    App().language = lang;
}
int Application::targetFrameRate() {
    return App().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    App().targetFrameRate = fps;
}
NetworkReachability Application::internetReachability() {
    return App().reachability;
}
void Application::SetInternetReachability(NetworkReachability r) {
    App().reachability = r;
}
std::string Application::persistentDataPath() {
    return files::DataFolder();
}

void Application::Quit() {
    // Only raises a flag, which the window loop looks at after each frame. It stays up until
    // ClearQuitRequest or Reset, so a window opened before that would stop after one frame.
    App().quit = true;
    Log::Info("Application quit requested");
}
bool Application::quitRequested() {
    return App().quit;
}
void Application::ClearQuitRequest() {
    App().quit = false;
}

void Application::OpenURL(const std::string& url) {
    AppState& a = App();
    // Recorded before the check, so openedUrls also lists refused links and those for which no
    // opener was set.
    a.urls.push_back(url);
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(starts("http://") || starts("https://") || starts("market://") || starts("itms-apps://"))) {
        Log::Warning("Refused to open a link that is not http, https or a store link: " + url);
        return;
    }
    if (a.opener) a.opener(url);
}
const std::vector<std::string>& Application::openedUrls() {
    return App().urls;
}
void Application::ClearOpenedUrls() {
    App().urls.clear();
}
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    App().opener = std::move(opener);
}

void Application::Reset() {
    // The opener is moved out before the state is overwritten and then put back, so links keep
    // opening after a reset in a running window. runInBackground lies outside AppState and is
    // restored separately.
    auto opener = std::move(App().opener);
    App() = AppState{};
    App().opener = std::move(opener);
    runInBackground = true;
}

// ---- Screen -------------------------------------------------------------------------------------

namespace {
struct ScreenState {
    int width = 1080, height = 1920;
    float dpi = 420;
    Rect safeArea{0, 0, 1080, 1920};
    // While this is false, the safe area is the whole screen and follows its size.
    bool safeAreaSet = false;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool fullScreen = true;
};
ScreenState& Scr() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::sleepTimeout = -2;

int Screen::width() {
    return Scr().width;
}
int Screen::height() {
    return Scr().height;
}
float Screen::dpi() {
    return Scr().dpi;
}
Rect Screen::safeArea() {
    const ScreenState& s = Scr();
    // After SetSize(540, 960) this gives (0, 0, 540, 960). An area set by hand stays as it is
    // through later size changes, until Reset.
    return s.safeAreaSet ? s.safeArea : Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}
ScreenOrientation Screen::orientation() {
    return Scr().orientation;
}
bool Screen::fullScreen() {
    return Scr().fullScreen;
}
void Screen::SetSize(int w, int h) {
    Scr().width = w;
    Scr().height = h;
}
void Screen::SetDpi(float d) {
    Scr().dpi = d;
}
void Screen::SetSafeArea(Rect area) {
    Scr().safeArea = area;
    Scr().safeAreaSet = true;
}
void Screen::SetOrientation(ScreenOrientation o) {
    Scr().orientation = o;
}
void Screen::SetResolution(int w, int h, bool fullscreen) {
    // One bad dimension drops the whole call, the full-screen flag included. While a window runs,
    // its loop sets width and height again before each frame, so a size given here lasts only
    // until then.
    if (w <= 0 || h <= 0) return;
    Scr().width = w;
    Scr().height = h;
    Scr().fullScreen = fullscreen;
}
void Screen::Reset() {
    Scr() = ScreenState{};
    sleepTimeout = -2;
}

// ---- dates ----------------------------------------------------------------------------------------

namespace {
// Days from 0001-01-01 for a proleptic Gregorian date.
int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. For 2024-02-29, y is 2023, era 5, yoe 23, doy 365 and doe 8765, which gives
    // 19782 days from 1970 and 738944 in all.
    y -= m <= 2;
    // Division rounds towards zero, so negative years are shifted first: -1 gives era -1 and yoe
    // 399, keeping yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The fraction yields the days before a month counted from March: 0 for March, 31 for April,
    // 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysFrom1970 = era * 146097 + doe - 719468;
    return daysFrom1970 + 719162;  // 0001-01-01 .. 1970-01-01
}

void CivilFromDays(int64_t daysFrom0001, int& y, int& m, int& d) {
    // Reverses DaysFromCivil. The two constants differ by 306, the days from 0000-03-01 to
    // 0001-01-01, so day 0 becomes z = 306 and comes out as 0001-01-01.
    int64_t z = daysFrom0001 - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing, so the last day of a leap cycle stays in its own
    // year: doe 1460 gives 1459 / 365 = 3, where a plain division would give 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February move back to the calendar year they were taken from.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}
}  // namespace

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second, bool local) {
    int64_t days = DaysFromCivil(year, month, day);
    // Fields are not range-checked and simply add up, so hour 24 is midnight of the next day. The
    // local flag is only a label; no offset is applied.
    return {days * kTicksPerDay + (int64_t{hour} * 3600 + minute * 60 + second) * kTicksPerSecond, local};
}

std::string DateTime::ToIso8601() const {
    int y, m, d;
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    CivilFromDays(days, y, m, d);
    int64_t secs = rest / kTicksPerSecond;
    int64_t frac = rest % kTicksPerSecond;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", y, m, d,
                  static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                  static_cast<int>(secs % 60), static_cast<long long>(frac));
    std::string out = buf;
    if (!local) return out + "Z";
    // The offset is the clock's present one, not one looked up for this date. The sign is printed
    // apart from the absolute parts, so -210 gives "-03:30" and -30 keeps its minus as "-00:30".
    int off = Clock::UtcOffsetMinutes();
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", off < 0 ? '-' : '+', std::abs(off) / 60,
                  std::abs(off) % 60);
    return out + buf;
}

// ---- Clock ----------------------------------------------------------------------------------------

namespace {
// Date, tick count and offset are overridden independently of each other.
struct ClockState {
    bool pinned = false;
    DateTime pinnedNow;
    double pinnedAtReal = 0;
    bool tickPinned = false;
    int32_t tick = 0;
    double tickAtReal = 0;
    bool offsetSet = false;
    int offsetMinutes = 0;
};
ClockState& Clk() {
    static ClockState s;
    return s;
}
double RealNow() {
    // Without a running engine this is 0, so pinned values stand still until one runs.
    return Engine::isRunning() ? Engine::Get().time().realtimeSinceStartup : 0.0;
}

int SystemOffsetMinutes() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    std::tm utc{};
    localtime_r(&now, &local);
    gmtime_r(&now, &utc);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving time in force now: 7200
    // gives 120 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}
}  // namespace

int Clock::UtcOffsetMinutes() {
    return Clk().offsetSet ? Clk().offsetMinutes : SystemOffsetMinutes();
}
void Clock::SetUtcOffsetMinutes(int minutes) {
    Clk().offsetSet = true;
    Clk().offsetMinutes = minutes;
}

DateTime Clock::UtcNow() {
    // Derived from the local time, so pinning Now pins this as well; with an offset of 120 it is
    // two hours earlier.
    DateTime local = Now();
    return {local.ticks - int64_t{UtcOffsetMinutes()} * 60 * DateTime::kTicksPerSecond, false};
}

DateTime Clock::Now() {
    const ClockState& c = Clk();
    if (c.pinned) {
        // A pinned clock still runs: 2.5 seconds of engine time after SetNow, it reads 2.5 seconds
        // later.
        auto elapsed = static_cast<int64_t>((RealNow() - c.pinnedAtReal) * DateTime::kTicksPerSecond);
        return {c.pinnedNow.ticks + elapsed, true};
    }
    using namespace std::chrono;
    int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::FromUnixMs(ms + int64_t{UtcOffsetMinutes()} * 60'000, true);
}

int64_t Clock::UtcNowMs() {
    return UtcNow().ToUnixMs();
}

int32_t Clock::TickCount() {
    const ClockState& c = Clk();
    if (c.tickPinned) {
        auto elapsed = static_cast<int64_t>((RealNow() - c.tickAtReal) * 1000.0);
        // Added in 64 bits and then cut to 32, so the count wraps from the largest int32 to the
        // smallest instead of overflowing. At one step per millisecond the positive half lasts
        // about 24.9 days, so callers should compare differences, not absolute values.
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(c.tick) + elapsed));
    }
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed, but its starting point is
    // arbitrary.
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

void Clock::SetNow(DateTime localNow) {
    ClockState& c = Clk();
    c.pinned = true;
    // Taken as local time whatever its own flag says, since Now uses only the ticks.
    c.pinnedNow = localNow;
    c.pinnedAtReal = RealNow();
}

void Clock::SetTickCount(int32_t ticks) {
    ClockState& c = Clk();
    c.tickPinned = true;
    c.tick = ticks;
    c.tickAtReal = RealNow();
}

void Clock::UseSystemClock() {
    // Drops all three overrides together: date, tick count and offset.
    Clk() = ClockState{};
}

// ---- MainThread -----------------------------------------------------------------------------------

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
    // The thread that first touches the queue counts as the main one, until Clear names another.
    std::thread::id main = std::this_thread::get_id();
};
Queue& Q() {
    static Queue q;
    return q;
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    // Can be called from any thread; the function waits for the next Drain and runs on the thread
    // that calls it.
    std::lock_guard lock(Q().mutex);
    Q().items.push_back(std::move(fn));
}

bool MainThread::isMainThread() {
    return std::this_thread::get_id() == Q().main;
}

void MainThread::Drain() {
    std::vector<std::function<void()>> items;
    {
        std::lock_guard lock(Q().mutex);
        if (Q().items.empty()) return;
        // The functions run from a private list, after the lock is released. One that calls Post
        // therefore does not deadlock, and what it posts waits for the next Drain.
        items.swap(Q().items);
    }
    for (auto& fn : items) {
        try {
            fn();
        } catch (const std::exception& e) {
            // A std::exception is logged, and the functions after it still run.
            Log::Error(e.what());
        }
    }
}

void MainThread::Clear() {
    std::lock_guard lock(Q().mutex);
    Q().items.clear();
    // Discards what has not run and makes the calling thread the main one, so call it from the
    // thread that will drain the queue.
    Q().main = std::this_thread::get_id();
}

}  // namespace engine
