/*
 * Tests the debug widgets: a menu that edits the shared record, buttons that flip static switches
 * or add charges, text read-outs, objects hidden in release builds, and a list helper. Input goes
 * through the widgets' own events, so the listeners are tested along with their effect. Read-outs
 * are checked after a frame has run, the button captions straight after the click.
 */
#include "main_game/flow/debug_tools.h"

#include "main_game/flow/ab_test_config.h"
#include "tests/main_game/lumora_fixture.h"

namespace {

using namespace Lumora;

class DebugToolsTest : public lumora_testing::LumoraTest {
  protected:
    void SetUp() override {
        LumoraTest::SetUp();
        // The second flag marks a debug build; the release test below varies it alone.
        engine::Application::SetFlags(false, true, true);
    }
    void TearDown() override {
        // The flags are static and would otherwise reach the tests that follow.
        engine::Application::SetFlags(false, false, true);
        LumoraTest::TearDown();
    }
    template <class T>
    T* Widget(const char* name) {
        auto* go = engine::GameObject::Create(name);
        return go->AddComponent<T>();
    }
};

TEST_F(DebugToolsTest, MenuListenersAreReplacedNotDoubledAndBadNumbersKeepTheValue) {
    auto* field = Widget<engine::InputField>("orthoMin");
    auto* toggle = Widget<engine::Toggle>("linear");
    int stale = 0;
    // Stands for a listener that was there before the menu; opening the menu must remove it, so
    // the counter stays at 0.
    field->onValueChanged.AddListener([&](std::string) { ++stale; });
    auto* menuGo = engine::GameObject::Create("DebugMenu");
    // The object stays inactive while its fields are filled in, so the menu first opens with its
    // widgets assigned.
    menuGo->SetActive(false);
    auto* menu = menuGo->AddComponent<DebugMenu>();
    menu->orthoMin = field;
    menu->linearJumping = toggle;
    auto* w1 = engine::GameObject::Create("w1");
    auto* w2 = engine::GameObject::Create("w2");
    menu->gos = {w1, w2};
    menu->toggleDebug = Widget<engine::Button>("toggle");

    // Together with the activation after the loop the menu opens three times. If listeners piled
    // up, the field would have 1 + 3 = 4 of them and the toggle 3.
    for (int open = 0; open < 2; ++open) {
        menuGo->SetActive(true);
        menuGo->SetActive(false);
    }
    menuGo->SetActive(true);
    EXPECT_EQ(field->onValueChanged.ListenerCount(), 1u);
    EXPECT_EQ(toggle->onValueChanged.ListenerCount(), 1u);
    EXPECT_EQ(menu->toggleDebug->onClick.ListenerCount(), 1u);
    EXPECT_EQ(field->text(), "25");  // the record's value, as plain float text

    field->SetText("7.5");
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(Record().game_OrthographicMin, 7.5f);
    // Text that is no number leaves the 7.5 from the step before.
    field->SetText("seven");
    EXPECT_EQ(Record().game_OrthographicMin, 7.5f);
    // Setting the opposite of the record's value means the record has to change for the check to
    // hold.
    toggle->SetIsOn(!Record().useStraightJumping);
    EXPECT_EQ(Record().useStraightJumping, toggle->isOn());

    // Widgets start hidden; the debug button shows and hides them all.
    EXPECT_FALSE(w1->activeSelf());
    EXPECT_FALSE(w2->activeSelf());
    menu->toggleDebug->onClick.Invoke();
    EXPECT_TRUE(w1->activeSelf());
    EXPECT_TRUE(w2->activeSelf());
}

TEST_F(DebugToolsTest, SwitchButtonsFlipForTheRunAndShowTheirCaption) {
    auto* button = Widget<engine::Button>("Boosters");
    auto* label = engine::GameObject::Create("Label");
    // The label has to be a child before the component is added, since the caption is expected
    // right after that.
    label->transform()->SetParent(button->transform(), false);
    auto* text = label->AddComponent<engine::Text>();
    auto* boosters = button->gameObject()->AddComponent<DebugToggleBoosters>();
    EXPECT_EQ(text->text, "Boosters: False");
    // An odd number of clicks, so the switch goes from False to True, False and True again.
    for (int i = 0; i < 3; ++i) button->onClick.Invoke();
    EXPECT_TRUE(Game::BoosterABTestConfig::AreBoostersActive);
    EXPECT_EQ(boosters->text->text, "Boosters: True");

    auto* native = Widget<engine::Button>("Native");
    // Here the text sits on the button's own object and not on a child; both places must work.
    auto* nativeText = native->gameObject()->AddComponent<engine::Text>();
    native->gameObject()->AddComponent<DebugToggleNativeCampaign>();
    native->onClick.Invoke();
    EXPECT_FALSE(Game::NativeCampaignConfig::isOn);
    EXPECT_EQ(nativeText->text, "Native campaign: False");
}

TEST_F(DebugToolsTest, AddBoostersGivesChargesOnlyToBoostersWithAnEntry) {
    // This charge gives SpringShoes its entry. The click adds 10 regular charges, and the total is
    // 10 + 1 = 11; MagicHat has no entry and stays at 0.
    Record().AddMandatoryBoosterCharges(BoosterType::SpringShoes, 1);
    auto* button = Widget<engine::Button>("Add");
    button->gameObject()->AddComponent<DebugAddBoosters>();
    button->onClick.Invoke();
    EXPECT_EQ(Record().GetRegularBoosterAmmount(BoosterType::SpringShoes), 10);
    EXPECT_EQ(Record().GetTotalBoosterAmmount(BoosterType::SpringShoes), 11);
    EXPECT_EQ(Record().GetTotalBoosterAmmount(BoosterType::MagicHat), 0);
}

TEST_F(DebugToolsTest, ReadOutsShowTimeScaleAndVersion) {
    auto* ts = engine::GameObject::Create("ts");
    auto* tsText = ts->AddComponent<engine::Text>();
    ts->AddComponent<DebugTimeScale>();
    engine::Time::SetTimeScale(0.5f);
    Frames(1);
    EXPECT_EQ(tsText->text, "0.5");
    // The time scale is static too, so it goes back to 1 before the version checks run their
    // frames.
    engine::Time::SetTimeScale(1);

    struct Case {
        std::shared_ptr<const BuildData> data;
        std::string suffix;
    };
    auto data = std::make_shared<BuildData>();
    data->buildNumber = 42;
    for (const Case& c : {Case{nullptr, ""}, Case{data, " b42"}}) {
        auto* go = engine::GameObject::Create("Version");
        auto* t = go->AddComponent<engine::Text>();
        // buildData arrives after the component is added, so the text with " b42" can be put
        // together only later, by the end of the frame. Null data leaves the suffix out.
        go->AddComponent<VersionText>()->buildData = c.data;
        Frames(1);
        EXPECT_EQ(t->text, "v " + engine::Application::version() + c.suffix);
    }
}

TEST_F(DebugToolsTest, DebugObjectsHideInReleaseBuildsOnly) {
    for (bool debug : {true, false}) {
        // The flag must be set before the component is added: the object's state is checked right
        // after, with no frame between.
        engine::Application::SetFlags(false, debug, true);
        auto* go = engine::GameObject::Create("Debug");
        go->AddComponent<HideDebugOnProd>();
        EXPECT_EQ(go->activeSelf(), debug);
    }
}

TEST_F(DebugToolsTest, StringInListTakesAGivenListOrANamedProvider) {
    EXPECT_EQ(StringInList(std::vector<std::string>{"a", "b"}).List, (std::vector<std::string>{"a", "b"}));
    // A provider is found by type and method name together. "Missing" on the same type gives an
    // empty list and a log line naming both.
    StringInList::RegisterProvider("Levels", "Names", [] { return std::vector<std::string>{"L1"}; });
    EXPECT_EQ(StringInList("Levels", "Names").List, std::vector<std::string>{"L1"});
    EXPECT_TRUE(StringInList("Levels", "Missing").List.empty());
    EXPECT_TRUE(log.Contains("StringInList: no static method Missing on type Levels"));
}

}  // namespace
