// How a cell looks: wall or floor, its painted material (chosen once), its light block and, at
// the level end, its sprite mask.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/ui/ui.h"
#include "kit/events/template_event.h"

namespace Rivulo {

// Just named in Refs below, so the full headers are needed in the source file and not here.
class Tile;
class ThemeMaterials;
class PlayerAccount;
class RivuloPlayerController;

// Turns a cell's state into visible objects. It applies no painted material itself but announces
// the chosen one.
class TileView : public engine::Component {
    ENGINE_COMPONENT(TileView, "Rivulo.TileView")
  public:
    using MaterialPtr = std::shared_ptr<engine::Material>;

    engine::Ref<Tile> tile;
    engine::Ref<engine::GameObject> tileBackground;
    // Init shows either this or normalView, depending on whether the cell is free.
    engine::Ref<engine::GameObject> blockView;
    engine::Ref<engine::GameObject> lightBlockView;
    engine::Ref<engine::GameObject> normalView;
    engine::Ref<engine::Renderer> blockTileLightRenderer;
    engine::Ref<engine::ParticleSystem> paintedTilesParticles;
    engine::Ref<engine::GameObject> paintedGridQuad;
    engine::Ref<engine::SpriteMask> spriteMask;
    // Set by the first Paint and not cleared by this class, so a view keeps one colour for its
    // whole life.
    bool wasPainted = false;
    // Raised at most once per view as long as wasPainted is left alone, with the material picked
    // for this cell.
    kit::TemplateEvent<MaterialPtr> onTilePaintedEvent;
    engine::AudioClipPtr paintSound;

    void Init();
    void EDITOR_Init() { Init(); }
    // Concerns walls alone; for a free cell it returns without a change.
    void UpdateMaterials();
    void OnPainted();
    void PaintColorsFromList(const std::vector<MaterialPtr>& list);
    void Paint(const MaterialPtr& mat);
    void PaintChessColor(const std::vector<MaterialPtr>& list);
    void OnLevelEnd(bool won);

    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    // Found in Start. Its material lists are filled when its initEvent fires, which is also what
    // runs Init.
    engine::Ref<ThemeMaterials> _worldColorManager;
    engine::Ref<PlayerAccount> _playerAccount;
    engine::Ref<RivuloPlayerController> _playerController;
    engine::EventToken _darkModeToken;
    // Separate from wasPainted: this one guards the setup and its subscription, the other guards
    // the colour.
    bool _inited = false;
};

}  // namespace Rivulo
