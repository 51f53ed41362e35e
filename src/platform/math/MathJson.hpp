#pragma once
#include <nlohmann/json_fwd.hpp>

#include "platform/math/Color.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/math/Vector4.hpp"

// Members by name ({"x":…}), written in declaration order when the document keeps order
// (ordered_json). Reading keeps the value's current member when one is missing or not a number and
// ignores extra members, so older and newer files both load.
#define VL_MATH_JSON(Json)                        \
    void to_json(Json& j, const Vector2& v);      \
    void to_json(Json& j, const Vector3& v);      \
    void to_json(Json& j, const Vector4& v);      \
    void to_json(Json& j, const Quaternion& q);   \
    void to_json(Json& j, const Color& c);        \
    void from_json(const Json& j, Vector2& v);    \
    void from_json(const Json& j, Vector3& v);    \
    void from_json(const Json& j, Vector4& v);    \
    void from_json(const Json& j, Quaternion& q); \
    void from_json(const Json& j, Color& c);
VL_MATH_JSON(nlohmann::json)
VL_MATH_JSON(nlohmann::ordered_json)
#undef VL_MATH_JSON
