// Which touch controller gets a finger when several watch the same part of the screen:
// - TouchControllerScheduler runs the registered controllers once per frame, highest touch layer
//   first, then highest order;
// - TouchLayer maps touch-layer names to ids (made on demand as the object "TouchLayer");
// - TouchUsageManager records which controllers use which finger key, exclusively or not.
// Finger ids and mouse-button indices share one key space.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"
#include "framework/touch/multi_value_dictionary.h"

namespace KivButton {

class TouchButtonController;

// Handles compare by the identity of their object, also once it is gone.
struct SameObject {
    template <class T>
    bool operator()(const engine::Ref<T>& a, const engine::Ref<T>& b) const {
        return a.Id() == b.Id();
    }
};
using ControllerSet = MultiValueDictionary<int, engine::Ref<TouchButtonController>,
                                           std::hash<engine::Ref<TouchButtonController>>, SameObject>;

class TouchControllerScheduler : public engine::Component {
    ENGINE_COMPONENT(TouchControllerScheduler, "KivButton.TouchControllerScheduler")
  public:
    static inline engine::Ref<TouchControllerScheduler> ms_oInstance;
    static TouchControllerScheduler* Instance() { return engine::LiveInstance(ms_oInstance); }

    // False without a live scheduler or controller.
    static bool TryToRegister(TouchButtonController* controller);
    static bool TryToUnregister(TouchButtonController* controller);
    static void OnUpdateSorting(TouchButtonController* controller);
    // Highest layer id first, then highest order.
    static int CompareTouchController(const TouchButtonController& a, const TouchButtonController& b);

    void Register(TouchButtonController* controller);
    void Unregister(TouchButtonController* controller);
    void _OnUpdateSorting(TouchButtonController*) { SetSortingDirty(); }
    void SetSortingDirty() { isSortingDirty = true; }
    void SortTouchControllers();
    // Runs every controller whose object is active, in order, over a snapshot of the list: one
    // registered meanwhile runs from the next frame, one gone meanwhile is skipped.
    void UpdateControllers();

    const std::vector<engine::Ref<TouchButtonController>>& Controllers() const {
        return touchControllersSortedByPriorities;
    }

    void Awake() override;

  protected:
    void Update() override { UpdateControllers(); }

  private:
    std::vector<engine::Ref<TouchButtonController>> touchControllersSortedByPriorities;
    std::vector<engine::Ref<TouchButtonController>> walk_;  // reused snapshot
    bool isSortingDirty = false;
};

class TouchLayer : public engine::Component {
    ENGINE_COMPONENT(TouchLayer, "KivButton.TouchLayer")
  public:
    static inline engine::Ref<TouchLayer> ms_oInstance;
    // The live registry; made as a new object "TouchLayer" when there is none.
    static TouchLayer& Instance();

    // -1 for a name not registered.
    static int TouchLayerNameToID(const std::string& name) { return Instance()._TouchLayerNameToID(name); }
    // Empty for an id out of range.
    static std::string TouchLayerIDToName(int id) { return Instance()._TouchLayerIDToName(id); }
    // (Re)registers the layer as the highest id.
    static void AddLayerOnTop(const std::string& name) { Instance()._AddLayerOnTop(name); }
    static void RemoveLayer(const std::string& name) { Instance()._RemoveLayer(name); }

    int _TouchLayerNameToID(const std::string& name) const;
    std::string _TouchLayerIDToName(int id) const;
    void _AddLayerOnTop(const std::string& name);
    void _RemoveLayer(const std::string& name);

    void Awake() override;

  private:
    void Reindex();
    std::unordered_map<std::string, int> touchLayerIDByName;
    std::vector<std::string> touchLayerNames;
};

class TouchUsageManager : public engine::Component {
    ENGINE_COMPONENT(TouchUsageManager, "KivButton.TouchUsageManager")
  public:
    static inline engine::Ref<TouchUsageManager> ms_oInstance;
    static TouchUsageManager* Instance() { return engine::LiveInstance(ms_oInstance); }

    // Each does nothing (or answers false) without a live manager.
    static bool IsTouchUsedExclusively(int fingerId);
    static void StartUseTouch(int fingerId, TouchButtonController* controller, bool exclusively);
    static void StopUseTouch(int fingerId, TouchButtonController* controller);
    // Cancels the other controllers using the key; with the priority filter only those of a
    // strictly greater order than the caller's.
    static void CancelOtherUsedTouches(int fingerId, TouchButtonController* caller, bool priorityFilter);

    const ControllerSet& UsedTouches() const { return usedTouches; }
    const ControllerSet& UsedExclusivelyTouches() const { return usedExclusivelyTouches; }

    void Awake() override;

  private:
    ControllerSet usedTouches;
    ControllerSet usedExclusivelyTouches;
};

}  // namespace KivButton
