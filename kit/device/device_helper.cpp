/*
 * Classifies the screen by its height-to-width ratio on first use and keeps the result in static
 * fields shared by all callers.
 */
#include "kit/device/device_helper.h"

#include "engine/core/application.h"

namespace kit {

void DeviceHelper::Init() {
    iPhoneXRation_ = static_cast<float>(kTallReferenceHeight) / static_cast<float>(IPHONE_X_WIDTH);
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // A zero width gives ratio 0, which counts as not tall.
    actualRation_ = width > 0 ? static_cast<float>(height) / static_cast<float>(width) : 0.0f;
    // Both ratios are compared as whole hundredths, truncated.
    const int a = static_cast<int>(actualRation_ * 100.0f);
    // 2436 / 1125 gives 216; 1080 x 2340 also gives 216 and is tall, 1080 x 1920 gives 177 and is
    // not.
    const int b = static_cast<int>(iPhoneXRation_ * 100.0f);
    isIPhoneX_ = a >= b;
    actualToIPhoneX_ = static_cast<float>(a) / static_cast<float>(b);
    _inited = true;
}

void DeviceHelper::TryInit() {
    if (!_inited) Init();
}

bool DeviceHelper::IsIPhoneX() {
    TryInit();
    return isIPhoneX_;
}

float DeviceHelper::GetActualRatioToIPhoneX() {
    TryInit();
    return actualToIPhoneX_;
}

void DeviceHelper::ResetForTests() {
    _inited = false;
}

}  // namespace kit
