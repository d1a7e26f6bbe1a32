/*
 * Maps block records to their JSON keys and turns level texts into level records. The key list in
 * Reflect serves reading and, through the engine's writer, the comparison of two levels as well.
 * Loading fills a local record that replaces the caller's one at the end, so a half-read level is
 * not handed out.
 */
#include "main_game/level/level_records.h"

namespace Lumora::Game {

// The strings are the keys in stored level texts, so after renaming one, older texts fall back to
// that member's default. A new member needs a line here, or it is neither read nor compared.
void BlockData::Reflect(engine::Reflector& r) {
    r("name", name);
    r("position", position);
    r("rotation", rotation);
    r("colorIdx", colorIdx);
    r("mustBeListToWin", mustBeListToWin);
    r("isKinematic", isKinematic);
    r("shape", shape);
    r("circleRadius", circleRadius);
    r("boxSize", boxSize);
    r("polygonPoints", polygonPoints);
    r("useEffector", useEffector);
    r("effectorRadius", effectorRadius);
    r("effectorPower", effectorPower);
    r("useMove", useMove);
    r("direction", direction);
    r("localDirection", localDirection);
    r("useRotation", useRotation);
    r("rotateSpeed", rotateSpeed);
    r("usePivotRotation", usePivotRotation);
    r("pivotRotateSpeed", pivotRotateSpeed);
    r("pivotPos", pivotPos);
    r("topSpikes", topSpikes);
    r("botSpikes", botSpikes);
    r("leftSpikes", leftSpikes);
    r("rightSpikes", rightSpikes);
    r("useExplode", useExplode);
    r("explodePoints", explodePoints);
    r("showTutorialtext", showTutorialtext);
    r("tutorialText", tutorialText);
    r("tutorialFontSize", tutorialFontSize);
    r("tutorialTextOffset", tutorialTextOffset);
    r("tutorialTextPivot", tutorialTextPivot);
    r("tutorialImage", tutorialImage);
    r("tutorialEffect", tutorialEffect);
    r("doNotRevive", doNotRevive);
}

bool GameLevelData::IsEqual(const GameLevelData& other) const {
    // Members that Reflect leaves out, such as the run-time spikes link, do not count as a
    // difference.
    return engine::json::Write(*this) == engine::json::Write(other);
}

bool GameLevelData::FromText(const engine::TextAsset& level, GameLevelData& out) {
    return FromText(level.text, level.name, out);
}

bool GameLevelData::FromText(std::string_view text, std::string_view name, GameLevelData& out) {
    GameLevelData read;
    std::string error;
    if (!engine::json::Read(text, read, &error)) {
        engine::Log::Error("Could not read level " + std::string(name) + ": " + error);
        // A failed read resets the caller's record, so data from an earlier level cannot linger in
        // it.
        out = GameLevelData{};
        return false;
    }
    if (read.starData.size() > kMaxStars) {
        engine::Log::Warning("Level " + std::string(name) + " has " + std::to_string(read.starData.size()) +
                             " stars; only the first " + std::to_string(kMaxStars) + " are used");
        // Five stars become three: entries 0 to 2 stay, in their order.
        read.starData.resize(kMaxStars);
    }
    out = std::move(read);
    return true;
}

}  // namespace Lumora::Game
