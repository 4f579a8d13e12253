/*
 * Checks every button picture named by the player window layout. Each must exist in the skin, have
 * rows sixteen characters wide whose non-'.' characters are palette colours, and draw more than
 * forty pixels. The layout names exactly three pictures, and an unknown name finds none.
 */
#include "core/player/skin.h"

#include <gtest/gtest.h>

#include "core/player/layout.h"

namespace orlune {
namespace {

TEST(Skin, EveryButtonPictureOfTheLayoutIsSixteenBySixteenInPaletteColours) {
    int pictures = 0;
    for (const ComponentLayout& c : PlayerWindowLayout().components) {
        if (c.picture == nullptr) continue;
        const SkinPicture* picture = FindSkinPicture(c.picture);
        ASSERT_NE(picture, nullptr) << c.name;
        ++pictures;
        int drawn = 0;
        for (std::string_view row : picture->rows) {
            ASSERT_EQ(row.size(), 16u) << c.picture;
            for (char pixel : row) {
                // A '.' needs no colour and is not counted as drawn.
                if (pixel == '.') continue;
                EXPECT_TRUE(SkinPictureColour(pixel).has_value()) << c.picture << " '" << pixel << "'";
                ++drawn;
            }
        }
        EXPECT_GT(drawn, 40) << c.picture;
    }
    EXPECT_EQ(pictures, 3);
    EXPECT_EQ(FindSkinPicture("none"), nullptr);
}

}  // namespace
}  // namespace orlune
