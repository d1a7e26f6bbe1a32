// A dispatcher that lets worker threads hand actions back to the main loop. No game calls it.
//
//     kit::Loom::RunAsync([] {
//         auto result = Compute();                                  // on a worker thread
//         kit::Loom::QueueOnMainThread([result] { Show(result); }); // next frame, main loop
//     });
//
// At most MAX_THREADS actions run at once; a worker asking for more waits for one to end (the main
// thread does not wait). Queued actions run in the Loom's Update: immediate ones first, then the
// delayed ones that fell due (game time).
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/core.h"

namespace kit {

class Loom : public engine::Component {
    ENGINE_COMPONENT(Loom, "Kit.Loom")
  public:
    static constexpr int MAX_THREADS = 8;
    static constexpr const char* kMissing = "Missing Loom GO";

    // The enabled instance: found in the scene, else (on the main thread, while the application
    // plays) made on a new object "Loom". Off the main thread only an existing one is returned.
    static Loom* Current();

    // Any thread. Without an instance: the error kMissing, nothing queued.
    static void QueueOnMainThread(std::function<void()> action) {
        QueueOnMainThread(std::move(action), 0.0f);
    }
    static void QueueOnMainThread(std::function<void()> action, float time);
    // Main thread only: a delayed action on a list of its own.
    static void QueueDelayed(std::function<void()> action, float time);
    // Runs the action on a worker thread.
    static void RunAsync(std::function<void()> action, bool fromMainThread = false);

    static int numThreads() { return numThreads_.load(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct DelayedItem {
        double time = 0;
        std::function<void()> action;
    };
    static void Enqueue(std::function<void()> action, float time, bool mainThreadList);

    // Guards current_ and every instance's lists being reached through it.
    static inline std::mutex currentMutex_;
    static inline Loom* current_ = nullptr;
    static inline std::atomic<int> numThreads_{0};
    // Game time as the main loop last saw it, for workers.
    static inline std::atomic<double> gameTime_{0.0};

    std::mutex actionsMutex_;
    std::vector<std::function<void()>> _actions;
    std::mutex delayedMutex_;
    std::vector<DelayedItem> _delayed;
    // Main thread only.
    std::vector<DelayedItem> _delayedMain;
    // Reused each frame, so an idle frame allocates nothing.
    std::vector<std::function<void()>> running_;
    std::vector<DelayedItem> due_;
};

}  // namespace kit
