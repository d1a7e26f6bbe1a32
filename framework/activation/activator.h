// An activator keeps exactly the activation group of its selected index switched on: a group's
// controllers, objects and components go on together, its "to deactivate" lists go off, and a
// member the selected group also lists is left alone while its own group is switched off.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "framework/activation/activation_controllers.h"

namespace KivActivation {

struct ActivationGroup {
    std::vector<engine::Ref<ActivationControllerBase>> activationControllers;
    std::vector<engine::Ref<engine::GameObject>> sceneObjects;
    std::vector<engine::Ref<engine::Component>> components;
    std::vector<engine::Ref<engine::GameObject>> sceneObjectsToDeactivate;
    std::vector<engine::Ref<engine::Component>> componentsToDeactivate;

    void Reflect(engine::Reflector& r) {
        r("activationControllers", activationControllers);
        r("sceneObjects", sceneObjects);
        r("components", components);
        r("sceneObjectsToDeactivate", sceneObjectsToDeactivate);
        r("componentsToDeactivate", componentsToDeactivate);
    }

    // Switches the group on or off; members `selected` lists are spared while switching off.
    void Activate(bool activate, const ActivationGroup* selected) const;
    bool Contains(const ActivationControllerBase* controller) const;
    bool Contains(const engine::Component* component) const;
    bool Contains(const engine::GameObject* sceneObject) const;
};

class Activator : public engine::Component {
    ENGINE_COMPONENT(Activator, "KivActivation.Activator")
  public:
    int selectedIndex = 0;
    bool animateIndex = false;
    // Driven by an animation when animateIndex is set.
    float animatedIndex = 0;
    std::vector<ActivationGroup> activationGroups;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("selectedIndex", selectedIndex);
        r("animateIndex", animateIndex);
        r("animatedIndex", animatedIndex);
        r("activationGroups", activationGroups);
    }
    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("SetSelectedIndex", &Activator::SetSelectedIndex);
        m.Add("ForceActive", &Activator::ForceActive);
        m.Add("ForceReset", &Activator::ForceReset);
        m.Add("ForceUpdate", &Activator::ForceUpdate);
        m.Add("UpdateActivation", &Activator::UpdateActivation);
    }

    int SelectedIndex() const { return selectedIndex; }
    // Nothing when the clamped value equals the stored index (which is kept unclamped);
    // otherwise stores the value as given and switches the groups for it.
    void SetSelectedIndex(int value);
    void UpdateActivation() { UpdateActivationFor(selectedIndex); }
    // Switches group i on (valid i only), leaving the others as they are.
    void ForceActive(int index);
    // Every group off, then the selected one on.
    void ForceReset();
    // Takes the animated index now (when animateIndex is set).
    void ForceUpdate() { ApplyAnimatedIndex(); }
    int ClampIndex(int index) const;

    void Awake() override;
    void Start() override { ApplyAnimatedIndex(); }

  protected:
    void LateUpdate() override { ApplyAnimatedIndex(); }

  private:
    bool IsValid(int index) const { return index >= 0 && index < static_cast<int>(activationGroups.size()); }
    void UpdateActivationFor(int index);
    void ApplyAnimatedIndex();
};

}  // namespace KivActivation
