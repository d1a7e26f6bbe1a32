// The tweening library: values driven over time through a getter and a setter, sequences of
// tweens, and delayed calls. Shortcuts are in tween_shortcuts.h (transforms) and tween_modules.h
// (UI, rendering, 2D bodies, audio); tweens.h includes everything.
//
//     float alpha = 0;
//     engine::tween::To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.5f)
//         .SetEase(engine::Ease::InOutSine)
//         .SetTarget(this)                          // killed silently when this component dies
//         .OnComplete([] { ... });
//
//     auto seq = engine::tween::Sequence();
//     seq.Append(engine::tween::Move(t, {1, 0, 0}, 1)).Join(engine::tween::Scale(t, 2,
//     1)).AppendInterval(0.5f);
//
//     engine::tween::DelayedCall(0.1f, [] { ... });   // real time by default
//
// Rules:
// - Tweens run in the frame's tween phase, in creation order, on game time (or real time with
//   SetUpdate(true)). A tween made during a frame first moves on the next frame, so a 0 s delayed
//   call fires on the next frame. Start values are read when the tween starts (after its delay).
// - A tween with a target (SetTarget; every shortcut sets one) is killed silently, without
//   callbacks, once the target is destroyed or its destroy is pending.
// - The default ease is OutQuad; sequences default to Linear.
// - The end value is reached exactly: at the end of a tween the setter receives the end value
//   itself, whatever the ease.
// - KillAll() removes every tween except those whose target lies among the objects kept across
//   scene loads; KillAllEverywhere() removes those too. KillById scopes by id.
// - A tween inside a sequence is driven by the sequence only: its own delay becomes its offset,
//   infinite loops are refused, and target, id and update settings are the sequence's.
// - Exceptions from setters and callbacks are logged and kill the tween.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

using TweenCallback = std::function<void()>;

namespace detail {
struct TweenCore;
}

// A handle to a tween or sequence. Safe to keep and call after the tween is gone: every call is
// then ignored and the queries answer false/0.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }

    // Not killed (a completed tween with auto-kill off stays active).
    bool isActive() const;
    bool isPlaying() const;
    bool isComplete() const;
    bool isBackwards() const;
    bool isInitialized() const;  // started: start values read, delay over
    explicit operator bool() const { return isActive(); }
    // One loop, or every loop (infinite: -1).
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;

    // ---- set-up (chainable) ----
    TweenHandle& SetEase(Ease ease);
    // Back eases: overshoot; elastic eases: amplitude and period.
    TweenHandle& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    TweenHandle& SetEase(const AnimationCurve& curve);
    TweenHandle& SetDelay(float seconds);
    // -1 loops forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    // The duration given at creation is a speed (units per second, degrees per second for angles).
    TweenHandle& SetSpeedBased(bool speedBased = true);
    TweenHandle& SetUpdate(bool ignoreTimeScale);
    TweenHandle& SetTarget(const Object* target);
    TweenHandle& SetId(std::string id);
    TweenHandle& SetId(int id);
    TweenHandle& SetAutoKill(bool autoKill);
    TweenHandle& SetTimeScale(float scale);
    // Plays from the given end value to the current one (applied at once). With `relative`, the
    // end value is an offset from the current one.
    TweenHandle& From(bool relative = false);

    TweenHandle& OnStart(TweenCallback fn);  // once, when it first starts after its delay
    TweenHandle& OnPlay(TweenCallback fn);
    TweenHandle& OnPause(TweenCallback fn);
    TweenHandle& OnUpdate(TweenCallback fn);
    TweenHandle& OnStepComplete(TweenCallback fn);  // every completed loop
    TweenHandle& OnComplete(TweenCallback fn);
    TweenHandle& OnKill(TweenCallback fn);
    TweenHandle& OnRewind(TweenCallback fn);

    // ---- control ----
    void Play();
    void Pause();
    void TogglePause();
    void PlayForward();
    void PlayBackwards();
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true);
    // Jumps to the end (ignored for infinite loops), firing completion.
    void Complete();
    void Kill(bool complete = false);
    // Moves to `seconds` (loops included) without callbacks but the step and completion ones.
    void Goto(float seconds, bool andPlay = false);

    // For routines: co_await handle.WaitForCompletion();
    WaitUntil WaitForCompletion() const;
    WaitUntil WaitForKill() const;

    bool operator==(const TweenHandle& o) const { return id_ == o.id_; }

  protected:
    detail::TweenCore* Core() const;
    uint64_t id_ = 0;
};

