/*
 * Assembles the game's level list and keeps the player's name, gold, completed levels and graphics
 * choice in the preferences. InitGame does the main work once: it fills in missing settings,
 * parses the level strings, merges them into the generated levels, drops excluded ones and then
 * starts the other managers. Later calls choose the next level from that list and the completed
 * ids. The frame rate counter at the end supplies an average, and SetDynamicSettings turns such an
 * average into a saved decision about shadows.
 */
#include "runner/match/game_manager.h"

#include <algorithm>
#include <exception>

#include "engine/core/text.h"
#include "runner/ai/ai_controller.h"
#include "runner/data/player_pref_keys.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/match/game_play_manager.h"
#include "runner/match/season_manager.h"
#include "runner/track/theme_manager.h"
#include "runner/ui/ui_manager.h"

namespace runner {

using DataScripts::Level;
using DataScripts::PlayerPrefKeys;
using RC = RemoteConfigDefaults;

namespace {

bool ParseInt(const std::string& text, int& out) {
    return engine::text::TryParseInt(text, out);
}

}  // namespace

void GameManager::Awake() {
    // A second instance stops here, before it changes the frame rate or records a time step.
    if (!engine::TakeSingleInstance(instance_, this)) return;
    engine::Application::SetTargetFrameRate(60);
    engine::Screen::sleepTimeout = -1;
    _defaultFixedDeltaTime = engine::Time::fixedDeltaTime();
    isSetDynamicSettings = false;
    if (!levelData && !levelDataPath.empty())
        levelData = engine::DataAssets::Load<DataScripts::LevelData>(levelDataPath);
}

void GameManager::Start() {
    // A saved result is applied at once; the 0 is not looked at, because the average matters only
    // while nothing is saved.
    if (IsFPSCalculated() != 0) SetDynamicSettings(0);
}

void GameManager::FixedUpdate() {
    // Scales the step with the time scale: at half speed a step of 0.02 becomes 0.01, so the
    // number of steps per real second stays the same. It starts from the saved default, as scaling
    // the current value would compound.
    engine::Time::SetFixedDeltaTime(engine::Time::timeScale() * _defaultFixedDeltaTime);
    onFixedUpdate.InvokeGuarded();
}

std::string GameManager::Nickname() const {
    return engine::Prefs::GetString(PlayerPrefKeys::Nickname, "Player1");
}

void GameManager::SetNickname(const std::string& value) {
    _nickname = value.empty() ? "Player1" : value;
    engine::Prefs::SetString(PlayerPrefKeys::Nickname, _nickname);
}

void GameManager::SetGoldCount(int value) {
    // An unchanged count is neither saved nor announced.
    if (value == _goldCount) return;
    _goldCount = value;
    engine::Prefs::SetInt(PlayerPrefKeys::GoldCount, value);
    GoldCountChanged.InvokeGuarded(value);
}

int GameManager::IsFPSCalculated() {
    return engine::Prefs::GetInt(PlayerPrefKeys::FPSCalculated, 0);
}

void GameManager::SetIsFPSCalculated(int value) {
    engine::Prefs::SetInt(PlayerPrefKeys::FPSCalculated, value);
}

void GameManager::InitGame() {
    // A second run would insert the levels again and append the completed ids twice.
    if (initialized_) return;
    initialized_ = true;
    if (RC::LevelWinPoints.empty()) RC::LevelWinPoints = "3,10000";
    if (RC::LevelInfo.empty()) {
        RC::LevelInfo = RC::kCompiledLevelInfo;
        // Replaced together with LevelInfo, since its ids refer to the entries there; a LevelList
        // set without a LevelInfo is therefore overwritten.
        RC::LevelList = RC::kCompiledLevelList;
    }
    GamePlayManager::GlobalSpeedMultiplier = RC::GlobalSpeedMultiplier;
    AI::AIController::DefaultAiMistakeRate = RC::DefaultAiMistakeRate;
    AI::AIController::MinAiMistakeRate = RC::MinAiMistakeRate;

    DataScripts::RemoteLevels remote;
    try {
        for (const std::string& entry : engine::text::Split(RC::LevelInfo, ',')) {
            Level level;
            level.levelType = DataScripts::LevelType::NormalLevel;
            const auto parts = engine::text::Split(entry, '.');
            int id = 0;
            if (parts.size() > 1 && ParseInt(parts[0], id)) level.levelId = id;
            for (size_t i = 1; i < parts.size(); ++i)
                if (int obstacle = 0; ParseInt(parts[i], obstacle)) level.obstacleIds.push_back(obstacle);
            remote.levels.push_back(std::move(level));
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("LevelInfo: ") + e.what() + " -- " + RC::LevelInfo, this);
        // Levels parsed before the failure are dropped too, so the list is never half remote.
        remote = DataScripts::RemoteLevels{};
    }

    if (levelData) allLevels = levelData->GeneratedLevels();

    std::vector<int> order;
    if (!RC::LevelList.empty()) {
        try {
            for (const std::string& part : engine::text::Split(RC::LevelList, ',')) {
                if (int id = 0; ParseInt(part, id))
                    order.push_back(id);
                else
                    engine::Log::Info("LevelList parse error: " + part, this);
            }
        } catch (const std::exception&) {
            engine::Log::Info("Level list error: " + RC::LevelList, this);
        }
    }
    // Has to follow the assignment of the generated levels, which replaces allLevels, and precede
    // the exclusions, which then cover both kinds.
    AddRemoteLevels(remote.levels, order);

    LevelWinPoints.clear();
    for (const std::string& part : engine::text::Split(RC::LevelWinPoints, ',')) {
        if (int p = 0; ParseInt(part, p))
            LevelWinPoints.push_back(p);
        else
            engine::Log::Info("Level win point error: " + part, this);
    }

    for (const std::string& part :
         engine::text::Split(engine::Prefs::GetString(PlayerPrefKeys::CompletedLevels, "-1"), ',')) {
        if (int id = 0; ParseInt(part, id))
            _completedLevelIds.push_back(id);
        else
            engine::Log::Info("Completed level id error : " + part, this);
    }

    if (RC::ExcludedLevelIds.empty()) RC::ExcludedLevelIds = "-1";
    for (const std::string& part : engine::text::Split(RC::ExcludedLevelIds, ',')) {
        // Removes every level with that id, generated or inserted.
        if (int id = 0; ParseInt(part, id))
            std::erase_if(allLevels, [id](const Level& l) { return l.levelId == id; });
        else
            engine::Log::Info("Excluded level id error : " + part, this);
    }

    // Done once per installation's preferences: the saved 1 keeps later starts from overwriting
    // the AI power.
    if (engine::Prefs::GetInt(PlayerPrefKeys::AiStartValueTaken, 0) != 1 && RC::ValueTaken) {
        GamePlayManager::SetAiPower(RC::AIStartValue);
        engine::Prefs::SetInt(PlayerPrefKeys::AiStartValueTaken, 1);
    }

    SeasonManager::Instance().Initialize();
    if (auto* ui = GameUI::UiManager::Instance())
        ui->currentInputSystem = RC::IsReverseControl ? GameUI::UiManager::InputSystem::Inverse
                                                      : GameUI::UiManager::InputSystem::Default;
    OnGameInitialized.InvokeGuarded();
    // Comes after OnGameInitialized, so listeners added during that event also hear of the loaded
    // count. A new player starts with 50.
    SetGoldCount(engine::Prefs::GetInt(PlayerPrefKeys::GoldCount, 50));
    if (auto* themes = ThemeManager::Instance()) themes->ChangeTheme();
    // Started last, which keeps the setup work above out of the measured time.
    if (auto* fps = FpsCalculator::instance()) fps->StartFPSCalculator();
}

void GameManager::AddRemoteLevels(const std::vector<Level>& levels, const std::vector<int>& order) {
    // The pointers lead into levels and not into allLevels, so the insertions below cannot
    // invalidate them.
    std::vector<const Level*> picked;
    picked.reserve(order.size());
    for (int id : order) {
        auto it =
            std::find_if(levels.begin(), levels.end(), [id](const Level& l) { return l.levelId == id; });
        // An unknown id keeps its slot as null, so later levels hold their positions: in 101,
        // unknown, 103 the last still aims for index 2.
        picked.push_back(it == levels.end() ? nullptr : &*it);
    }
    for (size_t i = 0; i < picked.size(); ++i) {
        if (!picked[i]) continue;
        size_t at = RC::StartFromRandomLevels ? i + 100 : i;
        // With fewer levels than the position, the level goes to the end, still in order.
        at = std::min(at, allLevels.size());
        allLevels.insert(allLevels.begin() + static_cast<std::ptrdiff_t>(at), *picked[i]);
    }
}

// The limits must ascend, and the bands between them alternate between 2 and 1. With 3,10,20,
// season 2 gives 1, season 5 gives 2, season 12 gives 1 and season 20 gives 2 through the last
// return.
int GameManager::GetWinCount(int season) const {
    const auto& w = LevelWinPoints;
    if (!w.empty() && season < w[0]) return 1;
    for (size_t i = 1; i < w.size(); ++i)
        if (w[i - 1] <= season && season < w[i]) return i % 2 == 1 ? 2 : 1;
    return 2;
}

// With 10 players, rank 8 earns 50, rank 9 earns 30 and the others nothing.
int GameManager::GetEarnedGoldCountForRank(int rank, int totalPlayerCount) {
    if (totalPlayerCount == rank + 2) return 50;
    if (totalPlayerCount == rank + 1) return 30;
    return 0;
}

void GameManager::AddLevelToCompletedLevels(int levelId) {
    _completedLevelIds.push_back(levelId);
    // The whole list is written again in the comma form that InitGame reads; after a first start
    // and level 101 it is "-1,101".
    std::string joined;
    for (size_t i = 0; i < _completedLevelIds.size(); ++i)
        joined += (i == 0 ? "" : ",") + std::to_string(_completedLevelIds[i]);
    engine::Prefs::SetString(PlayerPrefKeys::CompletedLevels, joined);
}

std::optional<Level> GameManager::GetCurrentLevelData() const {
    if (allLevels.empty()) {
        engine::Log::Warning("There is no levels", this);
        return std::nullopt;
    }
    // List order decides: the first level whose id is not completed is next. Once all are
    // completed, one is drawn at random.
    for (const Level& l : allLevels)
        if (std::find(_completedLevelIds.begin(), _completedLevelIds.end(), l.levelId) ==
            _completedLevelIds.end())
            return l;
    return allLevels[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(allLevels.size())))];
}

