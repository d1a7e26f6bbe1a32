// The Android vibrator, reached through the engine's bridge to the current activity. No flow of
// the game calls it; the vibration switch of the settings screen only stores the choice.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/android_bridge.h"

namespace Lumora {

class ToviVibrator {
  public:
    // The vibrator service of the current activity, fetched on first use. A bridge error is logged
    // and the fetch is tried again next time.
    static engine::android::JavaObject& Vibrator();

    static void Vibrate(int64_t milliseconds);
    // Durations in ms (off, on, off, ...); `repeat` is the index to repeat from, -1 for once.
    static void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat);
};

}  // namespace Lumora
