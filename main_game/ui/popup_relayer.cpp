/*
 * Keeps a single popup value with a flag telling whether it is waiting, so a second hold
 * overwrites the first.
 */
#include "main_game/ui/popup_relayer.h"

#include "main_game/ui/ui_end_popups.h"

namespace Lumora::UI {

void UI_PopupRelayer::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("popUpOnHold", popUpOnHold);
    r("IsOnHold", IsOnHold);
}

void UI_PopupRelayer::PutPopupOnHold(CanvasController::Popups popup) {
    popUpOnHold = popup;
    IsOnHold = true;
}

// Clears the flag but not the value: with nothing on hold, the last held popup, or Settings at the
// start, is returned.
CanvasController::Popups UI_PopupRelayer::PullPopupOnHold() {
    IsOnHold = false;
    return popUpOnHold;
}

void UI_PopupRelayer::OpenOnHoldPopup() {
    if (!IsOnHold) return;
    if (popUpOnHold == CanvasController::Popups::GameEnded) {
        // Must come before Open, which activates the popup.
        if (auto* ended = CanvasController::GetPopup<UI_GameEnded>()) ended->SetFirstTimeOpen(false);
    }
    CanvasController::Open(popUpOnHold);
    IsOnHold = false;
}

void UI_PopupRelayer::HoldAndOpenBoosterShop(CanvasController::Popups popup) {
    PutPopupOnHold(popup);
    CanvasController::Open(CanvasController::Popups::BoosterShop);
}

}  // namespace Lumora::UI
