// Animator controllers: the data an Animator runs. Layers of states with transitions, and named
// parameters. A controller is a shared asset: author it once in code or JSON and give it to any
// number of animators; build it completely before the first animator uses it.
//
//     auto c = engine::AnimatorController::Create("Popup");
//     c->AddParameter("Close", engine::AnimatorControllerParameterType::Trigger);
//     c->AddState("PopupSlideOpen", 0.5f).Event(1.0f, "OpenAnimationComplete");
//     c->AddState("Open", 1.0f).Loop();
//     c->AddState("PopupSlideClosed", 0.5f).Event(1.0f, "CloseAnimationComplete");
//     c->AddTransition("PopupSlideOpen", "Open").ExitTime(1.0f);
//     c->AddTransition("Open", "PopupSlideClosed").If("Close");
//     engine::AnimatorController::Register(c);     // found by name from JSON
//
// Rules:
// - A layer starts in its default state (the first state unless set).
// - Transitions are tried any-state first, then the current state's, in order. All conditions
//   must hold; a transition with an exit time waits for it: once per loop for a looping state with
//   an exit time below 1, otherwise from that time on. Triggers named by the taken transition are
//   consumed. A 0 s transition switches at once and the rest of the frame's time carries on in
//   the new state. During a cross-fade no other transition is tried.
// - Any-state transitions do not go to the state already playing unless canTransitionToSelf.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/reflect.h"

namespace engine {

class StateBehaviour;
class AnimatorController;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    void Reflect(Reflector& r);
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    void Reflect(Reflector& r);
};

struct AnimatorStateTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state
    float duration = 0.0f;
    bool hasFixedDuration = true;  // seconds; otherwise a fraction of the source state's length
    float offset = 0.0f;           // normalised start time in the destination
    bool canTransitionToSelf = false;
    void Reflect(Reflector& r);
};

// A behaviour attached to a state: each animator makes its own instance. JSON names the type
// registered with RegisterStateBehaviour and gives its set-up fields beside "type".
struct StateBehaviourSpec {
    std::string type;
    Json setup;
    std::function<std::unique_ptr<StateBehaviour>()> factory;  // code-authored behaviours
    std::unique_ptr<StateBehaviour> Make() const;
};

template <>
struct FieldTraits<StateBehaviourSpec> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const StateBehaviourSpec& s, Json& out, const JsonRefContext&);
    static bool FromJson(StateBehaviourSpec& s, const Json& in, const JsonRefContext&);
};

struct AnimatorState {
    std::string name;
    std::string tag;
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter that multiplies the speed, or empty
    AnimationClip motion;        // length, loop, events, curves, root motion
    std::vector<StateBehaviourSpec> behaviours;
    void Reflect(Reflector& r);
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;
    void Reflect(Reflector& r);
    int FindState(std::string_view stateName) const;
};

// Builders keep indices, so they stay valid while more states are added.
class AnimatorStateBuilder {
  public:
    AnimatorStateBuilder(AnimatorController* c, int layer, int state) : c_(c), layer_(layer), state_(state) {}
    AnimatorState& state() const;
    AnimatorStateBuilder& Tag(std::string tag);
    AnimatorStateBuilder& Speed(float speed);
    AnimatorStateBuilder& SpeedParameter(std::string parameter);
    AnimatorStateBuilder& Loop(bool loop = true);
    AnimatorStateBuilder& Length(float seconds);
    AnimatorStateBuilder& Event(float normalizedTime, std::string functionName);
    AnimatorStateBuilder& Event(float normalizedTime, std::string functionName, int arg);
    AnimatorStateBuilder& Event(float normalizedTime, std::string functionName, float arg);
    AnimatorStateBuilder& Event(float normalizedTime, std::string functionName, std::string arg);
    AnimatorStateBuilder& Event(float normalizedTime, std::string functionName, const Object* arg);
    AnimatorStateBuilder& Curve(std::string path, std::string type, std::string property,
                                AnimationCurve curve);
    AnimatorStateBuilder& RootMotion(Vec3 velocity, Vec3 angularVelocity = {});
    AnimatorStateBuilder& Default();
    template <class T>
    AnimatorStateBuilder& Behaviour(std::function<void(T&)> configure = {}) {
        StateBehaviourSpec made;
        made.factory = [configure]() -> std::unique_ptr<StateBehaviour> {
            auto b = std::make_unique<T>();
            if (configure) configure(*b);
            return b;
        };
        state().behaviours.push_back(std::move(made));
        return *this;
    }

  private:
    AnimatorController* c_;
    int layer_;
    int state_;
};

class AnimatorTransitionBuilder {
  public:
    AnimatorTransitionBuilder(AnimatorController* c, int layer, int index)
        : c_(c), layer_(layer), index_(index) {}
    AnimatorStateTransition& transition() const;
    AnimatorTransitionBuilder& If(std::string parameter);
    AnimatorTransitionBuilder& IfNot(std::string parameter);
    AnimatorTransitionBuilder& Greater(std::string parameter, float threshold);
    AnimatorTransitionBuilder& Less(std::string parameter, float threshold);
    AnimatorTransitionBuilder& Equals(std::string parameter, int value);
    AnimatorTransitionBuilder& NotEqual(std::string parameter, int value);
    AnimatorTransitionBuilder& ExitTime(float normalizedTime);
    AnimatorTransitionBuilder& Duration(float duration, bool fixedSeconds = true);
    AnimatorTransitionBuilder& Offset(float normalizedTime);
    AnimatorTransitionBuilder& CanTransitionToSelf(bool can = true);

  private:
    AnimatorController* c_;
    int layer_;
    int index_;
};

class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    static std::shared_ptr<AnimatorController> Create(std::string name);
    // Registered controllers are found by name for the rest of the engine run.
    static void Register(const std::shared_ptr<AnimatorController>& controller);
    // A registered controller, else a JSON text resource at that path (cached); null (logged).
    static std::shared_ptr<AnimatorController> Find(std::string_view nameOrPath);

    AnimatorController& AddParameter(std::string parameter, AnimatorControllerParameterType type);
    AnimatorController& AddFloat(std::string parameter, float defaultValue = 0.0f);
    AnimatorController& AddInt(std::string parameter, int defaultValue = 0);
    AnimatorController& AddBool(std::string parameter, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string parameter);
    // Layer 0 is made on first use with the name "Base Layer".
    int AddLayer(std::string layerName, float defaultWeight = 1.0f);
    AnimatorStateBuilder AddState(std::string stateName, float length, int layer = 0);
    AnimatorTransitionBuilder AddTransition(std::string from, std::string to, int layer = 0);
    AnimatorTransitionBuilder AddAnyStateTransition(std::string to, int layer = 0);

    // After loading: state speeds that are not finite or past kMaxAnimationSpeed and clip
    // lengths the clip refuses are replaced by their defaults, each logged with `source`.
    void Sanitize(std::string_view source);

    int FindParameter(std::string_view parameter) const;
    int FindLayer(std::string_view layerName) const;
    // The first layer that holds the state, or -1.
    int LayerOfState(std::string_view stateName) const;

    void Reflect(Reflector& r);

  private:
    AnimatorControllerLayer& Layer(int layer);
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

template <>
struct FieldTraits<std::shared_ptr<AnimatorController>> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const std::shared_ptr<AnimatorController>& c, Json& out, const JsonRefContext&);
    static bool FromJson(std::shared_ptr<AnimatorController>& c, const Json& in, const JsonRefContext&);
};

}  // namespace engine
