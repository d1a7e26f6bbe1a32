// The bridge to Android objects, as games reach it through the engine's player class: classes by
// name, static fields, objects with methods and fields. Desktop and headless runs get a recording
// fake of the few Android objects the games touch:
//
//   class kPlayerClass                      static "currentActivity" -> the activity
//   the activity                            getPackageManager(), startActivity(intent),
//                                           moveTaskToBack(bool) -> bool, getSystemService("vibrator"),
//                                           getPackageName(); field kRootViewField -> the root view
//   the root view                           performHapticFeedback(int) -> bool
//   the package manager                     getLaunchIntentForPackage(name) -> intent or null,
//                                           getPackageInfo(name, flags) (throws when not installed)
//   an intent                               getPackage()
//   the vibrator                            vibrate(long ms), vibrate(long[] pattern, int repeat),
//                                           cancel(), hasVibrator() -> bool
//   android.view.HapticFeedbackConstants    static ints LONG_PRESS 0, VIRTUAL_KEY 1, KEYBOARD_TAP 3, ...
//   android.content.Context                 static "VIBRATOR_SERVICE" = "vibrator"
//
// A Java error (unknown class, method or field, wrong argument or result type, an injected
// failure) is thrown as JavaException with the Java exception's text. Game code catches it and
// logs the text; an uncaught one is logged by the engine around the callback that threw. Every
// call is recorded (service "android", the method or field name, the arguments as text).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine::android {

// The engine's host class; its static "currentActivity" is the running activity.
inline constexpr const char* kPlayerClass = "com.gamecollection.engine.EnginePlayer";
// The activity's field holding the engine's root view.
inline constexpr const char* kRootViewField = "mEngineView";

class JavaException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace detail {
struct FakeObject;
}

class JavaObject;
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string,
                               std::vector<int64_t>, std::shared_ptr<detail::FakeObject>>;

namespace detail {
JavaValue CallMethod(const std::shared_ptr<FakeObject>& self, std::string_view method,
                     const std::vector<JavaValue>& args);
JavaValue GetField(const std::shared_ptr<FakeObject>& self, std::string_view field);
JavaValue GetStaticField(const std::string& className, std::string_view field);
JavaValue CallStatic(const std::string& className, std::string_view method,
                     const std::vector<JavaValue>& args);
void CheckClass(const std::string& className);
std::string ClassNameOf(const std::shared_ptr<FakeObject>& o);
[[noreturn]] void ThrowResultType(std::string_view member, const char* wanted);

template <class A>
JavaValue ToValue(const A& a) {
    using T = std::decay_t<A>;
    if constexpr (std::is_same_v<T, bool>)
        return JavaValue(a);
    else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, long> || std::is_same_v<T, long long>)
        return JavaValue(static_cast<int64_t>(a));
    else if constexpr (std::is_integral_v<T>)
        return JavaValue(static_cast<int32_t>(a));
    else if constexpr (std::is_floating_point_v<T>)
        return JavaValue(static_cast<double>(a));
    else if constexpr (std::is_convertible_v<T, std::string_view>)
        return JavaValue(std::string(std::string_view(a)));
    else if constexpr (std::is_same_v<T, std::vector<int64_t>>)
        return JavaValue(a);
    else
        return a.ToValue();
}
}  // namespace detail

// A handle of a Java object; empty stands for Java's null.
class JavaObject {
  public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<detail::FakeObject> o) : o_(std::move(o)) {}

    explicit operator bool() const { return o_ != nullptr; }
    bool isNull() const { return !o_; }
    std::string className() const { return detail::ClassNameOf(o_); }

    // R: void, bool, int, int64_t, double, std::string or JavaObject.
    template <class R = void, class... A>
    R Call(std::string_view method, const A&... args) const {
        return Convert<R>(detail::CallMethod(o_, method, {detail::ToValue(args)...}), method);
    }
    template <class R>
    R Get(std::string_view field) const {
        return Convert<R>(detail::GetField(o_, field), field);
    }
    // Lets go of the handle (the object lives on while others hold it).
    void Dispose() { o_.reset(); }

    JavaValue ToValue() const { return JavaValue(o_); }

    template <class R>
    static R Convert(const JavaValue& v, std::string_view member);

  private:
    std::shared_ptr<detail::FakeObject> o_;
};

