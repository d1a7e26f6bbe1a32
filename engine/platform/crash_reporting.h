// Crash-reporting stand-in: the start-up dependency check and the default app instance.
//
//     CrashReporting::CheckAndFixDependenciesAsync([](DependencyStatus status) {
//         // on the service's thread
//         if (status == DependencyStatus::Available) CrashReporting::DefaultInstance();
//         else ...;
//     });
//
// The answer comes `checkDelay` seconds (real time) after the call, on the service's own thread,
// with the configured status (settings "crashReporting": {"dependencyStatus": "Available",
// "checkDelay": 0.2}). Every call is recorded (service "crash").
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine::crash {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther
};
// "Available", "UnavailableMissing", ...
const char* DependencyStatusName(DependencyStatus s);
bool ParseDependencyStatus(const std::string& text, DependencyStatus& out);

struct App {
    std::string name = "[DEFAULT]";
};

class CrashReporting {
  public:
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then);
    // Takes the default app instance, which starts the service. Any thread.
    static std::shared_ptr<App> DefaultInstance();
    static bool isStarted();
};

}  // namespace engine::crash
