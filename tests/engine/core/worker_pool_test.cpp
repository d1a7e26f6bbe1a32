// Worker threads: jobs run off the main thread, a failing job is logged, shutdown waits for all.
#include "engine/core/worker_pool.h"

#include <atomic>
#include <stdexcept>
#include <thread>

#include "tests/support/engine_fixture.h"

namespace {

using engine::WorkerPool;
using testing_support::EngineTest;

TEST_F(EngineTest, WorkerJobsRunOffTheMainThreadAndAFailureIsLogged) {
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    // Three jobs for each allowed thread, so the pool gets more work than it may have threads.
    for (int i = 0; i < 3 * WorkerPool::kMaxThreads; ++i) {
        WorkerPool::Run([&] {
            if (std::this_thread::get_id() != mainThread) ++offMain;
        });
    }
    // An exception that left a thread's function would end the process, so the pool has to catch
    // it.
    WorkerPool::Run([] { throw std::runtime_error("no data"); });
    ASSERT_TRUE(WorkerPool::WaitIdle(10));
    EXPECT_EQ(offMain.load(), 3 * WorkerPool::kMaxThreads);
    // Only an upper limit is checked, since quick jobs may need fewer threads.
    EXPECT_LE(WorkerPool::threadCount(), WorkerPool::kMaxThreads);
    EXPECT_EQ(log.Count("A worker job failed: no data"), 1);
}

TEST_F(EngineTest, EngineShutdownWaitsForQueuedJobsAndThePoolStartsAgain) {
    std::atomic<int> done{0};
    for (int i = 0; i < 20; ++i) WorkerPool::Run([&] { ++done; });
    // There is no WaitIdle before this, so the count of 20 depends on Shutdown itself finishing
    // the queue.
    engine::Engine::Shutdown();
    EXPECT_EQ(done.load(), 20);
    EXPECT_EQ(WorkerPool::threadCount(), 0);
    EXPECT_EQ(WorkerPool::pending(), 0);
    engine::Engine::Init();
    WorkerPool::Run([&] { ++done; });
    ASSERT_TRUE(WorkerPool::WaitIdle(10));
    EXPECT_EQ(done.load(), 21);
}

}  // namespace
