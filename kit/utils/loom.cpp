/*
 * Carries actions between worker threads and the main loop. Enqueue files each action in one of
 * three lists of the current instance, and Update empties what is due. OnEnable and OnDisable
 * decide which instance is current, and RunAsync counts the running workers in a shared atomic.
 */
#include "kit/utils/loom.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <thread>

#include "engine/core/worker_pool.h"

namespace kit {

namespace {
// One failing action must not drop the others taken with it.
void RunLogged(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Loom action failed: ") + e.what());
    }
}
}  // namespace

Loom* Loom::Current() {
    {
        // The lock ends with this block, because AddComponent below runs OnEnable, which takes the
        // same mutex and would deadlock.
        std::lock_guard lock(currentMutex_);
        if (current_ || !engine::MainThread::isMainThread()) return current_;
    }
    if (Loom* found = engine::FindFirstObjectOfType<Loom>()) return found;
    if (!engine::Application::isPlaying()) return nullptr;
    // Wakes and enables inside AddComponent, which makes it current.
    return engine::GameObject::Create("Loom")->AddComponent<Loom>();
}

void Loom::OnEnable() {
    gameTime_.store(engine::Time::timeAsDouble());
    std::lock_guard lock(currentMutex_);
    current_ = this;
}

void Loom::OnDisable() {
    std::lock_guard lock(currentMutex_);
    // Another instance may have become current since; only the current one may clear the pointer.
    if (current_ == this) current_ = nullptr;
}

void Loom::Enqueue(std::function<void()> action, float time, bool mainThreadList) {
    // Held until the action is stored, so OnDisable cannot retire the instance halfway through.
    std::lock_guard lock(currentMutex_);
    if (!current_) {
        engine::Log::Error(kMissing);
        return;
    }
    Loom& loom = *current_;
    if (mainThreadList) {
        loom._delayedMain.push_back(
            {engine::Time::timeAsDouble() + static_cast<double>(time), std::move(action)});
    } else if (time == 0.0f) {
        std::lock_guard listLock(loom.actionsMutex_);
        loom._actions.push_back(std::move(action));
    } else {
        std::lock_guard listLock(loom.delayedMutex_);
        // Uses the time stored by the main loop: with 12.0 stored, a delay of 0.5 falls due at
        // 12.5.
        loom._delayed.push_back({gameTime_.load() + static_cast<double>(time), std::move(action)});
    }
}

void Loom::QueueOnMainThread(std::function<void()> action, float time) {
    Enqueue(std::move(action), time, false);
}

void Loom::QueueDelayed(std::function<void()> action, float time) {
    Enqueue(std::move(action), time, true);
}

void Loom::RunAsync(std::function<void()> action, bool fromMainThread) {
    // Makes sure an instance exists before the worker needs one, as a worker cannot create it.
    if (engine::MainThread::isMainThread()) Current();
    while (!fromMainThread && numThreads_.load() >= MAX_THREADS)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    numThreads_.fetch_add(1);
    engine::WorkerPool::Run([action = std::move(action)] {
        // The destructor gives the slot back even when the action throws; a lost slot would lower
        // the limit for good.
        struct CountDown {
            ~CountDown() { numThreads_.fetch_sub(1); }
        } countDown;
        action();
    });
}

void Loom::Update() {
    const double now = engine::Time::timeAsDouble();
    gameTime_.store(now);

    {
        std::lock_guard lock(actionsMutex_);
        // Swapping keeps the lock short and lets a running action queue another without deadlock;
        // that one waits for the next Update.
        running_.swap(_actions);
    }
    for (auto& a : running_) RunLogged(a);
    running_.clear();

    {
        std::lock_guard lock(delayedMutex_);
        // Due items move to the back in the order they were queued, not by due time.
        auto firstDue = std::stable_partition(_delayed.begin(), _delayed.end(),
                                              [now](const DelayedItem& d) { return d.time > now; });
        std::move(firstDue, _delayed.end(), std::back_inserter(due_));
        _delayed.erase(firstDue, _delayed.end());
    }
    for (auto& d : due_) RunLogged(d.action);
    due_.clear();

    // Walks backwards, so due items run last queued first. Each is removed before it runs, since
    // its action may append to this list; additions land behind the index and wait a frame.
    for (size_t i = _delayedMain.size(); i-- > 0;) {
        if (_delayedMain[i].time > now) continue;
        DelayedItem item = std::move(_delayedMain[i]);
        _delayedMain.erase(_delayedMain.begin() + static_cast<std::ptrdiff_t>(i));
        RunLogged(item.action);
    }
}

}  // namespace kit
