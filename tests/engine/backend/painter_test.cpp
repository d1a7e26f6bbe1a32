// The painter on SDL's software renderer drawing into a plain surface: no window needed.
#include "engine/backend/painter.h"

#include <SDL.h>

#include "tests/support/engine_fixture.h"

using namespace engine;
using engine::backend::DrawCommand;
using testing_support::EngineTest;

namespace {

// Paints lists of DrawCommands into a small in-memory surface and reads its bytes back to see
// which colour landed where. The static helpers build the commands, Paint draws a list in order so
// that later commands cover earlier ones, and Pixel looks at the result. EndFrame matters to the
// cache tests, where it lets the painter drop textures whose asset is gone and texts that are no
// longer drawn.
constexpr int kW = 64, kH = 48;

class PainterTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        painter = std::make_unique<backend::Painter>(renderer);
    }
    void TearDown() override {
        // Goes from user to used: the painter draws through the renderer, and the renderer into
        // the surface. The null checks cover a SetUp that stopped early, since TearDown still runs
        // then.
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        EngineTest::TearDown();
    }

    Color32 Pixel(int x, int y) const {
        // RGBA32 means the bytes lie in the order r, g, b, a on any machine. Rows are pitch bytes
        // apart, which may be more than the width times 4.
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    static DrawCommand Clear(Color c) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Clear;
        cmd.color = c;
        cmd.area = Rect(0, 0, kW, kH);
        return cmd;
    }
    // Corners run from the top left along the top edge and back along the bottom, so v goes from
    // uv0.y at the top to uv1.y at the bottom.
    static DrawCommand Rectangle(Rect r, Color32 c, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
        DrawCommand cmd;
        cmd.vertices = {{{r.xMin(), r.yMin()}, c, {uv0.x, uv0.y}},
                        {{r.xMax(), r.yMin()}, c, {uv1.x, uv0.y}},
                        {{r.xMax(), r.yMax()}, c, {uv1.x, uv1.y}},
                        {{r.xMin(), r.yMax()}, c, {uv0.x, uv1.y}}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        cmd.indices = {0, 1, 2, 2, 3, 0};
        return cmd;
    }
    static DrawCommand Label(const std::string& text) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Text;
        cmd.color = Color::White();
        cmd.text.text = text;
        cmd.text.pixelSize = 20;
        cmd.text.box = Rect(0, 0, kW, kH);
        cmd.text.anchor = TextAnchor::MiddleCenter;
        return cmd;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<backend::Painter> painter;
};

TEST_F(PainterTest, FillsClearsAndClips) {
    DrawCommand clipped = Rectangle(Rect(0, 0, kW, kH), Color32(0, 255, 0, 255));
    clipped.clipped = true;
    // Lets x from 40 up to 64 through. The green rectangle covers the whole surface and is painted
    // last, so without the clip it would hide the red and the blue.
    clipped.clip = Rect(40, 0, 24, kH);
    painter->Paint(
        {Clear(Color(0, 0, 1, 1)), Rectangle(Rect(10, 10, 20, 20), Color32(255, 0, 0, 255)), clipped});
    EXPECT_EQ(Pixel(15, 15), Color32(255, 0, 0, 255));
    EXPECT_EQ(Pixel(5, 5), Color32(0, 0, 255, 255));
    EXPECT_EQ(Pixel(50, 20), Color32(0, 255, 0, 255));
    EXPECT_EQ(Pixel(35, 20), Color32(0, 0, 255, 255));  // outside the clip

    // An empty clip hides everything (SDL alone would take it as no clipping at all).
    clipped.clip = Rect(40, 0, 0, 0);
    painter->Paint({Clear(Color(0, 0, 1, 1)), clipped});
    EXPECT_EQ(Pixel(50, 20), Color32(0, 0, 255, 255));
}

