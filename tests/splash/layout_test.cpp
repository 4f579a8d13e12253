// The splash window's layout data as front ends read it.
#include <gtest/gtest.h>

#include <vector>

#include "core/splash/layout.h"

namespace orlune {
namespace {

// Each component appears once, in creation order. Each lies within the client area, and a picture
// with a role other than Empty has a format.
TEST(SplashLayout, EveryComponentOnceInCreationOrderInsideTheWindow) {
    const auto& layout = SplashLayout();
    const std::vector<SplashComponent> creationOrder = {
        SplashComponent::Panel1,        SplashComponent::Image1,        SplashComponent::Image_Map,
        SplashComponent::Image_Map2,    SplashComponent::Label_version, SplashComponent::Lb_UserName,
        SplashComponent::Label_Company, SplashComponent::Label_IP,      SplashComponent::Label62,
        SplashComponent::Image2,        SplashComponent::Label2,        SplashComponent::Label1,
        SplashComponent::Image3};
    std::vector<SplashComponent> ids;
    for (const auto& c : layout.components) {
        ids.push_back(c.id);
        // Lookup returns the address of the very entry in the table, not a copy.
        EXPECT_EQ(FindSplashComponent(c.id), &c);
        EXPECT_GE(c.bounds.left, 0) << ToUtf8(c.name);
        EXPECT_GE(c.bounds.top, 0) << ToUtf8(c.name);
        EXPECT_LE(c.bounds.left + c.bounds.width, layout.clientWidth) << ToUtf8(c.name);
        EXPECT_LE(c.bounds.top + c.bounds.height, layout.clientHeight) << ToUtf8(c.name);
        if (c.kind == SplashKind::Picture && c.picture.role != SplashPictureRole::Empty) {
            EXPECT_NE(c.picture.format, SplashPictureFormat::None) << ToUtf8(c.name);
        }
    }
    EXPECT_EQ(ids, creationOrder);
    // The form is not listed among its components, so lookup gives null.
    EXPECT_EQ(FindSplashComponent(SplashComponent::Form), nullptr);
}

// The window colour doubles as the transparency key, and Panel1 is painted in that colour, so the
// panel's area is not drawn. Alpha blending is off, and its value is the full 255.
TEST(SplashLayout, KeyColourIsTheWindowColourAndIsNotDrawn) {
    const auto& layout = SplashLayout();
    EXPECT_EQ(ToColorRef(layout.colour), 14474460u);
    EXPECT_TRUE(layout.transparentColour);
    EXPECT_EQ(layout.transparentColourValue, layout.colour);
    EXPECT_EQ(FindSplashComponent(SplashComponent::Panel1)->colour, layout.colour);
    EXPECT_EQ(layout.clientWidth, 615);
    EXPECT_EQ(layout.clientHeight, 409);
    EXPECT_EQ(layout.caption, u"Orlune/Professional(Orlune/Pro)");
    EXPECT_FALSE(layout.alphaBlend);
    EXPECT_EQ(layout.alphaBlendValue, 255);
}

}  // namespace
}  // namespace orlune
