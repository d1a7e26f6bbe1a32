// Callback lists of the SDK stand-ins. Unlike engine::Event they are raised on SDK threads, so
// adding, removing and raising are safe from any thread. Handlers must not assume the main
// thread: record what happened and hand it over with engine::MainThread::Post.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::platform {

template <class... Args>
class SdkEvent {
  public:
    using Handler = std::function<void(Args...)>;

    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    // Returns a token for Remove.
    uint64_t Add(Handler h) {
        std::lock_guard lock(m_);
        handlers_.emplace_back(++next_, std::move(h));
        return next_;
    }
    uint64_t operator+=(Handler h) { return Add(std::move(h)); }
    void Remove(uint64_t token) {
        std::lock_guard lock(m_);
        std::erase_if(handlers_, [&](const auto& p) { return p.first == token; });
    }
    void Clear() {
        std::lock_guard lock(m_);
        handlers_.clear();
    }
    size_t Count() const {
        std::lock_guard lock(m_);
        return handlers_.size();
    }
    // Over a snapshot: handlers may add or remove handlers.
    void Raise(Args... args) const {
        std::vector<std::pair<uint64_t, Handler>> snapshot;
        {
            std::lock_guard lock(m_);
            snapshot = handlers_;
        }
        for (auto& [token, h] : snapshot) h(args...);
    }

  private:
    mutable std::mutex m_;
    uint64_t next_ = 0;
    std::vector<std::pair<uint64_t, Handler>> handlers_;
};

}  // namespace engine::platform
