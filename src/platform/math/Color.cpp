/*
 * Prints a colour as RGBA(r, g, b, a) in the stream's current number format.
 */
#include "platform/math/Color.hpp"

#include <ostream>

std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
