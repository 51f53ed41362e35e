#include "platform/services/NumberParser.hpp"

#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

// The browser's C++ library has no floating-point from_chars; a classic-locale stream reads the
// same decimal forms everywhere (a leading '+' is refused, as from_chars does).
std::optional<float> NumberParser::ParseFloat(std::string_view text) {
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    float value = 0;
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return std::nullopt;
    return value;
}
