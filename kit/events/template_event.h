// Typed scene events with one to three arguments: a concrete serializable type per argument
// combination, bindable in scene data and in code like the engine's SceneEvent.
//
//     kit::TemplateEvent<Tile*, Tile*> onPlayerMovementEndedEvent;
//     onPlayerMovementEndedEvent.AddListener(this, &View::OnMoved);   // skipped once this is gone
#pragma once

#include "engine/core/event.h"

namespace kit {

template <class... Args>
requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 3) class TemplateEvent
    : public engine::SceneEvent<Args...> {
};

}  // namespace kit

namespace engine {
template <class... Args>
struct FieldTraits<kit::TemplateEvent<Args...>> : FieldTraits<SceneEvent<Args...>> {};
}  // namespace engine
