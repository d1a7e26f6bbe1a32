// Small tools that run in the app as in the editor: a builder of scene objects holding one
// component (by type parameter or by registered type), component copy and strip by type and
// subtype, an owned reference to an engine object, and two components that log their enabling.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "framework/touch/multi_value_dictionary.h"

namespace KivEditor {

// The same dictionary of key to set of values as the touch module's.
template <class TKey, class TValue, class Hash = std::hash<TValue>, class Equal = std::equal_to<TValue>>
using MultiValueDictionary = KivButton::MultiValueDictionary<TKey, TValue, Hash, Equal>;

using TypeList = std::vector<const engine::TypeInfo*>;

class ComponentBuilderUtility {
  public:
    // A new object named `name` (the type's name when empty), under `parent` at its origin when
    // given; its component of the type, added when absent.
    static engine::Component* BuildComponent(const engine::TypeInfo& type, const std::string& name = {},
                                             engine::Transform* parent = nullptr);
    template <class T>
    static T* BuildComponent(const std::string& name = {}, engine::Transform* parent = nullptr) {
        return static_cast<T*>(BuildComponent(T::StaticType(), name, parent));
    }

    // An active component of the type already in the loaded scenes, else a new one.
    static engine::Component* BuildComponentIfDoesntExist(const engine::TypeInfo& type,
                                                          const std::string& name = {},
                                                          engine::Transform* parent = nullptr);
    template <class T>
    static T* BuildComponentIfDoesntExist(const std::string& name = {}, engine::Transform* parent = nullptr) {
        return static_cast<T*>(BuildComponentIfDoesntExist(T::StaticType(), name, parent));
    }

    // On a new object named after the type, with the place's parent and local placement.
    static engine::Component* BuildAtSamePlace(const engine::TypeInfo& type, const engine::Component* place);
    template <class T>
    static T* BuildAtSamePlace(const engine::Component* place) {
        return static_cast<T*>(BuildAtSamePlace(T::StaticType(), place));
    }

    static engine::Component* GetOrAddComponent(const engine::TypeInfo& type, engine::GameObject* object);
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* object) {
        return object ? object->GetOrAddComponent<T>() : nullptr;
    }
    template <class T>
    static T* GetOrAddComponent(const engine::Component* standIn) {
        return standIn ? GetOrAddComponent<T>(standIn->gameObject()) : nullptr;
    }

    // A clone of the source named `name`, stripped at once of every component that is neither its
    // transform nor of a listed type or a subtype of one (children are cloned whole).
    static engine::GameObject* CopyComponents(const std::string& name, const engine::GameObject* source,
                                              const TypeList& types);
    template <class T>
    static engine::GameObject* CopyComponents(const std::string& name, const engine::GameObject* source) {
        return CopyComponents(name, source, {&T::StaticType()});
    }

    // On the object itself (its transform spared): with `keep`, removes what is not of a listed
    // type or subtype; without, removes what is. At once or at the end of the frame.
    static void DestroyComponents(engine::GameObject* object, const TypeList& types, bool keep,
                                  bool immediate);

    static bool IsOfAnyType(const engine::Component& c, const TypeList& types);
};

// Owns another engine object when `ownResource` is set: destroying this destroys it at once.
class Reference_OneOwner_Object {
  public:
    engine::Ref<engine::Object> reference;
    engine::Ref<engine::Object> owner;
    bool ownResource = false;

    Reference_OneOwner_Object() = default;
    Reference_OneOwner_Object(const Reference_OneOwner_Object&) = delete;
    Reference_OneOwner_Object& operator=(const Reference_OneOwner_Object&) = delete;
    ~Reference_OneOwner_Object();

    static std::shared_ptr<Reference_OneOwner_Object> Create(engine::Object* reference, engine::Object* owner,
                                                             bool own);
    engine::Object* Reference() const { return reference.Get(); }
    void SetReference(engine::Object* o) { reference = o; }
    engine::Object* Owner() const { return owner.Get(); }
};

class Debug_OnEnable : public engine::Component {
    ENGINE_COMPONENT(Debug_OnEnable, "KivEditor.Debug_OnEnable")
  protected:
    void OnEnable() override;
};

class Debug_OnDisable : public engine::Component {
    ENGINE_COMPONENT(Debug_OnDisable, "KivEditor.Debug_OnDisable")
  protected:
    void OnDisable() override;
};

}  // namespace KivEditor
