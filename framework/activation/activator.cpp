/*
 * Switches whole groups of controllers, components and objects so that they follow one selected
 * index. A new index, set directly or taken from the animated value, goes through SetSelectedIndex
 * to UpdateActivationFor, which switches the selected group on first and the others off after it.
 * ForceActive and ForceReset switch groups without changing the index.
 */
#include "framework/activation/activator.h"

#include <algorithm>
#include <cmath>

namespace KivActivation {

namespace {
template <class T, class U>
bool Lists(const std::vector<engine::Ref<T>>& list, const U* item) {
    // An emptied handle also yields null, so without this test a null item would match it.
    if (!item) return false;
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Get() == item; });
}
}  // namespace

bool ActivationGroup::Contains(const ActivationControllerBase* controller) const {
    return Lists(activationControllers, controller);
}
bool ActivationGroup::Contains(const engine::Component* component) const {
    return Lists(components, component) || Lists(componentsToDeactivate, component);
}
bool ActivationGroup::Contains(const engine::GameObject* sceneObject) const {
    return Lists(sceneObjects, sceneObject) || Lists(sceneObjectsToDeactivate, sceneObject);
}

// The sparing applies wherever a member would be switched off. If group 0 lists A and B and group
// 1 lists B and C, moving from 0 to 1 switches B and C on, then A off, and skips B.
void ActivationGroup::Activate(bool activate, const ActivationGroup* selected) const {
    // Members may be switched off (or go) by earlier members: each list is walked over a copy.
    const bool free = !selected || activate;
    const auto controllers = activationControllers;
    for (const auto& r : controllers) {
        ActivationControllerBase* c = r.Get();
        if (!c || (!free && Lists(selected->activationControllers, c))) continue;
        c->SetActive(activate);
    }
    const auto comps = components;
    for (const auto& r : comps) {
        engine::Component* c = r.Get();
        if (!c || (!free && Lists(selected->components, c))) continue;
        c->SetEnabled(activate);
    }
    const auto objects = sceneObjects;
    for (const auto& r : objects) {
        engine::GameObject* go = r.Get();
        if (!go || (!free && Lists(selected->sceneObjects, go))) continue;
        go->SetActive(activate);
    }
    // These lists work the other way round: they go off when the group goes on, so the selected
    // group's members are checked in that case.
    const bool free2 = !selected || !activate;
    const auto compsOff = componentsToDeactivate;
    for (const auto& r : compsOff) {
        engine::Component* c = r.Get();
        if (!c || (!free2 && Lists(selected->components, c))) continue;
        c->SetEnabled(!activate);
    }
    const auto objectsOff = sceneObjectsToDeactivate;
    for (const auto& r : objectsOff) {
        engine::GameObject* go = r.Get();
        if (!go || (!free2 && Lists(selected->sceneObjects, go))) continue;
        go->SetActive(!activate);
    }
}

int Activator::ClampIndex(int index) const {
    // Lower bound first, as a clamp to an empty range does: with no group, 0 or -1.
    const int last = static_cast<int>(activationGroups.size()) - 1;
    // With three groups, 5 gives 2 and -4 gives 0. With none, 2 gives -1 and -4 gives 0.
    if (index < 0) return 0;
    return index > last ? last : index;
}

void Activator::SetSelectedIndex(int value) {
    if (ClampIndex(value) == selectedIndex) return;
    selectedIndex = value;
    UpdateActivationFor(selectedIndex);
}

void Activator::UpdateActivationFor(int index) {
    const bool valid = IsValid(index);
    // A handler may edit the groups: the walk uses a copy of them.
    const std::vector<ActivationGroup> groups = activationGroups;
    if (valid) groups[static_cast<size_t>(index)].Activate(true, nullptr);
    // Points into the local copy, so it stays valid even if a handler changes the real list. With
    // an invalid index it is null: nothing is spared and every group is switched off.
    const ActivationGroup* selected = valid ? &groups[static_cast<size_t>(index)] : nullptr;
    for (size_t j = 0; j < groups.size(); ++j) {
        if (static_cast<int>(j) == selectedIndex) continue;
        groups[j].Activate(false, selected);
    }
}

void Activator::ForceActive(int index) {
    if (!IsValid(index)) return;
    const ActivationGroup group = activationGroups[static_cast<size_t>(index)];
    group.Activate(true, nullptr);
}

void Activator::ForceReset() {
    const std::vector<ActivationGroup> groups = activationGroups;
    // No group is passed as selected, so members of the selected group are told to go off as well
    // before the update asks for them again.
    for (const ActivationGroup& g : groups) g.Activate(false, nullptr);
    UpdateActivationFor(selectedIndex);
}

void Activator::ApplyAnimatedIndex() {
    // Floor keeps an index until the animation reaches the next whole number: 1.99 still selects
    // 1. This runs in every LateUpdate, but an unchanged index within range returns early in
    // SetSelectedIndex.
    if (animateIndex) SetSelectedIndex(static_cast<int>(std::floor(animatedIndex)));
}

void Activator::Awake() {
    // Only brings the stored index into range and switches no group; the next line does so only if
    // the animated index differs.
    selectedIndex = ClampIndex(selectedIndex);
    ApplyAnimatedIndex();
}

}  // namespace KivActivation
