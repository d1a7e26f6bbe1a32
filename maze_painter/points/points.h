// Points with a best total, the combo counter, their labels and banner, and the gems that lie on
// flagged cells and are taken by the ball with a rising pitch. Nothing in play scores a hit: the
// points layer keeps its stored value unless a scene drives it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/ui/ui.h"
#include "kit/events/template_event.h"
#include "kit/singletons/scene_singleton.h"

namespace Rivulo {

class PlayerAccount;
class WorldManager;
class GameConfig;
class RivloGrid;
class Tile;

class GamePointsManager : public kit::SceneSingleton<GamePointsManager> {
    ENGINE_COMPONENT(GamePointsManager, "Rivulo.GamePointsManager")
  public:
    enum class EGamePointsType { Simple = 0, Combo = 1, Fever = 2, None = 3 };

    int ActualGamePoints() const;
    int BestGamePoints() const;
    void AddPoints(int addPoints, EGamePointsType pointsType);
    void OnLevelEnd(bool victory);

    kit::TemplateEvent<int, EGamePointsType> OnGamePointsChangedEvent;

  protected:
    // Its own waking handler: registered only when another object first asks for it.
    void Awake() override;

  private:
    engine::Ref<PlayerAccount> _playerAccount;
};

class ComboManager : public kit::SceneSingleton<ComboManager> {
    ENGINE_COMPONENT(ComboManager, "Rivulo.ComboManager")
  public:
    engine::AudioClipPtr comboArrowClip;
    float pitchStep = 0.3f;
    kit::TemplateEvent<int> arrowComboEvent;

    int ComboArrows() const { return _comboArrows; }
    int ComboArrowsNum() const { return _comboArrows > 2 ? _comboArrows - 2 : 0; }
    float Delay() const;
    void OnGoodHit(bool isFire, bool wasFeverHit);
    void OnFeverFire() { PerformCombo(); }
    void PerformCombo();
    void Reflect(engine::Reflector& r) override;

  protected:
    void OnAwake() override;

  private:
    engine::Ref<WorldManager> _worldManager;
    engine::Ref<GameConfig> _gameConfig;
    engine::Ref<GamePointsManager> _gamePointsManager;
    int _comboArrows = 0;
    float _lastCircleRemovedTime = 0.0f;
};

class UGamePoints : public engine::Component {
    ENGINE_COMPONENT(UGamePoints, "Rivulo.UGamePoints")
  public:
    static constexpr float kTextLifetime = 10.0f;
    engine::Ref<engine::GameObject> feverAnimatedTextPrefab;
    engine::Ref<engine::GameObject> comboAnimatedTextPrefab;
    engine::Ref<engine::GameObject> simpleAnimatedTextPrefab;
    engine::Ref<engine::Transform> pointsSpawnAnchor;
    engine::Ref<engine::Text> targetText;
    void UpdateText(int newScore, GamePointsManager::EGamePointsType type);
    void AnimateText(int points, GamePointsManager::EGamePointsType type);
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;

  private:
    engine::Ref<GamePointsManager> _gamePointsManager;
};

class UPerfect : public engine::Component {
    ENGINE_COMPONENT(UPerfect, "Rivulo.UPerfect")
  public:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Text> messageText;
    std::vector<std::string> Messages{"COOL!", "GREAT!", "WOW!", "NICE!", "AMAZING!", "FANTASTIC!"};
    std::string OutOfRangeMessage = "OMG!";
    engine::AudioClipPtr comboPerformedSound;
    void OnArrowEvent(int arrowNum) { OnPerfect(arrowNum); }
    void OnPerfect(int arrowCount);
    // The banner's text for a combo of that length (empty below 3).
    std::string MessageFor(int arrowCount) const;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m) { m.Add("OnArrowEvent", &UPerfect::OnArrowEvent); }
};

class UScore : public engine::Component {
    ENGINE_COMPONENT(UScore, "Rivulo.UScore")
  public:
    engine::Ref<engine::Text> levelCurrent;
    engine::Ref<engine::Text> levelNext;
    engine::Ref<engine::Image> progressImage;
    std::vector<engine::Ref<engine::Image>> imagesToColor;
    void DisplayScore() {}
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;

  private:
    engine::Ref<WorldManager> _worldManager;
};

class Gem : public engine::Component {
    ENGINE_COMPONENT(Gem, "Rivulo.Gem")
  public:
    static constexpr const char* kTag = "Gem";
    float gemTakenVolume = 1.0f;
    float gemPitchStep = 0.05f;
    std::vector<engine::AudioClipPtr> gemTakenSound;
    engine::SceneEvent<> onCollectedEvent;
    void CollectGem(int totalCollectedGems);
    void Reflect(engine::Reflector& r) override;
};

// On the ball: takes the gems its trigger touches; counts the gems of this level.
class GemCollector : public engine::Component {
    ENGINE_COMPONENT(GemCollector, "Rivulo.GemCollector")
  public:
    int totalGemCollectedInLevels() const { return _collected; }
    void CollectGem(Gem* gem);
    // The ball's trigger touched that collider: a gem (tag "Gem") is collected.
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    int _collected = 0;
};

class GemSpawner : public engine::Component {
    ENGINE_COMPONENT(GemSpawner, "Rivulo.GemSpawner")
  public:
    engine::Ref<Gem> gemPrefab;
    void Init();
    void SpawnGem(Tile* cell);
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;

  private:
    engine::Ref<RivloGrid> _grid;
};

class GemView : public engine::Component {
    ENGINE_COMPONENT(GemView, "Rivulo.GemView")
  public:
    engine::Ref<Gem> gem;
    void OnGemCollected() {}
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

}  // namespace Rivulo
