/*
 * Lets a tester change the running game and read its state. DebugMenu ties input fields and
 * toggles straight to members of the player record, and each accepted edit queues a save. The
 * switch buttons change a value in Flip and describe it in Caption, which Refresh copies to the
 * label. The rest are small buttons and read-outs, and StringInList, which fills a list of names
 * from a registered provider.
 */
#include "main_game/flow/debug_tools.h"

#include "main_game/data/booster_service.h"
#include "main_game/data/player_data.h"
#include "main_game/flow/ab_test_config.h"
#include "main_game/flow/action_runner.h"
#include "main_game/flow/game_manager.h"
#include "main_game/level/game_level.h"
#include "main_game/level/win_condition.h"
#include "main_game/ui/skins.h"
#include "main_game/ui/ui_levels.h"

namespace Lumora {

namespace {

const char* BoolText(bool v) {
    return v ? "True" : "False";
}

// Drops every listener of the field, then writes each parsed number into the record; a text that
// is no number leaves the record's value as it was.
void BindFloat(engine::InputField* field, float Data::PlayerData::*member) {
    if (!field) return;
    // DebugMenu binds again on each enable, so without a fresh event the listeners would pile up
    // and one edit would be handled several times.
    field->onValueChanged = engine::SceneEvent<std::string>();
    // The lambda captures a pointer to member, not the record's address, so each edit asks
    // PlayerData() again and writes to the record it returns then.
    field->onValueChanged.AddListener([member](std::string text) {
        float v = 0;
        if (!engine::text::TryParseFloat(text, v)) return;
        auto& record = Data::GameDataBase::PlayerData();
        record.*member = v;
        record.QueueSaveData();
    });
    // Set without notify, because showing the stored number must not count as an edit and queue a
    // save.
    field->SetTextWithoutNotify(engine::text::ToString(Data::GameDataBase::PlayerData().*member));
}

void BindBool(engine::Toggle* toggle, bool Data::PlayerData::*member) {
    if (!toggle) return;
    toggle->onValueChanged = engine::SceneEvent<bool>();
    toggle->onValueChanged.AddListener([member](bool on) {
        auto& record = Data::GameDataBase::PlayerData();
        record.*member = on;
        record.QueueSaveData();
    });
    toggle->SetIsOnWithoutNotify(Data::GameDataBase::PlayerData().*member);
}

engine::Text* FirstText(engine::Component* c) {
    return c->GetComponentInChildren<engine::Text>(true);
}

}  // namespace

// ---- DebugMenu ----------------------------------------------------------------------------------

void DebugMenu::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("toggleDebug", toggleDebug);
    r("orthoMin", orthoMin);
    r("orthoMax", orthoMax);
    r("orthoZoomSpeed", orthoZoomSpeed);
    r("orthoZoomChangeSpeed", orthoZoomChangeSpeed);
    r("followDampeningX", followDampeningX);
    r("followDampeningY", followDampeningY);
    r("toggleAutoZoomToFit", toggleAutoZoomToFit);
    r("linearJumping", linearJumping);
    r("playerCenterJumping", playerCenterJumping);
    r("jumpThroughWalls", jumpThroughWalls);
    r("gos", gos);
}

void DebugMenu::RegisterMethods(engine::MethodTable& m) {
    m.Add("ToggleGos", &DebugMenu::ToggleGos);
    m.Add("LoadNextLevel", &DebugMenu::LoadNextLevel);
}

// Binding again on each enable also brings the controls up to date with the record. The return for
// a missing first object comes after the binding, so a menu with an empty gos can still edit
// values.
void DebugMenu::OnEnable() {
    using P = Data::PlayerData;
    BindFloat(orthoMin.Get(), &P::game_OrthographicMin);
    BindFloat(orthoMax.Get(), &P::game_OrthographicMax);
    BindFloat(orthoZoomSpeed.Get(), &P::game_OrthographicZoomSpeed);
    BindFloat(orthoZoomChangeSpeed.Get(), &P::game_OrthographicZoomChangeDirectionSpeed);
    BindFloat(followDampeningX.Get(), &P::game_DampeningX);
    BindFloat(followDampeningY.Get(), &P::game_DampeningY);
    BindBool(toggleAutoZoomToFit.Get(), &P::autoZoomToShow);
    BindBool(linearJumping.Get(), &P::useStraightJumping);
    BindBool(playerCenterJumping.Get(), &P::usePlayerCenterJumping);
    BindBool(jumpThroughWalls.Get(), &P::useJumpThroughWalls);
    if (toggleDebug) {
        toggleDebug->onClick = engine::SceneEvent<>();
        toggleDebug->onClick.AddListener(this, &DebugMenu::ToggleGos);
    }
    if (gos.empty() || !gos[0]) return;
    // ToggleGos inverts the first object's state, so switching it on here makes the call hide the
    // whole group, whatever state each object was in.
    gos[0]->SetActive(true);
    ToggleGos();
}

void DebugMenu::ToggleGos() {
    if (gos.empty() || !gos[0]) return;
    // The first object decides for the group: if it is on and the second is off, both end up off.
    bool show = !gos[0]->activeSelf();
    for (auto& go : gos)
        if (go) go->SetActive(show);
}

void DebugMenu::LoadNextLevel() {
    Game::WinConditionChecker::LoadNextLevel();
}

// ---- switch buttons -----------------------------------------------------------------------------

void DebugSwitchButton::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("text", text);
}

void DebugSwitchButton::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener(this, [this] { Clicked(); });
    text = FirstText(this);
    Refresh();
}

// Caption is read only when this runs, so a value changed elsewhere does not show on the label
// until the next Refresh.
void DebugSwitchButton::Refresh() {
    if (text) text->text = Caption();
}

