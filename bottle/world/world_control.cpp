/*
 * Builds each level as a row of rooms laid end to end and keeps the checkpoint, title and progress
 * in step with it. SetupScene and RestartLevel lead to Build, which clears the old rooms, then
 * places an empty room, the level's rooms with a finish, and another empty room. Other code leans
 * on that layout: rooms_[1] is where play begins, and the room before last is where it ends.
 * Levels past the hand-made list come from text records parsed on waking. The cameras work apart
 * from the rooms and follow or fit the view.
 */
#include "bottle/world/world_control.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "bottle/data/game_data.h"
#include "bottle/flow/game_manager.h"
#include "bottle/play/bottle_control.h"
#include "engine/core/json.h"

namespace Bootle {

using engine::Vec3;

// ---- rooms -------------------------------------------------------------------------------------

void RoomDef::PlaceOnPosition(Vec3 p) {
    // Shifts the room so that its start point, not its origin, lands on p: with p.x 10 and a start
    // at local x -3, the origin goes to 13. This holds for rooms without rotation or scale.
    transform()->SetPosition(p - StartPointLocalPos());
}

Vec3 RoomDef::SpawnPointPos() const {
    return spawnPoint ? spawnPoint->position() : transform()->position();
}

Vec3 RoomDef::EndPointPos() const {
    return transform()->position() + EndPointLocalPos();
}

Vec3 RoomDef::StartPointLocalPos() const {
    return startPoint ? startPoint->localPosition() : Vec3{};
}

Vec3 RoomDef::EndPointLocalPos() const {
    return endPoint ? endPoint->localPosition() : Vec3{};
}

void RoomDef::ShowSpawnPoint() {
    if (spawnPoint) spawnPoint->gameObject()->SetActive(true);
}

void RoomDef::HideSpawnPoint() {
    if (spawnPoint) spawnPoint->gameObject()->SetActive(false);
}

void RoomDef::AddCheckpoint(const engine::GameObject* prefab) {
    if (checkpoint || !prefab || !spawnPoint) return;
    engine::GameObject* marker = engine::Instantiate(prefab, spawnPoint.Get(), false);
    checkpoint = marker->transform();
    const Vec3 local = spawnPoint->localPosition();
    // Cancels the spawn point's own height and depth: for an unrotated, unscaled spawn at (4, 1.5,
    // -2) the marker ends at (4, 0, 0) in the room.
    marker->transform()->SetLocalPosition({0, -local.y, -local.z});
}

// ---- level records -----------------------------------------------------------------------------

namespace RandomLevelsData {

std::vector<RandomLevel> Parse(std::string_view text) {
    std::vector<RandomLevel> out;
    int lineNumber = 0;
    for (const std::string& raw : engine::text::Split(text, '\n')) {
        ++lineNumber;
        const std::string line = engine::text::Trim(raw);
        if (line.empty()) continue;
        engine::Json j;
        std::string error;
        bool ok = engine::Json::Parse(line, j, &error) && j.is_object() && j.contains("roomsIndexes") &&
                  j["roomsIndexes"].is_array();
        RandomLevel level;
        if (ok) {
            const engine::Json& list = j["roomsIndexes"];
            for (size_t i = 0; ok && i < list.size(); ++i) {
                const engine::Json& v = list.at(i);
                const bool isInt =
                    v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
                if (isInt) level.roomsIndexes.push_back(static_cast<int>(v.get<int64_t>()));
                ok = isInt;
            }
        }
        if (!ok) {
            engine::Log::Error("RandomLevels line " + std::to_string(lineNumber) +
                               " is not a room list; the load stops with " + std::to_string(out.size()) +
                               " levels");
            break;
        }
        out.push_back(std::move(level));
    }
    return out;
}

std::vector<RandomLevel> Load() {
    auto asset = engine::Resources::LoadText(kResource);
    if (!asset) return {};
    return Parse(asset->text);
}

std::string Save(const std::vector<RandomLevel>& levels) {
    std::string out;
    for (const RandomLevel& l : levels) {
        engine::Json j = engine::Json::object();
        engine::Json list = engine::Json::array();
        for (int i : l.roomsIndexes) list.push_back(i);
        j["roomsIndexes"] = std::move(list);
        out += j.dump() + "\n";
    }
    return out;
}

}  // namespace RandomLevelsData

// ---- the world builder -------------------------------------------------------------------------

const std::vector<engine::Ref<RoomDef>>& WorldControl::RandomRoomsPrefabs() const {
    static const std::vector<engine::Ref<RoomDef>> none;
    return randomRooms ? randomRooms->prefabs : none;
}

void WorldControl::Awake() {
    Instance = this;
    rooms_.clear();
    randomLevels = RandomLevelsData::Load();
}

void WorldControl::OnDestroy() {
    engine::ReleaseSingleInstance(Instance, this);
}

void WorldControl::SetupScene() {
    const int level = GameData::Instance().CurrentLevel;
    // With 10 hand-made rooms, levels 0 to 9 are regular and level 10 is the first random one.
    Build(level >= static_cast<int>(roomsPrefabs.size()) ? SceneType::Random : SceneType::Regular);
}

void WorldControl::RestartLevel() {
    Build(sceneType_);
}

void WorldControl::Build(SceneType type) {
    const int level = GameData::Instance().CurrentLevel;
    sceneType_ = type;
    if (type == SceneType::Random && !BuildRandom(level)) {
        // Stored as Regular so that RestartLevel goes straight to the fallback; BuildRegular
        // clamps the level and so picks the same last room.
        sceneType_ = SceneType::Regular;
        BuildRegular(static_cast<int>(roomsPrefabs.size()) - 1);
        return;
    }
    if (type == SceneType::Regular) BuildRegular(level);
}

void WorldControl::BuildRegular(int level) {
    ClearWorld();
    AddEmptyRoom();
    if (!roomsPrefabs.empty()) {
        const int last = static_cast<int>(roomsPrefabs.size()) - 1;
        const int i = std::clamp(level, 0, last);
        if (const RoomDef* prefab = roomsPrefabs[static_cast<size_t>(i)].Get()) {
            RoomDef* room = AddRoom(engine::Instantiate(prefab));
            AddFinish(room);
        }
    }
    AddEmptyRoom();
    Finish();
}

// Resolves the record to prefabs before touching the world, so a false return leaves the old rooms
// for BuildRegular to clear. The level indexes the records directly and is clamped: with 300
// records, level 450 uses record 299. Unknown room numbers are dropped.
bool WorldControl::BuildRandom(int level) {
    if (randomLevels.empty()) {
        engine::Log::Error("No level records; level " + std::to_string(level) +
                           " is built from the last hand-made room");
        return false;
    }
    const int last = static_cast<int>(randomLevels.size()) - 1;
    const int record = std::clamp(level, 0, last);
    const auto& pool = RandomRoomsPrefabs();
    std::vector<const RoomDef*> chosen;
    for (int k : randomLevels[static_cast<size_t>(record)].roomsIndexes) {
        if (k < 0 || k >= static_cast<int>(pool.size()) || !pool[static_cast<size_t>(k)]) {
            engine::Log::Error("Level record " + std::to_string(record) + ": room " + std::to_string(k) +
                               " is not in the pool; skipped");
            continue;
        }
        chosen.push_back(pool[static_cast<size_t>(k)].Get());
    }
    if (chosen.empty()) {
        engine::Log::Error("Level record " + std::to_string(record) +
                           " has no room of the pool; built from the last hand-made room");
        return false;
    }
    ClearWorld();
    AddEmptyRoom();
    RoomDef* lastRoom = nullptr;
    for (const RoomDef* prefab : chosen) lastRoom = AddRoom(engine::Instantiate(prefab));
    AddFinish(lastRoom);
    AddEmptyRoom();
    Finish();
    return true;
}

void WorldControl::Finish() {
    lastCheckpoint_ = rooms_.size() > 1 && rooms_[1] ? rooms_[1]->SpawnPointPos() : Vec3{};
    PlaceTitle();
    if (GameTitle* title = engine::LiveInstance(GameTitle::Instance)) title->Show();
}

void WorldControl::ClearWorld() {
    lastSpawnedPosition_ = {};
    // A bottle a prop carries leaves it before the rooms go (their destroy takes their children).
    if (BottleControl* bottle = engine::LiveInstance(BottleControl::Instance);
        bottle && bottle->transform()->parent())
        bottle->transform()->SetParent(nullptr, true);
    for (auto& room : rooms_)
        if (room) engine::Destroy(room->gameObject());
    rooms_.clear();
}

// Chains the rooms, each starting where the last one ended. The second room, where the level
// begins, has its spawn point hidden; rooms after it have theirs shown, and the first is left as
// it is.
RoomDef* WorldControl::AddRoom(RoomDef* room) {
    if (!room) return nullptr;
    room->PlaceOnPosition(lastSpawnedPosition_);
    lastSpawnedPosition_ = room->EndPointPos();
    if (rooms_.size() >= 2) {
        room->ShowSpawnPoint();
    } else if (rooms_.size() == 1) {
        room->HideSpawnPoint();
    }
    rooms_.emplace_back(room);
    return room;
}

void WorldControl::AddEmptyRoom() {
    if (!emptyRoomPrefab) return;
    engine::GameObject* go = engine::Instantiate(emptyRoomPrefab.Get());
    AddRoom(go->GetComponent<RoomDef>());
}

// A room with its own finishPos gets the finish there; otherwise a separate finish room is
// appended. This has to run before the closing empty room is added, or the finish would no longer
// be in the room before last.
void WorldControl::AddFinish(RoomDef* room) {
    if (!room || !finishPrefab) return;
    if (room->finishPos) {
        engine::Instantiate(finishPrefab->gameObject(), room->finishPos->position(), engine::Quat::Identity(),
                            room->transform());
        return;
    }
    if (!finishRoomPrefab) return;
    RoomDef* finishRoom = engine::Instantiate(finishRoomPrefab.Get());
    if (finishRoom->finishPos)
        engine::Instantiate(finishPrefab->gameObject(), finishRoom->finishPos->position(),
                            engine::Quat::Identity(), finishRoom->transform());
    AddRoom(finishRoom);
    // Placing the room moved it; the finish went with it as its child.
}

// Creates the title once and reuses it in later builds. Just x follows the level, one unit past
// the first spawn point; y and z stay as they were.
void WorldControl::PlaceTitle() {
    if (!title_ && titlePrefab) title_ = engine::Instantiate(titlePrefab->gameObject())->transform();
    if (!title_ || rooms_.size() < 2 || !rooms_[1]) return;
    Vec3 p = title_->position();
    p.x = rooms_[1]->SpawnPointPos().x + 1.0f;
    title_->SetPosition(p);
}

// Rebuilds first, because that resets lastCheckpoint_, then searches back from the bottle's x.
// With spawns at 0, 20 and 40 and the bottle at 33, the room at 20 is taken, and of its save
// points at 25, 30 and 35 the one at 30 wins. Save points are expected in order of rising x. If no
// room qualifies, the first spawn remains.
void WorldControl::ReviveLevel() {
    RestartLevel();
    BottleControl* bottle = engine::LiveInstance(BottleControl::Instance);
    if (!bottle) return;
    const float x = bottle->transform()->position().x;
    for (size_t i = rooms_.size(); i-- > 0;) {
        RoomDef* room = rooms_[i].Get();
        if (!room || !room->canBeSpawnRoom || !(room->SpawnPointPos().x < x)) continue;
        lastCheckpoint_ = room->SpawnPointPos();
        for (size_t s = room->savePoints.size(); s-- > 0;) {
            const engine::Transform* save = room->savePoints[s].Get();
            if (save && save->position().x < x) {
                lastCheckpoint_ = save->position();
                break;
            }
        }
        return;
    }
}

// ---- room pieces -------------------------------------------------------------------------------

void CheckpointCreator::Awake() {
    if (room && WorldControl::Instance && WorldControl::Instance->CheckpointPrefab)
        room->AddCheckpoint(WorldControl::Instance->CheckpointPrefab->gameObject());
}

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Player") && thisAnimator) thisAnimator->SetTrigger("Use");
}

void FinishTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    engine::Log::Info("Bottle was reached the finish point");
    if (GamePlayControl* play = engine::LiveInstance(GamePlayControl::Instance)) play->FinishLevel();
    if (confettis) {
        confettis->Play();
        confettis->Emit(confettisAmount);
    }
}

void RoomBlock::Start() {
    started_ = true;
    Apply();
}

// OnEnable also runs before the first Start, so started_ leaves the first colouring to Start;
// later enables colour again, in case the level has changed.
void RoomBlock::OnEnable() {
    if (started_) Apply();
}

void RoomBlock::Apply() {
    BootleGameManager* manager = engine::LiveInstance(BootleGameManager::Instance);
    if (!manager || !manager->levelColors || manager->levelColors->configColors.empty()) return;
    const auto& colors = manager->levelColors->configColors;
    const int n = static_cast<int>(colors.size());
    const int level = GameData::Instance().CurrentLevel;
    // Wraps the level over the colours and keeps the index valid for negatives too: with 5
    // colours, level 7 gives 2 and level -1 gives 4.
    const LevelColor& c = colors[static_cast<size_t>(((level % n) + n) % n)];
    if (wallRender) wallRender->material()->SetColor(c.wallColor);
    if (floorRender) floorRender->material()->SetColor(c.floorColor);
}

