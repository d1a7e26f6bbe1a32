/*
 * Imitates the few Android objects that games use, so that their Java-style calls work without
 * Android. The templates in the header turn arguments into JavaValue and call the functions in
 * detail; these go through Enter, which records the call and applies switched-off or injected
 * failures, and then pick the behaviour by the object's kind. What the calls read and change lives
 * in AndroidModule under one mutex. Bridge sets and reads that same state from the outside, so a
 * test can prepare a situation, run game code and look at the outcome.
 */
#include "engine/platform/android_bridge.h"

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/services.h"
#include "engine/platform/settings_internal.h"

namespace engine::android {

namespace detail {

// What a JavaObject handle points to. The kind alone decides which methods and fields exist;
// className serves for error texts, recorded arguments and className().
struct FakeObject {
    enum class Kind { Activity, View, PackageManager, Intent, Vibrator, PackageInfo };
    Kind kind;
    std::string className;
    std::string package;  // intents and package infos
};

}  // namespace detail

namespace {

using detail::FakeObject;
using Obj = std::shared_ptr<FakeObject>;

// This is the class of the activity object, not kPlayerClass, which holds the static
// currentActivity. CheckClass does not accept it, so it shows up in texts only.
constexpr const char* kActivityClass = "com.gamecollection.engine.EnginePlayerActivity";
constexpr const char* kHapticClass = "android.view.HapticFeedbackConstants";
constexpr const char* kContextClass = "android.content.Context";

// Serves static field reads only; performHapticFeedback takes any int and does not look here.
const std::map<std::string, int32_t>& HapticConstants() {
    static const std::map<std::string, int32_t> k = {
        {"LONG_PRESS", 0},    {"VIRTUAL_KEY", 1}, {"KEYBOARD_TAP", 3}, {"CLOCK_TICK", 4},
        {"CONTEXT_CLICK", 6}, {"CONFIRM", 16},    {"REJECT", 17}};
    return k;
}

// State of the fake for one run of the services. The mutex is not recursive, so code that holds it
// must not call anything that locks it again. The four shared objects below are set at
// construction and not replaced here, which is why they are handed out without the lock, and
// repeated lookups give the same object.
struct AndroidModule final : platform::ServiceModule {
    std::mutex m;
    std::vector<std::string> installed;
    bool available = true;
    bool hapticResult = true;
    bool hasVibrator = true;
    // Keyed by member name alone, so an entry for "getPackageName" fails that call on the activity
    // and on an intent alike.
    std::map<std::string, std::string> failures;
    std::vector<std::string> launched;
    int movedToBack = 0;
    std::function<void()> moveHandler;
    // In seconds on the services' clock; infinity while a repeating pattern runs.
    double vibratingUntil = 0;
    Obj activity = std::make_shared<FakeObject>(FakeObject{FakeObject::Kind::Activity, kActivityClass, {}});
    Obj view = std::make_shared<FakeObject>(FakeObject{FakeObject::Kind::View, "android.view.View", {}});
    Obj packageManager = std::make_shared<FakeObject>(
        FakeObject{FakeObject::Kind::PackageManager, "android.content.pm.PackageManager", {}});
    Obj vibrator =
        std::make_shared<FakeObject>(FakeObject{FakeObject::Kind::Vibrator, "android.os.Vibrator", {}});

    AndroidModule() {
        std::string error;
        if (auto section = platform::detail::ConfigSection("android"); section && !Apply(*section, error))
            platform::detail::LogConfigError("android", error);
    }

    bool Apply(const nlohmann::json& section, std::string& error) {
        using platform::detail::ReadMember;
        // The locals start from the current settings and are stored only after every member has
        // been read, so a section with a bad member changes nothing.
        std::vector<std::string> packages = installed;
        bool avail = available, haptic = hapticResult, vib = hasVibrator;
        if (!ReadMember(section, "installedPackages", packages, error) ||
            !ReadMember(section, "available", avail, error) ||
            !ReadMember(section, "hapticResult", haptic, error) ||
            !ReadMember(section, "hasVibrator", vib, error))
            return false;
        std::lock_guard lock(m);
        installed = std::move(packages);
        available = avail;
        hapticResult = haptic;
        hasVibrator = vib;
        return true;
    }

