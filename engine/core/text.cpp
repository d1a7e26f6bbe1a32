/*
 * Turns numbers into text, fills "{0}" templates, parses numbers back, and handles splitting,
 * trimming, Base64 and UTF-8. Formatting a number first reduces it to decimal digits plus a point
 * position; rounding, grouping and layout then work on those digits, so no binary arithmetic
 * disturbs the result. A format string made of a letter and digits takes the standard route, and
 * other non-empty ones are read as a custom pattern. Parsing checks the whole grammar itself
 * before or while converting, with Try forms that return false and plain forms that throw. The
 * functions keep no state between calls, and character classes and case folding are ASCII,
 * independent of any locale.
 */
#include "engine/core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine::text {

namespace {

// A decimal number as digit text: value = 0.<digits> x 10^point, no leading or trailing zeros
// in `digits`; zero has empty digits.
struct Decimal {
    // The sign is kept beside the digits, also for a negative zero. The writers drop it when no
    // digits are left, so -0.001 with two decimals prints 0.00.
    bool negative = false;
    bool nan = false;
    bool infinite = false;
    std::string digits;
    // May be negative or larger than the digit count: 0.00125 is digits 125 with point -2, and
    // 1200 is digits 12 with point 4.
    int point = 0;

    bool isZero() const { return digits.empty(); }
};

// Restores the rule that digits never end in zero. It runs after every step that can create such
// zeros, and isZero relies on it because it tests for empty digits alone.
void StripTrailingZeros(Decimal& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    // A zero must have point 0, otherwise IntegerDigits would print one '0' for each place the old
    // point still claimed.
    if (n.digits.empty()) n.point = 0;
}

// Reads the "d.ddde+xx" text of std::to_chars into a Decimal.
void ReadScientific(std::string_view sci, Decimal& n) {
    size_t e = sci.find('e');
    std::string_view mantissa = sci.substr(0, e);
    int exponent = 0;
    std::string_view expText = sci.substr(e + 1);
    // std::from_chars accepts a leading '-' but not a '+', so the plus sign has to go first.
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    for (char c : mantissa)
        if (c != '.') n.digits += c;
    // Scientific text has one digit before its point while Decimal has none, hence the extra one.
    // For 1.25e-03 the digits are 125 and the point is -3 + 1 = -2, which reads 0.125 x 10^-2.
    n.point = exponent + 1;
    size_t lead = 0;
    while (lead < n.digits.size() && n.digits[lead] == '0') ++lead;
    n.digits.erase(0, lead);
    // Each leading zero removed moves the first digit one place to the right, so the point falls
    // by the same amount and the value is unchanged.
    n.point -= static_cast<int>(lead);
    StripTrailingZeros(n);
}

// Instantiated separately for float and double, because the shortest digits depend on the type:
// 0.1f gives the single digit 1, whereas the same value widened to double would need many more
// digits.
template <typename T>
Decimal FromFloating(T v) {
    Decimal n;
    if (std::isnan(v)) {
        n.nan = true;
        return n;
    }
    // signbit is used rather than a comparison with zero because -0.0 < 0 is false, and the
    // round-trip format needs to see that sign.
    n.negative = std::signbit(v);
    if (std::isinf(v)) {
        n.infinite = true;
        return n;
    }
    if (v == 0) return n;
    char buf[64];
    // Without a precision argument std::to_chars writes the fewest digits that read back to the
    // same value. The sign is already stored, so the absolute value is written, and 64 characters
    // leave ample room for 17 digits and an exponent.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    ReadScientific(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), n);
    return n;
}

// Trailing zeros move into the point: 1200 becomes "1200" with point 4, then digits 12 with the
// point still 4. IntegerDigits puts the zeros back when printing.
Decimal FromUnsigned(uint64_t magnitude, bool negative) {
    Decimal n;
    n.negative = negative;
    if (magnitude == 0) return n;
    n.digits = std::to_string(magnitude);
    n.point = static_cast<int>(n.digits.size());
    StripTrailingZeros(n);
    return n;
}

// Negates in unsigned arithmetic, since the lowest int64_t has no positive counterpart. 0 - 2^63
// wraps to 2^63, which is its exact magnitude.
uint64_t Magnitude(int64_t v) {
    return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

Decimal FromArg(const FormatArg& a) {
    switch (a.kind()) {
        case FormatArg::Kind::Int:
            return FromUnsigned(Magnitude(a.AsInt()), a.AsInt() < 0);
        case FormatArg::Kind::UInt:
            return FromUnsigned(a.AsUInt(), false);
        case FormatArg::Kind::Float:
            return FromFloating(a.AsFloat());
        case FormatArg::Kind::Double:
            return FromFloating(a.AsDouble());
        default:
            return {};
    }
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundToDigits(Decimal& n, int keep) {
    // Nothing lies beyond the kept digits, so there is nothing to round. Missing places are not
    // filled here; DigitAt supplies zeros for them.
    if (keep >= static_cast<int>(n.digits.size())) return;
    // The first digit lies at least one place below the one that decides the rounding, so the
    // value is under half a unit and becomes zero. 0.009 to one decimal has point -2 and keep -1.
    if (keep < 0) {
        n.digits.clear();
        n.point = 0;
        return;
    }
    // Looks at the first dropped digit of the shortest decimal text, not at the binary value.
    // 2.675 to two decimals sees the 5 and gives 2.68, although the nearest double lies slightly
    // below 2.675.
    bool up = n.digits[static_cast<size_t>(keep)] >= '5';
    n.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        // Carries through a run of nines. 9.996 kept to three digits starts from 999, turns to
        // 000, gets a new leading 1 and a point one higher, and after stripping is digit 1 with
        // point 2, that is 10.
        while (i >= 0 && n.digits[static_cast<size_t>(i)] == '9') {
            n.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        // Also reached with keep 0, when no digit remains to be raised: 0.5 to zero decimals
        // becomes digit 1 with point 1, which is 1.
        if (i < 0) {
            n.digits.insert(n.digits.begin(), '1');
            ++n.point;
        } else {
            ++n.digits[static_cast<size_t>(i)];
        }
    }
    StripTrailingZeros(n);
}

void RoundToDecimals(Decimal& n, int decimals) {
    // Digits before the point plus the wanted decimals is the number of digits to keep. For 0.05
    // the point is -1, so two decimals keep one digit and one decimal keeps none.
    RoundToDigits(n, n.point + decimals);
}

// Places outside the stored digits read as '0', on both sides. This lets the writers run over
// padding zeros, and over the zeros between the point and the first digit, without special cases.
char DigitAt(const Decimal& n, int index) {
    return index >= 0 && index < static_cast<int>(n.digits.size()) ? n.digits[static_cast<size_t>(index)]
                                                                   : '0';
}

// Yields an empty string for a value below 1 when minDigits is 0. Custom patterns such as "#.##"
// depend on that to omit the leading zero.
std::string IntegerDigits(const Decimal& n, int minDigits) {
    std::string s;
    for (int k = 0; k < n.point; ++k) s += DigitAt(n, k);
    if (static_cast<int>(s.size()) < minDigits) s.insert(0, static_cast<size_t>(minDigits) - s.size(), '0');
    return s;
}

std::string Group(const std::string& digits) {
    std::string out;
    size_t count = digits.size();
    for (size_t k = 0; k < count; ++k) {
        out += digits[k];
        // A comma follows a digit when a non-zero multiple of three digits is still to come. In
        // 1234567 that holds with 6 and with 3 left, giving 1,234,567.
        size_t left = count - 1 - k;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string Special(const Decimal& n) {
    if (n.nan) return "NaN";
    return n.negative ? "-Infinity" : "Infinity";
}

// Fixed notation of an already rounded number.
std::string FixedText(const Decimal& n, int decimals, bool group) {
    std::string out;
    // Tested on the rounded number, so a negative value that rounded away to nothing prints
    // without a minus.
    if (n.negative && !n.isZero()) out += '-';
    std::string whole = IntegerDigits(n, 1);
    out += group ? Group(whole) : whole;
    if (decimals > 0) {
        out += '.';
        // Decimal j sits at index point + j. For 1234.5 with two decimals the point is 4: index 4
        // gives 5, index 5 is past the digits and gives 0, so the text is 1234.50.
        for (int j = 0; j < decimals; ++j) out += DigitAt(n, n.point + j);
    }
    return out;
}

// minDigits pads the exponent and never shortens it: 5 with three digits gives E+005, -7 with two
// gives E-07, and 100 with two stays E+100.
std::string ExponentText(int exponent, char letter, int minDigits) {
    std::string out(1, letter);
    out += exponent < 0 ? '-' : '+';
    std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(e.size()) < minDigits) e.insert(0, static_cast<size_t>(minDigits) - e.size(), '0');
    return out + e;
}

// Scientific notation of an already rounded number with `decimals` mantissa decimals
// (-1: as many as there are digits).
std::string ScientificText(const Decimal& n, int decimals, char letter, int minExpDigits) {
    std::string out;
    if (n.negative && !n.isZero()) out += '-';
    // The mantissa has one digit before its point, so the exponent is one less than the point.
    // Zero has no first digit and is given exponent 0.
    int exponent = n.isZero() ? 0 : n.point - 1;
    out += DigitAt(n, 0);
    int count = decimals >= 0 ? decimals : std::max(0, static_cast<int>(n.digits.size()) - 1);
    if (count > 0) {
        out += '.';
        for (int j = 1; j <= count; ++j) out += DigitAt(n, j);
    }
    return out + ExponentText(exponent, letter, minExpDigits);
}

// General notation: plain while -5 < exponent < precision, else scientific; no trailing zeros.
std::string GeneralText(const Decimal& n, int precision, char letter) {
    int exponent = n.isZero() ? 0 : n.point - 1;
    if (exponent > -5 && exponent < precision) {
        // Digits beyond the point are the decimals that really exist, so no trailing zero is
        // printed. For 0.05 this is 1 - (-1) = 2, and for 1200 it is negative and clamped to 0.
        int decimals = std::max(0, static_cast<int>(n.digits.size()) - n.point);
        return FixedText(n, decimals, false);
    }
    return ScientificText(n, -1, letter, 2);
}

// The exponent limit for plain notation when no precision is given: 123456789012345 has exponent
// 14 and stays plain, while 1e15 prints as 1E+15. It chooses the layout and does no rounding.
constexpr int kShortestPlainLimit = 15;

// ---- custom patterns ----

// Splits a pattern into its ';' sections, honouring quotes and escapes.
std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            // Skips the escaped character, so "\;" does not end a section.
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The remainder is added even when empty, so the result holds at least one section and
    // CustomText may read the first without a check.
    out.push_back(format.substr(start));
    return out;
}

// What one section asks for, gathered before any output: rounding and the number of leading digits
// depend on the whole section, not on the part read so far.
struct PatternInfo {
    int intPlaceholders = 0;
    int firstZero = -1;  // index among the integer placeholders of the first '0'
    bool hasPoint = false;
    int fracPlaceholders = 0;
    int fracMinDigits = 0;  // up to and including the last '0' after the point
    bool group = false;
    int scale = 0;  // commas that divide by 1000
    int percent = 0;
};

// Must skip quotes and escapes just as the output loop of CustomText does. Placeholders counted
// here and met there have to agree, or digits would land in the wrong places.
PatternInfo Analyse(std::string_view s) {
    PatternInfo info;
    int pendingCommas = 0;
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        switch (c) {
            case '\\':
                ++i;
                break;
            case '\'':
            case '"':
                quote = c;
                break;
            case '0':
            case '#':
                if (!info.hasPoint) {
                    // A comma's meaning is known only from what follows it. Between two integer
                    // placeholders it asks for grouping, as in "#,##0"; commas with no further
                    // integer placeholder before the point or the end scale by 1000 each, as in
                    // "0,,".
                    if (pendingCommas > 0 && info.intPlaceholders > 0) info.group = true;
                    pendingCommas = 0;
                    if (c == '0' && info.firstZero < 0) info.firstZero = info.intPlaceholders;
                    ++info.intPlaceholders;
                } else {
                    ++info.fracPlaceholders;
                    // Overwritten at each '0', so it ends at the position of the last one.
                    // CustomText uses it to decide whether the point is shown for a whole number:
                    // 3 prints as 3 with "0.##" and as 3.0 with "0.0#".
                    if (c == '0') info.fracMinDigits = info.fracPlaceholders;
                }
                break;
            case ',':
                if (!info.hasPoint && info.intPlaceholders > 0) ++pendingCommas;
                break;
            case '.':
                if (!info.hasPoint) {
                    info.scale = pendingCommas;
                    pendingCommas = 0;
                    info.hasPoint = true;
                }
                break;
            case '%':
                ++info.percent;
                break;
            default:
                break;
        }
    }
    // With no point in the section the commas at its end were never settled, so they count as
    // scaling here.
    if (!info.hasPoint) info.scale = pendingCommas;
    return info;
}

std::string CustomText(Decimal n, std::string_view format) {
    std::vector<std::string_view> sections = Sections(format);
    std::string_view section = sections[0];
    bool showMinus = true;
    // An absent or empty section falls back to the first. With "0.0;(0.0);none", -2.5 prints as
    // (2.5) and 0 as none. The negative section carries its own sign marks, so the automatic minus
    // is switched off for it.
    if (n.isZero() && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
    } else if (n.negative && !n.isZero() && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        showMinus = false;
    }

    PatternInfo info = Analyse(section);
    // Percent and thousands scaling only move the point, so they are exact, and they come before
    // rounding so the decimals refer to the shown number. 0.256 with "0%" gets point 2 and rounds
    // to 26; 1500000 with "0,,.0" gets point 7 - 6 = 1 and prints 1.5. Zero must keep its point at
    // 0.
    if (!n.isZero()) n.point += 2 * info.percent - 3 * info.scale;
    RoundToDecimals(n, info.hasPoint ? info.fracPlaceholders : 0);

    // Integer placeholders from the first '0' onwards are mandatory digits: "#,##0" has its zero
    // at index 3 of 4, so at least one digit, while "000" needs three.
    int minInt = info.firstZero >= 0 ? info.intPlaceholders - info.firstZero : 0;
    std::string whole = IntegerDigits(n, minInt);
    int wholeCount = static_cast<int>(whole.size());
    // Decimals that survived rounding and stripping, counting zeros right after the point: 0.05
    // has 1 - (-1) = 2. Optional '#' places past this number print nothing.
    int fracAvailable = std::max(0, static_cast<int>(n.digits.size()) - n.point);

    std::string out;
    if (showMinus && n.negative && !n.isZero()) out += '-';

    auto emitWholeDigit = [&](int k) {
        out += whole[static_cast<size_t>(k)];
        int left = wholeCount - 1 - k;
        if (info.group && left > 0 && left % 3 == 0) out += ',';
    };

    int intIndex = 0;
    int fracIndex = 0;
    bool afterPoint = false;
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
            case '\\':
                if (i + 1 < section.size()) out += section[++i];
                break;
            case '\'':
            case '"': {
                size_t end = section.find(c, i + 1);
                if (end == std::string_view::npos) end = section.size();
                out.append(section.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case '0':
            case '#':
                if (!afterPoint) {
                    // Integer digits are aligned to the right end of the placeholders. The first
                    // placeholder also takes all surplus digits: 12345 in "#,##0" gives position 5
                    // - 4 = 1, so it prints 12 and a comma, and the other three print 345. A
                    // negative position means no digit for that place.
                    int pos = wholeCount - info.intPlaceholders + intIndex;
                    if (intIndex == 0) {
                        for (int k = 0; k <= pos; ++k) emitWholeDigit(k);
                    } else if (pos >= 0) {
                        emitWholeDigit(pos);
                    }
                    ++intIndex;
                } else {
                    if (fracIndex < fracAvailable) {
                        out += DigitAt(n, n.point + fracIndex);
                    } else if (c == '0') {
                        out += '0';
                    }
                    ++fracIndex;
                }
                break;
            case '.':
                if (!afterPoint) {
                    afterPoint = true;
                    // A pattern such as ".00" has no integer placeholder to carry the whole part,
                    // so it is written just before the point: 12.5 gives 12.50.
                    if (info.intPlaceholders == 0)
                        for (int k = 0; k < wholeCount; ++k) emitWholeDigit(k);
                    if (fracAvailable > 0 || info.fracMinDigits > 0) out += '.';
                }
                break;
            case ',':
                // Commas were already turned into grouping or scaling by Analyse and are not
                // printed themselves.
                break;
            default:
                // Other characters are copied as they are. This includes '%', whose effect on the
                // value has been applied above.
                out += c;
                break;
        }
    }
    return out;
}

// Accepts one ASCII letter followed by digits alone. A single letter therefore counts as a
// standard format even when StandardText does not know it and throws. A false result sends the
// caller to the custom pattern route.
bool IsStandardFormat(std::string_view f, char& letter, int& precision) {
    if (f.empty() || !((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z'))) return false;
    for (char c : f.substr(1))
        if (c < '0' || c > '9') return false;
    // -1 stands for "no precision written", which lets StandardText tell "F" (two decimals) from
    // "F0" (none).
    precision = -1;
    if (f.size() > 1) {
        if (f.size() > 3) throw FormatError("Precision too large in \"" + std::string(f) + "\"");
        precision = 0;
        for (char c : f.substr(1)) precision = precision * 10 + (c - '0');
    }
    letter = f[0];
    return true;
}

bool IsInteger(const FormatArg& a) {
    return a.kind() == FormatArg::Kind::Int || a.kind() == FormatArg::Kind::UInt;
}

std::string HexText(const FormatArg& a, int precision, bool upper) {
    uint64_t bits = a.kind() == FormatArg::Kind::UInt ? a.AsUInt() : static_cast<uint64_t>(a.AsInt());
    // Sign extension to 64 bits is cut back to the argument's own width, so -1 of four bytes
    // prints FFFFFFFF. Eight bytes must skip the mask, because shifting a 64-bit value by 64 is
    // undefined.
    if (a.Size() < 8) bits &= (uint64_t{1} << (8 * a.Size())) - 1;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    // The body runs before the test so that zero still gives one digit.
    do {
        s.insert(s.begin(), alphabet[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    if (static_cast<int>(s.size()) < precision) s.insert(0, static_cast<size_t>(precision) - s.size(), '0');
    return s;
}

std::string StandardText(const FormatArg& a, char letter, int precision) {
    char upper = static_cast<char>(letter >= 'a' ? letter - 'a' + 'A' : letter);
    if (upper == 'D' || upper == 'X') {
        if (!IsInteger(a)) throw FormatError(std::string("Format '") + letter + "' needs an integer");
        if (upper == 'X') return HexText(a, precision, letter == 'X');
        Decimal n = FromArg(a);
        std::string out = n.negative && !n.isZero() ? "-" : "";
        // Precision here is a minimum digit count with the sign outside it: -5 with "D3" gives
        // -005.
        return out + IntegerDigits(n, std::max(precision, 1));
    }
    Decimal n = FromArg(a);
    if (n.nan || n.infinite) return Special(n);
    switch (upper) {
        case 'F':
        case 'N': {
            int decimals = precision >= 0 ? precision : 2;
            RoundToDecimals(n, decimals);
            return FixedText(n, decimals, upper == 'N');
        }
        case 'P': {
            int decimals = precision >= 0 ? precision : 2;
            // Multiplying by 100 is a move of the point: 0.1234 has point 0, then 2, and prints
            // 12.34 %. It precedes the rounding so that the decimals are those of the percentage.
            if (!n.isZero()) n.point += 2;
            RoundToDecimals(n, decimals);
            return FixedText(n, decimals, true) + " %";
        }
        case 'E': {
            int decimals = precision >= 0 ? precision : 6;
            // One digit stands before the mantissa's point, so six decimals keep seven digits:
            // 12345.678 becomes 1.234568E+004.
            RoundToDigits(n, decimals + 1);
            return ScientificText(n, decimals, letter, 3);
        }
        case 'G':
            // "G" and "G0" both fall through to the shortest round-trip form below; a positive
            // precision counts significant digits.
            if (precision > 0) {
                RoundToDigits(n, precision);
                return GeneralText(n, precision, letter == 'g' ? 'e' : 'E');
            }
            [[fallthrough]];
        case 'R':
            // Integers print all their digits and never switch to an exponent, whatever their
            // size.
            if (IsInteger(a)) return FixedText(n, 0, false);
            if (n.isZero() && n.negative) return "-0";  // keeps the round trip exact
            return GeneralText(n, kShortestPlainLimit, 'E');
        default:
            throw FormatError(std::string("Unknown format specifier '") + letter + "'");
    }
}

[[noreturn]] void Bad(std::string_view fmt, const char* why) {
    throw FormatError(std::string(why) + " in format \"" + std::string(fmt) + "\"");
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::string ToString(float value) {
    // An empty format selects the shortest text that reads back to the same float. Passing the
    // value as a float matters, since as a double it would print the digits of the widened number.
    return FormatValue(FormatArg(value), {});
}
std::string ToString(double value) {
    return FormatValue(FormatArg(value), {});
}

// Strings and booleans ignore the format. For numbers the order matters: an empty format is
// general notation, then the standard form is tried, then the custom pattern. NaN and infinity
// have no digits and are answered before a pattern could lay them out.
std::string FormatValue(const FormatArg& value, std::string_view format) {
    switch (value.kind()) {
        case FormatArg::Kind::String:
            return std::string(value.AsString());
        case FormatArg::Kind::Bool:
            return ToString(value.AsBool());
        default:
            break;
    }
    if (format.empty()) return StandardText(value, 'G', -1);
    char letter = 0;
    int precision = -1;
    if (IsStandardFormat(format, letter, precision)) return StandardText(value, letter, precision);
    Decimal n = FromArg(value);
    if (n.nan || n.infinite) return Special(n);
    return CustomText(std::move(n), format);
}

std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + 16 * args.size());
    size_t i = 0;
    const size_t size = fmt.size();
    while (i < size) {
        char c = fmt[i];
        // A closing brace in plain text must be doubled. Those belonging to items are consumed by
        // the item code below, so a single one met here has no opening partner.
        if (c == '}') {
            if (i + 1 < size && fmt[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Bad(fmt, "Unmatched '}'");
        }
        if (c != '{') {
            // Copies the whole run up to the next brace of either kind, or to the end when there
            // is none.
            size_t next = fmt.find_first_of("{}", i);
            if (next == std::string_view::npos) next = size;
            out.append(fmt.substr(i, next - i));
            i = next;
            continue;
        }
        if (i + 1 < size && fmt[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        // index
        size_t index = 0;
        size_t digitsStart = i;
        while (i < size && fmt[i] >= '0' && fmt[i] <= '9') {
            index = index * 10 + static_cast<size_t>(fmt[i] - '0');
            // Checked after every digit, so a long run of digits is refused before the index can
            // overflow. The width below is limited in the same way.
            if (index > 1000000) Bad(fmt, "Index too large");
            ++i;
        }
        if (i == digitsStart) Bad(fmt, "Missing argument index");
        while (i < size && fmt[i] == ' ') ++i;
        // alignment
        int width = 0;
        bool left = false;
        if (i < size && fmt[i] == ',') {
            ++i;
            while (i < size && fmt[i] == ' ') ++i;
            if (i < size && fmt[i] == '-') {
                left = true;
                ++i;
            }
            size_t widthStart = i;
            while (i < size && fmt[i] >= '0' && fmt[i] <= '9') {
                width = width * 10 + (fmt[i] - '0');
                if (width > 100000) Bad(fmt, "Alignment too large");
                ++i;
            }
            if (i == widthStart) Bad(fmt, "Missing alignment");
            while (i < size && fmt[i] == ' ') ++i;
        }
        // format
        std::string_view itemFormat;
        if (i < size && fmt[i] == ':') {
            ++i;
            // The item's format ends at the first brace of either kind. Braces therefore cannot
            // appear within it, not even doubled or quoted.
            size_t end = fmt.find_first_of("{}", i);
            if (end == std::string_view::npos) Bad(fmt, "Unclosed '{'");
            if (fmt[end] == '{') Bad(fmt, "'{' inside a format item");
            itemFormat = fmt.substr(i, end - i);
            i = end;
        }
        if (i >= size) Bad(fmt, "Unclosed '{'");
        if (fmt[i] != '}') Bad(fmt, "Bad format item");
        ++i;
        // Checked when the item is reached, and arguments that no item names are not an error.
        if (index >= args.size()) Bad(fmt, "Argument index out of range");
        std::string item = FormatValue(args[index], itemFormat);
        // Width is measured in UTF-16 units, not bytes, so a two-byte letter such as é fills one
        // column. An item wider than the field is never cut. "{0,6:F1}" with 2.25 gives 2.3 after
        // three spaces.
        size_t units = Utf16Length(item);
        size_t pad = static_cast<size_t>(width) > units ? static_cast<size_t>(width) - units : 0;
        if (!left) out.append(pad, ' ');
        out += item;
        if (left) out.append(pad, ' ');
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Parsing

namespace {

std::string_view TrimView(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsWhiteSpace(s[b])) ++b;
    while (e > b && IsWhiteSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Leaves out untouched on failure. Surrounding white space and one sign are accepted; a space
// after the sign, a second sign or a digit separator is not.
template <typename T>
bool ParseIntegral(std::string_view text, T& out) {
    std::string_view s = TrimView(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // The negative side reaches one further than the positive one, so the limit for the magnitude
    // depends on the sign: 2147483648 against 2147483647 for 32 bits.
    const uint64_t limit = negative ? static_cast<uint64_t>(std::numeric_limits<T>::max()) + 1
                                    : static_cast<uint64_t>(std::numeric_limits<T>::max());
    uint64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        uint64_t d = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so the value never passes the limit. At the last digit of
        // 2147483648 the value is 214748364 and (2147483647 - 8) / 10 is 214748363, so it is
        // refused; with a minus the bound is 214748364 and it passes.
        if (value > (limit - d) / 10) return false;
        value = value * 10 + d;
    }
    if (negative) {
        // Negates value - 1 and then subtracts one, because the magnitude of the lowest number
        // does not fit in T. Zero is handled apart, since value - 1 would wrap.
        out = value == 0 ? T{0} : static_cast<T>(-static_cast<T>(value - 1) - 1);
    } else {
        out = static_cast<T>(value);
    }
    return true;
}

// Walks the grammar by hand before std::from_chars converts. That function would stop quietly at
// trailing text and knows other spellings such as "inf", which are refused here. A failure leaves
// out untouched.
template <typename T>
bool ParseReal(std::string_view text, T& out) {
    std::string_view s = TrimView(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // Compared without regard to case, and a sign before nan is accepted but has no effect.
    if (EqualsIgnoreCase(s, "nan")) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (EqualsIgnoreCase(s, "infinity")) {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    // digits [. digits] [e [sign] digits], at least one mantissa digit
    size_t i = 0;
    int mantissaDigits = 0;
    int leadExponent = 0;  // decimal exponent of the first non-zero digit, relative to the point
    bool seenNonZero = false;
    int intDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        if (s[i] != '0' && !seenNonZero) seenNonZero = true;
        if (seenNonZero) ++intDigits;
        ++i;
        ++mantissaDigits;
    }
    // The first non-zero integer digit stands intDigits - 1 places above the units: 123.4 gives 2
    // and 007 gives 0. When the integer part is all zeros, the fraction loop sets it instead, and
    // 0.005 gives -3.
    if (seenNonZero) leadExponent = intDigits - 1;
    if (i < s.size() && s[i] == '.') {
        ++i;
        int pos = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++pos;
            if (s[i] != '0' && !seenNonZero) {
                seenNonZero = true;
                leadExponent = -pos;
            }
            ++i;
            ++mantissaDigits;
        }
    }
    // Either side of the point may be empty, as in ".5" and "5.", but not both.
    if (mantissaDigits == 0) return false;
    int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        size_t expStart = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Stops growing once it is far beyond any float or double range, which prevents
            // overflow. The remaining digits are still consumed so that the syntax check goes on.
            if (exponent < 100000000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == expStart) return false;
        if (expNegative) exponent = -exponent;
    }
    if (i != s.size()) return false;

    T value{};
    auto res = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small with the same error, so the true decimal
        // exponent of the first digit decides. 123e400 gives 2 + 400 and fails; 0.001e-400 gives
        // -3 - 400 and reads as zero.
        if (leadExponent + exponent >= 0) return false;  // too large
        value = 0;                                       // too small: reads as zero
    } else if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        return false;
    }
    // The sign was removed before conversion, as from_chars takes no '+'. Applying it here also
    // makes a negative number that is too small read as -0.
    out = negative ? -value : value;
    return true;
}

[[noreturn]] void ParseFailed(std::string_view text, const char* what) {
    throw ParseError("Input string \"" + std::string(text) + "\" is not a valid " + what);
}

}  // namespace

// The four Try forms return false on bad or out-of-range text and then leave out as it was, so a
// caller can preset a default.
bool TryParseInt(std::string_view text, int32_t& out) {
    return ParseIntegral(text, out);
}
bool TryParseInt64(std::string_view text, int64_t& out) {
    return ParseIntegral(text, out);
}
bool TryParseFloat(std::string_view text, float& out) {
    return ParseReal(text, out);
}
bool TryParseDouble(std::string_view text, double& out) {
    return ParseReal(text, out);
}

// The throwing forms share the parser of the Try forms, so both accept exactly the same text. The
// ParseError quotes the input untrimmed.
int32_t ParseInt(std::string_view text) {
    int32_t v = 0;
    if (!ParseIntegral(text, v)) ParseFailed(text, "32-bit integer");
    return v;
}
int64_t ParseInt64(std::string_view text) {
    int64_t v = 0;
    if (!ParseIntegral(text, v)) ParseFailed(text, "64-bit integer");
    return v;
}
float ParseFloat(std::string_view text) {
    float v = 0;
    if (!ParseReal(text, v)) ParseFailed(text, "number");
    return v;
}
double ParseDouble(std::string_view text) {
    double v = 0;
    if (!ParseReal(text, v)) ParseFailed(text, "number");
    return v;
}

// ---------------------------------------------------------------------------------------------
// Strings

bool IsWhiteSpace(char c) {
    // Space and the ASCII controls from tab to carriage return. Bytes of multi-byte UTF-8
    // characters never match, so trimming cannot cut a character in half.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

std::string TrimStart(std::string_view text) {
    size_t b = 0;
    while (b < text.size() && IsWhiteSpace(text[b])) ++b;
    return std::string(text.substr(b));
}

std::string TrimEnd(std::string_view text) {
    size_t e = text.size();
    while (e > 0 && IsWhiteSpace(text[e - 1])) --e;
    return std::string(text.substr(0, e));
}

std::string Trim(std::string_view text, std::string_view chars) {
    size_t b = text.find_first_not_of(chars);
    // Every character is to be trimmed, or the text is empty; without this exit the substring
    // would start at npos and throw.
    if (b == std::string_view::npos) return {};
    size_t e = text.find_last_not_of(chars);
    return std::string(text.substr(b, e - b + 1));
}

namespace {

void AddPart(std::vector<std::string>& out, std::string_view part, bool removeEmpty) {
    if (!removeEmpty || !part.empty()) out.emplace_back(part);
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, bool removeEmpty) {
    // The view points at the by-value parameter, which lives until SplitAny has returned its own
    // copies.
    return SplitAny(text, std::string_view(&separator, 1), removeEmpty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, bool removeEmpty) {
    return SplitStrings(text, {std::string(separator)}, removeEmpty);
}

// Each separator character ends a part, so "a,,b" gives a, an empty part and b, or a and b with
// removeEmpty. Empty text gives one empty part, or none with removeEmpty. With no separator
// characters the text stays whole.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separatorChars, bool removeEmpty) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t pos =
            separatorChars.empty() ? std::string_view::npos : text.find_first_of(separatorChars, start);
        if (pos == std::string_view::npos) {
            AddPart(out, text.substr(start), removeEmpty);
            return out;
        }
        AddPart(out, text.substr(start, pos - start), removeEmpty);
        start = pos + 1;
    }
}

std::vector<std::string> SplitStrings(std::string_view text, const std::vector<std::string>& separators,
                                      bool removeEmpty) {
    std::vector<std::string> out;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t matched = 0;
        // The first separator in list order that matches wins, not the longest. With "-" listed
        // before "->", the text a->b splits into a and >b. Empty separators are passed over, since
        // a match of length zero would make no progress.
        for (const std::string& sep : separators) {
            if (!sep.empty() && text.substr(i).starts_with(sep)) {
                matched = sep.size();
                break;
            }
        }
        if (matched == 0) {
            ++i;
            continue;
        }
        AddPart(out, text.substr(start, i - start), removeEmpty);
        i += matched;
        start = i;
    }
    AddPart(out, text.substr(start), removeEmpty);
    return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty search text matches at every position without advancing, so the loop below would
    // never end.
    if (from.empty()) return std::string(text);
    std::string out;
    size_t start = 0;
    while (true) {
        size_t pos = text.find(from, start);
        if (pos == std::string_view::npos) break;
        out.append(text.substr(start, pos - start));
        out.append(to);
        // Continues behind the match in the source text, so inserted text is never searched again:
        // replacing aa by b in aaa gives ba.
        start = pos + from.size();
    }
    out.append(text.substr(start));
    return out;
}

namespace {
// Changes only A to Z. Bytes of UTF-8 sequences pass through, so folding never alters the length
// or damages a character.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Folding works byte for byte, so texts of different length cannot be equal.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperAscii(c);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Base64

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet; the two must stay in step. '=' gives -1 like any foreign character, so
// padding is valid only where Base64Decode expects it.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes are left over. They fill the top of a 24-bit group with zeros below, and
    // '=' replaces the characters that carry no data: the single byte M (0x4D) gives the values 19
    // and 16, that is TQ==.
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = uint32_t{bytes[i]} << 16;
        if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    return Base64Encode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Strict: the length must be a multiple of four, and white space or misplaced padding is refused.
// The result is built aside, so bytes keeps its content on failure. Empty text decodes to no
// bytes.
bool Base64Decode(std::string_view text, std::vector<uint8_t>& bytes) {
    if (text.size() % 4 != 0) return false;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        size_t pad = last ? padding : 0;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            int d = 0;
            // Padded places count as zero bits, so the group still fills 24 bits and the bytes are
            // taken from the same positions.
            if (k < 4 - pad) {
                d = Base64Value(text[i + k]);
                if (d < 0) return false;
            }
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        out.push_back(static_cast<uint8_t>(v >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(v));
        // The bits under the padding must be zero, so each byte sequence has one accepted
        // spelling: TQ== decodes to M, while TR== leaves 0x1000 in the unused part and is refused.
        if ((pad == 1 && (v & 0xFF) != 0) || (pad == 2 && (v & 0xFFFF) != 0)) return false;
    }
    bytes = std::move(out);
    return true;
}

// ---------------------------------------------------------------------------------------------
// UTF-8

char32_t NextCodePoint(std::string_view text, size_t& pos) {
    // The caller must make sure that pos is inside the text, since the first byte is read
    // unchecked. Every path then advances pos by at least one, which is what lets the loops over
    // this function end.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[pos + k]); };
    unsigned char b0 = byte(0);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int need = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    char32_t cp = 0;
    // Lead bytes 0xC0 and 0xC1 are left out because they could only encode ASCII in two bytes.
    // They fall to the last branch with stray continuation bytes and those above 0xF4, each
    // becoming one replacement character.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        // The narrower range for the second byte excludes what the length alone would allow:
        // overlong forms after E0 and F0, surrogates after ED, and values above 10FFFF after F4.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ++pos;
        return kReplacementChar;
    }
    for (int k = 1; k <= need; ++k) {
        size_t at = static_cast<size_t>(k);
        if (pos + at >= text.size()) {
            pos += at;
            return kReplacementChar;
        }
        unsigned char b = byte(at);
        unsigned char l = k == 1 ? lo : 0x80;
        unsigned char h = k == 1 ? hi : 0xBF;
        if (b < l || b > h) {
            // Stops at the offending byte without consuming it, as it may begin a valid character:
            // E2 82 41 gives one replacement character and then A.
            pos += at;
            return kReplacementChar;
        }
        // Each continuation byte adds six bits: E2 82 AC starts from 2, becomes 0x82, then 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<size_t>(need) + 1;
    return cp;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    size_t pos = 0;
    while (pos < text.size()) out += NextCodePoint(text, pos);
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values beyond the Unicode range have no UTF-8 form, so the replacement
    // character is written and the output stays valid.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            ++units;
            continue;
        }
        // Code points from 0x10000 up take a surrogate pair in UTF-16. A malformed sequence counts
        // as one unit, like the replacement character it decodes to.
        units += NextCodePoint(text, pos) >= 0x10000 ? 2 : 1;
    }
    return units;
}

bool IsValidUtf8(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        // The start is kept because the return value alone is ambiguous. Length does not settle it
        // either: a four-byte character cut after three bytes also consumes three, so the bytes
        // themselves are compared.
        size_t before = pos;
        if (NextCodePoint(text, pos) == kReplacementChar) {
            // A literal U+FFFD is three bytes EF BF BD; anything else was malformed.
            if (pos - before != 3 || text.substr(before, 3) != "\xEF\xBF\xBD") return false;
        }
    }
    return true;
}

std::string AsciiBytes(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = NextCodePoint(utf8, pos);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            // One question mark per UTF-16 unit, so é becomes one and an emoji beyond 0xFFFF two.
            // The result then has as many bytes as Utf16Length reports for the input.
            out.append(cp >= 0x10000 ? 2 : 1, '?');
        }
    }
    return out;
}

}  // namespace engine::text
