// The booster screens and widgets: the booster buttons of the pre-level popup, the unlock-level
// hint, the booster offer of the game-ended popup, the booster shop and its try buttons, the popup
// that announces a newly unlocked booster, the shop holder and the dormant game-start popup.
// All of it follows the booster service's switch: while it is off none of it shows.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "main_game/data/booster_type.h"
#include "main_game/ui/canvas_controller.h"

namespace DiduzAdarez::Skins {
class ProgressUIDisplay;
}

namespace Lumora::UI {

class UI_Menu;
class UI_PreLevelPopup;

class UI_BoosterButton : public engine::Component {
    ENGINE_COMPONENT(UI_BoosterButton, "Lumora.UI.UI_BoosterButton")

  public:
    // A locked button was tapped: the level its booster unlocks at.
    static inline engine::Event<int> UI_BoosterButtonLockedAtLevel;
    // Heard by the game-start popup; nothing raises it.
    static inline engine::Event<UI_BoosterButton*> UI_BoosterButtonSelected;

    engine::Ref<engine::Text> boosterCharges;
    BoosterType boosterType = BoosterType::MagicHat;
    engine::Ref<engine::Image> boosterFrame, boosterIcon, statusIcon;
    engine::Ref<engine::GameObject> iconParticles;
    bool isSelected = false;
    bool isActive = false;
    bool isForceSelected = false;
    int remainingCharges = 0;
    engine::Ref<UI_PreLevelPopup> preLevelPopup;

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

    void InitButton(bool active, bool forceSelected, int charges, UI_PreLevelPopup* popup);
    void OnButtonSelected() { ButtonTapped(); }
    void ButtonTapped();

    void ShowDisabledButtonState();
    void ShowEnabledButtonState();
    void ShowAddMoreButtonState();
    void ShowSelectedState();
    void ShowDeselectedState();
    void ShowUnlockAtLvlText();
    void OpenBoosterStore();

  private:
    // One row of the state table: what a state shows (the icon colour only when given).
    struct Look {
        std::shared_ptr<engine::Sprite> status;  // null: the status icon hides, the charges show
        const engine::Color* iconColour;
        std::shared_ptr<engine::Sprite> frame;
        bool particles;
    };
    void Show(const Look& look);
};

// "Unlocks at level N" for a while after a locked booster button was tapped.
class UI_BoosterLockedText : public engine::Component {
    ENGINE_COMPONENT(UI_BoosterLockedText, "Lumora.UI.UI_BoosterLockedText")

  public:
    static constexpr const char* kShowParameter = "ShowExpl";
    static constexpr float kShowSeconds = 2.5f;

    engine::Ref<engine::Text> unlockText;

    void Reflect(engine::Reflector& r) override;
    void ShowBoosterLocked(int level);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine HideLater();
    engine::EventToken token_;
};

// The booster offered for a rewarded video after a lost level.
class UI_BoosterRVOffer : public engine::Component {
    ENGINE_COMPONENT(UI_BoosterRVOffer, "Lumora.UI.UI_BoosterRVOffer")

  public:
    BoosterType boosterType = BoosterType::MagicHat;
    bool isRandomBooster = false;
    engine::Ref<engine::Image> boosterIcon;
    engine::Ref<engine::Text> boosterDescription, boosterName;
    bool isStoreRedirect = false;

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

    void InitBoosterRVOffer(BoosterType type) { boosterType = type; }
    void ShowButton();
    void HideButton();
    void OnGoToShop();
    void OnRvAttempted() { ResolveResult(true); }
    void ResolveResult(bool ok);
    void RandomizeBoosterButton();
    void ApplyVisuals();
};

class UI_BoosterShopPopup : public UI_Popup {
    ENGINE_COMPONENT(UI_BoosterShopPopup, "Lumora.UI.UI_BoosterShopPopup")

