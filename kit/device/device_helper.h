// Whether the screen is a tall one (aspect at least that of 1125 x 2436), decided once per run.
#pragma once

namespace kit {

class DeviceHelper {
  public:
    static constexpr int IPHONE_X_WIDTH = 1125;
    static constexpr int kTallReferenceHeight = 2436;

    // Each reads the screen on first use; later screen changes are not seen.
    static bool IsIPhoneX();
    static float GetActualRatioToIPhoneX();
    static void Init();
    static void TryInit();
    // Forgets the answer, so the next read looks at the screen again (tests).
    static void ResetForTests();

    // The ratios as last computed (height / width).
    static float iPhoneXRation() { return iPhoneXRation_; }
    static float actualRation() { return actualRation_; }

  private:
    static inline float iPhoneXRation_ = 0.0f;
    static inline float actualRation_ = 0.0f;
    static inline bool isIPhoneX_ = false;
    static inline float actualToIPhoneX_ = 0.0f;
    static inline bool _inited = false;
};

}  // namespace kit
