#include "engine/core/reflect.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

Json JsonRefContext::Name(const Object* o) const {
    if (!o) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(o)) return go->Path();
    if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject()->Path() + ":" + c->GetType().name;
    return nullptr;
}

Object* JsonRefContext::Resolve(const Json&) const {
    return nullptr;
}

void detail::JsonReadReflector::Visit(const char* name, void* field, const FieldOps& ops) {
    auto it = in_.find(name);
    if (it == in_.end()) return;
    if (!ops.fromJson(field, *it, ctx_))
        Log::Warning(std::string("JSON member '") + name + "' has the wrong type; kept its default");
}

namespace {
// Whether brackets outside strings nest deeper than `limit`; a linear pass before the parse.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
}  // namespace

bool json::Parse(std::string_view text, Json& out, std::string* error) {
    if (NestsDeeperThan(text, kMaxDepth)) {
        if (error) *error = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    try {
        Json parsed = Json::parse(text.begin(), text.end());
        out = std::move(parsed);
        return true;
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::string json::Dump(const Json& j, bool indented) {
    return j.dump(indented ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
