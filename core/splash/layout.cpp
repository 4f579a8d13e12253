#include "core/splash/layout.h"

namespace orlune {
namespace {

constexpr TextView kArial = u"Arial";

constexpr SplashComponentLayout Component(SplashComponent id, TextView name, SplashKind kind, WindowBounds bounds,
                                          bool closes) {
    SplashComponentLayout c{};
    c.id = id;
    c.name = name;
    c.kind = kind;
    c.bounds = bounds;
    c.closesOnClick = closes;
    return c;
}

constexpr SplashComponentLayout Label(SplashComponent id, WindowBounds bounds, SplashFont font, TextView caption,
                                      bool autoSize, bool closes, TextView name) {
    SplashComponentLayout c = Component(id, name, SplashKind::Label, bounds, closes);
    c.font = font;
    c.transparentBackground = true;
    c.autoSize = autoSize;
    c.caption = caption;
    return c;
}

// A label whose caption is a placeholder, its own name, replaced when the window is shown.
constexpr SplashComponentLayout InfoLabel(SplashComponent id, TextView name, WindowBounds bounds,
                                          std::int32_t heightPx) {
    return Label(id, bounds, SplashFont{kArial, heightPx, kNavy, true, false}, name, false, true, name);
}

constexpr SplashPicture PictureOf(SplashPictureRole role, SplashPictureFormat format, std::int32_t width,
                                  std::int32_t height, bool stretch, bool center, bool transparent) {
    SplashPicture p{};
    p.role = role;
    p.format = format;
    p.width = width;
    p.height = height;
    p.stretch = stretch;
    p.center = center;
    p.transparent = transparent;
    return p;
}

constexpr SplashComponentLayout Picture(SplashComponent id, TextView name, WindowBounds bounds, SplashPicture picture,
                                        bool closes) {
    SplashComponentLayout c = Component(id, name, SplashKind::Picture, bounds, closes);
    c.picture = picture;
    return c;
}

constexpr SplashComponentLayout Panel1() {
    SplashComponentLayout c = Component(SplashComponent::Panel1, u"Panel1", SplashKind::Panel, {0, 0, 615, 409}, true);
    c.fillsParent = true;
    c.font = SplashFont{kArial, 11, kBlack, false, false};
    c.colour = kSplashKeyColour;
    return c;
}

constexpr SplashPicture Emblem() {
    SplashPicture p = PictureOf(SplashPictureRole::Emblem, SplashPictureFormat::Bitmap24, 740, 767, true, false, true);
    p.hasTransparentColour = true;
    p.transparentColour = kWhite;
    return p;
}

constexpr SplashComponentLayout Label62() {
    SplashComponentLayout c =
        Label(SplashComponent::Label62, {55, 344, 451, 19}, SplashFont{u"Times New Roman", 11, kBlack, true, true},
              u"Copyright (c) Orlune. All rights reserved.", false, false, u"Label62");
    c.alignment = SplashTextAlign::Right;
    c.handCursor = true;
    return c;
}

constexpr SplashComponentLayout kComponents[] = {
    Panel1(),
    Picture(SplashComponent::Image1, u"Image1", {0, 11, 580, 363},
            PictureOf(SplashPictureRole::Card, SplashPictureFormat::Bitmap24, 580, 426, false, false, false), true),
    Picture(SplashComponent::Image_Map, u"Image_Map", {24, 8, 577, 401},
            PictureOf(SplashPictureRole::Empty, SplashPictureFormat::None, 0, 0, true, false, true), true),
    Picture(SplashComponent::Image_Map2, u"Image_Map2", {154, 7, 355, 355}, Emblem(), true),
    InfoLabel(SplashComponent::Label_version, u"Label_version", {64, 154, 209, 19}, 13),
    InfoLabel(SplashComponent::Lb_UserName, u"Lb_UserName", {64, 172, 410, 18}, 12),
    InfoLabel(SplashComponent::Label_Company, u"Label_Company", {64, 188, 410, 18}, 12),
    InfoLabel(SplashComponent::Label_IP, u"Label_IP", {64, 205, 290, 18}, 12),
    Label62(),
    Picture(SplashComponent::Image2, u"Image2", {63, 93, 63, 54},
            PictureOf(SplashPictureRole::Seal, SplashPictureFormat::Png, 126, 108, true, true, true), false),
    Label(SplashComponent::Label2, {107, 100, 349, 41}, SplashFont{kArial, 35, kSilver, true, false},
          u"Orlune/Professional", true, true, u"Label2"),
    Label(SplashComponent::Label1, {106, 97, 349, 41}, SplashFont{kArial, 35, kNavy, true, false},
          u"Orlune/Professional", true, true, u"Label1"),
    Picture(SplashComponent::Image3, u"Image3", {64, 251, 80, 70},
            PictureOf(SplashPictureRole::SwfIcon, SplashPictureFormat::Png, 512, 512, true, true, true), false),
};

constexpr SplashWindowLayout Window() {
    SplashWindowLayout w{};
    w.caption = u"Orlune/Professional(Orlune/Pro)";
    w.clientWidth = 615;
    w.clientHeight = 409;
    w.colour = kSplashKeyColour;
    w.transparentColourValue = kSplashKeyColour;
    w.font = SplashFont{kArial, 11, kBlack, false, false};
    w.components = kComponents;
    w.timer1 = SplashTimerLayout{u"Timer1", 5000, false};
    w.timer2 = SplashTimerLayout{u"Timer2", 100, false};
    return w;
}

constexpr SplashWindowLayout kWindow = Window();

}  // namespace

const SplashWindowLayout& SplashLayout() noexcept { return kWindow; }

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
