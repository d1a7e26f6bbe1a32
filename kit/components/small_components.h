// Small scene components: pixel-art camera sizing, following, spinning, scrolling to an item,
// timed self-removal, drifting up, a sliced progress bar, and markers.
#pragma once

#include "engine/core/core.h"
#include "engine/core/render/camera.h"
#include "engine/ui/ui.h"

namespace kit {

// Orthographic size from the screen height, so one texel covers `scale` pixels.
class PixelArtCamera : public engine::Component {
    ENGINE_COMPONENT(PixelArtCamera, "Kit.PixelArtCamera")
  public:
    float pixelBaseSize = 64.0f;
    float scale = 2.0f;
    engine::Ref<engine::Camera> myCamera;  // own camera when unset
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void Update() override;
};

class FollowTransform : public engine::Component {
    ENGINE_COMPONENT(FollowTransform, "Kit.FollowTransform")
  public:
    engine::Ref<engine::Transform> _target;
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override { Follow(); }
    void Update() override { Follow(); }

  private:
    void Follow();
};

// A loading spinner: turns about z in real time, so it turns on a paused screen too.
class Rotate : public engine::Component {
    ENGINE_COMPONENT(Rotate, "Kit.Rotate")
  public:
    float loaderRotationSpeed = -100.0f;  // degrees per second
    void Reflect(engine::Reflector& r) override;

  protected:
    void Update() override;
};

class ScrollToSelected : public engine::Component {
    ENGINE_COMPONENT(ScrollToSelected, "Kit.ScrollToSelected")
  public:
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::RectTransform> m_ContentRectTransform;
    engine::Ref<engine::RectTransform> m_SelectedRectTransform;

    // Scrolls vertically so the item sits `yOffset` below the view's top; an item outside the
    // content is moved into it first.
    void CenterOnItem(engine::RectTransform* selected, float yOffset);

  protected:
    void Awake() override;
};

class SelfDestroy : public engine::Component {
    ENGINE_COMPONENT(SelfDestroy, "Kit.SelfDestroy")
  public:
    float time = 1.0f;
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

// Moves up by a fixed distance every frame (per frame, not per second).
class TranslateUp : public engine::Component {
    ENGINE_COMPONENT(TranslateUp, "Kit.TranslateUp")
  public:
    float moveUpPower = 0.1f;
    void Reflect(engine::Reflector& r) override;

  protected:
    void Update() override;
};

// A progress bar drawn as a sliced image whose width follows the fill amount.
class USlicedImageProgress : public engine::Component {
    ENGINE_COMPONENT(USlicedImageProgress, "Kit.USlicedImageProgress")
  public:
    engine::Ref<engine::RectTransform> progressTransform;
    float fullWidth = 500.0f;

    float FillAmount() const;
    void SetFillAmount(float value);
    void Reflect(engine::Reflector& r) override;
};

class DisableOnStart : public engine::Component {
    ENGINE_COMPONENT(DisableOnStart, "Kit.DisableOnStart")
  protected:
    void Start() override { gameObject()->SetActive(false); }
};

// Marks a scene's root object; no behaviour.
class ZeroRootObject : public engine::Component {
    ENGINE_COMPONENT(ZeroRootObject, "Kit.ZeroRootObject")
};

// The graphic beside it never takes pointer hits.
class GraphicIgnoreRaycast : public engine::Component, public engine::ICanvasRaycastFilter {
    ENGINE_COMPONENT(GraphicIgnoreRaycast, "Kit.GraphicIgnoreRaycast")
  public:
    bool IsRaycastLocationValid(engine::Vec2, const engine::Camera*) const override { return false; }
};

}  // namespace kit
