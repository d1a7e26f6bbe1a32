// Haptic taps and one-shot sounds of the maze painter. Every tap is gated by the player's
// vibration setting and skipped in the editor; every one-shot sound goes through the kit's player.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/platform/android_bridge.h"

namespace Rivulo {

// Reports that haptics are unsupported: every operation logs one line.
class RivloHapticFeedback : public engine::Component {
    ENGINE_COMPONENT(RivloHapticFeedback, "Rivulo.RivloHapticFeedback")
  public:
    static constexpr const char* kUnsupported = "HapticFeedback is not support on this platform";
    enum class HapticForce { Light = 0, Medium = 1, Heavy = 2 };
    enum class NotificationType { Error = 0, Success = 1, Warning = 2 };

    void DoNotificationHapticError() { DoFallbackHapticNope(); }
    void DoNotificationHapticSuccess() { DoFallbackHapticNope(); }
    void DoNotificationHapticWarning() { DoFallbackHapticNope(); }
    void DoSelectionHaptic() { DoFallbackHapticNope(); }
    void DoLightImapactHaptic() { DoFallbackHapticNope(); }
    void DoMediumImapactHaptic() { DoFallbackHapticNope(); }
    void DoHeavyImapactHaptic() { DoFallbackHapticNope(); }
    static void DoHaptic() { DoFallbackHapticNope(); }
    static void DoHaptic(HapticForce) { DoFallbackHapticNope(); }
    static void DoHaptic(NotificationType) { DoFallbackHapticNope(); }
    static void DoFallbackHapticNope() { engine::Log::Info(kUnsupported); }
};

class HapticFeedbackHelper {
  public:
    using HapticForce = RivloHapticFeedback::HapticForce;

    // The bridge to the Android view system, made on the first request of the process.
    class HapticFeedbackManager {
      public:
        static constexpr const char* kCreatedLog = "Android haptic";
        HapticFeedbackManager();
        bool Execute(HapticForce force);

        int32_t HapticFeedbackConstantsKey = 0;
        int32_t HapticFeedbackMediumKey = 0;
        engine::android::JavaObject ActivityView;
    };

    static void DoLight() { Request(HapticForce::Light); }
    static void DoMedium() { Request(HapticForce::Medium); }
    // Heavy taps send the same constant as medium ones.
    static void DoHeavy() { Request(HapticForce::Medium); }
    static bool AnroidHapticFeedback(HapticForce force);
    // Forgets the bridge (tests).
    static void ResetForTests() { mHapticFeedbackManager.reset(); }
    static bool hasManager() { return mHapticFeedbackManager != nullptr; }

  private:
    static void Request(HapticForce force);
    static inline std::unique_ptr<HapticFeedbackManager> mHapticFeedbackManager;
};

class AudioPlayerHelper {
  public:
    // Once, at the main camera, through the kit's player (made when missing); null when nothing plays.
    static engine::AudioSource* Play(const engine::AudioClipPtr& clip);
};

// A light tap on every click of the button on the same object.
class UHapticOnClick : public engine::Component {
    ENGINE_COMPONENT(UHapticOnClick, "Rivulo.UHapticOnClick")
  public:
    static constexpr const char* kMissingButton = "Missing Button script on ";
    void OnClickAction() { HapticFeedbackHelper::DoLight(); }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("OnClickAction", &UHapticOnClick::OnClickAction);
    }

  protected:
    void Awake() override;
};

}  // namespace Rivulo
