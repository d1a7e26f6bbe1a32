// Effects beyond the views' basic look: the painted-cell animation and its victory variant, the
// worm's waves, the victory effects and overlays, the squash components and two small ones.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui.h"
#include "kit/swipe/direction.h"
#include "maze_painter/effects/squash_spring.h"

namespace Rivulo {

using kit::EDirection;
// Used here only through pointers and Refs, so their headers are left to the source file.
class Tile;
class TileView;
class ThemeMaterials;
class DataManager;
class WorldManager;
class RivuloPlayerController;

// Drives one cell's animator. Painting starts the paint state at once, while a won level starts
// the victory state after a delay that depends on the cell's position.
class PaintedTileAnimatorController : public engine::Component {
    ENGINE_COMPONENT(PaintedTileAnimatorController, "Rivulo.PaintedTileAnimatorController")
  public:
    // These names must match the states and the parameter in the animator's own data, as they are
    // passed to it as plain strings.
    static constexpr const char* kPaintState = "_anim Tile Paint";
    static constexpr const char* kVictoryState = "_anim Tile Victory";
    static constexpr const char* kVictoryParameter = "Victory";

    // Seconds between one victory ring and the next, not the whole wait of a cell.
    float LaunchDelay = 0.2f;
    float ColorLerp = 0.75f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<TileView> tileView;
    // Optional: switched on with either animation, but only when the config enables block tiles.
    engine::Ref<engine::GameObject> tileBackground;
    engine::Ref<engine::Renderer> renderer;

    void PlayPaintAnimation();
    void OnTilePainted(std::shared_ptr<engine::Material> mat);
    void OnLevelEnd(bool won);
    // Seconds from the level's end to this cell's victory animation; 0 for a cell without a tile.
    float GetVictoryAnimationDelay() const;
    void PlayVictoryAnimation();
    void Animator_SwapColorMaterial();
    void PaintInRandomColor();

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

  protected:
    void Awake() override;
};

// One wave mesh, shaped through blend shape 0 of the skinned renderer on its own object.
// OnComplete either hides it or hands it over to the slow loop in Update.
class TileWave : public engine::Component {
    ENGINE_COMPONENT(TileWave, "Rivulo.TileWave")
  public:
    float animSpeed = 0.2f;
    int loopCount = 2;
    void ToggleWave(bool on) { gameObject()->SetActive(on); }
    void Animate() {}
    void OnComplete();
    // The slow loop passes 0 to 100. Without a skinned renderer the call does nothing.
    void SetBlendWeight(float weight);
    bool isSlowAnimated() const { return _slowAnimated; }
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

  protected:
    void Awake() override;
    void Update() override;

  private:
    // Found in Awake on the same object, so it is not among the reflected fields.
    engine::Ref<engine::SkinnedMeshRenderer> _renderer;
    bool _slowAnimated = false;
};

// Shows and hides the waves of one tile as the worm stops and sets off, and gives them the tile's
// paint material.
class TileWaveManager : public engine::Component {
    ENGINE_COMPONENT(TileWaveManager, "Rivulo.TileWaveManager")
  public:
    engine::Ref<TileView> tileView;
    // Empty slots are allowed; both loops over the list skip them.
    std::vector<engine::Ref<engine::Renderer>> waveRenderers;
    void HandleMovementStarted();
    void HandleMovementEnded(Tile* endTile);
    void ToggleWaves(bool on);
    void OnPlayerPainted(std::shared_ptr<engine::Material> mat);
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

// Plays the effects of a won level and, if the theme wants it, fades the light block material to
// the scheme's background colour. A lost level changes nothing.
class VictoryParticles : public engine::Component {
    ENGINE_COMPONENT(VictoryParticles, "Rivulo.VictoryParticles")
  public:
    // The colour in between: written by the tween, read by UpdateColor.
    engine::Color _actualColor;
    engine::AudioClipPtr victorySound;
    engine::Color endColor;
    // True from the start of the fade until its tween completes; Update touches the material only
    // in that time.
    bool _isAnimatingColor = false;
    engine::Ease easeType = engine::Ease::InCirc;
    float fadeTime = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> defaultVictoryParticles;
    // Set in Start from the singleton, and null if there is none; the fade is then skipped.
    engine::Ref<ThemeMaterials> worldColorManager;

