/*
 * Bounds-checked lookup of one contact point in a collision.
 */
#include "engine/physics3d/contacts3d.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

const ContactPoint& Collision::GetContact(int index) const {
    // Static because the function returns a reference, which has to stay valid after the call.
    static const ContactPoint kNone;
    if (index < 0 || index >= static_cast<int>(contacts.size())) {
        Log::Error("Collision: contact index " + std::to_string(index) + " is out of range (" +
                   std::to_string(contacts.size()) + " contacts)");
        return kNone;
    }
    return contacts[static_cast<size_t>(index)];
}

}  // namespace engine
