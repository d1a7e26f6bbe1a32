/*
 * Drives the look of one cell. Start subscribes to the materials, the dark mode setting and the
 * level end; Init then waits for the materials and shows either the wall or the floor objects.
 * When the ball covers a floor cell, OnPainted picks a material from the theme's list and Paint
 * hands it to the listeners of onTilePaintedEvent. The wasPainted flag makes the first choice
 * final.
 */
#include "maze_painter/themes/tile_view.h"

#include "kit/utils/extensions.h"
#include "maze_painter/data/data_manager.h"
#include "maze_painter/data/game_config.h"
#include "maze_painter/data/player_account.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/haptics/haptic_feedback_helper.h"
#include "maze_painter/play/player.h"
#include "maze_painter/play/player_controller.h"
#include "maze_painter/play/world_manager.h"
#include "maze_painter/themes/theme_materials.h"

namespace Rivulo {

namespace {
ThemeData* CurrentTheme() {
    DataManager* data = DataManager::GetInstance();
    return data ? data->CurrentTheme() : nullptr;
}
}  // namespace

void TileView::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("tile", tile);
    r("tileBackground", tileBackground);
    r("blockView", blockView);
    r("lightBlockView", lightBlockView);
    r("normalView", normalView);
    r("blockTileLightRenderer", blockTileLightRenderer);
    r("paintedTilesParticles", paintedTilesParticles);
    r("paintedGridQuad", paintedGridQuad);
    r("spriteMask", spriteMask);
    r("paintSound", paintSound);
}

void TileView::Start() {
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    // The token is kept so that OnDestroy can take exactly this subscription off the account's
    // setting.
    _darkModeToken =
        _playerAccount->IsDarkModeOn().OnValueChangedEvent.Add(this, [this] { UpdateMaterials(); });
    _worldColorManager = ThemeMaterials::GetInstance();
    if (_worldColorManager) _worldColorManager->initEvent.AddListener(this, &TileView::Init);
    if (Player* player = Player::GetOrCreateInstance()) _playerController = player->controller();
    if (WorldManager* world = WorldManager::GetInstance())
        world->OnLevelEndEvent.AddListener(this, &TileView::OnLevelEnd);
    if (paintedGridQuad) paintedGridQuad->SetActive(false);
}

void TileView::Init() {
    // The guard matters because a second pass would subscribe to the covered event twice.
    if (_inited || !tile) return;
    _inited = true;
    const bool free = tile->IsFree();
    if (blockView) blockView->SetActive(!free);
    if (normalView) normalView->SetActive(free);
    if (tileBackground) tileBackground->SetActive(false);
    // Walls are not subscribed, since the ball cannot cover them.
    if (_worldColorManager && free) tile->OnCoveredByPlayerEvent.Add(this, &TileView::OnPainted);
    UpdateMaterials();
    // Catches up with a cell painted before the subscription above, whose event this view missed.
    if (tile->IsPainted()) OnPainted();
}

void TileView::UpdateMaterials() {
    // Floor cells have no light block, and a missing account means Start has not run yet.
    if (!tile || tile->IsFree() || !_playerAccount) return;
    GameConfig* config = GameConfig::GetInstance();
    // Without a config the blocks count as switched off.
    const bool blocks = config && config->BlockTilesEnabled;
    if (lightBlockView) lightBlockView->SetActive(blocks);
    if (blocks && blockTileLightRenderer && _worldColorManager)
        blockTileLightRenderer->SetSharedMaterial(_worldColorManager->BlockTileMaterialLight);
}

void TileView::OnPainted() {
    if (paintedGridQuad) paintedGridQuad->SetActive(true);
    if (_worldColorManager && !_worldColorManager->paintedTileMaterials.empty())
        PaintColorsFromList(_worldColorManager->paintedTileMaterials);
    if (paintedTilesParticles) paintedTilesParticles->gameObject()->SetActive(true);
}

// Themes with several floor colours get a random pick per cell; the others use the first material,
// so the floor is uniform.
void TileView::PaintColorsFromList(const std::vector<MaterialPtr>& list) {
    if (list.empty()) return;
    ThemeData* theme = CurrentTheme();
    if (theme && theme->MultipleFloorColors)
        Paint(kit::Extensions::GetRandomElement(list));
    else
        Paint(list.front());
}

void TileView::Paint(const MaterialPtr& mat) {
    // The random pick may differ on a second call, so later calls are ignored to keep the cell's
    // colour. The flag is set before the event, which also stops a listener from painting again.
    if (wasPainted) return;
    wasPainted = true;
    if (paintSound) AudioPlayerHelper::Play(paintSound);
    // No renderer is touched here; applying the material is up to the listeners.
    onTilePaintedEvent.Invoke(mat);
}

void TileView::PaintChessColor(const std::vector<MaterialPtr>& list) {
    if (list.empty() || !tile) return;
    const int n = static_cast<int>(list.size());
    // Cells on one diagonal share a material. With three materials, cell (4, 5) gives (1 + 2) % 3
    // = 0, and its neighbour (5, 5) gives 1. Coordinates must not be negative, or the index would
    // be too.
    Paint(list[static_cast<size_t>(((tile->X() % n) + (tile->Y() % n)) % n)]);
}

void TileView::OnLevelEnd(bool) {
    // Done for a win and a loss alike, so the cell stands straight whatever an animation left
    // behind.
    transform()->SetLocalRotation(engine::Quat::Identity());
    ThemeData* theme = CurrentTheme();
    if (theme && theme->UseSpriteMaskOnVictory && spriteMask) {
        spriteMask->gameObject()->SetActive(true);
        spriteMask->SetEnabled(true);
    }
}

void TileView::OnDestroy() {
    // Both checks are needed because a view destroyed before its Start has neither an account nor
    // a token.
    if (_playerAccount && _darkModeToken)
        _playerAccount->IsDarkModeOn().OnValueChangedEvent.Remove(_darkModeToken);
}

}  // namespace Rivulo
