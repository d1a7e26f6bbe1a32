/*
 * Maps each settings section to named values through a reflector, turns four of the sections into
 * JSON text and back, and hands out the sections of one shared settings object. SaveJson and
 * LoadJson work on a separate SavedSettings record, which keeps the live sections apart from the
 * text handling. The static accessors go through Current, which installs an object with the
 * compiled defaults when there is no asset. They return references into that shared object, so a
 * write through one is seen by later readers.
 */
#include "main_game/data/game_settings.h"

namespace Lumora::Data {

// The quoted names are the keys in both the asset and the SaveJson text, so renaming one cuts
// existing data off from its field.
void LumeqGameSettings::BlockSettings::Reflect(engine::Reflector& r) {
    r("lineThickness", lineThickness);
    r("spikeThickness", spikeThickness);
    r("spikeColliderThickness", spikeColliderThickness);
    r("uvScale", uvScale);
    r("circlePartitions", circlePartitions);
    r("polySpikesGraceArea", polySpikesGraceArea);
    r("blockExplodeDelay", blockExplodeDelay);
    r("pointsPlayerLightsUp", pointsPlayerLightsUp);
    r("pointsBlockLightsUp", pointsBlockLightsUp);
    r("pointsExplodingPlayerLightsUp", pointsExplodingPlayerLightsUp);
    r("pointsExplodingBlockLightsUp", pointsExplodingBlockLightsUp);
    r("pointsExplodingExplosion", pointsExplodingExplosion);
}

void LumeqGameSettings::InGameSettings::Reflect(engine::Reflector& r) {
    r("reviveCheckMask", reviveCheckMask);
    r("reviveYDistance", reviveYDistance);
    r("levelsPrPage", levelsPrPage);
    r("tutorialDoubleJumpTextOffset", tutorialDoubleJumpTextOffset);
    r("tutorialDoubleJumpTextPivot", tutorialDoubleJumpTextPivot);
    r("tutorialDoubleJumpText", tutorialDoubleJumpText);
    r("tutorialDoubleJumpFontSize", tutorialDoubleJumpFontSize);
    r("hapticFeedbackPlayerDead", hapticFeedbackPlayerDead);
    r("hapticFeedbackCompleteLevel", hapticFeedbackCompleteLevel);
    r("hapticFeedbackGlimvaBlock", hapticFeedbackGlimvaBlock);
    r("hapticFeedbackChangedSetting", hapticFeedbackChangedSetting);
}

void LumeqGameSettings::PlayerSettings::Reflect(engine::Reflector& r) {
    r("jumpPower", jumpPower);
    r("gravityScale", gravityScale);
    r("killPlayerY", killPlayerY);
    r("reduceGravityWhenHoldingJump", reduceGravityWhenHoldingJump);
    r("reduceGravityScale", reduceGravityScale);
    r("maxReviveDistance", maxReviveDistance);
    r("reviveInvulnerabilityDuration", reviveInvulnerabilityDuration);
    r("blinkSpeed", blinkSpeed);
    r("slowDownTarget", slowDownTarget);
}

// Blend samples blendCurve only from 0 to 1, so a replacement curve should cover that range.
void LumeqGameSettings::CameraFocusSettings::Reflect(engine::Reflector& r) {
    r("playerBorder", playerBorder);
    r("playerZoomBorder", playerZoomBorder);
    r("blockBorder", blockBorder);
    r("blockZoomBorder", blockZoomBorder);
    r("blockExplodePartsBorder", blockExplodePartsBorder);
    r("blockExplodePartsFocusDuration", blockExplodePartsFocusDuration);
    r("blockExplodePartsFocusFadeDuration", blockExplodePartsFocusFadeDuration);
    r("wallBorder", wallBorder);
    r("wallZoomBorder", wallZoomBorder);
    r("blendTime", blendTime);
    r("blendCurve", blendCurve);
    r("zPosition", zPosition);
    r("minOrthoSize", minOrthoSize);
    r("dampeningX", dampeningX);
    r("dampeningY", dampeningY);
    r("dampeningOrtho", dampeningOrtho);
    r("zoomDirectionChangeSpeed", zoomDirectionChangeSpeed);
    r("sortBlocksByPriority", sortBlocksByPriority);
    r("zoomOutGameOverDuration", zoomOutGameOverDuration);
    r("zoomOutWinDuration", zoomOutWinDuration);
}

std::string LumeqGameSettings::SaveJson() {
    // levelSettings stays unset here, so the asset's level values do not travel with this text.
    SavedSettings saved;
    saved.block = block;
    saved.ingame = ingame;
    saved.player = player;
    saved.cameraFocus = cameraFocus;
    return engine::json::Write(saved);
}

void LumeqGameSettings::LoadJson(const std::string& json) {
    // Parsing fills a scratch record that starts from the compiled defaults, not from the live
    // values; the live sections are assigned only after every check has passed, so bad text cannot
    // leave them half replaced.
    SavedSettings saved;
    std::string error;
    engine::Json parsed;
    // The order matters: FromJson runs only on text that parsed to an object. A text such as [1]
    // parses but is no object, which leaves error empty and selects the fallback message below.
    if (!engine::json::Parse(json, parsed, &error) || !parsed.is_object() ||
        !engine::json::FromJson(parsed, saved)) {
        engine::Log::Error("Could not read game settings: " +
                           (error.empty() ? "not a settings object" : error));
        return;
    }
    // A levelSettings section in the text is read into the scratch record but not copied, so level
    // keeps its current value.
    block = saved.block;
    ingame = saved.ingame;
    player = saved.player;
    cameraFocus = saved.cameraFocus;
}

LumeqGameSettings& LumeqGameSettings::Current() {
    if (LumeqGameSettings* s = Instance()) return *s;
    // Missing asset (logged once by Instance): run on the compiled defaults from here on.
    SetInstance(std::make_shared<LumeqGameSettings>());
    return *instance;
}

LumeqGameSettings::BlockSettings& LumeqGameSettings::Block() {
    return Current().block;
}
LumeqGameSettings::InGameSettings& LumeqGameSettings::InGame() {
    return Current().ingame;
}
LumeqGameSettings::PlayerSettings& LumeqGameSettings::Player() {
    return Current().player;
}
LumeqGameSettings::CameraFocusSettings& LumeqGameSettings::CameraFocus() {
    return Current().cameraFocus;
}
LumeqGameSettings::LevelSettings& LumeqGameSettings::Level() {
    return Current().level;
}

}  // namespace Lumora::Data
