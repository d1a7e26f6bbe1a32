// Debug widgets of the game's scene: the tuning menu, buttons that flip the compiled switches for
// the run or add boosters and unlock levels, read-outs, and the hider that removes them all from
// release builds. The game's own flow never reaches them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace Lumora {

class DebugMenu : public engine::Component {
    ENGINE_COMPONENT(DebugMenu, "Lumora.DebugMenu")

  public:
    engine::Ref<engine::Button> toggleDebug;
    engine::Ref<engine::InputField> orthoMin, orthoMax, orthoZoomSpeed, orthoZoomChangeSpeed,
        followDampeningX, followDampeningY;
    engine::Ref<engine::Toggle> toggleAutoZoomToFit, linearJumping, playerCenterJumping, jumpThroughWalls;
    std::vector<engine::Ref<engine::GameObject>> gos;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void ToggleGos();
    void LoadNextLevel();

  protected:
    void OnEnable() override;
};

// A button caption shown from a value; the click flips that value for the run.
class DebugSwitchButton : public engine::Component {
  public:
    engine::Ref<engine::Text> text;

    void Reflect(engine::Reflector& r) override;
    void Refresh();

  protected:
    void Awake() override;
    virtual void Clicked() {
        Flip();
        Refresh();
    }
    virtual void Flip() = 0;
    virtual std::string Caption() const = 0;
};

class DebugToggleBoosters : public DebugSwitchButton {
    ENGINE_COMPONENT(DebugToggleBoosters, "Lumora.DebugToggleBoosters")

  protected:
    void Flip() override;
    std::string Caption() const override;
};

class DebugToggleNativeCampaign : public DebugSwitchButton {
    ENGINE_COMPONENT(DebugToggleNativeCampaign, "Lumora.DebugToggleNativeCampaign")

  protected:
    void Flip() override;
    std::string Caption() const override;
};

class DebugToggleSkinLock : public DebugSwitchButton {
    ENGINE_COMPONENT(DebugToggleSkinLock, "Lumora.DebugToggleSkinLock")

  protected:
    void Flip() override;
    std::string Caption() const override;
};

enum class LevelsMode { Levels_Default = 0, Levels_New = 1 };

// Switches the level set for the run and reloads the level list.
class DebugToggleLevelsMode : public DebugSwitchButton {
    ENGINE_COMPONENT(DebugToggleLevelsMode, "Lumora.DebugToggleLevelsMode")

  public:
    static inline bool shouldOverrideLevelsMode = false;
    static inline LevelsMode overrideLevelsMode = LevelsMode::Levels_Default;
    static void RegisterMethods(engine::MethodTable& m);
    void ToggleLevelsMode();

  protected:
    void Clicked() override { ToggleLevelsMode(); }
    void Flip() override;
    std::string Caption() const override;
};

class DebugAddBoosters : public engine::Component {
    ENGINE_COMPONENT(DebugAddBoosters, "Lumora.DebugAddBoosters")

  public:
    engine::Ref<engine::Text> text;
    void Reflect(engine::Reflector& r) override;
    // 10 regular charges of each booster (only boosters with an entry take them).
    void AddBoosters();

  protected:
    void Awake() override;
};

class DebugTimeScale : public engine::Component {
    ENGINE_COMPONENT(DebugTimeScale, "Lumora.DebugTimeScale")

  public:
    engine::Ref<engine::Text> text;
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void Update() override;
};

class DebugUnlockAllLevels : public engine::Component {
    ENGINE_COMPONENT(DebugUnlockAllLevels, "Lumora.DebugUnlockAllLevels")

  public:
    static void RegisterMethods(engine::MethodTable& m);
    void UnlockAllLevels();
};

// The current level's id.
class LevelIdDisplay : public engine::Component {
    ENGINE_COMPONENT(LevelIdDisplay, "Lumora.LevelIdDisplay")

  public:
    engine::Ref<engine::Text> uiText;
    void Reflect(engine::Reflector& r) override;

  protected:
    void OnEnable() override;
};

// Hides its object in release builds.
class HideDebugOnProd : public engine::Component {
    ENGINE_COMPONENT(HideDebugOnProd, "Lumora.HideDebugOnProd")

  protected:
    void Awake() override;
};

struct BuildData {
    static constexpr const char* kFullName = "Lumora.BuildData";
    int buildNumber = 0;
    void Reflect(engine::Reflector& r) { r("buildNumber", buildNumber); }
};

class VersionText : public engine::Component {
    ENGINE_COMPONENT(VersionText, "Lumora.VersionText")

  public:
    // May be absent: then only the version shows.
    std::shared_ptr<const BuildData> buildData;

  protected:
    void Start() override;
};

// Level-editor helpers; in the running game a delayed destroy is the engine's end-of-frame one.
struct EditorActions {
    static void DelayedEditorDestroy(engine::GameObject* go);
    static void DelayedEditorAction(const std::function<void()>& action);
};

// The choices of a level-editor text field: the statistic names, a given list, or the list a
// named static provider returns.
struct StringInList {
    using Provider = std::function<std::vector<std::string>()>;
    std::vector<std::string> List;

    StringInList();
    explicit StringInList(std::vector<std::string> list) : List(std::move(list)) {}
    StringInList(const std::string& type, const std::string& method);

    // Providers by "Type.Method".
    static void RegisterProvider(const std::string& type, const std::string& method, Provider provider);

  private:
    static std::map<std::string, Provider>& Providers();
};

}  // namespace Lumora
