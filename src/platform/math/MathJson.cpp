/*
 * Converts vectors, quaternions and colours to and from JSON objects through one pair of
 * templates. Each type is described by two parallel arrays, its key names and its member pointers,
 * which Write and Load walk together. Reading goes from from_json through Load, which checks for
 * an object, to Read for each member; problems are logged and do not throw. The macro near the end
 * stamps out the same overloads for both JSON document types.
 */
#include "platform/math/MathJson.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/Debug.hpp"

namespace {

// `out` is both the fallback and the destination, so returning early is what keeps the old value.
// A missing key is silent, while a wrong type is logged. Integers pass is_number, so 3 reads as
// 3.0.
template <class Json>
void Read(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number()) {
        Debug::LogError(std::string("JSON member \"") + key + "\" is not a number; keeping " + std::to_string(out));
        return;
    }
    out = it->template get<float>();
}

// Without this check a value such as an array would look like an object with all its keys missing,
// and would be skipped with no message.
template <class Json>
bool IsObject(const Json& j) {
    if (j.is_object()) return true;
    Debug::LogError("JSON value for a vector, rotation or colour is not an object; keeping defaults");
    return false;
}

// N is deduced from both arrays, so a key list and a member list of different lengths do not
// compile.
template <class Json, class T, std::size_t N>
void Write(Json& j, const T& value, const char* const (&keys)[N], float T::*const (&members)[N]) {
    // Replaces whatever j held before, so no old keys survive.
    j = Json::object();
    for (std::size_t i = 0; i < N; ++i) j[keys[i]] = value.*members[i];
}

template <class Json, class T, std::size_t N>
void Load(const Json& j, T& value, const char* const (&keys)[N], float T::*const (&members)[N]) {
    if (!IsObject(j)) return;
    // Members load independently: {"x": 5, "y": "a"} read into (1, 2) gives (5, 2) and one logged
    // error.
    for (std::size_t i = 0; i < N; ++i) Read(j, keys[i], value.*members[i]);
}

const char* const kXY[] = {"x", "y"};
const char* const kXYZ[] = {"x", "y", "z"};
const char* const kXYZW[] = {"x", "y", "z", "w"};
const char* const kRGBA[] = {"r", "g", "b", "a"};
// Position i here must match position i in the key list, or values land in the wrong member
// without any error.
float Vector2::*const kV2[] = {&Vector2::x, &Vector2::y};
float Vector3::*const kV3[] = {&Vector3::x, &Vector3::y, &Vector3::z};
float Vector4::*const kV4[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
float Quaternion::*const kQ[] = {&Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w};
float Color::*const kC[] = {&Color::r, &Color::g, &Color::b, &Color::a};

}  // namespace

// These are plain overloads in the same namespace as the math types, which is how nlohmann finds
// them by argument-dependent lookup.
#define VL_MATH_JSON(Json)                                                  \
    void to_json(Json& j, const Vector2& v) { Write(j, v, kXY, kV2); }      \
    void to_json(Json& j, const Vector3& v) { Write(j, v, kXYZ, kV3); }     \
    void to_json(Json& j, const Vector4& v) { Write(j, v, kXYZW, kV4); }    \
    void to_json(Json& j, const Quaternion& q) { Write(j, q, kXYZW, kQ); }  \
    void to_json(Json& j, const Color& c) { Write(j, c, kRGBA, kC); }       \
    void from_json(const Json& j, Vector2& v) { Load(j, v, kXY, kV2); }     \
    void from_json(const Json& j, Vector3& v) { Load(j, v, kXYZ, kV3); }    \
    void from_json(const Json& j, Vector4& v) { Load(j, v, kXYZW, kV4); }   \
    void from_json(const Json& j, Quaternion& q) { Load(j, q, kXYZW, kQ); } \
    void from_json(const Json& j, Color& c) { Load(j, c, kRGBA, kC); }
VL_MATH_JSON(nlohmann::json)
VL_MATH_JSON(nlohmann::ordered_json)
#undef VL_MATH_JSON
