/*
 * Drives the simulated services of one run and keeps the record of calls made to them. The
 * engine's input phase refreshes the virtual clock, both frame phases visit the modules, and a
 * module hands its due callbacks to Raise, which posts them to a CallbackThread and may wait for
 * them. Worker threads reach the current Services through an atomic pointer and never create one.
 * Modules and the call record have separate locks.
 */
#include "engine/platform/services.h"

#include <chrono>
#include <exception>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine::platform {

namespace {
// Set by the constructor and cleared by the destructor once the modules have shut down.
std::atomic<Services*> g_current{nullptr};
constexpr double kHandoffSeconds = 5.0;
}  // namespace

// ---- CallbackThread -----------------------------------------------------------------------------

void CallbackThread::Post(std::function<void()> fn) {
    // The thread starts with the first callback. Run needs this same lock before it can take
    // anything from the queue, so id_ is set before any callback can ask isCurrent.
    std::lock_guard lock(m_);
    if (stop_) return;
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { Run(); });
        id_ = thread_.get_id();
    }
    queue_.push_back(std::move(fn));
    ++posted_;
    cv_.notify_one();
}

// Compares counters because an empty queue does not mean idle: a callback being run has already
// left it, with posted_ 1 and finished_ 0. Zero seconds just polls. A stopped thread counts as
// idle, since its dropped callbacks will never be counted as finished.
bool CallbackThread::WaitIdle(double seconds) {
    std::unique_lock lock(m_);
    return idleCv_.wait_for(lock, std::chrono::duration<double>(seconds),
                            [&] { return finished_ == posted_ || stop_; });
}

// A second call returns at once, which the destructor relies on after Shutdown. A callback already
// running is waited for, so this must not be called from the thread itself.
void CallbackThread::Stop() {
    {
        std::lock_guard lock(m_);
        if (stop_) return;
        stop_ = true;
        queue_.clear();
    }
    cv_.notify_all();
    idleCv_.notify_all();
    // Joined without the lock, because Run has to take it again to see stop_ and leave.
    if (thread_.joinable()) thread_.join();
}

bool CallbackThread::isCurrent() const {
    // Before the first Post, id_ is the default id, which matches no running thread.
    return std::this_thread::get_id() == id_;
}

std::vector<std::string> CallbackThread::TakeErrors() {
    std::lock_guard lock(m_);
    return std::exchange(errors_, {});
}

void CallbackThread::Run() {
    std::unique_lock lock(m_);
    while (true) {
        cv_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::function<void()> fn = std::move(queue_.front());
        queue_.pop_front();
        // Unlocked while the callback runs, so it can post further callbacks and other threads are
        // not held up.
        lock.unlock();
        std::string error;
        try {
            fn();
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown exception";
        }
        lock.lock();
        // Stored before the callback counts as finished, so a Raise that was waiting finds the
        // error as soon as it wakes. A callback that throws still counts, or waiters would run
        // into their timeout.
        if (!error.empty()) errors_.push_back(name_ + ": " + error);
        ++finished_;
        idleCv_.notify_all();
    }
}

// ---- Services -----------------------------------------------------------------------------------

Services::Services() {
    // Services may be created in mid-run; without this the clock would read 0 until the next
    // OnInput. Created at 12.0, a check with a delay of 0.2 is due at 12.2 instead of 0.2.
    if (Engine::isRunning()) {
        now_ = Engine::Get().time().realtimeSinceStartup;
        frame_ = Engine::Get().time().frameCount;
    }
    g_current = this;
}

Services::~Services() {
    // Shutdown runs on a copy of the list with the lock released, because a callback being joined
    // may call Module, which takes that lock. g_current is cleared only after the joins, so such
    // callbacks still find their services.
    std::vector<ServiceModule*> modules;
    {
        std::lock_guard lock(modulesMutex_);
        for (auto& m : modules_) modules.push_back(m.get());
    }
    for (ServiceModule* m : modules) m->Shutdown();
    g_current = nullptr;
    std::lock_guard lock(modulesMutex_);
    while (!modules_.empty()) modules_.pop_back();
}

