// Set-up fields: the one declaration every component and record makes of its data.
//
//     void Reflect(engine::Reflector& r) override {   // components (virtual)
//         Base::Reflect(r);
//         r("speed", speed);
//         r("target", target);                       // Ref<T>: remapped by Instantiate
//     }
//     void Reflect(engine::Reflector& r) { ... }      // plain records (non-virtual)
//
// The same list serves cloning (copy, then remap references inside the template), reading and
// writing JSON (scene data, settings, saved records; absent members keep their defaults, unknown
// ones are ignored) and the runner's state dump.
#pragma once

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/geometry.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// Maps template objects to their copies during Instantiate.
class RefRemap {
  public:
    virtual ~RefRemap() = default;
    // The copy of `original`, or null when it lies outside the template.
    virtual Object* Find(ObjectId original) const = 0;
};

// Resolves and names references when reading or writing JSON.
class JsonRefContext {
  public:
    virtual ~JsonRefContext() = default;
    // Gives the path for a GameObject, path, colon and type name for a Component, and null for a
    // null pointer or other kind of object.
    virtual Json Name(const Object* o) const;
    // Turns what Name wrote back into an object. The base version returns null for every input, so
    // restoring references takes a derived context.
    virtual Object* Resolve(const Json& j) const;
};

// Type-erased operations for one field type. Each function casts its void pointers back unchecked,
// so they must point to the exact type the table was built for; Reflector::operator() pairs the
// two.
struct FieldOps {
    // Assigns the whole value, so a copied Ref still names the original's target until remap runs.
    void (*copy)(void* dst, const void* src);
    void (*remap)(void* v, const RefRemap& m);  // null when the type holds no reference
    void (*toJson)(const void* v, Json& out, const JsonRefContext& ctx);
    bool (*fromJson)(void* v, const Json& in, const JsonRefContext& ctx);  // false: wrong JSON type
};

// Visitor over an object's fields. Reflect calls operator() for each field; the field's static
// type is used there to pick its FieldOps, and Visit then works on a bare pointer, so one Reflect
// body serves all reflectors.
class Reflector {
  public:
    virtual ~Reflector() = default;
    template <class T>
    void operator()(const char* name, T& value);
    // The name is also the JSON member key, so names within one object must differ, or a later
    // field replaces an earlier one when written.
    virtual void Visit(const char* name, void* field, const FieldOps& ops) = 0;
};

// Conversion rules for one type, left undefined so that a field of an unsupported type fails to
// compile. A specialisation supplies kHasRefs, ToJson and FromJson, plus Remap when kHasRefs is
// true; Copy is optional.
template <class T>
struct FieldTraits;

template <class T>
concept Reflectable = requires(T& t, Reflector& r) {
    t.Reflect(r);
};

template <class T>
const FieldOps& FieldOpsOf();

// Enum names for map keys and readable JSON: specialise EnumNames<E> with a `static constexpr
// std::array<const char*, N> names` to write map keys by name. Values are stored as ints.
template <class E>
struct EnumNames;

namespace detail {
// Without a specialisation EnumNames is incomplete, which makes this false and not an error. The
// specialisation must come before the enum's first use as a map key.
template <class T>
concept HasEnumNames = requires {
    EnumNames<T>::names;
};
}  // namespace detail

// ---- scalars --------------------------------------------------------------------------------

