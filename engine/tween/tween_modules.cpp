/*
 * Builds tweens for UI, sprite, material, 2D body and audio values. Most component shortcuts go
 * through Of, which checks the pointer, wraps it in a Ref, gives To a getter and a setter, and
 * makes the component the tween's target. Material and mixer shortcuts capture a shared_ptr
 * instead, which keeps the object alive as long as the closures exist. A missing object, bad slot
 * or unknown mixer parameter logs an error and gives an empty handle, which callers can test.
 */
#include "engine/tween/tween_modules.h"

#include "engine/core/log.h"

namespace engine::tween {

namespace {

// Takes raw pointers as well as the .get() of shared ones. The second argument completes the
// message, as in "A tween shortcut was given no graphic".
template <class T>
bool Check(T* p, const char* what) {
    if (p) return true;
    Log::Error(std::string("A tween shortcut was given no ") + what);
    return false;
}

// Ties the tween to the component it changes, so that it ends with that component.
TweenHandle Targeted(TweenHandle h, const Object* target) {
    h.SetTarget(target);
    return h;
}

// A tween of one value of a component, read and written through two members.
template <class V, class C, class Get, class Set>
TweenHandle Of(C* c, Get get, Set set, V end, float duration, const char* what) {
    // Must come before the Ref and the closures, which assume a real component.
    if (!Check(c, what)) return {};
    // Both closures dereference the Ref without testing it. They rely on the target link set by
    // Targeted to end the tween when the component goes.
    Ref<C> ref(c);
    return Targeted(To<V>([ref, get] { return get(*ref); }, [ref, set](V v) { set(*ref, v); }, end, duration),
                    c);
}

}  // namespace

// ---- rect transforms ----

TweenHandle AnchorPos(RectTransform* rt, Vec2 end, float duration) {
    return Of<Vec2>(
        rt, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); }, end, duration, "rect transform");
}
TweenHandle AnchorPosX(RectTransform* rt, float end, float duration) {
    return Of<float>(
        rt, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float v) {
            // The other axis is read afresh at each write, so an X and a Y tween can run together:
            // if y has reached 30 when x becomes 50, this writes {50, 30}.
            r.SetAnchoredPosition({v, r.anchoredPosition().y});
        },
        end, duration, "rect transform");
}
TweenHandle AnchorPosY(RectTransform* rt, float end, float duration) {
    return Of<float>(
        rt, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float v) {
            r.SetAnchoredPosition({r.anchoredPosition().x, v});
        },
        end, duration, "rect transform");
}
TweenHandle SizeDelta(RectTransform* rt, Vec2 end, float duration) {
    return Of<Vec2>(
        rt, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, Vec2 v) { r.SetSizeDelta(v); }, end, duration, "rect transform");
}
TweenHandle Width(RectTransform* rt, float end, float duration) {
    // Reads and writes the full width, so the end value is a size in its own right, whereas
    // SizeDelta works on the sizeDelta value.
    return Of<float>(
        rt, [](RectTransform& r) { return r.width(); },
        [](RectTransform& r, float v) { r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, v); },
        end, duration, "rect transform");
}
TweenHandle Height(RectTransform* rt, float end, float duration) {
    return Of<float>(
        rt, [](RectTransform& r) { return r.height(); },
        [](RectTransform& r, float v) { r.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, v); }, end,
        duration, "rect transform");
}

// ---- UI ----

TweenHandle ColorTo(Graphic* g, engine::Color end, float duration) {
    // Replaces the whole colour, alpha included, so a Fade on the same graphic at the same time
    // would compete for the alpha.
    return Of<engine::Color>(
        g, [](Graphic& x) { return x.color; }, [](Graphic& x, engine::Color c) { x.color = c; }, end,
        duration, "graphic");
}
TweenHandle Fade(Graphic* g, float alpha, float duration) {
    // Touches only the alpha, which leaves red, green and blue free for other code to change
    // meanwhile.
    return Of<float>(
        g, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float a) { x.color.a = a; }, alpha, duration,
        "graphic");
}
TweenHandle FillAmount(Image* image, float end, float duration) {
    return Of<float>(
        image, [](Image& x) { return x.fillAmount(); }, [](Image& x, float v) { x.SetFillAmount(v); }, end,
        duration, "image");
}
TweenHandle Fade(CanvasGroup* group, float alpha, float duration) {
    return Of<float>(
        group, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float a) { x.alpha = a; }, alpha,
        duration, "canvas group");
}

// ---- sprites and materials ----

TweenHandle ColorTo(SpriteRenderer* sr, engine::Color end, float duration) {
    return Of<engine::Color>(
        sr, [](SpriteRenderer& x) { return x.color; },
        [](SpriteRenderer& x, engine::Color c) { x.color = c; }, end, duration, "sprite renderer");
}
TweenHandle Fade(SpriteRenderer* sr, float alpha, float duration) {
    return Of<float>(
        sr, [](SpriteRenderer& x) { return x.color.a; }, [](SpriteRenderer& x, float a) { x.color.a = a; },
        alpha, duration, "sprite renderer");
}

