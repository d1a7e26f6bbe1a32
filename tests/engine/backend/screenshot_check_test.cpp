// Checks a picture the app wrote from its window (the CTest entries that run the app under Xvfb
// run this next): GAMES_SCREENSHOT names the PNG, GAMES_SCREENSHOT_SIZE the window's "WxH".
// Skipped when they are not set.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

TEST(Screenshot, IsTheWindowsSizeAndNotBlank) {
    const char* file = std::getenv("GAMES_SCREENSHOT");
    const char* size = std::getenv("GAMES_SCREENSHOT_SIZE");
    if (!file || !size) GTEST_SKIP() << "GAMES_SCREENSHOT and GAMES_SCREENSHOT_SIZE are not set";
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(size, "%dx%d", &w, &h), 2) << size;

    SDL_Surface* loaded = IMG_Load(file);
    ASSERT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
    EXPECT_EQ(loaded->w, w);
    EXPECT_EQ(loaded->h, h);
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);

    // Not blank: no single colour covers (nearly) everything, and there are shades (text).
    std::map<uint32_t, int> counts;
    for (int y = 0; y < img->h; ++y) {
        const auto* row = static_cast<const Uint8*>(img->pixels) + y * img->pitch;
        for (int x = 0; x < img->w; ++x) {
            const Uint8* p = row + x * 4;
            ++counts[static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]];
        }
    }
    int most = 0;
    for (const auto& [c, n] : counts) most = std::max(most, n);
    const int total = img->w * img->h;
    EXPECT_LT(most, total * 95 / 100) << "one colour covers " << most << " of " << total << " pixels";
    EXPECT_GE(counts.size(), 16u) << "only " << counts.size() << " colours";
    SDL_FreeSurface(img);
}

}  // namespace