// ---- progress ----------------------------------------------------------------------------------

void LevelProgressControl::Init() {
    CurrentLevel = GameData::Instance().CurrentLevel;
    DistanceRequired = 0;
    if (WorldControl* world = engine::LiveInstance(WorldControl::Instance)) {
        const auto& rooms = world->Rooms();
        // Skips the empty rooms at both ends: the distance runs from the second room's spawn to
        // the end of the room before last. The world must be built before Init, or the distance
        // stays 0 and UpdateDistance reports the level as complete.
        if (rooms.size() >= 3 && rooms[1] && rooms[rooms.size() - 2])
            DistanceRequired = rooms[rooms.size() - 2]->EndPointPos().x - rooms[1]->SpawnPointPos().x;
    }
    CurrentProgressNormalized = 0;
}

void LevelProgressControl::UpdateDistance(float d) {
    // A level with nothing to travel counts as complete.
    if (!(DistanceRequired > 0)) {
        CurrentProgressNormalized = 1;
        return;
    }
    CurrentProgressNormalized = engine::mathf::Clamp01(d / DistanceRequired);
}

void LevelProgressUI::Start() {
    LevelStart();
}

// CurrentLevel counts from 0, so level 0 shows 1 and 2.
void LevelProgressUI::LevelStart() {
    if (!progressControl) return;
    if (labelA) labelA->text = std::to_string(progressControl->CurrentLevel + 1);
    if (labelB) labelB->text = std::to_string(progressControl->CurrentLevel + 2);
}

