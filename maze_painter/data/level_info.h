// What one maze level plays: its tile-map (or none: the generator builds it), its field transform
// and its colour scheme; and the colour schemes themselves.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/core/text_resources.h"
#include "engine/ui/ui.h"
#include "maze_painter/grid/tile_data.h"

namespace Rivulo {

// A tile-map text asset; none for an empty slot.
using TextAssetPtr = std::shared_ptr<const engine::TextAsset>;

// A level's colours (set up in the theme's data).
class LevelColorScheme : public engine::Component {
    ENGINE_COMPONENT(LevelColorScheme, "Rivulo.LevelColorScheme")
  public:
    engine::Color backgroundColor = engine::Color(0.1f, 0.12f, 0.2f, 1);
    std::vector<engine::Color> paintedColors;
    engine::Color ballColor = engine::Color(0.95f, 0.75f, 0.75f, 1);
    engine::Color particlesColor = engine::Color(0.95f, 0.75f, 0.75f, 1);

    engine::Color BallColor() const { return ballColor; }
    engine::Color ParticlesColor() const { return particlesColor; }
    void Reflect(engine::Reflector& r) override;
};

// A theme's schemes: the first ones in order, then one loop scheme per level, fixed by its index.
class ColorSchemeManager : public engine::Component {
    ENGINE_COMPONENT(ColorSchemeManager, "Rivulo.ColorSchemeManager")
  public:
    static constexpr const char* kNoLoopSchemes = "No loop colour schemes: the built-in scheme is used";
    std::vector<engine::Ref<LevelColorScheme>> firstColorSchemes;
    std::vector<engine::Ref<LevelColorScheme>> loopColorSchemes;

    // Past the first schemes, a subtractive generator seeded with the index picks a loop scheme;
    // without loop schemes, logs and gives the built-in one.
    LevelColorScheme* GetColorScheme(int index) const;
    // A plain scheme of two painted colours, shared by the engine run.
    static LevelColorScheme* BuiltInScheme();
    void Reflect(engine::Reflector& r) override;
};

class RivuloLevelInfo {
  public:
    int NumHuman() const { return _numHuman; }
    void SetNum(int index) { _numHuman = index + 1; }
    engine::Ref<LevelColorScheme> TargetColorScheme;
    TextAssetPtr TargetTMX;
    EFieldRotation fieldRotationParameter = EFieldRotation::_360;

  private:
    int _numHuman = 1;
};

}  // namespace Rivulo
