// Worker threads for work that must stay off the main loop. Jobs never touch engine objects;
// they hand results back with MainThread::Post or a locked queue of their own.
//
//     engine::WorkerPool::Run([] { auto data = Compute(); engine::MainThread::Post([data] { Use(data); });
//     });
//
// Threads start on demand, up to kMaxThreads; jobs beyond that wait for a free thread in order.
// An exception leaving a job is logged. The pool belongs to the process: Engine::Shutdown waits for
// the jobs handed over so far and joins the threads; the next Run starts them again.
#pragma once

#include <functional>

namespace engine {

class WorkerPool {
  public:
    static constexpr int kMaxThreads = 8;

    static void Run(std::function<void()> job);
    // Blocks until every job handed over so far has finished; false when `seconds` of wall time
    // pass first (tests waiting on real threads).
    static bool WaitIdle(double seconds);
    // Jobs queued or running.
    static int pending();
    static int threadCount();
    // Runs what is queued, then joins every thread.
    static void Shutdown();
};

}  // namespace engine
