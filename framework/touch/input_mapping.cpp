/*
 * Answers input queries by name in layers: the manager asks its current schemes, each scheme looks
 * the name up among its lists, and a list combines its mappings. Buttons combine by "any", axis
 * values by largest magnitude. The name tables are filled in Awake, so entries added to the
 * vectors later are not found until they are gathered again. Activated scheme names live in a
 * static set that outlasts a manager, while each manager resolves them to schemes for itself.
 */
#include "framework/touch/input_mapping.h"

#include <algorithm>
#include <cmath>

#include "engine/core/single_instance.h"

namespace KivButton {

namespace {

AxisReader& Reader() {
    static AxisReader reader;
    return reader;
}

// The value of largest magnitude; a later one replaces only when strictly larger.
template <class Range, class F>
float LargestMagnitude(const Range& items, F value) {
    // Starting from 0 gives 0 for an empty range, and on a tie the earlier value stays: -0.8
    // followed by 0.8 yields -0.8.
    float best = 0;
    for (const auto& item : items) {
        float v = value(item);
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

}  // namespace

// An empty reader brings back the engine's own axes, since ReadAxis tests it on each call.
void SetAxisReader(AxisReader reader) {
    Reader() = std::move(reader);
}

float ReadAxis(const std::string& name) {
    return Reader() ? Reader()(name) : engine::Input::GetAxis(name);
}

// The timer is reloaded while the button is up, so counting starts with the press. The reload
// drops any overshoot: with a delay of 0.5 and updates 0.2 apart the timer goes 0.3, 0.1, -0.1 and
// fires on the third held update.
void InputButtonMapping::UpdateRepeat() {
    triggerRepeat = false;
    if (!repeat) return;
    if (!GetButton()) {
        repeatRemainingTime = repeatDelay;
        return;
    }
    repeatRemainingTime -= engine::Time::unscaledDeltaTime();
    if (repeatRemainingTime <= 0) {
        triggerRepeat = true;
        repeatRemainingTime = repeatDelay;
    }
}

// With v at 0.5 and a threshold of 0.1, another axis at 0.55 does not suppress it (-0.05), but one
// at -0.65 does (-0.15).
bool InputButtonMapping_Axis::AConcurrentAxisIsGreater(float v) const {
    for (const ConcurentialAxis& c : concurentialAxes) {
        if (std::fabs(v) - std::fabs(c.GetAxisValue()) < -concurentialAxisTreshold) return true;
    }
    return false;
}

bool InputButtonMapping_Axis::GetButton() const {
    const float v = ReadAxis(axisName);
    const bool beyond = axisDirection == EAxisDirection::Positive ? v > deadZone : v < -deadZone;
    return beyond && !AConcurrentAxisIsGreater(v);
}

// Unlike GetButton this applies neither deadZone nor axisDirection, so small and opposite values
// come through.
float InputButtonMapping_Axis::GetAxisValue() const {
    const float v = ReadAxis(axisName);
    return AConcurrentAxisIsGreater(v) ? 0 : v;
}

// Replaces the base update, so it must call UpdateRepeat itself. The press edge is found by
// comparing with the previous update, so buttonWasPressed has to be written after buttonDown.
void InputButtonMapping_Axis::Update() {
    UpdateRepeat();
    const bool pressed = GetButton();
    buttonDown = pressed && !buttonWasPressed;
    buttonWasPressed = pressed;
}

bool InputButtonMappingList::GetButtonDown() const {
    return std::any_of(inputButtonMappings.begin(), inputButtonMappings.end(),
                       [](const auto& m) { return m && m->GetButtonDown(); });
}

bool InputButtonMappingList::GetButton() const {
    return std::any_of(inputButtonMappings.begin(), inputButtonMappings.end(),
                       [](const auto& m) { return m && m->GetButton(); });
}

float InputButtonMappingList::GetAxisValue() const {
    return LargestMagnitude(inputButtonMappings, [](const auto& m) { return m ? m->GetAxisValue() : 0.0f; });
}

void InputMappingScheme::GetButtons() {
    for (const engine::Ref<InputButtonMappingList>& list : inputButtonMappingLists) {
        if (list) inputButtonMappingListsByName.try_emplace(list->gameObject()->name(), list);
    }
}

const InputButtonMappingList* InputMappingScheme::Find(const std::string& name) const {
    auto it = inputButtonMappingListsByName.find(name);
    return it == inputButtonMappingListsByName.end() ? nullptr : it->second.Get();
}

bool InputMappingScheme::GetButtonDown(const std::string& name) const {
    const InputButtonMappingList* list = Find(name);
    return list && list->GetButtonDown();
}

bool InputMappingScheme::GetButton(const std::string& name) const {
    const InputButtonMappingList* list = Find(name);
    return list && list->GetButton();
}

float InputMappingScheme::GetAxisValue(const std::string& name) const {
    const InputButtonMappingList* list = Find(name);
    return list ? list->GetAxisValue() : 0;
}

InputManager* InputManager::Instance() {
    return engine::LiveInstance(ms_oInstance);
}

// Activations are not counted: two calls that switch a name on are undone by one that switches it
// off. The set changes even without a manager, so that Awake can pick the name up.
void InputManager::ActivateScheme(const std::string& name, bool active) {
    const bool changed = active ? ms_oActiveInputMappingSchemeNames.insert(name).second
                                : ms_oActiveInputMappingSchemeNames.erase(name) > 0;
    if (!changed) return;
    if (InputManager* m = Instance()) {
        if (active)
            m->AddToActiveScheme(name);
        else
            m->RemoveFromActiveScheme(name);
    }
}

void InputManager::AddToActiveScheme(const std::string& name) {
    auto it = inputMappingSchemesByName.find(name);
    if (it != inputMappingSchemesByName.end() && it->second) currentInputMappingSchemes.insert(it->second);
}

void InputManager::RemoveFromActiveScheme(const std::string& name) {
    auto it = inputMappingSchemesByName.find(name);
    if (it != inputMappingSchemesByName.end()) currentInputMappingSchemes.erase(it->second);
}

void InputManager::GetInputMappings() {
    for (const engine::Ref<InputMappingScheme>& s : inputMappingSchemes) {
        if (s) inputMappingSchemesByName.try_emplace(s->gameObject()->name(), s);
    }
}

void InputManager::SetActiveSchemes(const std::set<std::string>& names) {
    currentInputMappingSchemes.clear();
    for (const std::string& n : names) AddToActiveScheme(n);
}

void InputManager::Awake() {
    // A refused instance leaves with its tables empty. Otherwise the tables must come first, since
    // SetActiveSchemes resolves names through them.
    if (!engine::TakeSingleInstance(ms_oInstance, this, "A singleton can only be instantiated once!")) return;
    GetInputMappings();
    SetActiveSchemes(ms_oActiveInputMappingSchemeNames);
}

void InputManager::OnDestroy() {
    engine::ReleaseSingleInstance(ms_oInstance, this);
}

bool InputManager::GetButtonDown(const std::string& name) {
    const InputManager* m = Instance();
    if (!m) return false;
    return std::any_of(m->currentInputMappingSchemes.begin(), m->currentInputMappingSchemes.end(),
                       [&](const auto& s) { return s && s->GetButtonDown(name); });
}

bool InputManager::GetButton(const std::string& name) {
    const InputManager* m = Instance();
    if (!m) return false;
    return std::any_of(m->currentInputMappingSchemes.begin(), m->currentInputMappingSchemes.end(),
                       [&](const auto& s) { return s && s->GetButton(name); });
}

float InputManager::GetAxisValue(const std::string& name) {
    const InputManager* m = Instance();
    if (!m) return 0;
    // Schemes are visited in the set's order, not that of inputMappingSchemes, and this settles
    // ties between opposite values.
    return LargestMagnitude(m->currentInputMappingSchemes,
                            [&](const auto& s) { return s ? s->GetAxisValue(name) : 0.0f; });
}

bool InputMappingSchemeSelector_ByRuntimePlatform::ShouldSelect() const {
    const bool listed = std::find(runtimePlatforms.begin(), runtimePlatforms.end(),
                                  engine::Application::platform()) != runtimePlatforms.end();
    // An empty list selects nowhere without invert and on every platform with it.
    return listed != invert;
}

}  // namespace KivButton
