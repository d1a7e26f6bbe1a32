/*
 * Holds the state that touch controllers share: the order in which they run, the table of layers
 * behind that order, and the record of who uses which finger key. UpdateControllers() runs the
 * controllers from highest to lowest priority, so an earlier one can claim a key exclusively
 * before a later one looks for it. The scheduler and the usage record answer false or do nothing
 * when they have no instance, whereas TouchLayer creates its own on demand. Controllers are kept
 * as handles that may go stale, so they are checked before use.
 */
#include "framework/touch/touch_scheduling.h"

#include <algorithm>

#include "framework/simple_game/singleton_templates.h"
#include "framework/touch/touch_button_controller.h"

namespace KivButton {

// ---- scheduler -----------------------------------------------------------------------------------

void TouchControllerScheduler::Awake() {
    engine::TakeSingleInstance(ms_oInstance, this, GameFramework::kSingletonWarning);
}

bool TouchControllerScheduler::TryToRegister(TouchButtonController* controller) {
    TouchControllerScheduler* s = Instance();
    // False tells the controller that nobody will run it, and it then updates itself.
    if (!s || !controller) return false;
    s->Register(controller);
    return true;
}

bool TouchControllerScheduler::TryToUnregister(TouchButtonController* controller) {
    TouchControllerScheduler* s = Instance();
    if (!s || !controller) return false;
    s->Unregister(controller);
    return true;
}

void TouchControllerScheduler::OnUpdateSorting(TouchButtonController* controller) {
    if (TouchControllerScheduler* s = Instance(); s && controller) s->_OnUpdateSorting(controller);
}

int TouchControllerScheduler::CompareTouchController(const TouchButtonController& a,
                                                     const TouchButtonController& b) {
    auto cmp = [](int x, int y) { return x < y ? -1 : (x > y ? 1 : 0); };
    int c = cmp(a.TouchSortingLayerID(), b.TouchSortingLayerID());
    if (c == 0) c = cmp(a.TouchSortingOrder(), b.TouchSortingOrder());
    // The sign is turned so that higher values sort first. Layer 2 with order 0 against layer 1
    // with order 9 gives c = 1 and returns -1: the first runs earlier, as order counts only within
    // the same layer.
    return -c;
}

void TouchControllerScheduler::Register(TouchButtonController* controller) {
    // Added at the end and moved into place by the next UpdateControllers(). A controller should
    // be registered once: a second entry would run it twice a frame, and Unregister() erases a
    // single one.
    touchControllersSortedByPriorities.emplace_back(controller);
    SetSortingDirty();
}

void TouchControllerScheduler::Unregister(TouchButtonController* controller) {
    auto& list = touchControllersSortedByPriorities;
    auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<TouchButtonController>& r) {
        return r.Id() == controller->Id();
    });
    // Erasing keeps the others in order, so no new sort is needed.
    if (it != list.end()) list.erase(it);
}

void TouchControllerScheduler::SortTouchControllers() {
    auto& list = touchControllersSortedByPriorities;
    // Entries whose controller went without unregistering are dropped.
    std::erase_if(list, [](const engine::Ref<TouchButtonController>& r) { return !r; });
    // The comparison dereferences both handles, so the stale ones have to be gone by now.
    // Controllers of equal priority may come out in either order.
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return CompareTouchController(*a, *b) < 0; });
    isSortingDirty = false;
}

void TouchControllerScheduler::UpdateControllers() {
    if (isSortingDirty) SortTouchControllers();
    // A controller may register, unregister or destroy others while it runs: the walk goes over
    // a snapshot (its buffer reused from frame to frame).
    std::vector<engine::Ref<TouchButtonController>> snapshot;
    // Taking the buffer out of walk_ leaves a nested call with an empty one of its own rather than
    // the list being walked. Controllers registered during the walk first run in the next one.
    snapshot.swap(walk_);
    snapshot.assign(touchControllersSortedByPriorities.begin(), touchControllersSortedByPriorities.end());
    for (const auto& r : snapshot) {
        TouchButtonController* c = r.Get();
        // Tested at each controller's turn, not when the snapshot is made, because one that ran
        // earlier may have destroyed or deactivated it.
        if (!c || c->isDestroyPending() || !c->gameObject()->activeInHierarchy()) continue;
        c->UpdateController();
    }
    // Clearing drops the handles but keeps the capacity, which the swap gives back to walk_ for
    // the next frame.
    snapshot.clear();
    walk_.swap(snapshot);
}

