// The solitaire's pictures and sounds, read from assets/Solitaire (shapes stand in for a
// picture that is missing).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/render/render.h"

namespace solitaire::art {

// Card pictures are 100 x 140 pixels at 100 pixels per unit.
inline constexpr float kCardWidthPx = 100;
inline constexpr float kCardHeightPx = 140;

const std::vector<std::shared_ptr<engine::Sprite>>& Faces();
const std::vector<std::shared_ptr<engine::Sprite>>& Backs();
const std::vector<std::shared_ptr<engine::Sprite>>& Backgrounds();
std::shared_ptr<engine::Sprite> Slot();
std::shared_ptr<engine::Sprite> EmptyStock();
std::shared_ptr<engine::Sprite> Frame();
// The seven sounds in the audio controller's order.
std::vector<std::shared_ptr<engine::AudioClip>> Clips();

}  // namespace solitaire::art