TEST_F(PainterTest, TexturesKeepTheirBottomRowAtTheBottomAndFollowNewVersions) {
    // 1 x 2: the bottom row (first in the data) red, the top one blue.
    auto tex = Texture2D::FromRGBA(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
    ASSERT_TRUE(tex);
    // Keeps the two texels as hard bands, each 24 pixels high; smooth filtering would blend them
    // around the middle.
    tex->filterMode = FilterMode::Point;
    // White vertices leave the texture's own colours unchanged.
    DrawCommand cmd = Rectangle(Rect(0, 0, kW, kH), Color32(255, 255, 255, 255));
    cmd.texture = tex;
    painter->Paint({Clear(Color::Black()), cmd});
    EXPECT_EQ(Pixel(10, kH - 5), Color32(255, 0, 0, 255));
    EXPECT_EQ(Pixel(10, 5), Color32(0, 0, 255, 255));
    EXPECT_EQ(painter->cachedTextureCount(), 1u);

    // Row 0 is the bottom one, the red texel. The painter keeps showing its cached copy until
    // Apply.
    tex->SetPixel(0, 0, Color(0, 1, 0, 1));
    painter->Paint({Clear(Color::Black()), cmd});
    EXPECT_EQ(Pixel(10, kH - 5), Color32(255, 0, 0, 255));  // not applied yet
    tex->Apply();
    painter->Paint({Clear(Color::Black()), cmd});
    EXPECT_EQ(Pixel(10, kH - 5), Color32(0, 255, 0, 255));

    // Gone with its asset.
    cmd.texture.reset();
    // The command and this variable each hold a reference, so both have to go before EndFrame can
    // find the asset gone.
    tex.reset();
    painter->EndFrame();
    EXPECT_EQ(painter->cachedTextureCount(), 0u);
}

TEST_F(PainterTest, TextsAreRasterisedOnceWhileTheyShow) {
    for (int i = 0; i < 5; ++i) {
        painter->Paint({Clear(Color::Black()), Label("Score 10")});
        painter->EndFrame();
    }
    EXPECT_EQ(painter->textRenders(), 1u) << log.Dump();
    // White glyphs landed somewhere in the middle row.
    int lit = 0;
    // Each comparison adds 1 or 0, so lit counts the bright pixels in the row.
    for (int x = 0; x < kW; ++x) lit += Pixel(x, kH / 2).r > 128;
    EXPECT_GT(lit, 3);

    painter->Paint({Label("Score 11")});
    // A changed text is a new cache entry, and the old one stays for now, hence two of each.
    EXPECT_EQ(painter->textRenders(), 2u);
    EXPECT_EQ(painter->cachedTextCount(), 2u);
    // Texts not drawn for a while are let go.
    for (int i = 0; i < 200; ++i) {
        // Drawing this text in every frame keeps it cached, so only the unused "Score 10" ages
        // out.
        painter->Paint({Label("Score 11")});
        painter->EndFrame();
    }
    EXPECT_EQ(painter->cachedTextCount(), 1u);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(PainterTest, BestFitShrinksTextToItsBox) {
    DrawCommand big = Label("WIDE TEXT HERE");
    // Far too large for 14 characters in a box 64 pixels wide, so the fit has to shrink it, though
    // not below minPixelSize.
    big.text.pixelSize = 40;
    big.text.bestFit = true;
    big.text.minPixelSize = 4;
    big.text.box = Rect(0, 0, kW, kH);
    painter->Paint({Clear(Color::Black()), big});
    // Nothing spills past the box's edges.
    for (int y = 0; y < kH; ++y) {
        // Checks the outermost columns, 0 and 63. The limit of 200 leaves room for faint glyph
        // edges but not for solid strokes.
        EXPECT_LT(Pixel(0, y).r, 200);
        EXPECT_LT(Pixel(kW - 1, y).r, 200);
    }
    int lit = 0;
    for (int x = 0; x < kW; ++x) lit += Pixel(x, kH / 2).r > 100;
    // Guards against passing by drawing nothing at all.
    EXPECT_GT(lit, 3);
}

}  // namespace
