/*
 * Pauses the game under names kept in a stack and still supplies a frame time while the engine's
 * time scale is 0. The static calls go through Instance, which builds the component when needed.
 * Pause changes the stack, Notify sets the time scale and then tells the listeners, and Update
 * measures the frame. The name added last is the current pause.
 */
#include "framework/time/kiv_time.h"

#include <algorithm>

#include "engine/core/single_instance.h"
#include "framework/misc/component_builder.h"

namespace KivTime {

KivTime* KivTime::Instance() {
    if (KivTime* live = engine::LiveInstance(ms_oInstance)) return live;
    if (ms_bApplicationEnd) return nullptr;
    KivEditor::ComponentBuilderUtility::BuildComponent<KivTime>();
    // Read again after the build, since it is the new component's Awake that fills the handle.
    return engine::LiveInstance(ms_oInstance);
}

void KivTime::Pause(const std::string& a_rPauseName, bool a_bPause, bool a_bStackUpSamePause) {
    KivTime* t = Instance();
    if (!t) return;
    if (a_bPause)
        t->PushPause(a_rPauseName, a_bStackUpSamePause);
    else
        t->ReleasePause(a_rPauseName);
}

bool KivTime::Paused() {
    KivTime* t = Instance();
    return t && engine::Application::isPlaying() && t->paused;
}

float KivTime::DeltaTime() {
    KivTime* t = Instance();
    if (!t) return engine::Time::deltaTime();
    float scaled = engine::Time::deltaTime();
    return scaled != 0 ? scaled : t->deltaTime;
}

bool KivTime::IsTheCurrentPauseName(const std::string& a_rPauseName) {
    KivTime* t = Instance();
    return t && t->paused && !t->pauseNamesStack.empty() && t->pauseNamesStack.back() == a_rPauseName;
}

bool KivTime::ContainsTheCurrentPauseName(const std::vector<std::string>& a_rPauseNames) {
    KivTime* t = Instance();
    if (!t || !t->paused || t->pauseNamesStack.empty()) return false;
    return std::find(a_rPauseNames.begin(), a_rPauseNames.end(), t->pauseNamesStack.back()) !=
           a_rPauseNames.end();
}

bool KivTime::RemoveLast(const std::string& name) {
    auto it = std::find(pauseNamesStack.rbegin(), pauseNamesStack.rend(), name);
    if (it == pauseNamesStack.rend()) return false;
    // The base of a reverse iterator lies one past its element, hence the next: removing A from
    // [A, B, A] leaves [A, B].
    pauseNamesStack.erase(std::next(it).base());
    return true;
}

void KivTime::PushPause(const std::string& name, bool stackUp) {
    // Without stacking the name moves to the top: pausing A, B, A gives [B, A]. With stacking it
    // gives [A, B, A], and A needs two releases.
    if (!stackUp) RemoveLast(name);
    pauseNamesStack.push_back(name);
    paused = true;
    Notify();
}

void KivTime::ReleasePause(const std::string& name) {
    bool removed = RemoveLast(name);
    if (!removed) return;
    if (pauseNamesStack.empty()) paused = false;
    Notify();
}

void KivTime::Notify() {
    engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    onPause.InvokeGuarded(paused);
}

void KivTime::Awake() {
    if (!engine::TakeSingleInstance(ms_oInstance, this, "A singleton can only be instantiated once!")) return;
    lastUpdateRealTime = engine::Time::realtimeSinceStartup();
}

void KivTime::Update() {
    float now = engine::Time::realtimeSinceStartup();
    float delta;
    if (paused) {
        // Set again on each paused frame, so a scale changed elsewhere does not end the pause.
        engine::Time::SetTimeScale(0);
        delta = now - lastUpdateRealTime;
    } else {
        delta = engine::Time::deltaTime();
    }
    deltaTime = std::min(delta, maxDeltaTime);
    // Updated in unpaused frames too; otherwise the first paused frame would count all the play
    // before it.
    lastUpdateRealTime = now;
}

void KivTime::OnDestroy() {
    // A duplicate resets the scale too, as the instance's own end would.
    engine::Time::SetTimeScale(1);
    engine::ReleaseSingleInstance(ms_oInstance, this);
}

}  // namespace KivTime
