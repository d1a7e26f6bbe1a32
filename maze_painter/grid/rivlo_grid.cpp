/*
 * Builds a level's field from a grid of records: Create moves the records by the requested
 * transform, makes the tiles under root, offsets root to centre them, adds the optional south
 * border and then raises initEvent. Tiles are kept both as a flat list and by transformed
 * position, and Tiles() exposes the second. The border's visibility follows the account's dark
 * mode setting, and a won level covers the free tiles still unpainted.
 */
#include "maze_painter/grid/rivlo_grid.h"

#include <string>

#include "maze_painter/data/game_config.h"
#include "maze_painter/data/player_account.h"
#include "maze_painter/grid/grid_helper.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/play/world_manager.h"

namespace Rivulo {

void RivloGrid::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("root", root);
    r("tilePrefab", tilePrefab);
    r("southBorderLocalPosition", southBorderLocalPosition);
    r("defaultBorderDark", defaultBorderDark);
    r("southBorderPrefabLight", southBorderPrefabLight);
    r("distanceOffsetModif", distanceOffsetModif);
}

// The axes are swapped for _90 and _270, then both are mirrored for _180 and _270 within the
// already swapped size. With _270, record (1, 4) of a 3 x 5 grid gets a 5 x 3 field, becomes (4,
// 1) and ends at (0, 1).
void RivloGrid::Transform(EFieldRotation rotation, int width, int height, int x, int y, int& outX,
                          int& outY) {
    const bool transposed = rotation == EFieldRotation::_90 || rotation == EFieldRotation::_270;
    const bool mirrored = rotation == EFieldRotation::_180 || rotation == EFieldRotation::_270;
    int w = 0, h = 0;
    FieldSize(rotation, width, height, w, h);
    outX = transposed ? y : x;
    outY = transposed ? x : y;
    if (mirrored) {
        outX = w - 1 - outX;
        outY = h - 1 - outY;
    }
}

void RivloGrid::FieldSize(EFieldRotation rotation, int width, int height, int& outWidth, int& outHeight) {
    const bool transposed = rotation == EFieldRotation::_90 || rotation == EFieldRotation::_270;
    outWidth = transposed ? height : width;
    outHeight = transposed ? width : height;
}

void RivloGrid::Create(const TileGrid& tileDatas, EFieldRotation rotation) {
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    // Dropping the previous subscription first keeps a second Create from registering the border
    // update twice.
    if (_darkModeToken) _playerAccount->IsDarkModeOn().OnValueChangedEvent.Remove(_darkModeToken);
    _darkModeToken =
        _playerAccount->IsDarkModeOn().OnValueChangedEvent.Add(this, [this] { UpdateBorderState(); });
    if (WorldManager* world = WorldManager::GetInstance())
        world->OnLevelEndEvent.AddListener(this, &RivloGrid::OnLevelEnd);
    FieldSize(rotation, tileDatas.width(), tileDatas.height(), fieldSizeX, fieldSizeY);
    _tiles = Grid2D<engine::Ref<Tile>>(fieldSizeX, fieldSizeY);
    const bool transposed = rotation == EFieldRotation::_90 || rotation == EFieldRotation::_270;
    const bool mirrored = rotation == EFieldRotation::_180 || rotation == EFieldRotation::_270;
    // A transposed position comes from the array indices, the others from the record itself, so a
    // record must carry the coordinates of the cell it is stored in.
    tileDatas.ForEach([&](int i, int j, const TileData& d) {
        int x = transposed ? j : d.xPos;
        int y = transposed ? i : d.yPos;
        if (mirrored) {
            x = fieldSizeX - 1 - x;
            y = fieldSizeY - 1 - y;
        }
        CreateTile(TileData(x, y, d.IsFree, d.SpawnWithGem));
    });
    // The offset assumes unit spacing: a width of 5 gives x = -2, so columns 0 to 4 would span -2
    // to 2 before distanceOffsetModif scales the steps.
    if (root)
        root->SetLocalPosition(
            {0.5f - static_cast<float>(fieldSizeX) * 0.5f, 0, 0.5f - static_cast<float>(fieldSizeY) * 0.5f});
    CreateSouthBorder();
    initEvent.Invoke();
}

void RivloGrid::CreateTile(const TileData& d) {
    // A position outside the field is skipped, because at() below would throw for it.
    if (!tilePrefab || !_tiles.Contains(d.xPos, d.yPos)) return;
    Tile* tile = engine::Instantiate(tilePrefab.Get(), root.Get());
    if (!tile) return;
    tile->gameObject()->SetName("Tile x= " + std::to_string(d.xPos) + " y= " + std::to_string(d.yPos));
    allTiles.emplace_back(tile);
    const engine::Vec3 scale = tile->transform()->localScale();
    tile->transform()->SetLocalPosition({distanceOffsetModif * static_cast<float>(d.xPos) * scale.x, 0,
                                         distanceOffsetModif * static_cast<float>(d.yPos) * scale.z});
    tile->Init(this, d, GetComponent<GridHelper>());
    _tiles.at(d.xPos, d.yPos) = tile;
}

void RivloGrid::CreateSouthBorder() {
    GameConfig* config = GameConfig::GetInstance();
    if (!config || !config->BlockTilesEnabled || !southBorderPrefabLight) return;
    southBorderLight = engine::Instantiate(southBorderPrefabLight.Get(), root.Get());
    southBorderLight->transform()->SetLocalPosition(southBorderLocalPosition);
    // Sets the initial visibility without waiting for the setting to change.
    UpdateBorderState();
}

void RivloGrid::UpdateBorderState() {
    // The setting can change while there is no border, since Create subscribes before making it
    // and may make none.
    if (!southBorderLight) return;
    const bool dark = _playerAccount ? _playerAccount->IsDarkModeOn().Value() : defaultBorderDark;
    southBorderLight->SetActive(!dark);
}

void RivloGrid::OnLevelEnd(bool won) {
    if (!won) return;
    _tiles.ForEach([](int, int, const engine::Ref<Tile>& t) {
        // The IsFree test matters because covering a blocked tile throws. Unforced is enough here:
        // CoverByPlayer marks a tile covered and painted in one call, so the time guard does not
        // hold back an unpainted one.
        if (Tile* tile = t.Get(); tile && tile->IsFree() && !tile->IsPainted()) tile->CoverByPlayer(false);
    });
}

void RivloGrid::ClearGrid() {
    allTiles.clear();
    if (!root) return;
    // Iterates over a copy, as destroying a child at once can change root's own list. The border
    // is also a child of root and goes with the tiles.
    const std::vector<engine::Transform*> children = root->children();
    for (engine::Transform* c : children) engine::DestroyImmediate(c->gameObject());
}

void RivloGrid::OnDestroy() {
    // The account outlives the scene.
    if (_playerAccount && _darkModeToken)
        _playerAccount->IsDarkModeOn().OnValueChangedEvent.Remove(_darkModeToken);
}

}  // namespace Rivulo