namespace detail {
// A JSON number as T, refused (false, v untouched) when it is not a number, when T is an integer
// and the number is not a whole one, or when it lies outside T's range.
template <class T>
requires std::is_arithmetic_v<T>
bool ReadNumber(const Json& in, T& v) {
    // bool comes first because it also counts as integral, and std::in_range does not accept it.
    // Only JSON true and false match; 0 and 1 are refused.
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return false;
        v = in.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // Unsigned values are read as uint64_t, so those above the int64_t maximum survive.
        // std::in_range compares without sign conversion: for uint8_t, 255 is stored and 256
        // refused, and -1 is refused in the signed branch below.
        if (in.is_number_unsigned()) {
            const auto n = in.get<uint64_t>();
            if (!std::in_range<T>(n)) return false;
            v = static_cast<T>(n);
        } else if (in.is_number_integer()) {
            const auto n = in.get<int64_t>();
            if (!std::in_range<T>(n)) return false;
            v = static_cast<T>(n);
        } else {
            return false;
        }
    } else {
        if (!in.is_number()) return false;
        const auto d = in.get<double>();
        // The range is checked in double before the cast, since casting a value beyond T's range
        // is undefined. For float, 1e39 exceeds the maximum of about 3.4e38 and is refused.
        if (d > static_cast<double>(std::numeric_limits<T>::max()) ||
            d < static_cast<double>(std::numeric_limits<T>::lowest()))
            return false;
        v = static_cast<T>(d);
    }
    return true;
}
}  // namespace detail

template <class T>
requires std::is_arithmetic_v<T>
struct FieldTraits<T> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const T& v, Json& out, const JsonRefContext&) { out = v; }
    static bool FromJson(T& v, const Json& in, const JsonRefContext&) { return detail::ReadNumber(in, v); }
};

// Enums travel as their underlying integer, so renumbering the enumerators changes the meaning of
// saved data.
template <class T>
requires std::is_enum_v<T>
struct FieldTraits<T> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const T& v, Json& out, const JsonRefContext&) {
        out = static_cast<std::underlying_type_t<T>>(v);
    }
    static bool FromJson(T& v, const Json& in, const JsonRefContext&) {
        std::underlying_type_t<T> n{};
        if (!detail::ReadNumber(in, n)) return false;
        v = static_cast<T>(n);
        return true;
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const std::string& v, Json& out, const JsonRefContext&) { out = v; }
    static bool FromJson(std::string& v, const Json& in, const JsonRefContext&) {
        // null stands for an empty string; other non-string values are refused without touching v.
        if (in.is_null()) {
            v.clear();
            return true;
        }
        if (!in.is_string()) return false;
        v = in.get<std::string>();
        return true;
    }
};

// ---- math types: objects of named members ---------------------------------------------------

namespace detail {
// Shared code for structs made of N floats. names[i] is the key of members[i], so both arrays must
// list the members in the same order.
template <size_t N>
struct FloatMembers {
    template <class T>
    static void ToJson(const T& v, Json& out, const std::array<const char*, N>& names,
                       const std::array<float T::*, N>& members) {
        out = Json::object();
        for (size_t i = 0; i < N; ++i) out[names[i]] = v.*members[i];
    }
    template <class T>
    static bool FromJson(T& v, const Json& in, const std::array<const char*, N>& names,
                         const std::array<float T::*, N>& members) {
        // Only a non-object fails. Members are merged one by one: {"x": 1} read into (5, 6) gives
        // (1, 6), and a member that is not a number in range is passed over without a log entry.
        if (!in.is_object()) return false;
        for (size_t i = 0; i < N; ++i) {
            auto it = in.find(names[i]);
            if (it != in.end()) ReadNumber(*it, v.*members[i]);
        }
        return true;
    }
};
}  // namespace detail

// Generates a FieldTraits specialisation that forwards to FloatMembers. Uses wrap NAMES and
// MEMBERS in parentheses because the preprocessor would otherwise split the braced lists at their
// commas.
#define ENGINE_FLOAT_MEMBERS_TRAITS(Type, N, NAMES, MEMBERS)                   \
    template <>                                                                \
    struct FieldTraits<Type> {                                                 \
        static constexpr bool kHasRefs = false;                                \
        static void ToJson(const Type& v, Json& out, const JsonRefContext&) {  \
            detail::FloatMembers<N>::ToJson(v, out, NAMES, MEMBERS);           \
        }                                                                      \
        static bool FromJson(Type& v, const Json& in, const JsonRefContext&) { \
            return detail::FloatMembers<N>::FromJson(v, in, NAMES, MEMBERS);   \
        }                                                                      \
    };

