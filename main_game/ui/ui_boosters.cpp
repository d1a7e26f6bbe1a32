/*
 * Runs the booster widgets: choosing boosters before a level, offering and trying them for a
 * charge, the shop, and the popup for a newly unlocked one. The widgets hold no charge store of
 * their own; they add charges through BoosterService and take sprites from the SpriteAssets
 * registry. They talk through static events, so a listener must remove its token before it goes
 * away. The way back from the shop runs through UI_PopupRelayer, which is told which popup to hold
 * before the shop opens and is asked for it again once the shop's close animation ends.
 */
#include "main_game/ui/ui_boosters.h"

#include <array>

#include "engine/tween/tween.h"
#include "main_game/data/booster_service.h"
#include "main_game/data/sprite_assets.h"
#include "main_game/ui/popup_relayer.h"
#include "main_game/ui/skins.h"
#include "main_game/ui/ui_menu.h"
#include "main_game/ui/ui_pre_level_popup.h"

namespace Lumora::UI {

using Popups = CanvasController::Popups;
using SpritePtr = std::shared_ptr<engine::Sprite>;

namespace {

// Named objects rather than temporaries, because Look stores their addresses; a null address there
// means the icon colour is left alone.
const engine::Color kGrey = engine::Color::Gray();
const engine::Color kWhite = engine::Color::White();
// Every kind equally likely for a random offer.
constexpr int kBoosterKinds = static_cast<int>(engine::EnumNames<BoosterType>::names.size());

const Data::SpriteAssets* Sprites() {
    return Data::SpriteAssets::Instance();
}

// The registry's sprite of a kind, by column: the button sprite, the big icon or the small icon.
enum class Column { Button, Big, Small };
// Looks the kind up in a small table of pointers to the registry's fields, so only the chosen
// sprite pointer is copied. For SpringShoes and Big it skips the MagicHat row and returns
// boosterIconBigShoes. A kind without a row gives null, so a new BoosterType needs a row here.
SpritePtr BoosterSprite(BoosterType type, Column column) {
    const Data::SpriteAssets* s = Sprites();
    if (!s) return nullptr;
    struct Row {
        BoosterType type;
        const SpritePtr* button;
        const SpritePtr* big;
        const SpritePtr* small;
    };
    const std::array<Row, 3> rows{Row{BoosterType::MagicHat, &s->boosterButtonAuraDefault,
                                      &s->boosterIconBigAura, &s->boosterIconSmallAura},
                                  Row{BoosterType::SpringShoes, &s->boosterButtonShoesDefault,
                                      &s->boosterIconBigShoes, &s->boosterIconSmallShoes},
                                  Row{BoosterType::MetalBoots, &s->boosterButtonBootsDefault,
                                      &s->boosterIconBigBoots, &s->boosterIconSmallBoots}};
    for (const Row& r : rows) {
        if (r.type != type) continue;
        return *(column == Column::Button ? r.button : column == Column::Big ? r.big : r.small);
    }
    return nullptr;
}

// Takes a pointer to member, so the caller names the field and the check for a missing registry
// stays in one place.
SpritePtr Named(SpritePtr Data::SpriteAssets::*field) {
    const Data::SpriteAssets* s = Sprites();
    return s ? s->*field : nullptr;
}

}  // namespace

SpritePtr BoosterButtonSprite(BoosterType type) {
    return BoosterSprite(type, Column::Button);
}

// ---- booster button ----------------------------------------------------------------------------

void UI_BoosterButton::RegisterMethods(engine::MethodTable& m) {
    // Both names end in the same tap handling, so one control must not be bound to both: the
    // second call would undo the first one's selection.
    m.Add("OnButtonSelected", &UI_BoosterButton::OnButtonSelected);
    m.Add("ButtonTapped", &UI_BoosterButton::ButtonTapped);
}

void UI_BoosterButton::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("boosterCharges", boosterCharges);
    r("boosterType", boosterType);
    r("boosterFrame", boosterFrame);
    r("boosterIcon", boosterIcon);
    r("statusIcon", statusIcon);
    r("iconParticles", iconParticles);
}

