/*
 * Computes the size and bounds of sprite renderers and sprite masks and reflects their fields.
 * Local bounds are laid out around the pivot, then TransformBounds carries them into world space;
 * without a sprite, bounds() is a point at the object's position.
 */
#include "engine/core/render/sprite_renderer.h"

#include "engine/core/game_object.h"

namespace engine {

// Returns the axis-aligned box around all eight transformed corners, since after a rotation any of
// them can be the outermost. A unit square turned 45 degrees about z gets a box about 1.41 wide
// and high.
Bounds TransformBounds(const Transform& t, const Bounds& local) {
    Vec3 mn = local.min(), mx = local.max();
    Bounds out;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks max or min on one axis: i = 5 gives max x, min y, max z.
        Vec3 c((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        Vec3 w = t.TransformPoint(c);
        if (first) {
            // Starting from the first corner keeps the origin out of the box.
            out = Bounds(w, Vec3());
            first = false;
        } else {
            out.Encapsulate(w);
        }
    }
    return out;
}

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(Material::DefaultSprite());
}

Vec2 SpriteRenderer::size() const {
    // The set size counts only in the other modes, and there it applies even without a sprite.
    if (drawMode != SpriteDrawMode::Simple) return size_;
    return sprite ? sprite->size() : Vec2();
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return Bounds();
    if (drawMode == SpriteDrawMode::Simple) {
        Bounds b = sprite->bounds();
        // Flipping mirrors about the pivot, so only the centre moves: 1 becomes -1 and the size
        // stays.
        if (flipX) b.center.x = -b.center.x;
        if (flipY) b.center.y = -b.center.y;
        return b;
    }
    // Sliced and tiled shapes are laid out around the pivot at the set size.
    Vec2 p = sprite->normalizedPivot();
    // With pivot (0, 0.5) and a set size of 4 by 2, the centre is (2, 0).
    Vec2 centre((0.5f - p.x) * size_.x, (0.5f - p.y) * size_.y);
    if (flipX) centre.x = -centre.x;
    if (flipY) centre.y = -centre.y;
    return Bounds(Vec3(centre.x, centre.y, 0), Vec3(size_.x, size_.y, 0));
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Bounds(transform()->position(), Vec3());
    return TransformBounds(*transform(), localBounds());
}

void SpriteRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r("sprite", sprite);
    r("color", color);
    r("flipX", flipX);
    r("flipY", flipY);
    r("drawMode", drawMode);
    r("tileMode", tileMode);
    r("size", size_);
    r("maskInteraction", maskInteraction);
}

Bounds SpriteMask::bounds() const {
    if (!sprite) return Bounds(transform()->position(), Vec3());
    return TransformBounds(*transform(), sprite->bounds());
}

void SpriteMask::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r("sprite", sprite);
    r("alphaCutoff", alphaCutoff);
    r("isCustomRangeActive", isCustomRangeActive);
    r("frontSortingOrder", frontSortingOrder);
    r("backSortingOrder", backSortingOrder);
}

}  // namespace engine
