/*
 * Most components here apply a normal or tall-screen setting once, in Start, using the shared
 * answer of DeviceHelper. The last two stand apart: one polls the back key every frame, the other
 * removes or blanks a label depending on whether the app is playing.
 */
#include "kit/device/by_device.h"

#include "engine/platform/android_bridge.h"
#include "kit/device/device_helper.h"

namespace kit {

void ActivateByDevice::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("normal", normal);
    r("iphoneXGO", iphoneXGO);
}

void ActivateByDevice::Start() {
    const bool tall = DeviceHelper::IsIPhoneX();
    for (auto& go : normal) {
        if (go) go->SetActive(!tall);
    }
    // Runs second, so an object in both lists ends up in the state set here.
    for (auto& go : iphoneXGO) {
        if (go) go->SetActive(tall);
    }
}

void CanvasScalerByDevice::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("canvasScaler", canvasScaler);
    r("normalRes", normalRes);
    r("iphoneXRes", iphoneXRes);
}

void CanvasScalerByDevice::Start() {
    canvasScaler->referenceResolution = DeviceHelper::IsIPhoneX() ? iphoneXRes : normalRes;
}

void PositionByDevice::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("isLocal", isLocal);
    r("normalPosition", normalPosition);
    r("iphoneXPosition", iphoneXPosition);
}

void PositionByDevice::Start() {
    engine::Vec3 p = DeviceHelper::IsIPhoneX() ? iphoneXPosition : normalPosition;
    // Chooses whether the stored position is relative to the parent or in world space.
    if (isLocal)
        transform()->SetLocalPosition(p);
    else
        transform()->SetPosition(p);
}

void ScaleByDevice::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("normalScale", normalScale);
    r("iphoneXScale", iphoneXScale);
}

void ScaleByDevice::Start() {
    transform()->SetLocalScale(DeviceHelper::IsIPhoneX() ? iphoneXScale : normalScale);
}

void TranslateByDevice::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("iphoneXTranslate", iphoneXTranslate);
}

void TranslateByDevice::Start() {
    if (!DeviceHelper::IsIPhoneX()) return;
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Adds to the current position instead of replacing it: (0, 10) with a translate of (0, -40)
    // ends at (0, -30).
    rect->SetAnchoredPosition(rect->anchoredPosition() + iphoneXTranslate);
}

void RectTransformPositionByDevice::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("target", target);
}

void ApplicationQuitOnBackButton::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    engine::Log::Info(kLogText, this);
    try {
        engine::android::JavaObject activity = engine::android::JavaClass(engine::android::kPlayerClass)
                                                   .GetStatic<engine::android::JavaObject>("currentActivity");
        // Passing true lets the move work even when the activity is not the root of its task.
        activity.Call<bool>("moveTaskToBack", true);
    } catch (const engine::android::JavaException& e) {
        // A Java failure is only logged, so the app stays in front and keeps running.
        engine::Log::Error(e.what(), this);
    }
}

void HUDFps::Awake() {
    if (engine::Application::isPlaying()) engine::Destroy(gameObject());
}

void HUDFps::Update() {
    // Outside play the object stays, and its text is emptied on each update.
    if (engine::Application::isPlaying()) return;
    if (auto* text = GetComponent<engine::Text>()) text->text.clear();
}

}  // namespace kit