class SequenceHandle : public TweenHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(uint64_t id) : TweenHandle(id) {}

    // At the end of the sequence.
    SequenceHandle& Append(const TweenHandle& t);
    // At the start of the last appended (or joined) element.
    SequenceHandle& Join(const TweenHandle& t);
    // At the start, moving everything else later.
    SequenceHandle& Prepend(const TweenHandle& t);
    SequenceHandle& Insert(float atSeconds, const TweenHandle& t);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(TweenCallback fn);
    SequenceHandle& PrependCallback(TweenCallback fn);
    SequenceHandle& InsertCallback(float atSeconds, TweenCallback fn);
};

// ---- value types ------------------------------------------------------------------------------

template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
    static float Distance(float a, float b) { return std::fabs(b - a); }
};
template <>
struct TweenValue<double> {
    static double Lerp(double a, double b, float t) { return a + (b - a) * static_cast<double>(t); }
    static double Add(double a, double b) { return a + b; }
    static double Sub(double a, double b) { return a - b; }
    static float Distance(double a, double b) { return static_cast<float>(std::fabs(b - a)); }
};
template <>
struct TweenValue<int> {
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static float Distance(int a, int b) { return static_cast<float>(std::abs(b - a)); }
};
template <>
struct TweenValue<Vec2> {
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
    static Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
    static float Distance(Vec2 a, Vec2 b) { return (b - a).Magnitude(); }
};
template <>
struct TweenValue<Vec3> {
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
    static Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
    static float Distance(Vec3 a, Vec3 b) { return (b - a).Magnitude(); }
};
template <>
struct TweenValue<Vec4> {
    static Vec4 Lerp(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }
    static Vec4 Add(Vec4 a, Vec4 b) { return a + b; }
    static Vec4 Sub(Vec4 a, Vec4 b) { return a - b; }
    static float Distance(Vec4 a, Vec4 b) { return std::sqrt(Vec4::Dot(b - a, b - a)); }
};
template <>
struct TweenValue<Color> {
    static Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }
    static Color Add(Color a, Color b) { return a + b; }
    static Color Sub(Color a, Color b) { return a - b; }
    static float Distance(Color a, Color b) {
        Color d = b - a;
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    }
};
// Rotations take the shortest way; relative means "then rotate by"; incremental loops restart.
template <>
struct TweenValue<Quat> {
    static Quat Lerp(Quat a, Quat b, float t);
    static Quat Add(Quat a, Quat b) { return (a * b).Normalized(); }
    static Quat Sub(Quat a, Quat b) { return (Quat::Inverse(b) * a).Normalized(); }
    static float Distance(Quat a, Quat b) { return Quat::Angle(a, b); }
    static constexpr bool kNoIncrement = true;
};

namespace detail {

using TweenId = std::variant<std::monostate, int, std::string>;

struct TweenCore {
    virtual ~TweenCore() = default;

    uint64_t id = 0;
    struct SequenceCore* parent = nullptr;

    // set-up
    float delay = 0.0f;
    double duration = 0.0;  // one loop
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
    std::optional<AnimationCurve> curve;
    bool relative = false;
    bool speedBased = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    float timeScale = 1.0f;
    Ref<Object> target;
    bool hasTarget = false;
    // Set with the target: what it is (so the per-frame check needs no casts) and the object it
    // belongs to (the system's index by target).
    enum class TargetKind : uint8_t { Other, Object, Component } targetKind = TargetKind::Other;
    uint64_t targetKey = 0;
    size_t topSlot = 0;  // its place among the top-level tweens while it is one
    TweenId tweenId;

    TweenCallback onStart, onPlay, onPause, onUpdate, onStepComplete, onComplete, onKill, onRewind;

    // state
    bool playing = true;
    bool killed = false;
    bool backwards = false;
    bool valuesReady = false;  // start values read
    bool startFired = false;
    bool complete = false;
    double delayElapsed = 0.0;
    double elapsed = 0.0;  // loops included
    int completedLoops = 0;
    int64_t madeFrame = 0;
    bool locked = false;  // started or nested: the sequence set-up is closed