  public:
    static constexpr const char* kNoInternetTag = "noInternetHUD";
    // Raised by the back button (not by the back key).
    static inline engine::Event<> UI_BoosterShopPopupClosed;
    // A booster offer resolved.
    static inline engine::Event<> UI_RVButtonResolved;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<UI_Menu> uiMenu;

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

    void OnBackButton();
    static bool IsNoInternetActive();
    static void OnRVButtonResolved() { UI_RVButtonResolved.Invoke(); }
    void OpenAnimationComplete() override;
    void CloseAnimationComplete() override;
    // The back key never closes the shop while the no-internet cover shows.
    bool HandleBackPressed() override;

  protected:
    void OnEnable() override;
};

// A booster charge for a rewarded video, among the shop's items.
class UI_BoosterTryButton : public engine::Component {
    ENGINE_COMPONENT(UI_BoosterTryButton, "Lumora.UI.UI_BoosterTryButton")

  public:
    BoosterType boosterType = BoosterType::MagicHat;

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

    void OnRvAttempted() { ResolveResult(true); }
    void ResolveResult(bool ok);
    void CheckRVState();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::EventToken token_;
};

class UI_BoosterUnlocked : public UI_Popup {
    ENGINE_COMPONENT(UI_BoosterUnlocked, "Lumora.UI.UI_BoosterUnlocked")

  public:
    enum class EndCloseAction { Home = 0, TryItNow = 1 };
    // The manager's booster chain listens; nothing raises it.
    static inline engine::Event<BoosterType, bool> UI_BoosterUnlockedPopupClosed;

    engine::Ref<engine::Text> boosterNameText, boosterDescription;
    engine::Ref<engine::Image> boosterImage, boosterSmallIcon;
    engine::Ref<engine::Button> tryItNowButton, backHomeButton;
    BoosterType boosterType = BoosterType::MagicHat;
    EndCloseAction _action = EndCloseAction::TryItNow;

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

    void InitBoosterUnlockedPopup(BoosterType type);
    void OnBackSelected();
    void OnTryItNowSelected();
    void ToggleInteraction(bool b);
    static std::shared_ptr<engine::Sprite> GetSpriteByType(BoosterType type);
    static std::shared_ptr<engine::Sprite> GetSmallSpriteByType(BoosterType type);
    void OpenAnimationComplete() override;
    // Whichever button closed it, the booster is unlocked with its first charges.
    void CloseAnimationComplete() override;

  protected:
    void OnEnable() override;
};

// Shows the booster-shop button while boosters are active.
class ShopHolder : public engine::Component {
    ENGINE_COMPONENT(ShopHolder, "Lumora.UI.ShopHolder")

  public:
    engine::Ref<engine::GameObject> boosterShopButton;

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

    void OpenBoosterShop();
    void OpenBoosterShopWithPopupOnHold();

  protected:
    void OnEnable() override;
};

// A game-start popup that nothing opens; it only listens for booster buttons, and does nothing.
class UI_GameStarted : public UI_Popup {
    ENGINE_COMPONENT(UI_GameStarted, "Lumora.UI.UI_GameStarted")

  public:
    engine::Ref<engine::Text> levelNumberText, completionText, completionPercentage;
    std::vector<engine::Ref<engine::GameObject>> completionStars;
    engine::Ref<DiduzAdarez::Skins::ProgressUIDisplay> progressDisplay;
    engine::Ref<UI_BoosterButton> boosterMagicHat, boosterSpringShoes, boosterMetalBoots;
    engine::Ref<engine::GameObject> getMoreButton, startButton;

    void Reflect(engine::Reflector& r) override;
    void On_UI_ButtonSelected(UI_BoosterButton*) {}
    void Destroy();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Empty while not subscribed.
    engine::EventToken token_;
};

// The sprites of the registry for a booster (null without the registry or for another kind).
std::shared_ptr<engine::Sprite> BoosterButtonSprite(BoosterType type);

}  // namespace Lumora::UI