void LevelProgressUI::Update() {
    if (progressControl && levelProgress)
        levelProgress->SetFillAmount(progressControl->CurrentProgressNormalized);
}

// ---- title and cameras -------------------------------------------------------------------------

void GameTitle::Awake() {
    Instance = this;
}

void GameTitle::OnDestroy() {
    engine::ReleaseSingleInstance(Instance, this);
}

// Hide plays the animation and Show puts it back to its beginning, so the first frame has to be
// the visible state.
void GameTitle::Show() {
    if (thisAnimation) thisAnimation->Rewind();
}

void GameTitle::Hide() {
    if (thisAnimation) thisAnimation->Restart();
}

void CameraFollow::Awake() {
    Instance = this;
}

void CameraFollow::OnEnable() {
    Instance = this;
    Align();
}

void CameraFollow::OnDestroy() {
    engine::ReleaseSingleInstance(Instance, this);
}

void CameraFollow::Start() {
    // Scales the offset by the source ratio over the screen's ratio, both height to width: a 9 by
    // 16 source on a 1080 by 2400 screen gives 1.778 / 2.222 = 0.8.
    if (offsetByAspect && sourceAspect.x != 0 && engine::Screen::width() > 0) {
        const float screen =
            static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
        offset = offset * ((sourceAspect.y / sourceAspect.x) / screen);
    }
    engine::Log::Info("Camera offset: " + engine::text::ToString(offset.x) + ", " +
                      engine::text::ToString(offset.y) + ", " + engine::text::ToString(offset.z));
}

void CameraFollow::Align() {
    if (!trackingObject) return;
    Vec3 p = transform()->position();
    p.x = trackingObject->position().x;
    transform()->SetPosition(p);
}

// Moves the camera just forward: with offset.x 3 and the camera at 10, an object at 12 asks for 9
// and nothing happens, while one at 15 pulls it to 12. Going back is left to Align.
void CameraFollow::LateUpdate() {
    if (!trackingObject) return;
    const float target = trackingObject->position().x - offset.x;
    Vec3 p = transform()->position();
    if (target > p.x) {
        p.x = target;
        transform()->SetPosition(p);
    }
}

// Keeps the horizontal view constant: the default vertical angle becomes a horizontal one, then a
// vertical one for the given screen. The default aspect gives defaultFov back, a narrower screen
// gets a larger angle, and minFov is the floor. A height of zero falls back to the default aspect.
float CameraFovAdjuster::FovFor(float width, float height) {
    hFovRads = 2.0f * std::atan((defaultWidth / defaultHeight) * std::tan(defaultFov * 0.017453292f * 0.5f));
    const float aspect = height > 0 ? width / height : defaultWidth / defaultHeight;
    const float vertical = 2.0f * std::atan(std::tan(hFovRads / 2.0f) / aspect) * 57.29578f;
    return std::max(minFov, vertical);
}

void CameraFovAdjuster::Start() {
    const float fov =
        FovFor(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    if (thisCamera) thisCamera->fieldOfView = fov;
}

}  // namespace Bootle
