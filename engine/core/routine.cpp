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

RoutineSlot& SlotOf(const RoutineState& st) {
    return detail::Impl().routines[st.slot];
}

void DestroyFrames(RoutineState& st) {
    st.root = Routine();  // destroys the root frame and, through it, nested ones
    st.leaf = {};
}

void Finish(RoutineState& st) {
    Engine::Impl& im = detail::Impl();
    if (Component* c = st.owner.Get()) --Lifecycle::RoutineCount(*c);
    RoutineSlot& slot = SlotOf(st);
    slot.kind = WaitKind::None;
    slot.finished = true;
    ++im.finishedRoutines;
    DestroyFrames(st);
    im.routineById.erase(st.id);
    detail::Unlist(im.routinesByOwner, detail::OwnerKey(st.owner.Id()), &st);
}

// Resumes one routine; finishes it when it ends or was killed meanwhile.
void Resume(RoutineState& st) {
    if (st.dead || st.done || !st.leaf) return;
    SlotOf(st).kind = WaitKind::None;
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
    st->keepWaiting = std::move(keepWaiting);
    st->waitFor = routineId;
    RoutineSlot& slot = SlotOf(*st);
    slot.kind = kind;
    slot.suspendFrame = t.frameCount;
    slot.suspendPass = detail::Impl().routinePass;
    if (kind == WaitKind::Seconds) slot.until = t.time + seconds;
    if (kind == WaitKind::RealSeconds) slot.until = t.realtimeSinceStartup + seconds;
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
    im.routinesByOwner[OwnerKey(owner.Id())].push_back(raw);
    raw->slot = im.routines.size();
    im.routines.push_back(RoutineSlot{WaitKind::None, 0, 0, 0, false, std::move(st)});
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
    auto it = im.routinesByOwner.find(OwnerKey(c.Id()));
    if (it == im.routinesByOwner.end()) return;
    std::vector<RoutineState*> owned = it->second;  // finishing edits the list
    for (RoutineState* st : owned) {
        if (st->done || st->dead) continue;
        st->dead = true;
        if (!st->running) Finish(*st);
    }
}

void ResumeRoutines(WaitKind kind) {
    Engine::Impl& im = Impl();
    const TimeState& t = Engine::Get().time();
    uint64_t pass = ++im.routinePass;
    size_t n = im.routines.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the wait: resuming may start routines and move the list.
        const RoutineSlot& slot = im.routines[i];
        const WaitKind waiting = slot.kind;
        if (waiting == WaitKind::None || slot.suspendPass == pass) continue;
        const double until = slot.until;
        const bool later = slot.suspendFrame < t.frameCount;
        RoutineState& st = *slot.state;
        // A routine whose owner is being destroyed gets no more resumptions.
        auto ownerLive = [&st] {
            if (st.done || st.dead || !st.leaf || st.running) return false;
            Component* owner = st.owner.Get();
            return owner && !owner->isDestroyPending();
        };
        // The wait's own fields first: most routines sleep, and their owners need not be looked at.
        bool ready = false;
        switch (kind) {
            case WaitKind::NextFrame:  // the per-frame pass handles every wait but steps and frame ends
                switch (waiting) {
                    case WaitKind::NextFrame:
                        ready = later && ownerLive();
                        break;
                    case WaitKind::Seconds:
                        ready = later && t.time >= until && ownerLive();
                        break;
                    case WaitKind::RealSeconds:
                        ready = later && t.realtimeSinceStartup >= until && ownerLive();
                        break;
                    case WaitKind::Condition:
                        ready = ownerLive() && ConditionMet(st);
                        break;
                    case WaitKind::Routine:
                        ready = ownerLive() && !RoutineHandle{st.waitFor}.isRunning();
                        break;
                    default:
                        break;
                }
                break;
            case WaitKind::FixedStep:
                ready = waiting == WaitKind::FixedStep && ownerLive();
                break;
            case WaitKind::EndOfFrame:
                ready = waiting == WaitKind::EndOfFrame && ownerLive();
                break;
            default:
                break;
        }
        if (ready) Resume(st);
    }
    // Finished slots are skipped cheaply; closing them costs a pass, so only once they are many.
    if (im.finishedRoutines > 32 && im.finishedRoutines * 2 > im.routines.size()) {
        std::erase_if(im.routines, [](const RoutineSlot& s) { return s.finished; });
        for (size_t i = 0; i < im.routines.size(); ++i) im.routines[i].state->slot = i;
        im.finishedRoutines = 0;
    }
}

