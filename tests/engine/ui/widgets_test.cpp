// Widgets: toggles and groups, sliders, scroll bars, input fields, images, buttons' listeners and
// scene-bound calls.
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_test::UITest;

namespace {
// A target for scene-bound calls.
class Receiver : public Component {
    ENGINE_COMPONENT(Receiver, "Tests.UIReceiver")
  public:
    int hits = 0;
    int lastInt = 0;
    void Hit() { ++hits; }
    void Take(int v) { lastInt = v; }
    // Scene-bound calls name their method by a string, so the names added here must match those
    // given to AddPersistentCall.
    static void RegisterMethods(MethodTable& m) {
        m.Add("Hit", &Receiver::Hit);
        m.Add("Take", &Receiver::Take);
    }
};
}  // namespace

TEST_F(UITest, TogglesFireOncePerRealChangeAlsoWhenAHandlerSetsAnother) {
    GameObject* aGo = Panel("A", Rect(0, 0, 100, 100));
    // Only A is tapped, so only A gets an image to hit; B is switched from code alone.
    aGo->AddComponent<Image>();
    auto* a = aGo->AddComponent<Toggle>();
    auto* b = Panel("B", Rect(200, 0, 100, 100))->AddComponent<Toggle>();
    std::vector<std::string> seen;
    a->onValueChanged.AddListener([&](bool on) {
        seen.push_back(std::string("a:") + (on ? "1" : "0"));
        // When A goes off, "a:0" is already recorded, B's listener then runs inside this call and
        // adds "b:0". The last call finds A at the value asked for and stops there; if the new
        // value were stored after notifying, it would recurse without end.
        b->SetIsOn(on);  // re-entrant: the handler sets another toggle
        a->SetIsOn(on);  // and itself to the value it has: nothing
    });
    b->onValueChanged.AddListener([&](bool on) { seen.push_back(std::string("b:") + (on ? "1" : "0")); });

    a->SetIsOn(true);  // already on: no event
    EXPECT_TRUE(seen.empty());
    a->SetIsOn(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:0", "b:0"}));
    // Leaves A on and B off, so the tap below is a change for A alone.
    a->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());

    // A tap flips it through the notifying path.
    Tap({50, 50});
    EXPECT_FALSE(a->isOn());
    // A's handler asks B to go off again, but B is off already, hence just one more entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"a:0", "b:0", "a:0"}));
}

TEST_F(UITest, ToggleGroupKeepsOneOn) {
    auto* groupGo = Panel("Group", Rect(0, 0, 600, 100));
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<int> events(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto* tg = Panel("T" + std::to_string(i), Rect(200.0f * static_cast<float>(i), 0, 100, 100),
                         groupGo->transform())
                       ->AddComponent<Toggle>();
        // New toggles start on. Their state is set before they join the group and get a listener,
        // so the group begins with T0 alone on and all counts at 0.
        tg->SetIsOnWithoutNotify(i == 0);
        tg->SetGroup(group);
        // The index is captured by value because the loop variable is gone when the listener runs;
        // the counters outlive it and go by reference.
        tg->onValueChanged.AddListener([&, i](bool) { ++events[static_cast<size_t>(i)]; });
        t.push_back(tg);
    }
    t[2]->SetIsOn(true);
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_FALSE(t[1]->isOn());
    EXPECT_TRUE(t[2]->isOn());
    // T2 went on and the group put T0 off, one event each. T1 was off already and gets none.
    EXPECT_EQ(events, (std::vector<int>{1, 0, 1}));

    // The group does not let its last toggle go off, and that is no change at all.
    t[2]->SetIsOn(false);
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_EQ(events, (std::vector<int>{1, 0, 1}));
    // The same call now goes through and gives T2 its second event.
    group->allowSwitchOff = true;
    t[2]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(events[2], 2);
}