// Resets all state, so a button can be set up again for another level. The order of the tests
// decides the look: a lock beats everything, and a forced booster shows as selected even with 0
// charges instead of offering more.
void UI_BoosterButton::InitButton(bool active, bool forceSelected, int charges, UI_PreLevelPopup* popup) {
    preLevelPopup = popup;
    isActive = active;
    isForceSelected = forceSelected;
    isSelected = forceSelected;
    remainingCharges = charges;
    if (!isActive)
        ShowDisabledButtonState();
    else if (isForceSelected)
        ShowSelectedState();
    else if (remainingCharges <= 0)
        ShowAddMoreButtonState();
    else
        ShowEnabledButtonState();
}

void UI_BoosterButton::ButtonTapped() {
    // A forced booster cannot be switched off, so its taps are dropped before any other case.
    if (isForceSelected) return;
    if (!isActive) {
        ShowUnlockAtLvlText();
        return;
    }
    if (remainingCharges == 0) {
        OpenBoosterStore();
        return;
    }
    // With 3 charges, the first tap swaps the count for the checkmark and the second brings the 3
    // back. No charge is spent here; only isSelected changes.
    if (isSelected)
        ShowDeselectedState();
    else
        ShowSelectedState();
}

// Paints one state. The status icon and the charge count exclude each other: a null status,
// whether meant by the state or caused by a missing registry, shows the count.
void UI_BoosterButton::Show(const Look& look) {
    if (statusIcon) {
        statusIcon->gameObject()->SetActive(look.status != nullptr);
        if (look.status) statusIcon->sprite = look.status;
    }
    if (boosterCharges) {
        boosterCharges->gameObject()->SetActive(look.status == nullptr);
        boosterCharges->text = std::to_string(remainingCharges);
    }
    // Skipped for the deselected look, which keeps the white that the selected look has set.
    if (boosterIcon && look.iconColour) boosterIcon->color = *look.iconColour;
    if (boosterFrame) boosterFrame->sprite = look.frame;
    if (iconParticles) iconParticles->SetActive(look.particles);
}

void UI_BoosterButton::ShowDisabledButtonState() {
    Show({Named(&Data::SpriteAssets::boosterLock), &kGrey, Named(&Data::SpriteAssets::boosterUnselectedFrame),
          false});
}

void UI_BoosterButton::ShowEnabledButtonState() {
    Show({nullptr, &kWhite, Named(&Data::SpriteAssets::boosterUnselectedFrame), false});
}

void UI_BoosterButton::ShowAddMoreButtonState() {
    Show({Named(&Data::SpriteAssets::boosterAddMore), &kGrey,
          Named(&Data::SpriteAssets::boosterUnselectedFrame), false});
}

void UI_BoosterButton::ShowSelectedState() {
    Show({Named(&Data::SpriteAssets::boosterSelectedCheckmark), &kWhite,
          Named(&Data::SpriteAssets::boosterSelectedFrame), true});
    isSelected = true;
}

// Looks like the enabled state but also clears isSelected, which ShowEnabledButtonState leaves to
// InitButton.
void UI_BoosterButton::ShowDeselectedState() {
    Show({nullptr, nullptr, Named(&Data::SpriteAssets::boosterUnselectedFrame), false});
    isSelected = false;
}

// The button knows nothing of the hint: it raises the level index, and enabled
// UI_BoosterLockedText components show it.
void UI_BoosterButton::ShowUnlockAtLvlText() {
    UI_BoosterButtonLockedAtLevel.Invoke(BoosterService::GetBoosterUnlockLevel(boosterType));
}

void UI_BoosterButton::OpenBoosterStore() {
    if (preLevelPopup) preLevelPopup->RequestBoosterStore();
}

// ---- locked hint -------------------------------------------------------------------------------

void UI_BoosterLockedText::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("unlockText", unlockText);
}

// The event is static and outlives this component, so each enable must be matched by the removal
// in OnDisable; otherwise it would keep calling a hidden or destroyed hint.
void UI_BoosterLockedText::OnEnable() {
    token_ =
        UI_BoosterButton::UI_BoosterButtonLockedAtLevel.Add(this, &UI_BoosterLockedText::ShowBoosterLocked);
}