namespace {
void Cancel(Engine::Impl& im, DelayedCall& d) {
    if (d.cancelled) return;
    d.cancelled = true;
    ++im.cancelledCalls;
}

DelayedCall* FindCall(Engine::Impl& im, uint64_t id) {
    auto it = std::lower_bound(im.delayedCalls.begin(), im.delayedCalls.end(), id,
                               [](const DelayedCall& d, uint64_t v) { return d.id < v; });
    return it != im.delayedCalls.end() && it->id == id ? &*it : nullptr;
}
}  // namespace

void RunDelayedCalls() {
    Engine::Impl& im = Impl();
    const TimeState& t = Engine::Get().time();
    size_t n = im.delayedCalls.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= im.delayedCalls.size()) break;
        // Not used once the method runs: it may add calls and move the list.
        DelayedCall& call = im.delayedCalls[i];
        if (call.cancelled || call.madeFrame >= t.frameCount || t.time < call.due) continue;
        Component* c = call.owner.Get();
        if (!c) {
            Cancel(im, call);
            continue;
        }
        // No frame call reaches a flagged object; the call waits (a rescued child keeps it).
        if (c->isDestroyPending()) continue;
        if (call.repeating) {
            call.due += std::max(call.period, 1e-6);
        } else {
            Cancel(im, call);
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
    // Cancelled calls are skipped cheaply; closing them costs a pass, so only once they are many.
    if (im.cancelledCalls <= 32 || im.cancelledCalls * 2 <= im.delayedCalls.size()) return;
    std::erase_if(im.delayedCalls, [&im](const DelayedCall& d) {
        if (!d.cancelled) return false;
        Unlist(im.callsByOwner, OwnerKey(d.owner.Id()), d.id);
        return true;
    });
    im.cancelledCalls = 0;
}

void CancelDelayedCalls(const Component& c, const std::string* method) {
    Engine::Impl& im = Impl();
    auto it = im.callsByOwner.find(OwnerKey(c.Id()));
    if (it == im.callsByOwner.end()) return;
    for (uint64_t id : it->second) {
        DelayedCall* d = FindCall(im, id);
        if (d && (!method || d->method == *method)) Cancel(im, *d);
    }
}

void ClearRoutines() {
    Engine::Impl& im = Impl();
    for (auto& slot : im.routines) {
        slot.state->dead = true;
        DestroyFrames(*slot.state);
    }
    im.routines.clear();
    im.finishedRoutines = 0;
    im.routineById.clear();
    im.routinesByOwner.clear();
    im.delayedCalls.clear();
    im.cancelledCalls = 0;
    im.callsByOwner.clear();
}

}  // namespace detail

// ---- delayed calls on components ------------------------------------------------------------

namespace {
void AddDelayedCall(Component& owner, const std::string& method, float delay, double period, bool repeating) {
    const TimeState& t = Engine::Get().time();
    Engine::Impl& im = detail::Impl();
    uint64_t id = ++im.nextCallId;
    im.delayedCalls.push_back(DelayedCall{id, Ref<Component>(&owner), method,
                                          t.time + static_cast<double>(std::max(0.0f, delay)), period,
                                          repeating, t.frameCount, false});
    im.callsByOwner[detail::OwnerKey(owner.Id())].push_back(id);
}

// Whether the owner has a call to come (of that method, when given).
bool HasCall(const Component& c, const std::string* method) {
    Engine::Impl& im = detail::Impl();
    auto it = im.callsByOwner.find(detail::OwnerKey(c.Id()));
    if (it == im.callsByOwner.end()) return false;
    for (uint64_t id : it->second) {
        const DelayedCall* d = detail::FindCall(im, id);
        if (d && !d->cancelled && (!method || d->method == *method)) return true;
    }
    return false;
}
}  // namespace

void Component::Invoke(const std::string& method, float delay) {
    AddDelayedCall(*this, method, delay, 0, false);
}

void Component::InvokeRepeating(const std::string& method, float delay, float period) {
    AddDelayedCall(*this, method, delay, period, true);
}

void Component::CancelInvoke() {
    detail::CancelDelayedCalls(*this, nullptr);
}
void Component::CancelInvoke(const std::string& method) {
    detail::CancelDelayedCalls(*this, &method);
}

bool Component::IsInvoking() const {
    return HasCall(*this, nullptr);
}

bool Component::IsInvoking(const std::string& method) const {
    return HasCall(*this, &method);
}

}  // namespace engine
