/*
 * Checks number text in English and German form, from grouped integers and rounded decimals to
 * spec strings such as "N2". The formatting calls take no locale; they follow the one last chosen
 * by SetLocale or UseSystemLocale, so a test sets it before comparing. That choice is shared by
 * the tests, and the fixture puts English back after each one. Locale names and environment
 * variables are tested for both the form they select and the value returned.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>

#include "platform/services/Debug.hpp"
#include "platform/services/NumberFormat.hpp"

namespace {
class NumberFormatTest : public ::testing::Test {
protected:
    // Several tests end in German; without this reset a later test that expects English separators
    // would depend on run order.
    void TearDown() override { NumberFormat::SetLocale("en"); }
};
}  // namespace

TEST_F(NumberFormatTest, GroupedIntegers) {
    struct Case {
        long long value;
        const char* english;
        const char* german;
    };
    // The values sit around the group boundaries: 999 has no separator and 1000 has one, while
    // -999 must not become "-,999". LLONG_MIN has no positive counterpart in long long, so a
    // formatter that simply negated it would overflow.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1.000"},
        {1250, "1,250", "1.250"},
        {1234567, "1,234,567", "1.234.567"},
        {-1234, "-1,234", "-1.234"},
        {-999, "-999", "-999"},
        {9999999, "9,999,999", "9.999.999"},
        {LLONG_MIN, "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        NumberFormat::SetLocale("en_US.UTF-8");
        EXPECT_EQ(NumberFormat::N0(c.value), c.english);
        NumberFormat::SetLocale("de_DE");
        EXPECT_EQ(NumberFormat::N0(c.value), c.german);
    }
}

// F2 first reduces the float to seven significant digits, then rounds halves away from zero to two
// decimals. 123456789.0f therefore prints as 123456800.00, and 0.125f becomes 0.13. A value that
// rounds to zero loses its sign, so -0.001f gives 0.00. Unlike N0, F2 adds no group separators.
TEST_F(NumberFormatTest, TwoDecimalsRoundFromSevenDigits) {
    struct Case {
        float value;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {1.005f, "1.01", "1,01"},  // 1.00499999... taken to 1.005000 first
        {12.345f, "12.35", "12,35"},
        {1.0f, "1.00", "1,00"},
        {1.234567f, "1.23", "1,23"},
        {999.999f, "1000.00", "1000,00"},
        {9.999999f, "10.00", "10,00"},
        {0.0f, "0.00", "0,00"},
        {-0.0f, "0.00", "0,00"},
        {-0.001f, "0.00", "0,00"},
        {-1.005f, "-1.01", "-1,01"},
        {-12.345f, "-12.35", "-12,35"},
        {0.125f, "0.13", "0,13"},
        {1234567.0f, "1234567.00", "1234567,00"},
        {123456789.0f, "123456800.00", "123456800,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        NumberFormat::SetLocale("en");
        EXPECT_EQ(NumberFormat::F2(c.value), c.english);
        NumberFormat::SetLocale("de");
        EXPECT_EQ(NumberFormat::F2(c.value), c.german);
    }
}

TEST_F(NumberFormatTest, PlainText) {
    EXPECT_EQ(NumberFormat::Plain(1234), "1234");
    EXPECT_EQ(NumberFormat::Plain(-5000), "-5000");
    EXPECT_EQ(NumberFormat::Plain(0), "0");
    EXPECT_EQ(NumberFormat::Plain(2.5f), "2.5");
    EXPECT_EQ(NumberFormat::Plain(0.1f), "0.1");
    EXPECT_EQ(NumberFormat::Plain(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(NumberFormat::Plain(3.0f), "3");
    EXPECT_EQ(NumberFormat::Plain(-0.25f), "-0.25");
    EXPECT_EQ(NumberFormat::Plain(-0.0f), "0");
    EXPECT_EQ(NumberFormat::Plain(12345678.0f), "12345680");
    NumberFormat::SetLocale("de");
    EXPECT_EQ(NumberFormat::Plain(2.5f), "2,5");
    EXPECT_EQ(NumberFormat::Plain(1234), "1234");
}

TEST_F(NumberFormatTest, LocaleNames) {
    struct Case {
        const char* name;
        NumberFormat::Locale locale;
        bool known;  // a form of its own, not English by default
    };
    const Case cases[] = {
        {"en", NumberFormat::Locale::English, true},         {"en_US.UTF-8", NumberFormat::Locale::English, true},
        {"C", NumberFormat::Locale::English, false},         {"POSIX", NumberFormat::Locale::English, false},
        {"", NumberFormat::Locale::English, false},          {"xx_YY", NumberFormat::Locale::English, false},
        {"fr", NumberFormat::Locale::English, false},        {"fr_FR.UTF-8", NumberFormat::Locale::English, false},
        {"de", NumberFormat::Locale::German, true},          {"de_DE", NumberFormat::Locale::German, true},
        {"de_AT.UTF-8", NumberFormat::Locale::German, true}, {"DE-de", NumberFormat::Locale::German, true},
        {"de_DE@euro", NumberFormat::Locale::German, true},
    };
    Debug::Capture capture;
    for (const Case& c : cases) {
        // Starts from the form the case does not expect: German before an English case, English
        // before a German one. A SetLocale that did nothing would then fail the check on
        // Current().
        NumberFormat::SetLocale("de");
        if (c.locale == NumberFormat::Locale::German) NumberFormat::SetLocale("en");
        // The return value says whether the name has a form of its own. "fr" returns false and
        // still switches to English, so false does not mean the locale was left unchanged.
        EXPECT_EQ(NumberFormat::SetLocale(c.name), c.known) << c.name;
        EXPECT_EQ(NumberFormat::Current(), c.locale) << c.name;
    }
    // SetLocale stays silent even for unknown names; the caller learns of them through the return
    // value.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(NumberFormatTest, SystemLocaleOrder) {
    const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    // The values are copied because a later setenv may invalidate the pointers getenv returned.
    // The had flags tell an unset variable from one set to an empty string.
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = getenv(names[i]);
        had[i] = v != nullptr;
        saved[i] = v ? v : "";
    }
    // An empty LC_ALL counts as unset, so LC_NUMERIC decides and wins over LANG: de_DE beats en_GB
    // and the result is German.
    setenv("LC_ALL", "", 1);
    setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    setenv("LANG", "en_GB.UTF-8", 1);
    NumberFormat::UseSystemLocale();
    EXPECT_EQ(NumberFormat::Current(), NumberFormat::Locale::German);
    // The system's "no locale" is plain English without a complaint; a foreign one is reported.
    setenv("LC_ALL", "C.UTF-8", 1);
    // UseSystemLocale returns true for "C.UTF-8", whereas SetLocale returns false for a bare "C".
    // The two results cannot be used interchangeably.
    EXPECT_TRUE(NumberFormat::UseSystemLocale());
    EXPECT_EQ(NumberFormat::Current(), NumberFormat::Locale::English);
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_FALSE(NumberFormat::UseSystemLocale());
    EXPECT_EQ(NumberFormat::Current(), NumberFormat::Locale::English);
    // Puts the environment back for later tests in this process; a variable that was unset is
    // removed rather than left empty.
    for (int i = 0; i < 3; ++i) {
        if (had[i]) setenv(names[i], saved[i].c_str(), 1);
        else unsetenv(names[i]);
    }
}

// The letter works in either case: N groups the digits, F does not, and the number after it gives
// the decimals. Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3 under "N0". An empty
// spec gives plain text.
TEST_F(NumberFormatTest, FormatBySpec) {
    EXPECT_EQ(NumberFormat::Format(1234567, "N0"), "1,234,567");
    EXPECT_EQ(NumberFormat::Format(1250, "n0"), "1,250");
    EXPECT_EQ(NumberFormat::Format(2.5, "N0"), "3");
    EXPECT_EQ(NumberFormat::Format(-2.5, "N0"), "-3");
    EXPECT_EQ(NumberFormat::Format(1.005, "F2"), "1.01");
    EXPECT_EQ(NumberFormat::Format(12.345, "f2"), "12.35");
    EXPECT_EQ(NumberFormat::Format(1234.5, "N2"), "1,234.50");
    EXPECT_EQ(NumberFormat::Format(42, ""), "42");
    EXPECT_EQ(NumberFormat::Format(0.5, ""), "0.5");
    NumberFormat::SetLocale("de");
    EXPECT_EQ(NumberFormat::Format(1234.5, "N2"), "1.234,50");
    Debug::Capture capture;
    // An unknown spec falls back to plain text and logs one line, so the caller still gets a
    // usable number.
    EXPECT_EQ(NumberFormat::Format(7, "X9"), "7");
    EXPECT_EQ(capture.Lines().size(), 1u);
}
