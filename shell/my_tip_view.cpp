#include "shell/my_tip_view.h"

#include "shell/kept_instance.h"
#include "shell/main_all.h"

namespace shell {

// ---- toast -------------------------------------------------------------------------------------

void MyTipView::Awake() {
    ClaimInstance(instance, this);
}

void MyTipView::OnDestroy() {
    ReleaseInstance(instance, this);
}

void MyTipView::Start() {
    gameObject()->SetActive(false);
}

void MyTipView::ShowTips(const std::string& text) {
    MyTipView* tip = instance.Get();
    if (!tip) {
        engine::Log::Warning("Toast not shown (no toast in the scene): " + text);
        return;
    }
    engine::GameObject* go = tip->gameObject();
    go->SetActive(true);
    go->transform()->SetAsLastSibling();
    if (engine::Text* label = tip->lblText.Get()) label->text = text;
    tip->StartRoutine(tip->HideLater());
}

engine::Routine MyTipView::HideLater() {
    // Real time: toasts also come up over popups that froze the game (time scale 0), such as a
    // revive offer without a video, and must still go away.
    co_await engine::WaitForSecondsRealtime{kSeconds};
    // Deactivating also ends every other hide still waiting, so a second toast ends with this one.
    gameObject()->SetActive(false);
}

// ---- rate dialog -------------------------------------------------------------------------------

void MyRate::Awake() {
    if (!instance) instance = engine::FindFirstObjectOfType<MyRate>();
    ClaimInstance(instance, this);
}

void MyRate::OnDestroy() {
    ReleaseInstance(instance, this);
}

void MyRate::Start() {
    gameObject()->SetActive(false);
}

void MyRate::Show() {
    gameObject()->SetActive(true);
    gameObject()->transform()->SetAsLastSibling();
}

void MyRate::CloseRate() {
    gameObject()->SetActive(false);
}

void MyRate::Rate() {
    MainAll::Rating2();
    CloseRate();
}

bool MyRate::isOpen() const {
    return gameObject()->activeSelf();
}

}  // namespace shell
