// Multicast events and scene-bound calls.
#include <mutex>
#include <thread>
#include <vector>

#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// Records what reached it, so a test can tell which method ran and with which argument. Show
// multiplies by ten, which tells its result from a value stored by OnValue.
class Listener : public Component {
    ENGINE_COMPONENT(Listener, "Tests.Listener")
  public:
    int hits = 0;
    int lastInt = 0;
    std::string lastText;
    void OnHit() { ++hits; }
    void OnValue(int v) { lastInt = v; }
    void Show(int v) { lastInt = v * 10; }
    void Say(const std::string& s) { lastText = s; }
    void Toggled(bool on) { lastText = on ? "on" : "off"; }
    // Calls bound by name find their method through this table, so a method named in
    // AddPersistentCall or AddDynamicPersistentCall must be added here.
    static void RegisterMethods(MethodTable& m) {
        m.Add("OnHit", &Listener::OnHit);
        m.Add("Show", &Listener::Show);
        m.Add("Say", &Listener::Say);
        m.Add("Toggled", &Listener::Toggled);
    }
};
}  // namespace

TEST_F(EngineTest, EventRaiseRunsOverASnapshot) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared before the first handler because that handler captures it by reference; it gets its
    // value only when the second handler is added, and must have it before the raise.
    EventToken second;
    e.Add([&](int v) {
        calls.push_back("a" + std::to_string(v));
        e.Remove(second);                                                    // still runs in this raise
        e.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });  // not in this raise
        if (v == 1) e.Invoke(2);                                             // re-raise over the new list
    });
    second = e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    // The outer raise holds a and b. Inside a1 the list becomes a and one late handler, so the
    // nested raise logs a2 and late2; the late handler added during a2 waits. Then the outer raise
    // goes on to b1, though b is already removed. Raising again only for v == 1 ends the
    // recursion.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "late2", "b1"}));
}

TEST_F(EngineTest, EventMemberIdentityRemovesTheLatestAndSkipsDestroyedListeners) {
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    Event<> e;
    e.Add(l, &Listener::OnHit);
    e.Add(l, &Listener::OnHit);  // duplicates allowed
    e.Invoke();
    EXPECT_EQ(l->hits, 2);
    // Takes away one of the two equal subscriptions, so the next raise adds one hit: 2 becomes 3.
    EXPECT_TRUE(e.Remove(l, &Listener::OnHit));
    e.Invoke();
    EXPECT_EQ(l->hits, 3);
    DestroyImmediate(l->gameObject());
    e.Invoke();  // the dead listener is skipped
    // Skipping a dead listener does not unsubscribe it at that moment: Count still includes it
    // after the raise.
    EXPECT_EQ(e.Count(), 1u);
}

TEST_F(EngineTest, EventExceptionsPropagateToTheRaiserUnlessGuarded) {
    Event<> e;
    int after = 0;
    e.Add([] { throw std::runtime_error("handler failed"); });
    e.Add([&] { ++after; });
    // A plain Invoke stops at the first handler that throws, so the second never runs.
    // InvokeGuarded logs the exception and carries on, which brings after to 1.
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
    e.InvokeGuarded();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("handler failed"));
}

TEST_F(EngineTest, SceneEventRunsPersistentCallsFirstThenCodeListeners) {
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    auto* target = GameObject::Create("panel");
    SceneEvent<bool> e;
    std::vector<std::string> order;
    // Added before the persistent calls, yet it reads the "on" that Toggled writes, which proves
    // that the order of adding does not matter between the two kinds.
    e.AddListener([&](bool) { order.push_back("code:" + l->lastText); });
    // The 4 is stored with the call and passed in place of the raised bool, giving 4 * 10 = 40.
    // The dynamic call below passes the raised value itself.
    e.AddPersistentCall(l, "Show", 4);
    e.AddDynamicPersistentCall(l, "Toggled");
    e.AddPersistentCall(target, "SetActive", false);
    e.Invoke(true);
    EXPECT_EQ(l->lastInt, 40);
    EXPECT_EQ(order, (std::vector<std::string>{"code:on"}));
    EXPECT_FALSE(target->activeSelf());
    // Drops only the code listeners. Toggled is persistent and still runs, hence "off" below, and
    // the unknown method is logged without stopping the raise.
    e.RemoveAllListeners();
    e.AddPersistentCall(l, "Missing");
    e.Invoke(false);
    EXPECT_EQ(l->lastText, "off");
    EXPECT_TRUE(log.Contains("No bindable method 'Missing'"));
}

TEST_F(EngineTest, LoggerTapSeesLinesWhileTheConsoleIsOff) {
    Log::SetEnabled(false);
    Log::Warning("quiet but recorded");
    Log::SetEnabled(true);
    EXPECT_TRUE(log.Contains("quiet but recorded"));
}

// Lines from other threads (SDK callbacks) arrive without their context: looking it up would
// race with the main thread making objects.
TEST_F(EngineTest, LoggerTakesLinesFromOtherThreadsWithoutTheirContext) {
    auto* listener = GameObject::Create("speaker")->AddComponent<Listener>();
    std::mutex m;
    std::vector<LogLine> fromThread;
    int tap = Log::AddTap([&](const LogLine& l) {
        if (l.text != "from thread") return;
        std::lock_guard lock(m);
        fromThread.push_back(l);
    });
    std::thread t([listener] {
        for (int i = 0; i < 200; ++i) Log::Info("from thread", listener);
    });
    for (int i = 0; i < 200; ++i) GameObject::Create("filler");  // grows the object table meanwhile
    t.join();
    // The tap captures locals by reference, so it must go before they do. After the join and this
    // removal, fromThread can be read without the lock.
    Log::RemoveTap(tap);
    ASSERT_EQ(fromThread.size(), 200u);
    for (const LogLine& l : fromThread) EXPECT_TRUE(l.context.empty());
    Log::Info("from main", listener);
    EXPECT_TRUE(log.Contains("from main"));
}
