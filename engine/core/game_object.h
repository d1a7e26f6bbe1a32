// Scene objects: name, tag, layer, activity, a transform and an ordered list of components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// The 32 named layers. Index 0 is "Default"; names are set per project.
class Layers {
  public:
    static constexpr int kCount = 32;
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

class GameObject final : public Object {
  public:
    // A new active object at the origin of the active scene (or of the scene being built).
    static GameObject* Create(std::string name = "GameObject");
    // The same with a transform of a derived kind (the UI's rect transform).
    template <class TTransform>
    static GameObject* CreateWith(std::string name);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursive(int layer);
    // Raised after any object's layer changed (physics refilters the object's colliders).
    static Event<GameObject&>& layerChanged();

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isTemplate() const { return template_; }
    // Destroy was requested for this object or an ancestor and teardown has not happened yet.
    bool isDestroyPending() const;

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetOrAddComponent() {
        if (T* c = GetComponent<T>()) return c;
        return AddComponent<T>();
    }
    template <class T>
    T* GetComponent() const;
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then descendants depth-first in sibling order; inactive ones only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self, then ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first active object of that exact name in any loaded scene (kept objects included).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    std::string DescribeForLog() const override { return name_; }
    // "Root/Child/Leaf".
    std::string Path() const;

  private:
    friend class Engine;
    friend struct Lifecycle;
    friend class Component;
    friend class Transform;
    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> c);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroyPending_ = false;
    bool dying_ = false;  // destroyPending_ here or on an ancestor, kept up to date on reparenting
    bool tornDown_ = false;
    size_t rootSlot_ = 0;  // the slot in its scene's root list while it is a root
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ------------------------------------------------------------------------------

namespace detail {
Component* AttachNew(GameObject& go, std::unique_ptr<Component> c);
GameObject* CreateObject(std::string name, std::unique_ptr<Transform> transform);
}  // namespace detail

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return detail::CreateObject(std::move(name), std::make_unique<TTransform>());
}

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    (void)T::StaticType();
    return static_cast<T*>(detail::AttachNew(*this, std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->isDestroyPending()) continue;
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->isDestroyPending()) continue;
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_->children()) {
        if (child->gameObject()->destroyPending_) continue;
        if (T* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_->children()) {
        if (child->gameObject()->destroyPending_) continue;
        for (T* c : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return go_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return go_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return go_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return go_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return go_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
