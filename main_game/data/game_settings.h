// The game's tuning asset, read from the resource "LumeqGameSettings" at the assets root.
// A new asset starts with the defaults below; the shipped asset may hold others.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/core.h"
#include "main_game/flow/game_manager_base.h"

namespace Lumora::Data {

enum class UIFeedbackType {
    None = -1,
    Selection = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Error = 6,
};

class LumeqGameSettings : public GameSettingsBase<LumeqGameSettings> {
  public:
    static constexpr const char* kFullName = "Lumora.Data.LumeqGameSettings";

    struct BlockSettings {
        float lineThickness = 0.8f;
        float spikeThickness = 0.8f;
        float spikeColliderThickness = 0.2f;
        float uvScale = 0.25f;
        int circlePartitions = 32;
        float polySpikesGraceArea = 0.2f;
        float blockExplodeDelay = 1.0f;
        int pointsPlayerLightsUp = 30;
        int pointsBlockLightsUp = 15;
        int pointsExplodingPlayerLightsUp = 30;
        int pointsExplodingBlockLightsUp = 15;
        int pointsExplodingExplosion = 15;
        void Reflect(engine::Reflector& r);
    };

    struct InGameSettings {
        int32_t reviveCheckMask = 0;  // layer mask: nothing
        float reviveYDistance = 2;
        int levelsPrPage = 10;
        engine::Vec2 tutorialDoubleJumpTextOffset{2, 2};
        engine::Vec2 tutorialDoubleJumpTextPivot{0, 0};
        std::string tutorialDoubleJumpText;
        float tutorialDoubleJumpFontSize = 5;
        UIFeedbackType hapticFeedbackPlayerDead = UIFeedbackType::ImpactLight;
        UIFeedbackType hapticFeedbackCompleteLevel = UIFeedbackType::ImpactLight;
        UIFeedbackType hapticFeedbackGlimvaBlock = UIFeedbackType::ImpactLight;
        UIFeedbackType hapticFeedbackChangedSetting = UIFeedbackType::ImpactLight;
        void Reflect(engine::Reflector& r);
    };

    struct PlayerSettings {
        engine::Vec2 jumpPower{7.2f, 18};
        float gravityScale = 2.5f;
        float killPlayerY = 10;
        bool reduceGravityWhenHoldingJump = false;
        float reduceGravityScale = 0.5f;
        float maxReviveDistance = 10;
        float reviveInvulnerabilityDuration = 5;
        float blinkSpeed = 0.2f;
        float slowDownTarget = 0.5f;
        void Reflect(engine::Reflector& r);
    };

    struct CameraFocusSettings {
        float playerBorder = 5;
        float playerZoomBorder = 1;
        float blockBorder = 0;
        float blockZoomBorder = 0;
        float blockExplodePartsBorder = 1;
        float blockExplodePartsFocusDuration = 3;
        float blockExplodePartsFocusFadeDuration = 0.5f;
        float wallBorder = 0;
        float wallZoomBorder = 0;
        float blendTime = 1.8f;
        engine::AnimationCurve blendCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        float zPosition = -10;
        float minOrthoSize = 10;
        float dampeningX = 0.8f;
        float dampeningY = 0.9f;
        float dampeningOrtho = 0.95f;
        float zoomDirectionChangeSpeed = 20;
        bool sortBlocksByPriority = false;
        float zoomOutGameOverDuration = 1;
        float zoomOutWinDuration = 2;
        void Reflect(engine::Reflector& r);
        // The blend curve at t, with t clamped to 0..1 first.
        float Blend(float t) const { return blendCurve.Evaluate(engine::mathf::Clamp01(t)); }
    };

    struct LevelSettings {
        engine::Color safeColor{0, 1, 0, 1};
        engine::Color unsafeColor{1, 0, 0, 1};
        bool drawZonesHighlights = true;
        void Reflect(engine::Reflector& r) {
            r("safeColor", safeColor);
            r("unsafeColor", unsafeColor);
            r("drawZonesHighlights", drawZonesHighlights);
        }
    };

    // The JSON text form of the settings; the level section is not part of it.
    struct SavedSettings {
        BlockSettings block;
        InGameSettings ingame;
        PlayerSettings player;
        CameraFocusSettings cameraFocus;
        std::optional<LevelSettings> levelSettings;
        void Reflect(engine::Reflector& r) {
            r("block", block);
            r("ingame", ingame);
            r("player", player);
            r("cameraFocus", cameraFocus);
            r("levelSettings", levelSettings);
        }
    };

    BlockSettings block;
    InGameSettings ingame;
    PlayerSettings player;
    CameraFocusSettings cameraFocus;
    LevelSettings level;

    void Reflect(engine::Reflector& r) {
        r("filePath", filePath);
        r("block", block);
        r("ingame", ingame);
        r("player", player);
        r("cameraFocus", cameraFocus);
        r("level", level);
    }

    std::string SaveJson() override;
    // Replaces the block, in-game, player and camera sections; text that is not a settings
    // object is logged and changes nothing.
    void LoadJson(const std::string& json) override;

    // The sections of the one asset. Without the asset (logged by Instance) they give the
    // compiled defaults, so readers never need to test for it.
    static BlockSettings& Block();
    static InGameSettings& InGame();
    static PlayerSettings& Player();
    static CameraFocusSettings& CameraFocus();
    static LevelSettings& Level();

  private:
    static LumeqGameSettings& Current();
};

}  // namespace Lumora::Data
