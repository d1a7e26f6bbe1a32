// Breaking a text into lines for drawing, given a way to measure a line's width in pixels.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::backend {

using MeasureText = std::function<float(std::string_view)>;

// Splits at '\n'; with a wrap width above 0, also between words so that each line fits. A word
// wider than the width is broken between characters (UTF-8 sequences are kept whole). Spaces at a
// wrap point are dropped.
std::vector<std::string> BreakLines(const std::string& text, float wrapWidth, const MeasureText& measure);

}  // namespace engine::backend
