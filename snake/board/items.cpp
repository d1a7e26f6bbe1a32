/*
 * Manages the board items' return to their pools and works out the colours of blocks. An item
 * registers with the game when it wakes, and goes back to its pool when a new load ends, when it
 * drops below the spawner's window, or when hits use it up. A block's value drives both its number
 * and, through the colour manager and the hue conversion, its tint. Effects return themselves once
 * their particles die.
 */
#include "snake/board/items.h"

#include <cmath>
#include <string>

#include "engine/core/text.h"
#include "snake/board/spawner.h"
#include "snake/movement/ball_movement.h"

namespace Beadcoil {

namespace mathf = engine::mathf;

// ---- SpawnItem -----------------------------------------------------------------------------------

void SpawnItem::Awake() {
    if (!engine::Application::isPlaying()) return;
    if (GameFramework::Game* game = GameFramework::Game::Instance()) game->Register(this);
}

void SpawnItem::OnDestroy() {
    // The game must drop its pointer before the item is gone, or the next load would notify a dead
    // object.
    if (GameFramework::Game* game = GameFramework::Game::Instance()) game->Unregister(this);
}

void SpawnItem::FixedUpdate() {
    if (!engine::Application::isPlaying()) return;
    Spawner* spawner = Spawner::Instance();
    // The whole item has to be out of the window: with its bottom at -9.6, a block of half height
    // 1 stays at y -10.5 (top -9.5) and goes at -10.7.
    if (spawner && Top() < spawner->Bottom()) DestroyPoolInstance();
}

// ---- Block ---------------------------------------------------------------------------------------

void Block::Reflect(engine::Reflector& r) {
    SpawnItem::Reflect(r);
    r("value", value);
    r("valueTextComponent", valueTextComponent);
    r("colorImage", colorImage);
    r("boxCollider", boxCollider);
    r("animator", animator);
}

void Block::SetValue(int v) {
    if (v == value) return;
    value = v;
    UpdateDisplay();
}

void Block::UpdateDisplay() {
    if (engine::WorldText* text = valueTextComponent.Get()) text->text = std::to_string(value);
    BlockColorManager* colours = BlockColorManager::Instance();
    if (engine::SpriteRenderer* image = colorImage.Get(); image && colours)
        image->color = colours->GetBlockColor(value);
}

float Block::Extent() const {
    return boxCollider ? boxCollider->size().y * 0.5f : 0.0f;
}

void Block::Hit() {
    --value;
    // The last hit skips animation and redraw, as the block is leaving the board.
    if (value <= 0) {
        Kill();
        return;
    }
    if (engine::Animator* a = animator.Get()) {
        a->SetEnabled(true);
        // Starting at time 0 restarts the clip, so quick successive hits each show.
        a->Play("Hit", -1, 0.0f);
        BallMovementManager* movement = BallMovementManager::Instance();
        a->SetFloat("speed", movement ? movement->BlockHitAnimationSpeed() : 1.0f);
    }
    UpdateDisplay();
}

void Block::Kill() {
    // The effect is placed before the block is returned, while the block's position still marks
    // the spot.
    if (BlockFxFactory* fxs = BlockFxFactory::Instance()) {
        if (BlockFx* fx = fxs->CreateBlockFx()) fx->transform()->SetPosition(transform()->position());
    }
    DestroyPoolInstance();
}

// ---- BallItem, Bar -------------------------------------------------------------------------------

void BallItem::Reflect(engine::Reflector& r) {
    SpawnItem::Reflect(r);
    r("value", value);
    r("valueTextComponent", valueTextComponent);
    r("top", top);
}

void BallItem::SetValue(int v) {
    if (v == value) return;
    value = v;
    if (engine::WorldText* text = valueTextComponent.Get()) text->text = std::to_string(value);
}

void Bar::Reflect(engine::Reflector& r) {
    SpawnItem::Reflect(r);
    r("height", height);
    r("width", width);
    r("imageRectTransform", imageRectTransform);
    r("boxCollider", boxCollider);
}

void Bar::SetHeight(float h) {
    if (h == height) return;
    height = h;
    UpdateSize();
}

void Bar::SetWidth(float w) {
    if (w == width) return;
    width = w;
    UpdateSize();
}

void Bar::UpdateSize() {
    if (engine::Transform* image = imageRectTransform.Get()) {
        // The transform scales the sprite's size, so dividing cancels that: width 0.16 at scale
        // 0.02 needs a size of 8. The collider takes the plain size.
        const engine::Vec3 scale = image->localScale();
        if (auto* sprite = image->GetComponent<engine::SpriteRenderer>();
            sprite && scale.x != 0 && scale.y != 0)
            sprite->SetSize({width / scale.x, height / scale.y});
    }
    if (engine::BoxCollider2D* box = boxCollider.Get()) box->SetSize({width, height});
}

// ---- effects -------------------------------------------------------------------------------------

void SnakeFx::OnEnable() {
    if (engine::ParticleSystem* ps = particleSystemComponent.Get()) ps->Play();
}

void SnakeFx::Update() {
    engine::ParticleSystem* ps = particleSystemComponent.Get();
    if (!ps || !ps->IsAlive()) DestroyPoolInstance();
}

void BallFx::Awake() {
    // A looping system stays alive for good, and SnakeFx::Update would not get to return it.
    if (engine::ParticleSystem* ps = particleSystemComponent.Get()) ps->main.loop = false;
}

// ---- colours -------------------------------------------------------------------------------------

engine::Color HSBColor::ToColor(const HSBColor& hsb) {
    float r = hsb.b, g = hsb.b, bl = hsb.b;
    if (hsb.s != 0) {
        // In each 60 degree sector one channel is at full brightness, one at the low p, and one
        // moves between them with f. Hue 0.25 with s and b at 1 gives 90 degrees, sector 1, f 0.5
        // and q 0.5: colour (0.5, 1, 0).
        const float degrees = hsb.h * 360.0f;
        const float sector = std::floor(degrees / 60.0f);
        const float f = degrees / 60.0f - sector;
        const float p = hsb.b * (1 - hsb.s);
        const float q = hsb.b * (1 - hsb.s * f);
        const float t = hsb.b * (1 - hsb.s * (1 - f));
        switch (static_cast<int>(sector)) {
            case 0:
                r = hsb.b, g = t, bl = p;
                break;
            case 1:
                r = q, g = hsb.b, bl = p;
                break;
            case 2:
                r = p, g = hsb.b, bl = t;
                break;
            case 3:
                r = p, g = q, bl = hsb.b;
                break;
            case 4:
                r = t, g = p, bl = hsb.b;
                break;
            case 5:
                r = hsb.b, g = p, bl = q;
                break;
            default:
                // Hue has to be at least 0 and below 1; other values land here and come out black.
                r = g = bl = 0;
                break;
        }
    }
    return {mathf::Clamp01(r), mathf::Clamp01(g), mathf::Clamp01(bl), mathf::Clamp01(hsb.a)};
}

HSBColor HSBColor::FromColor(engine::Color c) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    HSBColor out(0, mx > 0 ? d / mx : 0, mx, c.a);
    if (d > 0) {
        float h = 0;
        if (mx == c.r) {
            // Adding 6 keeps the hue from going negative when blue exceeds green: (1, 0, 0.5)
            // gives -0.5 + 6 = 5.5, and 5.5 / 6 is about 0.917.
            h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
        } else if (mx == c.g) {
            h = (c.b - c.r) / d + 2.0f;
        } else {
            h = (c.r - c.g) / d + 4.0f;
        }
        out.h = h / 6.0f;
    }
    return out;
}