ENGINE_FLOAT_MEMBERS_TRAITS(Vec2, 2, (std::array<const char*, 2>{"x", "y"}),
                            (std::array<float Vec2::*, 2>{&Vec2::x, &Vec2::y}))
ENGINE_FLOAT_MEMBERS_TRAITS(Vec3, 3, (std::array<const char*, 3>{"x", "y", "z"}),
                            (std::array<float Vec3::*, 3>{&Vec3::x, &Vec3::y, &Vec3::z}))
ENGINE_FLOAT_MEMBERS_TRAITS(Vec4, 4, (std::array<const char*, 4>{"x", "y", "z", "w"}),
                            (std::array<float Vec4::*, 4>{&Vec4::x, &Vec4::y, &Vec4::z, &Vec4::w}))
ENGINE_FLOAT_MEMBERS_TRAITS(Quat, 4, (std::array<const char*, 4>{"x", "y", "z", "w"}),
                            (std::array<float Quat::*, 4>{&Quat::x, &Quat::y, &Quat::z, &Quat::w}))
ENGINE_FLOAT_MEMBERS_TRAITS(Color, 4, (std::array<const char*, 4>{"r", "g", "b", "a"}),
                            (std::array<float Color::*, 4>{&Color::r, &Color::g, &Color::b, &Color::a}))
ENGINE_FLOAT_MEMBERS_TRAITS(Rect, 4, (std::array<const char*, 4>{"x", "y", "width", "height"}),
                            (std::array<float Rect::*, 4>{&Rect::x, &Rect::y, &Rect::width, &Rect::height}))
#undef ENGINE_FLOAT_MEMBERS_TRAITS

template <>
struct FieldTraits<Vec2Int> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const Vec2Int& v, Json& out, const JsonRefContext&) {
        out = Json::object();
        out["x"] = v.x;
        out["y"] = v.y;
    }
    static bool FromJson(Vec2Int& v, const Json& in, const JsonRefContext&) {
        if (!in.is_object()) return false;
        if (auto it = in.find("x"); it != in.end()) detail::ReadNumber(*it, v.x);
        if (auto it = in.find("y"); it != in.end()) detail::ReadNumber(*it, v.y);
        return true;
    }
};

template <>
struct FieldTraits<Color32> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const Color32& v, Json& out, const JsonRefContext&) {
        out = Json::object();
        out["r"] = v.r;
        out["g"] = v.g;
        out["b"] = v.b;
        out["a"] = v.a;
    }
    static bool FromJson(Color32& v, const Json& in, const JsonRefContext&) {
        if (!in.is_object()) return false;
        // Binding to uint8_t& makes ReadNumber check each channel against 0 to 255, so 300 leaves
        // the channel as it was instead of wrapping to 44.
        auto get = [&](const char* k, uint8_t& dst) {
            if (auto it = in.find(k); it != in.end()) detail::ReadNumber(*it, dst);
        };
        get("r", v.r), get("g", v.g), get("b", v.b), get("a", v.a);
        return true;
    }
};

template <>
struct FieldTraits<Keyframe> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const Keyframe& k, Json& out, const JsonRefContext&) {
        out = Json::object();
        out["time"] = k.time;
        out["value"] = k.value;
        out["inTangent"] = k.inTangent;
        out["outTangent"] = k.outTangent;
    }
    static bool FromJson(Keyframe& k, const Json& in, const JsonRefContext&) {
        if (!in.is_object()) return false;
        // A stepped tangent is infinite, which JSON writes as null.
        auto num = [&](const char* name, float& dst, bool nullIsInfinite) {
            auto it = in.find(name);
            if (it == in.end()) return;
            if (it->is_number())
                detail::ReadNumber(*it, dst);
            else if (it->is_null() && nullIsInfinite)
                dst = mathf::kInfinity;
        };
        // null leaves time and value unchanged, while it sets a tangent to mathf::kInfinity.
        num("time", k.time, false);
        num("value", k.value, false);
        num("inTangent", k.inTangent, true);
        num("outTangent", k.outTangent, true);
        return true;
    }
};