    void OnLevelEnd(bool victory);
    void FadeShader();
    void UpdateColor();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<DataManager> _dataManager;
};

// Fades a canvas group to EndAlpha on a won level and leaves it there.
class VignetteCanvas : public engine::Component {
    ENGINE_COMPONENT(VignetteCanvas, "Rivulo.VignetteCanvas")
  public:
    float EndAlpha = 0.5f;
    engine::Ease easeType = engine::Ease::InCirc;
    float fadeTime = 1.0f;
    engine::Ref<engine::CanvasGroup> alpha;
    void StartFade(bool result);
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;

  private:
    engine::Ref<WorldManager> _worldManager;
};

// A short flash over the screen, raised by OnFeverFire, which is also registered by name. By
// default it falls from 0.5 to 0 in one second.
class FlashCanvas : public engine::Component {
    ENGINE_COMPONENT(FlashCanvas, "Rivulo.FlashCanvas")
  public:
    float StartAlpha = 0.5f;
    engine::Ease easeType = engine::Ease::InCirc;
    float fadeTime = 1.0f;
    engine::Ref<engine::CanvasGroup> alpha;
    void OnFeverFire();
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m) { m.Add("OnFeverFire", &FlashCanvas::OnFeverFire); }
};

// The spring written into a shader's "_Squash" and "_Radius" through one shared property block.
class SquashAndStretch : public engine::Component {
    ENGINE_COMPONENT(SquashAndStretch, "Rivulo.SquashAndStretch")
  public:
    engine::Ref<engine::MeshRenderer> MeshRenderer;
    float CollisionRadius = 0.5f;
    SquashSpring spring;
    // While set, the mesh holds the Squash value below, so a shape can be tried without moving the
    // object.
    bool Test = false;
    float Squash = 0.0f;
    static engine::MaterialPropertyBlock& SharedBlock();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void LateUpdate() override;
};

// The spring on a target's scale, squashed along the ball's last move.
class SquashAndStretchTransform : public engine::Component {
    ENGINE_COMPONENT(SquashAndStretchTransform, "Rivulo.SquashAndStretchTransform")
  public:
    engine::Ref<RivuloPlayerController> playerController;
    engine::Ref<engine::MeshRenderer> MeshRenderer;
    // The transform that is scaled. The spring follows this component's own transform, so the two
    // may be different objects.
    engine::Ref<engine::Transform> scaleTarget;
    float CollisionRadius = 0.5f;
    SquashSpring spring;
    // True after movement along x, false after movement along z; kept while the ball rests.
    bool _ballDirectionHorizontal = false;
    float rotationSpeed = 10.0f;
    // Stays 0 until the first move ends, then takes the value of rotationSpeed.
    float _rotationSpeedActual = 0.0f;
    float rotationSpeedDying = 5.0f;
    float rotationFixingPower = 5.0f;
    float rotationDeath = 50.0f;
    EDirection _movementDirection = EDirection::Up;
    bool _isMoving = false;

    void OnMovementStarted(Tile* start, Tile* end, EDirection d);
    void OnMovementEnded(Tile* start, Tile* end);
    void OnLevelEnd(bool) {}
    void RotateOld();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void LateUpdate() override;
};

// Spins its object about the forward axis for as long as it is enabled.
class RayRotation : public engine::Component {
    ENGINE_COMPONENT(RayRotation, "Rivulo.RayRotation")
  public:
    // Counted per frame: at 60 frames a second, 1.0 adds up to 60 in a second.
    float _speed = 1.0f;
    void Reflect(engine::Reflector& r) override;

  protected:
    void Update() override;
};

class PEDestoryTimed : public engine::Component {
    ENGINE_COMPONENT(PEDestoryTimed, "Rivulo.PEDestoryTimed")
};

}  // namespace Rivulo
