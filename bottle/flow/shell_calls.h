// The bottle game's calls into the hub and ads shell. Played without the shell (the scene loaded
// directly), each call is skipped with a warning instead of failing.
#pragma once

#include <string>

namespace Bootle::ShellCalls {

void ShowIcon(int slot);
void ShowInterstitial();
bool CheckVideoAvailable();
void ShowVideo();
void ShowRate();
void ShowTips(const std::string& text);

}  // namespace Bootle::ShellCalls
