/*
 * Keeps one slot of callbacks per hub index and runs them when the shell asks. Setters reach the
 * table through AtForWrite, which logs a bad index; running, querying and clearing go through At,
 * where a bad index quietly counts as an empty slot. The three runners copy a callback out of the
 * table before calling it.
 */
#include "shell/game_hooks.h"

#include <array>
#include <string>

#include "engine/core/log.h"

namespace shell {

namespace {

struct Entry {
    std::function<bool()> payout;
    std::function<bool()> failure;
    GameHooks::Action cleanup;
};

// Built on first use, so it is ready whichever code registers first.
std::array<Entry, GameHooks::kGameCount>& Table() {
    static std::array<Entry, GameHooks::kGameCount> table;
    return table;
}

Entry* At(int index) {
    if (index < 0 || index >= GameHooks::kGameCount) return nullptr;
    return &Table()[static_cast<size_t>(index)];
}

Entry* AtForWrite(int index) {
    Entry* e = At(index);
    if (!e) engine::Log::Error("GameHooks: no game with index " + std::to_string(index));
    return e;
}

}  // namespace

void GameHooks::SetTargeted(Kind kind, int index, Targeted fn) {
    Entry* e = AtForWrite(index);
    if (!e) return;
    (kind == Kind::Payout ? e->payout : e->failure) = std::move(fn);
}

void GameHooks::SetCleanup(int index, Action cleanup) {
    if (Entry* e = AtForWrite(index)) e->cleanup = std::move(cleanup);
}

void GameHooks::Clear(int index) {
    if (Entry* e = At(index)) *e = Entry{};
}

void GameHooks::ClearAll() {
    Table().fill(Entry{});
}

bool GameHooks::Payout(int index) {
    Entry* e = At(index);
    if (!e || !e->payout) return false;
    auto fn = e->payout;  // the call may replace the entry
    return fn();
}

bool GameHooks::Failure(int index) {
    Entry* e = At(index);
    if (!e || !e->failure) return false;
    auto fn = e->failure;
    return fn();
}

bool GameHooks::Cleanup(int index) {
    Entry* e = At(index);
    if (!e || !e->cleanup) return false;
    // Copied for the same reason as in Payout: a clean-up that clears its own index would
    // otherwise destroy the function it is running in.
    auto fn = e->cleanup;
    fn();
    return true;
}

bool GameHooks::HasPayout(int index) {
    Entry* e = At(index);
    return e && e->payout;
}

bool GameHooks::HasFailure(int index) {
    Entry* e = At(index);
    return e && e->failure;
}

bool GameHooks::HasCleanup(int index) {
    Entry* e = At(index);
    return e && e->cleanup;
}

}  // namespace shell
