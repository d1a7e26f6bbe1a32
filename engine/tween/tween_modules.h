// Tween shortcuts for the UI, rendering, 2D physics and audio types. Each targets the component
// it changes (killed silently with it); material tweens target nothing unless given SetTarget.
//
// Colour tweens are named ColorTo, so the function does not hide the Color type.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/render/material.h"
#include "engine/core/render/renderer.h"
#include "engine/core/render/sprite_renderer.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {

// ---- rect transforms ----
TweenHandle AnchorPos(RectTransform* rt, Vec2 end, float duration);
TweenHandle AnchorPosX(RectTransform* rt, float end, float duration);
TweenHandle AnchorPosY(RectTransform* rt, float end, float duration);
TweenHandle SizeDelta(RectTransform* rt, Vec2 end, float duration);
// The rect's width or height along the current anchors (what the layout shows).
TweenHandle Width(RectTransform* rt, float end, float duration);
TweenHandle Height(RectTransform* rt, float end, float duration);

// ---- UI graphics and groups ----
TweenHandle ColorTo(Graphic* g, engine::Color end, float duration);
TweenHandle Fade(Graphic* g, float alpha, float duration);
TweenHandle FillAmount(Image* image, float end, float duration);
TweenHandle Fade(CanvasGroup* group, float alpha, float duration);

// ---- sprites and materials ----
TweenHandle ColorTo(SpriteRenderer* sr, engine::Color end, float duration);
TweenHandle Fade(SpriteRenderer* sr, float alpha, float duration);
// A material's colour or float property by name ("_Color" by default).
TweenHandle ColorTo(const std::shared_ptr<Material>& m, engine::Color end, float duration,
                    std::string_view property = "_Color");
TweenHandle Fade(const std::shared_ptr<Material>& m, float alpha, float duration,
                 std::string_view property = "_Color");
TweenHandle FloatProperty(const std::shared_ptr<Material>& m, std::string_view property, float end,
                          float duration);
// The renderer's own copy of material `slot` (made on first use, as material access does).
TweenHandle ColorTo(Renderer* r, int slot, engine::Color end, float duration,
                    std::string_view property = "_Color");

// ---- 2D bodies: moved through MovePosition / MoveRotation, so contacts see the motion ----
TweenHandle Move(Rigidbody2D* body, Vec2 end, float duration);
TweenHandle MoveX(Rigidbody2D* body, float end, float duration);
TweenHandle MoveY(Rigidbody2D* body, float end, float duration);
// Degrees, counter-clockwise, not wrapped: 720 turns twice.
TweenHandle Rotate(Rigidbody2D* body, float endDegrees, float duration);

// ---- audio ----
TweenHandle Fade(AudioSource* source, float volume, float duration);
TweenHandle Pitch(AudioSource* source, float pitch, float duration);
// An exposed mixer parameter (decibels for volumes).
TweenHandle MixerFloat(const std::shared_ptr<AudioMixer>& mixer, std::string parameter, float end,
                       float duration);

}  // namespace engine::tween
