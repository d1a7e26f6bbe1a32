/*
 * Runs the calls an event stores as data (a target, a method name and an argument), and saves,
 * loads and re-aims them. A call is resolved by name each time it fires, so a bad method name
 * shows up as a logged error then, not at load. Json goes through a JsonRefContext, which turns
 * object references into names and back; the reader accepts what the writer produces.
 */
#include "engine/core/event.h"

#include <atomic>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine::detail {

// Pre-increment makes the first id 1, so 0 is not handed out; the atomic keeps ids distinct across
// threads.
uint64_t NextEventTokenId() {
    static std::atomic<uint64_t> next{0};
    return ++next;
}

void LogHandlerException(const std::exception& e) {
    Log::Error(e.what());
}

void InvokePersistent(const PersistentCall& call, const CallArg& eventArg) {
    Object* target = call.target.Get();
    if (!target) return;  // a destroyed target is skipped, as a missing listener would be
    const CallArg& arg = call.passEventArgument ? eventArg : call.argument;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        // An argument of another type, such as int 1, is dropped without a log.
        if (call.method == "SetActive") {
            if (auto* b = std::get_if<bool>(&arg)) go->SetActive(*b);
            return;
        }
        Log::Error("No bindable method '" + call.method + "' on an object", go);
        return;
    }
    auto* c = dynamic_cast<Component*>(target);
    if (!c) return;
    // Handled ahead of the method table, so a bound method of either name is not reached.
    if (call.method == "SetEnabled" || call.method == "enabled") {
        if (auto* b = std::get_if<bool>(&arg)) c->SetEnabled(*b);
        return;
    }
    // The argument's kind is part of the lookup: a known name with the wrong kind of argument also
    // ends in the error below.
    const MethodInfo* m = c->GetType().methods.Find(call.method, KindOf(arg));
    if (!m) {
        Log::Error("No bindable method '" + call.method + "' on " + c->GetType().fullName, c);
        return;
    }
    m->call(*c, arg);
}

namespace {
Json ArgToJson(const CallArg& a, const JsonRefContext& ctx) {
    auto one = [](const char* kind, Json value) {
        Json j = Json::object();
        j[kind] = std::move(value);
        return j;
    };
    // Cases are positions in the CallArg variant, so reordering its alternatives breaks them; an
    // empty argument becomes null.
    switch (a.index()) {
        case 1:
            return one("int", std::get<int>(a));
        case 2:
            return one("float", std::get<float>(a));
        case 3:
            return one("string", std::get<std::string>(a));
        case 4:
            return one("bool", std::get<bool>(a));
        case 5:
            return one("object", ctx.Name(std::get<Ref<Object>>(a).Get()));
        default:
            return nullptr;
    }
}

CallArg ArgFromJson(const Json& j, const JsonRefContext& ctx) {
    if (!j.is_object()) return {};
    if (j.contains("int") && j["int"].is_number_integer()) return j["int"].get<int>();
    // Whole numbers pass too: {"float": 3} gives 3.0f, while {"int": 3.5} fails its test and ends
    // up empty.
    if (j.contains("float") && j["float"].is_number()) return j["float"].get<float>();
    if (j.contains("string") && j["string"].is_string()) return j["string"].get<std::string>();
    if (j.contains("bool") && j["bool"].is_boolean()) return j["bool"].get<bool>();
    if (j.contains("object")) return Ref<Object>(ctx.Resolve(j["object"]));
    return {};
}
}  // namespace

void PersistentCallsToJson(const std::vector<PersistentCall>& calls, Json& out, const JsonRefContext& ctx) {
    out = Json::array();
    for (const auto& c : calls) {
        Json j;
        j["target"] = ctx.Name(c.target.Get());
        j["method"] = c.method;
        j["argument"] = ArgToJson(c.argument, ctx);
        // Written only when true; the reader takes a missing key as false.
        if (c.passEventArgument) j["dynamic"] = true;
        out.push_back(std::move(j));
    }
}

bool PersistentCallsFromJson(std::vector<PersistentCall>& calls, const Json& in, const JsonRefContext& ctx) {
    if (in.is_null()) {
        calls.clear();
        return true;
    }
    if (!in.is_array()) return false;
    // Filled aside and moved in at the end, so a malformed entry returns false with `calls`
    // unchanged.
    std::vector<PersistentCall> out;
    for (const Json& j : in) {
        if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) return false;
        PersistentCall c;
        c.target = Ref<Object>(ctx.Resolve(j.value("target", Json())));
        c.method = j["method"].get<std::string>();
        c.argument = ArgFromJson(j.value("argument", Json()), ctx);
        c.passEventArgument = j.value("dynamic", false);
        out.push_back(std::move(c));
    }
    calls = std::move(out);
    return true;
}

void RemapPersistentCalls(std::vector<PersistentCall>& calls, const RefRemap& m) {
    for (auto& c : calls) {
        // Targets without a copy in the map keep pointing at the original object.
        if (Object* copy = m.Find(c.target.Id())) c.target = Ref<Object>(copy);
        if (auto* r = std::get_if<Ref<Object>>(&c.argument)) {
            if (Object* copy = m.Find(r->Id())) *r = Ref<Object>(copy);
        }
    }
}

}  // namespace engine::detail
