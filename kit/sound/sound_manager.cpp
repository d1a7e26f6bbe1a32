/*
 * Connects button clicks and object starts to AudioPlayer's camera-based play. A click asks
 * USoundManager for its clip at that moment, so a replaced buttonSound is heard from the next
 * click on.
 */
#include "kit/sound/sound_manager.h"

#include "engine/ui/selectable.h"
#include "kit/sound/audio_player.h"

namespace kit {

void USoundManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("buttonSound", buttonSound);
}

void USoundManager::OnAwake() {
    if (!buttonSound) buttonSound = engine::AudioClip::Load(kDefaultClickPath);
}

void USoundOnClick::Awake() {
    _button = GetComponent<engine::Button>();
    if (!_button) {
        engine::Log::Error(kMissingButton + name(), this);
        // With no button no listener is added, and the component stays idle.
        return;
    }
    _button->onClick.AddListener(this, &USoundOnClick::PlayClick);
}

void USoundOnClick::PlayClick() {
    USoundManager* sounds = USoundManager::GetInstance();
    if (!sounds) return;  // GetInstance has logged it
    AudioPlayer::GetOrCreateInstance()->Play(sounds->buttonSound);
}

void AudioPlayerTask::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("targetClip", targetClip);
}

void AudioPlayerTask::Start() {
    AudioPlayer::GetOrCreateInstance()->Play(targetClip);
}

}  // namespace kit
