// The routine scheduler and delayed calls.
#include <algorithm>

#include "engine/core/engine_impl.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Ids are unique for the whole process, so a handle kept from an earlier engine run (a class
// static) never names a routine of a later one.
uint64_t g_nextRoutineId = 0;

RoutineState* CurrentState(Routine::Handle h) {
    return h.promise().state;
}

void DestroyFrames(RoutineState& st) {
    st.root = Routine();  // destroys the root frame and, through it, nested ones
    st.leaf = {};
}

void Finish(RoutineState& st) {
    Engine::Impl& im = detail::Impl();
    if (Component* c = st.owner.Get()) --Lifecycle::RoutineCount(*c);
    DestroyFrames(st);
    im.routineById.erase(st.id);
    im.sweepRoutines = true;
}

// Resumes one routine; finishes it when it ends or was killed meanwhile.
void Resume(RoutineState& st) {
    if (st.dead || st.done || !st.leaf) return;
    st.kind = WaitKind::None;
    st.running = true;
    std::coroutine_handle<> h = st.leaf;
    st.leaf = {};
    h.resume();
    st.running = false;
    if (st.done || st.dead) {
        st.done = true;
        Finish(st);
    }
}
// A wait condition that throws ends its routine with a logged error, as an exception inside the
// routine does; it must not escape the frame.
bool ConditionMet(RoutineState& st) {
    try {
        return !st.keepWaiting();
    } catch (const std::exception& e) {
        Log::Error(e.what(), st.owner.Get());
    } catch (...) {
        Log::Error("A routine's wait condition ended with an unknown exception", st.owner.Get());
    }
    st.dead = true;
    Finish(st);
    return false;
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation && !(p.state && p.state->dead)) return p.continuation;
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    const Object* context = nullptr;
    if (state) {
        state->dead = true;
        context = state->owner.Get();
    }
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(e.what(), context);
    } catch (...) {
        Log::Error("A routine ended with an unknown exception", context);
    }
}

bool Routine::promise_type::WaitAwaiter::await_ready() {
    if (kind == WaitKind::Condition) return !keepWaiting();
    if (kind == WaitKind::Routine) {
        RoutineHandle h{routineId};
        return !h.isRunning();
    }
    return false;
}

void Routine::promise_type::WaitAwaiter::await_suspend(Handle h) {
    RoutineState* st = CurrentState(h);
    if (!st) return;  // a routine resumed outside the scheduler: it stays suspended
    const TimeState& t = Engine::Get().time();
    st->leaf = h;
    st->kind = kind;
    st->suspendFrame = t.frameCount;
    st->suspendPass = detail::Impl().routinePass;
    st->keepWaiting = std::move(keepWaiting);
    st->waitFor = routineId;
    if (kind == WaitKind::Seconds) st->until = t.time + seconds;
    if (kind == WaitKind::RealSeconds) st->until = t.realtimeSinceStartup + seconds;
}

std::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(Handle parent) {
    promise_type& cp = child.promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    return child;
}

bool RoutineHandle::isRunning() const {
    if (!id || !Engine::isRunning()) return false;
    auto& byId = detail::Impl().routineById;
    auto it = byId.find(id);
    return it != byId.end() && !it->second->done && !it->second->dead;
}

namespace detail {

RoutineHandle StartRoutine(Component& owner, Routine r) {
    if (!r) return {};
    if (!owner.gameObject()->activeInHierarchy() || owner.isDestroyPending()) {
        Log::Error("Cannot start a routine: the object '" + owner.name() + "' is inactive", &owner);
        return {};
    }
    Engine::Impl& im = Impl();
    auto st = std::make_unique<RoutineState>();
    st->id = ++g_nextRoutineId;
    st->owner = Ref<Component>(&owner);
    st->root = std::move(r);
    st->root.handle().promise().state = st.get();
    st->leaf = st->root.handle();
    ++Lifecycle::RoutineCount(owner);
    RoutineState* raw = st.get();
    im.routineById[raw->id] = raw;
    im.routines.push_back(std::move(st));
    RoutineHandle handle{raw->id};
    Resume(*raw);  // runs to its first wait
    return handle;
}

void StopRoutine(uint64_t id) {
    Engine::Impl& im = Impl();
    auto it = im.routineById.find(id);
    if (it == im.routineById.end()) return;
    RoutineState& st = *it->second;
    st.dead = true;
    if (!st.running) Finish(st);  // a running one is finished when it next waits
}

void KillRoutinesOf(Component& c) {
    Engine::Impl& im = Impl();
    for (auto& up : im.routines) {
        RoutineState& st = *up;
        if (st.done || st.dead) continue;
        if (st.owner.Get() != &c) continue;
        st.dead = true;
        if (!st.running) Finish(st);
    }
}

void ResumeRoutines(WaitKind kind) {
    Engine::Impl& im = Impl();
    const TimeState& t = Engine::Get().time();
    uint64_t pass = ++im.routinePass;
    size_t n = im.routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& st = *im.routines[i];
        if (st.done || st.dead || !st.leaf || st.running) continue;
        if (st.suspendPass == pass) continue;
        // A routine whose owner is being destroyed gets no more resumptions.
        if (Component* owner = st.owner.Get(); !owner || owner->isDestroyPending()) continue;
        bool ready = false;
        bool later = st.suspendFrame < t.frameCount;
        switch (kind) {
            case WaitKind::NextFrame:  // the per-frame pass handles every wait but steps and frame ends
                switch (st.kind) {
                    case WaitKind::NextFrame:
                        ready = later;
                        break;
                    case WaitKind::Seconds:
                        ready = later && t.time >= st.until;
                        break;
                    case WaitKind::RealSeconds:
                        ready = later && t.realtimeSinceStartup >= st.until;
                        break;
                    case WaitKind::Condition:
                        ready = ConditionMet(st);
                        break;
                    case WaitKind::Routine:
                        ready = !RoutineHandle{st.waitFor}.isRunning();
                        break;
                    default:
                        break;
                }
                break;
            case WaitKind::FixedStep:
                ready = st.kind == WaitKind::FixedStep;
                break;
            case WaitKind::EndOfFrame:
                ready = st.kind == WaitKind::EndOfFrame;
                break;
            default:
                break;
        }
        if (ready) Resume(st);
    }
    if (im.sweepRoutines) {
        std::erase_if(im.routines, [](const std::unique_ptr<RoutineState>& s) { return s->done || s->dead; });
        im.sweepRoutines = false;
    }
}