template <>
struct FieldTraits<AnimationCurve> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const AnimationCurve& c, Json& out, const JsonRefContext& ctx) {
        out = Json::array();
        for (const Keyframe& k : c.keys()) {
            Json kj;
            FieldTraits<Keyframe>::ToJson(k, kj, ctx);
            out.push_back(std::move(kj));
        }
    }
    static bool FromJson(AnimationCurve& c, const Json& in, const JsonRefContext& ctx) {
        if (!in.is_array()) return false;
        // Keys gather in a local list and the curve is replaced only after the last one is read,
        // so an element that is not an object leaves c unchanged.
        std::vector<Keyframe> keys;
        for (const Json& kj : in) {
            Keyframe k;
            if (!FieldTraits<Keyframe>::FromJson(k, kj, ctx)) return false;
            keys.push_back(k);
        }
        c = AnimationCurve(std::move(keys));
        return true;
    }
};

// ---- references -----------------------------------------------------------------------------

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr bool kHasRefs = true;
    static void Remap(Ref<T>& r, const RefRemap& m) {
        if (r.Id().isNull()) return;
        // When no copy is found, the target lies outside the template and the reference stays on
        // the original. If the copy is not a T, the cast gives null and the reference becomes
        // null.
        if (Object* copy = m.Find(r.Id())) r = Ref<T>(dynamic_cast<T*>(copy));
    }
    static void ToJson(const Ref<T>& r, Json& out, const JsonRefContext& ctx) { out = ctx.Name(r.Get()); }
    static bool FromJson(Ref<T>& r, const Json& in, const JsonRefContext& ctx) {
        if (in.is_null()) {
            r.Reset();
            return true;
        }
        // An unresolved name, or an object that is not a T, yields a null reference and still
        // returns true, so JsonReadReflector logs nothing for it.
        Object* o = ctx.Resolve(in);
        r = Ref<T>(dynamic_cast<T*>(o));
        return true;
    }
};

// ---- records --------------------------------------------------------------------------------

namespace detail {
// Second half of cloning: applied to a copy, it visits the fields and rewrites those whose type
// can hold references.
class RemapReflector final : public Reflector {
  public:
    explicit RemapReflector(const RefRemap& m) : map_(m) {}
    void Visit(const char*, void* field, const FieldOps& ops) override {
        if (ops.remap) ops.remap(field, map_);
    }

  private:
    const RefRemap& map_;
};

class JsonWriteReflector final : public Reflector {
  public:
    JsonWriteReflector(Json& out, const JsonRefContext& ctx) : out_(out), ctx_(ctx) {}
    void Visit(const char* name, void* field, const FieldOps& ops) override {
        Json v;
        ops.toJson(field, v, ctx_);
        out_[name] = std::move(v);
    }

  private:
    Json& out_;
    const JsonRefContext& ctx_;
};

// Reads members present in the object; logs and skips members of the wrong type.
class JsonReadReflector final : public Reflector {
  public:
    JsonReadReflector(const Json& in, const JsonRefContext& ctx) : in_(in), ctx_(ctx) {}
    void Visit(const char* name, void* field, const FieldOps& ops) override;

  private:
    const Json& in_;
    const JsonRefContext& ctx_;
};
}  // namespace detail

