// Component type registry: names, factories, execution order, lifecycle hook mask and bindable
// methods (what scene data and delayed calls invoke by name).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class GameObject;

// Hooks a type overrides; the frame loop only visits components whose type has the bit.
enum HookBits : uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    // Any of the 2D contact and trigger handlers: physics builds contact data only for these.
    kHookContacts2D = 1u << 3,
    // Any of the 3D contact and trigger handlers.
    kHookContacts3D = 1u << 4,
    // The 2D stay handlers, apart: a contact that goes on is delivered only to types that hear it.
    kHookCollisionStay2D = 1u << 5,
    kHookTriggerStay2D = 1u << 6,
};

// The argument of a call made by name: none, or one int/float/string/bool/object.
using CallArg = std::variant<std::monostate, int, float, std::string, bool, Ref<Object>>;

enum class ArgKind { None, Int, Float, String, Bool, Object };
ArgKind KindOf(const CallArg& a);

struct MethodInfo {
    std::string name;
    ArgKind kind = ArgKind::None;
    std::function<void(Component&, const CallArg&)> call;
};

// Bindable methods of one type. A type declares
//     static void RegisterMethods(engine::MethodTable& m) { Base::RegisterMethods(m); m.Add("Show",
//     &T::Show); }
class MethodTable {
  public:
    template <class C>
    void Add(std::string name, void (C::*fn)()) {
        Push(std::move(name), ArgKind::None, [fn](Component& c, const CallArg&) { (Cast<C>(c).*fn)(); });
    }
    template <class C>
    void Add(std::string name, void (C::*fn)(int)) {
        Push(std::move(name), ArgKind::Int,
             [fn](Component& c, const CallArg& a) { (Cast<C>(c).*fn)(AsInt(a)); });
    }
    template <class C>
    void Add(std::string name, void (C::*fn)(float)) {
        Push(std::move(name), ArgKind::Float,
             [fn](Component& c, const CallArg& a) { (Cast<C>(c).*fn)(AsFloat(a)); });
    }
    template <class C>
    void Add(std::string name, void (C::*fn)(bool)) {
        Push(std::move(name), ArgKind::Bool,
             [fn](Component& c, const CallArg& a) { (Cast<C>(c).*fn)(AsBool(a)); });
    }
    template <class C>
    void Add(std::string name, void (C::*fn)(const std::string&)) {
        Push(std::move(name), ArgKind::String,
             [fn](Component& c, const CallArg& a) { (Cast<C>(c).*fn)(AsString(a)); });
    }
    template <class C>
    void Add(std::string name, void (C::*fn)(std::string)) {
        Push(std::move(name), ArgKind::String,
             [fn](Component& c, const CallArg& a) { (Cast<C>(c).*fn)(AsString(a)); });
    }
    template <class C, class O>
    requires std::is_base_of_v<Object, O>
    void Add(std::string name, void (C::*fn)(O*)) {
        Push(std::move(name), ArgKind::Object,
             [fn](Component& c, const CallArg& a) { (Cast<C>(c).*fn)(dynamic_cast<O*>(AsObject(a))); });
    }

    const std::vector<MethodInfo>& Methods() const { return methods_; }
    // Exact (name, kind) first; otherwise the first method of that name.
    const MethodInfo* Find(std::string_view name, ArgKind kind) const;
    const MethodInfo* Find(std::string_view name) const;

  private:
    template <class C>
    static C& Cast(Component& c) {
        auto* p = dynamic_cast<C*>(&c);
        if (!p) detail::ThrowNullReference(typeid(C).name());
        return *p;
    }
    static int AsInt(const CallArg& a);
    static float AsFloat(const CallArg& a);
    static bool AsBool(const CallArg& a);
    static std::string AsString(const CallArg& a);
    static Object* AsObject(const CallArg& a);
    void Push(std::string name, ArgKind kind, std::function<void(Component&, const CallArg&)> fn);

    std::vector<MethodInfo> methods_;
};

struct TypeInfo {
    std::string fullName;  // "Lumora.Data.ObjectPool"
    std::string name;      // "ObjectPool"
    int executionOrder = 0;
    uint32_t hooks = 0;
    Component* (*create)() = nullptr;  // null for abstract types
    bool (*isInstance)(const Component&) = nullptr;
    MethodTable methods;

    bool IsInstance(const Component& c) const { return isInstance(c); }
};

class TypeRegistry {
  public:
    template <class T>
    static TypeInfo& Register(std::string_view fullName, uint32_t hooks);

    static const TypeInfo* FindByFullName(std::string_view fullName);
    // Bare name, as resource paths use ("Singletons/" + name).
    static const TypeInfo* FindByName(std::string_view name);
    static const std::vector<TypeInfo*>& All();
    static void SetExecutionOrder(std::string_view fullName, int order);
    template <class T>
    static void SetExecutionOrder(int order) {
        const_cast<TypeInfo&>(T::StaticType()).executionOrder = order;
    }

  private:
    static TypeInfo& Add(std::string_view fullName);
};

template <class T>
TypeInfo& TypeRegistry::Register(std::string_view fullName, uint32_t hooks) {
    TypeInfo& t = Add(fullName);
    t.hooks = hooks;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        t.create = []() -> Component* { return new T(); };
    }
    t.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if constexpr (requires(MethodTable & m) { T::RegisterMethods(m); }) {
        T::RegisterMethods(t.methods);
    }
    return t;
}