TEST_F(UITest, SliderAndScrollbarClampAndNotifyOnRealChanges) {
    auto* s = Panel("Slider", Rect(0, 0, 400, 40))->AddComponent<Slider>();
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s->SetValue(0.25f);
    s->SetValue(7.0f);   // clamped to 1
    s->SetValue(1.5f);   // still 1: no event
    s->SetValue(-3.0f);  // clamped to 0
    // Listeners get the clamped value, not the one asked for: 7 arrives as 1 and -3 as 0.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f, 0.0f}));
    s->SetValueWithoutNotify(0.5f);
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    EXPECT_EQ(seen.size(), 3u);
    s->SetWholeNumbers(true);  // 0.5 rounds to 0 (half to even): a real change
    EXPECT_EQ(seen.back(), 0.0f);

    auto* track = Panel("Track", Rect(0, 100, 400, 40));
    auto* handle = Panel("Handle", Rect(0, 0, 0, 0), track->transform());
    auto* bar = track->AddComponent<Scrollbar>();
    // The scroll bar shows its size and value by moving this rect's anchors, so the handle's own
    // zero size does not matter.
    bar->handleRect = static_cast<RectTransform*>(handle->transform());
    bar->SetSize(0.25f);
    bar->SetValue(1.0f);
    auto* hr = static_cast<RectTransform*>(handle->transform());
    // A size of 0.25 leaves 0.75 of the track to travel: at value 1 the handle starts at 1 * 0.75
    // and ends at 0.75 + 0.25 = 1.
    EXPECT_FLOAT_EQ(hr->anchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(hr->anchorMax().x, 1.0f);
    bar->SetSize(3.0f);
    EXPECT_FLOAT_EQ(bar->size(), 1.0f);
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1, so 0.3 snaps to 0.25.
    bar->numberOfSteps = 5;
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
}

TEST_F(UITest, SliderFollowsAPointerDrag) {
    auto* sliderGo = Panel("Slider", Rect(100, 100, 400, 40));
    // The slider's only graphic, so a press anywhere on the 400 x 40 panel lands on it; area and
    // handle have none.
    sliderGo->AddComponent<Image>();
    auto* slider = sliderGo->AddComponent<Slider>();
    // The handle's parent is the track that pointer positions are measured along, here x from 100
    // to 500 on the canvas.
    auto* area = Panel("Area", Rect(0, 0, 400, 40), sliderGo->transform());
    auto* handle = Panel("Handle", Rect(0, 0, 20, 40), area->transform());
    slider->handleRect = static_cast<RectTransform*>(handle->transform());
    Input::InjectTouchDown(0, {200, 120});
    Frames(1);
    // The press alone moves the value: (200 - 100) / 400 = 0.25.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    Input::InjectTouchMove(0, {400, 120});
    Frames(1);
    // The drag follows the pointer: (400 - 100) / 400 = 0.75.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // Ends the touch so that the test does not finish with a finger down.
    Input::InjectTouchUp(0, {400, 120});
    Frames(1);
}

TEST_F(UITest, InputFieldTypesWithinItsContentTypeAndLimit) {
    auto* go = Panel("Field", Rect(0, 0, 400, 80));
    go->AddComponent<Image>();
    auto* field = go->AddComponent<InputField>();
    auto* label = Panel("Text", Rect(0, 0, 400, 80), go->transform())->AddComponent<Text>();
    field->textComponent = label;
    // Type and limit are set before any text, as they are applied while text comes in.
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](std::string t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });

    field->SetText("12a34567");
    // The letter is dropped before the limit counts: 1, 2, 3, 4 fill the four places and 567 is
    // cut. Counting first would have left 123.
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(label->text, "1234");
    field->SetText("1234");  // no change
    EXPECT_EQ(changes.size(), 1u);

    field->SetText("");
    // Injected text goes to the focused field, so it is tapped first; emptying it above makes room
    // under the limit.
    Tap({100, 40});
    EXPECT_TRUE(field->isFocused());
    Input::InjectText("-4x2");
    Frames(1);
    // A leading minus is part of an integer; the x is not and is dropped.
    EXPECT_EQ(field->text(), "-42");
    // Handled in order within one frame: the backspace takes the 2, the 7 makes "-47", and the
    // newline ends the edit without entering the text.
    Input::InjectText("\b7\n");
    Frames(1);
    EXPECT_EQ(field->text(), "-47");
    EXPECT_FALSE(field->isFocused());
    // Only the newline ended an edit; the SetText calls before it changed text without reporting
    // an end.
    EXPECT_EQ(ends, (std::vector<std::string>{"-47"}));
}

TEST_F(UITest, ImageFillClampsAndNativeSizeUsesTheSpritePixels) {
    auto* img = Panel("Image", Rect(0, 0, 10, 10))->AddComponent<Image>();
    img->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.0f);

    // Four bytes per pixel, all 255: opaque white.
    auto tex = Texture2D::FromRGBA(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255));
    img->sprite = Sprite::Create(tex, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 200.0f);
    img->SetNativeSize();  // 200 sprite px per unit against 100 canvas px per unit: half size
    // 64 * 100 / 200 = 32 and 32 * 100 / 200 = 16.
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vec2(32, 16));

    // Horizontal fill from the left covers that share of the rect.
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->SetFillAmount(0.25f);
    UIMesh mesh;
    // Called directly, so the mesh can be checked without a frame or a canvas rebuild.
    img->PopulateMesh(mesh);
    // The filled part is a single quad.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    float maxX = -1e9f;
    for (const UIVertex& v : mesh.vertices) maxX = std::max(maxX, v.position.x);
    EXPECT_FLOAT_EQ(maxX, 8.0f);  // 0.25 of 32, from the left edge at 0
}

