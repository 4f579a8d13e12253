// The UTF-8 and UTF-16 conversions: well-formed text round-trips, and every ill-formed UTF-8 sequence
// becomes U+FFFD instead of a character it could be mistaken for.
#include <gtest/gtest.h>

#include <string>

#include "core/platform/text.h"

namespace orlune {
namespace {

TEST(FromUtf8, ReadsEveryShortestFormAndRoundTrips) {
    const std::pair<std::string, Text> cases[] = {
        {"", u""},
        {"a/b", u"a/b"},
        {"\x7F", u"\x7F"},
        {"\xC2\x80", u"\u0080"},
        {"\xDF\xBF", u"\u07FF"},
        {"\xE0\xA0\x80", u"\u0800"},
        {"\xED\x9F\xBF", u"\uD7FF"},
        {"\xEE\x80\x80", u"\uE000"},
        {"\xEF\xBF\xBD", u"\uFFFD"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
        {"\xF0\x9F\x97\xBA map", u"\U0001F5FA map"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"\xEC\xA7\x80\xEB\x8F\x84", u"\uC9C0\uB3C4"},
        {std::string("a\0b", 3), Text(u"a\0b", 3)},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(FromUtf8(utf8), utf16) << utf8;
        EXPECT_EQ(ToUtf8(utf16), utf8) << utf8;
    }
}

TEST(FromUtf8, ReplacesEachIllFormedPartByOneReplacementCharacter) {
    const std::pair<std::string, Text> cases[] = {
        // Overlong forms: "/" written in two, three and four bytes.
        {"\xC0\xAF", u"\uFFFD\uFFFD"},
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xC1\xBF", u"\uFFFD\uFFFD"},
        // Encoded surrogates, alone and as a pair.
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},
        {"\xED\xA0\xBD\xED\xB7\xBA", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        // Above U+10FFFF, and lead bytes that start nothing.
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF5\x80", u"\uFFFD\uFFFD"},
        {"\xFF\xFE", u"\uFFFD\uFFFD"},
        // Stray continuation bytes; sequences cut short, at the end and before another character.
        {"\x80", u"\uFFFD"},
        {"a\xBF"
         "b",
         u"a\uFFFDb"},
        {"\xE2\x82", u"\uFFFD"},
        {"\xE2\x82"
         "a",
         u"\uFFFDa"},
        {"\xF0\x9F\x97", u"\uFFFD"},
        {"\xF0\x9F\x97"
         "\xC3\xA9",
         u"\uFFFD\u00E9"},
        {"\xC3", u"\uFFFD"},
    };
    for (const auto& [utf8, utf16] : cases) EXPECT_EQ(FromUtf8(utf8), utf16) << testing::PrintToString(utf8);
}

TEST(ToUtf8, WritesAnUnpairedSurrogateAsTheReplacementCharacter) {
    EXPECT_EQ(ToUtf8(u"a\xD800"), "a\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8(Text(1, u'\xDC00') + u"b"),
              "\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(ToUtf8(Text{u'\xDC00', u'\xD800'}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace orlune