TweenHandle ColorTo(const std::shared_ptr<Material>& m, engine::Color end, float duration,
                    std::string_view property) {
    if (!Check(m.get(), "material")) return {};
    // The name is resolved once, here. The closures then need only the id, so the string_view does
    // not have to outlive this call.
    int id = Shader::PropertyToID(property);
    return To<engine::Color>([m, id] { return m->GetColor(id); },
                             [m, id](engine::Color c) { m->SetColor(id, c); }, end, duration);
}
TweenHandle Fade(const std::shared_ptr<Material>& m, float alpha, float duration, std::string_view property) {
    if (!Check(m.get(), "material")) return {};
    int id = Shader::PropertyToID(property);
    // Only the alpha is tweened, but the material takes a whole colour, so each write starts from
    // the present one and keeps its other channels.
    return To<float>([m, id] { return m->GetColor(id).a; },
                     [m, id](float a) { m->SetColor(id, m->GetColor(id).WithAlpha(a)); }, alpha, duration);
}
TweenHandle FloatProperty(const std::shared_ptr<Material>& m, std::string_view property, float end,
                          float duration) {
    if (!Check(m.get(), "material")) return {};
    int id = Shader::PropertyToID(property);
    // No target is set here; the captured shared_ptr is what keeps the material valid for the
    // tween.
    return To<float>([m, id] { return m->GetFloat(id); }, [m, id](float v) { m->SetFloat(id, v); }, end,
                     duration);
}
TweenHandle ColorTo(Renderer* r, int slot, engine::Color end, float duration, std::string_view property) {
    if (!Check(r, "renderer")) return {};
    // Counts the shared materials, so a bad slot is refused before materials() makes the
    // renderer's own copies. With two materials, slots 0 and 1 pass while -1 and 2 log an error.
    if (slot < 0 || slot >= static_cast<int>(r->sharedMaterials().size())) {
        Log::Error("No material slot " + std::to_string(slot) + " to tween", r);
        return {};
    }
    auto mat = r->materials()[static_cast<size_t>(slot)];
    // The material overload sets no target, so the renderer is added here and the tween ends with
    // it. An empty slot is caught by that overload's own check.
    return Targeted(ColorTo(mat, end, duration, property), r);
}

// ---- 2D bodies ----

TweenHandle Move(Rigidbody2D* body, Vec2 end, float duration) {
    return Of<Vec2>(
        body, [](Rigidbody2D& b) { return b.position(); }, [](Rigidbody2D& b, Vec2 p) { b.MovePosition(p); },
        end, duration, "rigid body");
}
TweenHandle MoveX(Rigidbody2D* body, float end, float duration) {
    return Of<float>(
        body, [](Rigidbody2D& b) { return b.position().x; },
        [](Rigidbody2D& b, float x) {
            // MovePosition takes a full position, so the other axis is filled in from where the
            // body is at that moment.
            b.MovePosition({x, b.position().y});
        },
        end, duration, "rigid body");
}
TweenHandle MoveY(Rigidbody2D* body, float end, float duration) {
    return Of<float>(
        body, [](Rigidbody2D& b) { return b.position().y; },
        [](Rigidbody2D& b, float y) {
            b.MovePosition({b.position().x, y});
        },
        end, duration, "rigid body");
}
TweenHandle Rotate(Rigidbody2D* body, float endDegrees, float duration) {
    // Tweens a plain number of degrees, so whole turns count: from 90 to 450 the halfway value is
    // 270, though both ends look alike.
    return Of<float>(
        body, [](Rigidbody2D& b) { return b.rotation(); }, [](Rigidbody2D& b, float d) { b.MoveRotation(d); },
        endDegrees, duration, "rigid body");
}

// ---- audio ----

TweenHandle Fade(AudioSource* source, float volume, float duration) {
    // The end volume is passed on as given, with no clamping here.
    return Of<float>(
        source, [](AudioSource& s) { return s.volume; }, [](AudioSource& s, float v) { s.volume = v; },
        volume, duration, "audio source");
}
TweenHandle Pitch(AudioSource* source, float pitch, float duration) {
    return Of<float>(
        source, [](AudioSource& s) { return s.pitch; }, [](AudioSource& s, float v) { s.pitch = v; }, pitch,
        duration, "audio source");
}
TweenHandle MixerFloat(const std::shared_ptr<AudioMixer>& mixer, std::string parameter, float end,
                       float duration) {
    if (!Check(mixer.get(), "mixer")) return {};
    // Checked up front because the getter below ignores the result of GetFloat and could not
    // report a wrong name.
    if (!mixer->HasParameter(parameter)) {
        Log::Error("Exposed name does not exist: " + parameter);
        return {};
    }
    return To<float>(
        [mixer, parameter] {
            // Gives the getter a defined result, 0, should GetFloat leave v untouched. Both
            // closures hold their own copy of the parameter name.
            float v = 0.0f;
            mixer->GetFloat(parameter, v);
            return v;
        },
        [mixer, parameter](float v) { mixer->SetFloat(parameter, v); }, end, duration);
}

}  // namespace engine::tween
