#pragma once
#include <charconv>
#include <optional>
#include <string_view>
#include <type_traits>

// Numbers typed by people and scripts: command-line options, automation steps, selectors and
// paths. The whole text must be one number in the plain C form, whatever the player's locale:
// digits with an optional leading '-' (never '+', never a space), and for floats also a fraction
// and an exponent; a float must be finite and an integer must fit its type. Each caller words
// its own error, as only it knows what the number was for.
class NumberParser {
public:
    template <class T>
    static std::optional<T> Parse(std::string_view text) {
        if constexpr (std::is_floating_point_v<T>) {
            static_assert(std::is_same_v<T, float>, "typed numbers are read as floats");
            return ParseFloat(text);
        } else {
            T value{};
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
            return value;
        }
    }

private:
    static std::optional<float> ParseFloat(std::string_view text);
};
