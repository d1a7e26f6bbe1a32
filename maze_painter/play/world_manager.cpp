/*
 * Runs one level from waking to the next scene load. OnAwake fixes the level number first, then
 * builds the world from the current theme and fires the launch event. EndGame records the result,
 * moves the stored level on after a win and tells the listeners. Both next level and retry load
 * the same scene, whose new manager reads the stored level again.
 */
#include "maze_painter/play/world_manager.h"

#include "maze_painter/data/data_manager.h"
#include "maze_painter/data/game_config.h"
#include "maze_painter/data/player_account.h"
#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/play/player.h"
#include "maze_painter/themes/theme_materials.h"

namespace Rivulo {

void WorldManager::RegisterMethods(engine::MethodTable& m) {
    m.Add("WinGame", &WorldManager::WinGame);
    m.Add("FailGame", &WorldManager::FailGame);
    m.Add("LoadNextScene", &WorldManager::LoadNextScene);
    m.Add("LoadGameScene", &WorldManager::LoadGameScene);
    m.Add("ReloadScene", &WorldManager::ReloadScene);
}

void WorldManager::OnAwake() {
    SceneSingleton::OnAwake();
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    _gameConfig = GameConfig::GetInstance();
    CheckLevel();
    CreateWorld();
}

void WorldManager::CheckLevel() {
    // Other objects may reach this through LevelInfo before OnAwake has run, so whichever call
    // comes first fixes the level and later ones change nothing.
    if (_levelFixed) return;
    PlayerAccount* account = &PlayerAccount::Get();
    _currentLevel = account->CurrentLevel().Value();
    if (DataManager* data = DataManager::GetInstance())
        _levelInfo = data->GetLevelInfo(_currentLevel);
    else
        _levelInfo.SetNum(_currentLevel);
    _levelFixed = true;
}

const RivuloLevelInfo& WorldManager::LevelInfo() {
    CheckLevel();
    return _levelInfo;
}

bool WorldManager::IsTutorialLevel() {
    CheckLevel();
    return _levelInfo.NumHuman() == 1;
}

void WorldManager::CreateWorld() {
    DataManager* data = DataManager::GetInstance();
    ThemeData* theme = data ? data->CurrentTheme() : nullptr;
    // Without a theme the launch flag stays false and the launch event is not fired, so its
    // listeners keep waiting.
    if (!theme) {
        engine::Log::Error("No theme to build the level with", this);
        return;
    }
    if (RivloGrid* grid = RivloGrid::GetInstance()) grid->tilePrefab = theme->tilePrefab();
    if (ThemeMaterials* materials = theme->themeMaterialManagerPrefab()) engine::Instantiate(materials);
    // HasInstance asks without searching: a ball left by hand in the scene is no old player.
    if (Player::HasInstance()) {
        engine::Log::Info(kOldPlayer, this);
        Player::GetInstance()->DestroySingleton();
    }
    if (Player* prefab = theme->playerViewPrefab()) {
        if (Player* player = engine::Instantiate(prefab)) {
            player->gameObject()->SetActive(true);
            player->SetReady();
        }
    }
    // Comes last, so launch listeners find the tile prefab set and the new player in place.
    _isGameLaunched = true;
    _initEvent.Invoke();
}

void WorldManager::FireOnGameLaunch(std::function<void()> callback) {
    _initEvent.AddListener(std::move(callback));
}

void WorldManager::FireOnGameLaunch(const engine::Object* owner, std::function<void()> callback) {
    _initEvent.AddListener(owner, std::move(callback));
}

void WorldManager::EndGame(bool victory) {
    if (_isGameEnd) {
        engine::Log::Error(kSecondEnd, this);
        return;
    }
    _isGameEnd = true;
    // Only the stored level moves: after winning level 4 the account holds 5, while CurrentLevel()
    // still answers 4 for this scene. A loss leaves the stored level alone, so the reload plays it
    // again.
    if (victory) {
        _isGameWin = true;
        auto& stored = PlayerAccount::Get().CurrentLevel();
        stored.SetValue(stored.Value() + 1);
    } else {
        _isGameFailure = true;
    }
    // The flags are set before this call because listeners read them, as the points label does
    // with IsGameFailure.
    OnLevelEndEvent.Invoke(victory);
}

void WorldManager::LoadNextScene() {
    OnNextSceneLoadEvent.Invoke();
    LoadGameScene();
}

void WorldManager::LoadGameScene() {
    engine::SceneManager::LoadScene(kGameScene);
}

}  // namespace Rivulo
