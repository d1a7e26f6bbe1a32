// Sprite renderers and sprite masks.
#pragma once

#include <memory>

#include "engine/core/render/renderer.h"
#include "engine/core/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
enum class SpriteTileMode { Continuous, Adaptive };
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer, "Engine.SpriteRenderer")
  public:
    SpriteRenderer();

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    SpriteTileMode tileMode = SpriteTileMode::Continuous;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // The drawn size in local units: the sprite's size in simple mode, the set size otherwise.
    Vec2 size() const;
    // Used by sliced and tiled drawing; setting it in simple mode changes nothing drawn.
    void SetSize(Vec2 s) { size_ = s; }
    Vec2 storedSize() const { return size_; }

    // Bounds in the object's space, the sprite's pivot at the origin.
    Bounds localBounds() const;
    Bounds bounds() const override;

    void Reflect(Reflector& r) override;

  private:
    Vec2 size_{1, 1};
};

class SpriteMask : public Renderer {
    ENGINE_COMPONENT(SpriteMask, "Engine.SpriteMask")
  public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;
    Bounds bounds() const override;
    void Reflect(Reflector& r) override;
};

// World-space box of a local box under a transform.
Bounds TransformBounds(const Transform& t, const Bounds& local);

}  // namespace engine
