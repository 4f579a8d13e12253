/*
 * Keeps the splash window's layout in compile-time constant tables and answers lookups on them.
 * SplashLayout returns the window record, whose components span refers to the kComponents table,
 * so FindSplashComponent and SplashClickCloses read the same rows that front ends realise. Rows
 * are in creation order, so Label1 (navy) lies over Label2 (silver), which sits one pixel right
 * and three pixels down from it. Nothing here changes after compilation.
 */
#include "core/splash/layout.h"

namespace orlune {
namespace {

// A TextView of a literal, so every font below that names Arial refers to static storage.
constexpr TextView kArial = u"Arial";

// Bold navy fonts for the information labels: 13 px for the version line, 12 px for the user,
// company and IP lines.
constexpr SplashFont kInfoFont13{.name = kArial, .heightPx = 13, .colour = kNavy, .bold = true};
constexpr SplashFont kInfoFont12{.name = kArial, .heightPx = 12, .colour = kNavy, .bold = true};

// The four information labels hold their own names as placeholders, replaced when the window is shown.
constexpr SplashComponentLayout kComponents[] = {
    {.id = SplashComponent::Panel1,
     .name = u"Panel1",
     .kind = SplashKind::Panel,
     .bounds = {0, 0, 615, 409},
     .fillsParent = true,
     .font = {.name = kArial, .heightPx = 11, .colour = kBlack},
     .colour = kSplashKeyColour,
     .closesOnClick = true},
    {.id = SplashComponent::Image1,
     .name = u"Image1",
     .kind = SplashKind::Picture,
     .bounds = {0, 11, 580, 363},
     .picture = {.role = SplashPictureRole::Card, .format = SplashPictureFormat::Bitmap24, .width = 580, .height = 426},
     .closesOnClick = true},
    {.id = SplashComponent::Image_Map,
     .name = u"Image_Map",
     .kind = SplashKind::Picture,
     .bounds = {24, 8, 577, 401},
     .picture = {.stretch = true, .transparent = true},
     .closesOnClick = true},
    {.id = SplashComponent::Image_Map2,
     .name = u"Image_Map2",
     .kind = SplashKind::Picture,
     .bounds = {154, 7, 355, 355},
     .picture = {.role = SplashPictureRole::Emblem,
                 .format = SplashPictureFormat::Bitmap24,
                 .width = 740,
                 .height = 767,
                 .stretch = true,
                 .transparent = true,
                 .hasTransparentColour = true,
                 .transparentColour = kWhite},
     .closesOnClick = true},
    {.id = SplashComponent::Label_version,
     .name = u"Label_version",
     .kind = SplashKind::Label,
     .bounds = {64, 154, 209, 19},
     .font = kInfoFont13,
     .transparentBackground = true,
     .caption = u"Label_version",
     .closesOnClick = true},
    {.id = SplashComponent::Lb_UserName,
     .name = u"Lb_UserName",
     .kind = SplashKind::Label,
     .bounds = {64, 172, 410, 18},
     .font = kInfoFont12,
     .transparentBackground = true,
     .caption = u"Lb_UserName",
     .closesOnClick = true},
    {.id = SplashComponent::Label_Company,
     .name = u"Label_Company",
     .kind = SplashKind::Label,
     .bounds = {64, 188, 410, 18},
     .font = kInfoFont12,
     .transparentBackground = true,
     .caption = u"Label_Company",
     .closesOnClick = true},
    {.id = SplashComponent::Label_IP,
     .name = u"Label_IP",
     .kind = SplashKind::Label,
     .bounds = {64, 205, 290, 18},
     .font = kInfoFont12,
     .transparentBackground = true,
     .caption = u"Label_IP",
     .closesOnClick = true},
    {.id = SplashComponent::Label62,
     .name = u"Label62",
     .kind = SplashKind::Label,
     .bounds = {55, 344, 451, 19},
     .font = {.name = u"Times New Roman", .heightPx = 11, .colour = kBlack, .bold = true, .italic = true},
     .transparentBackground = true,
     .alignment = SplashTextAlign::Right,
     .handCursor = true,
     .caption = u"Copyright (c) Orlune. All rights reserved."},
    {.id = SplashComponent::Image2,
     .name = u"Image2",
     .kind = SplashKind::Picture,
     .bounds = {63, 93, 63, 54},
     .picture = {.role = SplashPictureRole::Seal,
                 .format = SplashPictureFormat::Png,
                 .width = 126,
                 .height = 108,
                 .stretch = true,
                 .center = true,
                 .transparent = true}},
    {.id = SplashComponent::Label2,
     .name = u"Label2",
     .kind = SplashKind::Label,
     .bounds = {107, 100, 349, 41},
     .font = {.name = kArial, .heightPx = 35, .colour = kSilver, .bold = true},
     .transparentBackground = true,
     .autoSize = true,
     .caption = u"Orlune/Professional",
     .closesOnClick = true},
    {.id = SplashComponent::Label1,
     .name = u"Label1",
     .kind = SplashKind::Label,
     .bounds = {106, 97, 349, 41},
     .font = {.name = kArial, .heightPx = 35, .colour = kNavy, .bold = true},
     .transparentBackground = true,
     .autoSize = true,
     .caption = u"Orlune/Professional",
     .closesOnClick = true},
    {.id = SplashComponent::Image3,
     .name = u"Image3",
     .kind = SplashKind::Picture,
     .bounds = {64, 251, 80, 70},
     .picture = {.role = SplashPictureRole::SwfIcon,
                 .format = SplashPictureFormat::Png,
                 .width = 512,
                 .height = 512,
                 .stretch = true,
                 .center = true,
                 .transparent = true}},
};

// Fields left out keep the struct defaults: borderless, centred, on top, not rescaled, not
// alpha-blended, and a click on the window closes it. Both timers keep enabled false. With
// FadeAlpha's formula these intervals take 255 * 100 / 5000 = 5.1 off the alpha per step. For
// example, step 1 gives 249.9, which rounds to 250, and step 50 reaches 0.
constexpr SplashWindowLayout kWindow{
    .caption = u"Orlune/Professional(Orlune/Pro)",
    .clientWidth = 615,
    .clientHeight = 409,
    .colour = kSplashKeyColour,
    .transparentColourValue = kSplashKeyColour,
    .font = {.name = kArial, .heightPx = 11, .colour = kBlack},
    .components = kComponents,
    .timer1 = {.name = u"Timer1", .intervalMs = 5000},
    .timer2 = {.name = u"Timer2", .intervalMs = 100},
};

}  // namespace

// Returns a reference to the static record, which is valid for the whole run of the program.
const SplashWindowLayout& SplashLayout() noexcept { return kWindow; }

// Linear scan in table order, where the first matching row wins. Form has no row, so it gives
// nullptr, as does any id that is not in the table.
const SplashComponentLayout* FindSplashComponent(SplashComponent id) noexcept {
    for (const auto& c : kComponents)
        if (c.id == id) return &c;
    return nullptr;
}

bool SplashClickCloses(SplashComponent id) noexcept {
    if (id == SplashComponent::Form) return kWindow.closesOnClick;
    const auto* c = FindSplashComponent(id);
    return c != nullptr && c->closesOnClick;
}

}  // namespace orlune
