/*
 * Builds the track as a row of stage copies under this object and generates random level lists.
 * CreateLevel clears the old track, lets one of three builders fill _stages through AddStage,
 * lifts the result above zero, sums the length and only then raises onLevelCreated. The order of
 * the AddStage calls is the order of _stages, which GetStage indexes. The free functions at the
 * end place nothing: they choose stage ids under a rule about turns.
 */
#include "runner/track/level_manager.h"

#include <algorithm>

#include "engine/core/text.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/track/obstacles.h"
#include "runner/track/stage_script.h"

namespace runner {

using DataScripts::Level;
using DataScripts::LevelType;

namespace {

StageScript* RandomOf(const std::vector<engine::Ref<StageScript>>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].Get();
}

}  // namespace

StageScript* LevelManager::GetStage(int index) const {
    // This check comes first, since clamp needs an upper bound no lower than zero. With five
    // stages, index -1 gives the first and 9 the last.
    if (_stages.empty()) return nullptr;
    return _stages[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(_stages.size()) - 1))].Get();
}

float LevelManager::LengthOfStage(int index) const {
    StageScript* s = GetStage(index);
    return s && s->splinePath ? s->splinePath->CalculateLength() : 0.0f;
}

void LevelManager::ClearLevel() {
    // Walks a copy of the child list, so destroying children cannot disturb the loop.
    for (auto* child : std::vector<engine::Transform*>(transform()->children()))
        engine::Destroy(child->gameObject());
}

StageScript* LevelManager::AddStage(StageScript* stageTemplate, const std::string& name) {
    // A null template adds nothing, which lets the builders pass on an empty pick unchecked.
    if (!stageTemplate) return nullptr;
    auto* copy = engine::Instantiate(stageTemplate, transform(), false);
    copy->gameObject()->SetName(name);
    copy->SetPositionAndRotation(position_, direction_);
    _stages.emplace_back(copy);
    return copy;
}

void LevelManager::AddFinal(StageScript* finalTemplate) {
    StageScript* final = AddStage(finalTemplate, "Final Stage");
    if (!final) return;
    final->finalStage = true;
    LevelEndParticle = final->GetComponentInChildren<LevelEndParticleScript>(true);
}

void LevelManager::CreateLevel(Level levelData, bool isBonusLevel) {
    engine::Log::Info(std::string("Is Bonus Level = ") + (isBonusLevel ? "True" : "False"), this);
    // Asking for the level that already stands keeps its track and raises no event.
    if (CurrentLevel && CurrentLevel->levelId == levelData.levelId) return;
    ClearLevel();
    TotalLevelLength = 0.0f;
    _stages.clear();
    // Stages are placed in world coordinates from the origin, so earlier lifts do not add up.
    transform()->SetPosition({});
    position_ = {};
    direction_ = engine::Vec3::Forward();
    GameManager* gm = GameManager::Instance();
    if (isBonusLevel)
        CurrentLevel = BonusBuilder();
    else if (gm && gm->levelData)
        CurrentLevel = NormalBuilder(std::move(levelData));
    else
        CurrentLevel = TestBuilder();

    // Starting from zero means the track is only ever raised. Stage minimums of 2, -12 and -4 give
    // m = -12, so the object moves up by 12 and each spline is given the same offset.
    float m = 0.0f;
    for (auto& s : _stages)
        if (s) m = std::min(m, s->GetMinYPosition());
    if (m < 0.0f) {
        transform()->SetPosition({0, -m, 0});
        for (auto& s : _stages)
            if (s) s->SetSplineYPositionOffset(-m);
    }
    engine::Log::Info("current level: " + std::to_string(CurrentLevel->levelId), this);
    for (auto& s : _stages)
        if (s) TotalLevelLength += s->StageLength();
    // Raised last, so listeners find the stages, the lift and the total length in place.
    onLevelCreated.InvokeGuarded();
}

Level LevelManager::NormalBuilder(Level levelData) {
    GamePlayManager* gpm = GamePlayManager::Instance();
    levelData.levelType = LevelType::NormalLevel;
    // Counts the ids asked for, including any that match no template.
    stageCount = static_cast<int>(levelData.obstacleIds.size());
    if (!gpm) return levelData;
    AddStage(gpm->startStage.Get(), "Initial Stage");
    int fun = -1;
    // The draw is 0 to 99, so a frequency of 30 means 30 levels in 100.
    if (stageCount > 1 && engine::Random::Range(0, 100) < RemoteConfigDefaults::FunStageFrequency)
        fun = engine::Random::Range(0, stageCount - 1);
    for (int i = 0; i < stageCount; ++i) {
        const int id = levelData.obstacleIds[static_cast<size_t>(i)];
        auto it = std::find_if(gpm->stages.begin(), gpm->stages.end(),
                               [id](const engine::Ref<StageScript>& s) { return s && s->stageId == id; });
        if (it == gpm->stages.end()) {
            // A level may name an id no template carries (the developer panel can type one).
            engine::Log::Warning(
                "No stage template with id " + std::to_string(id) + "; the track goes without it", this);
        } else {
            // Numbered by place in the level, so an unknown second id leaves Obstacle1 followed by
            // Obstacle3.
            AddStage(it->Get(), engine::text::Format("Obstacle{0}", i + 1));
        }
        if (i == fun) AddStage(RandomOf(gpm->funStages), "FunStage");
    }
    AddFinal(gpm->finishStage.Get());
    return levelData;
}

