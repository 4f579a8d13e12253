/*
 * Checks the Flash control's initial property table and the persisted byte streams against bytes
 * built here independently. Ascii, Le32 and TextProperty assemble the expected Flash stream piece
 * by piece in table order, and the result is compared whole with FlashPersistStream. A second test
 * pins single fields at fixed offsets, so a failure shows which encoding moved. The browser stream
 * is checked only for its size and its first twelve bytes.
 */
#include "core/hosted/flash_properties.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace orlune {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Ascii(const char* text) { return Bytes(text, text + std::strlen(text)); }

// Lowest byte first; each cast keeps only the low eight bits, so 0x0E00 gives 00 0E 00 00.
Bytes Le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// A text property written out by hand: type 8, byte length with the closing zero, UTF-16LE (ASCII here).
Bytes TextProperty(const char* value) {
    Bytes out{8, 0};
    // A property with no value has length 0 and no closing zero: six bytes in all, against eight
    // for an empty text.
    if (value == nullptr) {
        const Bytes zero = Le32(0);
        out.insert(out.end(), zero.begin(), zero.end());
        return out;
    }
    // The length counts two bytes per character plus the closing zero, so "-1" gives 6, and the
    // whole property is 12 bytes.
    const Bytes length = Le32(static_cast<std::uint32_t>((std::strlen(value) + 1) * 2));
    out.insert(out.end(), length.begin(), length.end());
    for (const char* c = value; *c != '\0'; ++c) out.insert(out.end(), {static_cast<std::uint8_t>(*c), 0});
    out.insert(out.end(), {0, 0});
    return out;
}

TEST(FlashProperties, TableHoldsTheTwentyEightPropertiesInMapOrder) {
    const char* names[] = {"FlashVars",
                           "Movie",
                           "Src",
                           "WMode",
                           "Play",
                           "Loop",
                           "Quality",
                           "SAlign",
                           "Menu",
                           "Base",
                           "AllowScriptAccess",
                           "Scale",
                           "DeviceFont",
                           "EmbedMovie",
                           "BGColor",
                           "SWRemote",
                           "MovieData",
                           "InlineData",
                           "SeamlessTabbing",
                           "Profile",
                           "ProfileAddress",
                           "ProfilePort",
                           "AllowNetworking",
                           "AllowFullScreen",
                           "AllowFullScreenInteractive",
                           "IsDependent",
                           "BrowserZoom",
                           "IsTainted"};
    const auto table = FlashInitialProperties();
    ASSERT_EQ(table.size(), std::size(names));
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_STREQ(table[i].name, names[i]) << i;
}

TEST(FlashProperties, StreamIsTheControlsOwnBytesFieldByField) {
    // The expected stream, written from the property list without the table.
    Bytes expected = Ascii("gUfU");
    for (const Bytes& part : {Le32(0x0E00), Le32(26670), Le32(14605)})
        expected.insert(expected.end(), part.begin(), part.end());
    const char* values[] = {"",      nullptr, nullptr,   "Window", "-1", "-1",     "High",  "", "-1",
                            nullptr, "",      "ShowAll", "0",      "0",  "FFFFFF", nullptr, ""};
    for (const char* v : values) {
        const Bytes p = TextProperty(v);
        expected.insert(expected.end(), p.begin(), p.end());
    }
    // InlineData's slot, the eighteenth, holds no text property: the two bytes 13, 0 and then
    // sixteen zero bytes come before the last ten text values.
    expected.insert(expected.end(), {13, 0});
    expected.insert(expected.end(), 16, 0);
    const char* rest[] = {"1", "0", nullptr, "0", "all", "false", "false", "-1", "scale", "-1"};
    for (const char* v : rest) {
        const Bytes p = TextProperty(v);
        expected.insert(expected.end(), p.begin(), p.end());
    }

    const Bytes stream = FlashPersistStream();
    // Checks the hand-built total first: a 16-byte header, 174 bytes for the first seventeen
    // properties, 18 for InlineData and 128 for the remaining ten.
    ASSERT_EQ(expected.size(), 352u);
    EXPECT_EQ(stream.size(), kFlashStreamSize);
    EXPECT_EQ(stream, expected);
}

TEST(FlashProperties, StreamPinsNoneEmptyAndObjectEncodings) {
    const Bytes stream = FlashPersistStream();
    ASSERT_EQ(stream.size(), 352u);
    // FlashVars empty: length 2 (the closing zero only); Movie none: length 0.
    EXPECT_EQ(Bytes(stream.begin() + 16, stream.begin() + 24), (Bytes{8, 0, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(stream.begin() + 24, stream.begin() + 30), (Bytes{8, 0, 0, 0, 0, 0}));
    // WMode "Window": 14 bytes.
    EXPECT_EQ(Bytes(stream.begin() + 36, stream.begin() + 42), (Bytes{8, 0, 14, 0, 0, 0}));
    // The offsets follow from the sizes before them: FlashVars spans 16 to 24, Movie 24 to 30, Src
    // 30 to 36 and WMode's six-byte head 36 to 42, so its text starts at 42.
    EXPECT_EQ(stream[42], 'W');
    // The last property, IsTainted "-1", ends the stream.
    EXPECT_EQ(Bytes(stream.end() - 12, stream.end()), (Bytes{8, 0, 6, 0, 0, 0, '-', 0, '1', 0, 0, 0}));
}

TEST(FlashProperties, BrowserStreamOpensWithItsSizeAndExtent) {
    const Bytes stream = BrowserPersistStream();
    ASSERT_EQ(stream.size(), kBrowserStreamSize);
    // Bytes 4 to 11 are 26670 and 14605 as little-endian words, the same two values that follow
    // the four ASCII bytes in the Flash stream's header.
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 12), (Bytes{76, 0, 0, 0, 0x2E, 0x68, 0, 0, 0x0D, 0x39, 0, 0}));
}

}  // namespace
}  // namespace orlune
