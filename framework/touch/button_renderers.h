// Visual feedback of a logical button: each renderer shows an up look and a down look, with an
// optional delay before the down look (an up during the delay suppresses it).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/font.h"
#include "engine/core/render/material.h"
#include "engine/core/render/renderer.h"
#include "engine/core/render/sprite_renderer.h"
#include "engine/core/render/texture.h"
#include "framework/touch/button.h"

namespace KivButton {

// Base of the renderers: follows the button's onDown and onUp and turns them into SetUp and
// SetDown, which subclasses implement. Enabling the component shows the current state and
// subscribes; disabling it unsubscribes, and changes missed meanwhile are caught up at the next
// enable.
class ButtonRenderer : public engine::Component {
  public:
    engine::Ref<Button> button;
    // Seconds between the press and the down look; zero or less shows it at once. With 0.1, a tap
    // of 0.06 s does not show the down look.
    float downDelay = 0;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("button", button);
        r("downDelay", downDelay);
    }

    // Both may be called repeatedly for the same look, and SetUp may come without a SetDown before
    // it (first show, or an up during the delay), so an implementation has to set its look
    // outright and not toggle it.
    virtual void SetUp() = 0;
    virtual void SetDown() = 0;
    // Shows the button's current state and follows its downs and ups.
    virtual void Initialize();
    // May be called when nothing is subscribed: `subscribed_` is then empty and nothing is
    // removed.
    void Terminate();
    // For renderers created and wired by code after they were enabled.
    void AfterRuntimeCreation() { Initialize(); }
    bool isWaitingForDown() const { return waitForDown; }

    void OnEnable() override {
        // Without a button nothing is shown or followed until Initialize is called with `button`
        // set.
        if (button) Initialize();
    }
    void OnDisable() override {
        if (button) Terminate();
    }

  protected:
    ButtonRenderer() = default;
    void Update() override;

  private:
    void OnDown();
    void OnUp();
    void StartWaiting();

    // True from a delayed press until the delay runs out or the button goes up.
    bool waitForDown = false;
    float waitTimeRemainingBeforeDown = 0;
    // The button that issued the two tokens, kept apart from `button` so that assigning another
    // one does not lose the old subscription.
    engine::Ref<Button> subscribed_;
    engine::EventToken down_, up_;
};

// Swaps two sets of objects: the set of the look being left is deactivated before the other is
// activated.
class ButtonRenderer_ObjectActivation : public ButtonRenderer {
    ENGINE_COMPONENT(ButtonRenderer_ObjectActivation, "KivButton.ButtonRenderer_ObjectActivation")
  public:
    // Empty entries are skipped; an object in both lists ends active in either look.
    std::vector<engine::Ref<engine::GameObject>> activateOnUp;
    std::vector<engine::Ref<engine::GameObject>> activateOnDown;
    void Reflect(engine::Reflector& r) override {
        ButtonRenderer::Reflect(r);
        r("activateOnUp", activateOnUp);
        r("activateOnDown", activateOnDown);
    }
    void SetUp() override;
    void SetDown() override;
};

// Swaps the whole shared material of the renderer instead of changing a property of it. There is
// no fallback target: without `buttonRenderer` it shows nothing.
class ButtonRenderer_Material : public ButtonRenderer {
    ENGINE_COMPONENT(ButtonRenderer_Material, "KivButton.ButtonRenderer_Material")
  public:
    engine::Ref<engine::Renderer> buttonRenderer;
    std::shared_ptr<engine::Material> up;
    std::shared_ptr<engine::Material> down;
    void Reflect(engine::Reflector& r) override {
        ButtonRenderer::Reflect(r);
        r("buttonRenderer", buttonRenderer);
        r("up", up);
        r("down", down);
    }
    void SetUp() override;
    void SetDown() override;
};

// Colour renderers keep the target's current alpha with dontControlAlpha.
class ButtonRenderer_MaterialColor : public ButtonRenderer {
    ENGINE_COMPONENT(ButtonRenderer_MaterialColor, "KivButton.ButtonRenderer_MaterialColor")
  public:
    // When unset, Start looks only for a SpriteRenderer on the same object; another kind of
    // renderer has to be assigned.
    engine::Ref<engine::Renderer> targetRenderer;
    engine::Color colorUp = engine::Color::White();
    engine::Color colorDown = engine::Color::Black();
    bool dontControlAlpha = false;
    void Reflect(engine::Reflector& r) override {
        ButtonRenderer::Reflect(r);
        r("targetRenderer", targetRenderer);
        r("colorUp", colorUp);
        r("colorDown", colorDown);
        r("dontControlAlpha", dontControlAlpha);
    }
    void Start() override;
    void SetUp() override { Apply(colorUp); }
    void SetDown() override { Apply(colorDown); }

