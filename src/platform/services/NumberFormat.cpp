/*
 * Turns numbers into text by working on decimal digits rather than on binary fractions. Finite
 * floats pass through SevenDigits, which yields unsigned whole and fraction digits; Fixed and
 * Plain then round or trim those strings and add the sign and separators, while integers skip that
 * step. Format picks one of these paths from a text spec. The locale is one process-wide value
 * read when a separator is written, so a change affects later calls only.
 */
#include "platform/services/NumberFormat.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/services/Debug.hpp"

namespace {
NumberFormat::Locale& Chosen() {
    static NumberFormat::Locale locale = NumberFormat::Locale::English;
    return locale;
}

char GroupSeparator() { return Chosen() == NumberFormat::Locale::German ? '.' : ','; }
char DecimalSeparator() { return Chosen() == NumberFormat::Locale::German ? ',' : '.'; }

std::string Grouped(const std::string& digits) {
    std::string out;
    // Length of the first group, 1 to 3 digits: "1234567" has a lead of 1 and gets separators
    // before indexes 1 and 4, while "123456" has a lead of 3, so no separator comes first.
    size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i >= lead && (i - lead) % 3 == 0) out += GroupSeparator();
        out += digits[i];
    }
    return out;
}

// |value| as integer digits and fraction digits, exact to 7 significant digits.
void SevenDigits(float value, std::string& whole, std::string& fraction) {
    char text[32];
    // "%.6e" prints one digit, a point and six digits, which puts the exponent's sign at text + 9:
    // 1234.5f gives "1.234500e+03", so digits "1234500" and exponent 3, split into "1234" and
    // "500".
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(std::fabs(value)));
    std::string digits = std::string(1, text[0]) + std::string(text + 2, 6);
    int exponent = std::atoi(text + 9);
    if (exponent >= 6) {
        // Seven digits reach down to the units at exponent 6; beyond that zeros fill up, so 1.5e8f
        // is "1500000" plus two zeros.
        whole = digits + std::string(static_cast<size_t>(exponent - 6), '0');
        fraction.clear();
    } else if (exponent >= 0) {
        whole = digits.substr(0, static_cast<size_t>(exponent) + 1);
        fraction = digits.substr(static_cast<size_t>(exponent) + 1);
    } else {
        whole = "0";
        // 0.05f has exponent -2, so one zero goes before its digits: "05000000".
        fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
}

void IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Reached only when every digit was 9 and is now 0: "999" becomes "1000", one digit longer.
    digits.insert(digits.begin(), '1');
}

bool AllZero(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string Fixed(float value, int decimals, bool grouping) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::string whole, fraction;
    SevenDigits(value, whole, fraction);
    size_t keep = static_cast<size_t>(decimals);
    // Guarantees a digit at index keep, the one that decides the rounding, even when the fraction
    // is empty.
    fraction.resize(std::max(fraction.size(), keep + 1), '0');
    bool roundUp = fraction[keep] >= '5';
    std::string digits = whole + fraction.substr(0, keep);
    if (roundUp) IncrementDigits(digits);
    // Split from the right, since a carry may have lengthened the whole part: 9.999f with two
    // decimals goes from "999" to "1000", then "10" and "00".
    whole = digits.substr(0, digits.size() - keep);
    fraction = digits.substr(digits.size() - keep);
    // A value that rounds to zero shows no sign: "-0.00" means nothing to a player.
    bool negative = std::signbit(value) && !AllZero(digits);
    std::string out = negative ? "-" : "";
    out += grouping ? Grouped(whole) : whole;
    if (keep > 0) out += DecimalSeparator() + fraction;
    return out;
}

std::string Lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

bool NumberFormat::SetLocale(std::string name) {
    // Without a separator, find_first_of gives npos and substr keeps the whole name.
    std::string language = Lowercase(name.substr(0, name.find_first_of("_.@-")));
    Chosen() = language == "de" ? Locale::German : Locale::English;
    return language == "de" || language == "en";
}

bool NumberFormat::UseSystemLocale() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even if its locale has no form
        // here.
        if (value && *value) {
            const std::string name = value;
            const bool known = SetLocale(name);
            const std::string language = name.substr(0, name.find_first_of("_.@-"));
            return known || language == "C" || language == "POSIX";
        }
    }
    SetLocale("en");
    return true;
}

const char* NumberFormat::KnownLocales() { return "en, de"; }

NumberFormat::Locale NumberFormat::Current() { return Chosen(); }

std::string NumberFormat::N0(long long value) {
    // Through unsigned so the most negative value has a magnitude.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    return (value < 0 ? "-" : "") + Grouped(std::to_string(magnitude));
}

std::string NumberFormat::F2(float value) { return Fixed(value, 2, false); }

std::string NumberFormat::Plain(int value) { return std::to_string(value); }

std::string NumberFormat::Plain(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::string whole, fraction;
    SevenDigits(value, whole, fraction);
    // For an all-zero fraction find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // fraction is erased.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    bool negative = std::signbit(value) && !(AllZero(whole) && fraction.empty());
    std::string out = negative ? "-" : "";
    out += whole;
    if (!fraction.empty()) out += DecimalSeparator() + fraction;
    return out;
}

std::string NumberFormat::Format(double value, std::string_view spec) {
    if (spec.empty()) {
        // Whole numbers in this range keep all their digits: 123456789 stays exact, where the
        // float path would give "123456800".
        if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) <= std::numeric_limits<int>::max())
            return Plain(static_cast<int>(value));
        return Plain(static_cast<float>(value));
    }
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    int decimals = -1;
    if (spec.size() == 1) decimals = 2;
    else if (spec.size() == 2 && std::isdigit(static_cast<unsigned char>(spec[1]))) decimals = spec[1] - '0';
    if ((kind != 'N' && kind != 'F') || decimals < 0) {
        Debug::LogError("NumberFormat: unknown format \"" + std::string(spec) + "\"");
        // The empty spec returns in the first branch, so this recursion ends after one step.
        return Format(value, "");
    }
    // Goes through long long to keep more than seven digits; the bound stays below the type's
    // maximum, so llround cannot overflow. Larger and non-finite values fall through to Fixed.
    if (kind == 'N' && decimals == 0 && std::isfinite(value) && std::fabs(value) < 9.2e18)
        return N0(std::llround(value));
    return Fixed(static_cast<float>(value), decimals, kind == 'N');
}
