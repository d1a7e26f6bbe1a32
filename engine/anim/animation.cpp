/*
 * Plays named clips for one component, keeping a state per clip with its time, speed and enabled
 * flag. EnsureStates builds that list from the clip fields on first use, Play enables one state
 * and switches the others off, and Sample, driven by AnimatorSystem, advances the enabled states,
 * fires the events they cross and writes their curves. Event handlers may play or remove clips, or
 * destroy the component, while Sample runs, so it checks its footing again after the callbacks.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0.0f ? time / len : 0.0f;
}

// Runs once. Later changes to clip or clips are not picked up, so clips added at run time go
// through AddClip. The default clip is added first, so it wins over an entry of the same name in
// clips.
void Animation::EnsureStates() {
    if (statesBuilt_) return;
    statesBuilt_ = true;
    auto add = [&](const AnimationClipPtr& c) {
        if (!c) return;
        for (const auto& s : states_) {
            if (s.name == c->name) return;
        }
        AnimationState st;
        st.name = c->name;
        st.clip = c;
        states_.push_back(std::move(st));
    };
    add(clip);
    for (const auto& c : clips) add(c);
}

bool Animation::Play() {
    EnsureStates();
    if (!clip) return false;
    return Play(clip->name);
}

bool Animation::Play(std::string_view name) {
    EnsureStates();
    auto it =
        std::find_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == name; });
    if (it == states_.end()) {
        Log::Warning(
            "The animation state " + std::string(name) + " could not be played because it couldn't be found!",
            this);
        return false;
    }
    for (auto& s : states_) s.enabled = false;
    it->enabled = true;
    it->fresh = true;
    // A clip that plays backwards has to start at its end; from 0 it would count as finished on
    // the first sample.
    it->time = it->speed < 0.0f ? it->length() : 0.0f;
    return true;
}

void Animation::Stop() {
    EnsureStates();
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = (*this)[name]) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

void Animation::Rewind() {
    EnsureStates();
    for (auto& s : states_) {
        s.time = 0.0f;
        s.fresh = s.enabled;
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = (*this)[name]) {
        s->time = 0.0f;
        s->fresh = s->enabled;
    }
}

// Does not build the states: before they exist nothing can be playing, so false is already right.
bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const AnimationState& s) { return s.enabled && s.name == name; });
}

void Animation::AddClip(const AnimationClipPtr& c, std::string name) {
    EnsureStates();
    if (!c) return;
    for (auto& s : states_) {
        if (s.name == name) {
            // Only the clip is swapped; the state keeps its time, speed and enabled flag, so a
            // playing name carries on with the new clip.
            s.clip = c;
            return;
        }
    }
    AnimationState st;
    st.name = std::move(name);
    st.clip = c;
    states_.push_back(std::move(st));
}

void Animation::RemoveClip(std::string_view name) {
    EnsureStates();
    std::erase_if(states_, [&](const AnimationState& s) { return s.name == name; });
}

// The pointer goes into states_, so adding or removing a clip can invalidate it.
AnimationState* Animation::operator[](std::string_view name) {
    EnsureStates();
    for (auto& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void Animation::Sample(float dt) {
    EnsureStates();
    Ref<Component> self(this);
    for (size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i].enabled || !states_[i].clip) continue;
        AnimationClipPtr c = states_[i].clip;  // kept alive through the callbacks
        double len =
            c->length > 0.0f ? std::min(static_cast<double>(c->length), double{kMaxClipLength}) : 0.0;
        // The floor keeps the divisions below finite for a clip of zero length.
        len = std::max(1e-4, len);
        double from = static_cast<double>(states_[i].time) / len;
        double to =
            from + static_cast<double>(dt) * ClampAnimationSpeed(static_cast<double>(states_[i].speed)) / len;
        // With a 2 s clip at 1.9 s and dt 0.2, from is 0.95 and to would be 1.05. It is held at 1,
        // so events at 1 are reached but not passed.
        if (!c->loop) to = std::clamp(to, 0.0, 1.0);
        states_[i].time = static_cast<float>(to * len);
        bool include = states_[i].fresh;
        states_[i].fresh = false;
        if (!detail::FireClipEvents(*this, *c, from, to, include)) return;
        // A handler may have removed this state or given it another clip, and then the times
        // computed above no longer belong to it.
        if (i >= states_.size() || states_[i].clip != c) continue;
        // A looping clip's time keeps growing, so only the fraction is used: 2.25 samples the
        // curve at 0.25.
        double t = c->loop ? to - std::floor(to) : to;
        for (const auto& b : c->curves)
            curves_.Write(*gameObject(), b, b.curve.Evaluate(static_cast<float>(t)));
        // Writing a curve can itself deactivate the object, through a GameObject active binding.
        if (!self || !gameObject()->activeInHierarchy()) return;
        bool ended = !c->loop && (states_[i].speed >= 0.0f ? to >= 1.0 : to <= 0.0);
        if (ended) {
            states_[i].enabled = false;
            states_[i].time = 0.0f;
        }
    }
}

void Animation::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("clip", clip);
    r("clips", clips);
    r("playAutomatically", playAutomatically);
    r("useUnscaledTime", useUnscaledTime);
}

void Animation::RegisterMethods(MethodTable& m) {
    m.Add("Play", &Animation::PlayDefault);
    m.Add("Play", &Animation::PlayByName);
    m.Add("Stop", &Animation::StopAll);
    m.Add("Rewind", &Animation::RewindAll);
}

void Animation::Awake() {
    AnimatorSystem::Get().Add(this);
    EnsureStates();
}

void Animation::OnEnable() {
    // The automatic start happens once per component, so enabling it again later does not restart
    // the clip.
    if (playAutomatically && clip && !startedOnce_) {
        startedOnce_ = true;
        Play();
    }
}

}  // namespace engine
