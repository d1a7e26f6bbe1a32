// The game's sound templates: the pooled audio source, the sound manager with every clip the game
// plays, and the arpeggio's chords. The app registers them once at start-up.
#pragma once

#include <string>
#include <vector>

namespace Lumora::Sound {

// Clips live at "Audio/Lumora/<name>" below the assets folder.
inline constexpr const char* kAudioFolder = "Audio/Lumora/";
inline constexpr const char* kPooledSourceTemplate = "Lumora/PooledAudioSource";

// Every sound name the game plays (besides the arpeggio's notes).
const std::vector<std::string>& GameSoundNames();

// Registers "Lumora/PooledAudioSource", "Singletons/GlimvaSoundManager" and
// "Singletons/ArpeggioPlayer" (replacing earlier registrations of those paths).
void RegisterSoundTemplates();

}  // namespace Lumora::Sound
