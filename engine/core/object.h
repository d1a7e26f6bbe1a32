// Engine objects and the weak handles every stored reference goes through.
//
// Every GameObject and Component has a slot in one process-wide table. A handle (Ref<T>) keeps the
// slot index and its generation; once the object is torn down the generation moves on and every
// handle to it tests empty. Calling through an empty handle logs an error and throws NullReference,
// which the engine catches around every callback it dispatches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is "no object"
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool isNull() const { return index == 0; }
};

class Object;

namespace detail {
// Liveness test for a handle: true while the slot still holds the object of that generation.
bool SlotAlive(ObjectId id);
Object* SlotGet(ObjectId id);
[[noreturn]] void ThrowNullReference(const char* typeName);
}  // namespace detail

// Raised when code calls through an empty handle. The engine logs it and carries on with the next
// receiver, like a failed call in a managed runtime would.
class NullReference : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }
    // "Name" for objects, "Name (Namespace.Type)" for components: the logger's context text.
    virtual std::string DescribeForLog() const = 0;

  protected:
    Object();

  private:
    ObjectId id_;
};

// A weak handle. Converts from T* and from handles of derived types; tests empty once the target
// is destroyed. Handles compare and hash by identity (the object they were made for), alive or
// not, so they make stable keys: two handles to one object are equal, handles to two destroyed
// objects are not, and a destroyed object's handle is not an empty one (though it tests empty
// and equals nullptr).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                                             // NOLINT
    Ref(T* p) : ptr_(p), id_(p ? static_cast<const Object*>(p)->Id() : ObjectId{}) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.Get()), id_(o.Id()) {}  // NOLINT: a dead handle keeps its identity

    T* Get() const { return id_.index != 0 && detail::SlotAlive(id_) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) detail::ThrowNullReference(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }
    operator T*() const { return Get(); }  // NOLINT: handles read like pointers

    ObjectId Id() const { return id_; }
    void Reset() { *this = Ref(); }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return id_ == o.Id();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

// Checked downcast of a handle.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& r) {
    return Ref<To>(dynamic_cast<To*>(r.Get()));
}

// True when the handle or pointer names a live object (a pointer is trusted as live).
template <class T>
bool IsAlive(const Ref<T>& r) {
    return static_cast<bool>(r);
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<uint64_t>()((uint64_t{r.Id().index} << 32) | r.Id().generation);
    }
};
