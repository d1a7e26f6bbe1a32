/*
 * Sends vibration requests to Android's vibrator service through the Java bridge. Both Vibrate
 * overloads fetch the cached service object, do nothing when there is none, and log a Java
 * exception instead of letting it reach the caller.
 */
#include "main_game/sound/tovi_vibrator.h"

#include "engine/core/log.h"

namespace Lumora {

engine::android::JavaObject& ToviVibrator::Vibrator() {
    static engine::android::JavaObject vibrator;
    // An empty object means that no fetch has succeeded yet, so a failed one is repeated on the
    // next call.
    if (!vibrator) {
        try {
            vibrator = engine::android::CurrentActivity().Call<engine::android::JavaObject>(
                "getSystemService", "vibrator");
        } catch (const engine::android::JavaException& e) {
            engine::Log::Error(std::string("Vibrator not available: ") + e.what());
        }
    }
    return vibrator;
}

void ToviVibrator::Vibrate(int64_t milliseconds) {
    engine::android::JavaObject& v = Vibrator();
    if (!v) return;
    try {
        // The 64-bit argument matches the long that Android's vibrate method takes.
        v.Call("vibrate", milliseconds);
    } catch (const engine::android::JavaException& e) {
        engine::Log::Error(std::string("Vibrate failed: ") + e.what());
    }
}

void ToviVibrator::Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) {
    engine::android::JavaObject& v = Vibrator();
    if (!v) return;
    try {
        v.Call("vibrate", pattern, repeat);
    } catch (const engine::android::JavaException& e) {
        engine::Log::Error(std::string("Vibrate failed: ") + e.what());
    }
}

}  // namespace Lumora
