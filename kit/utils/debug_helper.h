// Whether debug tools show: always in a development build, otherwise as the game configured it.
#pragma once

namespace kit {

class DebugHelper {
  public:
    static bool isDebugBuild();
    static void SetDebugBuild(bool isDebug);
    // Forgets SetDebugBuild (tests).
    static void Reset();

  private:
    static inline bool set_ = false;
    static inline bool value_ = false;
};

}  // namespace kit
