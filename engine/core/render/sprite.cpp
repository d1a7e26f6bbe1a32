/*
 * Creates sprites and computes their local bounds. FromTexture and CreateShape both go through
 * Create, so its checks hold for them too, and each passes on a null result.
 */
#include "engine/core/render/sprite.h"

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit, Vec4 border) {
    // Written as a negated comparison so that NaN is refused as well. size() divides by this
    // value.
    if (!(pixelsPerUnit > 0.0f)) {
        Log::Error("Could not create sprite: pixels per unit must be above 0");
        return nullptr;
    }
    if (rect.width < 0.0f || rect.height < 0.0f) {
        Log::Error("Could not create sprite: negative rect size");
        return nullptr;
    }
    if (texture) {
        auto w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        // The small tolerance lets a rect that overshoots the far edges by rounding pass. Without
        // a texture there is nothing to check against, and a rect of zero size is accepted.
        if (rect.x < 0.0f || rect.y < 0.0f || rect.xMax() > w + 1e-3f || rect.yMax() > h + 1e-3f) {
            Log::Error("Could not create sprite: the rect lies outside the texture");
            return nullptr;
        }
    }
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    if (s->texture_) s->name = s->texture_->name;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture) {
    if (!texture) return nullptr;
    // The size must be read before the texture is moved into Create. A 200 by 100 texture becomes
    // a sprite of 2 by 1 units.
    Rect r(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), r, {0.5f, 0.5f}, 100.0f);
}

std::shared_ptr<Sprite> Sprite::CreateShape(std::string name, SpriteShape shape, Vec2 sizePixels,
                                            float pixelsPerUnit, Vec2 pivot) {
    auto s = Create(nullptr, Rect(0, 0, sizePixels.x, sizePixels.y), pivot, pixelsPerUnit);
    if (!s) return nullptr;
    s->name = std::move(name);
    s->shape = shape;
    return s;
}

Bounds Sprite::bounds() const {
    Vec2 sz = size();
    // Gives the rect's centre as seen from the pivot. A 2 by 1 sprite with pivot (0, 0) has its
    // centre at (1, 0.5); a centred pivot gives zero.
    Vec2 centre((0.5f - pivot_.x) * sz.x, (0.5f - pivot_.y) * sz.y);
    return Bounds(Vec3(centre.x, centre.y, 0), Vec3(sz.x, sz.y, 0));
}

}  // namespace engine