void UI_BoosterLockedText::OnDisable() {
    UI_BoosterButton::UI_BoosterButtonLockedAtLevel.Remove(token_);
}

void UI_BoosterLockedText::ShowBoosterLocked(int level) {
    // Unlock levels are level indexes; the player reads level numbers ("LEVEL 4" is index 3).
    if (unlockText) unlockText->text = "Unlocks at level " + std::to_string(level + 1);
    auto* anim = GetComponent<engine::Animator>();
    // While the hint shows, a further tap changes the text but starts no second timer. After taps
    // at 0 and 2 seconds it still hides at about 2.5 seconds.
    if (!anim || anim->GetBool(kShowParameter)) return;
    anim->SetBool(kShowParameter, true);
    StartRoutine(HideLater());
}

engine::Routine UI_BoosterLockedText::HideLater() {
    co_await engine::WaitForSeconds{kShowSeconds};
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetBool(kShowParameter, false);
}

// ---- booster offer -----------------------------------------------------------------------------

void UI_BoosterRVOffer::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnGoToShop", &UI_BoosterRVOffer::OnGoToShop);
    m.Add("OnRvAttempted", &UI_BoosterRVOffer::OnRvAttempted);
}

void UI_BoosterRVOffer::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("boosterType", boosterType);
    r("isRandomBooster", isRandomBooster);
    r("boosterIcon", boosterIcon);
    r("boosterDescription", boosterDescription);
    r("boosterName", boosterName);
    r("isStoreRedirect", isStoreRedirect);
}

// A random offer draws a new kind on every showing; a fixed one keeps its kind and its present
// texts and icon.
void UI_BoosterRVOffer::ShowButton() {
    gameObject()->SetActive(true);
    if (isRandomBooster) RandomizeBoosterButton();
}

void UI_BoosterRVOffer::HideButton() {
    gameObject()->SetActive(false);
}

void UI_BoosterRVOffer::RandomizeBoosterButton() {
    // The cast needs the enum values to run from 0 without gaps.
    boosterType = static_cast<BoosterType>(engine::Random::Range(0, kBoosterKinds));
    ApplyVisuals();
}

// Replaces only what it finds: without a configuration entry the old texts stay, and without a
// sprite the old icon stays.
void UI_BoosterRVOffer::ApplyVisuals() {
    const Data::BoostersConfiguration* config = BoosterService::Config();
    const Data::BoosterConfiguration* entry =
        config ? config->GetSpecificBoosterConfigByType(boosterType) : nullptr;
    if (entry) {
        if (boosterDescription) boosterDescription->text = entry->BoosterDescription;
        if (boosterName) boosterName->text = entry->BoosterName;
    }
    if (SpritePtr sprite = BoosterButtonSprite(boosterType); sprite && boosterIcon)
        boosterIcon->sprite = sprite;
}

void UI_BoosterRVOffer::ResolveResult(bool ok) {
    UI_BoosterShopPopup::UI_RVButtonResolved.Invoke();
    // Must come before ShowButton, which may draw another kind. If MagicHat was offered, the
    // charge goes to MagicHat even when the next offer turns out to be MetalBoots.
    if (ok) BoosterService::AddMandatoryBoosterCharges(boosterType, 1);
    ShowButton();
}

// Names the game-ended popup as the one to hold, so that it can return when the shop has closed.
void UI_BoosterRVOffer::OnGoToShop() {
    UI_PopupRelayer::Instance()->HoldAndOpenBoosterShop(Popups::GameEnded);
}

// ---- booster shop ------------------------------------------------------------------------------

void UI_BoosterShopPopup::RegisterMethods(engine::MethodTable& m) {
    UI_Popup::RegisterMethods(m);
    m.Add("OnBackButton", &UI_BoosterShopPopup::OnBackButton);
}

void UI_BoosterShopPopup::Reflect(engine::Reflector& r) {
    UI_Popup::Reflect(r);
    r("scrollRect", scrollRect);
    r("uiMenu", uiMenu);
}

