/*
 * Turns hits into a stored score, shows that score, and places and collects gems. A hit enters at
 * ComboManager, which works out points and type and hands them to GamePointsManager; that stores
 * total and best and then fires the change event the label listens to. A lost level clears the
 * total through WorldManager's end event. Gems take a separate path that gives no points: the
 * spawner places them when the grid is ready, and the collector takes them on contact.
 */
#include "maze_painter/points/points.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/text.h"
#include "engine/physics3d/physics3d.h"
#include "engine/ui/ui.h"
#include "kit/sound/audio_player.h"
#include "kit/utils/extensions.h"
#include "maze_painter/data/game_config.h"
#include "maze_painter/data/player_account.h"
#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/haptics/haptic_feedback_helper.h"
#include "maze_painter/play/world_manager.h"

namespace Rivulo {

// ---- points ------------------------------------------------------------------------------------

void GamePointsManager::Awake() {
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    if (WorldManager* world = WorldManager::GetInstance())
        world->OnLevelEndEvent.AddListener(this, &GamePointsManager::OnLevelEnd);
}

int GamePointsManager::ActualGamePoints() const {
    return _playerAccount ? _playerAccount->ActualGamePoints().Value() : 0;
}

int GamePointsManager::BestGamePoints() const {
    return _playerAccount ? _playerAccount->BestGamePoints().Value() : 0;
}

// The total is stored before the event fires, because listeners get only the amount added and read
// the total back through ActualGamePoints.
void GamePointsManager::AddPoints(int addPoints, EGamePointsType pointsType) {
    if (!_playerAccount) _playerAccount = PlayerAccount::GetOrCreateInstance();
    auto& total = _playerAccount->ActualGamePoints();
    // Saturating: a stored total near the int limit stays there.
    const long long sum = static_cast<long long>(total.Value()) + addPoints;
    // The sum is formed in 64 bits because an int addition could overflow before the clamp sees
    // it.
    total.SetValue(static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX)));
    auto& best = _playerAccount->BestGamePoints();
    // The best total only ever rises here: with 95 points and a best of 100, adding 10 makes both
    // 105.
    if (best.Value() < total.Value()) best.SetValue(total.Value());
    OnGamePointsChangedEvent.Invoke(addPoints, pointsType);
}

void GamePointsManager::OnLevelEnd(bool victory) {
    // A win keeps the total, so it carries on into the next level; a loss sets it to 0 and leaves
    // the best total as it is.
    if (victory || !_playerAccount) return;
    _playerAccount->ActualGamePoints().SetValue(0);
    OnGamePointsChangedEvent.Invoke(0, EGamePointsType::None);
}

// ---- combo -------------------------------------------------------------------------------------

void ComboManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("comboArrowClip", comboArrowClip);
    r("pitchStep", pitchStep);
}

void ComboManager::OnAwake() {
    SceneSingleton::OnAwake();
    _worldManager = WorldManager::GetInstance();
    _gameConfig = GameConfig::GetInstance();
    _gamePointsManager = GamePointsManager::GetInstance();
    _comboArrows = 0;
    _lastCircleRemovedTime = engine::Time::realtimeSinceStartup();
}

float ComboManager::Delay() const {
    // Until the first hit this counts from OnAwake, which sets the same time stamp.
    return engine::Time::realtimeSinceStartup() - _lastCircleRemovedTime;
}

