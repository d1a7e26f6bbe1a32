// The legacy Animation component: plays clips by name, one at a time.
//
//     auto* a = go->AddComponent<engine::Animation>();
//     a->AddClip(engine::AnimationClip::Find("Spin"), "Spin");
//     a->Play("Spin");
//     if (!a->IsPlaying("Spin")) ...
//
// A clip that does not loop stops at its end (its events at 1 fire once); Play restarts a clip
// from its start. Events and curves behave as in the Animator. Runs on game time unless
// `useUnscaledTime`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"

namespace engine {

// One clip's playback inside an Animation.
struct AnimationState {
    std::string name;
    AnimationClipPtr clip;
    float time = 0.0f;  // seconds
    float speed = 1.0f;
    float weight = 1.0f;
    bool enabled = false;  // playing
    bool fresh = false;    // just (re)started: events at 0 fire on the next sample
    float length() const { return clip ? clip->length : 0.0f; }
    float normalizedTime() const;
};

class Animation : public Component {
    ENGINE_COMPONENT(Animation, "Engine.Animation")

  public:
    AnimationClipPtr clip;  // the default clip
    std::vector<AnimationClipPtr> clips;
    bool playAutomatically = true;
    bool useUnscaledTime = false;

    // The default clip; false when there is none.
    bool Play();
    // Stops the others and plays this one from its start; false (logged) for an unknown name.
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    // Back to the start, playing or not.
    void Rewind();
    void Rewind(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    void AddClip(const AnimationClipPtr& c, std::string name);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // Null for an unknown name.
    AnimationState* operator[](std::string_view name);
    AnimationState* GetState(std::string_view name) { return (*this)[name]; }

    // Advances the playing clips by dt (the animator system calls it every frame).
    void Sample(float dt);

    void Reflect(Reflector& r) override;
    static void RegisterMethods(MethodTable& m);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void EnsureStates();
    void PlayDefault() { Play(); }
    void PlayByName(const std::string& name) { Play(name); }
    void StopAll() { Stop(); }
    void RewindAll() { Rewind(); }
    std::vector<AnimationState> states_;
    bool statesBuilt_ = false;
    bool startedOnce_ = false;
    detail::CurveWriter curves_;
};

}  // namespace engine