void UI_BoosterShopPopup::OnEnable() {
    UI_Popup::OnEnable();
    if (uiMenu) uiMenu->ShopPopupOpen();
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
}

void UI_BoosterShopPopup::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    ClearAnimationCount();
}

bool UI_BoosterShopPopup::IsNoInternetActive() {
    // Only active objects are found.
    return engine::GameObject::FindWithTag(kNoInternetTag) != nullptr;
}

// The event goes out on every press, also when the no-internet cover keeps the shop open, so
// listeners must not take it as proof that the shop is gone.
void UI_BoosterShopPopup::OnBackButton() {
    UI_BoosterShopPopupClosed.Invoke();
    if (!IsNoInternetActive()) ClosePopup();
}

bool UI_BoosterShopPopup::HandleBackPressed() {
    // The key is taken and the shop stays open while the no-internet cover shows.
    return IsNoInternetActive();
}

// The held popup is asked for only after the close animation, so it does not open over a shop that
// is still leaving.
void UI_BoosterShopPopup::CloseAnimationComplete() {
    UI_Popup::CloseAnimationComplete();
    UI_PopupRelayer::Instance()->OpenOnHoldPopup();
}

// ---- try button --------------------------------------------------------------------------------

void UI_BoosterTryButton::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnRvAttempted", &UI_BoosterTryButton::OnRvAttempted);
}

void UI_BoosterTryButton::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("boosterType", boosterType);
}

// Listens only while enabled, so the event reaches just the try buttons that are showing.
void UI_BoosterTryButton::OnEnable() {
    token_ = UI_BoosterShopPopup::UI_RVButtonResolved.Add(this, &UI_BoosterTryButton::CheckRVState);
    CheckRVState();
}

void UI_BoosterTryButton::OnDisable() {
    UI_BoosterShopPopup::UI_RVButtonResolved.Remove(token_);
}

void UI_BoosterTryButton::CheckRVState() {
    gameObject()->SetActive(true);
}

// The kind stays fixed here, unlike in a random offer, so the charge goes to the booster this
// button was set up with.
void UI_BoosterTryButton::ResolveResult(bool ok) {
    if (ok) BoosterService::AddMandatoryBoosterCharges(boosterType, 1);
    gameObject()->SetActive(true);
}

// ---- booster unlocked --------------------------------------------------------------------------

void UI_BoosterUnlocked::RegisterMethods(engine::MethodTable& m) {
    UI_Popup::RegisterMethods(m);
    m.Add("OnBackSelected", &UI_BoosterUnlocked::OnBackSelected);
    m.Add("OnTryItNowSelected", &UI_BoosterUnlocked::OnTryItNowSelected);
}

void UI_BoosterUnlocked::Reflect(engine::Reflector& r) {
    UI_Popup::Reflect(r);
    r("boosterNameText", boosterNameText);
    r("boosterDescription", boosterDescription);
    r("boosterImage", boosterImage);
    r("boosterSmallIcon", boosterSmallIcon);
    r("tryItNowButton", tryItNowButton);
    r("backHomeButton", backHomeButton);
    r("boosterType", boosterType);
    r("_action", _action);
}

// Both button handlers switch interaction off before closing, so without this a popup shown again
// would come up with dead buttons.
void UI_BoosterUnlocked::OnEnable() {
    UI_Popup::OnEnable();
    ToggleInteraction(true);
}

void UI_BoosterUnlocked::ToggleInteraction(bool b) {
    if (tryItNowButton) tryItNowButton->SetInteractable(b);
    if (backHomeButton) backHomeButton->SetInteractable(b);
}

SpritePtr UI_BoosterUnlocked::GetSpriteByType(BoosterType type) {
    return BoosterSprite(type, Column::Big);
}

SpritePtr UI_BoosterUnlocked::GetSmallSpriteByType(BoosterType type) {
    return BoosterSprite(type, Column::Small);
}