// Scores one hit. A fire hit ends the streak and is worth 10, other hits lengthen it, and a fever
// hit then overrides either value with 20.
void ComboManager::OnGoodHit(bool isFire, bool wasFeverHit) {
    using Type = GamePointsManager::EGamePointsType;
    _lastCircleRemovedTime = engine::Time::realtimeSinceStartup();
    int points = 0;
    Type type = Type::Simple;
    if (isFire) {
        _comboArrows = 0;
        points = 10;
        type = Type::Fever;
    } else {
        ++_comboArrows;
        // The sound starts with the third hit in a row and climbs with the streak: at the default
        // step of 0.3 the pitch rises by 0.9 on the third hit and by 1.2 on the fourth.
        if (_comboArrows >= 3 && comboArrowClip) {
            if (engine::AudioSource* source = kit::AudioPlayer::GetOrCreateInstance()->Play(comboArrowClip))
                source->pitch += pitchStep * static_cast<float>(_comboArrows);
        }
        // Hits one and two give 1 point each, the third gives 2, the fourth 3, and so on.
        points = _comboArrows < 3 ? 1 : _comboArrows - 1;
        type = _comboArrows > 2 ? Type::Combo : Type::Simple;
    }
    if (wasFeverHit) {
        // Replaces only points and type; a hit that was not fire has already been counted in the
        // streak above.
        points = 20;
        type = Type::Fever;
    }
    const int level = _worldManager ? _worldManager->CurrentLevel() : 0;
    // CurrentLevel is zero-based, hence the + 1: a third hit in a row on level 4 brings 2 * 5 = 10
    // points.
    if (_gamePointsManager) _gamePointsManager->AddPoints(points * (level + 1), type);
}

void ComboManager::PerformCombo() {
    if (_comboArrows <= 0 || (_worldManager && _worldManager->IsGameEnded())) return;
    // The event goes out before the reset, so a listener that asks ComboArrows still sees the full
    // length. After the level's end nothing is fired and the count stays.
    arrowComboEvent.Invoke(_comboArrows);
    _comboArrows = 0;
}

// ---- labels ------------------------------------------------------------------------------------

void UGamePoints::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("feverAnimatedTextPrefab", feverAnimatedTextPrefab);
    r("comboAnimatedTextPrefab", comboAnimatedTextPrefab);
    r("simpleAnimatedTextPrefab", simpleAnimatedTextPrefab);
    r("pointsSpawnAnchor", pointsSpawnAnchor);
    r("targetText", targetText);
}

void UGamePoints::Start() {
    _gamePointsManager = GamePointsManager::GetInstance();
    if (_gamePointsManager)
        _gamePointsManager->OnGamePointsChangedEvent.AddListener(this, &UGamePoints::UpdateText);
    // Type None fills the label with the stored total without spawning an animated text.
    UpdateText(0, GamePointsManager::EGamePointsType::None);
}

void UGamePoints::UpdateText(int newScore, GamePointsManager::EGamePointsType type) {
    WorldManager* world = WorldManager::GetInstance();
    // On a loss the failure flag is already set when the total is cleared, so this return leaves
    // the last score on the label instead of 0.
    if (world && world->IsGameFailure()) return;
    if (targetText && _gamePointsManager)
        targetText->text = std::to_string(_gamePointsManager->ActualGamePoints());
    if (type != GamePointsManager::EGamePointsType::None) AnimateText(newScore, type);
}

void UGamePoints::AnimateText(int, GamePointsManager::EGamePointsType type) {
    WorldManager* world = WorldManager::GetInstance();
    if (world && world->IsGameFailure()) return;
    engine::GameObject* templ = nullptr;
    switch (type) {
        case GamePointsManager::EGamePointsType::Simple:
            templ = simpleAnimatedTextPrefab.Get();
            break;
        case GamePointsManager::EGamePointsType::Combo:
            templ = comboAnimatedTextPrefab.Get();
            break;
        case GamePointsManager::EGamePointsType::Fever:
            templ = feverAnimatedTextPrefab.Get();
            break;
        case GamePointsManager::EGamePointsType::None:
            break;
    }
    // Type None and an unassigned prefab both end here without an animated text.
    if (!templ) return;
    engine::GameObject* text = engine::Instantiate(templ, pointsSpawnAnchor.Get());
    text->SetActive(true);
    text->transform()->SetLocalPosition(engine::Vec3::Zero());
    text->transform()->SetRotation(engine::Quat::Identity());
    engine::Destroy(text, kTextLifetime);
}

void UPerfect::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("_animator", _animator);
    r("messageText", messageText);
    r("Messages", Messages);
    r("OutOfRangeMessage", OutOfRangeMessage);
    r("comboPerformedSound", comboPerformedSound);
}