// Nested records run their own Reflect with a reflector of the matching kind, which recurses into
// records inside them. Types derived from Object are excluded; a field refers to those through
// Ref<T>.
template <class T>
requires(Reflectable<T> && !std::is_base_of_v<Object, T>) struct FieldTraits<T> {
    static constexpr bool kHasRefs = true;  // unknown until visited
    static void Remap(T& v, const RefRemap& m) {
        detail::RemapReflector r(m);
        v.Reflect(r);
    }
    static void ToJson(const T& v, Json& out, const JsonRefContext& ctx) {
        out = Json::object();
        detail::JsonWriteReflector w(out, ctx);
        // Reflect is non-const because reading and remapping write through it. The cast relies on
        // Reflect only listing fields; JsonWriteReflector hands them to toJson as const.
        const_cast<T&>(v).Reflect(w);
    }
    static bool FromJson(T& v, const Json& in, const JsonRefContext& ctx) {
        if (in.is_null()) return true;  // keep defaults
        if (!in.is_object()) return false;
        detail::JsonReadReflector r(in, ctx);
        // Members of the wrong type are handled inside Visit, so the record as a whole still
        // counts as read.
        v.Reflect(r);
        return true;
    }
};

// ---- containers -----------------------------------------------------------------------------

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr bool kHasRefs = FieldTraits<T>::kHasRefs;
    static void Remap(std::vector<T>& v, const RefRemap& m) {
        // Compiled only for elements that can hold references, since traits such as those of float
        // have no Remap to call.
        if constexpr (FieldTraits<T>::kHasRefs) {
            for (auto& e : v) FieldTraits<T>::Remap(e, m);
        }
    }
    static void ToJson(const std::vector<T>& v, Json& out, const JsonRefContext& ctx) {
        out = Json::array();
        for (const auto& e : v) {
            Json j;
            FieldTraits<T>::ToJson(e, j, ctx);
            out.push_back(std::move(j));
        }
    }
    // null gives an empty list; an element of the wrong type fails the whole list.
    static bool FromJson(std::vector<T>& v, const Json& in, const JsonRefContext& ctx) {
        if (in.is_null()) {
            v.clear();
            return true;
        }
        if (!in.is_array()) return false;
        // Elements start from T's defaults, not from the old list, so T must be default
        // constructible. Building aside also means that reading [1, "a"] into a vector<int>
        // returns false with v unchanged.
        std::vector<T> out(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            if (!FieldTraits<T>::FromJson(out[i], in[i], ctx)) return false;
        }
        v = std::move(out);
        return true;
    }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
    static constexpr bool kHasRefs = FieldTraits<T>::kHasRefs;
    static void Remap(std::array<T, N>& v, const RefRemap& m) {
        if constexpr (FieldTraits<T>::kHasRefs) {
            for (auto& e : v) FieldTraits<T>::Remap(e, m);
        }
    }
    static void ToJson(const std::array<T, N>& v, Json& out, const JsonRefContext& ctx) {
        out = Json::array();
        for (const auto& e : v) {
            Json j;
            FieldTraits<T>::ToJson(e, j, ctx);
            out.push_back(std::move(j));
        }
    }
    // Fills the existing elements in place, up to the shorter length: [7, 8] read into {1, 2, 3}
    // gives {7, 8, 3}, and input elements beyond N are ignored. Unlike for a vector, null is
    // refused.
    static bool FromJson(std::array<T, N>& v, const Json& in, const JsonRefContext& ctx) {
        if (!in.is_array()) return false;
        for (size_t i = 0; i < N && i < in.size(); ++i) {
            if (!FieldTraits<T>::FromJson(v[i], in[i], ctx)) return false;
        }
        return true;
    }
};

