// The shared ground of the platform stand-ins (ad networks, analytics, crash reporting,
// attribution, the Android bridge): one engine System per run that owns their state, the record of
// every call made to them, and the threads that raise SDK callbacks.
//
// Simulated services run on the engine's virtual real clock (Time::realtimeSinceStartup): their
// timers are checked at the end of every frame, and what falls due is raised on a worker thread of
// that service, as a real SDK would. By default the frame waits until each callback has returned
// (a thread handoff, not a sleep), so what a callback posts with MainThread::Post is drained at the
// start of the next frame, every run alike. A service setting turns the wait off for free-running
// callbacks.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/core/engine.h"

namespace engine::platform {

// ---- the call record ----

struct RecordedCall {
    std::string service;  // "ads.primary", "ads.secondary", "ads.vendor", "analytics", "crash",
                          // "attribution", "android"
    std::string call;     // the operation, as the SDK names it
    std::string args;     // the arguments as text, ", "-separated
    int64_t frame = 0;
    bool mainThread = true;
};

// Any thread. Dropped (silently) when no engine runs.
void Record(std::string_view service, std::string_view call, std::string args = {});
// In call order; an empty service gives all.
std::vector<RecordedCall> RecordedCalls(std::string_view service = {});
// Calls of a service, or of one operation of it.
int CountCalls(std::string_view service, std::string_view call = {});
void ClearRecordedCalls();

// Settings of every stand-in in one document (the headless runner's entry point):
// {"ads": {<see ads.h>}, "crashReporting": {...}, "attribution": {...}, "android": {...},
//  "analytics": {...}}. Members left out keep their values. False (and a logged error) when the
// text is not a JSON object or a section is malformed; the sections before it are applied.
bool ApplySettingsJson(std::string_view json);

// ---- machinery for the stand-ins ----

// Runs callbacks on a thread of its own, in order. Started on first use.
class CallbackThread {
  public:
    explicit CallbackThread(std::string name) : name_(std::move(name)) {}
    ~CallbackThread() { Stop(); }
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    void Post(std::function<void()> fn);
    // Until every posted callback has returned; false when `seconds` passed first.
    bool WaitIdle(double seconds);
    // Joins the thread; callbacks not yet started are dropped.
    void Stop();
    bool isCurrent() const;
    const std::string& name() const { return name_; }
    // Texts of exceptions that escaped callbacks since the last call.
    std::vector<std::string> TakeErrors();

  private:
    void Run();
    std::string name_;
    std::thread thread_;
    std::thread::id id_;
    std::mutex m_;
    std::condition_variable cv_;
    std::condition_variable idleCv_;
    std::deque<std::function<void()>> queue_;
    uint64_t posted_ = 0;
    uint64_t finished_ = 0;
    bool stop_ = false;
    std::vector<std::string> errors_;
};

// A stand-in's state inside Services.
class ServiceModule {
  public:
    virtual ~ServiceModule() = default;
    // Main thread, every frame before the main-thread queue, with the new real time.
    virtual void OnFrameStart(double /*now*/) {}
    // Main thread, at the end of every frame: fire what fell due.
    virtual void OnEndOfFrame(double /*now*/) {}
    // Before any module is destroyed: stop raising callbacks and join the threads.
    virtual void Shutdown() {}
};

class Services final : public System {
  public:
    Services();
    ~Services() override;

    // Main thread: this run's services, created on first use (nullptr and an error when no engine
    // runs). Other threads: the current ones or nullptr, never created there.
    static Services* Get();

    int Order() const override { return 100; }
    void OnInput() override;
    void OnEndOfFrame() override;

    // The virtual real time of the current frame (any thread).
    double now() const { return now_.load(); }
    int64_t frame() const { return frame_.load(); }

    template <class T>
    T& Module();

    // Raises `fn` on `thread`; with `handoff`, waits until it has returned (main thread only;
    // logs an error when it takes more than a few seconds). Exceptions of earlier callbacks are
    // logged here.
    void Raise(CallbackThread& thread, std::function<void()> fn, bool handoff);

    void AddCall(RecordedCall call);
    std::vector<RecordedCall> Calls(std::string_view service);
    void ClearCalls();

  private:
    std::recursive_mutex modulesMutex_;
    std::vector<std::unique_ptr<ServiceModule>> modules_;
    std::vector<ServiceModule*> startModules_, endModules_;  // per-phase snapshots, reused
    std::vector<ServiceModule*>& Snapshot(std::vector<ServiceModule*>& into);
    std::map<std::type_index, ServiceModule*> byType_;
    std::mutex callsMutex_;
    std::vector<RecordedCall> calls_;
    std::atomic<double> now_{0};
    std::atomic<int64_t> frame_{0};
};

template <class T>
T& Services::Module() {
    std::lock_guard lock(modulesMutex_);
    auto it = byType_.find(std::type_index(typeid(T)));
    if (it != byType_.end()) return static_cast<T&>(*it->second);
    auto m = std::make_unique<T>();
    T& ref = *m;
    byType_[std::type_index(typeid(T))] = m.get();
    modules_.push_back(std::move(m));
    return ref;
}

// Arguments as record text.
std::string ArgsText(std::initializer_list<std::string_view> parts);

}  // namespace engine::platform
