// The colour picker: set colours and their event, picks by pointer on the square and the hue strip,
// the square redrawn for the hue, markers and swatch.
#include "engine/ui/color_picker.h"

#include "engine/ui/builders.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_test::UITest;

namespace {

class ColorPickerTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        // A 500 x 400 picker at (100, 100): the square spans x 100..500, the strip x 525..600 and
        // y 100..420.
        picker = ui::AddColorPicker(Panel("Picker", Rect(100, 100, 500, 400)));
        picker->onColorChanged.AddListener([this](Color c) { seen.push_back(c); });
        Frames(1);
    }
    ColorPicker* picker = nullptr;
    std::vector<Color> seen;
};

}  // namespace

TEST_F(ColorPickerTest, SetColorNotifiesOnlyRealChangesAndGreysKeepTheHue) {
    const Color orange(1, 0.5f, 0, 0.75f);
    picker->SetColor(orange);
    picker->SetColor(orange);  // the same: no event
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], orange);
    EXPECT_EQ(picker->color(), orange);  // exactly as set, alpha kept
    EXPECT_NEAR(picker->hue(), 30.0f / 360.0f, 1e-5);
    EXPECT_EQ(picker->swatch->color, orange);
    EXPECT_EQ(picker->saturationValueHandle->anchorMin(), Vec2(1, 1));

    picker->SetColorWithoutNotify(Color(0, 0, 1));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_NEAR(picker->hue(), 240.0f / 360.0f, 1e-5);
    EXPECT_NEAR(picker->hueHandle->anchorMin().y, 240.0f / 360.0f, 1e-5);

    // A grey has no hue of its own: the picker keeps blue's, and the square stays drawn for it.
    picker->SetColor(Color(0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(picker->hue(), 240.0f / 360.0f, 1e-5);
    EXPECT_FLOAT_EQ(picker->saturation(), 0.0f);
    auto tex = std::dynamic_pointer_cast<Texture2D>(picker->saturationValueArea->texture);
    ASSERT_TRUE(tex);
    EXPECT_TRUE(Color::Approx(tex->GetPixel(ColorPicker::kSquarePixels - 1, ColorPicker::kSquarePixels - 1),
                              Color(0, 0, 1), 0.01f));
}

TEST_F(ColorPickerTest, PressesAndDragsPickOnTheSquareAndTheStrip) {
    picker->SetColorWithoutNotify(Color(1, 0, 0));  // hue 0, full saturation and value

    // A tap at the square's centre: half saturation, half value, red's hue.
    Tap({300, 300});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(picker->saturation(), 0.5f, 0.01f);
    EXPECT_NEAR(picker->value(), 0.5f, 0.01f);
    EXPECT_TRUE(Color::Approx(seen.back(), Color(0.5f, 0.25f, 0.25f), 0.01f));

    // Down at a third of the strip, dragged past its top: the hue follows and stops at the end.
    Input::InjectMousePosition({560, 100 + 320.0f / 3.0f});
    Input::InjectMouseButton(0, true);
    Frames(1);
    EXPECT_NEAR(picker->hue(), 1.0f / 3.0f, 0.01f);  // green
    EXPECT_TRUE(Color::Approx(picker->color(), Color(0.25f, 0.5f, 0.25f), 0.02f));
    auto tex = std::dynamic_pointer_cast<Texture2D>(picker->saturationValueArea->texture);
    EXPECT_TRUE(Color::Approx(tex->GetPixel(ColorPicker::kSquarePixels - 1, ColorPicker::kSquarePixels - 1),
                              Color(0, 1, 0), 0.05f));
    Input::InjectMousePosition({560, 700});
    Frames(1);
    Input::InjectMouseButton(0, false);
    Frames(1);
    EXPECT_FLOAT_EQ(picker->hue(), 1.0f);
    EXPECT_EQ(picker->hueHandle->anchorMin().y, 1.0f);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(picker->swatch->color, picker->color());
}
