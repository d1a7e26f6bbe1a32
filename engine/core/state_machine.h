// A state machine over an enumeration, one per owner: enter and exit actions per state, and a
// change event. A change to the current state is ignored. A change is published after the new
// state's enter action has run, with the old and new states taken at the call, so a change made
// inside an enter action (A -> B entering B changes to C) is published first (B -> C, then A -> B).
#pragma once

#include <functional>
#include <map>
#include <utility>

#include "engine/core/event.h"

namespace engine {

template <class S>
class StateMachine {
  public:
    struct Change {
        S oldState;
        S newState;
    };
    using Action = std::function<void()>;

    // `initial` is what the first change reports as the state it left; no state is entered yet.
    explicit StateMachine(S initial = S{}) : state_(initial) {}

    void OnEnter(S state, Action fn) { enter_[state] = std::move(fn); }
    void OnExit(S state, Action fn) { exit_[state] = std::move(fn); }

    S state() const { return state_; }
    bool hasEntered() const { return entered_; }

    void ChangeState(S next) {
        if (entered_ && next == state_) return;
        const S old = state_;
        const bool hadState = entered_;
        if (hadState) Run(exit_, old);
        state_ = next;
        entered_ = true;
        Run(enter_, next);
        changed.InvokeGuarded(Change{old, next});
    }

    Event<const Change&> changed;

  private:
    static void Run(const std::map<S, Action>& actions, S state) {
        auto it = actions.find(state);
        if (it != actions.end() && it->second) it->second();
    }

    S state_;
    bool entered_ = false;
    std::map<S, Action> enter_, exit_;
};

}  // namespace engine
