// Level records: one JSON level text per level, read member by member into these records.
// Member names are those of the level texts (including `mustBeListToWin` and
// `showTutorialtext`); absent members keep the defaults below, unknown members are ignored and a
// member of the wrong type is logged with its key and skipped. Enumerations are stored as ints.
//
// The records are declared at namespace scope so that the level, block, wall and revive-zone
// components can alias them as their nested record types (GameLevel::GameLevelData, ...).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace Lumora::Game {

enum class ShapeType { Box = 0, Circle = 1, Polygon = 2 };
enum class TutorialImages { None = 0, CenterTap = 1, LeftTap = 2, RightTap = 3 };
enum class TutorialEffect { None = 0, DoubleJump = 1 };

// Spikes along one side of a block.
struct SpikeSetup {
    bool useSpikes = false;
    float maxRange = 1.0f;
    float minRange = 0.0f;
    // Run-time link to the side's spike object, made by the block; never read from a level text.
    engine::Ref<engine::Component> spikes;

    void Reflect(engine::Reflector& r) {
        r("useSpikes", useSpikes);
        r("maxRange", maxRange);
        r("minRange", minRange);
    }
};

struct BlockData {
    std::string name;
    engine::Vec2 position;
    engine::Quat rotation{0, 0, 0, 0};
    int colorIdx = 0;
    bool mustBeListToWin = true;
    bool isKinematic = false;
    ShapeType shape = ShapeType::Box;
    float circleRadius = 0;
    engine::Vec2 boxSize;
    std::vector<engine::Vec2> polygonPoints;
    bool useEffector = false;
    float effectorRadius = 0;
    float effectorPower = 0;
    bool useMove = false;
    engine::Vec2 direction;
    bool localDirection = false;
    bool useRotation = false;
    float rotateSpeed = 0;
    bool usePivotRotation = false;
    float pivotRotateSpeed = 0;
    engine::Vec3 pivotPos;
    SpikeSetup topSpikes;
    SpikeSetup botSpikes;
    SpikeSetup leftSpikes;
    SpikeSetup rightSpikes;
    bool useExplode = false;
    std::vector<engine::Vec2> explodePoints;
    bool showTutorialtext = false;
    std::string tutorialText;
    float tutorialFontSize = 0;
    engine::Vec2 tutorialTextOffset;
    engine::Vec2 tutorialTextPivot;
    TutorialImages tutorialImage = TutorialImages::None;
    TutorialEffect tutorialEffect = TutorialEffect::None;
    bool doNotRevive = false;

    // The object name: an empty or absent name gives "Block".
    std::string ObjectName() const { return name.empty() ? "Block" : name; }

    void Reflect(engine::Reflector& r);
};

struct WallData {
    std::string name;
    engine::Vec2 position;
    engine::Quat rotation{0, 0, 0, 0};
    engine::Vec2 size;
    bool disableOnJump = false;

    std::string ObjectName() const { return name.empty() ? "Wall" : name; }

    void Reflect(engine::Reflector& r) {
        r("name", name);
        r("position", position);
        r("rotation", rotation);
        r("size", size);
        r("disableOnJump", disableOnJump);
    }
};

struct ReviveZoneData {
    enum class Mode { SafeZone = 0, NoRevive = 1 };

    // Absent (null) gives "ReviveZone"; an empty name stays empty.
    std::optional<std::string> name;
    std::vector<engine::Vec2> positions;
    int mode = 0;
    engine::Vec2 safeSpotPosition;

    std::string ObjectName() const { return name ? *name : "ReviveZone"; }

    void Reflect(engine::Reflector& r) {
        r("name", name);
        r("positions", positions);
        r("mode", mode);
        r("safeSpotPosition", safeSpotPosition);
    }
};

// A pick-up placed in the level: its effect (a `CollectibleEffect` value) at a local position.
// Stars have their own slots (`starData`); this list carries the other pick-ups.
struct CollectibleData {
    int effect = 0;
    engine::Vec2 position;

    void Reflect(engine::Reflector& r) {
        r("effect", effect);
        r("position", position);
    }
};

struct GameLevelData {
    // A level has three star slots.
    static constexpr size_t kMaxStars = 3;

    std::string uid;
    int version = 0;
    engine::Vec2 player;
    int jumps1Star = 5;
    int jumps2Star = 3;
    std::vector<BlockData> blockData;
    std::vector<WallData> wallData;
    std::vector<engine::Vec2> starData;
    std::vector<ReviveZoneData> noReviveZonesData;
    std::vector<CollectibleData> collectibleData;

    void Reflect(engine::Reflector& r) {
        r("uid", uid);
        r("version", version);
        r("player", player);
        r("jumps1Star", jumps1Star);
        r("jumps2Star", jumps2Star);
        r("blockData", blockData);
        r("wallData", wallData);
        r("starData", starData);
        r("noReviveZonesData", noReviveZonesData);
        r("collectibleData", collectibleData);
    }

    // True when the engine's JSON form of both records is the same text.
    bool IsEqual(const GameLevelData& other) const;

    // Reads a level text. A text that is not a JSON object logs "Could not read level <name>: "
    // with the reason and gives false (the record is then left at its defaults). Star positions
    // beyond the three slots are logged and dropped, so no caller indexes past the slots.
    static bool FromText(const engine::TextAsset& level, GameLevelData& out);
    static bool FromText(std::string_view text, std::string_view name, GameLevelData& out);
};

}  // namespace Lumora::Game
