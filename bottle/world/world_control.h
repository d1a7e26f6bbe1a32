// A level as a row of rooms along +x: the world builder, the room definition, the level records
// and their loader, checkpoints, the finish, room colours, the progress measure and its bar, the
// level title and the cameras.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/physics3d/physics3d.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/ui.h"

namespace Bootle {

// Set-up data of one room. The strings passed to r are the keys the reflector sees, so renaming
// one cuts the field off from data stored under the old key. The Refs start empty and nothing here
// fills them in, so code that uses one must be ready for null.
class RoomDef : public engine::Component {
    ENGINE_COMPONENT(RoomDef, "Bootle.RoomDef")
  public:
    engine::Ref<engine::Transform> startPoint, endPoint, spawnPoint, finishPos;
    std::vector<engine::Ref<engine::Transform>> savePoints;
    engine::Ref<engine::Transform> checkpoint;
    // Both flags start false: a room counts for neither role until its data or some code says
    // otherwise.
    bool canBeSpawnRoom = false;
    bool canBeLastRoom = false;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("startPoint", startPoint);
        r("endPoint", endPoint);
        r("spawnPoint", spawnPoint);
        r("finishPos", finishPos);
        r("savePoints", savePoints);
        r("checkpoint", checkpoint);
        r("canBeSpawnRoom", canBeSpawnRoom);
        r("canBeLastRoom", canBeLastRoom);
    }

    void PlaceOnPosition(engine::Vec3 p);
    engine::Vec3 SpawnPointPos() const;
    engine::Vec3 EndPointPos() const;
    engine::Vec3 StartPointLocalPos() const;
    engine::Vec3 EndPointLocalPos() const;
    void ShowSpawnPoint();
    void HideSpawnPoint();
    void AddCheckpoint(const engine::GameObject* prefab);
};

// One level as a list of positions in RandomRooms::prefabs. Plain indexes carry no link to the
// room itself, so an index outside the pool can only be noticed when the level is built.
struct RandomLevel {
    std::vector<int> roomsIndexes;
};

// The pool of rooms that level records index.
struct RandomRooms {
    // The order is part of the data: inserting, removing or moving an entry changes the rooms that
    // already stored records lead to. With records 0, 2, 1, a new room put at the front shifts all
    // three picks by one, while appending at the end leaves them alone.
    std::vector<engine::Ref<RoomDef>> prefabs;
};

// A plain struct, not a Component, so its Reflect is neither virtual nor chained to a base. Both
// colours have defaults, so a pair is usable even if nothing has been read into it.
struct LevelColor {
    engine::Color wallColor{0, 0, 1, 1};
    engine::Color floorColor = engine::Color::White();
    void Reflect(engine::Reflector& r) {
        r("wallColor", wallColor);
        r("floorColor", floorColor);
    }
};
// Reflecting the vector goes through LevelColor::Reflect for the entries, so this struct and
// LevelColor must keep their keys in step with the stored colours. The list starts empty, and an
// index into it needs a range check first.
struct LevelColorData {
    std::vector<LevelColor> configColors;
    void Reflect(engine::Reflector& r) { r("configColors", configColors); }
};

namespace RandomLevelsData {
inline constexpr const char* kResource = "RandomLevels";
// Line n (blank lines skipped) is level n. A malformed line is logged with its number and ends the
// load, keeping the records before it.
std::vector<RandomLevel> Parse(std::string_view text);
std::vector<RandomLevel> Load();
// One object per line, as Parse reads it (editing time).
std::string Save(const std::vector<RandomLevel>& levels);
}  // namespace RandomLevelsData

// Holds the room prefabs and level records together with the world built from them. SetupScene,
// RestartLevel and ReviveLevel are the public ways to change that world; the building steps stay
// private, and other code reads the result through the const accessors.
class WorldControl : public engine::Component {
    ENGINE_COMPONENT(WorldControl, "Bootle.WorldControl")
  public:
    enum class SceneType { Regular = 0, Random = 1 };

