// Text helpers: composite formatting, invariant number text, lenient parsing, splitting and
// trimming, Base64 and the UTF-8 / ASCII conversions the save files need.
// Everything here is culture-free: '.' is the decimal point and ',' the group separator.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::text {

class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ParseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------------------------
// Number text

// Shortest text that reads back to the same value. Plain notation while the leading digit's
// decimal exponent lies in (-5, 15), otherwise "d.dddE+XX" / "d.dddE-XX" (at least two exponent
// digits): 0.29f -> "0.29", 1 -> "1", 0.0001 -> "0.0001", 1e-5 -> "1E-05", 1e20 -> "1E+20".
// NaN -> "NaN", infinities -> "Infinity" / "-Infinity", negative zero -> "-0".
std::string ToString(float value);
std::string ToString(double value);
inline std::string ToString(bool value) {
    return value ? "True" : "False";
}
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToString(T value) {
    return std::to_string(value);
}

// ---------------------------------------------------------------------------------------------
// Composite formatting: "{index[,alignment][:format]}", "{{" and "}}" for literal braces.
//
// Numeric formats (case-insensitive letter, optional precision):
//   D[n] integers, at least n digits        F[n] fixed, n decimals (default 2)
//   N[n] like F with ',' groups             P[n] times 100, N-style, then " %"
//   E[n] d.ddd...E+ddd (default 6)          G[n] n significant digits (none: shortest text)
//   R    shortest text                      X[n] hexadecimal integers, at least n digits
// Anything else is a custom pattern: '0' digit or zero, '#' digit if any, '.', ',' groups
// (or divides by 1000 right before the point / at the end), '%' times 100, 'quoted' and "quoted"
// literals, '\' escapes, ';' separates positive;negative;zero sections; other characters are
// copied. Rounding is half away from zero on the shortest decimal text of the value (so 2.675
// with "F2" gives "2.68"); a result that rounds to zero carries no minus sign.
// bool ("True"/"False") and string arguments ignore the format. A bad format (index out of range,
// unmatched brace, unknown format letter, D/X on a non-integer) throws FormatError.
class FormatArg {
  public:
    enum class Kind { Int, UInt, Float, Double, Bool, String };

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : size_(sizeof(T)) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            i_ = static_cast<int64_t>(v);
        } else {
            kind_ = Kind::UInt;
            u_ = static_cast<uint64_t>(v);
        }
    }
    FormatArg(bool v) : kind_(Kind::Bool), b_(v) {}                                // NOLINT
    FormatArg(char c) : kind_(Kind::String), owned_(1, c) {}                       // NOLINT
    FormatArg(float v) : kind_(Kind::Float), f_(v) {}                              // NOLINT
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}                            // NOLINT
    FormatArg(long double v) : kind_(Kind::Double), d_(static_cast<double>(v)) {}  // NOLINT
    FormatArg(const char* s) : kind_(Kind::String), view_(s ? s : "") {}           // NOLINT
    FormatArg(std::string_view s) : kind_(Kind::String), view_(s) {}               // NOLINT
    FormatArg(const std::string& s) : kind_(Kind::String), view_(s) {}             // NOLINT
    // Anything with a ToString() member (vectors, colours ...) formats as that text.
    template <typename T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    FormatArg(const T& v) : kind_(Kind::String), owned_(v.ToString()) {}  // NOLINT

    Kind kind() const { return kind_; }
    int64_t AsInt() const { return i_; }
    uint64_t AsUInt() const { return u_; }
    float AsFloat() const { return f_; }
    double AsDouble() const { return d_; }
    bool AsBool() const { return b_; }
    std::string_view AsString() const { return owned_.empty() ? view_ : std::string_view(owned_); }
    int Size() const { return size_; }  // byte width of an integer argument (for X of negatives)

  private:
    Kind kind_;
    int size_ = 8;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    float f_ = 0;
    double d_ = 0;
    bool b_ = false;
    std::string_view view_;
    std::string owned_;
};

