#include "shell/persist_across_scenes.h"

#include "engine/platform/crash_reporting.h"

namespace shell {

void PersistAcrossScenes::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void CrashReportingInit::Start() {
    // The answer comes on the service's thread: take the app instance there, or hand the error
    // to the main loop's log.
    engine::crash::CrashReporting::CheckAndFixDependenciesAsync([](engine::crash::DependencyStatus status) {
        if (status != engine::crash::DependencyStatus::Available) {
            std::string text = std::string("Could not resolve all crash reporting dependencies: ") +
                               engine::crash::DependencyStatusName(status);
            engine::MainThread::Post([text] { engine::Log::Error(text); });
            return;
        }
        engine::crash::CrashReporting::DefaultInstance();
    });
}

}  // namespace shell
