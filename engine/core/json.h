// JSON values: null, booleans, numbers (integer or floating), strings, arrays, and objects that
// keep their members in insertion order. Reading and printing text happen in json.cpp, so no
// engine header exposes a JSON library.
//
//     engine::Json j = engine::Json::object();
//     j["name"] = "Lumora";
//     j["levels"].push_back(3);
//     std::string text = j.dump(4);
//     if (j.contains("name") && j["name"].is_string()) use(j["name"].get<std::string>());
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

// A get<T>() of a value that holds no T.
class JsonTypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Json {
  public:
    enum class Type : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    Json() = default;
    Json(std::nullptr_t) {}  // NOLINT: values convert from what they hold
    template <class T>
    requires std::is_same_v<T, bool> Json(T b) : type_(Type::Boolean), bool_(b) {}  // NOLINT
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) Json(T v) {  // NOLINT
        if constexpr (std::is_signed_v<T>) {
            type_ = Type::Integer;
            int_ = v;
        } else {
            type_ = Type::Unsigned;
            uint_ = v;
        }
    }
    template <class T>
    requires std::is_floating_point_v<T> Json(T v)
        : type_(Type::Float), float_(static_cast<double>(v)) {}          // NOLINT
    Json(const char* s) : type_(Type::String), string_(s) {}             // NOLINT
    Json(std::string s) : type_(Type::String), string_(std::move(s)) {}  // NOLINT
    Json(std::string_view s) : type_(Type::String), string_(s) {}        // NOLINT

    static Json object();
    static Json array();

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::Null; }
    bool is_boolean() const { return type_ == Type::Boolean; }
    bool is_number() const {
        return type_ == Type::Integer || type_ == Type::Unsigned || type_ == Type::Float;
    }
    bool is_number_integer() const { return type_ == Type::Integer || type_ == Type::Unsigned; }
    bool is_number_unsigned() const { return type_ == Type::Unsigned; }
    bool is_number_float() const { return type_ == Type::Float; }
    bool is_string() const { return type_ == Type::String; }
    bool is_array() const { return type_ == Type::Array; }
    bool is_object() const { return type_ == Type::Object; }

    // bool, any arithmetic type (numbers convert among themselves) or std::string; anything else
    // throws JsonTypeError.
    template <class T>
    T get() const;

    // Elements of an array or members of an object; 0 for null, 1 for other values.
    size_t size() const;
    bool empty() const { return size() == 0; }

    // Arrays. An index out of range throws std::out_of_range.
    const Json& at(size_t i) const;
    Json& at(size_t i);
    template <class I>
    requires std::is_integral_v<I>
    const Json& operator[](I i) const { return at(static_cast<size_t>(i)); }
    template <class I>
    requires std::is_integral_v<I> Json& operator[](I i) { return at(static_cast<size_t>(i)); }
    // Makes null an array.
    void push_back(Json v);

    // Objects. The writing form makes null an object and adds the member when it is missing; the
    // reading form gives null for a missing member.
    Json& operator[](std::string_view key);
    const Json& operator[](std::string_view key) const;
    Json& operator[](const char* key) { return (*this)[std::string_view(key)]; }
    const Json& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    bool contains(std::string_view key) const;
    // The member's value when present and of the default's type, else the default.
    template <class T>
    T value(std::string_view key, T fallback) const;
    Json value(std::string_view key, const Json& fallback) const;
    std::string value(std::string_view key, const char* fallback) const {
        return value(key, std::string(fallback));
    }

    // Over an array's elements or an object's members (key() is the member's name).
    template <bool Const>
    class Iterator {
      public:
        using Owner = std::conditional_t<Const, const Json, Json>;
        Iterator(Owner* owner, size_t index) : owner_(owner), index_(index) {}
        Owner& operator*() const { return owner_->elements_[index_]; }
        Owner* operator->() const { return &owner_->elements_[index_]; }
        Owner& value() const { return owner_->elements_[index_]; }
        const std::string& key() const;
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& o) const { return owner_ == o.owner_ && index_ == o.index_; }

      private:
        Owner* owner_;
        size_t index_;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, elements_.size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, elements_.size()}; }
    // end() when absent or not an object.
    const_iterator find(std::string_view key) const;
    iterator find(std::string_view key);

    bool operator==(const Json& o) const;

    // Compact text, or indented by `indent` spaces a level. Bytes of a string that are not UTF-8
    // are written as U+FFFD.
    std::string dump(int indent = -1) const;
    // Objects and arrays nested deeper than this are refused by Parse (copies and dumps recurse).
    static constexpr int kMaxDepth = 256;
    // Text to a value; false with the library's message on any error it reports (syntax, a number
    // past a double such as 1e400, bad UTF-8) or on nesting past kMaxDepth; `out` is untouched then.
    static bool Parse(std::string_view text, Json& out, std::string* error = nullptr);

  private:
    size_t IndexOf(std::string_view key) const;

    // Member positions by name, made once an object grows past a few members, so reading an object
    // of n members is linear in n. A copy makes its own when it needs one.
    struct KeyIndex {
        KeyIndex() = default;
        KeyIndex(const KeyIndex&) {}
        KeyIndex& operator=(const KeyIndex&) {
            positions.reset();
            return *this;
        }
        KeyIndex(KeyIndex&&) noexcept = default;
        KeyIndex& operator=(KeyIndex&&) noexcept = default;
        ~KeyIndex() = default;
        struct Hash {
            using is_transparent = void;
            size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
        };
        using Map = std::unordered_map<std::string, size_t, Hash, std::equal_to<>>;
        std::unique_ptr<Map> positions;
    };

    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    uint64_t uint_ = 0;
    double float_ = 0.0;
    std::string string_;
    std::vector<Json> elements_;     // array elements or object member values
    std::vector<std::string> keys_;  // object member names, parallel to elements_
    mutable KeyIndex index_;
};

template <class T>
T Json::get() const {
    if constexpr (std::is_same_v<T, bool>) {
        if (type_ != Type::Boolean) throw JsonTypeError("JSON value is not a boolean");
        return bool_;
    } else if constexpr (std::is_arithmetic_v<T>) {
        switch (type_) {
            case Type::Integer:
                return static_cast<T>(int_);
            case Type::Unsigned:
                return static_cast<T>(uint_);
            case Type::Float:
                return static_cast<T>(float_);
            default:
                throw JsonTypeError("JSON value is not a number");
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (type_ != Type::String) throw JsonTypeError("JSON value is not a string");
        return string_;
    } else {
        static_assert(std::is_same_v<T, Json>, "Json::get: bool, a number type or std::string");
        return *this;
    }
}

template <class T>
T Json::value(std::string_view key, T fallback) const {
    size_t i = IndexOf(key);
    if (i == elements_.size()) return fallback;
    const Json& v = elements_[i];
    if constexpr (std::is_same_v<T, bool>) {
        return v.is_boolean() ? v.bool_ : fallback;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return v.is_number() ? v.get<T>() : fallback;
    } else {
        return v.is_string() ? T(v.string_) : fallback;
    }
}

template <bool Const>
const std::string& Json::Iterator<Const>::key() const {
    if (!owner_->is_object()) throw JsonTypeError("JSON value is not an object");
    return owner_->keys_[index_];
}

}  // namespace engine
