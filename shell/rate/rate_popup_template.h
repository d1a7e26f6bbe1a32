// The template of the five-star rate popup, authored closed: it opens when the rate manager asks
// and closes on a star pick or its close button. Put it under a canvas with
// GameFramework::SimpleGame::SpawnTemplate; a game that uses it registers it from its own
// registration.
#pragma once

namespace KivRate {

inline constexpr const char* kRatePopupTemplate = "SimpleGame/RatePopup";

void RegisterRatePopupTemplate();

}  // namespace KivRate
