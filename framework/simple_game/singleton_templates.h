// The framework's single-instance pattern, for authors to copy: the first instance holds the
// static handle; a newcomer logs a warning and removes its own object.
#pragma once

#include "engine/core/core.h"
#include "engine/core/single_instance.h"
#include "framework/simple_game/game.h"

namespace GameFramework {
// Logged by every framework single instance that finds one already in place.
inline constexpr const char* kSingletonWarning = "A singleton can only be instantiated once!";
}  // namespace GameFramework

namespace Template {

class SingletonTemplate : public engine::Component {
    ENGINE_COMPONENT(SingletonTemplate, "Template.SingletonTemplate")
  public:
    static inline engine::Ref<SingletonTemplate> instance;
    static SingletonTemplate* Instance() { return engine::LiveInstance(instance); }
    void Awake() override { engine::TakeSingleInstance(instance, this, GameFramework::kSingletonWarning); }
    void OnDestroy() override { engine::ReleaseSingleInstance(instance, this); }
};

// The same pattern; the editor-time variant runs identically in the app.
class SingletonTemplate_ExecuteInEditMode : public engine::Component {
    ENGINE_COMPONENT(SingletonTemplate_ExecuteInEditMode, "Template.SingletonTemplate_ExecuteInEditMode")
  public:
    static inline engine::Ref<SingletonTemplate_ExecuteInEditMode> instance;
    static SingletonTemplate_ExecuteInEditMode* Instance() { return engine::LiveInstance(instance); }
    void Awake() override { engine::TakeSingleInstance(instance, this, GameFramework::kSingletonWarning); }
    void OnDestroy() override { engine::ReleaseSingleInstance(instance, this); }
};

}  // namespace Template

namespace GameFramework {

// A play-following single instance: taken in OnAwake, released in OnAwakeEnd.
class GameBehaviourSingletonTemplate : public GameBehaviour {
    ENGINE_COMPONENT(GameBehaviourSingletonTemplate, "GameFramework.GameBehaviourSingletonTemplate")
  public:
    static inline engine::Ref<GameBehaviourSingletonTemplate> instance;
    static GameBehaviourSingletonTemplate* Instance() { return engine::LiveInstance(instance); }

  protected:
    void OnAwake() override { engine::TakeSingleInstance(instance, this, kSingletonWarning); }
    void OnAwakeEnd() override { engine::ReleaseSingleInstance(instance, this); }
};

// A plain play-following behaviour: nothing overridden.
class GameBehaviourTemplate : public GameBehaviour {
    ENGINE_COMPONENT(GameBehaviourTemplate, "GameFramework.GameBehaviourTemplate")
};

}  // namespace GameFramework