// Call this before the popup can close: the stored type is the one CloseAnimationComplete grants
// charges for, and it is MagicHat by default. A missing sprite clears the image here instead of
// keeping the old one.
void UI_BoosterUnlocked::InitBoosterUnlockedPopup(BoosterType type) {
    boosterType = type;
    if (boosterNameText) boosterNameText->text = BoosterService::GetBoosterNameByType(type);
    if (boosterImage) boosterImage->sprite = GetSpriteByType(type);
    if (boosterSmallIcon) boosterSmallIcon->sprite = GetSmallSpriteByType(type);
    if (boosterDescription) boosterDescription->text = BoosterService::GetBoosterDescriptionByType(type);
}

void UI_BoosterUnlocked::OnBackSelected() {
    // Locks both buttons first, so a second tap during the close animation can neither change the
    // action nor close the popup again.
    ToggleInteraction(false);
    _action = EndCloseAction::Home;
    ClosePopup();
}

void UI_BoosterUnlocked::OnTryItNowSelected() {
    ToggleInteraction(false);
    _action = EndCloseAction::TryItNow;
    ClosePopup();
}

void UI_BoosterUnlocked::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    ClearAnimationCount();
}

void UI_BoosterUnlocked::CloseAnimationComplete() {
    UI_Popup::CloseAnimationComplete();
    // Runs before the next popup opens, so that it cannot stop tweens which that popup starts.
    engine::tween::KillAll();
    // Granted before the pre-level popup opens, so whatever that popup reads on opening already
    // includes the new charges.
    BoosterService::GrantUnlockCharges(boosterType);
    CanvasController::Open(Popups::PreLevelPopup);
}

// ---- shop holder -------------------------------------------------------------------------------

void ShopHolder::RegisterMethods(engine::MethodTable& m) {
    m.Add("OpenBoosterShop", &ShopHolder::OpenBoosterShop);
    m.Add("OpenBoosterShopWithPopupOnHold", &ShopHolder::OpenBoosterShopWithPopupOnHold);
}

void ShopHolder::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("boosterShopButton", boosterShopButton);
}

// Only ever switches the button on. While boosters are off it keeps the state it had, so it has to
// start out inactive to stay hidden.
void ShopHolder::OnEnable() {
    if (BoosterService::AreBoostersActive() && boosterShopButton) boosterShopButton->SetActive(true);
}

void ShopHolder::OpenBoosterShop() {
    // Drops a popup held from an earlier visit; otherwise closing the shop could bring it up
    // although the shop was opened on its own this time.
    UI_PopupRelayer::Instance()->RemovePreviousHeldPopup();
    CanvasController::Open(Popups::BoosterShop);
}

// The counterpart of OpenBoosterShop for the game-ended popup, which is held so that it can come
// back after the shop.
void ShopHolder::OpenBoosterShopWithPopupOnHold() {
    UI_PopupRelayer::Instance()->HoldAndOpenBoosterShop(Popups::GameEnded);
}

// ---- game-start popup --------------------------------------------------------------------------

void UI_GameStarted::Reflect(engine::Reflector& r) {
    UI_Popup::Reflect(r);
    r("levelNumberText", levelNumberText);
    r("completionText", completionText);
    r("completionPercentage", completionPercentage);
    r("completionStars", completionStars);
    r("progressDisplay", progressDisplay);
    r("boosterMagicHat", boosterMagicHat);
    r("boosterSpringShoes", boosterSpringShoes);
    r("boosterMetalBoots", boosterMetalBoots);
    r("getMoreButton", getMoreButton);
    r("startButton", startButton);
}

// Subscribed from Awake until destruction, not per enable, so the subscription also lasts while
// the popup is hidden.
void UI_GameStarted::Awake() {
    UI_Popup::Awake();
    token_ = UI_BoosterButton::UI_BoosterButtonSelected.Add(this, &UI_GameStarted::On_UI_ButtonSelected);
}

// Can be called more than once: the token is emptied after removal, so an early call and the later
// one from OnDestroy do not remove twice.
void UI_GameStarted::Destroy() {
    if (!token_) return;
    UI_BoosterButton::UI_BoosterButtonSelected.Remove(token_);
    token_ = {};
}

void UI_GameStarted::OnDestroy() {
    Destroy();
}

}  // namespace Lumora::UI
