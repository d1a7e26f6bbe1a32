/*
 * Sends haptic taps to the Android view system and forwards one-shot sounds to the kit's audio
 * player. A tap passes the setting and editor checks in Request, which then creates the shared
 * bridge if needed and calls it. A button with UHapticOnClick beside it enters the same path with
 * a light tap.
 */
#include "maze_painter/haptics/haptic_feedback_helper.h"

#include <exception>

#include "engine/core/application.h"
#include "engine/ui/ui.h"
#include "kit/sound/audio_player.h"
#include "maze_painter/data/player_account.h"

namespace Rivulo {

namespace android = engine::android;

HapticFeedbackHelper::HapticFeedbackManager::HapticFeedbackManager() {
    engine::Log::Info(kCreatedLog);
    HapticFeedbackConstantsKey =
        android::JavaClass("android.view.HapticFeedbackConstants").GetStatic<int32_t>("VIRTUAL_KEY");
    android::JavaObject activity =
        android::JavaClass(android::kPlayerClass).GetStatic<android::JavaObject>("currentActivity");
    // The view is kept for later taps, so the activity is looked up only when the bridge is
    // created.
    ActivityView = activity.Get<android::JavaObject>(android::kRootViewField);
}

bool HapticFeedbackHelper::HapticFeedbackManager::Execute(HapticForce force) {
    const int32_t constant =
        force == HapticForce::Light ? HapticFeedbackConstantsKey : HapticFeedbackMediumKey;
    return ActivityView.Call<bool>("performHapticFeedback", constant);
}

bool HapticFeedbackHelper::AnroidHapticFeedback(HapticForce force) {
    // A failed creation keeps nothing, so the next request tries again.
    if (!mHapticFeedbackManager) mHapticFeedbackManager = std::make_unique<HapticFeedbackManager>();
    return mHapticFeedbackManager->Execute(force);
}

void HapticFeedbackHelper::Request(HapticForce force) {
    // Checked before the bridge is touched, so with vibration off or in the editor no Java call is
    // made.
    if (!PlayerAccount::Get().IsVibroOn().Value() || engine::Application::isEditor()) return;
    // Errors end here as a log line. The slide's completion handler taps before raising its ended
    // event, and an escaping exception would skip that event.
    try {
        AnroidHapticFeedback(force);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

engine::AudioSource* AudioPlayerHelper::Play(const engine::AudioClipPtr& clip) {
    return kit::AudioPlayer::GetOrCreateInstance()->Play(clip);
}

void UHapticOnClick::Awake() {
    auto* button = GetComponent<engine::Button>();
    // Without a Button the component stays on the object but reacts to no clicks.
    if (!button) {
        engine::Log::Error(std::string(kMissingButton) + gameObject()->name(), this);
        return;
    }
    button->onClick.AddListener(this, &UHapticOnClick::OnClickAction);
}

}  // namespace Rivulo