// ---- touch layers --------------------------------------------------------------------------------

TouchLayer& TouchLayer::Instance() {
    if (TouchLayer* live = engine::LiveInstance(ms_oInstance)) return *live;
    auto* layer = engine::GameObject::Create("TouchLayer")->AddComponent<TouchLayer>();
    // Made while a scene is built, it wakes later: it is the instance already.
    ms_oInstance = layer;
    return *layer;
}

void TouchLayer::Awake() {
    engine::TakeSingleInstance(ms_oInstance, this, GameFramework::kSingletonWarning);
}

int TouchLayer::_TouchLayerNameToID(const std::string& name) const {
    auto it = touchLayerIDByName.find(name);
    // Known IDs start at 0, so an unknown name, at -1, ranks below every layer.
    return it == touchLayerIDByName.end() ? -1 : it->second;
}

std::string TouchLayer::_TouchLayerIDToName(int id) const {
    if (id < 0 || id >= static_cast<int>(touchLayerNames.size())) return {};
    return touchLayerNames[static_cast<size_t>(id)];
}

void TouchLayer::_AddLayerOnTop(const std::string& name) {
    // Removing first keeps names unique and lets a known layer move up: adding A to A, B, C gives
    // B, C, A, and A goes from 0 to 2. The last name has the highest ID and so the highest
    // priority.
    _RemoveLayer(name);
    touchLayerNames.push_back(name);
    Reindex();
}

void TouchLayer::_RemoveLayer(const std::string& name) {
    auto it = std::find(touchLayerNames.begin(), touchLayerNames.end(), name);
    if (it == touchLayerNames.end()) return;
    touchLayerNames.erase(it);
    Reindex();
}

void TouchLayer::Reindex() {
    // IDs are positions in touchLayerNames, so removing one layer shifts those above it. The map
    // is rebuilt from nothing so that removed names do not linger.
    touchLayerIDByName.clear();
    for (size_t i = 0; i < touchLayerNames.size(); ++i)
        touchLayerIDByName[touchLayerNames[i]] = static_cast<int>(i);
}

// ---- finger usage --------------------------------------------------------------------------------

void TouchUsageManager::Awake() {
    engine::TakeSingleInstance(ms_oInstance, this, GameFramework::kSingletonWarning);
}

bool TouchUsageManager::IsTouchUsedExclusively(int fingerId) {
    TouchUsageManager* m = Instance();
    // Without a manager no key counts as taken, and several controllers may follow the same
    // finger.
    if (!m) return false;
    const auto* users = m->usedExclusivelyTouches.GetValues(fingerId);
    if (!users) return false;
    // A user that went without releasing the key holds it no more.
    return std::any_of(users->begin(), users->end(), [](const auto& r) { return static_cast<bool>(r); });
}

void TouchUsageManager::StartUseTouch(int fingerId, TouchButtonController* controller, bool exclusively) {
    TouchUsageManager* m = Instance();
    if (!m || !controller) return;
    // Exclusive users are entered in both sets, so usedTouches alone is enough to find everyone on
    // a key.
    m->usedTouches.Add(fingerId, controller);
    if (exclusively) m->usedExclusivelyTouches.Add(fingerId, controller);
}

void TouchUsageManager::StopUseTouch(int fingerId, TouchButtonController* controller) {
    TouchUsageManager* m = Instance();
    if (!m || !controller) return;
    const engine::Ref<TouchButtonController> r(controller);
    // Both sets are cleared however the key was claimed, so a usage mode changed during the touch
    // leaves no exclusive claim behind.
    m->usedTouches.Remove(fingerId, r);
    m->usedExclusivelyTouches.Remove(fingerId, r);
}

void TouchUsageManager::CancelOtherUsedTouches(int fingerId, TouchButtonController* caller,
                                               bool priorityFilter) {
    TouchUsageManager* m = Instance();
    if (!m || !caller) return;
    const auto* users = m->usedTouches.GetValues(fingerId);
    if (!users) return;
    // Cancelling removes a controller from the set: walk a copy of the handles.
    const std::vector<engine::Ref<TouchButtonController>> copy(users->begin(), users->end());
    for (const auto& r : copy) {
        // Resolved one by one, as cancelling one controller may bring down another that is still
        // in the copy.
        TouchButtonController* c = r.Get();
        if (!c || c == caller) continue;
        if (!priorityFilter || c->TouchSortingOrder() > caller->TouchSortingOrder()) c->CancelTouch();
    }
}

}  // namespace KivButton
