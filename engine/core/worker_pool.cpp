/*
 * Runs handed-over jobs on background threads that share one process-wide Pool. Run queues a job
 * and may start a thread; WorkerLoop takes jobs from the front, runs them with the mutex released
 * and signals `idle` after each one. WaitIdle waits on that signal, and Shutdown lets the queue
 * drain before it joins. Queue, counters and thread list are touched only under Pool::mutex.
 */
#include "engine/core/worker_pool.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {
struct Pool {
    std::mutex mutex;
    std::condition_variable work;  // a job arrived or the pool stops
    std::condition_variable idle;  // a job finished
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    int busy = 0;
    int waiting = 0;  // threads blocked on `work`
    bool stopping = false;
};

Pool& P() {
    static Pool p;
    return p;
}

void WorkerLoop() {
    Pool& p = P();
    std::unique_lock lock(p.mutex);
    for (;;) {
        ++p.waiting;
        p.work.wait(lock, [&] { return p.stopping || !p.jobs.empty(); });
        --p.waiting;
        // The wait ends for a job or for a stop, so jobs still queued when Shutdown begins are run
        // before the thread leaves.
        if (p.jobs.empty()) return;  // stopping, nothing left
        std::function<void()> job = std::move(p.jobs.front());
        // The job moves from the queue to `busy` under one lock, so pending counts it exactly
        // once.
        p.jobs.pop_front();
        ++p.busy;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("A worker job failed: ") + e.what());
        } catch (...) {
            Log::Error("A worker job failed");
        }
        // The mutex is not held here, so the destructor of a captured object may itself call Run
        // or pending.
        job = nullptr;  // captured state goes on the worker, before the job counts as done
        lock.lock();
        --p.busy;
        p.idle.notify_all();
    }
}
}  // namespace

void WorkerPool::Run(std::function<void()> job) {
    if (!job) return;
    Pool& p = P();
    std::lock_guard lock(p.mutex);
    p.jobs.push_back(std::move(job));
    if (p.waiting == 0 && static_cast<int>(p.threads.size()) < kMaxThreads)
        p.threads.emplace_back(WorkerLoop);
    p.work.notify_one();
}

bool WorkerPool::WaitIdle(double seconds) {
    Pool& p = P();
    std::unique_lock lock(p.mutex);
    return p.idle.wait_for(lock, std::chrono::duration<double>(seconds),
                           [&] { return p.jobs.empty() && p.busy == 0; });
}

int WorkerPool::pending() {
    Pool& p = P();
    std::lock_guard lock(p.mutex);
    return static_cast<int>(p.jobs.size()) + p.busy;
}

int WorkerPool::threadCount() {
    Pool& p = P();
    std::lock_guard lock(p.mutex);
    return static_cast<int>(p.threads.size());
}

void WorkerPool::Shutdown() {
    Pool& p = P();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(p.mutex);
        p.stopping = true;
        p.work.notify_all();
        threads.swap(p.threads);
    }
    // Joined with the mutex free, since each worker must take it again to finish.
    for (auto& t : threads) t.join();
    std::lock_guard lock(p.mutex);
    p.stopping = false;
}

}  // namespace engine
