// The Android bridge fake: the calls the games make, their record, and errors as exceptions.
#include "engine/platform/android_bridge.h"

#include <string>
#include <vector>

#include "engine/platform/services.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace engine::android;
using testing_support::EngineTest;

namespace {

// Flattens the "android" record into one string per call, as "name(args)" or the bare name when
// there are no arguments. A test can then compare a whole sequence, order included, with a single
// expectation.
std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (const auto& c : platform::RecordedCalls("android"))
        out.push_back(c.args.empty() ? c.call : c.call + "(" + c.args + ")");
    return out;
}

// Launches a promoted app as the shell does; whatever goes wrong is caught and logged.
bool Launch(const std::string& package) {
    // The try block spans every bridge step, because any of them can throw: fetching the activity,
    // looking up the package manager or starting the intent.
    try {
        JavaObject activity = CurrentActivity();
        JavaObject pm = activity.Call<JavaObject>("getPackageManager");
        JavaObject intent = pm.Call<JavaObject>("getLaunchIntentForPackage", package);
        // An app that is not installed gives a null intent here, not an exception. It has to be
        // caught before startActivity, so a missing package leaves no startActivity entry in the
        // record.
        if (intent.isNull()) return false;
        activity.Call("startActivity", intent);
        return true;
    } catch (const JavaException& e) {
        // The exception text goes to the log because the return value cannot carry it: false
        // stands both for "not installed" and for "the bridge failed".
        Log::Error(e.what());
        return false;
    }
}

// Calls the bridge from Update, so once moveTaskToBack is made to fail an exception leaves the
// component on each update. The uncaught-error test below relies on this.
class BackKey : public Component {
    ENGINE_COMPONENT(BackKey, "Tests.BackKey")
  protected:
    // Does not catch: the engine must.
    void Update() override { CurrentActivity().Call<bool>("moveTaskToBack", true); }
};

}  // namespace

class AndroidBridgeTest : public EngineTest {};

TEST_F(AndroidBridgeTest, PackageManagerLaunchesOnlyInstalledApps) {
    Bridge::SetInstalledPackages({"com.quillfen.puzzle"});
    EXPECT_TRUE(Launch("com.quillfen.puzzle"));
    EXPECT_FALSE(Launch("com.quillfen.missing"));
    // Both launches asked for an intent, but only the first reached startActivity, so one package
    // is listed.
    EXPECT_EQ(Bridge::LaunchedPackages(), std::vector<std::string>{"com.quillfen.puzzle"});
    EXPECT_TRUE(IsPackageInstalled("com.quillfen.puzzle"));
    EXPECT_FALSE(IsPackageInstalled("com.quillfen.missing"));
    EXPECT_EQ(log.Errors(), 0);
    auto calls = Calls();
    // The first launch makes four calls and the second stops after three because its intent is
    // null, which gives seven. The comparison ends there, so anything the two IsPackageInstalled
    // queries above add to the record does not matter.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 7),
              (std::vector<std::string>{
                  "currentActivity", "getPackageManager", "getLaunchIntentForPackage(com.quillfen.puzzle)",
                  "startActivity(android.content.Intent)", "currentActivity", "getPackageManager",
                  "getLaunchIntentForPackage(com.quillfen.missing)"}));
}

TEST_F(AndroidBridgeTest, HapticFeedbackThroughTheRootView) {
    // Static field reads are recorded too, under the field's name. That is why VIRTUAL_KEY and
    // LONG_PRESS come before currentActivity in the expected list below.
    int virtualKey = JavaClass("android.view.HapticFeedbackConstants").GetStatic<int>("VIRTUAL_KEY");
    int longPress = JavaClass("android.view.HapticFeedbackConstants").GetStatic<int>("LONG_PRESS");
    EXPECT_EQ(virtualKey, 1);
    EXPECT_EQ(longPress, 0);
    JavaObject view = CurrentActivity().Get<JavaObject>(kRootViewField);
    EXPECT_TRUE(view.Call<bool>("performHapticFeedback", virtualKey));
    // Changes only the answer that performHapticFeedback gives. The call itself still goes through
    // and is recorded, as the last entry below shows.
    Bridge::SetHapticResult(false);
    EXPECT_FALSE(view.Call<bool>("performHapticFeedback", longPress));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"VIRTUAL_KEY", "LONG_PRESS", "currentActivity",
                                                 std::string(kRootViewField), "performHapticFeedback(1)",
                                                 "performHapticFeedback(0)"}));
}

