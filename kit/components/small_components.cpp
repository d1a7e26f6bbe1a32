/*
 * Implements small components that do not depend on one another. Some act on their own transform
 * or camera every frame, some act once at start, and the scrolling and progress-bar ones do their
 * main work when other code calls them.
 */
#include "kit/components/small_components.h"

namespace kit {

void PixelArtCamera::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("pixelBaseSize", pixelBaseSize);
    r("scale", scale);
    r("myCamera", myCamera);
}

void PixelArtCamera::Start() {
    if (!myCamera) myCamera = GetComponent<engine::Camera>();
    myCamera->orthographic = true;
}

void PixelArtCamera::Update() {
    // Recomputed every frame, so a changed screen height or scale takes effect: 1280 / 64 / 2
    // gives 10.
    myCamera->orthographicSize = static_cast<float>(engine::Screen::height()) / pixelBaseSize / scale;
}

void FollowTransform::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("_target", _target);
}

void FollowTransform::Follow() {
    // Copies the position only, with no offset or smoothing. Start already calls this, so the
    // target has to be set by then.
    transform()->SetPosition(_target->position());
}

void Rotate::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("loaderRotationSpeed", loaderRotationSpeed);
}

void Rotate::Update() {
    transform()->Rotate(engine::Vec3(0.0f, 0.0f, engine::Time::unscaledDeltaTime() * loaderRotationSpeed));
}

// These references are not reflected; CenterOnItem relies on this lookup having run.
void ScrollToSelected::Awake() {
    m_ScrollRect = GetComponent<engine::ScrollRect>();
    m_RectTransform = GetComponent<engine::RectTransform>();
    if (m_ScrollRect) m_ContentRectTransform = m_ScrollRect->content;
}

void ScrollToSelected::CenterOnItem(engine::RectTransform* selected, float yOffset) {
    if (!selected) return;
    m_SelectedRectTransform = selected;
    if (!selected->IsChildOf(m_ContentRectTransform.Get()))
        selected->SetParent(m_ContentRectTransform.Get(), false);
    // Read after any reparenting, so the distance uses the item's position under the content.
    const float d = m_RectTransform->localPosition().y - selected->localPosition().y;
    const float contentHeight = m_ContentRectTransform->height();
    const float range = contentHeight - m_RectTransform->height();
    // With content 1000 high, view 400, d 500 and yOffset 100 this is 400 / 600, about 0.67. Equal
    // heights would divide by zero, so they give 0.
    const float y = range != 0.0f ? engine::mathf::Clamp01((contentHeight - d - yOffset) / range) : 0.0f;
    m_ScrollRect->SetNormalizedPosition(engine::Vec2(0.0f, y));
}

void SelfDestroy::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("time", time);
}

void SelfDestroy::Start() {
    engine::Destroy(gameObject(), time);
}

void TranslateUp::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("moveUpPower", moveUpPower);
}

void TranslateUp::Update() {
    // World space keeps the drift upward however the object is rotated.
    transform()->Translate(engine::Vec3(0.0f, moveUpPower, 0.0f), engine::Space::World);
}

void USlicedImageProgress::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("progressTransform", progressTransform);
    r("fullWidth", fullWidth);
}

float USlicedImageProgress::FillAmount() const {
    return progressTransform->width() / fullWidth;
}

void USlicedImageProgress::SetFillAmount(float value) {
    // The value is not clamped: with a full width of 500, 0.25 gives 125 and 1.5 gives 750.
    progressTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, fullWidth * value);
}

}  // namespace kit
