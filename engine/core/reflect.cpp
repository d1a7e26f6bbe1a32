/*
 * Names objects for JSON, applies JSON members to fields during a record read, and passes text
 * parsing and dumping on to the Json class.
 */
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
    // An absent member is no error: the field keeps the value it held before the read.
    if (it == in_.end()) return;
    if (!ops.fromJson(field, *it, ctx_))
        Log::Warning(std::string("JSON member '") + name + "' has the wrong type; kept its default");
}

bool json::Parse(std::string_view text, Json& out, std::string* error) {
    return Json::Parse(text, out, error);
}

std::string json::Dump(const Json& j, bool indented) {
    return j.dump(indented ? 4 : -1);
}

}  // namespace engine
