// Sends pointer and selection events of its object to scene-bound or code callbacks. Entries may
// be added at run time. Like every handler it takes the events it receives, so they do not go on
// to a parent's handlers.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/ui/event_data.h"

namespace engine {

// Turns the handler calls an object receives into calls of listed callbacks. Each On... override
// passes its own event type to Execute, which walks triggers in order and invokes the callbacks
// whose eventID matches, so several entries may share one type. Entries come from AddEntry or
// through the FieldTraits below, which copy, remap and store them. The enumerator values are saved
// as plain integers, so renumbering them changes which event a saved entry answers to.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
    ENGINE_COMPONENT(EventTrigger, "Engine.EventTrigger")
  public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        SceneEvent<BaseEventData*> callback;
        void Reflect(Reflector& r) {
            r("eventID", eventID);
            r("callback", callback);
        }
    };
    // List order is call order. Execute rereads the size on each pass, so with two entries, a
    // matching one appended by the first callback lands at index 2 and still runs in the same
    // dispatch. AddEntry returns a reference into this vector, which a later append may
    // invalidate.
    std::vector<Entry> triggers;

    // Appends an entry for the event and returns its callback.
    SceneEvent<BaseEventData*>& AddEntry(EventTriggerType type);

    // The callback receives the event as a BaseEventData pointer, so a listener that needs pointer
    // fields must cast it back to PointerEventData.
    void OnPointerEnter(PointerEventData& e) override { Execute(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Execute(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Execute(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Execute(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Execute(EventTriggerType::Scroll, e); }
    void OnSelect(BaseEventData& e) override { Execute(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Execute(EventTriggerType::Deselect, e); }
    void OnSubmit(BaseEventData& e) override { Execute(EventTriggerType::Submit, e); }
    void OnCancel(BaseEventData& e) override { Execute(EventTriggerType::Cancel, e); }

    void Reflect(Reflector& r) override;

  private:
    // Matching callbacks get the address of the same event object, so what one writes into it the
    // next one reads.
    void Execute(EventTriggerType id, BaseEventData& data);
};

// Copies of an entry take its scene-bound calls, not its code listeners.
template <>
struct FieldTraits<EventTrigger::Entry> {
    static constexpr bool kHasRefs = true;
    static void Copy(EventTrigger::Entry& dst, const EventTrigger::Entry& src) {
        dst.eventID = src.eventID;
        // Drops the listeners and calls dst already had. dst and src must be different objects, or
        // this would empty the calls copied next.
        dst.callback = SceneEvent<BaseEventData*>();
        dst.callback.persistentCalls = src.callback.persistentCalls;
    }
    static void Remap(EventTrigger::Entry& e, const RefRemap& m) {
        detail::RemapPersistentCalls(e.callback.persistentCalls, m);
    }
    static void ToJson(const EventTrigger::Entry& e, Json& out, const JsonRefContext& ctx) {
        out = Json::object();
        // PointerClick, for example, is stored as 4.
        out["eventID"] = static_cast<int>(e.eventID);
        Json calls;
        detail::PersistentCallsToJson(e.callback.persistentCalls, calls, ctx);
        out["callback"] = std::move(calls);
    }
    static bool FromJson(EventTrigger::Entry& e, const Json& in, const JsonRefContext& ctx) {
        if (!in.is_object()) return false;
        // A missing or non-integer eventID keeps the value e already has, PointerClick in a fresh
        // entry. The range is not checked: 99 would be stored and match no handler's type.
        if (auto it = in.find("eventID"); it != in.end() && it->is_number_integer())
            e.eventID = static_cast<EventTriggerType>(it->get<int>());
        // A missing callback keeps the present calls and still counts as success. When there is
        // one, its parse decides the result, and eventID stays changed even if that fails.
        if (auto it = in.find("callback"); it != in.end())
            return detail::PersistentCallsFromJson(e.callback.persistentCalls, *it, ctx);
        return true;
    }
};

}  // namespace engine
