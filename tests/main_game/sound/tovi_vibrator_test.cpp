/*
 * Checks that both forms of Vibrate, a single length and a pattern with a repeat index, reach the
 * Android vibrator, and that failures end up in the log.
 */
#include "main_game/sound/tovi_vibrator.h"

#include "engine/platform/services.h"
#include "tests/main_game/lumora_fixture.h"

using lumora_testing::LumoraTest;

TEST_F(LumoraTest, VibratorReachesTheAndroidVibrator) {
    engine::platform::ClearRecordedCalls();
    Lumora::ToviVibrator::Vibrate(int64_t{40});
    Lumora::ToviVibrator::Vibrate({0, 100, 50, 100}, -1);
    EXPECT_GT(engine::android::Bridge::vibratingUntil(), 0.0);
    EXPECT_EQ(engine::platform::CountCalls("android", "vibrate"), 2);
    EXPECT_EQ(engine::platform::CountCalls("android", "getSystemService"), 1);  // fetched once
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(LumoraTest, VibratorErrorsAreLoggedNotThrown) {
    // The failure holds for both calls below until ClearFailures; it is static state that could
    // otherwise reach later tests.
    engine::android::Bridge::FailMember("vibrate", "java.lang.SecurityException: no VIBRATE permission");
    Lumora::ToviVibrator::Vibrate(int64_t{40});
    Lumora::ToviVibrator::Vibrate({0, 10}, 5);
    EXPECT_EQ(log.Count("Vibrate failed: "), 2);
    engine::android::Bridge::ClearFailures();
}
