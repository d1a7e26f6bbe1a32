// The game's canvas: one panel shown at a time and at most one popup over it, switched by name
// through the canvas controller. Popups share a base that plays their open and close animations
// and counts the running ones (a full-screen blocker stops input while any runs).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/render/camera.h"
#include "engine/ui/graphic.h"
#include "main_game/flow/singletons.h"

namespace Lumora {

// The derived controller passes itself as TController and supplies static PanelName and PopupName,
// which turn enum values into object names. TPanels and TPopups must be different types, because
// the overloads of Open and Name are told apart by them alone.
template <class TController, class TPanels, class TPopups>
class CanvasControllerBase : public Singletons::SingletonCreate<TController> {
    using Single = Singletons::SingletonCreate<TController>;

  public:
    // Entries are found by object name, so renaming an object in the scene breaks its link to the
    // enum. Null entries are skipped.
    std::vector<engine::Ref<engine::GameObject>> panels;
    std::vector<engine::Ref<engine::GameObject>> popups;
    engine::Ref<engine::GameObject> alert;
    engine::Ref<engine::GameObject> loading;
    // Active exactly while the animation count is above zero, as set by SetAnimationCount.
    engine::Ref<engine::GameObject> interactionBlocker;
    // May be left unset; NarrowAspectLayout then fills it with the main camera on first use.
    engine::Ref<engine::Camera> CanvasCamera;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> narrowViewScaler;

    void Reflect(engine::Reflector& r) override {
        engine::Component::Reflect(r);
        r("panels", panels);
        r("popups", popups);
        r("alert", alert);
        r("loading", loading);
        r("interactionBlocker", interactionBlocker);
        r("CanvasCamera", CanvasCamera);
        r("canvas", canvas);
        r("narrowViewScaler", narrowViewScaler);
    }

    static void Open(TPanels panel) {
        Single::Instance()->OpenIn(Single::Instance()->panels, Name(panel), true);
    }
    static void Open(TPopups popup) {
        Single::Instance()->OpenIn(Single::Instance()->popups, Name(popup), false);
    }

    void CloseAllPanels() { CloseAll(panels); }
    void CloseAllPopups() { CloseAll(popups); }
    // Switches the popup off at once, without its close animation. An unknown name is ignored
    // here, whereas Open logs it.
    void ClosePopup(TPopups popup) {
        if (engine::GameObject* go = Find(popups, Name(popup)); go && go->activeSelf()) go->SetActive(false);
    }

    // The component T of the first panel (popup) object that carries one; null when none does,
    // or when the scene has no canvas controller (none is made for the question).
    template <class T>
    static T* GetPanel() {
        TController* c = Single::Existing();
        return c ? FirstWith<T>(c->panels) : nullptr;
    }
    template <class T>
    static T* GetPopup() {
        TController* c = Single::Existing();
        return c ? FirstWith<T>(c->popups) : nullptr;
    }

    static int AnimationCount() { return _animationCount; }
    // Takes the new total, not a change. With two animations running, going from 2 to 1 keeps the
    // blocker up and going to 0 hides it; -1 is logged and stored as 0. The count is kept even
    // when no controller exists.
    static void SetAnimationCount(int v) {
        if (v < 0) engine::Log::Error("Negative animationCount!");
        _animationCount = std::max(0, v);
        if (TController* c = Single::Existing()) {
            if (c->interactionBlocker) c->interactionBlocker->SetActive(_animationCount > 0);
        }
    }
    static int LoadingCount() { return _loadingCount; }
    // Follows the same rule as the animation count, but switches the loading object.
    static void SetLoadingCount(int v) {
        if (v < 0) engine::Log::Error("Negative loadingCount!");
        _loadingCount = std::max(0, v);
        if (TController* c = Single::Existing()) {
            if (c->loading) c->loading->SetActive(_loadingCount > 0);
        }
    }
    static bool HasOpenPopups() {
        // A running animation counts as an open popup, so callers also get true during the moments
        // when one is opening or closing.
        if (AnimationCount() > 0) return true;
        TController* c = Single::Existing();
        if (!c) return false;
        for (const auto& p : c->popups) {
            if (p && p->activeInHierarchy()) return true;
        }
        return false;
    }
    static bool NarrowAspectLayout() {
        TController* c = Single::Existing();
        if (!c) return false;
        if (!c->CanvasCamera) c->CanvasCamera = engine::Camera::main();
        // An aspect of 0.5 is narrow, while 0.5625 is not. Without any camera the answer is false.
        return c->CanvasCamera && c->CanvasCamera->aspect() < 0.54f;
    }

  protected:
    void Awake() override {
        Single::Awake();
        // A controller that did not become the singleton instance stops here, so it cannot reset
        // the counts the real one is using.
        if (Single::instance.Get() != static_cast<TController*>(this)) return;
        CloseAllPopups();
        if (alert) alert->SetActive(false);
        // Must follow CloseAllPopups, because a popup that is switched off gives its holds back
        // through this same count. The reset is needed since the static counts outlive a
        // controller.
        SetAnimationCount(0);
        SetLoadingCount(0);
    }

  private:
    static std::string Name(TPanels p) { return TController::PanelName(p); }
    static std::string Name(TPopups p) { return TController::PopupName(p); }