// The pointer leads into allLevels and is valid only while that list is unchanged.
const Level* GameManager::GetLevelWithID(int id) const {
    for (const Level& l : allLevels)
        if (l.levelId == id) return &l;
    return nullptr;
}

void GameManager::ShadowsOff() {
    if (lightSource) lightSource->shadows = engine::LightShadows::None;
    if (lightSourceForBonus) lightSourceForBonus->shadows = engine::LightShadows::None;
}

void GameManager::SetDynamicSettings(int averageFps) {
    // Decides once per run; further averages are ignored.
    if (isSetDynamicSettings) return;
    isSetDynamicSettings = true;
    // A saved 1 keeps shadows, 2 turns them off, and anything else means not yet decided. With a
    // limit of 20, an average of 20 saves 1 and 19 saves 2.
    switch (IsFPSCalculated()) {
        case 1:
            break;
        case 2:
            ShadowsOff();
            break;
        default:
            if (averageFps >= RC::PerformanceMinFPS) {
                SetIsFPSCalculated(1);
            } else {
                ShadowsOff();
                SetIsFPSCalculated(2);
            }
    }
}

void GameManager::RegisterMethods(engine::MethodTable& m) {
    m.Add("InitGame", &GameManager::InitGame);
    m.Add("LoadingFinished", &GameManager::LoadingFinished);
    m.Add("VideoReWard", &GameManager::VideoReWard);
}

void GameManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("lightSource", lightSource);
    r("lightSourceForBonus", lightSourceForBonus);
    r("levelDataPath", levelDataPath);
}

void FpsCalculator::StartFPSCalculator() {
    engine::Log::Info("StartFPSCalculator", this);
    isCalculate = true;
    startTime = engine::Time::time();
}

void FpsCalculator::StopFPSCalculator() {
    engine::Log::Info("StopFPSCalculator", this);
    isCalculate = false;
    stopTime = engine::Time::time();
}

int FpsCalculator::GetAverageFPS() {
    if (startTime <= 1.0f) {
        engine::Log::Error("Timer is not running!", this);
        return 0;
    }
    if (isCalculate) {
        // Uses the present moment as the end without stopping the timer, so the average covers the
        // time so far.
        stopTime = engine::Time::time();
        engine::Log::Warning("Timer is still running!", this);
    }
    // 600 frames between 5 and 15 seconds give 600 / 10 = 60.
    const int fps = engine::mathf::ClampToInt(static_cast<double>(_frameCountAvg) /
                                              static_cast<double>(stopTime - startTime));
    engine::Log::Info("AverageFPS:" + std::to_string(fps), this);
    return fps;
}

}  // namespace runner
