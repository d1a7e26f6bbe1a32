// The field of a level: one Tile per record, the level's transform applied, centred, with the
// optional south border; paints what is left on a won level.
#pragma once

#include <vector>

#include "kit/events/fire_event.h"
#include "kit/singletons/scene_singleton.h"
#include "maze_painter/grid/tile_data.h"

namespace Rivulo {

class Tile;
class PlayerAccount;

class RivloGrid : public kit::SceneSingleton<RivloGrid> {
    ENGINE_COMPONENT(RivloGrid, "Rivulo.RivloGrid")
  public:
    engine::Ref<engine::Transform> root;
    std::vector<engine::Ref<Tile>> allTiles;
    engine::Ref<Tile> tilePrefab;
    engine::Vec3 southBorderLocalPosition{0, -0.5f, 0};
    bool defaultBorderDark = false;
    engine::Ref<engine::GameObject> southBorderPrefabLight;
    int fieldSizeX = 0;
    int fieldSizeY = 0;
    float distanceOffsetModif = 0.99f;
    engine::Ref<engine::GameObject> southBorderLight;
    kit::FireEvent initEvent;

    const Grid2D<engine::Ref<Tile>>& Tiles() const { return _tiles; }
    void Create(const TileGrid& tileDatas, EFieldRotation rotation);
    void ClearGrid();
    // Where the record at (x, y) of a W x H grid lands under the transform, and the field's size.
    static void Transform(EFieldRotation rotation, int width, int height, int x, int y, int& outX, int& outY);
    static void FieldSize(EFieldRotation rotation, int width, int height, int& outWidth, int& outHeight);

    void Reflect(engine::Reflector& r) override;

  protected:
    void OnDestroy() override;

  private:
    void CreateTile(const TileData& d);
    void CreateSouthBorder();
    void UpdateBorderState();
    void OnLevelEnd(bool won);

    Grid2D<engine::Ref<Tile>> _tiles;
    engine::Ref<PlayerAccount> _playerAccount;
    engine::EventToken _darkModeToken;
};

}  // namespace Rivulo
