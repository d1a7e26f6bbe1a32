/*
 * Builds, stores and serialises the description of an animation state machine; it holds data and
 * runs nothing itself. Code fills it through AddState and AddTransition, whose builders edit the
 * stored entry in place, while JSON fills the same structs through their Reflect methods. States,
 * transitions and parameters refer to each other by name, so a transition may be added before the
 * states it joins. Register and Find share the registry held by AnimatorSystem, and Find turns to
 * data assets when the registry has no match. Builders hold a raw pointer, so the controller must
 * outlive them.
 */
#include "engine/anim/animator_controller.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace engine {

// The strings are the keys used in JSON, so renaming one cuts existing files off from the field.
// All three defaults go through whatever the type is.
void AnimatorControllerParameter::Reflect(Reflector& r) {
    r("name", name);
    r("type", type);
    r("defaultFloat", defaultFloat);
    r("defaultInt", defaultInt);
    r("defaultBool", defaultBool);
}

void AnimatorCondition::Reflect(Reflector& r) {
    r("mode", mode);
    r("parameter", parameter);
    r("threshold", threshold);
}

void AnimatorStateTransition::Reflect(Reflector& r) {
    r("from", from);
    r("to", to);
    r("conditions", conditions);
    r("hasExitTime", hasExitTime);
    r("exitTime", exitTime);
    r("duration", duration);
    r("hasFixedDuration", hasFixedDuration);
    r("offset", offset);
    r("canTransitionToSelf", canTransitionToSelf);
}

// A factory set in code wins over type and setup. Without one, the instance is made from the type
// name and setup is then replayed into it through its own Reflect. An unknown type is logged and
// gives null, so callers must check the result.
std::unique_ptr<StateBehaviour> StateBehaviourSpec::Make() const {
    if (factory) return factory();
    auto b = MakeStateBehaviour(type);
    if (!b) {
        Log::Error("No state behaviour type " + type);
        return nullptr;
    }
    // A setup that is not an object is skipped and the behaviour keeps the values it was made
    // with.
    if (setup.is_object()) {
        detail::JsonReadReflector reader(setup, JsonRefContext{});
        b->Reflect(reader);
    }
    return b;
}

void FieldTraits<StateBehaviourSpec>::ToJson(const StateBehaviourSpec& s, Json& out, const JsonRefContext&) {
    out = s.setup.is_object() ? s.setup : Json::object();
    // Written after setup is copied, so the current type replaces a "type" key that setup carries
    // from FromJson. A factory has no JSON form and is left out.
    out["type"] = s.type;
}

// Accepts a bare type name, "Spin", or an object such as {"type": "Spin", "rate": 2}. The object
// is kept whole as setup, and Make later reads the fields from it. On false the spec is unchanged.
bool FieldTraits<StateBehaviourSpec>::FromJson(StateBehaviourSpec& s, const Json& in, const JsonRefContext&) {
    if (in.is_string()) {
        s.type = in.get<std::string>();
        s.setup = Json::object();
        return true;
    }
    if (!in.is_object() || !in.contains("type") || !in["type"].is_string()) return false;
    s.type = in["type"].get<std::string>();
    s.setup = in;
    return true;
}

void AnimatorState::Reflect(Reflector& r) {
    r("name", name);
    r("tag", tag);
    r("speed", speed);
    r("speedParameter", speedParameter);
    // The clip gets the state's own reflector and no key here, so its fields belong to the state's
    // level.
    motion.ReflectBody(r);
    r("behaviours", behaviours);
}

void AnimatorControllerLayer::Reflect(Reflector& r) {
    r("name", name);
    r("defaultWeight", defaultWeight);
    r("defaultState", defaultState);
    r("states", states);
    r("transitions", transitions);
}

// Exact, case-sensitive scan in insertion order. With duplicate names the first state wins, and -1
// means none.
int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// ---- builders ---------------------------------------------------------------------------------

