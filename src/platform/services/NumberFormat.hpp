#pragma once
#include <string>
#include <string_view>

// Numbers shown to the player, in the player's locale. Only English and German forms exist; any
// other locale reads as English, and the setters say so.
class NumberFormat {
public:
    enum class Locale { English, German };

    // Accepts "en", "en_US.UTF-8", "de", "de_DE@euro" and the like. False when the name has no
    // form of its own ("fr", "xx", "C"), which then reads as English.
    static bool SetLocale(std::string name);
    // LC_ALL, else LC_NUMERIC, else LANG. "C" and "POSIX" (and none set) are the system's way of
    // naming no locale and count as English; false for any other locale without a form.
    static bool UseSystemLocale();
    // The names SetLocale knows, for messages: "en, de".
    static const char* KnownLocales();
    static Locale Current();

    static std::string N0(long long value);  // 1,234,567 / 1.234.567
    // Taken to 7 significant digits first, then rounded half away from zero: 1.005f gives "1.01".
    static std::string F2(float value);
    static std::string Plain(int value);
    static std::string Plain(float value);  // up to 7 significant digits, no trailing zeros
    // For callers that carry the format as text: "N0"/"n0", "F2"/"f2", or "" for plain. N and F
    // take 0 to 9 decimals ("N2", "F1"); other specs are reported and give the plain text.
    static std::string Format(double value, std::string_view spec);
};
