/*
 * Plays sounds through one shared manager and keeps each audio source's volume, pitch and mute up
 * to date. A request by property, name or asset is narrowed to a Sound, then to a command, which
 * either takes over a source's clip or plays a one-shot on it. Source controllers register under
 * their object's name so that commands can address them, and a default list serves the rest. The
 * click and animation components reach the manager through Instance() and stay silent when there
 * is none.
 */
#include "framework/audio/audio_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/single_instance.h"
#include "engine/ui/selectable.h"
#include "framework/touch/button.h"

namespace KivAudio {

// ---- AudioSourceController ----

void AudioSourceController::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    // The manager must have taken its instance before this runs. Otherwise the controller stays
    // unregistered: commands cannot find it by name and LateUpdate does not pass the mute on to
    // it.
    if (AudioManager* manager = AudioManager::Instance()) {
        manager->Register(*this);
        registered_ = true;
    } else {
        engine::Log::Warning(
            "Audio source controller : " + gameObject()->name() + " has no AudioManager to register with.",
            this);
    }
}

void AudioSourceController::LateUpdate() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    if (registered_) {
        if (const AudioManager* manager = AudioManager::Instance()) source->mute = manager->Mute();
    }
    // Rewritten every frame, so a volume or pitch set directly on the source does not last; change
    // one of the factors instead. An animated 0.5, a base of 0.8 and a scale of 0.5 give 0.2.
    source->volume = animatedVolumePercent * notAnimatable.baseVolume * volumeScale;
    source->pitch = animatedPitchPercent * notAnimatable.basePitch * pitchScale;
}

void AudioSourceController::OnDestroy() {
    if (!registered_) return;
    if (AudioManager* manager = AudioManager::Instance()) manager->Unregister(*this);
    registered_ = false;
}

// ---- AudioManager ----

AudioManager* AudioManager::Instance() {
    return engine::LiveInstance(instance);
}

void AudioManager::Awake() {
    // A second manager stops here, before it reads or writes any sounds or preferences.
    if (!engine::TakeSingleInstance(instance, this, "A singleton can only be instantiated once!")) return;
    for (const std::shared_ptr<SoundAsset>& asset : soundAssetsCallableByName) {
        // Of two assets with the same name, the later one in the list wins. A null sound may be
        // stored; the lookup by name tests for it.
        if (asset) soundByName[asset->name] = asset->GetSound();
    }
    // No stored value means not muted. Writing the result back makes sure the key exists after the
    // first launch and holds 0 or 1.
    mute = engine::Prefs::GetInt(lastLaunchMuteSaveKey, 0) != 0;
    engine::Prefs::SetInt(lastLaunchMuteSaveKey, mute ? 1 : 0);
}

void AudioManager::OnDestroy() {
    engine::ReleaseSingleInstance(instance, this);
}

void AudioManager::SetMute(bool m) {
    // Registered controllers pick this up in their next LateUpdate, while new one-shots are
    // refused at once.
    mute = m;
    engine::Prefs::SetInt(lastLaunchMuteSaveKey, m ? 1 : 0);
}

void AudioManager::Register(AudioSourceController& controller) {
    // Names should be unique among the controllers' objects: a later one replaces an earlier one
    // of the same name.
    audioSourceByNames[controller.gameObject()->name()] = &controller;
}

void AudioManager::Unregister(AudioSourceController& controller) {
    auto it = audioSourceByNames.find(controller.gameObject()->name());
    // The identity test protects a namesake that registered later: the replaced controller must
    // not remove the newer entry when it is destroyed.
    if (it != audioSourceByNames.end() && it->second.Get() == &controller) audioSourceByNames.erase(it);
}

AudioSourceController* AudioManager::MainActiveAudioSourceController() {
    // The list order is the priority: the first valid controller gets every sound that names no
    // source.
    for (const engine::Ref<AudioSourceController>& c : defaultSoundAudioSources) {
        if (AudioSourceController* p = c.Get(); p && p->Valid()) return p;
    }
    engine::Log::Warning("No Audio Source Controller Available!", this);
    return nullptr;
}

void AudioManager::PlaySound(const SoundProperty& property, float volumeFactor) {
    if (property.type == EPropertyType::ByName)
        PlaySound(property.soundName, volumeFactor);
    else
        PlaySound(property.soundAsset.get(), volumeFactor);
}

void AudioManager::PlaySound(SoundAsset* asset, float volumeFactor) {
    Sound* sound = asset ? asset->GetSound() : nullptr;
    if (!sound) {
        engine::Log::Warning("SoundAsset null", this);
        return;
    }
    PlaySound(*sound, volumeFactor);
}

void AudioManager::PlaySound(const std::string& soundName, float volumeFactor) {
    auto it = soundByName.find(soundName);
    if (it == soundByName.end() || !it->second) {
        engine::Log::Warning("Sound not found : " + soundName, this);
        return;
    }
    PlaySound(*it->second, volumeFactor);
}

void AudioManager::PlaySound(Sound& sound, float volumeFactor) {
    // Mute has not been looked at yet, so a command is taken from the sound even when nothing will
    // be heard.
    PlaySound(sound.NextPlaySoundCommand(), volumeFactor);
}

