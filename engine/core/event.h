// Multicast callback lists.
//
// Event<Args...>: what code subscribes to. Subscribing returns a token; a subscription can also be
// identified by (object, member function), as delegates compare. Duplicates are allowed. A raise
// runs over a snapshot of the list, so handlers may subscribe, unsubscribe or raise again; a removed
// handler still runs in the raise already under way. Callbacks bound to an object are skipped once
// it is destroyed. Exceptions propagate to the raiser and skip the rest.
//
// SceneEvent<Args...>: what scene data binds (buttons, toggles, action lists): persistent calls of
// a named method on a target, which run first in authored order, then code listeners.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/type_info.h"

namespace engine {

struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

namespace detail {
uint64_t NextEventTokenId();
void LogHandlerException(const std::exception& e);

struct MemberKey {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    const std::type_info* type = nullptr;
    bool operator==(const MemberKey& o) const {
        return object == o.object && type && o.type && *type == *o.type && bytes == o.bytes;
    }
    size_t Hash() const {
        size_t h = std::hash<const void*>()(object) ^ (type ? type->hash_code() : 0);
        for (unsigned char b : bytes) h = h * 131 + b;
        return h;
    }
    template <class C, class M>
    static MemberKey Of(const C* obj, M member) {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        MemberKey k;
        k.object = obj;
        std::memcpy(k.bytes.data(), &member, sizeof(M));
        k.type = &typeid(M);
        return k;
    }
};
}  // namespace detail

template <class... Args>
class Event {
  public:
    using Fn = std::function<void(Args...)>;

    EventToken Add(Fn fn) { return Push(std::move(fn), ObjectId{}, {}); }
    // Skipped once `owner` is destroyed.
    EventToken Add(const Object* owner, Fn fn) {
        return Push(std::move(fn), owner ? owner->Id() : ObjectId{}, {});
    }
    // A member function of an engine object: identified by (object, member), skipped once destroyed.
    template <class C>
    requires std::is_base_of_v<Object, C> EventToken Add(C* obj, void (C::*member)(Args...)) {
        Ref<C> ref(obj);
        return Push(
            [ref, member](Args... a) {
                if (C* p = ref.Get()) (p->*member)(std::forward<Args>(a)...);
            },
            obj->Id(), detail::MemberKey::Of(obj, member));
    }
    // A member function of a plain object, which must unsubscribe before it goes.
    template <class C>
    requires(!std::is_base_of_v<Object, C>) EventToken Add(C* obj, void (C::*member)(Args...)) {
        return Push([obj, member](Args... a) { (obj->*member)(std::forward<Args>(a)...); }, ObjectId{},
                    detail::MemberKey::Of(obj, member));
    }

    bool Remove(EventToken token) {
        if (!entries_ || !Find(*entries_, token.id)) return false;
        List& list = Mutable();
        Drop(list, *Find(list, token.id));
        return true;
    }
    // Removes the latest subscription of that (object, member).
    template <class C>
    bool Remove(C* obj, void (C::*member)(Args...)) {
        auto key = detail::MemberKey::Of(obj, member);
        if (!entries_) return false;
        auto bucket = entries_->byKey.find(key.Hash());
        if (bucket == entries_->byKey.end()) return false;
        for (auto t = bucket->second.rbegin(); t != bucket->second.rend(); ++t) {
            const Entry* e = Find(*entries_, *t);
            if (e && e->key == key) {
                uint64_t token = *t;
                List& list = Mutable();
                Drop(list, *Find(list, token));
                return true;
            }
        }
        return false;
    }
    // Every subscription bound to that object.
    void RemoveAllOf(const Object* owner) {
        if (!owner || !entries_) return;
        List& list = Mutable();
        for (Entry& e : list.items) {
            if (!e.dead && e.owner == owner->Id()) Mark(list, e);
        }
        CloseUp(list);
    }
    void Clear() { entries_.reset(); }

