// Bases of the game manager and of the tuning asset.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "main_game/data/player_data.h"
#include "main_game/flow/singletons.h"

namespace Lumora::Data {

// The game manager's base: saves the player record, then the game record, when the app is paused
// or loses focus (and on quit, unless the manager hides that), and writes queued saves between
// levels through PopUpSaveCheck. Waking also reads both records back from their files.
template <class T>
class GameManagerBase : public Singletons::SingletonCreate<T> {
  public:
    // Writes a waiting player record (and a waiting game record) only while no panel or popup
    // animation runs and neither the in-game panel nor `gameEndPopup`'s object is active.
    virtual void PopUpSaveCheck(engine::Component* gameEndPopup) {
        if (CanvasAnimationCount() > 0) return;
        if (isInGamePanelActive()) return;
        if (gameEndPopup && gameEndPopup->gameObject()->activeSelf()) return;
        // A failed write stays queued for the next such frame.
        GameDataBase::PlayerData().SaveQueued();
        GameData::SaveQueued();
    }

  protected:
    void Awake() override {
        Singletons::SingletonCreate<T>::Awake();
        // Read both records at start so that the first save never replaces a stored one with
        // the defaults.
        (void)GameDataBase::PlayerData();
        (void)GameData::TryLoadData();
    }
    void Start() override {}
    // After all per-frame work.
    void LateUpdate() override {}

    void OnApplicationPause(bool paused) override {
        if (paused) SaveAll();
    }
    void OnApplicationFocus(bool focused) override {
        if (!focused) SaveAll();
    }
    void OnApplicationQuit() override { SaveAll(); }

    // What PopUpSaveCheck needs of the canvas; the concrete manager answers from its canvas
    // controller. Defaults: no animation running, the in-game panel not shown.
    virtual int CanvasAnimationCount() const { return 0; }
    virtual bool isInGamePanelActive() const { return false; }

    static void SaveAll() {
        GameDataBase::PlayerData().SaveData();
        GameData::SaveGameData();
    }
};

// The tuning asset's base: JSON text of the settings for authoring (nothing in the game calls
// Save or Load).
template <class T>
class GameSettingsBase : public Singletons::SingletonAsset<T> {
  public:
    GameSettingsBase() = default;
    GameSettingsBase(const GameSettingsBase&) = default;
    GameSettingsBase& operator=(const GameSettingsBase&) = default;
    virtual ~GameSettingsBase() = default;

    std::string filePath = "Assets/_Game/Resources/GameSettings.txt";

    virtual std::string SaveJson() = 0;
    virtual void LoadJson(const std::string& json) = 0;

    bool Save() { return engine::files::WriteAllTextAtomic(filePath, SaveJson()); }
    bool Load() {
        std::string text;
        if (!engine::files::ReadAllText(filePath, text)) return false;
        LoadJson(text);
        return true;
    }
};

}  // namespace Lumora::Data