TEST_F(AndroidBridgeTest, VibratorAndMoveTaskToBack) {
    JavaObject vibrator = CurrentActivity().Call<JavaObject>("getSystemService", "vibrator");
    ASSERT_FALSE(vibrator.isNull());
    EXPECT_TRUE(vibrator.Call<bool>("hasVibrator"));
    // The bridge tells methods apart by argument type, so the duration is passed as a 64-bit
    // integer, the Java long that vibrate takes. It is in milliseconds while vibratingUntil is in
    // seconds: 250 becomes 0.25.
    vibrator.Call("vibrate", int64_t{250});
    EXPECT_NEAR(Bridge::vibratingUntil(), 0.25, 1e-9);
    vibrator.Call("cancel");
    // Cancelling sets the end time back to 0, so the pattern check below cannot pass on the value
    // left by the first vibration.
    EXPECT_EQ(Bridge::vibratingUntil(), 0);
    // A pattern alternates pauses and vibrations in milliseconds, starting with a pause, and -1
    // means no repeat. The end time covers the pauses as well: 0 + 100 + 50 + 100 = 250 ms, again
    // 0.25 s.
    vibrator.Call("vibrate", std::vector<int64_t>{0, 100, 50, 100}, -1);
    EXPECT_NEAR(Bridge::vibratingUntil(), 0.25, 1e-9);

    int minimised = 0;
    // The handler runs once per successful moveTaskToBack, so its own counter has to agree with
    // the bridge's count after two calls.
    Bridge::SetMoveTaskToBackHandler([&] { ++minimised; });
    EXPECT_TRUE(CurrentActivity().Call<bool>("moveTaskToBack", true));
    EXPECT_TRUE(CurrentActivity().Call<bool>("moveTaskToBack", true));
    EXPECT_EQ(Bridge::moveTaskToBackCount(), 2);
    EXPECT_EQ(minimised, 2);
    // Both forms of vibrate, the single duration and the pattern, are counted under the same name.
    EXPECT_EQ(platform::CountCalls("android", "vibrate"), 2);
    // Index 3 is the first vibrate: currentActivity, getSystemService and hasVibrator are recorded
    // before it.
    EXPECT_EQ(platform::RecordedCalls("android")[3].args, "250");
    EXPECT_EQ(platform::CountCalls("android", "moveTaskToBack"), 2);
}

