// The board, generated line by line above the window as the camera (and the spawner with it)
// climbs: interval lines with the odd pick-up, block lines of non-adjacent blocks, barrages of a
// block in every cell with one easy cell, and bars between columns above block lines. A game
// begins with a fixed opening and an empty stretch after its barrage.
#pragma once

#include <unordered_set>

#include "engine/core/core.h"
#include "framework/simple_game/game.h"
#include "snake/chain/ball_snake.h"

namespace Beadcoil {

class SpawnManager : public engine::Component {
    ENGINE_COMPONENT(SpawnManager, "Beadcoil.SpawnManager")
  public:
    static inline engine::Ref<SpawnManager> instance;
    static SpawnManager* Instance() { return engine::LiveInstance(instance); }

    struct StartingPhase {
        int intervalHeight = 5;
        int ballCount = 3;
        void Reflect(engine::Reflector& r) {
            r("intervalHeight", intervalHeight);
            r("ballCount", ballCount);
        }
    };
    struct SecondPhase {
        int intervalHeight = 3;
        void Reflect(engine::Reflector& r) { r("intervalHeight", intervalHeight); }
    };

    StartingPhase startingPhase;
    SecondPhase secondPhase;
    int intervalHeightMin = 1, intervalHeightMax = 3;
    float intervalBallProbability = 0.1f;
    int minBallValue = 1, maxBallValue = 5;
    int barragePeriodMin = 2, barragePeriodMax = 4;
    int blockLineCountMin = 1, blockLineCountMax = 3;
    int minBlockValue = 1, maxBlockValue = 20;
    float minBarrageBlockValueFactor = 0.5f;
    float minFirstAndLastBlockLineValueFactor = 0.25f;
    float barProbability = 0.2f;

    void Reflect(engine::Reflector& r) override;
    void Awake() override { engine::TakeSingleInstance(instance, this, kSingletonWarning); }
    void OnDestroy() override { engine::ReleaseSingleInstance(instance, this); }
};

class Spawner : public GameFramework::GameBehaviour {
    ENGINE_COMPONENT(Spawner, "Beadcoil.Spawner")
  public:
    static inline engine::Ref<Spawner> instance;
    static Spawner* Instance() { return engine::LiveInstance(instance); }

    struct Coordinates {
        int i = 0;  // line
        int j = 0;  // column
        bool operator==(const Coordinates&) const = default;
    };
    struct CoordinatesHash {
        size_t operator()(const Coordinates& c) const { return static_cast<size_t>(c.i ^ c.j); }
    };

    float windowTopOffset = 9.6f;
    float windowBottomOffset = -9.6f;
    float beginLineBottom = 9.6f;
    int column = 5;
    engine::Vec2 cellSize{2, 2};
    int currentLine = 0;
    int currentIntervalHeight = 0;
    int lineRemainingBeforeNextBlockLine = 0;
    int blockLineRemainingBeforeNextBarrage = 0;
    int currentBlockLineCountBetweenBarrage = 0;
    bool startingPhase = false;
    bool secondPhase = false;
    std::unordered_set<Coordinates, CoordinatesHash> startingPhaseBallCoordinates;
    float startOffset = 0;

    void Reflect(engine::Reflector& r) override;

    // Items whose top falls below it go back to their pools.
    float Bottom() const { return transform()->position().y + windowBottomOffset; }
    float LineBottom(int line) const;
    engine::Vec2 CellCentre(int line, int col) const;
    void SelectNextIntervalHeight();
    void SelectNextIntervalHeight(int height);
    void SelectNextBarrage();
    // Generates line `currentLine` and moves on to the next.
    void GenerateLine();

  protected:
    void OnLoadGame() override;
    void OnAwake() override { engine::TakeSingleInstance(instance, this, kSingletonWarning); }
    void OnAwakeEnd() override { engine::ReleaseSingleInstance(instance, this); }
    void Update() override;
};

}  // namespace Beadcoil