    size_t Count() const { return entries_ ? entries_->items.size() - entries_->dead : 0; }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) const {
        if (!entries_ || entries_->items.empty()) return;
        std::shared_ptr<const List> snapshot = entries_;  // no copy unless modified
        for (const Entry& e : snapshot->items) {
            if (e.dead || (!e.owner.isNull() && !detail::SlotAlive(e.owner))) continue;
            e.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }
    // For raises by the engine: an exception from one handler is logged and the next still runs.
    void InvokeGuarded(Args... args) const {
        if (!entries_ || entries_->items.empty()) return;
        std::shared_ptr<const List> snapshot = entries_;
        for (const Entry& e : snapshot->items) {
            if (e.dead || (!e.owner.isNull() && !detail::SlotAlive(e.owner))) continue;
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                detail::LogHandlerException(ex);
            }
        }
    }

  private:
    struct Entry {
        Fn fn;
        uint64_t token = 0;
        ObjectId owner;
        detail::MemberKey key;
        bool dead = false;
    };
    // Entries in subscription order, so their tokens ascend: a token is found by bisection. A
    // removal only marks its entry (closed up once the dead are many), and member subscriptions
    // are indexed by key, so removing one costs the same however long the list is.
    struct List {
        std::vector<Entry> items;
        std::vector<uint64_t> tokens;  // items[i].token: a short array to bisect
        size_t dead = 0;
        std::unordered_map<size_t, std::vector<uint64_t>> byKey;  // member key hash -> tokens
    };
    template <class L>
    static auto* Find(L& list, uint64_t token) {
        auto it = std::lower_bound(list.tokens.begin(), list.tokens.end(), token);
        auto* e = it != list.tokens.end() && *it == token
                      ? &list.items[static_cast<size_t>(it - list.tokens.begin())]
                      : nullptr;
        return e && !e->dead ? e : nullptr;
    }
    static void Drop(List& list, Entry& e) {
        Mark(list, e);
        CloseUp(list);
    }
    static void Mark(List& list, Entry& e) {
        e.dead = true;
        e.fn = nullptr;
        ++list.dead;
        if (e.key.type) {
            auto bucket = list.byKey.find(e.key.Hash());
            if (bucket != list.byKey.end()) {
                auto& tokens = bucket->second;
                tokens.erase(std::find(tokens.begin(), tokens.end(), e.token));
                if (tokens.empty()) list.byKey.erase(bucket);
            }
        }
    }
    static void CloseUp(List& list) {
        if (list.dead > 16 && list.dead * 2 > list.items.size()) {
            std::erase_if(list.items, [](const Entry& x) { return x.dead; });
            list.tokens.clear();
            for (const Entry& x : list.items) list.tokens.push_back(x.token);
            list.dead = 0;
        }
    }
    EventToken Push(Fn fn, ObjectId owner, detail::MemberKey key) {
        EventToken t{detail::NextEventTokenId()};
        List& list = Mutable();
        if (key.type) list.byKey[key.Hash()].push_back(t.id);
        list.items.push_back(Entry{std::move(fn), t.id, owner, key});
        list.tokens.push_back(t.id);
        return t;
    }
    // Copy on write: a raise in progress keeps its snapshot.
    List& Mutable() {
        if (!entries_) {
            entries_ = std::make_shared<List>();
        } else if (entries_.use_count() > 1) {
            entries_ = std::make_shared<List>(*entries_);
        }
        return *std::const_pointer_cast<List>(entries_);
    }

    std::shared_ptr<const List> entries_;
};

// A scene-bound call: method `method` of `target` (a component, or an object for "SetActive"),
// with a fixed argument, or with the event's own argument when `passEventArgument` is set.
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    CallArg argument;
    bool passEventArgument = false;
};

namespace detail {
// Resolves the call through the target type's bindable methods; logs when it cannot.
void InvokePersistent(const PersistentCall& call, const CallArg& eventArg);
template <class... Args>
CallArg FirstAsCallArg(const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return {};
    } else {
        const auto& first = std::get<0>(std::forward_as_tuple(args...));
        using F = std::decay_t<decltype(first)>;
        if constexpr (std::is_same_v<F, bool>) {
            return first;
        } else if constexpr (std::is_integral_v<F>) {
            return static_cast<int>(first);
        } else if constexpr (std::is_floating_point_v<F>) {
            return static_cast<float>(first);
        } else if constexpr (std::is_convertible_v<F, std::string>) {
            return std::string(first);
        } else if constexpr (std::is_convertible_v<F, Object*>) {
            return Ref<Object>(static_cast<Object*>(first));
        } else {
            return {};
        }
    }
}
}  // namespace detail

