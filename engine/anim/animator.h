// The Animator component: runs an AnimatorController on its object in the frame's animator phase.
//
//     auto* anim = go->AddComponent<engine::Animator>();
//     anim->runtimeAnimatorController = engine::AnimatorController::Find("Popup");
//     anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;   // runs at time scale 0
//     anim->Play("PopupSlideOpen");           // takes effect at the next evaluation
//     anim->Evaluate(0);                      // ...or now: 0 s applies the state at once
//     anim->SetTrigger("Close");
//
// Rules:
// - Play, CrossFade and parameter changes are requests; the state changes at the next evaluation
//   (the animator phase, or Evaluate(dt)). Play with no time keeps a state that is already playing;
//   with a time it restarts it there. On layer -1 the first layer holding the state is used.
// - Normalised time runs from 0 to 1 over the state's length divided by its speed (state speed ×
//   speed parameter × the animator's speed). Looping states keep counting past 1; others stop at
//   1 (or 0 when playing backwards).
// - Animation events fire when the time crosses them (either way); an event at 0 also fires when
//   the state is entered at 0. Each fires once per crossing, so an end event fires once.
//   A method found on no component of the object logs "AnimationEvent '<name>' has no receiver".
// - State behaviours get OnStateEnter when their state is entered (a cross-fade enters the new
//   state at its start), OnStateUpdate after every evaluation and OnStateExit when it is left.
// - Deactivating the object resets the animator (default states, default parameters) unless
//   keepAnimatorStateOnDisable; disabling only the component freezes it. isInitialized() is false
//   while the object is inactive or there is no controller.
// - Curves are written after every evaluation, blended across a cross-fade and by layer weight.
// - Root motion: every evaluation computes deltaPosition/deltaRotation from the playing states'
//   root velocities (rotated into world space by the object's rotation) and calls
//   OnAnimatorMove on every component of the object that implements AnimatorMoveHandler. Without
//   such a handler, applyRootMotion moves the object's transform.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class Animator;
class Animation;
struct AnimationCurveBinding;

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

struct AnimatorStateInfo {
    bool valid = false;
    std::string name;
    std::string tag;
    int shortNameHash = 0;
    int fullPathHash = 0;  // "Layer.State"
    int tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds at the current speed
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    // The state's name, or "Layer.State".
    bool IsName(std::string_view n) const;
    bool IsTag(std::string_view t) const { return valid && tag == t; }
};

struct AnimatorTransitionInfo {
    bool valid = false;
    bool anyState = false;
    float normalizedTime = 0.0f;  // progress of the blend, 0..1
    float duration = 0.0f;        // seconds
};

// Code attached to a state; see AnimatorStateBuilder::Behaviour and RegisterStateBehaviour.
class StateBehaviour {
  public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // Set-up fields read from JSON.
    virtual void Reflect(Reflector&) {}
};

// Makes a behaviour type available to JSON controllers under `typeName`.
void RegisterStateBehaviour(std::string typeName, std::function<std::unique_ptr<StateBehaviour>()> factory);
template <class T>
void RegisterStateBehaviour(std::string typeName) {
    RegisterStateBehaviour(std::move(typeName), [] { return std::make_unique<T>(); });
}
std::unique_ptr<StateBehaviour> MakeStateBehaviour(std::string_view typeName);

// Implemented by components that take root motion themselves.
class AnimatorMoveHandler {
  public:
    virtual ~AnimatorMoveHandler() = default;
    virtual void OnAnimatorMove(Animator& animator) = 0;
};

namespace detail {
// Resolves and writes curve targets below one animated object.
class CurveWriter {
  public:
    void Write(GameObject& root, const AnimationCurveBinding& binding, float value);
    bool Read(GameObject& root, const AnimationCurveBinding& binding, float& value);
    void Clear() { targets_.clear(); }

  private:
    struct Target;
    Target* Resolve(GameObject& root, const AnimationCurveBinding& binding);
    std::unordered_map<std::string, std::shared_ptr<Target>> targets_;
};

// Fires the events of a clip crossed between two normalised times; false when the owner died or
// went inactive during a call.
bool FireClipEvents(Component& owner, const AnimationClip& clip, double from, double to, bool includeStart,
                    const std::function<void(const std::string&)>& note = {});
}  // namespace detail

class Animator : public Component {
    ENGINE_COMPONENT(Animator, "Engine.Animator")

  public:
    Animator();
    ~Animator() override;

    AnimatorControllerPtr runtimeAnimatorController;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool applyRootMotion = false;
    bool keepAnimatorStateOnDisable = false;
    float speed = 1.0f;

    // Replaces the controller and starts over.
    void SetController(AnimatorControllerPtr controller);
    // Back to the default states and parameters.
    void Rebind();
    bool isInitialized() const;
    bool hasController() const { return runtimeAnimatorController != nullptr; }

    static int StringToHash(std::string_view name);