    double FullDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
    }
    float EasedProgress(double local) const;
    bool TargetAlive() const;

    // Reads start values; speed-based tweens fix their duration here.
    virtual void Capture() {}
    // Applies the value at `local` seconds into loop `loopIndex`.
    virtual void Apply(double local, int loopIndex) = 0;
    // Applies the value for a jump from `fromElapsed` (sequences walk their children).
    virtual void ApplyMove(double /*fromElapsed*/, double toElapsed, bool /*silent*/) {
        auto [local, idx] = Split(toElapsed);
        Apply(local, idx);
    }
    virtual bool isSequence() const { return false; }
    virtual void MakeFrom(bool /*relative*/) {}

    std::pair<double, int> Split(double e) const;
};

template <class T>
struct ValueTweener final : TweenCore {
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end{};
    T endSetting{};
    bool fromSet = false;

    void Capture() override {
        if (fromSet) return;
        start = getter();
        end = relative ? TweenValue<T>::Add(start, endSetting) : endSetting;
        if (speedBased) {
            float speed = static_cast<float>(duration);
            duration = speed > 0.0f ? static_cast<double>(TweenValue<T>::Distance(start, end) / speed) : 0.0;
        }
    }
    void MakeFrom(bool rel) override {
        T current = getter();
        start = rel ? TweenValue<T>::Add(current, endSetting) : endSetting;
        end = current;
        fromSet = true;
        valuesReady = true;
        if (speedBased) {
            float speed = static_cast<float>(duration);
            duration = speed > 0.0f ? static_cast<double>(TweenValue<T>::Distance(start, end) / speed) : 0.0;
        }
        setter(start);
    }
    void Apply(double local, int loopIndex) override {
        float p = EasedProgress(local);
        bool yoyoBack = loopType == LoopType::Yoyo && (loopIndex & 1);
        if (yoyoBack) p = EasedProgress(duration - local);
        T a = start;
        T b = end;
        if constexpr (!requires { TweenValue<T>::kNoIncrement; }) {
            if (loopType == LoopType::Incremental && loopIndex > 0) {
                T change = TweenValue<T>::Sub(end, start);
                for (int i = 0; i < loopIndex; ++i) {
                    a = TweenValue<T>::Add(a, change);
                    b = TweenValue<T>::Add(b, change);
                }
            }
        }
        // Exact end points, whatever rounding the ease and the lerp do.
        if (p == 1.0f)
            setter(b);
        else if (p == 0.0f)
            setter(a);
        else
            setter(TweenValue<T>::Lerp(a, b, p));
    }
};

// A tween that hands its eased progress (0..1, yoyo applied) to a function.
struct ProgressTweener final : TweenCore {
    std::function<void()> capture;
    std::function<void(float progress, int loopIndex)> apply;
    void Capture() override {
        if (capture) capture();
    }
    void Apply(double local, int loopIndex) override;
};

struct SequenceCore final : TweenCore {
    struct Item {
        double at = 0.0;
        TweenCore* tween = nullptr;
        TweenCallback callback;
    };
    std::vector<Item> items;
    std::vector<std::unique_ptr<TweenCore>> children;
    double lastAppendAt = 0.0;
    double seqPos = 0.0;  // eased position within the current loop, in sequence seconds
    bool walked = false;

    bool isSequence() const override { return true; }
    void Apply(double local, int loopIndex) override;
    void ApplyMove(double fromElapsed, double toElapsed, bool silent) override;
    void Walk(double from, double to, bool includeStart, bool silent);
    double SeqTime(double local, int loopIndex) const;
};

TweenHandle Register(std::unique_ptr<TweenCore> core, double duration);

}  // namespace detail

// ---- the system -------------------------------------------------------------------------------

class TweenSystem : public System {
  public:
    TweenSystem();
    ~TweenSystem() override;
    static TweenSystem& Get() { return Engine::Get().GetSystem<TweenSystem>(); }

    void OnTweens() override;

    detail::TweenCore* Find(uint64_t id) const;
    TweenHandle Add(std::unique_ptr<detail::TweenCore> core);
    // Moves a fresh top-level tween under a sequence; false (logged) when it cannot be nested.
    bool Adopt(detail::SequenceCore& seq, detail::TweenCore& child);

