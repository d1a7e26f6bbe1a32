/*
 * Converts points between world, view, viewport and screen space and keeps the list of enabled
 * cameras. A world point goes through ToView, is scaled by the projection to a 0 to 1 viewport,
 * then placed in pixels by pixelRect; the reverse path undoes these steps, and rays start on it at
 * the near plane. pixelRect also supplies the aspect ratio unless one was set, so the screen size
 * affects the projection too. OnEnable and OnDisable maintain the shared registry that main()
 * searches, and registered_ keeps a camera from entering it twice.
 */
#include "engine/core/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> r;
    return r;
}
// Keeps the depth at least 1e-7 away from zero for the perspective divide. The sign is kept, so a
// point just behind the camera does not jump to the front; zero counts as in front.
float SafeDepth(float z) {
    if (std::fabs(z) >= 1e-7f) return z;
    return z < 0.0f ? -1e-7f : 1e-7f;
}
}  // namespace

Camera::~Camera() {
    // A camera destroyed while enabled must leave the registry, or main() would follow a dangling
    // pointer.
    if (registered_) OnDisable();
}

void Camera::OnEnable() {
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

void Camera::OnDisable() {
    if (!registered_) return;
    std::erase(Registry(), this);
    registered_ = false;
}

Camera* Camera::main() {
    for (Camera* c : Registry()) {
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

Camera* Camera::current() {
    return main();
}
const std::vector<Camera*>& Camera::allCameras() {
    // This is the live list, so enabling or disabling a camera while iterating over it invalidates
    // the iteration.
    return Registry();
}

float Camera::aspect() const {
    if (aspectSet_) return aspect_;
    Rect p = pixelRect();
    return p.height > 0.0f ? p.width / p.height : 1.0f;
}

void Camera::SetAspect(float a) {
    // The negated test refuses NaN as well as zero and negative values.
    if (!(a > 0.0f)) return;
    aspect_ = a;
    aspectSet_ = true;
}

Rect Camera::pixelRect() const {
    auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The edges are clamped, not the size: x = -0.25 with width 1 covers 0 to 0.75 of the screen.
    float x0 = mathf::Clamp01(rect.x), y0 = mathf::Clamp01(rect.y);
    float x1 = mathf::Clamp01(rect.x + rect.width), y1 = mathf::Clamp01(rect.y + rect.height);
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

void Camera::SetPixelRect(Rect p) {
    auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0.0f || h <= 0.0f) return;
    rect = Rect(p.x / w, p.y / h, p.width / w, p.height / h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * a;
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vec3::One());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().Inverse();
}

Vec3 Camera::ToView(Vec3 w) const {
    return Quat::Inverse(transform()->rotation()) * (w - transform()->position());
}
Vec3 Camera::FromView(Vec3 v) const {
    return transform()->position() + transform()->rotation() * v;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 v = ToView(world);
    float a = aspect();
    float nx, ny;
    if (orthographic) {
        nx = v.x / (orthographicSize * a);
        ny = v.y / orthographicSize;
    } else {
        float t = std::tan(fieldOfView * mathf::kDeg2Rad * 0.5f);
        // With a 60 degree field of view t is about 0.577, so at z = 10 the half height is 5.77,
        // and view y = 5.77 lands on viewport y = 1.
        float z = SafeDepth(v.z);
        nx = v.x / (z * t * a);
        ny = v.y / (z * t);
    }
    // z is the real view depth, not the adjusted divisor, so ViewportToWorldPoint can use it to go
    // back.
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
    float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
    float a = aspect();
    Vec3 v;
    if (orthographic) {
        v = {nx * orthographicSize * a, ny * orthographicSize, vp.z};
    } else {
        float t = std::tan(fieldOfView * mathf::kDeg2Rad * 0.5f);
        v = {nx * vp.z * t * a, ny * vp.z * t, vp.z};
    }
    return FromView(v);
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Rect p = pixelRect();
    float w = p.width > 0.0f ? p.width : 1.0f, h = p.height > 0.0f ? p.height : 1.0f;
    return {(s.x - p.x) / w, (s.y - p.y) / h, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 vp) const {
    Rect p = pixelRect();
    return {p.x + vp.x * p.width, p.y + vp.y * p.height, vp.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec3 vp) const {
    Vec3 origin = ViewportToWorldPoint(Vec3(vp.x, vp.y, nearClipPlane));
    if (orthographic) return Ray(origin, transform()->forward());
    Vec3 dir = origin - transform()->position();
    // With the near plane at 0 the origin coincides with the camera's position and gives no
    // direction, so forward stands in.
    if (dir.SqrMagnitude() < 1e-12f) dir = transform()->forward();
    return Ray(origin, dir);
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Reflect(Reflector& r) {
    Component::Reflect(r);
    r("orthographic", orthographic);
    r("orthographicSize", orthographicSize);
    r("fieldOfView", fieldOfView);
    r("nearClipPlane", nearClipPlane);
    r("farClipPlane", farClipPlane);
    r("rect", rect);
    r("depth", depth);
    r("backgroundColor", backgroundColor);
    r("clearFlags", clearFlags);
    r("cullingMask", cullingMask);
}

}  // namespace engine
