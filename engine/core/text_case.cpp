// Culture-aware case mapping over ICU.
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/core/text.h"

namespace engine::text {

namespace {
// "tr-TR" → "tr_TR"; ICU falls back to the root rules for codes it does not know.
icu::Locale LocaleOf(std::string_view code) {
    std::string id(code);
    for (char& c : id) {
        if (c == '-') c = '_';
    }
    return id.empty() ? icu::Locale::getRoot() : icu::Locale(id.c_str());
}

template <class Fn>
std::string MapCase(std::string_view utf8, Fn&& fn) {
    if (!IsValidUtf8(utf8)) return std::string(utf8);
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    fn(u);
    std::string out;
    u.toUTF8String(out);
    return out;
}
}  // namespace

std::string ToUpper(std::string_view utf8, std::string_view cultureCode) {
    icu::Locale loc = LocaleOf(cultureCode);
    return MapCase(utf8, [&](icu::UnicodeString& u) { u.toUpper(loc); });
}

std::string ToLower(std::string_view utf8, std::string_view cultureCode) {
    icu::Locale loc = LocaleOf(cultureCode);
    return MapCase(utf8, [&](icu::UnicodeString& u) { u.toLower(loc); });
}

}  // namespace engine::text