HSBColor HSBColor::Lerp(const HSBColor& a, const HSBColor& b, float t) {
    // Hue runs straight between the two numbers without wrapping: halfway from 0.9 to 0.1 is 0.5.
    return {mathf::Lerp(a.h, b.h, t), mathf::Lerp(a.s, b.s, t), mathf::Lerp(a.b, b.b, t),
            mathf::Lerp(a.a, b.a, t)};
}

std::string HSBColor::ToString() const {
    return engine::text::Format("H:{0} S:{1} B:{2}", h, s, b);
}

void BlockColorManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("a", a);
    r("hBegin", hBegin);
    r("hEnd", hEnd);
    r("s", s);
    r("b", b);
    r("blockValueBegin", blockValueBegin);
    r("blockValueEnd", blockValueEnd);
}

engine::Color BlockColorManager::GetBlockColor(int blockValue) const {
    // Values outside the range take the colour of its nearer end, and an empty range uses hBegin.
    // With the defaults, value 1 gives hue 0, value 50 gives 180 degrees, and value 20 gives t =
    // 19/49, about 70 degrees.
    const int span = blockValueEnd - blockValueBegin;
    const float t =
        span == 0
            ? 0.0f
            : mathf::Clamp01(static_cast<float>(blockValue - blockValueBegin) / static_cast<float>(span));
    return HSBColor((hBegin + (hEnd - hBegin) * t) / 360.0f, s / 255.0f, b / 255.0f, a).ToColor();
}

}  // namespace Beadcoil