    // Drives a top-level tween by dt (ignoring its play state): delay, then the playhead.
    void Advance(detail::TweenCore& t, double dt);
    // Moves the playhead to `e` (loops included, clamped), applies the value and fires update,
    // step-complete and complete callbacks unless `silent`. Top-level tweens auto-kill there.
    void Move(detail::TweenCore& t, double e, bool fireUpdate, bool silent);
    // Reads the start values and fires the start callback, once.
    void Ensure(detail::TweenCore& t, bool silent);
    void Restart(detail::TweenCore& t, bool includeDelay);
    void Rewind(detail::TweenCore& t, bool includeDelay);
    void Complete(detail::TweenCore& t);
    void Kill(detail::TweenCore& t, bool complete, bool silent = false);
    // True when the tween's target is destroyed; a top-level tween is then killed silently (a
    // control call can come before the tween phase has noticed).
    bool TargetGone(detail::TweenCore& t);

    // Every live top-level tween.
    std::vector<detail::TweenCore*> TopLevel() const;
    // The live top-level tweens whose target is `target` or, for an object, one of its
    // components, in creation order: what the index by target holds, without a walk of all.
    std::vector<detail::TweenCore*> TopLevelOf(const Object* target) const;
    void SetTarget(detail::TweenCore& t, const Object* target);
    // Runs a callback, logging what escapes it (the tween is then killed); false when it threw.
    bool Call(detail::TweenCore& t, const TweenCallback& fn);
    // Seeds for shakes: the same sequence in every run, apart from the game's random stream.
    uint32_t NextSeed() { return seed_ = seed_ * 1664525u + 1013904223u; }

  private:
    void Sweep();
    void Forget(detail::TweenCore& t);
    std::vector<std::unique_ptr<detail::TweenCore>> tweens_;  // top level, creation order
    std::unordered_map<uint64_t, detail::TweenCore*> byId_;   // every live core, nested ones too
    // Cores with a target, by the key of the object the target belongs to (nested ones too).
    std::unordered_map<uint64_t, std::vector<detail::TweenCore*>> byTarget_;
    int passDepth_ = 0;
    bool dirty_ = false;
    uint32_t seed_ = 0x5EED;
};

// ---- entry points -----------------------------------------------------------------------------

namespace tween {

// A tween from the getter's value (read at start) to `end` over `duration` seconds.
template <class T>
TweenHandle To(std::type_identity_t<std::function<T()>> getter,
               std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    auto core = std::make_unique<detail::ValueTweener<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endSetting = end;
    return detail::Register(std::move(core), duration);
}

// A value from `from` to `to`, handed to `onValue` on every update (a 0..1 progress, for example).
TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue);
// A tween of the eased progress 0..1 only.
TweenHandle Progress(float duration, std::function<void(float progress, int loopIndex)> apply,
                     std::function<void()> capture = {});

SequenceHandle Sequence();

// Calls `fn` after `seconds` (0: on the next frame); real time unless ignoreTimeScale is false.
TweenHandle DelayedCall(float seconds, TweenCallback fn, bool ignoreTimeScale = true);

// Top-level tweens whose target is `target` (for a GameObject, also those of its components).
int Kill(const Object* target, bool complete = false);
template <class T>
int Kill(const Ref<T>& target, bool complete = false) {
    return Kill(static_cast<const Object*>(target.Get()), complete);
}
int KillById(std::string_view id, bool complete = false);
int KillById(int id, bool complete = false);
// Every tween and delayed call except those whose target is kept across scene loads.
int KillAll(bool complete = false);
int KillAllEverywhere(bool complete = false);

int Pause(const Object* target);
int Play(const Object* target);
int Restart(const Object* target);
int Rewind(const Object* target);
int Complete(const Object* target);
int PauseById(std::string_view id);
int PlayById(std::string_view id);
int RestartById(std::string_view id);
int RewindById(std::string_view id);
int CompleteById(std::string_view id);
int PauseAll();
int PlayAll();

bool IsTweening(const Object* target, bool onlyPlaying = false);
bool IsTweeningId(std::string_view id, bool onlyPlaying = false);
std::vector<TweenHandle> TweensOf(const Object* target);
std::vector<TweenHandle> TweensById(std::string_view id);
int TotalActive();
int TotalPlaying();

}  // namespace tween
}  // namespace engine