template <class... Args>
class SceneEvent {
  public:
    using Fn = std::function<void(Args...)>;

    // A copy is scene data: it takes the persistent calls, never the code listeners.
    SceneEvent() = default;
    SceneEvent(const SceneEvent& o) : persistentCalls(o.persistentCalls) {}
    SceneEvent& operator=(const SceneEvent& o) {
        if (this != &o) persistentCalls = o.persistentCalls;
        return *this;
    }
    SceneEvent(SceneEvent&&) noexcept = default;
    SceneEvent& operator=(SceneEvent&&) noexcept = default;

    // Code listeners.
    EventToken AddListener(Fn fn) { return listeners_.Add(std::move(fn)); }
    EventToken AddListener(const Object* owner, Fn fn) { return listeners_.Add(owner, std::move(fn)); }
    template <class C>
    EventToken AddListener(C* obj, void (C::*member)(Args...)) {
        return listeners_.Add(obj, member);
    }
    bool RemoveListener(EventToken t) { return listeners_.Remove(t); }
    template <class C>
    bool RemoveListener(C* obj, void (C::*member)(Args...)) {
        return listeners_.Remove(obj, member);
    }
    // Removes code listeners only; persistent calls stay, as scene data does.
    void RemoveAllListeners() { listeners_.Clear(); }

    // Scene data.
    std::vector<PersistentCall> persistentCalls;
    void AddPersistentCall(const Object* target, std::string method, CallArg arg = {}) {
        persistentCalls.push_back(PersistentCall{Ref<Object>(const_cast<Object*>(target)), std::move(method),
                                                 std::move(arg), false});
    }
    void AddDynamicPersistentCall(const Object* target, std::string method) {
        persistentCalls.push_back(
            PersistentCall{Ref<Object>(const_cast<Object*>(target)), std::move(method), {}, true});
    }

    // Safe even when a handler moves or frees this event (an owner's list growing): everything
    // is taken before the first call.
    void Invoke(Args... args) const {
        Event<Args...> listeners = listeners_;  // shares the list, copy on write
        if (!persistentCalls.empty()) {
            CallArg eventArg = detail::FirstAsCallArg(args...);
            const std::vector<PersistentCall> calls = persistentCalls;  // a handler may edit the list
            for (const PersistentCall& c : calls) detail::InvokePersistent(c, eventArg);
        }
        listeners.Invoke(args...);
    }
    size_t ListenerCount() const { return listeners_.Count(); }

  private:
    Event<Args...> listeners_;
};

namespace detail {
void PersistentCallsToJson(const std::vector<PersistentCall>& calls, Json& out, const JsonRefContext& ctx);
bool PersistentCallsFromJson(std::vector<PersistentCall>& calls, const Json& in, const JsonRefContext& ctx);
void RemapPersistentCalls(std::vector<PersistentCall>& calls, const RefRemap& m);
}  // namespace detail

// Scene events are set-up data: copies take the persistent calls (retargeted inside a template),
// never the code listeners.
template <class... Args>
struct FieldTraits<SceneEvent<Args...>> {
    static constexpr bool kHasRefs = true;
    static void Copy(SceneEvent<Args...>& dst, const SceneEvent<Args...>& src) {
        dst.persistentCalls = src.persistentCalls;
    }
    static void Remap(SceneEvent<Args...>& e, const RefRemap& m) {
        detail::RemapPersistentCalls(e.persistentCalls, m);
    }
    static void ToJson(const SceneEvent<Args...>& e, Json& out, const JsonRefContext& ctx) {
        detail::PersistentCallsToJson(e.persistentCalls, out, ctx);
    }
    static bool FromJson(SceneEvent<Args...>& e, const Json& in, const JsonRefContext& ctx) {
        return detail::PersistentCallsFromJson(e.persistentCalls, in, ctx);
    }
};

}  // namespace engine