template <class T>
struct FieldTraits<std::optional<T>> {
    static constexpr bool kHasRefs = FieldTraits<T>::kHasRefs;
    static void Remap(std::optional<T>& v, const RefRemap& m) {
        if constexpr (FieldTraits<T>::kHasRefs) {
            if (v) FieldTraits<T>::Remap(*v, m);
        }
    }
    static void ToJson(const std::optional<T>& v, Json& out, const JsonRefContext& ctx) {
        if (v)
            FieldTraits<T>::ToJson(*v, out, ctx);
        else
            out = nullptr;
    }
    static bool FromJson(std::optional<T>& v, const Json& in, const JsonRefContext& ctx) {
        if (in.is_null()) {
            v.reset();
            return true;
        }
        // Read into a fresh T, so v keeps its old value on failure, and absent record members come
        // from T's defaults instead of from the value v held.
        T t{};
        if (!FieldTraits<T>::FromJson(t, in, ctx)) return false;
        v = std::move(t);
        return true;
    }
};

namespace detail {
// JSON object keys are text, so map keys need a text form: strings as they are, enums by name
// where one exists, the rest as numbers.
template <class K>
std::string MapKeyToText(const K& k) {
    if constexpr (std::is_same_v<K, std::string>) {
        return k;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (HasEnumNames<K>) {
            // The enumerator's value is the index into names, so names must follow the values from
            // 0 without gaps. With names {"Red", "Blue"}, value 1 gives "Blue" and value 5 falls
            // through to "5"; a negative value becomes a huge index and falls through too.
            auto i = static_cast<size_t>(k);
            if (i < EnumNames<K>::names.size()) return EnumNames<K>::names[i];
        }
        return std::to_string(static_cast<std::underlying_type_t<K>>(k));
    } else {
        return std::to_string(k);
    }
}
// Inverse of MapKeyToText; false means the text is no valid key, and MapTraits then refuses the
// whole map.
template <class K>
bool MapKeyFromText(const std::string& s, K& k) {
    if constexpr (std::is_same_v<K, std::string>) {
        k = s;
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (HasEnumNames<K>) {
            for (size_t i = 0; i < EnumNames<K>::names.size(); ++i) {
                if (s == EnumNames<K>::names[i]) {
                    k = static_cast<K>(i);
                    return true;
                }
            }
        }
        try {
            size_t used = 0;
            long long v = std::stoll(s, &used);
            // stoll stops at the first character it cannot use, so "12a" gives 12 with used at 2,
            // short of the size 3, and is refused.
            if (used != s.size()) return false;
            k = static_cast<K>(v);
            return true;
        } catch (...) {
            // stoll throws when it finds no digits or the number does not fit long long; both
            // count as a bad key.
            return false;
        }
    } else {
        try {
            size_t used = 0;
            long long v = std::stoll(s, &used);
            if (used != s.size()) return false;
            k = static_cast<K>(v);
            return true;
        } catch (...) {
            return false;
        }
    }
}

template <class M>
struct MapTraits {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static constexpr bool kHasRefs = FieldTraits<V>::kHasRefs;
    // Only mapped values are remapped; keys are const inside a map and stay as they are.
    static void Remap(M& m, const RefRemap& r) {
        if constexpr (FieldTraits<V>::kHasRefs) {
            for (auto& [k, v] : m) FieldTraits<V>::Remap(v, r);
        }
    }
    static void ToJson(const M& m, Json& out, const JsonRefContext& ctx) {
        out = Json::object();
        for (const auto& [k, v] : m) {
            Json j;
            FieldTraits<V>::ToJson(v, j, ctx);
            out[MapKeyToText(k)] = std::move(j);
        }
    }
    static bool FromJson(M& m, const Json& in, const JsonRefContext& ctx) {
        if (in.is_null()) {
            m.clear();
            return true;
        }
        if (!in.is_object()) return false;
        // The new map is built aside, so one bad key or value returns false with m unchanged.
        M out;
        for (auto it = in.begin(); it != in.end(); ++it) {
            K k{};
            V v{};
            if (!MapKeyFromText(it.key(), k) || !FieldTraits<V>::FromJson(v, it.value(), ctx)) return false;
            // emplace keeps the first entry when two texts give the same key, such as "Blue" and
            // "1" for an enum whose value 1 is named Blue.
            out.emplace(std::move(k), std::move(v));
        }
        m = std::move(out);
        return true;
    }
};
}  // namespace detail

