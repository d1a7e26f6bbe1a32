/*
 * Hands out table slots to objects as they are constructed and takes them back on destruction, so
 * a handle can tell whether its target still lives. An id matches only while slot and generation
 * both agree. The table has no locking.
 */
#include "engine/core/object.h"

#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 is reserved for "no object". Slots are reused; their generation grows with each reuse.
struct SlotTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> free;
};

SlotTable& Table() {
    // Built on first use, so objects constructed during static initialisation find it ready.
    static SlotTable t;
    return t;
}
}  // namespace

namespace detail {
bool SlotAlive(ObjectId id) {
    const SlotTable& t = Table();
    return id.index < t.slots.size() && t.slots[id.index].object &&
           t.slots[id.index].generation == id.generation;
}

Object* SlotGet(ObjectId id) {
    return SlotAlive(id) ? Table().slots[id.index].object : nullptr;
}

void ThrowNullReference(const char* typeName) {
    throw NullReference(std::string("NullReferenceException: the object of type ") + typeName +
                        " has been destroyed or was never set");
}
}  // namespace detail

Object::Object() {
    SlotTable& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    id_ = ObjectId{index, t.slots[index].generation};
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[id_.index];
    s.object = nullptr;
    // Makes old ids stale before the slot can be reused: id {5, 1} fails once slot 5 holds
    // generation 2.
    ++s.generation;
    t.free.push_back(id_.index);
}

}  // namespace engine