void RunDelayedCalls() {
    Engine::Impl& im = Impl();
    const TimeState& t = Engine::Get().time();
    size_t n = im.delayedCalls.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= im.delayedCalls.size()) break;
        const DelayedCall& pending = im.delayedCalls[i];
        if (pending.cancelled || pending.madeFrame >= t.frameCount || t.time < pending.due) continue;
        DelayedCall call = pending;  // the call may add calls and move the list
        Component* c = call.owner.Get();
        if (!c) {
            im.delayedCalls[i].cancelled = true;
            continue;
        }
        // No frame call reaches a flagged object; the call waits (a rescued child keeps it).
        if (c->isDestroyPending()) continue;
        if (call.repeating) {
            im.delayedCalls[i].due += std::max(call.period, 1e-6);
        } else {
            im.delayedCalls[i].cancelled = true;
        }
        const MethodInfo* m = c->GetType().methods.Find(call.method, ArgKind::None);
        if (!m || m->kind != ArgKind::None) {
            Log::Error(
                "Trying to Invoke method: " + c->GetType().name + "." + call.method + " couldn't be called.",
                c);
            continue;
        }
        Guarded(*c, [&] { m->call(*c, CallArg{}); });
    }
    std::erase_if(im.delayedCalls, [](const DelayedCall& d) { return d.cancelled; });
}

void CancelDelayedCalls(const Component& c, const std::string* method) {
    for (DelayedCall& d : Impl().delayedCalls) {
        if (d.owner.Get() == &c && (!method || d.method == *method)) d.cancelled = true;
    }
}

void ClearRoutines() {
    Engine::Impl& im = Impl();
    for (auto& st : im.routines) {
        st->dead = true;
        DestroyFrames(*st);
    }
    im.routines.clear();
    im.routineById.clear();
    im.delayedCalls.clear();
}

}  // namespace detail

// ---- delayed calls on components ------------------------------------------------------------

void Component::Invoke(const std::string& method, float delay) {
    const TimeState& t = Engine::Get().time();
    detail::Impl().delayedCalls.push_back(DelayedCall{Ref<Component>(this), method,
                                                      t.time + static_cast<double>(std::max(0.0f, delay)), 0,
                                                      false, t.frameCount, false});
}

void Component::InvokeRepeating(const std::string& method, float delay, float period) {
    const TimeState& t = Engine::Get().time();
    detail::Impl().delayedCalls.push_back(DelayedCall{Ref<Component>(this), method,
                                                      t.time + static_cast<double>(std::max(0.0f, delay)),
                                                      period, true, t.frameCount, false});
}

void Component::CancelInvoke() {
    detail::CancelDelayedCalls(*this, nullptr);
}
void Component::CancelInvoke(const std::string& method) {
    detail::CancelDelayedCalls(*this, &method);
}

bool Component::IsInvoking() const {
    for (const DelayedCall& d : detail::Impl().delayedCalls) {
        if (!d.cancelled && d.owner.Get() == this) return true;
    }
    return false;
}

bool Component::IsInvoking(const std::string& method) const {
    for (const DelayedCall& d : detail::Impl().delayedCalls) {
        if (!d.cancelled && d.owner.Get() == this && d.method == method) return true;
    }
    return false;
}

}  // namespace engine
