/*
 * Supports calling component methods by name, pooled memory for components and a registry of
 * types. A MethodTable finds an entry by name and argument kind, and its As functions turn a
 * CallArg into the type wanted, giving a zero or empty value when there is no conversion. The
 * registry keeps its types in process-wide lists that are searched linearly in registration order,
 * so the first match wins.
 */
#include "engine/core/type_info.h"

#include <algorithm>
#include <memory>

namespace engine {

// The case numbers are positions in the CallArg variant, so its alternatives and these cases must
// stay in the same order.
ArgKind KindOf(const CallArg& a) {
    switch (a.index()) {
        case 1:
            return ArgKind::Int;
        case 2:
            return ArgKind::Float;
        case 3:
            return ArgKind::String;
        case 4:
            return ArgKind::Bool;
        case 5:
            return ArgKind::Object;
        default:
            return ArgKind::None;
    }
}

int MethodTable::AsInt(const CallArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    // The cast drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    return 0;
}
float MethodTable::AsFloat(const CallArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0.0f;
}
bool MethodTable::AsBool(const CallArg& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    return false;
}
std::string MethodTable::AsString(const CallArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}
Object* MethodTable::AsObject(const CallArg& a) {
    if (auto* r = std::get_if<Ref<Object>>(&a)) return r->Get();
    return nullptr;
}

void MethodTable::Push(std::string name, ArgKind kind, std::function<void(Component&, const CallArg&)> fn) {
    // A derived type re-registering a name and kind replaces the base's entry.
    for (auto& m : methods_) {
        if (m.name == name && m.kind == kind) {
            m.call = std::move(fn);
            return;
        }
    }
    methods_.push_back(MethodInfo{std::move(name), kind, std::move(fn)});
}

const MethodInfo* MethodTable::Find(std::string_view name, ArgKind kind) const {
    for (const auto& m : methods_) {
        if (m.name == name && m.kind == kind) return &m;
    }
    // Without an exact match, the first entry with that name is returned whatever its kind, so
    // callers cannot assume the kind they asked for.
    return Find(name);
}

const MethodInfo* MethodTable::Find(std::string_view name) const {
    for (const auto& m : methods_) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

// Blocks of exactly size_ bytes come from a free list, refilled 64 at a time; other sizes go to
// the global allocator. A free block holds the pointer to the next one in its own first bytes, so
// size_ must have room for a pointer and keep it aligned.
void* detail::ComponentPool::Allocate(size_t n) {
    if (n != size_) return ::operator new(n);
    if (!free_) {
        constexpr size_t kPerChunk = 64;
        auto* chunk = static_cast<unsigned char*>(::operator new(size_* kPerChunk));
        chunks_.push_back(chunk);
        // Thread the new blocks so the first one handed out comes first in memory.
        for (size_t i = kPerChunk; i-- > 0;) {
            void* block = chunk + i * size_;
            *static_cast<void**>(block) = free_;
            free_ = block;
        }
    }
    void* p = free_;
    free_ = *static_cast<void**>(p);
    return p;
}

// The size must equal the one given to Allocate, since it alone decides where the block returns. A
// pooled block goes to the head of the list and is the next handed out; its first bytes are
// overwritten by the link.
void detail::ComponentPool::Free(void* p, size_t n) noexcept {
    if (!p) return;
    if (n != size_) {
        ::operator delete(p);
        return;
    }
    *static_cast<void**>(p) = free_;
    free_ = p;
}

namespace {
std::vector<TypeInfo*>& AllTypes() {
    static std::vector<TypeInfo*> types;
    return types;
}
// Owns the TypeInfo objects through pointers, so references returned by Add stay valid when the
// vector grows.
std::vector<std::unique_ptr<TypeInfo>>& Storage() {
    static std::vector<std::unique_ptr<TypeInfo>> storage;
    return storage;
}
}  // namespace

TypeInfo& TypeRegistry::Add(std::string_view fullName) {
    auto info = std::make_unique<TypeInfo>();
    info->fullName = std::string(fullName);
    auto dot = fullName.rfind('.');
    // "Engine.Transform" gets the short name "Transform"; a name without a dot is used whole.
    info->name = std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
    TypeInfo* raw = info.get();
    Storage().push_back(std::move(info));
    AllTypes().push_back(raw);
    return *raw;
}

const TypeInfo* TypeRegistry::FindByFullName(std::string_view fullName) {
    for (TypeInfo* t : AllTypes()) {
        if (t->fullName == fullName) return t;
    }
    return nullptr;
}

// Short names are tried before full names, and if two types share one, the earlier registration is
// returned.
const TypeInfo* TypeRegistry::FindByName(std::string_view name) {
    for (TypeInfo* t : AllTypes()) {
        if (t->name == name) return t;
    }
    return FindByFullName(name);
}

const std::vector<TypeInfo*>& TypeRegistry::All() {
    return AllTypes();
}

// Updates each entry with this full name and does nothing if there is none, so the type must be
// registered first.
void TypeRegistry::SetExecutionOrder(std::string_view fullName, int order) {
    for (TypeInfo* t : AllTypes()) {
        if (t->fullName == fullName) t->executionOrder = order;
    }
}

}  // namespace engine
