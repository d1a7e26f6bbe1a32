/*
 * Builds scene objects around one component, and clones or strips objects by component type. The
 * build functions settle name and placement first, then end in GetOrAddComponent, so a component
 * the object already holds is returned and not added twice. CopyComponents is a clone followed by
 * DestroyComponents, which picks its victims through IsOfAnyType. The remaining code ties an
 * engine object's life to its holder and logs enabling and disabling.
 */
#include "framework/misc/component_builder.h"

namespace KivEditor {

// Null entries are skipped and an empty list matches nothing, so DestroyComponents with `keep` and
// an empty list strips everything but the transform.
bool ComponentBuilderUtility::IsOfAnyType(const engine::Component& c, const TypeList& types) {
    for (const engine::TypeInfo* t : types) {
        if (t && t->IsInstance(c)) return true;
    }
    return false;
}

engine::Component* ComponentBuilderUtility::GetOrAddComponent(const engine::TypeInfo& type,
                                                              engine::GameObject* object) {
    if (!object) return nullptr;
    if (engine::Component* c = object->GetComponent(type)) return c;
    return object->AddComponent(type);
}

engine::Component* ComponentBuilderUtility::BuildComponent(const engine::TypeInfo& type,
                                                           const std::string& name,
                                                           engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name.empty() ? type.name : name);
    // Without a parent the object stays where Create puts it. The local values are written after
    // parenting because they are relative to the parent.
    if (parent) {
        go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPositionAndRotation(engine::Vec3::Zero(), engine::Quat::Identity());
        go->transform()->SetLocalScale({1, 1, 1});
    }
    return GetOrAddComponent(type, go);
}

engine::Component* ComponentBuilderUtility::BuildComponentIfDoesntExist(const engine::TypeInfo& type,
                                                                        const std::string& name,
                                                                        engine::Transform* parent) {
    // Inactive or disabled components are passed over, so a new one can be built beside them. When
    // one is found, `name` and `parent` have no effect.
    for (engine::Component* c : engine::FindObjectsOfType<engine::Component>()) {
        if (type.IsInstance(*c) && c->isActiveAndEnabled()) return c;
    }
    return BuildComponent(type, name, parent);
}

engine::Component* ComponentBuilderUtility::BuildAtSamePlace(const engine::TypeInfo& type,
                                                             const engine::Component* place) {
    if (!place) return nullptr;
    engine::GameObject* go = engine::GameObject::Create(type.name);
    const engine::Transform* from = place->transform();
    engine::Transform* t = go->transform();
    // Local values give the same place only under the same parent, hence the shared parent. They
    // are copied once; later moves of `place` are not followed.
    t->SetParent(from->parent(), false);
    t->SetLocalPositionAndRotation(from->localPosition(), from->localRotation());
    t->SetLocalScale(from->localScale());
    return GetOrAddComponent(type, go);
}

engine::GameObject* ComponentBuilderUtility::CopyComponents(const std::string& name,
                                                            const engine::GameObject* source,
                                                            const TypeList& types) {
    if (!source) return nullptr;
    engine::GameObject* clone = engine::Instantiate(source);
    clone->SetName(name);
    DestroyComponents(clone, types, true, true);
    return clone;
}

void ComponentBuilderUtility::DestroyComponents(engine::GameObject* object, const TypeList& types, bool keep,
                                                bool immediate) {
    if (!object) return;
    // Collected first, because destroying at once could change the component list while the loop
    // walks it.
    std::vector<engine::Component*> doomed;
    for (const auto& c : object->components()) {
        if (c.get() == object->transform()) continue;
        // With `keep`, an unlisted component gives false != true and goes, while a listed one
        // gives true != true and stays. Without `keep` the two swap.
        if (IsOfAnyType(*c, types) != keep) doomed.push_back(c.get());
    }
    for (engine::Component* c : doomed) {
        if (immediate)
            engine::DestroyImmediate(c);
        else
            engine::Destroy(c);
    }
}

Reference_OneOwner_Object::~Reference_OneOwner_Object() {
    // Acts on the object held at this moment; an empty reference is passed over, and `owner` is
    // never touched.
    if (ownResource) {
        if (engine::Object* o = reference.Get()) engine::DestroyImmediate(o);
    }
}

std::shared_ptr<Reference_OneOwner_Object> Reference_OneOwner_Object::Create(engine::Object* reference,
                                                                             engine::Object* owner,
                                                                             bool own) {
    // Shared ownership: an owned object is destroyed when the last holder of this pointer lets go.
    auto r = std::make_shared<Reference_OneOwner_Object>();
    r->reference = reference;
    r->owner = owner;
    r->ownResource = own;
    return r;
}

namespace {

std::string Describe(const engine::Component& c) {
    return c.gameObject()->name() + " (" + c.GetType().fullName + ")";
}

}  // namespace

void Debug_OnEnable::OnEnable() {
    engine::Log::Info("On Enable : " + Describe(*this), this);
}

void Debug_OnDisable::OnDisable() {
    engine::Log::Info("On Disable : " + Describe(*this), this);
}

}  // namespace KivEditor