void AudioManager::PlaySound(const PlaySoundCommand& command, float volumeFactor) {
    // The caller's factor scales the command's own volume: 0.8 with a factor of 0.5 plays at 0.4.
    const float v = command.Volume() * volumeFactor;
    AudioSourceController* controller = nullptr;
    if (!command.audioSourceName.empty()) {
        auto it = audioSourceByNames.find(command.audioSourceName);
        if (it != audioSourceByNames.end()) controller = it->second.Get();
        // An unknown name only warns. The controller stays null, and both paths below then fall
        // back to the default list.
        if (!controller)
            engine::Log::Warning("Audio source controller : " + command.audioSourceName + " not found.",
                                 this);
    }
    if (command.setAndPlay)
        SetAndPlaySound(controller, command.audioClip, v, command.loop, command.pitch);
    else
        PlaySound(command.audioClip, controller, v);
}

void AudioManager::SetAndPlaySound(AudioSourceController* controller, const engine::AudioClipPtr& clip,
                                   float volumeScale, bool loop, float pitch) {
    // Unlike a one-shot, this path replaces the source's clip and loop setting, and so whatever
    // the source was set to play.
    if (!controller) controller = MainActiveAudioSourceController();
    if (!controller) return;
    engine::AudioSource* source = controller->AudioSource();
    if (!source) return;
    source->clip = clip;
    source->loop = loop;
    // Volume and pitch go to the controller, since its LateUpdate would overwrite values written
    // to the source. They stay in force for that source until they are set again.
    controller->volumeScale = volumeScale;
    controller->pitchScale = pitch;
    // Mute does not stop this path: the controller keeps the source silent.
    if (source->isActiveAndEnabled())
        source->Play();
    else
        source->playOnAwake = true;
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip, AudioSourceController* controller,
                             float volumeFactor) {
    // Muted one-shots are dropped, not delayed: unmuting later does not bring them back.
    if (mute) return;
    if (!controller) controller = MainActiveAudioSourceController();
    if (!controller) return;
    engine::AudioSource* source = controller->AudioSource();
    // A named controller without a source gives way to the default one instead of losing the
    // sound.
    if (!source) {
        controller = MainActiveAudioSourceController();
        source = controller ? controller->AudioSource() : nullptr;
    }
    PlaySound(clip, source, volumeFactor);
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip, engine::AudioSource* source,
                             float volumeFactor) {
    // A disabled source drops the one-shot without a warning, whereas SetAndPlaySound leaves its
    // sound waiting on such a source.
    if (mute || !clip || !source || !source->isActiveAndEnabled()) return;
    source->PlayOneShot(clip, volumeFactor);
}

// ---- PlaySoundOnClick ----

void PlaySoundOnClick::Awake() {
    // The object may carry either kind of button; each one found gets its own subscription and
    // token, which OnDestroy needs to remove it.
    if (auto* ui = GetComponent<engine::Button>()) {
        button = ui;
        uiToken_ = ui->onClick.AddListener(this, [this] { OnClick(); });
    }
    if (auto* touch = GetComponent<KivButton::Button>()) {
        kivButton = touch;
        touchToken_ = touch->onClick.Add(this, [this] { OnClick(); });
    }
}

void PlaySoundOnClick::OnDestroy() {
    // The cast of an empty handle gives null, so a button that was never found or is already gone
    // is skipped.
    if (auto* ui = dynamic_cast<engine::Button*>(button.Get())) ui->onClick.RemoveListener(uiToken_);
    if (auto* touch = dynamic_cast<KivButton::Button*>(kivButton.Get())) touch->onClick.Remove(touchToken_);
}

void PlaySoundOnClick::OnClick() {
    if (!sound.Valid()) {
        engine::Log::Warning("Sound not valid : " + sound.ToString() + " Played by " + gameObject()->name() +
                                 " (" + GetType().fullName + ")",
                             this);
        return;
    }
    if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(sound);
}

// ---- AnimationEvent_PlaySound ----

void AnimationEvent_PlaySound::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
}

bool AnimationEvent_PlaySound::FilterAllows() const {
    // The filter looks at the playing direction of layer 0. Without an animator there is no
    // direction to judge, so the sound is allowed.
    if (playFilter == EPlayFilter::None) return true;
    const auto* a = dynamic_cast<const engine::Animator*>(animator.Get());
    if (!a) return true;
    const engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
    // A speed of 1 with a multiplier of -1 gives -1, which DontPlayInReverse refuses. A rate of 0
    // passes both filters.
    const float rate = state.speed * state.speedMultiplier;
    return playFilter == EPlayFilter::DontPlayInReverse ? rate >= 0 : rate <= 0;
}

void AnimationEvent_PlaySound::PlaySound() {
    if (!FilterAllows()) return;
    if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(sound);
}

void AnimationEvent_PlaySound::PlaySoundByName(const std::string& name) {
    if (!FilterAllows()) return;
    if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(name);
}

void AnimationEvent_PlaySound::PlaySoundByAsset(SoundAsset* asset) {
    if (!FilterAllows()) return;
    if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(asset);
}

void AnimationEvent_PlaySound::Update() {
    // Lets an animation trigger the sound by holding a flag: it plays once when the flag is first
    // seen set, however many frames it stays so. An Update must see it cleared before it can play
    // again. The filter is not consulted on this path.
    if (!playSound) {
        soundPlayed = false;
        return;
    }
    if (soundPlayed) return;
    // Marked before the manager is looked up, so a missing manager uses up this trigger instead of
    // being retried every frame.
    soundPlayed = true;
    if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(sound);
}

}  // namespace KivAudio
