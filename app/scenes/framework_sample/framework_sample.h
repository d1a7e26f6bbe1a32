// The framework sample: a small game on the simple-game layer, the framework's test scene (its
// scripts play it under the snake's hub index, whose payout it takes). A tap starts the play,
// each later tap scores a point (with a pooled marker), a hold ends it; a rewarded video
// continues it once; the rate popup asks after a confirmed game over; the back button returns to
// the hub.
#pragma once

namespace app {

inline constexpr const char* kFrameworkSampleScene = "FrameworkSample";

// Registers the sample scene and the rate popup's template; after the game folders' registrations.
void RegisterFrameworkSample();
// Builds the sample's objects into the scene being built.
void BuildFrameworkSample();

}  // namespace app
