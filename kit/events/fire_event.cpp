/*
 * Queues actions until Invoke runs them in order and sets invoked_; after that Add runs an action
 * at once. cursor_ and resets_ let actions add, remove or reset during the pass.
 */
#include "kit/events/fire_event.h"

namespace kit {

bool FireEvent::OwnerGone(const Entry& e) {
    return !e.owner.isNull() && !engine::detail::SlotAlive(e.owner);
}

engine::EventToken FireEvent::Add(Action action, engine::ObjectId owner, engine::detail::MemberKey key) {
    if (!action) return {};
    engine::EventToken token{engine::detail::NextEventTokenId()};
    Entry e{std::move(action), token.id, owner, key};
    if (invoked_) {
        if (!OwnerGone(e)) e.fn();
        // This token matches no queued entry, so removing by it returns false.
        return token;
    }
    actions_.push_back(std::move(e));
    return token;
}

bool FireEvent::RemoveListener(engine::EventToken token) {
    if (!token) return false;
    return RemoveFirst([id = token.id](const Entry& e) { return e.token == id; });
}

bool FireEvent::RemoveFirst(const std::function<bool(const Entry&)>& match) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!match(actions_[i])) continue;
        actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
        // With the cursor at 2 and entry 1 erased, the next action slides to index 2; stepping
        // back to 1 lets the loop's increment land on it.
        if (invoking_ && static_cast<std::ptrdiff_t>(i) <= cursor_) --cursor_;
        return true;
    }
    return false;
}

void FireEvent::Invoke() {
    // A nested Invoke from an action leaves the queue to the pass under way.
    if (invoked_ || invoking_) return;
    invoking_ = true;
    const uint64_t resets = resets_;
    // The destructor clears the pass state even when an action throws, so a later Invoke can run.
    struct Done {
        FireEvent& e;
        ~Done() {
            e.invoking_ = false;
            e.cursor_ = -1;
        }
    } done{*this};
    for (cursor_ = 0; cursor_ < static_cast<std::ptrdiff_t>(actions_.size()); ++cursor_) {
        const Entry& e = actions_[static_cast<size_t>(cursor_)];
        if (OwnerGone(e)) continue;
        Action fn = e.fn;  // the action may grow or shrink the queue
        fn();
        // Returning here leaves invoked_ false, as Reset set it.
        if (resets_ != resets) return;
    }
    invoked_ = true;
}

void FireEvent::Reset() {
    invoked_ = false;
    actions_.clear();
    cursor_ = -1;
    ++resets_;
}

}  // namespace kit