  private:
    void Apply(engine::Color c);
};

// Tints the SpriteRenderer's own colour and leaves its material alone.
class ButtonRenderer_SpriteColor : public ButtonRenderer {
    ENGINE_COMPONENT(ButtonRenderer_SpriteColor, "KivButton.ButtonRenderer_SpriteColor")
  public:
    engine::Ref<engine::SpriteRenderer> targetRenderer;
    engine::Color colorUp = engine::Color::White();
    engine::Color colorDown = engine::Color::Black();
    // When true only red, green and blue change: a white colorUp on a sprite at alpha 0.3 gives
    // white at 0.3.
    bool dontControlAlpha = false;
    void Reflect(engine::Reflector& r) override {
        ButtonRenderer::Reflect(r);
        r("targetRenderer", targetRenderer);
        r("colorUp", colorUp);
        r("colorDown", colorDown);
        r("dontControlAlpha", dontControlAlpha);
    }
    void Start() override;
    void SetUp() override { Apply(colorUp); }
    void SetDown() override { Apply(colorDown); }

  private:
    void Apply(engine::Color c);
};

// Exchanges the sprite of the SpriteRenderer. A look left unset is assigned too, as null, and does
// not keep the former sprite.
class ButtonRenderer_SpriteTexture : public ButtonRenderer {
    ENGINE_COMPONENT(ButtonRenderer_SpriteTexture, "KivButton.ButtonRenderer_SpriteTexture")
  public:
    engine::Ref<engine::SpriteRenderer> targetRenderer;
    std::shared_ptr<engine::Sprite> spriteUp;
    std::shared_ptr<engine::Sprite> spriteDown;
    void Reflect(engine::Reflector& r) override {
        ButtonRenderer::Reflect(r);
        r("targetRenderer", targetRenderer);
        r("spriteUp", spriteUp);
        r("spriteDown", spriteDown);
    }
    void Start() override;
    void SetUp() override;
    void SetDown() override;
};

// Exchanges the main texture on the renderer's material; the sprite of a SpriteRenderer is not
// touched.
class ButtonRenderer_Texture : public ButtonRenderer {
    ENGINE_COMPONENT(ButtonRenderer_Texture, "KivButton.ButtonRenderer_Texture")
  public:
    engine::Ref<engine::Renderer> targetRenderer;
    // Textures, in spite of the names: they go to SetMainTexture.
    std::shared_ptr<engine::Texture> spriteUp;
    std::shared_ptr<engine::Texture> spriteDown;
    void Reflect(engine::Reflector& r) override {
        ButtonRenderer::Reflect(r);
        r("targetRenderer", targetRenderer);
        r("spriteUp", spriteUp);
        r("spriteDown", spriteDown);
    }
    void Start() override;
    void SetUp() override;
    void SetDown() override;
};

// Tints a TextMesh; Start takes one from the same object when none is assigned.
class ButtonRenderer_TextColor : public ButtonRenderer {
    ENGINE_COMPONENT(ButtonRenderer_TextColor, "KivButton.ButtonRenderer_TextColor")
  public:
    engine::Ref<engine::TextMesh> targetText;
    engine::Color colorUp = engine::Color::White();
    engine::Color colorDown = engine::Color::Black();
    bool dontControlAlpha = false;
    void Reflect(engine::Reflector& r) override {
        ButtonRenderer::Reflect(r);
        r("targetText", targetText);
        r("colorUp", colorUp);
        r("colorDown", colorDown);
        r("dontControlAlpha", dontControlAlpha);
    }
    void Start() override;
    void SetUp() override { Apply(colorUp); }
    void SetDown() override { Apply(colorDown); }

  private:
    void Apply(engine::Color c);
};

// Shows nothing: a starting point for new renderers.
class ButtonRenderer_Template : public ButtonRenderer {
    ENGINE_COMPONENT(ButtonRenderer_Template, "KivButton.ButtonRenderer_Template")
  public:
    void SetUp() override {}
    void SetDown() override {}
};

}  // namespace KivButton