template <class R>
R JavaObject::Convert(const JavaValue& v, std::string_view member) {
    if constexpr (std::is_void_v<R>) {
        (void)v;
        (void)member;
        return;
    } else if constexpr (std::is_same_v<R, JavaObject>) {
        if (std::holds_alternative<std::monostate>(v)) return JavaObject();
        if (auto* p = std::get_if<std::shared_ptr<detail::FakeObject>>(&v)) return JavaObject(*p);
        detail::ThrowResultType(member, "an object");
    } else if constexpr (std::is_same_v<R, bool>) {
        if (auto* p = std::get_if<bool>(&v)) return *p;
        detail::ThrowResultType(member, "boolean");
    } else if constexpr (std::is_same_v<R, int64_t>) {
        if (auto* p = std::get_if<int64_t>(&v)) return *p;
        if (auto* p = std::get_if<int32_t>(&v)) return *p;
        detail::ThrowResultType(member, "long");
    } else if constexpr (std::is_same_v<R, int32_t>) {
        if (auto* p = std::get_if<int32_t>(&v)) return *p;
        detail::ThrowResultType(member, "int");
    } else if constexpr (std::is_same_v<R, double>) {
        if (auto* p = std::get_if<double>(&v)) return *p;
        detail::ThrowResultType(member, "double");
    } else if constexpr (std::is_same_v<R, std::string>) {
        if (auto* p = std::get_if<std::string>(&v)) return *p;
        if (std::holds_alternative<std::monostate>(v)) return std::string();
        detail::ThrowResultType(member, "String");
    } else {
        static_assert(std::is_same_v<R, void>, "unsupported Java result type");
    }
}

// A Java class by its full name. Using a class the bridge does not know throws
// java.lang.ClassNotFoundException.
class JavaClass {
  public:
    explicit JavaClass(std::string name) : name_(std::move(name)) { detail::CheckClass(name_); }
    const std::string& name() const { return name_; }

    template <class R>
    R GetStatic(std::string_view field) const {
        return JavaObject::Convert<R>(detail::GetStaticField(name_, field), field);
    }
    template <class R = void, class... A>
    R CallStatic(std::string_view method, const A&... args) const {
        return JavaObject::Convert<R>(detail::CallStatic(name_, method, {detail::ToValue(args)...}), method);
    }

  private:
    std::string name_;
};

// JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity").
JavaObject CurrentActivity();
// Through the package manager; false when not installed or on a bridge error (logged).
bool IsPackageInstalled(const std::string& packageName);

// The fake's configuration and what it saw (tests, the headless runner, the window backend).
class Bridge {
  public:
    // Settings "android": {"installedPackages": [...], "hapticResult": true, "hasVibrator": true,
    // "available": true}.
    static void SetInstalledPackages(std::vector<std::string> packages);
    static void AddInstalledPackage(std::string package);
    static std::vector<std::string> InstalledPackages();
    // When false every use of the bridge throws (a platform without it).
    static void SetAvailable(bool available);
    static void SetHapticResult(bool result);
    static void SetHasVibrator(bool has);
    // Every call or read of `member` throws JavaException(exceptionText) until cleared.
    static void FailMember(std::string member, std::string exceptionText);
    static void ClearFailures();

    // Packages started through startActivity, in order.
    static std::vector<std::string> LaunchedPackages();
    static int moveTaskToBackCount();
    // The window backend minimises the window here; headless only the count and the record.
    static void SetMoveTaskToBackHandler(std::function<void()> handler);
    // Virtual real time until which the vibrator runs (0 when it is off).
    static double vibratingUntil();
};

}  // namespace engine::android