std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(fmt, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(fmt, std::span<const FormatArg>(list, sizeof...(Args)));
    }
}

// One argument with one format, as value.ToString("F2") would: FormatValue(3.14159, "F2").
std::string FormatValue(const FormatArg& value, std::string_view format);

// ---------------------------------------------------------------------------------------------
// Parsing. Accepted: surrounding whitespace (space, \t, \r, \n, \v, \f), an optional '+' or '-',
// then digits; floats also take a fraction, an exponent, "NaN" and "Infinity" (any case). No group
// separators ("1,5" fails rather than reading as 15). Out-of-range values fail (float underflow
// reads as zero). On failure the Try forms return false and leave the output untouched; the
// Parse forms throw ParseError.

bool TryParseInt(std::string_view text, int32_t& out);
bool TryParseInt64(std::string_view text, int64_t& out);
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);
int32_t ParseInt(std::string_view text);
int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Strings. Whitespace is space, \t, \r, \n, \v and \f.

bool IsWhiteSpace(char c);
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
// Trims any of the given characters instead of whitespace.
std::string Trim(std::string_view text, std::string_view chars);

// Split on one character, on a whole separator string, on any of several characters, or on
// any of several separator strings (at each position the first listed one that matches wins).
// An empty separator string never matches (the whole text is one part).
std::vector<std::string> Split(std::string_view text, char separator, bool removeEmpty = false);
std::vector<std::string> Split(std::string_view text, std::string_view separator, bool removeEmpty = false);
std::vector<std::string> SplitAny(std::string_view text, std::string_view separatorChars,
                                  bool removeEmpty = false);
std::vector<std::string> SplitStrings(std::string_view text, const std::vector<std::string>& separators,
                                      bool removeEmpty = false);

// Replaces every occurrence, left to right, without rescanning replaced text. An empty `from`
// returns the text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}
inline bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
inline bool Contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}
bool EqualsIgnoreCase(std::string_view a, std::string_view b);  // ASCII letters only
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
// Unicode case mapping of UTF-8 text by the rules of a culture ("tr-TR" maps i to İ and I to ı;
// "" or an unknown code uses the invariant rules). Invalid UTF-8 comes back unchanged.
std::string ToUpper(std::string_view utf8, std::string_view cultureCode = {});
std::string ToLower(std::string_view utf8, std::string_view cultureCode = {});

template <typename Range>
std::string Join(std::string_view separator, const Range& parts) {
    std::string out;
    bool first = true;
    for (const auto& part : parts) {
        if (!first) out += separator;
        out += std::string_view(part);
        first = false;
    }
    return out;
}
inline std::string Join(std::string_view separator, std::initializer_list<std::string_view> parts) {
    return Join<std::initializer_list<std::string_view>>(separator, parts);
}

// ---------------------------------------------------------------------------------------------
// Base64: standard alphabet, '=' padding, no line breaks.

std::string Base64Encode(std::span<const uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);
// Strict: the length must be a multiple of four, only alphabet characters, at most two '=' at the
// end, unused bits zero. On failure returns false and leaves `bytes` untouched; never throws.
bool Base64Decode(std::string_view text, std::vector<uint8_t>& bytes);

// ---------------------------------------------------------------------------------------------
// UTF-8.

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point at `pos` and advances past it. A malformed sequence yields U+FFFD and
// advances past its longest valid prefix (at least one byte). Requires pos < text.size().
char32_t NextCodePoint(std::string_view text, size_t& pos);
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);  // invalid code points append U+FFFD
size_t Utf16Length(std::string_view text);       // UTF-16 code units of the decoded text
bool IsValidUtf8(std::string_view text);

// 7-bit ASCII bytes of the text: every UTF-16 code unit that is not ASCII becomes '?', so "é"
// gives "?" and a character outside the BMP gives "??".
std::string AsciiBytes(std::string_view utf8);

}  // namespace engine::text
