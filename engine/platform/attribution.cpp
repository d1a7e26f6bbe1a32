/*
 * Plays the part of an attribution service that reports conversion data, or an error, once after a
 * delay. Settings and the game's listener fill the module; at each end of frame it checks whether
 * the result is due and, if so, passes one callback to the services together with its own callback
 * thread. The mutex guards the state shared by settings, listener and frame check.
 */
#include "engine/platform/attribution.h"

#include <mutex>
#include <optional>

#include "engine/platform/services.h"
#include "engine/platform/settings_internal.h"

namespace engine::attribution {

namespace {

struct AttributionModule final : platform::ServiceModule {
    std::mutex m;
    double conversionDelay = 0.5;
    std::optional<ConversionData> data =
        ConversionData{{"af_status", "Organic"}, {"is_first_launch", "true"}};
    std::string error;
    bool handoff = true;
    std::optional<double> readyAt;
    bool delivered = false;
    ConversionListener listener;
    platform::CallbackThread thread{"attribution"};

    AttributionModule() {
        std::string e;
        if (auto section = platform::detail::ConfigSection("attribution"); section && !Apply(*section, e))
            platform::detail::LogConfigError("attribution", e);
    }

    void Shutdown() override { thread.Stop(); }

    bool Apply(const nlohmann::json& section, std::string& e) {
        using platform::detail::ReadMember;
        // The new values wait in locals until the whole section has been accepted, so a bad member
        // changes nothing.
        double delay = conversionDelay;
        std::string failure = error;
        bool wait = handoff;
        if (!ReadMember(section, "conversionDelay", delay, e) ||
            !ReadMember(section, "conversionError", failure, e) || !ReadMember(section, "handoff", wait, e))
            return false;
        std::optional<ConversionData> newData = data;
        if (auto it = section.find("conversionData"); it != section.end()) {
            // An explicit null removes the data, so without an error text no callback comes; a
            // missing key keeps the data as it is.
            if (it->is_null()) {
                newData.reset();
            } else if (it->is_object()) {
                ConversionData d;
                // Values that are not strings are kept as their JSON text, so true becomes "true"
                // and 3 becomes "3".
                for (auto& [k, v] : it->items()) d[k] = v.is_string() ? v.get<std::string>() : v.dump();
                newData = std::move(d);
            } else {
                e = "conversionData: an object or null";
                return false;
            }
        }
        std::lock_guard lock(m);
        conversionDelay = delay;
        error = failure;
        handoff = wait;
        data = std::move(newData);
        return true;
    }

    void OnEndOfFrame(double now) override {
        std::function<void()> call;
        bool wait;
        {
            std::lock_guard lock(m);
            // The delay counts from the first frame end and is then fixed: 0.25 with a delay of
            // 0.5 gives 0.75, and later settings do not move it.
            if (!readyAt) readyAt = now + conversionDelay;
            // The tolerance lets a frame count as due when rounding leaves its time just short.
            if (delivered || now + 1e-9 < *readyAt) return;
            // An error text takes precedence over data. If the matching callback is not set,
            // nothing is marked as delivered, so a listener that comes later still gets its
            // result.
            if (!error.empty()) {
                if (!listener.onConversionDataFailed) return;
                delivered = true;
                call = [fn = listener.onConversionDataFailed, e = error] { fn(e); };
            } else if (data) {
                if (!listener.onConversionData) return;
                delivered = true;
                // The callback holds copies, so it needs no lock and is not affected by later
                // changes to the module.
                call = [fn = listener.onConversionData, d = *data] { fn(d); };
            } else {
                return;
            }
            wait = handoff;
        }
        // Raised after the lock is released, because a listener may call Attribution functions
        // that take the same mutex.
        if (auto* s = platform::Services::Get()) s->Raise(thread, std::move(call), wait);
    }
};

AttributionModule* Module() {
    auto* s = platform::Services::Get();
    return s ? &s->Module<AttributionModule>() : nullptr;
}

}  // namespace

void Attribution::TrackEvent(const std::string& eventToken) {
    platform::Record("attribution", "TrackEvent", eventToken);
    Module();
}

void Attribution::SetConversionListener(ConversionListener listener) {
    platform::Record("attribution", "SetConversionListener");
    AttributionModule* mod = Module();
    if (!mod) return;
    std::lock_guard lock(mod->m);
    mod->listener = std::move(listener);
}

// Turns true when the callback is chosen, just before it is raised, so it does not show that the
// listener has finished.
bool Attribution::conversionDelivered() {
    AttributionModule* mod = Module();
    if (!mod) return false;
    std::lock_guard lock(mod->m);
    return mod->delivered;
}

}  // namespace engine::attribution

namespace engine::platform::detail {

bool ApplyAttributionSettings(const nlohmann::json& section, std::string& error) {
    auto* s = Services::Get();
    return s && s->Module<attribution::AttributionModule>().Apply(section, error);
}

}  // namespace engine::platform::detail
