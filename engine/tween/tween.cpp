/*
 * Runs tweens over time. The system owns the cores, while handles hold an id and look the core up
 * on each call, so a handle to a dead tween does nothing. OnTweens steps the top-level cores once
 * per pass: Advance spends the delay, Ensure captures start values, and Move sets the time,
 * applies it and fires callbacks. A sequence owns its children and drives them through Move from
 * Walk. Kill marks a core, and Sweep frees marked cores once no pass is running, so core pointers
 * outlast the callbacks of a pass.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

constexpr double kEps = 1e-7;

// Durations are floats and frame times doubles: positions this close to a boundary are on it.
double Slack(double span) {
    // A 60 s span gives 6e-5 s; below 0.1 s the fixed floor takes over.
    return std::max(kEps, span * 1e-6);
}

// Ids are unique for the whole process, so a handle kept from an earlier engine run never names a
// tween of a later one.
std::atomic<uint64_t> g_nextTweenId{0};

// Finds the top-level ancestor. An error in a nested tween ends the whole tree, so the handlers
// log against and kill this core.
detail::TweenCore* Root(detail::TweenCore& t) {
    detail::TweenCore* r = &t;
    while (r->parent) r = r->parent;
    return r;
}

// Null while no engine runs, which turns handle calls and the free functions into no-ops.
TweenSystem* Sys() {
    return Engine::isRunning() ? &TweenSystem::Get() : nullptr;
}

// Asking for a game object also matches tweens on its components. The reverse does not hold:
// asking for a component leaves out tweens on its game object.
bool MatchesTarget(const detail::TweenCore& t, const Object* target) {
    if (!target || !t.hasTarget) return false;
    Object* o = t.target.Get();
    if (!o) return false;
    if (o == target) return true;
    if (auto* go = dynamic_cast<const GameObject*>(target)) {
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject() == go;
    }
    return false;
}

// Text and number ids are separate kinds: a tween with the number 5 does not match the text "5".
bool MatchesId(const detail::TweenCore& t, std::string_view id) {
    auto* s = std::get_if<std::string>(&t.tweenId);
    return s && *s == id;
}

bool MatchesId(const detail::TweenCore& t, int id) {
    auto* i = std::get_if<int>(&t.tweenId);
    return i && *i == id;
}

// A tween whose target is an object kept across scene loads.
bool IsKept(const detail::TweenCore& t) {
    if (!t.hasTarget) return false;
    Object* o = t.target.Get();
    // The cast passes a null through, so a tween whose target is gone counts as not kept.
    GameObject* go = dynamic_cast<GameObject*>(o);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
    }
    Scene* s = go ? go->scene() : nullptr;
    return s && s->isKeptScene();
}

// Works on a list taken beforehand, so fn may add or kill tweens during the walk. The killed test
// is made at each step because an earlier fn may have ended a later tween. Returns how many tweens
// fn ran on.
template <class Pred, class Fn>
int ForEachIn(TweenSystem& sys, const std::vector<detail::TweenCore*>& tweens, Pred pred, Fn fn) {
    int n = 0;
    for (detail::TweenCore* t : tweens) {
        if (t->killed || !pred(*t)) continue;
        fn(sys, *t);
        ++n;
    }
    return n;
}

template <class Pred, class Fn>
int ForEachTop(Pred pred, Fn fn) {
    TweenSystem* sys = Sys();
    return sys ? ForEachIn(*sys, sys->TopLevel(), pred, fn) : 0;
}

// The same over the tweens of one target, found through the index.
template <class Fn>
int ForEachTopOf(const Object* target, Fn fn) {
    TweenSystem* sys = Sys();
    if (!sys) return 0;
    return ForEachIn(
        *sys, sys->TopLevelOf(target),
        [target](const detail::TweenCore& t) { return MatchesTarget(t, target); }, fn);
}

}  // namespace

// ---- cores ------------------------------------------------------------------------------------

namespace detail {

// Eased progress for a time within one loop. A zero duration counts as finished, which also avoids
// the division.
float TweenCore::EasedProgress(double local) const {
    if (duration <= 0.0) return 1.0f;
    float t = static_cast<float>(local / duration);
    if (ease == Ease::Curve && curve) return EvaluateCurve(*curve, t);
    return Evaluate(ease == Ease::Unset ? kDefaultEase : ease, t, overshoot, period);
}

// Stricter than TargetGone: a target waiting to be destroyed already counts as dead. The static
// casts hold because SetTarget recorded the kind from a dynamic cast of the same object.
bool TweenCore::TargetAlive() const {
    Object* o = target.Get();
    if (!o) return false;
    switch (targetKind) {
        case TargetKind::Object:
            return !static_cast<GameObject*>(o)->isDestroyPending();
        case TargetKind::Component:
            return !static_cast<Component*>(o)->isDestroyPending();
        default:
            return true;
    }
}

// Splits total elapsed time into the time within a loop and that loop's index. With a duration of
// 2 and 3 loops, 5 gives {1, 2} and 2 gives {0, 1}; the full 6 gives {2, 2}, the end of the last
// loop and not the start of a fourth.
std::pair<double, int> TweenCore::Split(double e) const {
    int last = loops < 0 ? 0 : std::max(0, loops - 1);
    if (duration <= 0.0) return {0.0, last};
    if (loops >= 0 && e >= FullDuration() - Slack(FullDuration())) return {duration, last};
    // The nudge puts a time a hair short of a boundary into the next loop; the clamp below then
    // turns its slightly negative local time into 0.
    int idx = static_cast<int>(std::floor(e / duration + 1e-6));
    if (idx < 0) idx = 0;
    double local = std::max(0.0, e - idx * duration);
    return {local, idx};
}

void ProgressTweener::Apply(double local, int loopIndex) {
    if (!apply) return;
    float p = EasedProgress(local);
    // Odd yoyo loops read the mirrored time, so the same ease is retraced backwards: with a
    // duration of 2, local 0.5 uses the progress at 1.5.
    if (loopType == LoopType::Yoyo && (loopIndex & 1)) p = EasedProgress(duration - local);
    apply(p, loopIndex);
}

// Turns local time into a position on the item timeline. The sequence's own ease bends that
// position, and odd yoyo loops run from the end back to 0.
double SequenceCore::SeqTime(double local, int loopIndex) const {
    if (duration <= 0.0) return 0.0;
    if (loopType == LoopType::Yoyo && (loopIndex & 1))
        return duration * static_cast<double>(EasedProgress(duration - local));
    return duration * static_cast<double>(EasedProgress(local));
}

// Walks from the last position to the new one. The first walk includes its starting point, so
// callbacks placed at 0 fire.
void SequenceCore::Apply(double local, int loopIndex) {
    double to = SeqTime(local, loopIndex);
    Walk(seqPos, to, !walked, false);
    seqPos = to;
    walked = true;
}

// Moves between two elapsed times that may lie in different loops. Within one loop a single walk
// is enough. Going forward across loops, the current leg is finished, the position jumps silently
// to the start of the target loop's leg, and that leg is walked to the new spot. Loops lying
// wholly in between are not walked.
void SequenceCore::ApplyMove(double fromElapsed, double toElapsed, bool silent) {
    auto [fl, fi] = Split(fromElapsed);
    auto [tl, ti] = Split(toElapsed);
    (void)fl;
    double to = SeqTime(tl, ti);
    bool first = !walked;
    bool yoyo = loopType == LoopType::Yoyo;
    if (ti == fi) {
        Walk(seqPos, to, first, silent);
    } else if (ti > fi) {
        // An odd yoyo leg runs from duration to 0, so it ends at 0.
        double legEnd = yoyo && (fi & 1) ? 0.0 : duration;
        Walk(seqPos, legEnd, first, silent);
        if (yoyo) {
            double legStart = (ti & 1) ? duration : 0.0;
            // Neighbouring yoyo legs meet at the same point and need no jump. Going from loop 0 to
            // loop 2 leaves from duration and starts again at 0, so the children are taken back
            // silently.
            if (legStart != legEnd) Walk(legEnd, legStart, false, true);
            Walk(legStart, to, false, silent);
        } else {
            // Takes the children back to their start values without callbacks; the next walk then
            // includes 0, so callbacks there fire again in the new loop.
            Walk(duration, 0.0, false, true);
            Walk(0.0, to, true, silent);
        }
    } else {
        // Back into an earlier loop: to the start of this leg, then to the spot in that loop.
        double legStart = yoyo && (fi & 1) ? duration : 0.0;
        Walk(seqPos, legStart, false, silent);
        if (yoyo)
            Walk(legStart, to, false, silent);
        else
            Walk(0.0, to, true, true);
    }
    seqPos = to;
    walked = true;
}

// Drives the items over a stretch of the timeline. Going forward they run in list order; going
// back they run in reverse, so where two tweens share a value the one listed first writes last. A
// silent walk moves values but fires no callbacks.
void SequenceCore::Walk(double from, double to, bool includeStart, bool silent) {
    TweenSystem& sys = TweenSystem::Get();
    auto drive = [&](TweenCore& c, double ce) {
        // A child that lost its target is passed over, and the rest of the sequence carries on.
        if (c.hasTarget && !c.TargetAlive()) return;
        sys.Move(c, ce, !silent, silent);
    };
    if (to >= from) {
        // A callback may kill this sequence, hence the killed test on each round.
        for (size_t i = 0; i < items.size() && !killed; ++i) {
            Item& it = items[i];
            if (!it.tween) {
                // The start is left out because the walk that ended there has already fired it.
                // With walks 0 to 1 and 1 to 2, a callback at 1 fires in the first alone.
                bool reached = includeStart ? it.at >= from - kEps : it.at > from + kEps;
                if (!silent && reached && it.at <= to + kEps) sys.Call(*this, it.callback);
                continue;
            }
            TweenCore& c = *it.tween;
            // A child that is not due yet stays untouched, so it captures its start values when
            // its turn comes and sees what earlier items left behind.
            if (c.killed || to + kEps < it.at) continue;
            double full = c.FullDuration();
            double ce = std::min(to - it.at, full);
            // A finished child is not applied again, or it would overwrite what later items do to
            // the same value.
            if (c.complete && ce >= full - kEps) continue;
            drive(c, std::max(0.0, ce));
        }
    } else {
        for (size_t n = items.size(); n-- > 0 && !killed;) {
            Item& it = items[n];
            if (!it.tween) {
                // The open end is now the upper one: a callback sitting at the position just
                // reached going forward does not fire again on turning back.
                if (!silent && it.at >= to - kEps && it.at < from - kEps) sys.Call(*this, it.callback);
                continue;
            }
            TweenCore& c = *it.tween;
            // A child that has not captured its values has nothing to undo.
            if (c.killed || !c.valuesReady) continue;
            double ce = std::clamp(to - it.at, 0.0, c.FullDuration());
            // Already at its start; applying it again could overwrite a value it no longer drives.
            if (c.elapsed <= kEps && ce <= kEps) continue;
            drive(c, ce);
        }
    }
}

// Hands a finished core to the system. Without a running engine the core is dropped and the handle
// returned is empty; a negative duration becomes 0.
TweenHandle Register(std::unique_ptr<TweenCore> core, double duration) {
    core->duration = std::max(0.0, duration);
    if (!Engine::isRunning()) {
        Log::Error("Tweens need a running engine");
        return {};
    }
    return TweenSystem::Get().Add(std::move(core));
}

}  // namespace detail

Quat TweenValue<Quat>::Lerp(Quat a, Quat b, float t) {
    // Unclamped, so back and elastic eases overshoot rotations too.
    float dot = Quat::Dot(a, b);
    // A quaternion and its negation are the same rotation; flipping b makes the blend take the
    // shorter way round.
    if (dot < 0.0f) {
        b = Quat(-b.x, -b.y, -b.z, -b.w);
        dot = -dot;
    }
    // Close together, the sine of the angle nears 0 and the division below loses precision, so a
    // normalized straight blend stands in.
    if (dot > 0.9995f) {
        return Quat(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t)
            .Normalized();
    }
    float theta = std::acos(std::min(dot, 1.0f));
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Quat(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .Normalized();
}

// ---- the system ---------------------------------------------------------------------------------

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

// A killed core is still found until the sweep, so callers test the killed flag themselves.
detail::TweenCore* TweenSystem::Find(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

TweenHandle TweenSystem::Add(std::unique_ptr<detail::TweenCore> core) {
    // Counting starts at 1, which leaves 0 free to mean no tween.
    core->id = ++g_nextTweenId;
    // OnTweens skips a tween in the frame it was made, so setters chained after creation are in
    // place before its first step.
    core->madeFrame = Engine::Get().time().frameCount;
    uint64_t id = core->id;
    byId_[id] = core.get();
    // Remembers the owning slot so that Adopt can take the core out without a search.
    core->topSlot = tweens_.size();
    tweens_.push_back(std::move(core));
    return TweenHandle(id);
}

// Moves ownership of a top-level tween into a sequence. The refusals come before the first change,
// so a false result leaves both as they were. Handles to the child keep working, since the core
// stays at the same address.
bool TweenSystem::Adopt(detail::SequenceCore& seq, detail::TweenCore& child) {
    if (&seq == &child) {
        Log::Error("A sequence cannot hold itself");
        return false;
    }
    if (seq.killed || seq.locked) {
        Log::Warning("A sequence can only be built before it starts");
        return false;
    }
    // Adopted tweens are locked, and a locked sequence takes no more items, so two sequences
    // cannot end up inside each other.
    if (child.killed || child.parent || child.locked || child.startFired || child.delayElapsed > 0.0) {
        Log::Warning("Only a fresh tween can be added to a sequence");
        return false;
    }
    // Checks that the slot really holds this child before the pointer is moved out of it.
    if (child.topSlot >= tweens_.size() || tweens_[child.topSlot].get() != &child) return false;
    // An endless child would leave the sequence without a finite length.
    if (child.loops < 0) {
        Log::Warning("Infinite loops are not allowed inside a sequence; the tween loops once");
        child.loops = 1;
    }
    child.parent = &seq;
    child.locked = true;
    child.playing = true;
    seq.children.push_back(std::move(tweens_[child.topSlot]));
    // The empty slot goes in the next sweep (every walk skips it), so nesting costs the same
    // however many tweens run.
    dirty_ = true;
    return true;
}

// Runs a user callback. If it throws a standard exception, the error is logged, the root is killed
// and false comes back. A true result does not mean the tween is alive, because the callback may
// have killed it, so callers still test killed.
bool TweenSystem::Call(detail::TweenCore& t, const TweenCallback& fn) {
    if (!fn) return true;
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        detail::TweenCore* root = Root(t);
        Log::Error(e.what(), root->target.Get());
        // Silent, so onKill does not run after a failed callback.
        Kill(*root, false, true);
        return false;
    }
}

// True once the target no longer resolves. A top-level tween is killed on the spot; a child just
// reports it, so its sequence can go on.
bool TweenSystem::TargetGone(detail::TweenCore& t) {
    if (!t.hasTarget || t.target.Get()) return false;
    if (!t.parent) Kill(t, false, true);
    return true;
}

// Prepares a tween for its first move: values are captured once, building is locked, and onStart
// fires once. A silent call leaves onStart pending for the first audible one. Both Capture and
// onStart can end in a kill, so callers check killed afterwards.
void TweenSystem::Ensure(detail::TweenCore& t, bool silent) {
    if (TargetGone(t)) return;
    if (!t.valuesReady) {
        try {
            t.Capture();
        } catch (const std::exception& e) {
            detail::TweenCore* root = Root(t);
            Log::Error(e.what(), root->target.Get());
            Kill(*root, false, true);
            return;
        }
        t.valuesReady = true;
    }
    t.locked = true;
    if (!t.startFired && !silent) {
        t.startFired = true;
        Call(t, t.onStart);
    }
}

// The one route by which elapsed time changes a value. The order is fixed: the value is applied,
// then come onUpdate, a step callback per loop finished, onComplete and the automatic kill. User
// code may kill the tween at each stage, so the flag is tested again in between.
void TweenSystem::Move(detail::TweenCore& t, double e, bool fireUpdate, bool silent) {
    if (TargetGone(t)) return;
    Ensure(t, silent);
    if (t.killed) return;
    double full = t.FullDuration();
    e = std::clamp(e, 0.0, full);
    double from = t.elapsed;
    // Set before the value is applied, so code called from there reads the new time. The old time
    // is passed along because a sequence needs the path between the two.
    t.elapsed = e;
    try {
        t.ApplyMove(from, e, silent);
    } catch (const std::exception& ex) {
        detail::TweenCore* root = Root(t);
        Log::Error(ex.what(), root->target.Get());
        Kill(*root, false, true);
        return;
    }
    if (t.killed) return;
    if (fireUpdate && !silent) {
        if (!Call(t, t.onUpdate)) return;
    }
    bool atEnd = t.loops >= 0 && e >= full - Slack(full);
    // Split stops at the last loop index, so the end is counted apart: with 3 loops it gives 2
    // there, while 3 have been completed.
    int done = atEnd ? t.loops : t.Split(e).second;
    // Going back lowers the count without callbacks, and those loops report again on the way
    // forward.
    if (done < t.completedLoops) {
        t.completedLoops = done;
    }
    while (t.completedLoops < done && !t.killed) {
        // Raised before the call, so a callback that asks for the completed loops sees its own
        // included.
        ++t.completedLoops;
        if (!silent && !Call(t, t.onStepComplete)) return;
    }
    if (!atEnd) {
        t.complete = false;
        return;
    }
    // Stays set while the tween rests at its end, so onComplete fires once per arrival.
    if (t.complete || t.killed) return;
    t.complete = true;
    if (!t.parent) t.playing = false;
    if (!silent && !Call(t, t.onComplete)) return;
    // Tests complete again because onComplete may have restarted the tween, which must then live
    // on.
    if (!t.parent && t.autoKill && !t.killed && t.complete) Kill(t, false);
}

// Steps a top-level tween by one time slice, forwards or backwards. The delay applies going
// forwards; a backward run stops at 0 and fires onRewind.
void TweenSystem::Advance(detail::TweenCore& t, double dt) {
    if (!t.backwards) {
        if (t.delayElapsed < static_cast<double>(t.delay)) {
            t.delayElapsed += dt;
            if (t.delayElapsed < static_cast<double>(t.delay) - kEps) return;
            // Time left over from the delay goes into the first move: with a delay of 1, 0.9
            // already spent and a step of 0.25, the tween moves by 0.15.
            dt = std::max(0.0, t.delayElapsed - static_cast<double>(t.delay));
            t.delayElapsed = t.delay;
        }
        // Runs before elapsed is read below, so a jump made inside onStart is kept as the base of
        // this step.
        Ensure(t, false);
        if (t.killed) return;
        Move(t, t.elapsed + dt, true, false);
    } else {
        double e = t.elapsed - dt;
        Move(t, std::max(0.0, e), true, false);
        if (e <= kEps && !t.killed) {
            t.playing = false;
            Call(t, t.onRewind);
        }
    }
}

// Starts over from 0. onStart does not fire a second time, since startFired stays set, and onPlay
// fires just when the tween was paused.
void TweenSystem::Restart(detail::TweenCore& t, bool includeDelay) {
    if (t.killed || TargetGone(t)) return;
    // Puts the start values back without callbacks. If nothing was captured, nothing has been
    // changed.
    if (t.valuesReady) Move(t, 0.0, false, true);
    if (t.killed) return;
    t.elapsed = 0.0;
    t.completedLoops = 0;
    t.complete = false;
    t.backwards = false;
    // Without the delay, it is marked as already spent.
    t.delayElapsed = includeDelay ? 0.0 : static_cast<double>(t.delay);
    bool was = t.playing;
    t.playing = true;
    if (!was) Call(t, t.onPlay);
}

void TweenSystem::Rewind(detail::TweenCore& t, bool includeDelay) {
    if (t.killed || TargetGone(t)) return;
    // Read before the move resets elapsed; a tween still at its start fires no onRewind.
    bool moved = t.elapsed > 0.0 || t.complete;
    if (t.valuesReady) Move(t, 0.0, false, true);
    if (t.killed) return;
    t.elapsed = 0.0;
    t.completedLoops = 0;
    t.complete = false;
    t.delayElapsed = includeDelay ? 0.0 : static_cast<double>(t.delay);
    t.playing = false;
    if (moved) Call(t, t.onRewind);
}

// Jumps to the end, skipping the remaining delay. onStart, the step callbacks and onComplete fire,
// but onUpdate does not. Endless tweens have no end and are left alone.
void TweenSystem::Complete(detail::TweenCore& t) {
    if (t.killed || TargetGone(t) || t.loops < 0 || t.complete) return;
    t.delayElapsed = t.delay;
    t.backwards = false;
    Ensure(t, false);
    if (t.killed) return;
    Move(t, t.FullDuration(), false, false);
}

// Marks the core as dead and leaves the memory to Sweep, because callers up the stack may still
// hold the pointer.
void TweenSystem::Kill(detail::TweenCore& t, bool complete, bool silent) {
    if (t.killed) return;
    if (!t.parent && t.hasTarget && !t.target.Get()) silent = true;  // its target went: no callbacks
    if (complete) {
        Complete(t);
        // Completing may already have killed it through autoKill, with onKill fired there.
        if (t.killed) return;
    }
    // Set before onKill runs, so a kill from inside that callback returns at once.
    t.killed = true;
    t.playing = false;
    dirty_ = true;
    if (!silent) Call(t, t.onKill);
}

// A copy of the pointers, which lets callers run user code that adds tweens. Slots emptied by
// Adopt are left out; killed cores may still be included.
std::vector<detail::TweenCore*> TweenSystem::TopLevel() const {
    std::vector<detail::TweenCore*> out;
    out.reserve(tweens_.size());
    for (const auto& t : tweens_) {
        if (t) out.push_back(t.get());
    }
    return out;
}

namespace {
// Index in the upper half, generation in the lower: 3 and 2 give 0x300000002. An index reused with
// another generation therefore gets another key.
uint64_t KeyOf(ObjectId id) {
    return (uint64_t{id.index} << 32) | id.generation;
}
// The key of the object a target belongs to, and what the target is.
uint64_t TargetKeyOf(const Object* o, detail::TweenCore::TargetKind* kind) {
    using Kind = detail::TweenCore::TargetKind;
    if (auto* go = dynamic_cast<const GameObject*>(o)) {
        if (kind) *kind = Kind::Object;
        return KeyOf(go->Id());
    }
    if (auto* c = dynamic_cast<const Component*>(o)) {
        if (kind) *kind = Kind::Component;
        // A component shares its game object's key, so one lookup on the object finds the tweens
        // of its components too. A detached component uses its own id.
        return c->gameObject() ? KeyOf(c->gameObject()->Id()) : KeyOf(c->Id());
    }
    if (kind) *kind = Kind::Other;
    return KeyOf(o->Id());
}
}  // namespace

// Sets the target and keeps the target index in step, so the field must not be changed directly.
// Null clears the target.
void TweenSystem::SetTarget(detail::TweenCore& t, const Object* target) {
    if (t.hasTarget) {
        auto it = byTarget_.find(t.targetKey);
        if (it != byTarget_.end()) {
            std::erase(it->second, &t);
            // Drops empty lists, so the index does not grow with targets that have no tweens left.
            if (it->second.empty()) byTarget_.erase(it);
        }
    }
    t.target = Ref<Object>(const_cast<Object*>(target));
    t.hasTarget = target != nullptr;
    t.targetKind = detail::TweenCore::TargetKind::Other;
    if (!target) return;
    // Stored with the core because the target may be gone by the time the entry has to be removed.
    t.targetKey = TargetKeyOf(target, &t.targetKind);
    byTarget_[t.targetKey].push_back(&t);
}

// The list may hold tweens of the whole game object even when a component was asked for;
// MatchesTarget narrows it down. Nested tweens are left out, as their sequence controls them.
std::vector<detail::TweenCore*> TweenSystem::TopLevelOf(const Object* target) const {
    std::vector<detail::TweenCore*> out;
    if (!target) return out;
    auto it = byTarget_.find(TargetKeyOf(target, nullptr));
    if (it == byTarget_.end()) return out;
    for (detail::TweenCore* t : it->second) {
        if (!t->parent && !t->killed) out.push_back(t);
    }
    // The index is in order of SetTarget calls; sorting by id gives order of creation.
    std::sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
    return out;
}

// Removes a core and everything nested in it from both indexes. It must run before the core is
// freed, or the maps would keep dangling pointers.
void TweenSystem::Forget(detail::TweenCore& t) {
    byId_.erase(t.id);
    if (t.hasTarget) {
        auto it = byTarget_.find(t.targetKey);
        if (it != byTarget_.end()) {
            std::erase(it->second, &t);
            if (it->second.empty()) byTarget_.erase(it);
        }
    }
    if (auto* seq = dynamic_cast<detail::SequenceCore*>(&t)) {
        for (auto& c : seq->children) Forget(*c);
    }
}

void TweenSystem::Sweep() {
    // OnTweens walks the list by position, so nothing may be removed or shifted during a pass.
    if (!dirty_ || passDepth_ > 0) return;
    // Cleared first, so a kill made by a destructor further down asks for another sweep.
    dirty_ = false;
    // Forget first: a killed tween's callbacks may hold handles, and freeing it may run destructors.
    std::vector<std::unique_ptr<detail::TweenCore>> dead;
    for (auto& t : tweens_) {
        if (t && t->killed) {
            Forget(*t);
            dead.push_back(std::move(t));
        }
    }
    // Also closes the slots left empty by Adopt.
    std::erase_if(tweens_, [](const auto& p) { return p == nullptr; });
    // Positions have shifted, and Adopt relies on them to find the owner.
    for (size_t i = 0; i < tweens_.size(); ++i) tweens_[i]->topSlot = i;
    // Freed last, when the list and the indexes agree again, since destructors of captured objects
    // may call back into the system.
    dead.clear();
}

// The per-frame pass over the top-level tweens, each on scaled or unscaled time as it asks.
void TweenSystem::OnTweens() {
    const TimeState& time = Engine::Get().time();
    const int64_t frame = time.frameCount;
    const double scaled = time.deltaTime;
    const double unscaled = time.unscaledDeltaTime;
    ++passDepth_;
    // Fixed up front: tweens added by callbacks land behind this point. The list may reallocate
    // then, so each slot is read by position.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::TweenCore* t = tweens_[i].get();
        if (!t || t->killed || t->parent || t->madeFrame == frame) continue;
        // Comes before the playing test, so paused tweens with a dead target are removed too.
        if (t->hasTarget && !t->TargetAlive()) {
            Kill(*t, false, true);
            continue;
        }
        if (!t->playing) continue;
        double dt = (t->ignoreTimeScale ? unscaled : scaled) * static_cast<double>(t->timeScale);
        // With time stopped, a tween that has not started still goes through, so one without a
        // delay can capture its values and fire onStart.
        if (dt <= 0.0 && t->startFired) continue;
        Advance(*t, std::max(0.0, dt));
    }
    --passDepth_;
    Sweep();
}

// ---- handles ------------------------------------------------------------------------------------

detail::TweenCore* TweenHandle::Core() const {
    // Looked up afresh on each call. The result is null for an empty handle, with no engine, after
    // a sweep, and for a killed core still waiting for one.
    if (id_ == 0) return nullptr;
    TweenSystem* sys = Sys();
    detail::TweenCore* c = sys ? sys->Find(id_) : nullptr;
    return c && !c->killed ? c : nullptr;
}

bool TweenHandle::isActive() const {
    return Core() != nullptr;
}
// A nested tween follows its root: pausing the outer sequence makes this false for the children. A
// tween waiting out its delay counts as playing.
bool TweenHandle::isPlaying() const {
    auto* c = Core();
    if (!c) return false;
    auto* root = Root(*c);
    return root->playing && !c->complete;
}
// False once a finished tween has been killed automatically, so waiting code has to test isActive
// as well.
bool TweenHandle::isComplete() const {
    auto* c = Core();
    return c && c->complete;
}
bool TweenHandle::isBackwards() const {
    auto* c = Core();
    return c && c->backwards;
}
bool TweenHandle::isInitialized() const {
    auto* c = Core();
    return c && c->startFired;
}
float TweenHandle::Duration(bool includeLoops) const {
    auto* c = Core();
    if (!c) return 0.0f;
    if (!includeLoops) return static_cast<float>(c->duration);
    // Endless loops have no total and report -1.
    return c->loops < 0 ? -1.0f : static_cast<float>(c->FullDuration());
}
float TweenHandle::Elapsed(bool includeLoops) const {
    auto* c = Core();
    if (!c) return 0.0f;
    // Without loops this is the time within the current loop; at the very end it is the full
    // duration and not 0.
    return static_cast<float>(includeLoops ? c->elapsed : c->Split(c->elapsed).first);
}
int TweenHandle::CompletedLoops() const {
    auto* c = Core();
    return c ? c->completedLoops : 0;
}
int TweenHandle::Loops() const {
    auto* c = Core();
    return c ? c->loops : 0;
}
float TweenHandle::Delay() const {
    auto* c = Core();
    return c ? c->delay : 0.0f;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* c = Core()) {
        // Curve without a stored curve falls back to the default ease.
        c->ease = ease == Ease::Curve && !c->curve ? Ease::Unset : ease;
        if (ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack)
            c->overshoot = kDefaultOvershoot;
        // Back and elastic eases share the overshoot field with different meanings, so choosing a
        // family resets it: 1.70158 for back, amplitude 1 for elastic.
        if (ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic) {
            c->overshoot = 1.0f;
            c->period = 0.0f;
        }
    }
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (auto* c = Core()) {
        c->ease = ease;
        c->overshoot = overshootOrAmplitude;
        c->period = period;
    }
    return *this;
}
TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
    if (auto* c = Core()) {
        c->curve = curve;
        c->ease = Ease::Curve;
    }
    return *this;
}
// The sequence builders fold the delay into the item's position, so set it before the tween is
// added to one.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* c = Core()) c->delay = std::max(0.0f, seconds);
    return *this;
}
// A negative count means endless and 0 becomes 1. A sequence reads the child's full length when it
// is added, so loops have to be set before that.
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto* c = Core()) {
        if (c->parent && loops < 0) {
            Log::Warning("Infinite loops are not allowed inside a sequence; the tween loops once");
            loops = 1;
        }
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (auto* c = Core()) c->relative = relative;
    return *this;
}
TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
    if (auto* c = Core(); c && !c->isSequence()) c->speedBased = speedBased;
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool ignoreTimeScale) {
    if (auto* c = Core()) c->ignoreTimeScale = ignoreTimeScale;
    return *this;
}
// Goes through the system so that the target index follows the change.
TweenHandle& TweenHandle::SetTarget(const Object* target) {
    if (auto* c = Core()) TweenSystem::Get().SetTarget(*c, target);
    return *this;
}
TweenHandle& TweenHandle::SetId(std::string id) {
    if (auto* c = Core()) c->tweenId = std::move(id);
    return *this;
}
TweenHandle& TweenHandle::SetId(int id) {
    if (auto* c = Core()) c->tweenId = id;
    return *this;
}
TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (auto* c = Core()) c->autoKill = autoKill;
    return *this;
}
TweenHandle& TweenHandle::SetTimeScale(float scale) {
    if (auto* c = Core()) c->timeScale = std::max(0.0f, scale);
    return *this;
}
// Has to be called before the tween starts. MakeFrom may throw, and the tween is then killed
// without onKill.
TweenHandle& TweenHandle::From(bool relative) {
    auto* c = Core();
    if (!c || c->isSequence() || c->startFired) return *this;
    try {
        c->MakeFrom(relative);
    } catch (const std::exception& e) {
        Log::Error(e.what(), c->target.Get());
        TweenSystem::Get().Kill(*c, false, true);
    }
    return *this;
}

// Each setter replaces the earlier callback, so the last one set wins.
#define ENGINE_TWEEN_CALLBACK(Name, field)              \
    TweenHandle& TweenHandle::Name(TweenCallback fn) {  \
        if (auto* c = Core()) c->field = std::move(fn); \
        return *this;                                   \
    }
ENGINE_TWEEN_CALLBACK(OnStart, onStart)
ENGINE_TWEEN_CALLBACK(OnPlay, onPlay)
ENGINE_TWEEN_CALLBACK(OnPause, onPause)
ENGINE_TWEEN_CALLBACK(OnUpdate, onUpdate)
ENGINE_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
ENGINE_TWEEN_CALLBACK(OnComplete, onComplete)
ENGINE_TWEEN_CALLBACK(OnKill, onKill)
ENGINE_TWEEN_CALLBACK(OnRewind, onRewind)
#undef ENGINE_TWEEN_CALLBACK

void TweenHandle::Play() {
    auto* c = Core();
    // A nested tween cannot be played or paused alone, because its sequence drives it.
    if (!c || c->parent || c->playing) return;
    // At its end a tween has nothing left to play forwards; it takes Restart or PlayBackwards.
    if (c->complete && !c->backwards) return;
    c->playing = true;
    TweenSystem::Get().Call(*c, c->onPlay);
}
void TweenHandle::Pause() {
    auto* c = Core();
    if (!c || c->parent || !c->playing) return;
    // Changed before the callback, so onPause sees a paused tween and may resume it.
    c->playing = false;
    TweenSystem::Get().Call(*c, c->onPause);
}
void TweenHandle::TogglePause() {
    auto* c = Core();
    if (!c) return;
    if (c->playing)
        Pause();
    else
        Play();
}
void TweenHandle::PlayForward() {
    auto* c = Core();
    if (!c || c->parent) return;
    c->backwards = false;
    if (!c->complete) Play();
}
void TweenHandle::PlayBackwards() {
    auto* c = Core();
    // At 0 there is nothing to go back through.
    if (!c || c->parent || c->elapsed <= 0.0) return;
    c->backwards = true;
    // Cleared so that the tween counts as playing and can complete again later.
    c->complete = false;
    if (!c->playing) {
        c->playing = true;
        TweenSystem::Get().Call(*c, c->onPlay);
    }
}
void TweenHandle::Restart(bool includeDelay) {
    auto* c = Core();
    if (c && !c->parent) TweenSystem::Get().Restart(*c, includeDelay);
}
void TweenHandle::Rewind(bool includeDelay) {
    auto* c = Core();
    if (c && !c->parent) TweenSystem::Get().Rewind(*c, includeDelay);
}
void TweenHandle::Complete() {
    auto* c = Core();
    if (c && !c->parent) TweenSystem::Get().Complete(*c);
}
void TweenHandle::Kill(bool complete) {
    auto* c = Core();
    if (c && !c->parent) TweenSystem::Get().Kill(*c, complete);
}
// Jumps to a time, with negative ones taken as 0. The delay counts as spent; onStart, step and
// complete callbacks can fire, but onUpdate does not.
void TweenHandle::Goto(float seconds, bool andPlay) {
    auto* c = Core();
    if (!c || c->parent) return;
    auto& sys = TweenSystem::Get();
    c->delayElapsed = c->delay;
    sys.Move(*c, std::max(0.0, static_cast<double>(seconds)), false, false);
    // Looked up again because the move may have killed the tween.
    if (auto* live = Core()) live->playing = andPlay && !live->complete;
}

// The wait holds the id and not this handle, which may be gone by then. A kill ends the wait too,
// which covers tweens removed on completion.
WaitUntil TweenHandle::WaitForCompletion() const {
    uint64_t id = id_;
    return WaitUntil{[id] {
        TweenHandle h(id);
        return !h.isActive() || h.isComplete();
    }};
}

WaitUntil TweenHandle::WaitForKill() const {
    uint64_t id = id_;
    return WaitUntil{[id] { return !TweenHandle(id).isActive(); }};
}

// ---- sequences ----------------------------------------------------------------------------------

namespace {
detail::SequenceCore* SeqOf(const TweenHandle& h) {
    TweenSystem* sys = Sys();
    auto* c = sys ? sys->Find(h.id()) : nullptr;
    if (!c || c->killed) return nullptr;
    return dynamic_cast<detail::SequenceCore*>(c);
}
detail::TweenCore* CoreOf(const TweenHandle& h) {
    TweenSystem* sys = Sys();
    auto* c = sys ? sys->Find(h.id()) : nullptr;
    return c && !c->killed ? c : nullptr;
}
// Moves all existing items later, together with the join point and the end, so their spacing is
// kept.
void Shift(detail::SequenceCore& s, double by) {
    for (auto& it : s.items) it.at += by;
    s.lastAppendAt += by;
    s.duration += by;
}
// Guards intervals and callbacks. Tweens go through Adopt, which makes the same check.
bool Open(detail::SequenceCore& s) {
    if (s.locked) {
        Log::Warning("A sequence can only be built before it starts");
        return false;
    }
    return true;
}
}  // namespace

SequenceHandle& SequenceHandle::Append(const TweenHandle& t) {
    auto* s = SeqOf(*this);
    auto* c = CoreOf(t);
    if (!s || !c || !TweenSystem::Get().Adopt(*s, *c)) return *this;
    double at = s->duration + static_cast<double>(c->delay);
    c->delay = 0.0f;
    s->items.push_back({at, c, {}});
    s->lastAppendAt = at;
    s->duration = std::max(s->duration, at + c->FullDuration());
    return *this;
}

// Starts beside the last placed tween, whose position includes that tween's delay. The join point
// does not move, so several joins line up; the sequence grows if the new tween runs longer.
SequenceHandle& SequenceHandle::Join(const TweenHandle& t) {
    auto* s = SeqOf(*this);
    auto* c = CoreOf(t);
    if (!s || !c || !TweenSystem::Get().Adopt(*s, *c)) return *this;
    double at = s->lastAppendAt + static_cast<double>(c->delay);
    c->delay = 0.0f;
    s->items.push_back({at, c, {}});
    s->duration = std::max(s->duration, at + c->FullDuration());
    return *this;
}

SequenceHandle& SequenceHandle::Prepend(const TweenHandle& t) {
    auto* s = SeqOf(*this);
    auto* c = CoreOf(t);
    if (!s || !c || !TweenSystem::Get().Adopt(*s, *c)) return *this;
    // Taken before the delay is cleared, as the room needed includes it.
    double span = static_cast<double>(c->delay) + c->FullDuration();
    double at = static_cast<double>(c->delay);
    c->delay = 0.0f;
    // Shifts before inserting, or the new item would be pushed back as well.
    Shift(*s, span);
    s->items.insert(s->items.begin(), {at, c, {}});
    s->lastAppendAt = at;
    return *this;
}

// Places a tween at a set time without moving other items, so overlaps are possible. A following
// Join lines up with it.
SequenceHandle& SequenceHandle::Insert(float atSeconds, const TweenHandle& t) {
    auto* s = SeqOf(*this);
    auto* c = CoreOf(t);
    if (!s || !c || !TweenSystem::Get().Adopt(*s, *c)) return *this;
    double at = std::max(0.0, static_cast<double>(atSeconds)) + static_cast<double>(c->delay);
    c->delay = 0.0f;
    s->items.push_back({at, c, {}});
    s->lastAppendAt = at;
    s->duration = std::max(s->duration, at + c->FullDuration());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    auto* s = SeqOf(*this);
    if (!s || !Open(*s)) return *this;
    // The join point is the start of the gap: after an interval of 1 on a 2 s sequence, a Join
    // starts at 2 and an Append at 3.
    s->lastAppendAt = s->duration;
    s->duration += std::max(0.0, static_cast<double>(seconds));
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    auto* s = SeqOf(*this);
    if (!s || !Open(*s)) return *this;
    Shift(*s, std::max(0.0, static_cast<double>(seconds)));
    return *this;
}

// Takes no time and leaves the join point alone, so a Join afterwards still lines up with the
// previous tween.
SequenceHandle& SequenceHandle::AppendCallback(TweenCallback fn) {
    auto* s = SeqOf(*this);
    if (!s || !Open(*s)) return *this;
    s->items.push_back({s->duration, nullptr, std::move(fn)});
    return *this;
}

// Sits first in the list at 0, so it runs ahead of other items at 0 and shifts none of them.
SequenceHandle& SequenceHandle::PrependCallback(TweenCallback fn) {
    auto* s = SeqOf(*this);
    if (!s || !Open(*s)) return *this;
    s->items.insert(s->items.begin(), {0.0, nullptr, std::move(fn)});
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atSeconds, TweenCallback fn) {
    auto* s = SeqOf(*this);
    if (!s || !Open(*s)) return *this;
    double at = std::max(0.0, static_cast<double>(atSeconds));
    s->items.push_back({at, nullptr, std::move(fn)});
    // Extends the sequence so that a callback beyond its end is reached.
    s->duration = std::max(s->duration, at);
    return *this;
}

// ---- entry points -------------------------------------------------------------------------------

namespace tween {

TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return Progress(duration, [from, to, onValue = std::move(onValue)](float p, int) {
        if (!onValue) return;
        // Returns the exact end values, which the blend could miss through rounding.
        onValue(p == 1.0f ? to : (p == 0.0f ? from : from + (to - from) * p));
    });
}

TweenHandle Progress(float duration, std::function<void(float, int)> apply, std::function<void()> capture) {
    auto core = std::make_unique<detail::ProgressTweener>();
    core->apply = std::move(apply);
    core->capture = std::move(capture);
    return detail::Register(std::move(core), duration);
}

SequenceHandle Sequence() {
    auto core = std::make_unique<detail::SequenceCore>();
    // Unset would fall back to OutQuad and bend the timing of all the children.
    core->ease = Ease::Linear;
    return SequenceHandle(detail::Register(std::move(core), 0.0).id());
}

// The wait is the tween's duration and not its delay, with fn as onComplete. Killing it with
// complete set therefore runs fn early.
TweenHandle DelayedCall(float seconds, TweenCallback fn, bool ignoreTimeScale) {
    auto core = std::make_unique<detail::ProgressTweener>();
    core->ease = Ease::Linear;
    core->ignoreTimeScale = ignoreTimeScale;
    core->onComplete = std::move(fn);
    return detail::Register(std::move(core), std::max(0.0f, seconds));
}

// A null target matches nothing and gives 0. The other target functions share this through
// TopLevelOf.
int Kill(const Object* target, bool complete) {
    return ForEachTopOf(target, [&](TweenSystem& s, detail::TweenCore& t) { s.Kill(t, complete); });
}
int KillById(std::string_view id, bool complete) {
    return ForEachTop([&](const detail::TweenCore& t) { return MatchesId(t, id); },
                      [&](TweenSystem& s, detail::TweenCore& t) { s.Kill(t, complete); });
}
int KillById(int id, bool complete) {
    return ForEachTop([&](const detail::TweenCore& t) { return MatchesId(t, id); },
                      [&](TweenSystem& s, detail::TweenCore& t) { s.Kill(t, complete); });
}
// Spares tweens whose target is kept across scene loads; KillAllEverywhere ends those too.
int KillAll(bool complete) {
    return ForEachTop([](const detail::TweenCore& t) { return !IsKept(t); },
                      [&](TweenSystem& s, detail::TweenCore& t) { s.Kill(t, complete); });
}
int KillAllEverywhere(bool complete) {
    return ForEachTop([](const detail::TweenCore&) { return true; },
                      [&](TweenSystem& s, detail::TweenCore& t) { s.Kill(t, complete); });
}

namespace {
// Calls through a handle, so the handle's own checks apply. The count is of tweens matched,
// including those on which the call changed nothing.
template <class Pred>
int Control(Pred pred, void (TweenHandle::*fn)()) {
    return ForEachTop(pred, [&](TweenSystem&, detail::TweenCore& t) { (TweenHandle(t.id).*fn)(); });
}
// Restart takes a parameter, so its address does not fit the pointer type Control expects; this
// wrapper uses the default.
void DoRestart(TweenHandle& h) {
    h.Restart();
}
void DoRewind(TweenHandle& h) {
    h.Rewind();
}
template <class Pred>
int ControlWith(Pred pred, void (*fn)(TweenHandle&)) {
    return ForEachTop(pred, [&](TweenSystem&, detail::TweenCore& t) {
        TweenHandle h(t.id);
        fn(h);
    });
}
// A target's tweens through the index: each control call stands for a predicate.
struct ByTarget {
    const Object* target;
};
// Overload resolution prefers this to the template for a ByTarget, which sends the call through
// the index instead of a scan of all tweens.
int Control(ByTarget by, void (TweenHandle::*fn)()) {
    return ForEachTopOf(by.target, [&](TweenSystem&, detail::TweenCore& t) { (TweenHandle(t.id).*fn)(); });
}
int ControlWith(ByTarget by, void (*fn)(TweenHandle&)) {
    return ForEachTopOf(by.target, [&](TweenSystem&, detail::TweenCore& t) {
        TweenHandle h(t.id);
        fn(h);
    });
}
// Holds a view of the text, so the predicate must not outlive the call that receives the id.
auto ById(std::string_view id) {
    return [id](const detail::TweenCore& t) { return MatchesId(t, id); };
}
auto Any() {
    return [](const detail::TweenCore&) { return true; };
}
}  // namespace

int Pause(const Object* target) {
    return Control(ByTarget{target}, &TweenHandle::Pause);
}
int Play(const Object* target) {
    return Control(ByTarget{target}, &TweenHandle::Play);
}
int Restart(const Object* target) {
    return ControlWith(ByTarget{target}, &DoRestart);
}
int Rewind(const Object* target) {
    return ControlWith(ByTarget{target}, &DoRewind);
}
int Complete(const Object* target) {
    return Control(ByTarget{target}, &TweenHandle::Complete);
}
int PauseById(std::string_view id) {
    return Control(ById(id), &TweenHandle::Pause);
}
int PlayById(std::string_view id) {
    return Control(ById(id), &TweenHandle::Play);
}
int RestartById(std::string_view id) {
    return ControlWith(ById(id), &DoRestart);
}
int RewindById(std::string_view id) {
    return ControlWith(ById(id), &DoRewind);
}
int CompleteById(std::string_view id) {
    return Control(ById(id), &TweenHandle::Complete);
}
int PauseAll() {
    return Control(Any(), &TweenHandle::Pause);
}
int PlayAll() {
    return Control(Any(), &TweenHandle::Play);
}

// Paused tweens count unless onlyPlaying is set, and nested ones are not considered.
bool IsTweening(const Object* target, bool onlyPlaying) {
    TweenSystem* sys = Sys();
    if (!sys) return false;
    for (auto* t : sys->TopLevelOf(target)) {
        if (!t->killed && MatchesTarget(*t, target) && (!onlyPlaying || t->playing)) return true;
    }
    return false;
}

bool IsTweeningId(std::string_view id, bool onlyPlaying) {
    TweenSystem* sys = Sys();
    if (!sys) return false;
    for (auto* t : sys->TopLevel()) {
        if (!t->killed && MatchesId(*t, id) && (!onlyPlaying || t->playing)) return true;
    }
    return false;
}

std::vector<TweenHandle> TweensOf(const Object* target) {
    std::vector<TweenHandle> out;
    ForEachTopOf(target, [&](TweenSystem&, detail::TweenCore& t) { out.emplace_back(t.id); });
    return out;
}

std::vector<TweenHandle> TweensById(std::string_view id) {
    std::vector<TweenHandle> out;
    ForEachTop(ById(id), [&](TweenSystem&, detail::TweenCore& t) { out.emplace_back(t.id); });
    return out;
}

// A sequence counts as one however many tweens it holds, and paused tweens are included.
int TotalActive() {
    return ForEachTop(Any(), [](TweenSystem&, detail::TweenCore&) {});
}

int TotalPlaying() {
    return ForEachTop([](const detail::TweenCore& t) { return t.playing; },
                      [](TweenSystem&, detail::TweenCore&) {});
}

}  // namespace tween
}  // namespace engine
