// Numbers in the user's regional format, converted without the C library's locale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "core/bridge/float_text.h"
#include "tests/bridge/bridge_fixture.h"

namespace orlune::test {
namespace {

struct Case {
    const char16_t* text;
    char16_t separator;
    std::optional<double> expected;
};

// Only spaces are trimmed, either side of the separator may hold the digits, and the exponent is
// applied to the whole digit string before a single rounding: 0.000...1e43 is 1e-43 times 1e43,
// exactly 1.0. For ties, 9007199254740993 is 2^53+1, midway between 2^53 and 2^53+2, and goes to
// 2^53, the neighbour with the even mantissa.
TEST(TextToFloat, AcceptsTheRegionalGrammarAndRoundsCorrectly) {
    const Case cases[] = {
        {u"127.5", u'.', 127.5},
        {u"  -12.25  ", u'.', -12.25},
        {u"+3", u'.', 3.0},
        {u"5.", u'.', 5.0},
        {u".5", u'.', 0.5},
        {u"007", u'.', 7.0},
        {u"1e3", u'.', 1000.0},
        {u"1E+3", u'.', 1000.0},
        {u"2.5e-3", u'.', 0.0025},
        {u"5.e1", u'.', 50.0},
        {u".5E1", u'.', 5.0},
        {u" 37.25e0 ", u'.', 37.25},
        {u"0.1", u'.', 0.1},
        {u"0.3", u'.', 0.3},
        // Halfway between two doubles: ties go to the even one.
        {u"9007199254740993", u'.', 9007199254740992.0},
        {u"9007199254740995", u'.', 9007199254740996.0},
        // Just above the halfway point, 40 digits in.
        {u"9007199254740993.000000000000000000000001", u'.', 9007199254740994.0},
        {u"2.2250738585072012e-308", u'.', 0x1p-1022},
        {u"4.9e-324", u'.', std::numeric_limits<double>::denorm_min()},
        {u"1.7976931348623157e308", u'.', std::numeric_limits<double>::max()},
        {u"0.0000000000000000000000000000000000000000001e43", u'.', 1.0},
        {u"1000000000000000000000000000000000000000000000000e-48", u'.', 1.0},
        {u"0e999999999999999999999", u'.', 0.0},
        {u"1e-400", u'.', 0.0},
        {u"1,5", u',', 1.5},
        {u" -0,25e1 ", u',', -2.5},
        {u"3\u066B25", u'\u066B', 3.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        EXPECT_EQ(TextToFloat(c.text, c.separator), c.expected);
    }
}

// Tabs, thousands separators, hex, inf and nan, non-ASCII digits and the wrong separator are all
// refused, and so are results past the largest double, such as 1.7976931348623159e308, which
// rounds to infinity, and a tiny mantissa whose exponent carries it to 1e357.
TEST(TextToFloat, RejectsEverythingOutsideTheGrammarAndOverflow) {
    const std::pair<const char16_t*, char16_t> cases[] = {
        {u"", u'.'},
        {u" ", u'.'},
        {u"+", u'.'},
        {u"-", u'.'},
        {u".", u'.'},
        {u"e5", u'.'},
        {u"1e", u'.'},
        {u".e1", u'.'},
        {u"1e+", u'.'},
        {u"1.2.3", u'.'},
        {u"1,5", u'.'},
        {u"1.5", u','},
        {u"1 2", u'.'},
        {u"--1", u'.'},
        {u"0x10", u'.'},
        {u"inf", u'.'},
        {u"nan", u'.'},
        {u"1\t", u'.'},
        {u"\t1", u'.'},
        {u"1_000", u'.'},
        {u"1,000.5", u'.'},
        {u"\uFF11", u'.'},
        {u"12a", u'.'},
        {u"1e400", u'.'},
        {u"-1e400", u'.'},
        {u"1.7976931348623159e308", u'.'},
        {u"0.0000000000000000000000000000000000000000001e400", u'.'},
    };
    // Each text must give nullopt rather than a partial or clamped value.
    for (const auto& [text, separator] : cases) {
        EXPECT_EQ(TextToFloat(text, separator), std::nullopt) << ToUtf8(text);
    }
}

// EXPECT_EQ alone would pass for +0.0 too, since -0.0 compares equal to 0.0; signbit checks that
// the sign survives, even when -1e-400 underflows.
TEST(TextToFloat, KeepsTheSignOfZero) {
    for (const char16_t* text : {u"-0", u"-0.0e5", u"-1e-400"}) {
        const auto value = TextToFloat(text, u'.');
        ASSERT_TRUE(value) << ToUtf8(text);
        EXPECT_EQ(*value, 0.0);
        EXPECT_TRUE(std::signbit(*value)) << ToUtf8(text);
    }
}

// The separator comes from the system port the fixture installs, not from the C locale; 7.5 is
// returned for empty or unconvertible text, and spaces around a number are still trimmed.
TEST(StrToFloatDefault, ReturnsTheDefaultForEmptyOrInvalidTextAndUsesTheSeparatorOfThePort) {
    struct FormCase {
        char16_t separator;
        const char16_t* text;
        double expected;
    };
    const FormCase cases[] = {
        {u'.', u"", 7.5},      {u'.', u"x", 7.5},    {u'.', u"1.25", 1.25}, {u'.', u"1,25", 7.5},
        {u',', u"1,25", 1.25}, {u',', u"1.25", 7.5}, {u',', u" 2 ", 2.0},
    };
    for (const auto& c : cases) {
        BridgeFixture f(c.separator);
        EXPECT_EQ(TFormMainTestPeer::StrToFloatDefault(*f.form, c.text, 7.5), c.expected)
            << ToUtf8(c.text) << " with " << static_cast<char>(c.separator);
    }
}

}  // namespace
}  // namespace orlune::test