namespace detail {
// Components of one type come from chunks of their own, so a phase walks memory in creation
// order instead of hopping between objects, names and transforms. Main thread only. Under the
// address sanitizer every component gets its own block, to keep use-after-free detection.
class ComponentPool {
  public:
    explicit ComponentPool(size_t size) : size_(size < sizeof(void*) ? sizeof(void*) : size) {}
    void* Allocate(size_t n);
    void Free(void* p, size_t n) noexcept;

  private:
    size_t size_;
    void* free_ = nullptr;
    std::vector<void*> chunks_;
};
}  // namespace detail

}  // namespace engine

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_COMPONENT_POOL(Type)
#else
#define ENGINE_COMPONENT_POOL(Type)                                \
  public:                                                          \
    static void* operator new(std::size_t n) {                     \
        return EnginePool().Allocate(n);                           \
    }                                                              \
    static void operator delete(void* p, std::size_t n) noexcept { \
        EnginePool().Free(p, n);                                   \
    }                                                              \
                                                                   \
  private:                                                         \
    static ::engine::detail::ComponentPool& EnginePool() {         \
        static ::engine::detail::ComponentPool pool(sizeof(Type)); \
        return pool;                                               \
    }
#endif

// Whether a type overrides one of the 2D (or 3D) contact handlers of Component.
#define ENGINE_DETAIL_SAME_HOOK2D(Type, Hook, Arg) \
    std::is_same_v<decltype(&Type::Hook), void (::engine::Component::*)(Arg)>
#define ENGINE_DETAIL_CONTACTS2D_BIT(Type)                                                 \
    ((ENGINE_DETAIL_SAME_HOOK2D(Type, OnCollisionEnter2D, const ::engine::Collision2D&) && \
      ENGINE_DETAIL_SAME_HOOK2D(Type, OnCollisionStay2D, const ::engine::Collision2D&) &&  \
      ENGINE_DETAIL_SAME_HOOK2D(Type, OnCollisionExit2D, const ::engine::Collision2D&) &&  \
      ENGINE_DETAIL_SAME_HOOK2D(Type, OnTriggerEnter2D, ::engine::Collider2D&) &&          \
      ENGINE_DETAIL_SAME_HOOK2D(Type, OnTriggerStay2D, ::engine::Collider2D&) &&           \
      ENGINE_DETAIL_SAME_HOOK2D(Type, OnTriggerExit2D, ::engine::Collider2D&))             \
         ? 0u                                                                              \
         : ::engine::kHookContacts2D) |                                                    \
        (ENGINE_DETAIL_SAME_HOOK2D(Type, OnCollisionStay2D, const ::engine::Collision2D&)  \
             ? 0u                                                                          \
             : ::engine::kHookCollisionStay2D) |                                           \
        (ENGINE_DETAIL_SAME_HOOK2D(Type, OnTriggerStay2D, ::engine::Collider2D&)           \
             ? 0u                                                                          \
             : ::engine::kHookTriggerStay2D)
#define ENGINE_DETAIL_CONTACTS3D_BIT(Type)                                             \
    ((ENGINE_DETAIL_SAME_HOOK2D(Type, OnCollisionEnter, const ::engine::Collision&) && \
      ENGINE_DETAIL_SAME_HOOK2D(Type, OnCollisionStay, const ::engine::Collision&) &&  \
      ENGINE_DETAIL_SAME_HOOK2D(Type, OnCollisionExit, const ::engine::Collision&) &&  \
      ENGINE_DETAIL_SAME_HOOK2D(Type, OnTriggerEnter, ::engine::Collider&) &&          \
      ENGINE_DETAIL_SAME_HOOK2D(Type, OnTriggerStay, ::engine::Collider&) &&           \
      ENGINE_DETAIL_SAME_HOOK2D(Type, OnTriggerExit, ::engine::Collider&))             \
         ? 0u                                                                          \
         : ::engine::kHookContacts3D)

// Declares a component type. Put it first in the class body:
//     class ObjectPool : public engine::Component {
//         ENGINE_COMPONENT(ObjectPool, "Lumora.Data.ObjectPool")
//     public: ...
// The hook mask is taken in the class's own scope, so hooks may be private overrides.
#define ENGINE_COMPONENT(Type, FullName)                                                                \
  public:                                                                                               \
    static const ::engine::TypeInfo& StaticType() {                                                     \
        static const ::engine::TypeInfo& info = ::engine::TypeRegistry::Register<Type>(                 \
            FullName, (std::is_same_v<decltype(&Type::FixedUpdate), void (::engine::Component::*)()>    \
                           ? 0u                                                                         \
                           : ::engine::kHookFixedUpdate) |                                              \
                          (std::is_same_v<decltype(&Type::Update), void (::engine::Component::*)()>     \
                               ? 0u                                                                     \
                               : ::engine::kHookUpdate) |                                               \
                          (std::is_same_v<decltype(&Type::LateUpdate), void (::engine::Component::*)()> \
                               ? 0u                                                                     \
                               : ::engine::kHookLateUpdate) |                                           \
                          ENGINE_DETAIL_CONTACTS2D_BIT(Type) | ENGINE_DETAIL_CONTACTS3D_BIT(Type));     \
        return info;                                                                                    \
    }                                                                                                   \
    const ::engine::TypeInfo& GetType() const override {                                                \
        return StaticType();                                                                            \
    }                                                                                                   \
                                                                                                        \
    ENGINE_COMPONENT_POOL(Type)                                                                         \
                                                                                                        \
  private:                                                                                              \
    inline static const ::engine::TypeInfo* const engineTypeRegistration_ = &StaticType();              \
                                                                                                        \
  public:
