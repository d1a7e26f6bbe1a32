// Sprites: a rectangle of a texture with a pivot and a pixels-per-unit scale. A sprite may have no
// texture: the backend then fills its shape (rectangle, circle or polygon) in the tint colour, so
// sample content needs no image files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/render/texture.h"

namespace engine {

enum class SpriteShape { Rectangle, Circle, Polygon };

class Sprite : public RenderAsset {
  public:
    // rect in texture pixels, pivot normalised within it (0.5, 0.5 is the centre); border is
    // (left, bottom, right, top) in pixels for sliced drawing. Null, logged, for a rect outside
    // the texture or a pixels-per-unit of 0 or less.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vec4 border = {});
    // The whole texture, pivot (0.5, 0.5), 100 pixels per unit (downloaded icons).
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture);
    // A sprite without art of sizePixels, drawn as its shape.
    static std::shared_ptr<Sprite> CreateShape(std::string name, SpriteShape shape, Vec2 sizePixels,
                                               float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Rect textureRect() const { return rect_; }
    // In pixels from the rect's lower-left corner.
    Vec2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    Vec2 normalizedPivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vec4 border() const { return border_; }
    // Size in world units.
    Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // Local bounds in units, the pivot at the origin.
    Bounds bounds() const;

    SpriteShape shape = SpriteShape::Rectangle;
    // Outline of a polygon sprite, normalised within the rect.
    std::vector<Vec2> polygon;

  private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vec4 border_;
};

}  // namespace engine
