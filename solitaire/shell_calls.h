// The shell services the solitaire calls. Played without the shell's objects (the scene loaded
// directly), each call is skipped with a warning.
#pragma once

namespace solitaire::shell_calls {

void ShowInterstitial();
void ShowIcons(int slot);
void HideIcons();
int MiddleRightSlot();

}  // namespace solitaire::shell_calls
