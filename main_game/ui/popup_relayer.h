// Remembers one popup to reopen after a detour through the booster shop.
#pragma once

#include "engine/core/core.h"
#include "main_game/flow/singletons.h"
#include "main_game/ui/canvas_controller.h"

namespace Lumora::UI {

class UI_PopupRelayer : public Singletons::SingletonCreate<UI_PopupRelayer> {
    ENGINE_COMPONENT(UI_PopupRelayer, "Lumora.UI.UI_PopupRelayer")

  public:
    CanvasController::Popups popUpOnHold = CanvasController::Popups::Settings;
    bool IsOnHold = false;

    void Reflect(engine::Reflector& r) override;

    void PutPopupOnHold(CanvasController::Popups popup);
    CanvasController::Popups PullPopupOnHold();
    bool IsPopupOnHold() const { return IsOnHold; }
    void RemovePreviousHeldPopup() { IsOnHold = false; }
    // Opens the held popup and forgets it; a held GameEnded reopens without booking the result again.
    void OpenOnHoldPopup();
    // The detour through the booster shop: holds `popup`, then opens the shop.
    void HoldAndOpenBoosterShop(CanvasController::Popups popup);
};

}  // namespace Lumora::UI