AnimatorState& AnimatorStateBuilder::state() const {
    // Indexed afresh on each call because adding a state or layer can move the vectors' elements.
    // Don't keep the returned reference across such a call, and don't remove or reorder entries
    // while a builder is in use.
    return c_->layers[static_cast<size_t>(layer_)].states[static_cast<size_t>(state_)];
}
AnimatorStateBuilder& AnimatorStateBuilder::Tag(std::string tag) {
    state().tag = std::move(tag);
    return *this;
}
AnimatorStateBuilder& AnimatorStateBuilder::Speed(float s) {
    state().speed = s;
    return *this;
}
AnimatorStateBuilder& AnimatorStateBuilder::SpeedParameter(std::string parameter) {
    state().speedParameter = std::move(parameter);
    return *this;
}
AnimatorStateBuilder& AnimatorStateBuilder::Loop(bool loop) {
    state().motion.loop = loop;
    return *this;
}
AnimatorStateBuilder& AnimatorStateBuilder::Length(float seconds) {
    state().motion.length = seconds;
    return *this;
}
// t is normalised time, not seconds: in a 2 s state, 0.25 lies 0.5 s in.
AnimatorStateBuilder& AnimatorStateBuilder::Event(float t, std::string fn) {
    state().motion.AddEvent(t, std::move(fn));
    return *this;
}
AnimatorStateBuilder& AnimatorStateBuilder::Event(float t, std::string fn, int arg) {
    state().motion.AddEvent(t, std::move(fn), arg);
    return *this;
}
AnimatorStateBuilder& AnimatorStateBuilder::Event(float t, std::string fn, float arg) {
    state().motion.AddEvent(t, std::move(fn), arg);
    return *this;
}
AnimatorStateBuilder& AnimatorStateBuilder::Event(float t, std::string fn, std::string arg) {
    state().motion.AddEvent(t, std::move(fn), std::move(arg));
    return *this;
}
AnimatorStateBuilder& AnimatorStateBuilder::Event(float t, std::string fn, const Object* arg) {
    state().motion.AddEvent(t, std::move(fn), arg);
    return *this;
}
AnimatorStateBuilder& AnimatorStateBuilder::Curve(std::string path, std::string type, std::string property,
                                                  AnimationCurve curve) {
    state().motion.AddCurve(std::move(path), std::move(type), std::move(property), std::move(curve));
    return *this;
}
AnimatorStateBuilder& AnimatorStateBuilder::RootMotion(Vec3 velocity, Vec3 angularVelocity) {
    state().motion.rootVelocity = velocity;
    state().motion.rootAngularVelocity = angularVelocity;
    return *this;
}
AnimatorStateBuilder& AnimatorStateBuilder::Default() {
    // The layer stores the name rather than the index, so renaming the state afterwards leaves
    // defaultState on the old name.
    c_->layers[static_cast<size_t>(layer_)].defaultState = state().name;
    return *this;
}