std::string UPerfect::MessageFor(int arrowCount) const {
    if (arrowCount < 3) return {};
    // The check above must come first: a count below 3 would wrap to a huge index in the unsigned
    // cast.
    const size_t index = static_cast<size_t>(arrowCount - 3);
    if (index < Messages.size()) return Messages[index];
    // With the six default messages, 3 gives "COOL!", 8 gives "FANTASTIC!", and 9 falls through to
    // "x10 OMG!".
    return engine::text::Format("x{0} {1}", arrowCount + 1, OutOfRangeMessage);
}

void UPerfect::OnPerfect(int arrowCount) {
    if (arrowCount < 3) return;
    if (_animator) {
        _animator->SetEnabled(true);
        _animator->Play("Perfect");
    }
    if (messageText) messageText->text = MessageFor(arrowCount);
    if (comboPerformedSound) AudioPlayerHelper::Play(comboPerformedSound);
}

void UScore::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("levelCurrent", levelCurrent);
    r("levelNext", levelNext);
    r("progressImage", progressImage);
    r("imagesToColor", imagesToColor);
}

void UScore::Start() {
    _worldManager = WorldManager::GetInstance();
    if (!_worldManager) return;
    _worldManager->scoreChangedEvent.AddListener(this, &UScore::DisplayScore);
    // Written once, as the level number is fixed for the scene's life: level 0 shows 1 and 2.
    if (levelCurrent) levelCurrent->text = std::to_string(_worldManager->CurrentLevel() + 1);
    if (levelNext) levelNext->text = std::to_string(_worldManager->CurrentLevel() + 2);
}

// ---- gems --------------------------------------------------------------------------------------

void Gem::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("gemTakenVolume", gemTakenVolume);
    r("gemPitchStep", gemPitchStep);
    r("gemTakenSound", gemTakenSound);
    r("onCollectedEvent", onCollectedEvent);
}

void Gem::CollectGem(int totalCollectedGems) {
    if (!gemTakenSound.empty()) {
        if (engine::AudioSource* source =
                AudioPlayerHelper::Play(kit::Extensions::GetRandomElement(gemTakenSound))) {
            // The count excludes this gem, so with a step of 0.05 the first plays at pitch 1.0,
            // the second at 1.05 and the fifth at 1.2.
            source->pitch = 1.0f + gemPitchStep * static_cast<float>(totalCollectedGems);
            source->volume = gemTakenVolume;
        }
    }
    // Listeners are told before the object is handed over for destruction.
    onCollectedEvent.Invoke();
    engine::Destroy(gameObject());
}

void GemCollector::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = *other.gameObject();
    // A collected gem may still be touched while its destruction is pending; without this check it
    // would be counted twice.
    if (!go.CompareTag(Gem::kTag) || go.isDestroyPending()) return;
    if (Gem* gem = go.GetComponent<Gem>()) CollectGem(gem);
}

void GemCollector::CollectGem(Gem* gem) {
    HapticFeedbackHelper::DoLight();
    gem->CollectGem(_collected);
    ++_collected;
}

void GemSpawner::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("gemPrefab", gemPrefab);
}

void GemSpawner::Start() {
    _grid = RivloGrid::GetInstance();
    // Spawning waits for the grid's init event because Init walks its tiles.
    if (_grid) _grid->initEvent.AddListener(this, &GemSpawner::Init);
}

void GemSpawner::Init() {
    GameConfig* config = GameConfig::GetInstance();
    if (!config || !config->GemEnabled || !_grid) return;
    _grid->Tiles().ForEach([this](int, int, const engine::Ref<Tile>& t) {
        if (t && t->SpawnWithGem()) SpawnGem(t.Get());
    });
}

void GemSpawner::SpawnGem(Tile* cell) {
    if (!gemPrefab || !cell) return;
    // The gem takes the cell's position and rotation but becomes a child of the spawner, not of
    // the cell.
    Gem* gem = engine::Instantiate(gemPrefab.Get(), cell->transform()->position(),
                                   cell->transform()->rotation(), transform());
    if (!gem) return;
    gem->gameObject()->SetActive(true);
}

void GemView::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("gem", gem);
}

void GemView::Start() {
    if (gem) gem->onCollectedEvent.AddListener(this, &GemView::OnGemCollected);
}

}  // namespace Rivulo
