/*
 * Drives up and down looks from a logical button's events. Initialize shows the current state and
 * subscribes; from then on OnDown shows the down look at once or starts a countdown that Update
 * finishes, and OnUp ends the countdown and shows the up look. The subclasses apply a look to
 * their target and do nothing while it is missing. Their Start methods, where present, fill an
 * unset target from the same object.
 */
#include "framework/touch/button_renderers.h"

namespace KivButton {

namespace {
// White with alpha 1 applied over a target at 0.3 comes out white at 0.3 with keepAlpha, and at 1
// without.
engine::Color Keeping(engine::Color c, float alpha, bool keepAlpha) {
    if (keepAlpha) c.a = alpha;
    return c;
}
}  // namespace

void ButtonRenderer::Initialize() {
    Button* b = button.Get();
    if (!b) return;
    // A disabled button leaves the look as it is; the subscription below is made all the same.
    if (b->enabled()) {
        if (b->Pressed() && downDelay > 0) {
            // The full delay starts now, however long the button has been down.
            StartWaiting();
        } else if (b->Pressed()) {
            waitForDown = false;
            SetDown();
        } else {
            waitForDown = false;
            SetUp();
        }
    }
    // One subscription at a time, however often it is initialised.
    Terminate();
    subscribed_ = b;
    down_ = b->onDown.Add(this, [this] { OnDown(); });
    up_ = b->onUp.Add(this, [this] { OnUp(); });
}

void ButtonRenderer::Terminate() {
    if (Button* b = subscribed_.Get()) {
        b->onDown.Remove(down_);
        b->onUp.Remove(up_);
    }
    subscribed_.Reset();
}

void ButtonRenderer::StartWaiting() {
    waitForDown = true;
    waitTimeRemainingBeforeDown = downDelay;
}

void ButtonRenderer::OnDown() {
    // A button repeat raises up and down in one frame, so the countdown starts afresh: with a
    // delay of 0.1, repeats every 0.05 s and short frames, the down look stays hidden while the
    // repeats go on.
    if (downDelay > 0) {
        StartWaiting();
        return;
    }
    waitForDown = false;
    SetDown();
}

void ButtonRenderer::OnUp() {
    waitForDown = false;
    SetUp();
}

void ButtonRenderer::Update() {
    if (!waitForDown) return;
    // With a delay of 0.1 and frames of 0.04 s the rest is 0.06, 0.02, -0.02: the look changes on
    // the third Update.
    waitTimeRemainingBeforeDown -= engine::Time::deltaTime();
    if (waitTimeRemainingBeforeDown > 0) return;
    waitForDown = false;
    SetDown();
}

// ---- the family ----------------------------------------------------------------------------------

void ButtonRenderer_ObjectActivation::SetUp() {
    // Deactivation comes first, so an object in both lists is left active; in the other order it
    // would end inactive.
    for (const auto& o : activateOnDown)
        if (engine::GameObject* go = o.Get()) go->SetActive(false);
    for (const auto& o : activateOnUp)
        if (engine::GameObject* go = o.Get()) go->SetActive(true);
}

void ButtonRenderer_ObjectActivation::SetDown() {
    for (const auto& o : activateOnUp)
        if (engine::GameObject* go = o.Get()) go->SetActive(false);
    for (const auto& o : activateOnDown)
        if (engine::GameObject* go = o.Get()) go->SetActive(true);
}

void ButtonRenderer_Material::SetUp() {
    if (engine::Renderer* r = buttonRenderer.Get()) r->SetSharedMaterial(up);
}

void ButtonRenderer_Material::SetDown() {
    if (engine::Renderer* r = buttonRenderer.Get()) r->SetSharedMaterial(down);
}

void ButtonRenderer_MaterialColor::Start() {
    if (!targetRenderer) targetRenderer = GetComponent<engine::SpriteRenderer>();
}

void ButtonRenderer_MaterialColor::Apply(engine::Color c) {
    engine::Renderer* r = targetRenderer.Get();
    if (!r) return;
    auto m = r->material();
    // The alpha is read from the material at each change, so a fade made elsewhere survives.
    m->SetColor(Keeping(c, m->color().a, dontControlAlpha));
}

void ButtonRenderer_SpriteColor::Start() {
    if (!targetRenderer) targetRenderer = GetComponent<engine::SpriteRenderer>();
}

void ButtonRenderer_SpriteColor::Apply(engine::Color c) {
    if (engine::SpriteRenderer* r = targetRenderer.Get()) r->color = Keeping(c, r->color.a, dontControlAlpha);
}

void ButtonRenderer_SpriteTexture::Start() {
    if (!targetRenderer) targetRenderer = GetComponent<engine::SpriteRenderer>();
}

void ButtonRenderer_SpriteTexture::SetUp() {
    if (engine::SpriteRenderer* r = targetRenderer.Get()) r->sprite = spriteUp;
}

void ButtonRenderer_SpriteTexture::SetDown() {
    if (engine::SpriteRenderer* r = targetRenderer.Get()) r->sprite = spriteDown;
}

void ButtonRenderer_Texture::Start() {
    if (!targetRenderer) targetRenderer = GetComponent<engine::SpriteRenderer>();
}

void ButtonRenderer_Texture::SetUp() {
    if (engine::Renderer* r = targetRenderer.Get()) r->material()->SetMainTexture(spriteUp);
}

void ButtonRenderer_Texture::SetDown() {
    if (engine::Renderer* r = targetRenderer.Get()) r->material()->SetMainTexture(spriteDown);
}

void ButtonRenderer_TextColor::Start() {
    if (!targetText) targetText = GetComponent<engine::TextMesh>();
}

void ButtonRenderer_TextColor::Apply(engine::Color c) {
    if (engine::TextMesh* t = targetText.Get()) t->color = Keeping(c, t->color.a, dontControlAlpha);
}

}  // namespace KivButton
