#include "engine/ui/event_trigger.h"

namespace engine {

SceneEvent<BaseEventData*>& EventTrigger::AddEntry(EventTriggerType type) {
    triggers.push_back(Entry{type, {}});
    return triggers.back().callback;
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData& data) {
    // A callback may add entries and move the list (SceneEvent::Invoke takes what it needs
    // first), or remove this trigger's object at once.
    Ref<Component> self(this);
    for (size_t i = 0; self && i < triggers.size(); ++i) {
        if (triggers[i].eventID != id) continue;
        triggers[i].callback.Invoke(&data);
    }
}

void EventTrigger::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("triggers", triggers);
}

}  // namespace engine
