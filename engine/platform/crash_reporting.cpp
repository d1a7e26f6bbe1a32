/*
 * Answers dependency checks after a delay, on a worker thread, and hands out one shared app
 * instance per run. A check is queued with a due time on the virtual clock; the end-of-frame pass
 * pulls out what fell due and raises it on the module's thread. The state sits in CrashModule,
 * which Services creates on first use and whose mutex guards the settings, the queue and the app.
 * Callbacks may call back into this code, so that mutex must never be held while they run.
 */
#include "engine/platform/crash_reporting.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/platform/services.h"
#include "engine/platform/settings_internal.h"

namespace engine::crash {

namespace {

// ParseDependencyStatus searches this list, so a new status has to be added here as well as in
// DependencyStatusName, or its name is rejected as unknown.
constexpr DependencyStatus kAll[] = {DependencyStatus::Available,
                                     DependencyStatus::UnavailableDisabled,
                                     DependencyStatus::UnavailableInvalid,
                                     DependencyStatus::UnavailableMissing,
                                     DependencyStatus::UnavailablePermission,
                                     DependencyStatus::UnavailableUpdating,
                                     DependencyStatus::UnavailableUpdateRequired,
                                     DependencyStatus::UnavailableOther};

struct CrashModule final : platform::ServiceModule {
    struct Pending {
        double due;
        std::function<void(DependencyStatus)> then;
    };
    std::mutex m;
    DependencyStatus status = DependencyStatus::Available;
    double checkDelay = 0.2;
    bool handoff = true;
    std::vector<Pending> pending;
    // Null until DefaultInstance is first called; isStarted reads that as "not started".
    std::shared_ptr<App> app;
    platform::CallbackThread thread{"crash"};

    // A malformed config section is only logged: Apply changes nothing on failure, so the defaults
    // above stay in force.
    CrashModule() {
        std::string error;
        if (auto section = platform::detail::ConfigSection("crashReporting");
            section && !Apply(*section, error))
            platform::detail::LogConfigError("crashReporting", error);
    }

    // Services calls this on every module before it destroys the first one, so a callback still
    // running here can finish while the other modules exist.
    void Shutdown() override { thread.Stop(); }

    // Reads everything into locals first and commits under the lock at the end, so a section with
    // one bad member changes nothing. An empty name or a negative delay means "keep the current
    // value".
    bool Apply(const nlohmann::json& section, std::string& error) {
        using platform::detail::ReadMember;
        std::string name;
        double delay = -1;
        bool wait = true;
        if (!ReadMember(section, "dependencyStatus", name, error) ||
            !ReadMember(section, "checkDelay", delay, error) || !ReadMember(section, "handoff", wait, error))
            return false;
        DependencyStatus parsed = DependencyStatus::Available;
        if (!name.empty() && !ParseDependencyStatus(name, parsed)) {
            error = "dependencyStatus: unknown status " + name;
            return false;
        }
        std::lock_guard lock(m);
        if (!name.empty()) status = parsed;
        if (delay >= 0) checkDelay = delay;
        // A bool has no spare value to mean "absent", so presence is checked in the section
        // itself.
        if (section.contains("handoff")) handoff = wait;
        return true;
    }

    // The status is read when the answer falls due, not when the check was asked for, so settings
    // applied in between decide the result.
    void OnEndOfFrame(double now) override {
        std::vector<Pending> due;
        DependencyStatus s;
        bool wait;
        {
            std::lock_guard lock(m);
            // Entries not yet due move to the front and the rest are cut off; the stable partition
            // keeps call order among those raised. A check made at 1.0 with a delay of 0.2 is due
            // at 1.2, and the 1e-9 margin lets the frame at 1.2 fire it despite rounding.
            auto split = std::stable_partition(pending.begin(), pending.end(),
                                               [&](const Pending& p) { return p.due > now + 1e-9; });
            due.assign(std::make_move_iterator(split), std::make_move_iterator(pending.end()));
            pending.erase(split, pending.end());
            s = status;
            wait = handoff;
        }
        auto* services = platform::Services::Get();
        // Runs after the lock is released: with handoff the main thread waits in Raise, and a
        // callback that calls DefaultInstance needs the same mutex, so holding it would block
        // both.
        for (auto& p : due) {
            if (p.then && services)
                services->Raise(
                    thread, [then = std::move(p.then), s] { then(s); }, wait);
        }
    }
};

CrashModule* Module() {
    auto* s = platform::Services::Get();
    return s ? &s->Module<CrashModule>() : nullptr;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

bool ParseDependencyStatus(const std::string& text, DependencyStatus& out) {
    for (DependencyStatus s : kAll) {
        if (text == DependencyStatusName(s)) {
            out = s;
            return true;
        }
    }
    return false;
}

// The due time counts from the current frame's clock, so checks made in one frame with the same
// delay fall due together. Without running services the callback is dropped and never called.
void CrashReporting::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) {
    platform::Record("crash", "CheckAndFixDependenciesAsync");
    auto* services = platform::Services::Get();
    CrashModule* mod = Module();
    if (!mod || !services) return;
    std::lock_guard lock(mod->m);
    mod->pending.push_back({services->now() + mod->checkDelay, std::move(then)});
}

std::shared_ptr<App> CrashReporting::DefaultInstance() {
    platform::Record("crash", "DefaultInstance");
    CrashModule* mod = Module();
    // Without services the caller still gets a non-null instance, but a new one on each call, and
    // isStarted stays false.
    if (!mod) return std::make_shared<App>();
    std::lock_guard lock(mod->m);
    if (!mod->app) mod->app = std::make_shared<App>();
    return mod->app;
}

bool CrashReporting::isStarted() {
    CrashModule* mod = Module();
    if (!mod) return false;
    std::lock_guard lock(mod->m);
    return mod->app != nullptr;
}

}  // namespace engine::crash

namespace engine::platform::detail {

// Creating the module here first applies the config asset in its constructor, so the members of
// this section override those from the asset.
bool ApplyCrashSettings(const nlohmann::json& section, std::string& error) {
    auto* s = Services::Get();
    return s && s->Module<crash::CrashModule>().Apply(section, error);
}

}  // namespace engine::platform::detail
