/*
 * Runs animator controllers: it keeps parameters and one playing state per layer, moves between
 * states, fires clip events and applies curves and root motion. AnimatorSystem calls FrameStep
 * each frame or fixed step, which leads to Step: queued requests first, then each layer, then
 * curves, then root motion. Public calls such as Play only queue a request, while parameters
 * change at once. Any callback may destroy or deactivate the object, so the inner methods return
 * false to say that the step must stop. Changes of controller made during a step wait for its end,
 * because the layers are still being walked.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <tuple>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// The shortest length used as a divisor, so a state with an empty clip advances very fast instead
// of dividing by zero.
constexpr double kMinLength = 1e-4;
// Limits how many loops of a clip one step looks back over for events, so a long frame on a short
// clip stays cheap.
constexpr int kMaxCyclesPerStep = 16;
constexpr size_t kHistoryCap = 512;

// A function-local static is created on first use, so types may register from static initialisers
// in other source files, whose order is not fixed.
std::unordered_map<std::string, std::function<std::unique_ptr<StateBehaviour>()>>& BehaviourTypes() {
    static std::unordered_map<std::string, std::function<std::unique_ptr<StateBehaviour>()>> types;
    return types;
}

// The common test after any callback. The Ref is empty once the component is destroyed, so this
// must be asked before any member is touched.
bool StillRunning(const Ref<Component>& self) {
    Component* c = self.Get();
    return c && c->gameObject()->activeInHierarchy();
}

// Calls each component of the object that has a method with this name and argument kind. Receivers
// are gathered first and held by Ref, because a handler may add or destroy components, which would
// upset a walk over the live list.
void DispatchEvent(Component& owner, const AnimationEvent& e) {
    GameObject* go = owner.gameObject();
    CallArg arg = e.Argument();
    ArgKind kind = KindOf(arg);
    std::vector<Ref<Component>> receivers;
    for (const auto& c : go->components()) {
        if (c->isDestroyPending()) continue;
        if (c->GetType().methods.Find(e.functionName, kind)) receivers.emplace_back(c.get());
    }
    if (receivers.empty()) {
        // An event that nobody handles is reported but does not stop the step.
        Log::Error("AnimationEvent '" + e.functionName + "' has no receiver", &owner);
        return;
    }
    for (const auto& r : receivers) {
        Component* c = r.Get();
        if (!c) continue;
        // Looked up again for the live component instead of storing the method with the receiver.
        const MethodInfo* m = c->GetType().methods.Find(e.functionName, kind);
        if (!m) continue;
        try {
            m->call(*c, arg);
        } catch (const std::exception& ex) {
            Log::Error(ex.what(), c);
        }
    }
}

}  // namespace

void RegisterStateBehaviour(std::string typeName, std::function<std::unique_ptr<StateBehaviour>()> factory) {
    // Registering a name twice keeps the later factory.
    BehaviourTypes()[std::move(typeName)] = std::move(factory);
}

// Returns null for a name without a factory; Bind then leaves that behaviour out.
std::unique_ptr<StateBehaviour> MakeStateBehaviour(std::string_view typeName) {
    auto& types = BehaviourTypes();
    auto it = types.find(std::string(typeName));
    return it == types.end() ? nullptr : it->second();
}

bool AnimatorStateInfo::IsName(std::string_view n) const {
    if (!valid) return false;
    // Accepts the bare state name or the form Layer.State, because InfoOf stores a hash of each.
    int h = Animator::StringToHash(n);
    return h == shortNameHash || h == fullPathHash;
}

// ---- events and curves --------------------------------------------------------------------------

namespace detail {

// Fires the events lying between two normalised times and returns false once the owner is gone or
// inactive. For a looping clip going from 0.9 to 1.2, an event at 1 in cycle 0 and one at 0 in
// cycle 1 both lie at 1.0 and both fire, the end event first because its cycle is lower.
bool FireClipEvents(Component& owner, const AnimationClip& clip, double from, double to, bool includeStart,
                    const std::function<void(const std::string&)>& note) {
    if (clip.events.empty()) return true;
    // Collected in declaration order and sorted only when something is due, so the usual frame
    // (nothing crossed) allocates nothing. The order: by cycle, then time, then declaration;
    // all reversed when playing backwards.
    struct Due {
        const AnimationEvent* e;
        double cycle;
        float time;
        size_t index;
    };
    std::vector<Due> due;
    // A non-finite time has no meaningful cycles to walk, so the step goes on without events.
    if (!std::isfinite(from) || !std::isfinite(to)) return true;
    const bool forward = to >= from;
    auto consider = [&](size_t i, double k) {
        // The cap counts events found due, not events looked at. Cycles are visited in playing
        // order, so it is the latest cycles that lose theirs.
        if (due.size() >= kMaxEventsPerStep) return;
        const AnimationEvent& e = clip.events[i];
        double at = k + std::clamp(static_cast<double>(e.time), 0.0, 1.0);
        // The start is left out and the end included, because an event exactly at from was fired
        // by the step that arrived there. Moving 0.2 to 0.5 and then 0.5 to 0.8 fires an event at
        // 0.5 once. includeStart is for a clip that has just begun and had no earlier step.
        bool hit = forward ? ((includeStart ? at >= from : at > from) && at <= to) : (at >= to && at < from);
        if (hit) due.push_back({&e, k, e.time, i});
    };
    if (!clip.loop) {
        for (size_t i = 0; i < clip.events.size(); ++i) consider(i, 0.0);
    } else {
        // The last cycles crossed, counted as an int: past 2^53 adding 1 to a double changes
        // nothing, so a loop over doubles would never end.
        const double lo = std::floor(std::min(from, to)), hi = std::floor(std::max(from, to));
        // Going from 0.5 to 40.5 crosses 40 cycle boundaries; the limit brings that to 16, so
        // cycles 24 to 40 are searched and the earlier ones are skipped.
        const int cycles = static_cast<int>(std::min(hi - lo, static_cast<double>(kMaxCyclesPerStep)));
        for (int c = 0; c <= cycles; ++c) {
            // Counts up to hi when playing forward and down to lo when playing backwards, so the
            // cycles nearest the end of the step are kept either way.
            const double k = forward ? hi - cycles + c : lo + cycles - c;
            for (size_t i = 0; i < clip.events.size(); ++i) consider(i, k);
        }
    }
    auto key = [](const Due& d) { return std::make_tuple(d.cycle, d.time, d.index); };
    std::sort(due.begin(), due.end(),
              [&](const Due& a, const Due& b) { return forward ? key(a) < key(b) : key(b) < key(a); });
    if (due.empty()) return true;
    Ref<Component> self(&owner);
    // A copy: a handler may edit the clip.
    std::vector<AnimationEvent> calls;
    for (const Due& d : due) calls.push_back(*d.e);
    for (const AnimationEvent& e : calls) {
        // Noted before the call, so the record exists even if the handler destroys the owner.
        if (note) note(e.functionName);
        DispatchEvent(owner, e);
        // The remaining events are dropped once the owner is destroyed or its object inactive.
        if (!StillRunning(self)) return false;
    }
    return true;
}

// The resolved target of one curve, kept so that the path, type and field are not looked up again
// on every write.
struct CurveWriter::Target {
    enum Kind { None, Field, TransformAxis, Active } kind = None;
    Ref<GameObject> go;
    Ref<Component> component;
    // A raw address inside the component. It may be used only while the component Ref is alive,
    // which is what valid() checks for the Field kind.
    void* field = nullptr;
    const FieldOps* ops = nullptr;
    std::string member;
    int transformProperty = 0;  // 0 local position, 1 local scale, 2 local Euler angles
    int axis = 0;
    bool valid() const {
        switch (kind) {
            case Field:
                return component.Get() != nullptr;
            case TransformAxis:
            case Active:
                return go.Get() != nullptr;
            case None:
                break;
        }
        return false;
    }
};

namespace {
// Finds a field's address by letting the component reflect itself and watching for the name. The
// first match wins. The name is held as a view, so the string behind it must outlive the finder.
class FieldFinder final : public Reflector {
  public:
    explicit FieldFinder(std::string_view name) : name_(name) {}
    void Visit(const char* name, void* field, const FieldOps& ops) override {
        if (!field_ && name_ == name) {
            field_ = field;
            ops_ = &ops;
        }
    }
    void* field_ = nullptr;
    const FieldOps* ops_ = nullptr;

  private:
    std::string_view name_;
};

// Gives -1 for anything but a single axis letter, including a property with no part after the dot;
// Resolve then refuses the binding.
int AxisOf(std::string_view s) {
    if (s == "x") return 0;
    if (s == "y") return 1;
    if (s == "z") return 2;
    return -1;
}
}  // namespace

// Returns the cached target or works it out. A target whose object has died is resolved again,
// while a failed lookup stays cached as None, so its warning is logged once and not on every
// frame. The cache is emptied by Bind, after which failed bindings get another try.
CurveWriter::Target* CurveWriter::Resolve(GameObject& root, const AnimationCurveBinding& b) {
    std::string key = b.path + "|" + b.type + "|" + b.property;
    auto it = targets_.find(key);
    if (it != targets_.end() && (it->second->valid() || it->second->kind == Target::None)) {
        return it->second->kind == Target::None ? nullptr : it->second.get();
    }
    auto t = std::make_shared<Target>();
    // Stored before the lookup, so a failure is remembered too.
    targets_[key] = t;
    GameObject* go = &root;
    if (!b.path.empty()) {
        Transform* found = root.transform()->Find(b.path);
        go = found ? found->gameObject() : nullptr;
    }
    std::string_view prop = b.property;
    // Splits at the first dot: localPosition.x gives the head localPosition and the tail x; with
    // no dot the tail is empty and the whole field is meant.
    std::string_view head = prop.substr(0, prop.find('.'));
    std::string_view tail =
        prop.find('.') == std::string_view::npos ? std::string_view() : prop.substr(prop.find('.') + 1);
    if (go) {
        if (b.type == "GameObject") {
            if (prop == "active" || prop == "m_IsActive") {
                t->kind = Target::Active;
                t->go = go;
            }
        } else if (b.type == "Transform" || b.type == "Engine.Transform") {
            int property = head == "localPosition"      ? 0
                           : head == "localScale"       ? 1
                           : head == "localEulerAngles" ? 2
                                                        : -1;
            int axis = AxisOf(tail);
            if (property >= 0 && axis >= 0) {
                t->kind = Target::TransformAxis;
                t->go = go;
                t->transformProperty = property;
                t->axis = axis;
            }
        } else {
            // The full name is tried before the short one, so a fully named type is not confused
            // with another that shares its short name.
            const TypeInfo* type = TypeRegistry::FindByFullName(b.type);
            if (!type) type = TypeRegistry::FindByName(b.type);
            Component* c = type ? go->GetComponent(*type) : nullptr;
            if (c) {
                FieldFinder finder(head);
                c->Reflect(finder);
                if (finder.field_) {
                    t->kind = Target::Field;
                    t->component = c;
                    t->field = finder.field_;
                    t->ops = finder.ops_;
                    t->member = std::string(tail);
                }
            }
        }
    }
    if (t->kind == Target::None) {
        Log::Warning("Animation curve target not found: " + (b.path.empty() ? std::string() : b.path + "/") +
                         b.type + "." + b.property,
                     &root);
        return nullptr;
    }
    return t.get();
}

void CurveWriter::Write(GameObject& root, const AnimationCurveBinding& b, float value) {
    Target* t = Resolve(root, b);
    if (!t) return;
    switch (t->kind) {
        case Target::Active:
            // Curves carry floats, so a flag switches at the midpoint: 0.5 is still off and 0.51
            // is on.
            t->go->SetActive(value > 0.5f);
            return;
        case Target::TransformAxis: {
            Transform* tr = t->go->transform();
            Vec3 v = t->transformProperty == 0   ? tr->localPosition()
                     : t->transformProperty == 1 ? tr->localScale()
                                                 : tr->localEulerAngles();
            // The vector is read, changed on one axis and written back, so a curve for x leaves y
            // and z as they are.
            v[t->axis] = value;
            if (t->transformProperty == 0)
                tr->SetLocalPosition(v);
            else if (t->transformProperty == 1)
                tr->SetLocalScale(v);
            else
                tr->SetLocalEulerAngles(v);
            return;
        }
        case Target::Field: {
            if (t->member.empty()) {
                // Compares the address of the type's operations, which works as a type test as
                // long as FieldOpsOf gives one object per type. The common types are then written
                // directly, without building a Json value on every frame.
                if (t->ops == &FieldOpsOf<float>()) {
                    *static_cast<float*>(t->field) = value;
                    return;
                }
                if (t->ops == &FieldOpsOf<double>()) {
                    *static_cast<double*>(t->field) = static_cast<double>(value);
                    return;
                }
                // Ints are rounded down, so a curve rising from 0 to 3 shows 2 until it really
                // reaches 3.
                if (t->ops == &FieldOpsOf<int>()) {
                    *static_cast<int*>(t->field) = mathf::FloorToInt(value);
                    return;
                }
                if (t->ops == &FieldOpsOf<bool>()) {
                    *static_cast<bool*>(t->field) = value > 0.5f;
                    return;
                }
                t->ops->fromJson(t->field, Json(value), JsonRefContext{});
                return;
            }
            Json j;
            // A member such as x of a vector field is changed through Json: write the field out,
            // replace the one key, read it back. A field that is not a Json object has no members
            // and is left alone.
            t->ops->toJson(t->field, j, JsonRefContext{});
            if (!j.is_object()) return;
            j[t->member] = value;
            t->ops->fromJson(t->field, j, JsonRefContext{});
            return;
        }
        case Target::None:
            return;
    }
}

// The reverse of Write, used as the base when a layer has less than full weight. Flags read as 1
// or 0. It returns false, leaving value untouched, when the target is unknown or does not hold a
// number or flag.
bool CurveWriter::Read(GameObject& root, const AnimationCurveBinding& b, float& value) {
    Target* t = Resolve(root, b);
    if (!t) return false;
    switch (t->kind) {
        case Target::Active:
            value = t->go->activeSelf() ? 1.0f : 0.0f;
            return true;
        case Target::TransformAxis: {
            Transform* tr = t->go->transform();
            Vec3 v = t->transformProperty == 0   ? tr->localPosition()
                     : t->transformProperty == 1 ? tr->localScale()
                                                 : tr->localEulerAngles();
            value = v[t->axis];
            return true;
        }
        case Target::Field: {
            Json j;
            t->ops->toJson(t->field, j, JsonRefContext{});
            if (!t->member.empty()) {
                if (!j.is_object() || !j.contains(t->member)) return false;
                j = j[t->member];
            }
            if (j.is_number()) {
                value = j.get<float>();
                return true;
            }
            if (j.is_boolean()) {
                value = j.get<bool>() ? 1.0f : 0.0f;
                return true;
            }
            return false;
        }
        case Target::None:
            break;
    }
    return false;
}

}  // namespace detail

// ---- the animator -------------------------------------------------------------------------------

Animator::Animator() = default;
Animator::~Animator() = default;

// 32-bit FNV-1a over the bytes, so the result depends on upper and lower case. The multiplication
// is meant to wrap, which is why it is done unsigned. The final cast can give negative ids, so the
// sign says nothing about validity.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Outside a step the binding is only marked stale and the next call that needs it binds, so a
// parameter set right afterwards already lands in the new controller. Inside a step the old
// binding stays in use until the step ends; the Bind there resets parameters and drops queued
// requests.
void Animator::SetController(AnimatorControllerPtr controller) {
    runtimeAnimatorController = std::move(controller);
    if (updating_) {
        rebindAfterUpdate_ = true;
        return;
    }
    bound_ = false;
}

void Animator::Rebind() {
    if (updating_) {
        rebindAfterUpdate_ = true;
        return;
    }
    // Does nothing without a controller, since Bind dereferences it.
    if (runtimeAnimatorController) Bind();
}

bool Animator::isInitialized() const {
    return runtimeAnimatorController && awoken() && gameObject()->activeInHierarchy();
}

// Nearly every public call starts here, so binding happens on first use. It is const because
// queries need it too, hence the casts. False means that there is no usable binding.
bool Animator::EnsureBound() const {
    if (!runtimeAnimatorController) return false;
    // A controller that gained layers after binding is bound again rather than read past its end.
    bool stale = !bound_ || resetPending_ || boundController_ != runtimeAnimatorController ||
                 layers_.size() != runtimeAnimatorController->layers.size();
    if (stale) {
        // Binding now would replace the layers and behaviours that the running step still holds
        // references to. The old binding is reported as usable meanwhile.
        if (updating_) {
            const_cast<Animator*>(this)->rebindAfterUpdate_ = true;
            return bound_;
        }
        const_cast<Animator*>(this)->Bind();
    }
    return true;
}

// Rebuilds all run-time data from the controller: parameters at their defaults, each layer at its
// default state, new behaviour instances, no requests. The caller must have checked that a
// controller is set and that no step is running.
void Animator::Bind() {
    const AnimatorController& c = *runtimeAnimatorController;
    boundController_ = runtimeAnimatorController;
    bound_ = true;
    resetPending_ = false;
    params_.clear();
    paramByHash_.clear();
    for (const auto& p : c.parameters) {
        Param v;
        v.type = p.type;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger never starts set, whatever its default says, or its transition would fire on
        // the first step.
        v.b = p.type == AnimatorControllerParameterType::Trigger ? false : p.defaultBool;
        // Stores the position, not a pointer, because params_ may still reallocate as it grows.
        paramByHash_[StringToHash(p.name)] = static_cast<int>(params_.size());
        params_.push_back(v);
    }
    // The new runs are not yet entered; Step enters the default states, so their start events and
    // OnStateEnter wait until the first step.
    layers_.assign(c.layers.size(), LayerRun{});
    behaviours_.clear();
    behaviours_.resize(c.layers.size());
    for (size_t l = 0; l < c.layers.size(); ++l) {
        const auto& layer = c.layers[l];
        // With no default named, the first state is used, as it is after the warning when the name
        // is not found.
        int def = layer.defaultState.empty() ? 0 : layer.FindState(layer.defaultState);
        if (def < 0) {
            Log::Warning("Default state " + layer.defaultState + " not found", this);
            def = 0;
        }
        // -1 marks a layer without states; StateAt turns it into null and AdvanceLayer skips it.
        layers_[l].current.state = layer.states.empty() ? -1 : def;
        // The first layer is the base, so it begins at full weight whatever defaultWeight says.
        layers_[l].weight = l == 0 ? 1.0f : layer.defaultWeight;
        behaviours_[l].resize(layer.states.size());
        for (size_t s = 0; s < layer.states.size(); ++s) {
            for (const auto& entry : layer.states[s].behaviours) {
                // Each animator makes its own instances, so behaviours can keep state without
                // sharing it with others on the same controller.
                if (auto b = entry.Make()) behaviours_[l][s].push_back(std::move(b));
            }
        }
    }
    requests_.clear();
    curves_.Clear();
    deltaPosition_ = {};
    deltaRotation_ = Quat::Identity();
    velocity_ = {};
    angularVelocity_ = {};
}

// The inner call passes false, so that a missing parameter is reported once and by name, not by
// its hash.
Animator::Param* Animator::FindParam(std::string_view name, bool warn) const {
    if (!EnsureBound()) {
        if (warn) Log::Warning("Animator has no controller", this);
        return nullptr;
    }
    Param* p = FindParam(StringToHash(name), false);
    if (!p && warn) Log::Warning("Parameter '" + std::string(name) + "' does not exist.", this);
    return p;
}

Animator::Param* Animator::FindParam(int hash, bool warn) const {
    if (!EnsureBound()) return nullptr;
    auto it = paramByHash_.find(hash);
    if (it == paramByHash_.end()) {
        if (warn) Log::Warning("Parameter hash " + std::to_string(hash) + " does not exist.", this);
        return nullptr;
    }
    // The pointer is into params_ and holds only until the next Bind; callers use it at once and
    // do not store it.
    return const_cast<Param*>(&params_[static_cast<size_t>(it->second)]);
}

// Takes the value in three forms and lets the declared type choose, so a setter of another type
// still works. SetFloat with 2.6 stores 3 in an Int parameter and true in a Bool; SetTrigger
// stores 1 in a Float. A null p, meaning not found, is ignored.
void Animator::SetParam(Param* p, float f, int i, bool b, bool trigger, std::string_view name) {
    if (!p) return;
    switch (p->type) {
        case AnimatorControllerParameterType::Float:
            p->f = trigger ? 1.0f : f;
            break;
        case AnimatorControllerParameterType::Int:
            p->i = trigger ? 1 : i;
            break;
        case AnimatorControllerParameterType::Bool:
            p->b = trigger ? true : b;
            break;
        case AnimatorControllerParameterType::Trigger:
            p->b = trigger ? true : b;
            // Only setting a trigger is recorded, not clearing it.
            if (p->b) Record(HistoryEntry::Trigger, std::string(name), 0);
            break;
    }
}

namespace {
// Puts each parameter type on one float scale, so conditions and speed multipliers need no case
// per type; a flag is 1 or 0.
float ParamFloat(AnimatorControllerParameterType type, float f, int i, bool b) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return f;
        case AnimatorControllerParameterType::Int:
            return static_cast<float>(i);
        default:
            return b ? 1.0f : 0.0f;
    }
}
}  // namespace

void Animator::SetFloat(std::string_view name, float value) {
    SetParam(FindParam(name, true), value, mathf::ClampToInt(std::round(value)), value != 0.0f, false, name);
}
void Animator::SetInt(std::string_view name, int value) {
    SetParam(FindParam(name, true), static_cast<float>(value), value, value != 0, false, name);
}
void Animator::SetBool(std::string_view name, bool value) {
    SetParam(FindParam(name, true), value ? 1.0f : 0.0f, value ? 1 : 0, value, false, name);
}
void Animator::SetTrigger(std::string_view name) {
    SetParam(FindParam(name, true), 1, 1, true, true, name);
}
void Animator::ResetTrigger(std::string_view name) {
    // Clears only the flag, so a Float or Int parameter of this name keeps its value.
    if (Param* p = FindParam(name, true)) p->b = false;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name, true);
    return p ? ParamFloat(p->type, p->f, p->i, p->b) : 0.0f;
}
int Animator::GetInt(std::string_view name) const {
    const Param* p = FindParam(name, true);
    if (!p) return 0;
    // Ints are returned directly because the detour through float is exact only up to 2^24:
    // 16777217 would come back as 16777216.
    return p->type == AnimatorControllerParameterType::Int
               ? p->i
               : mathf::ClampToInt(ParamFloat(p->type, p->f, p->i, p->b));
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name, true);
    return p && ParamFloat(p->type, p->f, p->i, p->b) != 0.0f;
}
void Animator::SetFloat(int id, float value) {
    SetParam(FindParam(id, true), value, mathf::ClampToInt(std::round(value)), value != 0.0f, false, "");
}
void Animator::SetInt(int id, int value) {
    SetParam(FindParam(id, true), static_cast<float>(value), value, value != 0, false, "");
}
void Animator::SetBool(int id, bool value) {
    SetParam(FindParam(id, true), value ? 1.0f : 0.0f, value ? 1 : 0, value, false, "");
}
void Animator::SetTrigger(int id) {
    SetParam(FindParam(id, true), 1, 1, true, true, "");
}
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, true)) p->b = false;
}
float Animator::GetFloat(int id) const {
    const Param* p = FindParam(id, true);
    return p ? ParamFloat(p->type, p->f, p->i, p->b) : 0.0f;
}
int Animator::GetInt(int id) const {
    const Param* p = FindParam(id, true);
    if (!p) return 0;
    return p->type == AnimatorControllerParameterType::Int
               ? p->i
               : mathf::ClampToInt(ParamFloat(p->type, p->f, p->i, p->b));
}
bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id, true);
    return p && ParamFloat(p->type, p->f, p->i, p->b) != 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
    return FindParam(name, false) != nullptr;
}
int Animator::parameterCount() const {
    return EnsureBound() ? static_cast<int>(params_.size()) : 0;
}

// ---- requests -------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!EnsureBound()) {
        Log::Warning("Animator has no controller", this);
        return;
    }
    // Only queued: the state changes in the next step, and until then queries still report the old
    // one. Several requests are applied in the order made.
    Request r;
    r.kind = Request::Play;
    r.layer = layer;
    r.state = std::string(stateName);
    // A non-finite time means that the caller gave no start point. A state that is already playing
    // is then left running, and another one starts at 0.
    r.keepTime = !std::isfinite(normalizedTime);
    r.normalizedTime = r.keepTime ? 0.0 : static_cast<double>(normalizedTime);
    requests_.push_back(std::move(r));
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!EnsureBound()) {
        Log::Warning("Animator has no controller", this);
        return;
    }
    Request r;
    r.kind = Request::Play;
    r.layer = layer;
    r.stateHash = stateHash;
    // Marks the hash as the key, which is compared with both the short and the Layer.State form; a
    // request by name matches the short name only.
    r.byHash = true;
    r.keepTime = !std::isfinite(normalizedTime);
    r.normalizedTime = r.keepTime ? 0.0 : static_cast<double>(normalizedTime);
    requests_.push_back(std::move(r));
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float seconds) {
    if (!EnsureBound()) {
        Log::Warning("Animator has no controller", this);
        return;
    }
    Request r;
    r.kind = Request::Play;
    r.layer = layer;
    r.state = std::string(stateName);
    // The seconds stay unconverted because the target state, and so its length, is known only when
    // the request is applied.
    r.fixedTime = true;
    r.normalizedTime = static_cast<double>(seconds);
    requests_.push_back(std::move(r));
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
    if (!EnsureBound()) {
        Log::Warning("Animator has no controller", this);
        return;
    }
    Request r;
    r.kind = Request::CrossFade;
    r.layer = layer;
    r.state = std::string(stateName);
    // A negative duration becomes 0, which ApplyRequest treats as an immediate switch.
    r.duration = static_cast<double>(std::max(0.0f, normalizedDuration));
    r.normalizedTime = std::isfinite(normalizedTimeOffset) ? static_cast<double>(normalizedTimeOffset) : 0.0;
    requests_.push_back(std::move(r));
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float normalizedTimeOffset) {
    CrossFade(stateName, seconds, layer, normalizedTimeOffset);
    // CrossFade has just queued its request at the back. The flag makes its duration count as
    // seconds: 0.25 is a quarter of a second, not a quarter of the current state's length.
    if (!requests_.empty()) requests_.back().fixedDuration = true;
}

// The one place where layer and state indexes are range checked; null covers a layer without
// states and any bad index. It reads the bound controller, which can differ from
// runtimeAnimatorController during a step.
const AnimatorState* Animator::StateAt(int layer, int state) const {
    if (!boundController_ || layer < 0 || layer >= static_cast<int>(boundController_->layers.size()))
        return nullptr;
    const auto& states = boundController_->layers[static_cast<size_t>(layer)].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<size_t>(state)];
}

// The state's own speed times its optional parameter: speed 2 with a parameter of 0.5 plays at 1.
// A parameter that does not exist leaves the speed as it is. Negative results play backwards, and
// the limit applies to the product.
double Animator::EffectiveSpeed(int layer, int state) const {
    const AnimatorState* s = StateAt(layer, state);
    if (!s) return 0.0;
    double sp = static_cast<double>(s->speed);
    if (!s->speedParameter.empty()) {
        auto it = paramByHash_.find(StringToHash(s->speedParameter));
        if (it != paramByHash_.end()) {
            const Param& p = params_[static_cast<size_t>(it->second)];
            sp *= static_cast<double>(ParamFloat(p.type, p.f, p.i, p.b));
        }
    }
    return ClampAnimationSpeed(sp);
}

double Animator::LengthOf(int layer, int state) const {
    const AnimatorState* s = StateAt(layer, state);
    // Written as a negated comparison so that NaN also takes the minimum length.
    if (!s || !(s->motion.length > 0.0f)) return kMinLength;
    return std::clamp(static_cast<double>(s->motion.length), kMinLength, static_cast<double>(kMaxClipLength));
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    const AnimatorState* s = StateAt(layer, p.state);
    if (!s) return info;
    const auto& lay = boundController_->layers[static_cast<size_t>(layer)];
    // Set only after the state was found, so an info for a missing state stays invalid.
    info.valid = true;
    info.name = s->name;
    info.tag = s->tag;
    info.shortNameHash = StringToHash(s->name);
    info.fullPathHash = StringToHash(lay.name + "." + s->name);
    info.tagHash = StringToHash(s->tag);
    info.normalizedTime = static_cast<float>(p.norm);
    info.speed = s->speed;
    double sp = EffectiveSpeed(layer, p.state);
    // The multiplier is worked back out of the effective speed, so it contains the clamping. A
    // base speed of 0 would divide by zero and reports 1.
    info.speedMultiplier = s->speed != 0.0f ? static_cast<float>(sp / static_cast<double>(s->speed)) : 1.0f;
    // The length as it plays: a 1 s clip at effective speed 2 reports 0.5. A stopped state reports
    // the clip's own length.
    info.length = sp != 0.0 ? static_cast<float>(static_cast<double>(s->motion.length) / std::fabs(sp))
                            : s->motion.length;
    info.loop = s->motion.loop;
    return info;
}

// Carries out one queued Play or CrossFade. A bad layer or unknown state is logged and returns
// true, so later requests still run; false is kept for a callback that ended the step.
bool Animator::ApplyRequest(const Request& r) {
    const AnimatorController& c = *boundController_;
    int layer = r.layer;
    int state = -1;
    auto findIn = [&](int l) {
        const auto& states = c.layers[static_cast<size_t>(l)].states;
        for (size_t i = 0; i < states.size(); ++i) {
            bool match = r.byHash
                             ? (StringToHash(states[i].name) == r.stateHash ||
                                StringToHash(c.layers[static_cast<size_t>(l)].name + "." + states[i].name) ==
                                    r.stateHash)
                             : states[i].name == r.state;
            if (match) return static_cast<int>(i);
        }
        return -1;
    };
    if (layer < 0) {
        // A negative layer means any: layers are searched in order and the first one that has the
        // state is used.
        for (int l = 0; l < static_cast<int>(c.layers.size()) && state < 0; ++l) {
            state = findIn(l);
            if (state >= 0) layer = l;
        }
    } else if (layer < static_cast<int>(c.layers.size())) {
        state = findIn(layer);
    } else {
        Log::Warning("Invalid layer index " + std::to_string(layer), this);
        return true;
    }
    if (state < 0) {
        Log::Warning("State could not be found: " + (r.byHash ? std::to_string(r.stateHash) : r.state), this);
        return true;
    }
    LayerRun& L = layers_[static_cast<size_t>(layer)];
    // A fade needs something to fade from, so on a layer not yet entered it falls through to the
    // immediate switch below.
    if (r.kind == Request::CrossFade && L.entered && L.current.state >= 0) {
        // A normalised duration is a fraction of the state being left: 0.25 on a 2 s state is 0.5
        // s.
        double dur = r.fixedDuration ? r.duration : r.duration * LengthOf(layer, L.current.state);
        if (dur > 1e-9) {
            // A layer holds at most two states. When a fade is already running, its target becomes
            // the current state at once and the old one gets its exit call, which frees the slot
            // for the new target.
            if (L.inTransition) {
                Playing old = L.current;
                L.current = L.next;
                L.inTransition = false;
                if (!Exit(layer, old)) return false;
            }
            L.inTransition = true;
            L.transitionFromAny = false;
            L.transitionTime = 0.0;
            L.transitionDuration = dur;
            L.next = {state, r.normalizedTime};
            return Enter(layer, L.next, r.normalizedTime == 0.0);
        }
    }
    if (r.kind == Request::Play && r.keepTime && L.entered && !L.inTransition && L.current.state == state)
        return true;
    double norm = r.normalizedTime;
    // Converts seconds with the target's length: 0.5 s into a 2 s state is 0.25.
    if (r.fixedTime) norm = r.normalizedTime / LengthOf(layer, state);
    if (L.entered) {
        if (L.inTransition) {
            L.inTransition = false;
            // Both halves of a running fade were entered, so both get an exit call before the new
            // state is entered.
            if (!Exit(layer, L.next)) return false;
        }
        if (L.current.state >= 0 && !Exit(layer, L.current)) return false;
    }
    L.current = {state, norm};
    L.entered = true;
    // Starting partway in, at 0.5 say, does not fire the events at 0.
    return Enter(layer, L.current, norm == 0.0);
}

// ---- evaluation -------------------------------------------------------------------------------

void Animator::Evaluate(float dt) {
    // A manual step that ignores updateMode and the component's enabled flag, unlike FrameStep;
    // only the object has to be active.
    if (!gameObject()->activeInHierarchy()) return;
    Step(static_cast<double>(dt));
}

void Animator::FrameStep(float unscaledDt, float scaledDt, bool physicsStep) {
    if (!isActiveAndEnabled()) return;
    // The system offers both frame and physics steps; this match lets each animator take only one
    // kind, or it would advance twice.
    if (physicsStep != (updateMode == AnimatorUpdateMode::AnimatePhysics)) return;
    Step(static_cast<double>(updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : scaledDt));
}

// One complete update. The order matters: requests may change states before time moves, curves and
// root motion read the positions that the layers ended on, and a rebind comes after everything
// that refers to the old layers.
void Animator::Step(double dt) {
    if (!EnsureBound()) return;
    if (updating_) {
        // A handler asked for a step from inside this one. Its dt is not used; the flag leads to a
        // single zero-length step at the end, however many times it was asked.
        reevaluate_ = true;
        return;
    }
    Ref<Component> self(this);
    updating_ = true;
    // Only the layers use the scaled time. RootMotion gets the plain dt because the clip seconds
    // recorded by the layers already contain the speed, and dt is just the divisor for velocities.
    double scaled = dt * ClampAnimationSpeed(static_cast<double>(speed));
    bool ok = true;
    std::vector<Request> reqs;
    // Taken out first, so requests made by callbacks collect in the empty member for a later step
    // and do not grow the list being walked.
    reqs.swap(requests_);
    for (const Request& r : reqs) {
        if (!ApplyRequest(r)) {
            ok = false;
            break;
        }
    }
    for (size_t l = 0; ok && l < layers_.size(); ++l) {
        LayerRun& L = layers_[l];
        // Clip seconds moved in this step, added up by AdvanceLayer and read by RootMotion.
        // Without the reset, earlier movement would be applied again.
        L.stepDt = 0.0;
        L.nextStepDt = 0.0;
        // The first step after a Bind enters the default state, unless a request above has already
        // entered another one.
        if (!L.entered && L.current.state >= 0) {
            L.entered = true;
            if (!Enter(static_cast<int>(l), L.current, true)) {
                ok = false;
                break;
            }
        }
        if (!AdvanceLayer(static_cast<int>(l), scaled)) ok = false;
    }
    if (!self) return;  // destroyed by a handler: touch nothing
    // Cleared even when the step was cut short; otherwise each later Step would take itself for a
    // nested call and do nothing.
    updating_ = false;
    if (!ok) return;
    WriteCurves();
    if (!RootMotion(dt)) return;
    if (rebindAfterUpdate_) {
        rebindAfterUpdate_ = false;
        if (runtimeAnimatorController) Bind();
    }
    if (reevaluate_) {
        // Cleared before the nested call, so a handler that steps again in there is noted afresh.
        reevaluate_ = false;
        Step(0.0);
    }
}

// Advances one layer and may pass through several states in one step, with remaining holding the
// unused time. With dt 0.3 at 0.9 of a 1 s state and an exit time of 1, it spends 0.1 s landing on
// 1, takes the transition and gives the other 0.2 s to what follows.
bool Animator::AdvanceLayer(int layer, double dt) {
    LayerRun& L = layers_[static_cast<size_t>(layer)];
    if (L.current.state < 0) return true;
    double remaining = dt;
    // Transitions without duration can form a ring, so one step takes at most eight passes; time
    // still left then is dropped.
    for (int guard = 0; guard < 8; ++guard) {
        if (L.inTransition) {
            // During a fade both states move by the whole remaining time, and no other transition
            // is looked for.
            if (!AdvancePlaying(layer, L.current, remaining)) return false;
            if (!AdvancePlaying(layer, L.next, remaining)) return false;
            // The absolute value lets a fade finish even when time runs backwards.
            L.transitionTime += std::fabs(remaining);
            remaining = 0.0;
            // The small tolerance stops rounding in the summed steps from adding an extra frame to
            // the fade.
            if (L.transitionTime + 1e-9 >= L.transitionDuration) {
                Playing old = L.current;
                // The swap comes before the exit call, so a behaviour that queries the layer sees
                // the new state as current.
                L.current = L.next;
                L.inTransition = false;
                if (!Exit(layer, old)) return false;
            }
            break;
        }
        // Looks first for transitions that can go without moving time, so a trigger set before
        // this step acts at once.
        int ready = FindReadyTransition(layer);
        if (ready >= 0) {
            if (!TakeTransition(layer, ready, false)) return false;
            continue;
        }
        double secs = remaining;
        int crossing = FindCrossing(layer, remaining, secs);
        if (crossing >= 0) {
            // Land exactly on the exit time, so an end event at 1 fires before the switch.
            const auto& t = boundController_->layers[static_cast<size_t>(layer)]
                                .transitions[static_cast<size_t>(crossing)];
            const AnimatorState* cur = StateAt(layer, L.current.state);
            double target;
            if (cur->motion.loop && t.exitTime < 1.0f) {
                double e = static_cast<double>(t.exitTime);
                // The next time the loop passes the exit point: at 2.3 with exit time 0.75,
                // floor(1.55) + 1 + 0.75 = 2.75. FindCrossing uses the same formula, and the two
                // must stay alike or the time spent would not fit the landing point.
                target = std::floor(L.current.norm - e) + 1.0 + e;
                // Rounding can give the point where the state already stands; that one was passed,
                // so the next cycle's is used.
                if (target <= L.current.norm + 1e-9) target += 1.0;
            } else {
                target = cur->motion.loop ? static_cast<double>(t.exitTime)
                                          : std::min(static_cast<double>(t.exitTime), 1.0);
            }
            double from = L.current.norm;
            L.current.norm = target;
            // Turned back into clip seconds, so root motion also counts the stretch before the
            // switch.
            L.stepDt += (target - from) * LengthOf(layer, L.current.state);
            if (!detail::FireClipEvents(
                    *this, cur->motion, from, target, false,
                    [this, layer](const std::string& n) { Record(HistoryEntry::Event, n, layer); }))
                return false;
            remaining -= secs;
            if (!TakeTransition(layer, crossing, false)) return false;
            continue;
        }
        if (!AdvancePlaying(layer, L.current, remaining)) return false;
        break;
    }
    // The update call comes after the movement, so behaviours see this step's time; in a fade the
    // current state is called before the next one.
    if (!CallBehaviours(layer, L.current.state, 1)) return false;
    if (L.inTransition && !CallBehaviours(layer, L.next.state, 1)) return false;
    return true;
}

// Moves one playing state by seconds. For a 2 s clip at speed 1, 0.5 s goes from 0.25 to 0.5. The
// Playing must be the layer's own member, not a copy, as its address tells which counter to add
// to.
bool Animator::AdvancePlaying(int layer, Playing& p, double seconds) {
    const AnimatorState* s = StateAt(layer, p.state);
    if (!s) return true;
    LayerRun& L = layers_[static_cast<size_t>(layer)];
    double len = LengthOf(layer, p.state);
    double from = p.norm;
    double to = from + seconds * EffectiveSpeed(layer, p.state) / len;
    // A clip that does not loop stays at its end, and moved below is measured after this, so its
    // root motion stops there too.
    if (!s->motion.loop) to = std::clamp(to, 0.0, 1.0);
    p.norm = to;
    double moved = (to - from) * len;
    if (&p == &L.next)
        L.nextStepDt += moved;
    else
        L.stepDt += moved;
    // Nothing moved, so nothing was crossed; a clip resting at its end does not fire its last
    // event again.
    if (to == from) return true;
    return detail::FireClipEvents(*this, s->motion, from, to, false, [this, layer](const std::string& n) {
        Record(HistoryEntry::Event, n, layer);
    });
}

// Announces a state in a fixed order: history, OnStateEnter, then the events at 0. The caller has
// already stored the state in the layer, so a behaviour can query it.
bool Animator::Enter(int layer, Playing& p, bool fireStartEvents) {
    const AnimatorState* s = StateAt(layer, p.state);
    if (!s) return true;
    Record(HistoryEntry::Enter, s->name, layer);
    // Copied because p refers into the layer, and the state is needed again after the callbacks.
    int state = p.state;
    if (!CallBehaviours(layer, state, 0)) return false;
    if (fireStartEvents && p.norm == 0.0) {
        const AnimatorState* now = StateAt(layer, state);
        // From 0 to 0 with the start included picks just the events at exactly 0, which later
        // steps leave out as their starting point.
        if (now && !detail::FireClipEvents(
                       *this, now->motion, 0.0, 0.0, true,
                       [this, layer](const std::string& n) { Record(HistoryEntry::Event, n, layer); }))
            return false;
    }
    return true;
}

// Fires no clip events; a state left halfway simply loses those it had not reached.
bool Animator::Exit(int layer, const Playing& p) {
    const AnimatorState* s = StateAt(layer, p.state);
    if (!s) return true;
    Record(HistoryEntry::Exit, s->name, layer);
    return CallBehaviours(layer, p.state, 2);
}

// Calls each behaviour of a state; which is 0 for enter, 1 for update and 2 for exit. A state
// without behaviours returns at once. False means that a behaviour ended the step.
bool Animator::CallBehaviours(int layer, int state, int which) {
    if (layer < 0 || layer >= static_cast<int>(behaviours_.size())) return true;
    auto& perState = behaviours_[static_cast<size_t>(layer)];
    if (state < 0 || state >= static_cast<int>(perState.size()) ||
        perState[static_cast<size_t>(state)].empty())
        return true;
    Ref<Component> self(this);
    LayerRun& L = layers_[static_cast<size_t>(layer)];
    // The same call serves both sides of a fade, so the matching one supplies the time. A state
    // that is no longer in the layer is described with time 0.
    const Playing& p = (L.inTransition && L.next.state == state) ? L.next : L.current;
    Playing shown = p.state == state ? p : Playing{state, 0.0};
    AnimatorStateInfo info = InfoOf(layer, shown);
    // Behaviours are only called inside an update, and a rebind waits for the update's end, so the
    // list stays put while it is walked (no copy every frame).
    const auto& list = perState[static_cast<size_t>(state)];
    for (size_t i = 0; i < list.size(); ++i) {
        StateBehaviour* b = list[i].get();
        try {
            if (which == 0)
                b->OnStateEnter(*this, info, layer);
            else if (which == 1)
                b->OnStateUpdate(*this, info, layer);
            else
                b->OnStateExit(*this, info, layer);
        } catch (const std::exception& e) {
            // The behaviour may have destroyed the animator before throwing, and then this must
            // not be used.
            if (self) Log::Error(e.what(), this);
        }
        if (!StillRunning(self)) return false;
    }
    return true;
}

// All conditions have to hold, so an empty list is true and the transition depends on its exit
// time alone. A condition on an unknown parameter is false, which blocks the transition.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const auto& c : t.conditions) {
        auto it = paramByHash_.find(StringToHash(c.parameter));
        if (it == paramByHash_.end()) return false;
        const Param& p = params_[static_cast<size_t>(it->second)];
        float v = ParamFloat(p.type, p.f, p.i, p.b);
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (v == 0.0f) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (v != 0.0f) return false;
                break;
            case AnimatorConditionMode::Greater:
                // Negating the comparison, instead of writing v <= threshold, makes a NaN value
                // fail the condition.
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                // Ints are compared as ints, with the threshold rounded, because large values lose
                // digits as floats.
                if (p.type == AnimatorControllerParameterType::Int
                        ? p.i != mathf::ClampToInt(std::round(c.threshold))
                        : v != c.threshold)
                    return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (p.type == AnimatorControllerParameterType::Int
                        ? p.i == mathf::ClampToInt(std::round(c.threshold))
                        : v == c.threshold)
                    return false;
                break;
        }
    }
    return true;
}

// Picks a transition that can be taken right now, or -1. The first pass covers those from any
// state and the second those of the current state, so the former win; inside a pass, declaration
// order is the priority.
int Animator::FindReadyTransition(int layer) const {
    const LayerRun& L = layers_[static_cast<size_t>(layer)];
    const AnimatorState* cur = StateAt(layer, L.current.state);
    if (!cur) return -1;
    const auto& lay = boundController_->layers[static_cast<size_t>(layer)];
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < lay.transitions.size(); ++i) {
            const auto& t = lay.transitions[i];
            bool any = t.from.empty();
            if (pass == 0 ? !any : (any || t.from != cur->name)) continue;
            int dest = lay.FindState(t.to);
            if (dest < 0) continue;
            // Without this, an any-state transition whose condition stays true would restart its
            // own target on each step.
            if (any && dest == L.current.state && !t.canTransitionToSelf) continue;
            if (!ConditionsHold(t)) continue;
            if (t.hasExitTime) {
                if (cur->motion.loop && t.exitTime < 1.0f) continue;  // only when crossed
                // A clip that does not loop stops at 1, so a later exit time is brought down to 1
                // or it would never be reached. A looping clip counts on: 2.5 means after two and
                // a half rounds.
                double target = cur->motion.loop ? static_cast<double>(t.exitTime)
                                                 : std::min(static_cast<double>(t.exitTime), 1.0);
                if (L.current.norm + 1e-9 < target) continue;
            }
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Finds the exit time that the current state reaches first within remaining, and how many seconds
// that takes. The checks mirror FindReadyTransition, and a rule changed in one has to be changed
// in the other.
int Animator::FindCrossing(int layer, double remaining, double& secondsToCross) const {
    const LayerRun& L = layers_[static_cast<size_t>(layer)];
    const AnimatorState* cur = StateAt(layer, L.current.state);
    secondsToCross = remaining;
    if (!cur || remaining <= 0.0) return -1;
    double rate = EffectiveSpeed(layer, L.current.state) / LengthOf(layer, L.current.state);
    // Exit times are only crossed going forward; a stopped or reversed state crosses none.
    if (rate <= 0.0) return -1;
    const auto& lay = boundController_->layers[static_cast<size_t>(layer)];
    int best = -1;
    // The tolerance accepts a crossing that falls exactly on the end of the step despite rounding.
    double bestSecs = remaining + 1e-9;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < lay.transitions.size(); ++i) {
            const auto& t = lay.transitions[i];
            bool any = t.from.empty();
            if (pass == 0 ? !any : (any || t.from != cur->name)) continue;
            if (!t.hasExitTime) continue;
            int dest = lay.FindState(t.to);
            if (dest < 0) continue;
            if (any && dest == L.current.state && !t.canTransitionToSelf) continue;
            if (!ConditionsHold(t)) continue;
            double e = static_cast<double>(t.exitTime);
            double target;
            if (cur->motion.loop && t.exitTime < 1.0f) {
                target = std::floor(L.current.norm - e) + 1.0 + e;
                if (target <= L.current.norm + 1e-9) target += 1.0;
            } else {
                target = cur->motion.loop ? e : std::min(e, 1.0);
                if (L.current.norm + 1e-9 >= target) continue;
            }
            // The rate is in clip lengths per second: for a 2 s clip at speed 1 it is 0.5, so
            // going from 0.9 to 1 takes 0.2 s.
            double secs = (target - L.current.norm) / rate;
            // Strictly less, so when two are reached at the same moment the one found first keeps
            // its priority.
            if (secs < bestSecs) {
                best = static_cast<int>(i);
                bestSecs = secs;
            }
        }
    }
    // Removes the tolerance again, so the caller's remaining time cannot drop below zero.
    if (best >= 0) secondsToCross = std::min(bestSecs, remaining);
    return best;
}

// Starts the transition with this index, which must come from one of the two finders, as they have
// checked that its target exists.
bool Animator::TakeTransition(int layer, int index, bool) {
    const auto& lay = boundController_->layers[static_cast<size_t>(layer)];
    const auto& t = lay.transitions[static_cast<size_t>(index)];
    for (const auto& c : t.conditions) {
        auto it = paramByHash_.find(StringToHash(c.parameter));
        if (it == paramByHash_.end()) continue;
        Param& p = params_[static_cast<size_t>(it->second)];
        // Taking the transition uses up the triggers it tested. Other triggers stay set, and can
        // still start a later transition.
        if (p.type == AnimatorControllerParameterType::Trigger) p.b = false;
    }
    LayerRun& L = layers_[static_cast<size_t>(layer)];
    int dest = lay.FindState(t.to);
    double dur = t.hasFixedDuration ? static_cast<double>(t.duration)
                                    : static_cast<double>(t.duration) * LengthOf(layer, L.current.state);
    double offset = static_cast<double>(t.offset);
    // With no duration there is no fade: the states swap at once, with the exit call before the
    // enter call.
    if (dur <= 1e-9) {
        Playing old = L.current;
        // Replaced before the exit call, so queries made there already give the new state.
        L.current = {dest, offset};
        if (!Exit(layer, old)) return false;
        return Enter(layer, L.current, offset == 0.0);
    }
    L.inTransition = true;
    L.transitionFromAny = t.from.empty();
    L.transitionTime = 0.0;
    L.transitionDuration = dur;
    L.next = {dest, offset};
    return Enter(layer, L.next, offset == 0.0);
}

// Works out one value per animated property and then writes them all. Inside a layer the two
// states of a fade are mixed; across layers, each later layer is mixed over the result so far by
// its weight.
void Animator::WriteCurves() {
    struct Write {
        const AnimationCurveBinding* binding;
        float value;
    };
    std::vector<Write> writes;
    std::unordered_map<std::string, size_t> slot;
    GameObject& root = *gameObject();
    auto sample = [](const AnimatorState& s, const AnimationCurveBinding& b, double norm) {
        // Loops use the fraction, so 2.25 samples at 0.25, while other clips are held between 0
        // and 1.
        double t = s.motion.loop ? norm - std::floor(norm) : std::clamp(norm, 0.0, 1.0);
        return b.curve.Evaluate(static_cast<float>(t));
    };
    for (size_t l = 0; l < layers_.size(); ++l) {
        const LayerRun& L = layers_[l];
        const AnimatorState* cur = StateAt(static_cast<int>(l), L.current.state);
        const AnimatorState* nxt = L.inTransition ? StateAt(static_cast<int>(l), L.next.state) : nullptr;
        if ((!cur || cur->motion.curves.empty()) && (!nxt || nxt->motion.curves.empty())) continue;
        float blend = nxt && L.transitionDuration > 0.0
                          ? static_cast<float>(std::clamp(L.transitionTime / L.transitionDuration, 0.0, 1.0))
                          : 0.0f;
        std::vector<Write> layerWrites;
        std::unordered_map<std::string, size_t> layerSlot;
        auto keyOf = [](const AnimationCurveBinding& b) { return b.path + "|" + b.type + "|" + b.property; };
        if (cur) {
            for (const auto& b : cur->motion.curves) {
                layerSlot[keyOf(b)] = layerWrites.size();
                layerWrites.push_back({&b, sample(*cur, b, L.current.norm)});
            }
        }
        if (nxt) {
            for (const auto& b : nxt->motion.curves) {
                float v = sample(*nxt, b, L.next.norm);
                auto it = layerSlot.find(keyOf(b));
                if (it == layerSlot.end()) {
                    layerSlot[keyOf(b)] = layerWrites.size();
                    // A property driven only by the incoming state takes its full value at once,
                    // as the outgoing state has nothing to mix with.
                    layerWrites.push_back({&b, v});
                } else {
                    float& w = layerWrites[it->second].value;
                    // With 10 from the current state, 20 from the next and a blend of 0.25, the
                    // result is 12.5.
                    w = w + (v - w) * blend;
                }
            }
        }
        float weight = L.weight;
        for (const Write& w : layerWrites) {
            std::string key = keyOf(*w.binding);
            auto it = slot.find(key);
            if (it == slot.end()) {
                float base = w.value;
                // The first layer to drive a property has no lower layer to mix with, so a partial
                // weight mixes with the object's present value: 2 in the scene, 10 from the curve
                // and weight 0.5 give 6. If that cannot be read, the curve's value is used
                // unmixed.
                if (weight < 1.0f && !curves_.Read(root, *w.binding, base)) base = w.value;
                slot[key] = writes.size();
                writes.push_back({w.binding, base + (w.value - base) * weight});
            } else {
                float& v = writes[it->second].value;
                v = v + (w.value - v) * weight;
            }
        }
    }
    // Written last, so the reads above see the values from before this step, and each property is
    // set once.
    for (const Write& w : writes) curves_.Write(root, *w.binding, w.value);
}

// Caches which components handle the movement themselves, since a dynamic_cast over all of them on
// every step would be wasteful. The list is rebuilt when the number of components or the last one
// changes.
const std::vector<Ref<Component>>& Animator::MoveHandlers() {
    const auto& components = gameObject()->components();
    const Component* last = components.empty() ? nullptr : components.back().get();
    if (components.size() != moveHandlersCount_ || last != moveHandlersLast_) {
        moveHandlers_.clear();
        for (const auto& c : components) {
            if (dynamic_cast<AnimatorMoveHandler*>(c.get())) moveHandlers_.emplace_back(c.get());
        }
        moveHandlersCount_ = components.size();
        moveHandlersLast_ = last;
    }
    return moveHandlers_;
}

// Adds up the movement of all layers, publishes it in the delta and velocity members, then either
// hands it to the move handlers or applies it. False means that a handler ended the step.
bool Animator::RootMotion(double dt) {
    Vec3 local;
    Vec3 angular;
    for (size_t l = 0; l < layers_.size(); ++l) {
        const LayerRun& L = layers_[l];
        float blend = L.inTransition && L.transitionDuration > 0.0
                          ? static_cast<float>(std::clamp(L.transitionTime / L.transitionDuration, 0.0, 1.0))
                          : 0.0f;
        auto add = [&](int state, double moved, float w) {
            const AnimatorState* s = StateAt(static_cast<int>(l), state);
            if (!s) return;
            // Velocity times the clip seconds really moved: 2 units per second over 0.5 s gives 1
            // unit, before the layer and fade weights. Backward play moved a negative time and so
            // moves back.
            local += s->motion.rootVelocity * (static_cast<float>(moved) * w * L.weight);
            angular += s->motion.rootAngularVelocity * (static_cast<float>(moved) * w * L.weight);
        };
        // The two sides of a fade share the movement: at a blend of 0.25 the current state counts
        // 0.75 and the next one 0.25.
        add(L.current.state, L.stepDt, L.inTransition ? 1.0f - blend : 1.0f);
        if (L.inTransition) add(L.next.state, L.nextStepDt, blend);
    }
    Transform* tr = transform();
    const bool moved = local.SqrMagnitude() > 0.0f;
    const bool turned = angular.SqrMagnitude() > 0.0f;
    // The clip's movement is in the object's own frame, so it is turned into world space with the
    // rotation from before this step's turn.
    deltaPosition_ = moved ? tr->rotation() * local : Vec3{};
    deltaRotation_ = turned ? Quat::Euler(angular) : Quat::Identity();
    // A zero-length step, such as the one after a nested call, has no velocity and must not divide
    // by zero.
    velocity_ = dt > 0.0 ? deltaPosition_ / static_cast<float>(dt) : Vec3{};
    angularVelocity_ = dt > 0.0 ? angular / static_cast<float>(dt) : Vec3{};
    // Taken out of the member while the handlers run: a handler that steps this animator again
    // gets a list of its own, and the capacity comes back afterwards.
    std::vector<Ref<Component>> handlers;
    handlers.swap(activeMoveHandlers_);
    handlers.clear();
    for (const Ref<Component>& c : MoveHandlers()) {
        if (c && c->isActiveAndEnabled()) handlers.push_back(c);
    }
    // A single active handler takes over completely: applyRootMotion then has no effect, and the
    // object moves only if the handler moves it.
    if (handlers.empty()) {
        activeMoveHandlers_.swap(handlers);
        if (applyRootMotion && (moved || turned)) {
            tr->SetPosition(tr->position() + deltaPosition_);
            tr->SetRotation(tr->rotation() * deltaRotation_);
        }
        return true;
    }
    Ref<Component> self(this);
    for (const auto& h : handlers) {
        Component* c = h.Get();
        if (!c) continue;
        try {
            dynamic_cast<AnimatorMoveHandler*>(c)->OnAnimatorMove(*this);
        } catch (const std::exception& e) {
            Log::Error(e.what(), c);
        }
        if (!StillRunning(self)) return false;
    }
    activeMoveHandlers_.swap(handlers);
    return true;
}

// Keeps a bounded log for CountInHistory. On reaching 512 entries the oldest 256 go at once, which
// is cheaper than shifting the vector for each new entry.
void Animator::Record(HistoryEntry::Kind kind, std::string name, int layer) {
    if (history_.size() >= kHistoryCap) history_.erase(history_.begin(), history_.begin() + kHistoryCap / 2);
    history_.push_back({kind, std::move(name), layer, Engine::Get().time().frameCount});
}

// Counts only the entries still kept, so on a long-running animator the number can go down.
int Animator::CountInHistory(HistoryEntry::Kind kind, std::string_view name) const {
    return static_cast<int>(std::count_if(history_.begin(), history_.end(), [&](const HistoryEntry& e) {
        return e.kind == kind && e.name == name;
    }));
}

// Binds first, so the instances exist even before the first step. The animator owns them, and the
// next Bind destroys them, so the pointers must not be kept.
std::vector<StateBehaviour*> Animator::AllBehaviours() const {
    EnsureBound();
    std::vector<StateBehaviour*> out;
    for (const auto& layer : behaviours_)
        for (const auto& state : layer)
            for (const auto& b : state) out.push_back(b.get());
    return out;
}

// ---- queries ------------------------------------------------------------------------------------

int Animator::layerCount() const {
    return EnsureBound() ? static_cast<int>(layers_.size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    return boundController_->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return EnsureBound() ? boundController_->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
    return layers_[static_cast<size_t>(layer)].weight;
}

// Takes effect at the next step and lasts until a Bind restores the default. Unlike the queries, a
// bad layer index is logged here.
void Animator::SetLayerWeight(int layer, float weight) {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Log::Warning("Invalid layer index " + std::to_string(layer), this);
        return;
    }
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Matches either form of hash, as a Play by hash does, so it can be used to test a hash before
// playing it.
bool Animator::HasState(int layer, int stateHash) const {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    const auto& lay = boundController_->layers[static_cast<size_t>(layer)];
    for (const auto& s : lay.states) {
        if (StringToHash(s.name) == stateHash || StringToHash(lay.name + "." + s.name) == stateHash)
            return true;
    }
    return false;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return HasState(layer, StringToHash(stateName));
}

// During a fade this is still the state being left; the one coming in is given by
// GetNextAnimatorStateInfo.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    return InfoOf(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerRun& L = layers_[static_cast<size_t>(layer)];
    // Outside a fade, next may hold an old target, so an invalid info is returned instead.
    return L.inTransition ? InfoOf(layer, L.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    return layers_[static_cast<size_t>(layer)].inTransition;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    AnimatorTransitionInfo info;
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
    const LayerRun& L = layers_[static_cast<size_t>(layer)];
    if (!L.inTransition) return info;
    info.valid = true;
    info.anyState = L.transitionFromAny;
    info.duration = static_cast<float>(L.transitionDuration);
    // Raw progress from 0 to 1 through the fade, with 1 as the answer where a zero duration would
    // make the division fail.
    info.normalizedTime =
        L.transitionDuration > 0.0 ? static_cast<float>(L.transitionTime / L.transitionDuration) : 1.0f;
    return info;
}

// ---- lifecycle and set-up -----------------------------------------------------------------------

void Animator::Awake() {
    AnimatorSystem::Get().Add(this);
}

void Animator::OnEnable() {}

void Animator::OnDisable() {
    // Deactivating the object drops the state; disabling the component alone freezes it.
    if (!gameObject()->activeInHierarchy() && !keepAnimatorStateOnDisable) resetPending_ = true;
}

void Animator::OnDestroy() {}

// Only set-up is reflected. Parameters, layers and requests come from Bind and are not stored.
void Animator::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("runtimeAnimatorController", runtimeAnimatorController);
    r("updateMode", updateMode);
    r("applyRootMotion", applyRootMotion);
    r("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
    r("speed", speed);
}

// Play has overloads and default arguments, so the method table is given this wrapper with one
// plain signature instead.
void Animator::PlayByName(const std::string& state) {
    Play(state);
}
void Animator::SetTriggerByName(const std::string& name) {
    SetTrigger(name);
}
void Animator::ResetTriggerByName(const std::string& name) {
    ResetTrigger(name);
}

void Animator::RegisterMethods(MethodTable& m) {
    m.Add("Play", &Animator::PlayByName);
    m.Add("SetTrigger", &Animator::SetTriggerByName);
    m.Add("ResetTrigger", &Animator::ResetTriggerByName);
    m.Add("Rebind", &Animator::Rebind);
}

// ---- the system ---------------------------------------------------------------------------------

void AnimatorSystem::Add(Component* c) {
    // Adding the same component twice would advance it twice per frame.
    for (const auto& r : items_) {
        if (r.Get() == c) return;
    }
    items_.emplace_back(c);
}

void AnimatorSystem::OnAnimators() {
    // Dead entries are removed only here, before the loop. Erasing inside a loop would shift the
    // indexes, so OnFixedStep just skips them.
    std::erase_if(items_, [](const Ref<Component>& r) { return !r; });
    const TimeState& t = Engine::Get().time();
    auto udt = static_cast<float>(t.unscaledDeltaTime);
    auto sdt = static_cast<float>(t.deltaTime);
    // By index, without a copy: animators that wake meanwhile are appended and start next frame.
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, since a callback may wake another animator, and appending it can move the
        // vector's storage.
        Ref<Component> r = items_[i];
        Component* c = r.Get();
        if (!c || c->isDestroyPending()) continue;
        try {
            if (auto* a = dynamic_cast<Animator*>(c)) {
                a->FrameStep(udt, sdt, false);
            } else if (auto* legacy = dynamic_cast<Animation*>(c)) {
                if (legacy->isActiveAndEnabled()) legacy->Sample(legacy->useUnscaledTime ? udt : sdt);
            }
        } catch (const std::exception& e) {
            // The component may have been destroyed before the exception arrived, so it is checked
            // again before it is named in the log.
            if (r) Log::Error(e.what(), r.Get());
        }
    }
}

// Steps only the animators set to AnimatePhysics, with the fixed dt serving as both scaled and
// unscaled time. Legacy Animation components fail the cast and are left to OnAnimators.
void AnimatorSystem::OnFixedStep(float dt) {
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
        Ref<Component> r = items_[i];
        auto* a = dynamic_cast<Animator*>(r.Get());
        if (!a || a->isDestroyPending() || a->updateMode != AnimatorUpdateMode::AnimatePhysics) continue;
        try {
            a->FrameStep(dt, dt, true);
        } catch (const std::exception& e) {
            if (r) Log::Error(e.what(), r.Get());
        }
    }
}

}  // namespace engine