    // Parameters. Unknown names log a warning; types convert (a bool set on a trigger sets it).
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    void SetFloat(int id, float value);
    void SetInt(int id, int value);
    void SetBool(int id, bool value);
    void SetTrigger(int id);
    void ResetTrigger(int id);
    float GetFloat(int id) const;
    int GetInt(int id) const;
    bool GetBool(int id) const;
    bool HasParameter(std::string_view name) const;
    int parameterCount() const;

    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    void PlayInFixedTime(std::string_view stateName, int layer = -1, float seconds = 0.0f);
    // A blend into the state over a fraction of the current state's length (or seconds).
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0.0f);
    // A manual update: evaluates now by dt seconds (scaled as the caller likes), whatever the update
    // mode and even while the component is disabled; 0 applies requests and the pose at once.
    void Evaluate(float dt);

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, int stateHash) const;
    bool HasState(int layer, std::string_view stateName) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;

    Vec3 deltaPosition() const { return deltaPosition_; }
    Quat deltaRotation() const { return deltaRotation_; }
    Vec3 velocity() const { return velocity_; }
    Vec3 angularVelocity() const { return angularVelocity_; }

    template <class T>
    T* GetBehaviour() const {
        for (auto* b : AllBehaviours())
            if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (auto* b : AllBehaviours())
            if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
        return out;
    }

    // What happened, for tests: triggers set, states entered and left, events fired (the last 512).
    struct HistoryEntry {
        enum Kind { Trigger, Enter, Exit, Event };
        Kind kind = Trigger;
        std::string name;
        int layer = 0;
        int64_t frame = 0;
    };
    const std::vector<HistoryEntry>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }
    int CountInHistory(HistoryEntry::Kind kind, std::string_view name) const;

    void Reflect(Reflector& r) override;
    static void RegisterMethods(MethodTable& m);

    // The frame's evaluation (the animator system calls it).
    void FrameStep(float unscaledDt, float scaledDt, bool physicsStep);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Param {
        AnimatorControllerParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        double norm = 0.0;
    };
    struct LayerRun {
        Playing current;
        Playing next;
        bool entered = false;
        bool inTransition = false;
        bool transitionFromAny = false;
        double transitionTime = 0.0;
        double transitionDuration = 0.0;
        float weight = 1.0f;
        double stepDt = 0.0;  // state seconds of the last evaluation (root motion)
        double nextStepDt = 0.0;
    };
    struct Request {
        enum Kind { Play, CrossFade } kind = Play;
        int layer = -1;
        std::string state;
        int stateHash = 0;
        bool byHash = false;
        double normalizedTime = 0.0;
        bool keepTime = false;
        bool fixedTime = false;
        double duration = 0.0;
        bool fixedDuration = false;
    };

    bool EnsureBound() const;
    void Bind();
    void Step(double dt);
    Param* FindParam(std::string_view name, bool warn) const;
    Param* FindParam(int hash, bool warn) const;
    void SetParam(Param* p, float f, int i, bool b, bool trigger, std::string_view name);
    const AnimatorState* StateAt(int layer, int state) const;
    double EffectiveSpeed(int layer, int state) const;
    double LengthOf(int layer, int state) const;
    AnimatorStateInfo InfoOf(int layer, const Playing& p) const;
    bool ApplyRequest(const Request& r);
    bool AdvanceLayer(int layer, double dt);
    bool AdvancePlaying(int layer, Playing& p, double stateSeconds);
    bool Enter(int layer, Playing& p, bool fireStartEvents);
    bool Exit(int layer, const Playing& p);
    int FindReadyTransition(int layer) const;
    int FindCrossing(int layer, double remaining, double& secondsToCross) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool TakeTransition(int layer, int transition, bool fromAny);
    bool CallBehaviours(int layer, int state, int which);
    void WriteCurves();
    bool RootMotion(double dt);
    // The object's AnimatorMoveHandler components, found again only when its component list changed
    // (every evaluation would otherwise cast every component).
    const std::vector<Ref<Component>>& MoveHandlers();
    std::vector<Ref<Component>> moveHandlers_;
    // The active handlers of one root-motion call, kept so a warm frame allocates nothing.
    std::vector<Ref<Component>> activeMoveHandlers_;
    size_t moveHandlersCount_ = static_cast<size_t>(-1);
    const Component* moveHandlersLast_ = nullptr;
    void Record(HistoryEntry::Kind kind, std::string name, int layer);
    void PlayByName(const std::string& state);
    void SetTriggerByName(const std::string& name);
    void ResetTriggerByName(const std::string& name);
    std::vector<StateBehaviour*> AllBehaviours() const;

    // Runtime state; rebuilt by Bind.
    mutable bool bound_ = false;
    mutable bool resetPending_ = false;
    AnimatorControllerPtr boundController_;
    std::vector<Param> params_;
    std::unordered_map<int, int> paramByHash_;
    std::vector<LayerRun> layers_;
    std::vector<std::vector<std::vector<std::unique_ptr<StateBehaviour>>>> behaviours_;
    std::vector<Request> requests_;
    bool updating_ = false;
    bool reevaluate_ = false;
    bool rebindAfterUpdate_ = false;
    Vec3 deltaPosition_;
    Quat deltaRotation_;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    detail::CurveWriter curves_;
    std::vector<HistoryEntry> history_;
};

// Runs animators and legacy animations in the animator phase (physics-mode animators in the
// fixed steps), in the order they woke.
class AnimatorSystem : public System {
  public:
    static AnimatorSystem& Get() { return Engine::Get().GetSystem<AnimatorSystem>(); }
    void Add(Component* c);
    void OnAnimators() override;
    void OnFixedStep(float dt) override;

    // Assets registered for this engine run.
    std::unordered_map<std::string, AnimatorControllerPtr> controllers;
    std::unordered_map<std::string, AnimationClipPtr> clips;

  private:
    std::vector<Ref<Component>> items_;
};

}  // namespace engine
