/*
 * Looks up one contact point of a collision by index, giving a shared empty point when the index
 * is out of range.
 */
#include "engine/physics2d/contacts2d.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

const ContactPoint2D& Collision2D::GetContact(int index) const {
    // Static, so the returned reference stays valid after the call.
    static const ContactPoint2D kNone;
    if (index < 0 || index >= static_cast<int>(contacts.size())) {
        Log::Error("Collision2D: contact index " + std::to_string(index) + " is out of range (" +
                   std::to_string(contacts.size()) + " contacts)");
        return kNone;
    }
    return contacts[static_cast<size_t>(index)];
}

}  // namespace engine