TEST_F(UITest, ButtonListenersAndSceneBoundCalls) {
    Button* b = MakeButton("B", Rect(0, 0, 100, 100));
    auto* target = GameObject::Create("Target")->AddComponent<Receiver>();
    b->onClick.AddPersistentCall(target, "Hit");
    // The 7 is stored with the call and handed to Take on each click.
    b->onClick.AddPersistentCall(target, "Take", 7);
    int code = 0;
    // The token is the handle for taking this listener off again.
    EventToken tok = b->onClick.AddListener([&] { ++code; });
    Tap({50, 50});
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(target->lastInt, 7);
    EXPECT_EQ(code, 1);

    b->onClick.RemoveListener(tok);
    Tap({50, 50});
    EXPECT_EQ(code, 1);
    // Removing the code listener leaves the scene-bound calls in place.
    EXPECT_EQ(target->hits, 2);

    // Replacing the event drops scene-bound calls too.
    b->onClick = SceneEvent<>();
    // Adds 10 rather than 1, so 1 + 10 = 11 shows that only this listener ran.
    b->onClick.AddListener([&] { code += 10; });
    Tap({50, 50});
    EXPECT_EQ(target->hits, 2);
    EXPECT_EQ(code, 11);

    // A copy keeps the scene-bound calls (retargeted) but not code listeners.
    b->onClick.AddPersistentCall(target, "Hit");
    // The receiver lies outside the copied button, so the copy's call still reaches the same one:
    // hits goes from 2 to 3, while the listener adding 10 stays behind.
    auto* copy = Instantiate(b, canvasGo->transform());
    copy->onClick.Invoke();
    EXPECT_EQ(target->hits, 3);
    EXPECT_EQ(code, 11);
}

TEST_F(UITest, ColorTintFollowsTheSelectionState) {
    Button* b = MakeButton("B", Rect(0, 0, 100, 100));
    // The tint is read from the canvas renderer, which is where the button's fade writes it.
    auto* cr = b->targetGraphic->canvasRenderer();
    EXPECT_EQ(cr->GetColor(), Color::White());
    b->SetInteractable(false);
    Frames(10);  // the fade runs in real time
    EXPECT_TRUE(Color::Approx(cr->GetColor(), b->colors.disabledColor));
    b->SetInteractable(true);
    // The touch stays down over the frames below, since the pressed colour lasts only while it is
    // held.
    Input::InjectTouchDown(0, {50, 50});
    Frames(10);
    EXPECT_TRUE(Color::Approx(cr->GetColor(), b->colors.pressedColor));
    Input::InjectTouchUp(0, {50, 50});
    Frames(10);
}

TEST_F(UITest, WidgetsGoQuietlyWithTheirScene) {
    SceneManager::Register("UiA", -1, [](Scene&) {
        auto* c = GameObject::CreateWith<RectTransform>("Canvas");
        c->AddComponent<Canvas>();
        auto* b = GameObject::CreateWith<RectTransform>("Button");
        b->transform()->SetParent(c->transform(), false);
        b->AddComponent<Image>();
        b->AddComponent<Button>();
        auto* t = GameObject::Create("Toggle");  // takes a rect transform when its image wakes
        t->transform()->SetParent(c->transform(), false);
        t->AddComponent<Image>();
        t->AddComponent<Toggle>();
    });
    // An empty scene, so what is left after loading it can only come from the first one.
    SceneManager::Register("UiB", -1, [](Scene&) {});
    SceneManager::LoadScene("UiA");
    Frames(2);
    // Stops here on null, because the next line follows the pointer.
    ASSERT_NE(GameObject::Find("Toggle"), nullptr);
    // Checked at run time: the object was made with a plain transform, so a static cast would
    // prove nothing.
    EXPECT_NE(dynamic_cast<RectTransform*>(GameObject::Find("Toggle")->transform()), nullptr);
    EXPECT_TRUE(ClickButtonByPath("Canvas/Button"));
    SceneManager::LoadScene("UiB");
    Frames(2);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    // Both widgets were torn down with their scene without logging an error; the dump shows what
    // was logged if not.
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}