AnimatorStateTransition& AnimatorTransitionBuilder::transition() const {
    // Looked up by index each time, for the same reason as AnimatorStateBuilder::state().
    return c_->layers[static_cast<size_t>(layer_)].transitions[static_cast<size_t>(index_)];
}
// Each condition call appends, and all conditions must hold: If("A").Greater("B", 2) needs both.
// To express "either", add a second transition between the same states.
AnimatorTransitionBuilder& AnimatorTransitionBuilder::If(std::string parameter) {
    transition().conditions.push_back({AnimatorConditionMode::If, std::move(parameter), 0.0f});
    return *this;
}
AnimatorTransitionBuilder& AnimatorTransitionBuilder::IfNot(std::string parameter) {
    transition().conditions.push_back({AnimatorConditionMode::IfNot, std::move(parameter), 0.0f});
    return *this;
}
AnimatorTransitionBuilder& AnimatorTransitionBuilder::Greater(std::string parameter, float threshold) {
    transition().conditions.push_back({AnimatorConditionMode::Greater, std::move(parameter), threshold});
    return *this;
}
AnimatorTransitionBuilder& AnimatorTransitionBuilder::Less(std::string parameter, float threshold) {
    transition().conditions.push_back({AnimatorConditionMode::Less, std::move(parameter), threshold});
    return *this;
}
AnimatorTransitionBuilder& AnimatorTransitionBuilder::Equals(std::string parameter, int value) {
    // The integer shares the float threshold field. Floats hold whole numbers exactly up to
    // 16777216; past that, neighbouring values can become the same threshold.
    transition().conditions.push_back(
        {AnimatorConditionMode::Equals, std::move(parameter), static_cast<float>(value)});
    return *this;
}
AnimatorTransitionBuilder& AnimatorTransitionBuilder::NotEqual(std::string parameter, int value) {
    transition().conditions.push_back(
        {AnimatorConditionMode::NotEqual, std::move(parameter), static_cast<float>(value)});
    return *this;
}
AnimatorTransitionBuilder& AnimatorTransitionBuilder::ExitTime(float normalizedTime) {
    // The flag is needed as well as the time: exitTime already defaults to 1, but hasExitTime
    // defaults to false.
    transition().hasExitTime = true;
    transition().exitTime = normalizedTime;
    return *this;
}
// fixedSeconds decides the unit of d. Leaving a 2 s state, Duration(0.25f) fades for 0.25 s, while
// Duration(0.25f, false) fades for a quarter of the state, 0.5 s.
AnimatorTransitionBuilder& AnimatorTransitionBuilder::Duration(float d, bool fixedSeconds) {
    transition().duration = d;
    transition().hasFixedDuration = fixedSeconds;
    return *this;
}
AnimatorTransitionBuilder& AnimatorTransitionBuilder::Offset(float normalizedTime) {
    transition().offset = normalizedTime;
    return *this;
}
AnimatorTransitionBuilder& AnimatorTransitionBuilder::CanTransitionToSelf(bool can) {
    transition().canTransitionToSelf = can;
    return *this;
}

// ---- the controller -----------------------------------------------------------------------------

std::shared_ptr<AnimatorController> AnimatorController::Create(std::string controllerName) {
    // The new controller is not in the registry; Find can't return it by name until Register is
    // called.
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(controllerName);
    return c;
}

