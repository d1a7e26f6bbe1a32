// The shell's long-lived objects as the start-up scene holds them: the ad services (mediator,
// network adapters, crash reporting) and the shell canvas (cross-promotion slots and list,
// promotion page, offer panel, rate dialog, toast). Each root is kept across scene loads; every
// object is active when it wakes.
#pragma once

#include "engine/core/core.h"

namespace shell {

// "ShellServices": AdsAll, AdsPrimary, SecondaryAds, SecondaryReward, EngineAdsAdapter and
// CrashReportingInit, each on a child of its own.
engine::GameObject* BuildShellServices();
// "ShellCanvas": MyAds with its three slots, list, video and close icons and network warning;
// InterMyAds; RemoveAdsByInstallGame; MyRate; MyTipView.
engine::GameObject* BuildShellCanvas();

}  // namespace shell
