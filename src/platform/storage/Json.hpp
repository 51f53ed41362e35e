#pragma once
#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Ordered, so a record's members are written in their declared order. Serializers for game
// types are written for this type: `void to_json(Json&, const T&)`.
using Json = nlohmann::ordered_json;

// Four-space indent, one member per line. Never throws (invalid UTF-8 is replaced).
std::string JsonPretty(const Json& value);

// Deeper than this, a text is refused before it is parsed: the value's copies, comparisons,
// writing and destruction all recurse once per level, and a hostile file would use up the stack.
constexpr int kJsonMaxDepth = 256;

// Never throws; on a syntax error (or nesting deeper than `maxDepth`) gives nullopt and, if asked,
// the reason.
std::optional<Json> JsonParse(std::string_view text, std::string* error = nullptr, int maxDepth = kJsonMaxDepth);

// The deepest nesting of arrays and objects in a JSON text, strings skipped; a single pass with
// no recursion, stopping once `limit` is passed.
int JsonNestingDepth(std::string_view text, int limit);

// A reference to a scene object, meaningful only in the run that wrote it; 0 means none.
Json JsonInstanceRef(int instanceId);
inline Json JsonNullRef() { return JsonInstanceRef(0); }

// The reader's rule: a missing member keeps the constructed default, extra members are ignored.
// Assigns `out` only when `obj` is an object holding `key` with a value of a fitting type, and
// returns whether it did; a wrong type (or an integer out of range) leaves `out` as it was.
template <class T>
bool JsonRead(const Json& obj, const char* key, T& out) {
    if (!obj.is_object()) return false;
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    const Json& value = *it;
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            auto v = value.get<unsigned long long>();
            if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (!value.is_number_integer()) return false;
        auto v = value.get<long long>();
        if constexpr (std::is_signed_v<T>) {
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
        } else {
            if (v < 0 || static_cast<unsigned long long>(v) > std::numeric_limits<T>::max()) return false;
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return false;
        out = value.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        out = value.get<std::string>();
        return true;
    } else {
        try {
            T read = value.get<T>();
            out = std::move(read);
            return true;
        } catch (const Json::exception&) {
            return false;
        }
    }
}