void DebugToggleBoosters::Flip() {
    Game::BoosterABTestConfig::AreBoostersActive = !Game::BoosterABTestConfig::AreBoostersActive;
}
std::string DebugToggleBoosters::Caption() const {
    return std::string("Boosters: ") + BoolText(Game::BoosterABTestConfig::AreBoostersActive);
}

void DebugToggleNativeCampaign::Flip() {
    Game::NativeCampaignConfig::isOn = !Game::NativeCampaignConfig::isOn;
}
std::string DebugToggleNativeCampaign::Caption() const {
    return std::string("Native campaign: ") + BoolText(Game::NativeCampaignConfig::isOn);
}

void DebugToggleSkinLock::Flip() {
    DiduzAdarez::Skins::SkinUnlockToggle::IsOn = !DiduzAdarez::Skins::SkinUnlockToggle::IsOn;
}
std::string DebugToggleSkinLock::Caption() const {
    return std::string("Skin Unlock: ") + BoolText(DiduzAdarez::Skins::SkinUnlockToggle::IsOn);
}

void DebugToggleLevelsMode::RegisterMethods(engine::MethodTable& m) {
    m.Add("ToggleLevelsMode", &DebugToggleLevelsMode::ToggleLevelsMode);
}

// Two flips from Levels_Default bring that mode back, yet shouldOverrideLevelsMode remains true,
// so the override holds for either mode.
void DebugToggleLevelsMode::Flip() {
    shouldOverrideLevelsMode = true;
    overrideLevelsMode = overrideLevelsMode == LevelsMode::Levels_Default ? LevelsMode::Levels_New
                                                                          : LevelsMode::Levels_Default;
}

std::string DebugToggleLevelsMode::Caption() const {
    return std::string("Levels: ") +
           (overrideLevelsMode == LevelsMode::Levels_Default ? "Levels_Default" : "Levels_New");
}

// Flip comes first because Caption reads the mode it changes, and the levels are refreshed only
// once the new mode is in place. Without an existing manager that last step is skipped.
void DebugToggleLevelsMode::ToggleLevelsMode() {
    Flip();
    Refresh();
    if (auto* manager = Data::LumeqGameManager::Existing()) manager->RefreshAllLevels();
}

// ---- other buttons and read-outs ----------------------------------------------------------------

void DebugAddBoosters::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("text", text);
}

void DebugAddBoosters::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener(this, &DebugAddBoosters::AddBoosters);
}

// Asks for 10 charges of each listed type; a new booster type has to be added to this list by
// hand.
void DebugAddBoosters::AddBoosters() {
    for (BoosterType type : {BoosterType::MagicHat, BoosterType::MetalBoots, BoosterType::SpringShoes})
        BoosterService::AddRegularBoosterCharges(type, 10);
}

void DebugTimeScale::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("text", text);
}

void DebugTimeScale::Start() {
    text = GetComponent<engine::Text>();
}

void DebugTimeScale::Update() {
    if (text) text->text = engine::text::ToString(engine::Time::timeScale());
}

void DebugUnlockAllLevels::RegisterMethods(engine::MethodTable& m) {
    m.Add("UnlockAllLevels", &DebugUnlockAllLevels::UnlockAllLevels);
}

void DebugUnlockAllLevels::UnlockAllLevels() {
    Data::GameDataBase::PlayerData().UnlockAllLevels();
    // The update is forced only on a levels screen that is active now; otherwise just the player
    // record changes.
    auto* levels = engine::FindFirstObjectOfType<UI::UI_Levels>();
    if (levels && levels->isActiveAndEnabled()) levels->forceUpdate = true;
}

void LevelIdDisplay::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("uiText", uiText);
}

// The uid is written only on enable, so a level change while this stays enabled leaves the old one
// showing.
void LevelIdDisplay::OnEnable() {
    if (!uiText || !uiText->gameObject()->activeInHierarchy()) return;
    if (Game::GameLevel* level = Data::LumeqGameManager::CurrentLevel()) uiText->text = level->uid;
}

void HideDebugOnProd::Awake() {
    if (!engine::Application::isDebugBuild()) gameObject()->SetActive(false);
}

void VersionText::Start() {
    auto* t = GetComponent<engine::Text>();
    if (!t) return;
    // Version 1.2 with build number 34 reads "v 1.2 b34"; without buildData it stays "v 1.2".
    t->text = "v " + engine::Application::version();
    if (buildData) t->text += " b" + std::to_string(buildData->buildNumber);
}

// ---- editor helpers -----------------------------------------------------------------------------

void EditorActions::DelayedEditorDestroy(engine::GameObject* go) {
    if (go) engine::Destroy(go);
}

void EditorActions::DelayedEditorAction(const std::function<void()>& action) {
    if (action) action();
}

StringInList::StringInList() {
    for (const char* t : GameStats::GetTypes()) List.emplace_back(t);
}

// The key joins type and method with a dot, so "A" and "Names" look up "A.Names". An unregistered
// key logs an error and leaves List unfilled; a registered provider runs once, here.
StringInList::StringInList(const std::string& type, const std::string& method) {
    auto it = Providers().find(type + "." + method);
    if (it == Providers().end()) {
        engine::Log::Error("StringInList: no static method " + method + " on type " + type);
        return;
    }
    List = it->second();
}

// A second registration under the same key replaces the first.
void StringInList::RegisterProvider(const std::string& type, const std::string& method, Provider provider) {
    Providers()[type + "." + method] = std::move(provider);
}

std::map<std::string, StringInList::Provider>& StringInList::Providers() {
    // A function-local static is built on first use, so providers can register during the static
    // initialisation of other source files.
    static std::map<std::string, Provider> providers;
    return providers;
}

}  // namespace Lumora