    static engine::GameObject* Find(const std::vector<engine::Ref<engine::GameObject>>& list,
                                    const std::string& name) {
        for (const auto& go : list) {
            // Letter case is ignored for ASCII, so "quit" matches "Quit". With duplicate names the
            // first in the list wins.
            if (go && engine::text::ToLowerAscii(go->name()) == engine::text::ToLowerAscii(name))
                return go.Get();
        }
        return nullptr;
    }
    static void CloseAll(const std::vector<engine::Ref<engine::GameObject>>& list) {
        for (const auto& go : list) {
            if (go && go->activeSelf()) go->SetActive(false);
        }
    }
    // Closes the whole list before switching the target on, which keeps at most one entry of that
    // list active. Panels and popups are separate lists, so opening a panel leaves popups as they
    // are.
    void OpenIn(const std::vector<engine::Ref<engine::GameObject>>& list, const std::string& name,
                bool panel) {
        engine::GameObject* target = Find(list, name);
        // Read before CloseAll, which would switch the target off and hide the fact that it was
        // open.
        const bool wasOpen = target && target->activeSelf();
        CloseAll(list);
        // By now the list is already closed, so an unknown name leaves nothing from it showing.
        if (!target) {
            engine::Log::Error((panel ? "No panel with name: " : "No Popup with name: ") + name, this);
            return;
        }
        if (wasOpen)
            engine::Log::Error((panel ? "Panel already opened! " : "Popup already opened! ") + name, this);
        // A target that was already open has just been switched off, so this enables it afresh and
        // a popup plays its open animation again.
        target->SetActive(true);
    }
    template <class T>
    static T* FirstWith(const std::vector<engine::Ref<engine::GameObject>>& list) {
        // List order decides when several objects carry a T; inactive objects are considered too.
        for (const auto& go : list) {
            if (T* t = go ? go->GetComponent<T>() : nullptr) return t;
        }
        return nullptr;
    }

    // Shared by all code using this instantiation of the template, not stored per object. Kept at
    // zero or above by the setter.
    static inline int _animationCount = 0;
    static inline int _loadingCount = 0;
};

class CanvasController;
// The values are indexes into the table in PanelName, so both must change together.
enum class CanvasPanels { Menu = 0, Game = 1, Skins = 2, Levels = 3 };
enum class CanvasPopups {
    Settings = 0,
    ReviveOffer = 1,
    GameEnded = 2,
    Level10Info = 3,
    Quit = 4,
    RateUs = 5,
    Pause = 6,
    PreLevelPopup = 7,
    BoosterUnlocked = 8,
    BoosterShop = 9,
};

class CanvasController : public CanvasControllerBase<CanvasController, CanvasPanels, CanvasPopups> {
    ENGINE_COMPONENT(CanvasController, "Lumora.CanvasController")

  public:
    using Panels = CanvasPanels;
    using Popups = CanvasPopups;

    engine::Ref<engine::GameObject> loadingView;

    void Reflect(engine::Reflector& r) override;
    static std::string PanelName(Panels p);
    static std::string PopupName(Popups p);
};

namespace UI {

// Base of every popup: its open and close animations ("PopupSlideOpen", "PopupSlideClosed") call
// OpenAnimationComplete and CloseAnimationComplete when they end.
class UI_Popup : public engine::Component {
    ENGINE_COMPONENT(UI_Popup, "Lumora.UI.UI_Popup")

  public:
    engine::Ref<engine::Animator> anim;
    // Set by ClosePopup and run at most once, by CloseAnimationComplete; empty when nobody waits
    // for the closing.
    std::function<void()> onAnimationComplete;

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

    // Passes an empty callback to the virtual overload, so derived popups need to override only
    // that one. A class that does so hides this short form unless it adds a using-declaration.
    void ClosePopup() { ClosePopup(nullptr); }
    virtual void ClosePopup(std::function<void()> onComplete);
    virtual void OpenAnimationComplete();
    virtual void CloseAnimationComplete();
    // Return true when the popup has dealt with Escape itself; false lets Update close it.
    virtual bool HandleBackPressed() { return false; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Sets the animation count back to 0 (the popups that clear leftovers when opened).
    static void ClearAnimationCount();

  private:
    // Raises held_ and the shared count together, so that OnDisable knows how many holds this
    // popup still owes.
    void Hold();
    void Release();
    // The animations this popup counts now; a popup switched off mid-animation gives them back.
    int held_ = 0;
};

// "Lvl: " and the current level's number.
class LevelNoTxt : public engine::Component {
    ENGINE_COMPONENT(LevelNoTxt, "Lumora.LevelNoTxt")

  public:
    engine::Ref<engine::Text> _lvlTxt;
    void Reflect(engine::Reflector& r) override;

  protected:
    void OnEnable() override;
};

// Places its object at one of two anchored positions.
class UI_PositionSwitch : public engine::Component {
    ENGINE_COMPONENT(UI_PositionSwitch, "Lumora.UI.UI_PositionSwitch")

  public:
    engine::Vec2 posA, posB;
    void Reflect(engine::Reflector& r) override;
    void Toggle(bool t);
};

}  // namespace UI
}  // namespace Lumora