template <class K, class V>
struct FieldTraits<std::map<K, V>> : detail::MapTraits<std::map<K, V>> {};
template <class K, class V>
struct FieldTraits<std::unordered_map<K, V>> : detail::MapTraits<std::unordered_map<K, V>> {};

// ---- the ops table --------------------------------------------------------------------------

template <class T>
const FieldOps& FieldOpsOf() {
    using Tr = FieldTraits<T>;
    // One table per T, built on the first call and shared by later ones, so callers may keep the
    // reference. The captureless lambdas convert to plain function pointers.
    static const FieldOps ops{
        [](void* dst, const void* src) {
            // A trait may define its own Copy; the others fall back to assignment, which T must
            // then support.
            if constexpr (requires(T & d, const T& s) { Tr::Copy(d, s); })
                Tr::Copy(*static_cast<T*>(dst), *static_cast<const T*>(src));
            else
                *static_cast<T*>(dst) = *static_cast<const T*>(src);
        },
        []() -> void (*)(void*, const RefRemap&) {
            if constexpr (Tr::kHasRefs)
                return [](void* v, const RefRemap& m) { Tr::Remap(*static_cast<T*>(v), m); };
            else
                return nullptr;
        }(),
        [](const void* v, Json& out, const JsonRefContext& ctx) {
            Tr::ToJson(*static_cast<const T*>(v), out, ctx);
        },
        [](void* v, const Json& in, const JsonRefContext& ctx) {
            return Tr::FromJson(*static_cast<T*>(v), in, ctx);
        },
    };
    return ops;
}

template <class T>
void Reflector::operator()(const char* name, T& value) {
    Visit(name, &value, FieldOpsOf<T>());
}

// ---- record helpers -------------------------------------------------------------------------

namespace json {
// Indented (4 spaces) or compact text; a string that is not valid UTF-8 is written with U+FFFD for
// the bad bytes instead of failing.
std::string Dump(const Json& j, bool indented = true);
// Indented (4 spaces) or compact JSON of a record, members in declaration order.
template <class T>
std::string Write(const T& record, bool indented = true) {
    Json j;
    // The temporary context lives until the end of this statement, which covers the whole
    // recursive write.
    FieldTraits<T>::ToJson(record, j, JsonRefContext{});
    return Dump(j, indented);
}
template <class T>
Json ToJson(const T& record) {
    Json j;
    FieldTraits<T>::ToJson(record, j, JsonRefContext{});
    return j;
}
// Objects and arrays nested deeper than this are refused (copies and writes recurse).
inline constexpr int kMaxDepth = Json::kMaxDepth;
// Parses text; on any error the JSON library reports (syntax, a number out of range, ...) or
// nesting past kMaxDepth returns false with the message and leaves `out` untouched.
bool Parse(std::string_view text, Json& out, std::string* error = nullptr);
// Reads a record from text: absent members keep their defaults, unknown ones are ignored, a
// member of the wrong type is logged with its key and skipped.
template <class T>
bool Read(std::string_view text, T& record, std::string* error = nullptr) {
    Json j;
    if (!Parse(text, j, error)) return false;
    // A bare number, string or array is valid JSON but no record, so it gets its own message. null
    // is let through and leaves a reflectable record unchanged.
    if (!j.is_object() && !j.is_null()) {
        if (error) *error = "JSON text is not an object";
        return false;
    }
    // For a reflectable record this cannot fail, because null and objects are the only cases left
    // and mistyped members are just logged.
    return FieldTraits<T>::FromJson(record, j, JsonRefContext{});
}
template <class T>
bool FromJson(const Json& j, T& record) {
    return FieldTraits<T>::FromJson(record, j, JsonRefContext{});
}
}  // namespace json

}  // namespace engine
