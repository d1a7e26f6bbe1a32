/*
 * Moves JSON between text and engine::Json by way of nlohmann's basic_json, which does the parsing
 * and printing. Parse checks the nesting, lets the library build its own tree and converts that
 * into a Json; dump goes the other way. Object members sit in two parallel vectors, keys_ and
 * elements_, and lookups by name go through IndexOf, which gives elements_.size() for a missing
 * member. Adding a member touches just those two vectors, because IndexOf brings the hash index of
 * a large object up to date on demand.
 */
#include "engine/core/json.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_map.h"

namespace engine {

namespace {
// Insertion-ordered with an index: the library's own ordered type scans on every insert.
using Library = nlohmann::basic_json<detail::JsonObjectMap>;

// Whether brackets outside strings nest deeper than `limit`; a linear pass before the parse.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string too early.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 256 the 256th open bracket passes and the 257th ends the scan. A
            // stray closing bracket may take the count below zero, but the parser refuses such
            // text later.
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

Library ToLibrary(const Json& v) {
    switch (v.type()) {
        case Json::Type::Null:
            return nullptr;
        case Json::Type::Boolean:
            return v.get<bool>();
        case Json::Type::Integer:
            return v.get<int64_t>();
        case Json::Type::Unsigned:
            return v.get<uint64_t>();
        case Json::Type::Float:
            return v.get<double>();
        case Json::Type::String:
            return v.get<std::string>();
        case Json::Type::Array: {
            Library out = Library::array();
            for (const Json& e : v) out.push_back(ToLibrary(e));
            return out;
        }
        case Json::Type::Object: {
            Library out = Library::object();
            for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = ToLibrary(it.value());
            return out;
        }
    }
    return nullptr;
}

// The library reads whole numbers without a minus sign as unsigned, so a parsed 3 becomes Unsigned
// while Json(3) is Integer; operator== treats the two as equal.
Json FromLibrary(const Library& v) {
    switch (v.type()) {
        case Library::value_t::boolean:
            return v.get<bool>();
        case Library::value_t::number_integer:
            return v.get<int64_t>();
        case Library::value_t::number_unsigned:
            return v.get<uint64_t>();
        case Library::value_t::number_float:
            return v.get<double>();
        case Library::value_t::string:
            return v.get_ref<const std::string&>();
        case Library::value_t::array: {
            Json out = Json::array();
            for (const Library& e : v) out.push_back(FromLibrary(e));
            return out;
        }
        case Library::value_t::object: {
            Json out = Json::object();
            for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = FromLibrary(it.value());
            return out;
        }
        default:
            return nullptr;
    }
}

// One shared null gives the reading operator[] something lasting to refer to, so a chain such as
// j["a"]["b"] yields null when "a" is missing.
const Json& NullValue() {
    static const Json null;
    return null;
}
}  // namespace

Json Json::object() {
    Json j;
    j.type_ = Type::Object;
    return j;
}

Json Json::array() {
    Json j;
    j.type_ = Type::Array;
    return j;
}

size_t Json::size() const {
    switch (type_) {
        case Type::Null:
            return 0;
        case Type::Array:
        case Type::Object:
            return elements_.size();
        default:
            return 1;
    }
}

const Json& Json::at(size_t i) const {
    // Objects keep their values in elements_ too, so without this test an index would reach into
    // an object's members.
    if (type_ != Type::Array) throw JsonTypeError("JSON value is not an array");
    return elements_.at(i);
}

Json& Json::at(size_t i) {
    if (type_ != Type::Array) throw JsonTypeError("JSON value is not an array");
    return elements_.at(i);
}

void Json::push_back(Json v) {
    if (type_ == Type::Null) type_ = Type::Array;
    if (type_ != Type::Array) throw JsonTypeError("JSON value is not an array");
    elements_.push_back(std::move(v));
}

// Up to 16 keys are scanned. From the 17th on, the map is filled from its own size upwards, which
// works because keys are unique and only ever appended: after 17 keys, an 18th adds just position
// 17.
size_t Json::IndexOf(std::string_view key) const {
    if (type_ != Type::Object) return elements_.size();
    constexpr size_t kIndexFrom = 16;
    if (keys_.size() > kIndexFrom) {
        auto& positions = index_.positions;
        if (!positions || positions->size() > keys_.size()) positions = std::make_unique<KeyIndex::Map>();
        for (size_t i = positions->size(); i < keys_.size(); ++i) positions->try_emplace(keys_[i], i);
        auto it = positions->find(key);
        if (it == positions->end()) return elements_.size();
        if (it->second < keys_.size() && keys_[it->second] == key) return it->second;
        positions.reset();  // stale (never expected): scan instead
    }
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return i;
    }
    return elements_.size();
}

Json& Json::operator[](std::string_view key) {
    if (type_ == Type::Null) type_ = Type::Object;
    if (type_ != Type::Object) throw JsonTypeError("JSON value is not an object");
    size_t i = IndexOf(key);
    if (i < elements_.size()) return elements_[i];
    // Both vectors grow together to stay parallel. Growing elements_ may move it, so references to
    // other members do not outlast this.
    keys_.emplace_back(key);
    elements_.emplace_back();
    return elements_.back();
}

const Json& Json::operator[](std::string_view key) const {
    size_t i = IndexOf(key);
    return i < elements_.size() ? elements_[i] : NullValue();
}

bool Json::contains(std::string_view key) const {
    return IndexOf(key) < elements_.size();
}

Json Json::value(std::string_view key, const Json& fallback) const {
    size_t i = IndexOf(key);
    return i < elements_.size() ? elements_[i] : fallback;
}

Json::const_iterator Json::find(std::string_view key) const {
    return {this, IndexOf(key)};
}

Json::iterator Json::find(std::string_view key) {
    return {this, IndexOf(key)};
}

bool Json::operator==(const Json& o) const {
    if (is_number() && o.is_number()) {
        // One floating side is enough to compare both as doubles, so 3 equals 3.0.
        if (is_number_float() || o.is_number_float()) return get<double>() == o.get<double>();
        if (type_ == o.type_) return type_ == Type::Integer ? int_ == o.int_ : uint_ == o.uint_;
        return ToLibrary(*this) == ToLibrary(o);
    }
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Boolean:
            return bool_ == o.bool_;
        case Type::String:
            return string_ == o.string_;
        case Type::Array:
            return elements_ == o.elements_;
        case Type::Object:
            // Order counts: the same members added in another order make an unequal object.
            return keys_ == o.keys_ && elements_ == o.elements_;
        default:
            return false;
    }
}

std::string Json::dump(int indent) const {
    return ToLibrary(*this).dump(indent, ' ', false, Library::error_handler_t::replace);
}

bool Json::Parse(std::string_view text, Json& out, std::string* error) {
    if (NestsDeeperThan(text, kMaxDepth)) {
        if (error) *error = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    try {
        // Converted into a local first, so an exception on the way leaves `out` as it was.
        Json parsed = FromLibrary(Library::parse(text.begin(), text.end()));
        out = std::move(parsed);
        return true;
    } catch (const Library::exception& e) {  // every error the library reports, not only syntax
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace engine