    // An inline static needs no definition in a source file and is one variable for the whole
    // program. Being a Ref, it reads as empty once the object it names is destroyed, so test it
    // before use instead of keeping the raw pointer.
    static inline engine::Ref<WorldControl> Instance;

    std::vector<engine::Ref<RoomDef>> roomsPrefabs;
    // Not listed in Reflect, as is also true of randomLevels, so the reflected set-up data does
    // not fill it. Code has to assign it, and until then the pointer is null.
    std::shared_ptr<RandomRooms> randomRooms;
    engine::Ref<engine::GameObject> emptyRoomPrefab;
    engine::Ref<RoomDef> finishRoomPrefab;
    engine::Ref<engine::Transform> finishPrefab;
    engine::Ref<engine::Transform> titlePrefab;
    engine::Ref<engine::Transform> CheckpointPrefab;
    // Starts empty, so RandomLevelsCount is 0 until records are assigned. A level number must be
    // checked against that count, or wrapped to it, before it indexes this list; wrapping needs a
    // count above 0.
    std::vector<RandomLevel> randomLevels;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("roomsPrefabs", roomsPrefabs);
        r("emptyRoomPrefab", emptyRoomPrefab);
        r("finishRoomPrefab", finishRoomPrefab);
        r("finishPrefab", finishPrefab);
        r("titlePrefab", titlePrefab);
        r("CheckpointPrefab", CheckpointPrefab);
    }

    void SetupScene();
    void RestartLevel();
    void ReviveLevel();

    engine::Vec3 LastCheckpoint() const { return lastCheckpoint_; }
    // Returns the member itself, not a copy. A rebuild that changes rooms_ can invalidate
    // iterators and element references taken from it, so fetch the list again afterwards.
    const std::vector<engine::Ref<RoomDef>>& Rooms() const { return rooms_; }
    // Null while no title is held, and also after the title object has been destroyed, because it
    // is read through the Ref at each call.
    engine::Transform* Title() const { return title_.Get(); }
    SceneType CurrentSceneType() const { return sceneType_; }
    int RandomLevelsCount() const { return static_cast<int>(randomLevels.size()); }
    const std::vector<engine::Ref<RoomDef>>& RandomRoomsPrefabs() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Build(SceneType type);
    void BuildRegular(int level);
    // False when the record holds no room of the pool.
    bool BuildRandom(int level);
    void ClearWorld();
    RoomDef* AddRoom(RoomDef* room);
    void AddEmptyRoom();
    void AddFinish(RoomDef* room);
    void PlaceTitle();
    void Finish();

    engine::Vec3 lastCheckpoint_;
    engine::Vec3 lastSpawnedPosition_;
    std::vector<engine::Ref<RoomDef>> rooms_;
    engine::Ref<engine::Transform> title_;
    // Regular until something sets it, so CurrentSceneType gives a defined answer even before the
    // first build.
    SceneType sceneType_ = SceneType::Regular;
};

// Editing time: the range of level records it writes from the pool. No behaviour at run time.
class RandomLevelsBuilder : public engine::Component {
    ENGINE_COMPONENT(RandomLevelsBuilder, "Bootle.RandomLevelsBuilder")
  public:
    // Absent from Reflect below, unlike the two range bounds, so it must be assigned by code and
    // is null by default.
    std::shared_ptr<RandomRooms> randomRooms;
    int startIndex = 0;
    int endIndex = 299;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("startIndex", startIndex);
        r("endIndex", endIndex);
    }
};

class CheckpointCreator : public engine::Component {
    ENGINE_COMPONENT(CheckpointCreator, "Bootle.CheckpointCreator")
  public:
    engine::Ref<RoomDef> room;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("room", room);
    }

  protected:
    void Awake() override;
};

