// The shell's analytics events: three strings (event name, parameter name, parameter value).
#pragma once

#include <string_view>

namespace shell {

void LogAnalyticsEvent(std::string_view name, std::string_view param, std::string_view value);

}  // namespace shell
