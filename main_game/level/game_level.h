// The level object: the root of one level, made afresh from the empty level template for every
// start. It builds its blocks, walls, star markers and revive zones from the level record, makes
// the player from the current skin, waits for the first tap, keeps the height below which the
// player dies, shows the blocks' tutorial texts and plays the end-of-level celebration.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "main_game/level/level_records.h"

namespace Lumora::Game {

class BlockController;
class Wall;
class ReviveZone;
class LumeqPlayerController;
class PlayerDummy;
class CollectibleController;
class TutorialText;

class GameLevel : public engine::Component {
    ENGINE_COMPONENT(GameLevel, "Lumora.Game.GameLevel")

  public:
    using GameLevelData = Game::GameLevelData;

    struct TutorialTextData {
        engine::Ref<TutorialText> textObj;
        engine::Vec2 offset;
    };

    std::string uid;
    int version = 0;
    int jumps1Star = 5;
    int jumps2Star = 3;
    engine::Ref<engine::GameObject> playerStart;
    std::vector<engine::Ref<BlockController>> blocks;
    std::vector<engine::Ref<Wall>> walls;
    engine::Ref<LumeqPlayerController> player;
    int levelIdx = 0;
    float lowestY = 0;
    std::vector<engine::Ref<BlockController>> explodeParts;
    std::vector<engine::Ref<engine::GameObject>> stars;
    std::vector<engine::Ref<ReviveZone>> reviveZones;
    engine::Ref<PlayerDummy> playerDummy;
    bool hasStarted = false;
    std::vector<engine::Ref<CollectibleController>> spawnedStars;
    // The other pick-ups of the level text, made with the stars.
    std::vector<engine::Ref<CollectibleController>> spawnedCollectibles;
    bool reviveOnTap = false;
    bool isLoadFinalized = false;
    GameLevelData loadedLevelData;
    // Whether Load found and read its level text.
    bool hasLevelData = false;
    // One text per block, in the order they were shown.
    std::vector<std::pair<engine::Ref<BlockController>, TutorialTextData>> tutorialTexts;

    void Reflect(engine::Reflector& r) override;

    int LitBlockCount() const;

    void Load(int level);
    void LoadPlayer();
    void FinalizeStartLevel();
    void ConfirmGameLoadFinalized();
    void RevivePlayer();
    void ShowTutorial(const std::string& text, float fontSize, engine::Vec2 offset, engine::Vec2 pivot,
                      TutorialImages img, BlockController* block);
    void HideTutorial(BlockController* bc);
    void CleanTutorials();
    void AddExplodeParts(const std::vector<engine::Ref<BlockController>>& parts);
    void ZoomOutCamera();
    void PlayCelebration();
    void InvokePlaySpawnSound(float delay);
    void PlayerAnimateIn();
    std::vector<CollectibleController*> GetSpawnedStars();
    std::vector<engine::Color> GetBlocksColorList() const;
    void OnLitChanged();
    float ComputeLowestY();

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void PlaceTutorials();
    void HandleInput();
    engine::Routine Celebration();
    engine::Routine AnimateInLater(float seconds);

    engine::EventToken litChangedToken_{};
    bool subscribed_ = false;
};

}  // namespace Lumora::Game