class Checkpoint : public engine::Component {
    ENGINE_COMPONENT(Checkpoint, "Bootle.Checkpoint")
  public:
    engine::Ref<engine::Animator> thisAnimator;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("thisAnimator", thisAnimator);
    }

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

class FinishTrigger : public engine::Component {
    ENGINE_COMPONENT(FinishTrigger, "Bootle.FinishTrigger")
  public:
    engine::Ref<engine::ParticleSystem> confettis;
    int confettisAmount = 100;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("confettis", confettis);
        r("confettisAmount", confettisAmount);
    }

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

class RoomBlock : public engine::Component {
    ENGINE_COMPONENT(RoomBlock, "Bootle.RoomBlock")
  public:
    engine::Ref<engine::Renderer> wallRender, floorRender;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("wallRender", wallRender);
        r("floorRender", floorRender);
    }
    void Apply();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    bool started_ = false;
};

// Plain shared state with no engine base class: it gets no lifecycle calls, so its owner has to
// call Init and UpdateDistance. All three values are public and start at 0.
class LevelProgressControl {
  public:
    int CurrentLevel = 0;
    float CurrentProgressNormalized = 0;
    float DistanceRequired = 0;

    void Init();
    void UpdateDistance(float d);
};

class LevelProgressUI : public engine::Component {
    ENGINE_COMPONENT(LevelProgressUI, "Bootle.LevelProgressUI")
  public:
    engine::Ref<engine::Text> labelA, labelB;
    engine::Ref<engine::Image> levelProgress;
    // Shared ownership, so the bar and whoever feeds the progress can hold the same object. It is
    // not reflected and starts null, so it has to be assigned before its values can be read.
    std::shared_ptr<LevelProgressControl> progressControl;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("labelA", labelA);
        r("labelB", labelB);
        r("levelProgress", levelProgress);
    }
    void LevelStart();

  protected:
    void Start() override;
    void Update() override;
};

class GameTitle : public engine::Component {
    ENGINE_COMPONENT(GameTitle, "Bootle.GameTitle")
  public:
    // Same pattern as WorldControl::Instance: one variable for the program, empty when no living
    // title is registered in it.
    static inline engine::Ref<GameTitle> Instance;
    engine::Ref<engine::TweenAnimation> thisAnimation;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("thisAnimation", thisAnimation);
    }
    void Show();
    void Hide();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

class CameraFollow : public engine::Component {
    ENGINE_COMPONENT(CameraFollow, "Bootle.CameraFollow")
  public:
    // A Ref shared by the whole program; callers test it, since it is empty when no living camera
    // component is registered.
    static inline engine::Ref<CameraFollow> Instance;
    engine::Ref<engine::Transform> trackingObject;
    // The default pair gives a ratio of 1080 / 1920 = 0.5625. Changing only one of the two numbers
    // changes that ratio.
    engine::Vec2 sourceAspect{1080, 1920};
    engine::Vec3 offset;
    bool offsetByAspect = false;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("trackingObject", trackingObject);
        r("sourceAspect", sourceAspect);
        r("offset", offset);
        r("offsetByAspect", offsetByAspect);
    }
    void Align();

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

class CameraFovAdjuster : public engine::Component {
    ENGINE_COMPONENT(CameraFovAdjuster, "Bootle.CameraFovAdjuster")
  public:
    engine::Ref<engine::Camera> thisCamera;
    float defaultFov = 60, minFov = 60, defaultWidth = 1080, defaultHeight = 1920;
    // A working value, not a setting: Reflect leaves it out, so set-up data cannot supply it and
    // it is 0 until code computes it.
    float hFovRads = 0;
    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("thisCamera", thisCamera);
        r("defaultFov", defaultFov);
        r("minFov", minFov);
        r("defaultWidth", defaultWidth);
        r("defaultHeight", defaultHeight);
    }
    // The vertical field of view for a screen of that size.
    float FovFor(float width, float height);

  protected:
    void Start() override;
};

}  // namespace Bootle
