/*
 * Prints a Vector4 as text, such as (1, 2, 3, 1).
 */
#include "platform/math/Vector4.hpp"

#include <ostream>

std::ostream& operator<<(std::ostream& os, Vector4 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