TEST_F(AndroidBridgeTest, BridgeErrorsAreJavaExceptionsWithTheirText) {
    struct Case {
        std::string name;
        std::function<void()> call;
        // Only the beginning of the exception text is compared with this, so a case may give just
        // the class name, as "result type" and "null object" do.
        std::string text;
    } cases[] = {
        {"class", [] { JavaClass("android.os.Missing"); },
         "java.lang.ClassNotFoundException: android.os.Missing"},
        {"method", [] { CurrentActivity().Call("finishAffinity"); },
         "java.lang.NoSuchMethodError: no method finishAffinity()"},
        {"arguments", [] { CurrentActivity().Call<bool>("moveTaskToBack", 1); },
         "java.lang.NoSuchMethodError: no method moveTaskToBack(int)"},
        {"field", [] { JavaClass("android.view.HapticFeedbackConstants").GetStatic<int>("NOPE"); },
         "java.lang.NoSuchFieldError: no field NOPE"},
        {"result type", [] { CurrentActivity().Call<int>("getPackageManager"); },
         "java.lang.ClassCastException"},
        {"null object", [] { JavaObject().Call("cancel"); }, "java.lang.NullPointerException"},
        {"not installed",
         [] {
             // Unlike getLaunchIntentForPackage, which answers null for an unknown package,
             // getPackageInfo throws. Callers of the two need different handling.
             CurrentActivity()
                 .Call<JavaObject>("getPackageManager")
                 .Call<JavaObject>("getPackageInfo", "x.y", 0);
         },
         "android.content.pm.PackageManager$NameNotFoundException: x.y"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reports a call that did not throw and carries on, so one failing case does not hide
            // the others. The case name tells them apart.
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const JavaException& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.text.size()), c.text) << c.name;
        }
    }

    // Injected failures hold until cleared; a later call works again.
    Bridge::FailMember("getPackageManager", "java.lang.SecurityException: denied");
    // The package is installed first, so the false below can only come from the injected failure
    // and not from a missing app.
    Bridge::SetInstalledPackages({"a.b"});
    EXPECT_FALSE(Launch("a.b"));
    EXPECT_TRUE(log.Contains("java.lang.SecurityException: denied"));
    Bridge::ClearFailures();
    EXPECT_TRUE(Launch("a.b"));

    Bridge::SetAvailable(false);
    EXPECT_THROW(CurrentActivity(), JavaException);
    // With the bridge unavailable CurrentActivity throws, but IsPackageInstalled answers false
    // instead, even though "a.b" is still in the installed list.
    EXPECT_FALSE(IsPackageInstalled("a.b"));
    Bridge::SetAvailable(true);
}

TEST_F(AndroidBridgeTest, UncaughtBridgeErrorsAreLoggedByTheEngine) {
    Bridge::FailMember("moveTaskToBack", "java.lang.IllegalStateException: no task");
    GameObject::Create("back")->AddComponent<BackKey>();
    Frames(3);
    // At least one log entry is enough here; how often the engine repeats the same error is left
    // open.
    EXPECT_GE(log.Count("java.lang.IllegalStateException: no task"), 1) << log.Dump();
    // Three frames give three attempts: a component whose Update throws is still updated on the
    // next frame.
    EXPECT_EQ(platform::CountCalls("android", "moveTaskToBack"), 3);
    // The record counts attempts, while this counter counts only moves that went through. With the
    // failure injected it stays at 0.
    EXPECT_EQ(Bridge::moveTaskToBackCount(), 0);
}

TEST_F(AndroidBridgeTest, AndroidSettingsFromJson) {
    // The JSON settings reach the same state as the Bridge setters, so the checks below read it
    // back through ordinary bridge calls.
    ASSERT_TRUE(platform::ApplySettingsJson(
        R"({"android": {"installedPackages": ["p.one", "p.two"], "hapticResult": false, "hasVibrator": false}})"));
    EXPECT_EQ(Bridge::InstalledPackages(), (std::vector<std::string>{"p.one", "p.two"}));
    EXPECT_FALSE(CurrentActivity().Get<JavaObject>(kRootViewField).Call<bool>("performHapticFeedback", 1));
    JavaObject vibrator = CurrentActivity().Call<JavaObject>("getSystemService", "vibrator");
    EXPECT_FALSE(vibrator.Call<bool>("hasVibrator"));
    vibrator.Call("vibrate", int64_t{100});
    // Without a vibrator the vibrate call is accepted and does not throw, but no end time is set.
    EXPECT_EQ(Bridge::vibratingUntil(), 0);
    // A string where a list is expected makes the whole call return false, and the two packages
    // applied earlier stay in place.
    EXPECT_FALSE(platform::ApplySettingsJson(R"({"android": {"installedPackages": "p.one"}})"));
    EXPECT_EQ(Bridge::InstalledPackages().size(), 2u);
}