Level LevelManager::BonusBuilder() {
    GamePlayManager* gpm = GamePlayManager::Instance();
    Level level;
    // Gives 1000 to 1499, clear of the 0 to 99 that GenerateLevelData uses.
    level.levelId = engine::Random::Range(1000, 1500);
    level.levelType = LevelType::BonusLevel;
    if (!gpm) return level;
    StageScript* a = RandomOf(gpm->bonusStages);
    // An independent draw, so both obstacles may come from the same template.
    StageScript* b = RandomOf(gpm->bonusStages);
    AddStage(gpm->startStage.Get(), "Initial Stage");
    int n = 1;
    for (StageScript* s : {a, b}) {
        if (!s) continue;
        level.obstacleIds.push_back(s->stageId);
        AddStage(s, engine::text::Format("Obstacle{0}", n++));
    }
    AddFinal(gpm->bonusFinalStage.Get());
    return level;
}

Level LevelManager::TestBuilder() {
    GamePlayManager* gpm = GamePlayManager::Instance();
    Level level;
    level.levelId = -1;
    level.levelType = LevelType::TestLevel;
    if (!gpm) return level;
    AddStage(gpm->startStage.Get(), "Initial Stage");
    int n = 1;
    // Lays every template once, in list order, under the fixed id -1.
    for (auto& s : gpm->stages) {
        if (!s) continue;
        level.obstacleIds.push_back(s->stageId);
        AddStage(s.Get(), engine::text::Format("Obstacle{0}", n++));
    }
    AddFinal(gpm->finishStage.Get());
    return level;
}

// Picks a random stage that may follow lastTurn, and updates lastTurn only when the pick is a
// turn. A straight stage does not clear it, so two turns the same way cannot follow each other
// even with straights between them.
std::optional<int> GetNewStageIdForLevel(const std::vector<StageScript*>& stages, int& lastTurn) {
    auto fits = [&lastTurn](const StageScript* s) {
        const int d = static_cast<int>(s->stageDirection);
        return d == static_cast<int>(StageScript::StageDirection::Straight) || d != lastTurn;
    };
    // The loop below draws until something fits and would never end if nothing did.
    if (std::none_of(stages.begin(), stages.end(), [&](const StageScript* s) { return s && fits(s); })) {
        engine::Log::Warning("No stage template can follow the last turn " + std::to_string(lastTurn));
        return std::nullopt;
    }
    for (;;) {
        const StageScript* s =
            stages[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(stages.size())))];
        if (!s || !fits(s)) continue;
        if (s->stageDirection != StageScript::StageDirection::Straight)
            lastTurn = static_cast<int>(s->stageDirection);
        return s->stageId;
    }
}

namespace {

std::vector<int> StageIds(const std::vector<StageScript*>& stages, int n) {
    std::vector<int> ids;
    // Straight as the starting value lets any stage come first.
    int lastTurn = static_cast<int>(StageScript::StageDirection::Straight);
    for (int i = 0; i < n; ++i) {
        auto id = GetNewStageIdForLevel(stages, lastTurn);
        // When nothing fits, the list stays shorter than n.
        if (!id) break;
        ids.push_back(*id);
    }
    auto directionOf = [&stages](int id) {
        for (auto* s : stages)
            if (s && s->stageId == id) return s->stageDirection;
        return StageScript::StageDirection::Straight;
    };
    const int count = static_cast<int>(ids.size());
    // Swaps an early stage with the next later one of the same direction. The sequence of
    // directions is unchanged, so the turn rule still holds: ids 5, 7, 9 running straight, turn,
    // straight become 9, 7, 5. Two or three ids give count / 2 = 1, so only the first place is
    // tried; the second needs at least four.
    for (int index = 0; index < 2 && index < count / 2; ++index) {
        const auto dir = directionOf(ids[static_cast<size_t>(index)]);
        for (int j = index + 1; j < count; ++j) {
            if (directionOf(ids[static_cast<size_t>(j)]) == dir) {
                std::swap(ids[static_cast<size_t>(index)], ids[static_cast<size_t>(j)]);
                break;
            }
        }
    }
    return ids;
}

Level MakeLevel(int id, std::vector<int> ids) {
    Level l;
    l.levelId = id;
    l.obstacleIds = std::move(ids);
    return l;
}

}  // namespace

DataScripts::LevelData GenerateLevelData(const std::vector<StageScript*>& stages) {
    engine::Log::Info("Generating Level Data");
    DataScripts::LevelData data;
    // Each round adds one level to each of the three lists under the same id, so an id is unique
    // within a list but not across them.
    for (int i = 0; i < 100; ++i) {
        engine::Log::Info("--------New Level Data Creating--------");
        data.generatedLevelsWith2Stages.push_back(MakeLevel(i, StageIds(stages, 2)));
        data.generatedLevelsWith3Stages.push_back(MakeLevel(i, StageIds(stages, 3)));
        data.generatedLevelsWith2and3Stages.push_back(
            MakeLevel(i, StageIds(stages, engine::Random::Range(0, 2) == 0 ? 3 : 2)));
        engine::Log::Info("\n --------END OF LEVEL--------");
    }
    return data;
}

}  // namespace runner