    // The caller must hold m. The comparison is exact, including case.
    bool IsInstalled(const std::string& p) {
        return std::find(installed.begin(), installed.end(), p) != installed.end();
    }
};

// Throws instead of returning null, so that game code meets a stopped engine as the same
// JavaException it already handles. Bridge uses TryMod, which does not throw.
AndroidModule& Mod() {
    auto* s = platform::Services::Get();
    if (!s) throw JavaException("Android bridge is not available: the engine is not running");
    return s->Module<AndroidModule>();
}

std::string TypeName(const JavaValue& v) {
    // The case numbers follow the order of the alternatives in JavaValue. Adding or moving an
    // alternative means changing this switch and the one in ValueText.
    switch (v.index()) {
        case 0:
            return "null";
        case 1:
            return "boolean";
        case 2:
            return "int";
        case 3:
            return "long";
        case 4:
            return "double";
        case 5:
            return "String";
        case 6:
            return "long[]";
        default:
            return "Object";
    }
}

std::string ValueText(const JavaValue& v) {
    switch (v.index()) {
        case 0:
            return "null";
        case 1:
            return std::get<bool>(v) ? "true" : "false";
        case 2:
            return std::to_string(std::get<int32_t>(v));
        case 3:
            return std::to_string(std::get<int64_t>(v));
        case 4:
            return text::ToString(std::get<double>(v));
        case 5:
            return std::get<std::string>(v);
        case 6: {
            std::vector<std::string> parts;
            // A long[] is written without spaces, so {0, 100, 50} gives "[0,100,50]".
            for (int64_t x : std::get<std::vector<int64_t>>(v)) parts.push_back(std::to_string(x));
            return "[" + text::Join(",", parts) + "]";
        }
        default: {
            const auto& o = std::get<Obj>(v);
            // An empty handle reads the same as a null value.
            return o ? o->className : "null";
        }
    }
}

// Gives the text that is recorded for a call: a pattern {0, 100} with repeat -1 becomes "[0,100],
// -1".
std::string ArgsOf(const std::vector<JavaValue>& args) {
    std::vector<std::string> parts;
    for (const auto& a : args) parts.push_back(ValueText(a));
    return text::Join(", ", parts);
}

// Parameter kinds a fake method takes: 'Z' boolean, 'I' int, 'J' long (an int widens), 'S' String,
// 'A' long[], 'O' object or null.
bool Matches(const std::vector<JavaValue>& args, std::string_view sig) {
    // One letter stands for one argument, so "" accepts only an empty list and "SI" a string
    // followed by an int.
    if (args.size() != sig.size()) return false;
    for (size_t i = 0; i < sig.size(); ++i) {
        const JavaValue& a = args[i];
        bool ok = false;
        switch (sig[i]) {
            case 'Z':
                ok = std::holds_alternative<bool>(a);
                break;
            case 'I':
                ok = std::holds_alternative<int32_t>(a);
                break;
            case 'J':
                // Only this kind widens. An int64_t argument does not match 'I', even when its
                // value would fit.
                ok = std::holds_alternative<int64_t>(a) || std::holds_alternative<int32_t>(a);
                break;
            case 'S':
                ok = std::holds_alternative<std::string>(a);
                break;
            case 'A':
                ok = std::holds_alternative<std::vector<int64_t>>(a);
                break;
            case 'O':
                // Null can arrive as monostate or as an empty handle, so a method that takes 'O'
                // has to check for both.
                ok = std::holds_alternative<Obj>(a) || std::holds_alternative<std::monostate>(a);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Call this only after Matches has accepted 'J'; with another type std::get throws
// std::bad_variant_access, which is not a JavaException.
int64_t Long(const JavaValue& v) {
    if (auto* p = std::get_if<int64_t>(&v)) return *p;
    return std::get<int32_t>(v);
}

// Names the argument types, not their values: vibrate("x") gives "no method vibrate(String) in
// android.os.Vibrator". Since it never returns, the handlers can end with it instead of a return
// value.
[[noreturn]] void NoMethod(std::string_view method, const std::vector<JavaValue>& args,
                           const std::string& cls) {
    std::vector<std::string> types;
    for (const auto& a : args) types.push_back(TypeName(a));
    throw JavaException("java.lang.NoSuchMethodError: no method " + std::string(method) + "(" +
                        text::Join(", ", types) + ") in " + cls);
}

[[noreturn]] void NoField(std::string_view field, const std::string& cls) {
    throw JavaException("java.lang.NoSuchFieldError: no field " + std::string(field) + " in " + cls);
}

// Records the call, then throws when the bridge is off or the member is set to fail.
AndroidModule& Enter(std::string_view member, const std::string& args) {
    // Recorded first, so calls that fail below show up in the record too.
    platform::Record("android", member, args);
    AndroidModule& mod = Mod();
    // The lock ends with this function. The handlers take it again themselves, which would
    // deadlock if it were still held.
    std::lock_guard lock(mod.m);
    // A bridge that is switched off wins over an injected failure for the same member.
    if (!mod.available) throw JavaException("Android bridge is not available on this platform");
    auto f = mod.failures.find(std::string(member));
    if (f != mod.failures.end()) throw JavaException(f->second);
    return mod;
}

JavaValue Activity(AndroidModule& mod, std::string_view method, const std::vector<JavaValue>& a) {
    if (method == "getPackageManager" && Matches(a, "")) return mod.packageManager;
    if (method == "getPackageName" && Matches(a, "")) return Application::identifier();
    if (method == "moveTaskToBack" && Matches(a, "Z")) {
        // The handler is copied under the lock and run after it is released, so it may call Bridge
        // functions that lock the same mutex. The count goes up first, so the handler already sees
        // the new value.
        std::function<void()> handler;
        {
            std::lock_guard lock(mod.m);
            ++mod.movedToBack;
            handler = mod.moveHandler;
        }
        if (handler) handler();
        // The result is true whatever the argument was and whether or not a handler is set.
        return true;
    }
    if (method == "getSystemService" && Matches(a, "S")) {
        // The same text that the static field VIBRATOR_SERVICE gives. The object is returned even
        // when hasVibrator is false; other service names give null.
        if (std::get<std::string>(a[0]) == "vibrator") return mod.vibrator;
        return std::monostate{};
    }
    if (method == "startActivity" && Matches(a, "O")) {
        // A monostate argument makes get_if return null, and an empty handle fails the second
        // test, so both forms of null end in the same exception.
        const Obj* intent = std::get_if<Obj>(&a[0]);
        if (!intent || !*intent)
            throw JavaException(
                "java.lang.NullPointerException: Attempt to invoke startActivity with a null intent");
        if ((*intent)->kind != FakeObject::Kind::Intent)
            throw JavaException("java.lang.ClassCastException: " + (*intent)->className +
                                " is not an Intent");
        std::lock_guard lock(mod.m);
        // Installation is not checked again here, and starting the same package twice adds it
        // twice.
        mod.launched.push_back((*intent)->package);
        return std::monostate{};
    }
    NoMethod(method, a, kActivityClass);
}

JavaValue PackageManager(AndroidModule& mod, std::string_view method, const std::vector<JavaValue>& a) {
    if (method == "getLaunchIntentForPackage" && Matches(a, "S")) {
        const std::string& p = std::get<std::string>(a[0]);
        std::lock_guard lock(mod.m);
        // A package that is not installed gives null here, while getPackageInfo throws for it.
        if (!mod.IsInstalled(p)) return std::monostate{};
        return std::make_shared<FakeObject>(
            FakeObject{FakeObject::Kind::Intent, "android.content.Intent", p});
    }
    // The int flags must be present for the call to match, but their value is not used.
    if (method == "getPackageInfo" && Matches(a, "SI")) {
        const std::string& p = std::get<std::string>(a[0]);
        std::lock_guard lock(mod.m);
        // IsPackageInstalled searches for NameNotFoundException in this text to tell a missing
        // package from a real error.
        if (!mod.IsInstalled(p))
            throw JavaException("android.content.pm.PackageManager$NameNotFoundException: " + p);
        return std::make_shared<FakeObject>(
            FakeObject{FakeObject::Kind::PackageInfo, "android.content.pm.PackageInfo", p});
    }
    NoMethod(method, a, "android.content.pm.PackageManager");
}

JavaValue Vibrator(AndroidModule& mod, std::string_view method, const std::vector<JavaValue>& a) {
    double now = 0;
    // The clock is read before the lock is taken, so the services are not called while m is held.
    if (auto* s = platform::Services::Get()) now = s->now();
    std::lock_guard lock(mod.m);
    if (method == "hasVibrator" && Matches(a, "")) return mod.hasVibrator;
    if (method == "cancel" && Matches(a, "")) {
        mod.vibratingUntil = 0;
        return std::monostate{};
    }
    if (method == "vibrate" && Matches(a, "J")) {
        // The end time only moves forward: at 2.0 s, 300 ms gives 2.3, but a vibration already set
        // to end at 2.5 keeps 2.5. Zero or negative durations, or a device without a vibrator,
        // change nothing.
        int64_t ms = Long(a[0]);
        if (mod.hasVibrator && ms > 0)
            mod.vibratingUntil = std::max(mod.vibratingUntil, now + static_cast<double>(ms) / 1000.0);
        return std::monostate{};
    }
    if (method == "vibrate" && Matches(a, "AI")) {
        const auto& pattern = std::get<std::vector<int64_t>>(a[0]);
        int32_t repeat = std::get<int32_t>(a[1]);
        // repeat is an index into the pattern, and a negative one means play once. With three
        // entries, 0 to 2 repeat and 3 throws. The check comes before hasVibrator, so a bad index
        // throws on a device without a vibrator as well.
        if (repeat >= static_cast<int32_t>(pattern.size()))
            throw JavaException("java.lang.ArrayIndexOutOfBoundsException: repeat " + std::to_string(repeat));
        int64_t total = 0;
        // Pauses count as well as pulses, and negative entries count as 0: {0, 100, 50, 100} adds
        // up to 250 ms, so played once at 2.0 s it ends at 2.25.
        for (int64_t d : pattern) total += std::max<int64_t>(d, 0);
        // An empty or all-zero pattern leaves the end time alone, even with a repeat index.
        if (mod.hasVibrator && total > 0)
            mod.vibratingUntil =
                repeat >= 0 ? std::numeric_limits<double>::infinity()
                            : std::max(mod.vibratingUntil, now + static_cast<double>(total) / 1000.0);
        return std::monostate{};
    }
    NoMethod(method, a, "android.os.Vibrator");
}

}  // namespace

namespace detail {

// Defined here because the header only declares FakeObject and cannot read its members.
std::string ClassNameOf(const std::shared_ptr<FakeObject>& o) {
    return o ? o->className : std::string();
}

// Reached from JavaObject::Convert when the value has another type than the caller asked for, such
// as Call<int> on hasVibrator.
void ThrowResultType(std::string_view member, const char* wanted) {
    throw JavaException("java.lang.ClassCastException: the result of " + std::string(member) + " is not " +
                        wanted);
}

// Runs in the JavaClass constructor, so an unknown class fails before any member is used. The
// check itself is not recorded, and a switched-off bridge is reported before an unknown name.
void CheckClass(const std::string& className) {
    AndroidModule& mod = Mod();
    {
        std::lock_guard lock(mod.m);
        if (!mod.available) throw JavaException("Android bridge is not available on this platform");
    }
    if (className != kPlayerClass && className != kHapticClass && className != kContextClass)
        throw JavaException("java.lang.ClassNotFoundException: " + className);
}

JavaValue CallMethod(const std::shared_ptr<FakeObject>& self, std::string_view method,
                     const std::vector<JavaValue>& args) {
    // Enter comes before the null check, so a call on a null object is still recorded, and an
    // injected failure hides the NullPointerException.
    AndroidModule& mod = Enter(method, ArgsOf(args));
    if (!self)
        throw JavaException("java.lang.NullPointerException: Attempt to invoke " + std::string(method) +
                            " on a null object reference");
    switch (self->kind) {
        case FakeObject::Kind::Activity:
            return Activity(mod, method, args);
        case FakeObject::Kind::PackageManager:
            return PackageManager(mod, method, args);
        case FakeObject::Kind::Vibrator:
            return Vibrator(mod, method, args);
        case FakeObject::Kind::View:
            // The constant and the optional flags are accepted unchecked; the answer comes from
            // the hapticResult setting.
            if (method == "performHapticFeedback" && (Matches(args, "I") || Matches(args, "II"))) {
                std::lock_guard lock(mod.m);
                return mod.hapticResult;
            }
            break;
        case FakeObject::Kind::Intent:
        case FakeObject::Kind::PackageInfo:
            if ((method == "getPackage" || method == "getPackageName") && Matches(args, ""))
                return self->package;
            break;
    }
    // Reached by the kinds that break out of the switch because no method name and argument list
    // fitted.
    NoMethod(method, args, self->className);
}

JavaValue GetField(const std::shared_ptr<FakeObject>& self, std::string_view field) {
    // The same order as in CallMethod: record and injected failure first, then the null check.
    AndroidModule& mod = Enter(field, {});
    if (!self)
        throw JavaException("java.lang.NullPointerException: Attempt to read field " + std::string(field) +
                            " on a null object reference");
    if (self->kind == FakeObject::Kind::Activity && field == kRootViewField) return mod.view;
    if (self->kind == FakeObject::Kind::PackageInfo && field == "packageName") return self->package;
    NoField(field, self->className);
}

JavaValue GetStaticField(const std::string& className, std::string_view field) {
    AndroidModule& mod = Enter(field, {});
    if (className == kPlayerClass && field == "currentActivity") return mod.activity;
    if (className == kHapticClass) {
        auto it = HapticConstants().find(std::string(field));
        // An unknown constant name falls through to NoField below.
        if (it != HapticConstants().end()) return it->second;
    }
    if (className == kContextClass && field == "VIBRATOR_SERVICE") return std::string("vibrator");
    NoField(field, className);
}

// The fake has no static methods, so each call ends in an exception. Enter still runs first, so
// that the call is recorded and an injected failure or a switched-off bridge gives its own text.
JavaValue CallStatic(const std::string& className, std::string_view method,
                     const std::vector<JavaValue>& args) {
    Enter(method, ArgsOf(args));
    NoMethod(method, args, className);
}

}  // namespace detail

JavaObject CurrentActivity() {
    return JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity");
}

// Uses the same path as game code, so a successful check records currentActivity,
// getPackageManager and getPackageInfo, and failures injected for these names apply here too.
bool IsPackageInstalled(const std::string& packageName) {
    try {
        JavaObject pm = CurrentActivity().Call<JavaObject>("getPackageManager");
        return !pm.Call<JavaObject>("getPackageInfo", packageName, 0).isNull();
    } catch (const JavaException& e) {
        // A missing package is an expected answer and is not logged; other bridge errors are
        // logged and also give false.
        if (!text::Contains(e.what(), "NameNotFoundException")) Log::Error(e.what());
        return false;
    }
}

// ---- Bridge ---------------------------------------------------------------------------------------

namespace {
// For Bridge, which has to work without a running engine: its setters then do nothing and its
// getters return empty or zero.
AndroidModule* TryMod() {
    auto* s = platform::Services::Get();
    return s ? &s->Module<AndroidModule>() : nullptr;
}
}  // namespace

void Bridge::SetInstalledPackages(std::vector<std::string> packages) {
    if (auto* mod = TryMod()) {
        std::lock_guard lock(mod->m);
        mod->installed = std::move(packages);
    }
}

void Bridge::AddInstalledPackage(std::string package) {
    if (auto* mod = TryMod()) {
        std::lock_guard lock(mod->m);
        // Adding a package twice keeps a single entry.
        if (!mod->IsInstalled(package)) mod->installed.push_back(std::move(package));
    }
}

std::vector<std::string> Bridge::InstalledPackages() {
    auto* mod = TryMod();
    if (!mod) return {};
    std::lock_guard lock(mod->m);
    return mod->installed;
}

void Bridge::SetAvailable(bool available) {
    if (auto* mod = TryMod()) {
        std::lock_guard lock(mod->m);
        mod->available = available;
    }
}

void Bridge::SetHapticResult(bool result) {
    if (auto* mod = TryMod()) {
        std::lock_guard lock(mod->m);
        mod->hapticResult = result;
    }
}

// Affects later vibrate calls only; an end time that is already set stays.
void Bridge::SetHasVibrator(bool has) {
    if (auto* mod = TryMod()) {
        std::lock_guard lock(mod->m);
        mod->hasVibrator = has;
    }
}

// A second call for the same member replaces the text. Field reads are matched by name in the same
// way as method calls.
void Bridge::FailMember(std::string member, std::string exceptionText) {
    if (auto* mod = TryMod()) {
        std::lock_guard lock(mod->m);
        mod->failures[std::move(member)] = std::move(exceptionText);
    }
}

void Bridge::ClearFailures() {
    if (auto* mod = TryMod()) {
        std::lock_guard lock(mod->m);
        mod->failures.clear();
    }
}

std::vector<std::string> Bridge::LaunchedPackages() {
    auto* mod = TryMod();
    if (!mod) return {};
    std::lock_guard lock(mod->m);
    return mod->launched;
}

int Bridge::moveTaskToBackCount() {
    auto* mod = TryMod();
    if (!mod) return 0;
    std::lock_guard lock(mod->m);
    return mod->movedToBack;
}

// Replaces the earlier handler; an empty function removes it.
void Bridge::SetMoveTaskToBackHandler(std::function<void()> handler) {
    if (auto* mod = TryMod()) {
        std::lock_guard lock(mod->m);
        mod->moveHandler = std::move(handler);
    }
}

// The value is not reset when its time has passed, so compare it with the services' clock to learn
// whether the vibrator still runs.
double Bridge::vibratingUntil() {
    auto* mod = TryMod();
    if (!mod) return 0;
    std::lock_guard lock(mod->m);
    return mod->vibratingUntil;
}

}  // namespace engine::android

namespace engine::platform::detail {

bool ApplyAndroidSettings(const nlohmann::json& section, std::string& error) {
    auto* s = Services::Get();
    // Without running services the result is false and error stays as it was.
    return s && s->Module<android::AndroidModule>().Apply(section, error);
}

}  // namespace engine::platform::detail