Services* Services::Get() {
    if (Services* s = g_current.load()) return s;
    if (!MainThread::isMainThread()) return nullptr;
    if (!Engine::isRunning()) {
        Log::Error("Platform services: the engine is not running");
        return nullptr;
    }
    return &Engine::Get().GetSystem<Services>();
}

// The modules as of now, into a list kept per phase: modules added meanwhile join the next
// frame, and a steady frame allocates nothing.
std::vector<ServiceModule*>& Services::Snapshot(std::vector<ServiceModule*>& into) {
    into.clear();
    std::lock_guard lock(modulesMutex_);
    // The raw pointers stay valid through the frame, as modules are removed only in the
    // destructor.
    for (auto& m : modules_) into.push_back(m.get());
    return into;
}

void Services::OnInput() {
    now_ = Engine::Get().time().realtimeSinceStartup;
    frame_ = Engine::Get().time().frameCount;
    for (ServiceModule* m : Snapshot(startModules_)) m->OnFrameStart(now_);
}

void Services::OnEndOfFrame() {
    // Uses the time stored by OnInput, so both phases of a frame see the same clock.
    for (ServiceModule* m : Snapshot(endModules_)) m->OnEndOfFrame(now_);
}

// Only the main thread waits; a callback that raises on its own thread would otherwise wait for
// itself. If a callback takes 7 s, its Raise gives up after 5 s and later ones post without
// waiting until the thread is idle again.
void Services::Raise(CallbackThread& thread, std::function<void()> fn, bool handoff) {
    // A callback that overran its handoff earlier is not waited for again until it returns.
    bool wait = handoff && MainThread::isMainThread() && thread.WaitIdle(0);
    thread.Post(std::move(fn));
    if (wait && !thread.WaitIdle(kHandoffSeconds))
        Log::Error("Platform services: a callback on " + thread.name() + " has not returned after " +
                   std::to_string(static_cast<int>(kHandoffSeconds)) + " s; the frame goes on");
    // Without a wait, an error from this callback may stay stored until a later main-thread Raise
    // on the same thread.
    if (MainThread::isMainThread()) {
        for (const std::string& e : thread.TakeErrors()) Log::Error("Platform callback failed: " + e);
    }
}

void Services::AddCall(RecordedCall call) {
    std::lock_guard lock(callsMutex_);
    calls_.push_back(std::move(call));
}

std::vector<RecordedCall> Services::Calls(std::string_view service) {
    std::lock_guard lock(callsMutex_);
    if (service.empty()) return calls_;
    std::vector<RecordedCall> out;
    for (const auto& c : calls_)
        if (c.service == service) out.push_back(c);
    return out;
}

void Services::ClearCalls() {
    std::lock_guard lock(callsMutex_);
    calls_.clear();
}

// ---- the record ---------------------------------------------------------------------------------

void Record(std::string_view service, std::string_view call, std::string args) {
    Services* s = Services::Get();
    if (!s) return;
    RecordedCall c;
    c.service = std::string(service);
    c.call = std::string(call);
    c.args = std::move(args);
    c.mainThread = MainThread::isMainThread();
    // Other threads use the copy of the frame number that OnInput stored, and so do not read the
    // engine's time while the main thread may be changing it.
    c.frame = c.mainThread ? Engine::Get().time().frameCount : s->frame();
    s->AddCall(std::move(c));
}

std::vector<RecordedCall> RecordedCalls(std::string_view service) {
    Services* s = Services::Get();
    return s ? s->Calls(service) : std::vector<RecordedCall>{};
}

int CountCalls(std::string_view service, std::string_view call) {
    int n = 0;
    // Each match adds 1; an empty operation name matches every call of the service.
    for (const auto& c : RecordedCalls(service)) n += call.empty() || c.call == call;
    return n;
}

void ClearRecordedCalls() {
    if (Services* s = Services::Get()) s->ClearCalls();
}

std::string ArgsText(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) {
        if (!out.empty()) out += ", ";
        out += p;
    }
    return out;
}

}  // namespace engine::platform
