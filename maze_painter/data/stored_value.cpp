/*
 * Turns a date and time into its stored text and back. Format works out the calendar date from the
 * tick count and drops fractions of a second. TryParse reads the same month-first layout, checks
 * the range of each part and leaves the building of the date to FromDate.
 */
#include "maze_painter/data/stored_value.h"

#include <cstdio>

namespace Rivulo {

std::string StoredDateTimeValue::Format(const engine::DateTime& v) {
    // Days since 0001-01-01 to a civil date (proleptic Gregorian).
    const int64_t seconds = v.ticks / engine::DateTime::kTicksPerSecond;
    int64_t days = seconds / 86400;
    const int64_t rest = seconds % 86400;
    // Day 0 becomes 306, which gives era 0, doe and doy 306, mp 10, day 1, month 1 and year 1:
    // 01/01/0001.
    days += 719468 - 719162;  // shift to the 0000-03-01 era base of the civil algorithm
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    // The counted year starts in March, so a leap day falls at its end; mp 10 and 11 are January
    // and February of the next civil year.
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", static_cast<int>(month),
                  static_cast<int>(day), static_cast<int>(year), static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return buf;
}

bool StoredDateTimeValue::TryParse(std::string_view text, engine::DateTime& out) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const std::string s(text);
    // The extra %c catches trailing text: that makes the count 7, and short text gives fewer than
    // 6, so both fail with out untouched.
    if (std::sscanf(s.c_str(), "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute, &second, &tail) !=
        6)
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999 || hour > 23 ||
        minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
        return false;
    out = engine::DateTime::FromDate(year, month, day, hour, minute, second);
    return true;
}

}  // namespace Rivulo
