// A fresh engine per test, with every log line captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"

namespace testing_support {

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<engine::LogLine>& lines() const { return lines_; }
    // Lines whose text starts with the prefix.
    int Count(std::string_view prefix) const;
    bool Contains(std::string_view prefix) const { return Count(prefix) > 0; }
    int Errors() const;
    void Clear() { lines_.clear(); }
    std::string Dump() const;

  private:
    int tap_ = 0;
    std::vector<engine::LogLine> lines_;
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::Engine& engine() { return engine::Engine::Get(); }
    void Frames(int n) { engine::Engine::Get().RunFrames(n); }
    void Seconds(double s) { engine::Engine::Get().RunSeconds(s); }
    // A temporary data folder for this test.
    const std::string& dataDir() const { return dataDir_; }

    LogCapture log;

  private:
    std::string dataDir_;
};

}  // namespace testing_support
