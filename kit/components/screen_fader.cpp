/*
 * Moves the image's alpha towards a goal chosen by isFadeOut: 0 reveals the scene, 1 covers it.
 * The Start methods set up the state and Update advances it until the goal is reached. A finished
 * fade-out deactivates the whole object, while a finished fade-in leaves it showing and only
 * disables the component.
 */
#include "kit/components/screen_fader.h"

namespace kit {

void ScreenFader::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("renderingCanvas", renderingCanvas);
    r("FadeSpeed", FadeSpeed);
    r("target", target);
    r("onFadeIn", onFadeIn);
}

void ScreenFader::RegisterMethods(engine::MethodTable& m) {
    m.Add("StartFadeOut", &ScreenFader::StartFadeOut);
    m.Add("StartFadeIn", &ScreenFader::StartFadeIn);
}

void ScreenFader::Start() {
    StartFadeOut();
}

// Both re-enable the component: a finished fade-in disables it, and a later fade must run.
void ScreenFader::StartFadeOut() {
    SetEnabled(true);
    SetActiveRenderer(true);
    SetAlpha(1.0f);
    isFadeOut = true;
}

void ScreenFader::StartFadeIn() {
    SetEnabled(true);
    isFadeOut = false;
    SetActiveRenderer(true);
    SetAlpha(0.0f);
}

void ScreenFader::SetAlpha(float alpha) {
    currentAlpha = alpha;
    if (target) target->color.a = alpha;
}

void ScreenFader::SetActiveRenderer(bool active) {
    gameObject()->SetActive(active);
}

void ScreenFader::Update() {
    // Without a target no fade advances, so onFadeIn is not raised either.
    if (!target) return;
    const float step = engine::Time::deltaTime() * FadeSpeed / 10.0f;
    // MoveTowards does not overshoot, so the end tests below are met exactly. FadeSpeed 10 takes
    // one second.
    SetAlpha(engine::mathf::MoveTowards(currentAlpha, isFadeOut ? 0.0f : 1.0f, step));
    if (isFadeOut && currentAlpha <= 0.0f) {
        SetActiveRenderer(false);
    } else if (!isFadeOut && currentAlpha >= 1.0f) {
        onFadeIn.Invoke();
        // Stops Update, which would otherwise raise onFadeIn again each frame.
        SetEnabled(false);
    }
}

}  // namespace kit
