// Tall-screen detection, the per-device components, the back key and the frame-rate label.
#include <gtest/gtest.h>

#include "engine/platform/android_bridge.h"
#include "kit/device/by_device.h"
#include "kit/device/device_helper.h"
#include "tests/kit/kit_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using kit::DeviceHelper;
using DeviceTest = kit_tests::KitTest;

// The ratio is height times 100 over width, cut to a whole number, then divided by 216. 1080x2340
// is 216.67 and 1125x2436 is 216.53; both cut to 216, so both give exactly 1. At 211 a screen is
// still normal, at 216 it is tall. A zero size must yield false and 0 instead of dividing by zero.
TEST_F(DeviceTest, RatiosAreComparedInTruncatedHundredths) {
    struct Case {
        int w, h;
        bool tall;
        float ratio;
    };
    const Case cases[] = {
        {1125, 2436, true, 1.0f},
        {1080, 2340, true, 1.0f},
        {1440, 3200, true, 222.0f / 216.0f},
        {1080, 2280, false, 211.0f / 216},
        {1080, 1920, false, 177.0f / 216},
        {0, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        // The first answer is kept, so without this reset every later case would get the result of
        // 1125x2436.
        DeviceHelper::ResetForTests();
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_EQ(DeviceHelper::IsIPhoneX(), c.tall) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(DeviceHelper::GetActualRatioToIPhoneX(), c.ratio) << c.w << "x" << c.h;
    }
}

// Turned to 2436x1125 the screen would come out at 46 hundredths and count as normal. The kept
// answer prevents that, so code that has already picked the tall layout does not see it flip.
TEST_F(DeviceTest, TheAnswerIsKeptWhenTheScreenTurns) {
    engine::Screen::SetSize(1125, 2436);
    EXPECT_TRUE(DeviceHelper::IsIPhoneX());
    engine::Screen::SetSize(2436, 1125);
    EXPECT_TRUE(DeviceHelper::IsIPhoneX());
    EXPECT_FLOAT_EQ(DeviceHelper::GetActualRatioToIPhoneX(), 1.0f);
}

// One scene of every per-device component, started on a tall and on a normal screen.
TEST_F(DeviceTest, ComponentsPickTheirVariantWhenTheyStart) {
    for (bool tall : {true, false}) {
        DeviceHelper::ResetForTests();
        engine::Screen::SetSize(1080, tall ? 2340 : 1920);
        auto* normal = GameObject::Create("normal");
        auto* tallOnly = GameObject::Create("tall");
        auto* host = GameObject::Create("host");
        auto* act = host->AddComponent<kit::ActivateByDevice>();
        act->normal = {normal};
        // The null entry is an empty slot in the list; the component has to get past it and still
        // switch tallOnly.
        act->iphoneXGO = {tallOnly, nullptr};
        auto* pos = host->AddComponent<kit::PositionByDevice>();
        pos->normalPosition = Vec3(1, 0, 0);
        pos->iphoneXPosition = Vec3(2, 0, 0);
        auto* scale = host->AddComponent<kit::ScaleByDevice>();
        // Only the tall value is set. On the normal screen the scale must come out as 1, just as
        // the canvas below must stay at y 0.
        scale->iphoneXScale = Vec3(3, 3, 3);
        auto* canvas = GameObject::CreateWith<engine::RectTransform>("canvas");
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        auto* bySize = canvas->AddComponent<kit::CanvasScalerByDevice>();
        bySize->canvasScaler = scaler;
        bySize->normalRes = {1080, 1920};
        bySize->iphoneXRes = {1080, 2340};
        auto* moved = canvas->AddComponent<kit::TranslateByDevice>();
        moved->iphoneXTranslate = {0, -40};
        // The components choose during this frame, not when they are added, which is why fields
        // filled in after AddComponent still count.
        Frames(1);

        EXPECT_EQ(normal->activeSelf(), !tall);
        EXPECT_EQ(tallOnly->activeSelf(), tall);
        EXPECT_EQ(host->transform()->position().x, tall ? 2.0f : 1.0f);
        EXPECT_EQ(host->transform()->localScale().x, tall ? 3.0f : 1.0f);
        EXPECT_EQ(scaler->referenceResolution.y, tall ? 2340.0f : 1920.0f);
        EXPECT_EQ(canvas->GetComponent<engine::RectTransform>()->anchoredPosition().y, tall ? -40.0f : 0.0f);
        for (auto* go : {normal, tallOnly, host, canvas}) engine::Destroy(go);
        Frames(1);
    }
}

TEST_F(DeviceTest, BackKeySendsTheAppToTheBackgroundEachTime) {
    GameObject::Create("back")->AddComponent<kit::ApplicationQuitOnBackButton>();
    Frames(1);
    // Each press gets its own frame and so does each release, so the second round is a new key
    // press and not the first one still held.
    for (int i = 0; i < 2; ++i) {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
    EXPECT_EQ(log.Count(kit::ApplicationQuitOnBackButton::kLogText), 2);
    EXPECT_EQ(engine::android::Bridge::moveTaskToBackCount(), 2);
    // The back key only moves the app to the background; it must not ask the engine to quit.
    EXPECT_FALSE(engine::Application::quitRequested());

    // Without the bridge (another platform) the Java error is logged and the key does nothing more.
    engine::android::Bridge::SetAvailable(false);
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    // The text is logged even when the bridge is off, so the count goes from 2 to 3 while the
    // failed call adds the single error.
    EXPECT_EQ(log.Count(kit::ApplicationQuitOnBackButton::kLogText), 3);
    EXPECT_EQ(log.Errors(), 1) << log.Dump();
}

TEST_F(DeviceTest, FrameRateLabelRemovesItselfWhilePlaying) {
    auto* hud = GameObject::Create("hud");
    hud->AddComponent<kit::HUDFps>();
    Frames(1);
    EXPECT_EQ(GameObject::Find("hud"), nullptr);

    // Outside play mode it stays and empties its text.
    engine::Application::SetFlags(true, true, false);
    auto* label = GameObject::CreateWith<engine::RectTransform>("label");
    // The text starts non-empty so that the empty string checked below can only come from the
    // component.
    label->AddComponent<engine::Text>()->text = "60 fps";
    label->AddComponent<kit::HUDFps>();
    Frames(1);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "");
}

}  // namespace