void AnimatorController::Register(const std::shared_ptr<AnimatorController>& controller) {
    if (!controller) return;
    // Keyed by the name held at this moment, so set the name first. Registering a second
    // controller under the same name replaces the first for later Find calls; holders of the old
    // pointer keep the old one.
    AnimatorSystem::Get().controllers[controller->name] = controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Find(std::string_view nameOrPath) {
    auto& reg = AnimatorSystem::Get().controllers;
    // The registry comes first, so a registered controller hides a data asset whose path equals
    // its name.
    if (auto it = reg.find(std::string(nameOrPath)); it != reg.end()) return it->second;
    if (auto loaded = DataAssets::Load<AnimatorController>(nameOrPath)) {
        // An unnamed asset takes its path as its name. ToJson writes only the name, so this keeps
        // the written reference something Find can resolve.
        if (loaded->name.empty()) loaded->name = std::string(nameOrPath);
        return loaded;
    }
    Log::Error("No animator controller " + std::string(nameOrPath));
    return nullptr;
}

// Returns the controller, not a builder, so parameter calls chain. Names aren't compared with
// existing ones; FindParameter returns the first match.
AnimatorController& AnimatorController::AddParameter(std::string parameter,
                                                     AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(parameter);
    p.type = type;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string parameter, float defaultValue) {
    AddParameter(std::move(parameter), AnimatorControllerParameterType::Float);
    // Relies on AddParameter having just appended: back() is the new entry.
    parameters.back().defaultFloat = defaultValue;
    return *this;
}
AnimatorController& AnimatorController::AddInt(std::string parameter, int defaultValue) {
    AddParameter(std::move(parameter), AnimatorControllerParameterType::Int);
    parameters.back().defaultInt = defaultValue;
    return *this;
}
AnimatorController& AnimatorController::AddBool(std::string parameter, bool defaultValue) {
    AddParameter(std::move(parameter), AnimatorControllerParameterType::Bool);
    parameters.back().defaultBool = defaultValue;
    return *this;
}
AnimatorController& AnimatorController::AddTrigger(std::string parameter) {
    return AddParameter(std::move(parameter), AnimatorControllerParameterType::Trigger);
}

int AnimatorController::AddLayer(std::string layerName, float defaultWeight) {
    AnimatorControllerLayer l;
    l.name = std::move(layerName);
    // The first layer gets weight 1 whatever was passed: AddLayer("Base", 0.3f) on an empty
    // controller stores 1, on a later layer 0.3.
    l.defaultWeight = layers.empty() ? 1.0f : defaultWeight;
    layers.push_back(std::move(l));
    return static_cast<int>(layers.size()) - 1;
}

// Creates whatever is missing up to the index. Layer(2) on an empty controller adds "Base Layer"
// with weight 1, then "Layer 1" and "Layer 2" with weight 0. A negative index means layer 0. The
// reference lasts only until another layer is added.
AnimatorControllerLayer& AnimatorController::Layer(int layer) {
    if (layers.empty()) AddLayer("Base Layer");
    while (static_cast<int>(layers.size()) <= layer) AddLayer("Layer " + std::to_string(layers.size()), 0.0f);
    return layers[static_cast<size_t>(std::max(0, layer))];
}

AnimatorStateBuilder AnimatorController::AddState(std::string stateName, float length, int layer) {
    auto& l = Layer(layer);
    AnimatorState s;
    s.name = std::move(stateName);
    // Copied from s.name, since stateName has already been moved from.
    s.motion.name = s.name;
    s.motion.length = length;
    l.states.push_back(std::move(s));
    // The clamp must match the one in Layer, or a negative index would give a builder that points
    // at no layer.
    return AnimatorStateBuilder(this, std::max(0, layer), static_cast<int>(l.states.size()) - 1);
}

// Call order matters, as transitions from the same source are tried in the order they were added.
// The names are stored without a lookup.
AnimatorTransitionBuilder AnimatorController::AddTransition(std::string from, std::string to, int layer) {
    auto& l = Layer(layer);
    AnimatorStateTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    l.transitions.push_back(std::move(t));
    return AnimatorTransitionBuilder(this, std::max(0, layer), static_cast<int>(l.transitions.size()) - 1);
}

AnimatorTransitionBuilder AnimatorController::AddAnyStateTransition(std::string to, int layer) {
    // An empty from is the marker for "any state".
    return AddTransition("", std::move(to), layer);
}

void AnimatorController::Sanitize(std::string_view source) {
    const std::string where = "Animator controller " + std::string(source);
    for (AnimatorControllerLayer& layer : layers) {
        for (AnimatorState& state : layer.states) {
            const std::string at = where + " state " + state.name;
            // NaN needs the isfinite test because every comparison with it is false, so the limit
            // check alone would let it through. The limit is on magnitude, so negative speeds
            // within it are kept.
            if (!std::isfinite(state.speed) || std::fabs(state.speed) > kMaxAnimationSpeed) {
                Log::Warning(at + ": speed " + text::ToString(state.speed) + " refused; using 1");
                state.speed = 1.0f;
            }
            state.motion.Sanitize(at);
        }
    }
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameter) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == layerName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::LayerOfState(std::string_view stateName) const {
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].FindState(stateName) >= 0) return static_cast<int>(i);
    }
    return -1;
}

void AnimatorController::Reflect(Reflector& r) {
    r("name", name);
    r("parameters", parameters);
    r("layers", layers);
}

void FieldTraits<std::shared_ptr<AnimatorController>>::ToJson(const std::shared_ptr<AnimatorController>& c,
                                                              Json& out, const JsonRefContext&) {
    if (c)
        out = c->name;
    else
        out = nullptr;
}

bool FieldTraits<std::shared_ptr<AnimatorController>>::FromJson(std::shared_ptr<AnimatorController>& c,
                                                                const Json& in, const JsonRefContext&) {
    if (in.is_null()) {
        c.reset();
        return true;
    }
    if (!in.is_string()) return false;
    // An unknown name still returns true: the JSON was well formed, Find has logged the error, and
    // c is left null. A controller made in code must be registered before JSON naming it is read.
    c = AnimatorController::Find(in.get<std::string>());
    return true;
}

}  // namespace engine
