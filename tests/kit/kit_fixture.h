// The engine fixture plus the kit's process-wide state reset per test.
#pragma once

#include "kit/device/device_helper.h"
#include "kit/utils/debug_helper.h"
#include "tests/support/engine_fixture.h"

namespace kit_tests {

class KitTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        kit::DeviceHelper::ResetForTests();
        kit::DebugHelper::Reset();
    }
    void TearDown() override {
        EngineTest::TearDown();
        kit::DeviceHelper::ResetForTests();
    }
};

}  // namespace kit_tests
