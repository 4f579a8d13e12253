/*
 * Draws every picture with QPainter at run time instead of loading files. SplashPictureImage picks
 * one of four splash painters by role, and ButtonPictureImage picks one of three button painters
 * by name; each call returns a fresh QImage. The splash painters scale all their shapes from the
 * width and height they are given, so one painter serves any stored size. The button painters draw
 * in fixed 16-pixel coordinates on the transparent canvas from NewButtonImage. Calls share no
 * state apart from the constant colours, and an unknown role, an unknown name or a non-positive
 * splash size gives a null image.
 */
#include "frontends/qt/windows/artwork_qt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace orlune::qt {
namespace {

// The card's ground, which the header names the splash key colour; only the sheet and its shadow
// cover it.
const QColor kKey(220, 220, 220);
// Navy is shared by the emblem's outline and compass points and by the seal's ring and star; sea
// and land are used only by the emblem.
const QColor kNavy(0, 0, 128);
const QColor kSea(38, 110, 190);
const QColor kLand(84, 160, 92);

// The part of the card the splash window shows; the rest of the stored picture is key colour.
constexpr int kCardVisibleHeight = 363;

// A white sheet on the key colour, with a soft shadow to the lower right.
QImage Card(int width, int height) {
    // RGB32 has no alpha channel, so the shadow's translucent passes blend into the key ground
    // rather than into transparency.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kKey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet starts 4 px in and leaves 22 px at the right and bottom for the shadow. Its height
    // is clamped to the visible part: a picture 400 high gets a sheet 363 - 22 = 341 high, and key
    // colour below it.
    const QRectF sheet(4, 4, width - 22, std::min(height, kCardVisibleHeight) - 22);
    // Ten rounded rects, each at alpha 14, offset 6 px down and right and growing by 1 px per
    // step. The area near the sheet is covered by all ten and is darkest; the outer rings are
    // covered by fewer, so the shadow fades outward.
    for (int i = 10; i >= 1; --i) {
        QColor shadow(120, 120, 120, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawRoundedRect(sheet.translated(6, 6).adjusted(-i, -i, i, i), 8 + i, 8 + i);
    }
    // A vertical gradient from white at the top to a faint blue-grey at the bottom of the sheet.
    QLinearGradient paper(sheet.topLeft(), sheet.bottomLeft());
    paper.setColorAt(0, Qt::white);
    paper.setColorAt(1, QColor(250, 251, 253));
    p.setBrush(paper);
    p.setPen(QPen(QColor(200, 205, 215), 1));
    p.drawRoundedRect(sheet, 8, 8);
    // A thin navy rule under the title area and a faint one above the notice line.
    p.setPen(QPen(QColor(0, 0, 128, 90), 2));
    // The title rule sits at a fixed y of 148 whatever the picture height, inset 60 px from each
    // side of the sheet.
    p.drawLine(QPointF(sheet.left() + 60, 148), QPointF(sheet.right() - 60, 148));
    p.setPen(QPen(QColor(0, 0, 128, 40), 1));
    // This rule sits 20 px above the sheet's bottom, so it moves with the clamped sheet height.
    p.drawLine(QPointF(sheet.left() + 50, sheet.bottom() - 20), QPointF(sheet.right() - 50, sheet.bottom() - 20));
    return image;
}

// A globe with meridians and a compass rose, on white.
QImage Emblem(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes scale from the shorter side, so the globe stays round in a non-square picture. For
    // example, 100 x 80 gives r = 80 * 0.34 = 27.2.
    const double side = std::min(width, height);
    const QPointF centre(width / 2.0, height / 2.0);
    const double r = side * 0.34;
    // Kept pale: the emblem lies behind the splash texts.
    p.setOpacity(0.22);
    // The highlight's centre is shifted up and left by 0.3 r, so the globe looks lit from that
    // side.
    QRadialGradient sea(centre - QPointF(r * 0.3, r * 0.3), r * 1.3);
    sea.setColorAt(0, kSea.lighter(150));
    sea.setColorAt(1, kSea);
    p.setPen(QPen(kNavy, side * 0.006));
    p.setBrush(sea);
    p.drawEllipse(centre, r, r);
    QPainterPath globe;
    globe.addEllipse(centre, r, r);
    // Clipping to the globe keeps the land patches and grid lines inside the circle.
    p.setClipPath(globe);
    p.setBrush(kLand);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre + QPointF(-r * 0.35, -r * 0.25), r * 0.45, r * 0.3);
    p.drawEllipse(centre + QPointF(r * 0.3, r * 0.35), r * 0.35, r * 0.45);
    p.setPen(QPen(Qt::white, side * 0.004));
    p.setBrush(Qt::NoBrush);
    // For i = 1..3 this draws meridian ellipses with horizontal radii r/4, r/2 and 3r/4, and
    // parallels at -r/2, 0 and +r/2 from the centre.
    for (int i = 1; i < 4; ++i) {
        p.drawEllipse(centre, r * i / 4.0, r);
        p.drawLine(QPointF(centre.x() - r, centre.y() - r + 2 * r * i / 4.0),
                   QPointF(centre.x() + r, centre.y() - r + 2 * r * i / 4.0));
    }
    // The compass points reach past r, so clipping must be off for them; the 0.22 opacity still
    // applies to them.
    p.setClipping(false);
    // Compass rose: four long and four short points around the globe.
    const double outer = side * 0.48;
    // Steps of 45 degrees run clockwise from north. x uses sin, and y uses minus cos because y
    // grows downward. Even steps are the long cardinal points at 0.48 side; odd steps are 0.8 of
    // that.
    for (int i = 0; i < 8; ++i) {
        const double length = (i % 2 == 0) ? outer : outer * 0.8;
        const double angle = i * M_PI / 4;
        const QPointF tip = centre + QPointF(std::sin(angle) * length, -std::cos(angle) * length);
        // The base of each point spans ±0.08 rad on a circle just outside the globe (1.02 r), so
        // every triangle starts at the rim.
        const QPointF left = centre + QPointF(std::sin(angle - 0.08) * r * 1.02, -std::cos(angle - 0.08) * r * 1.02);
        const QPointF right = centre + QPointF(std::sin(angle + 0.08) * r * 1.02, -std::cos(angle + 0.08) * r * 1.02);
        QPainterPath point;
        point.moveTo(left);
        point.lineTo(tip);
        point.lineTo(right);
        point.closeSubpath();
        p.setPen(Qt::NoPen);
        // Only i = 0, the north point, is red.
        p.setBrush(i == 0 ? QColor(190, 30, 40) : kNavy);
        p.drawPath(point);
    }
    return image;
}

// A round seal: a navy ring with a star, on transparency.
QImage Seal(int width, int height) {
    // Premultiplied ARGB filled with transparent, so only the ring and the star are opaque.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Towards the left of its picture, clear of the title that follows it.
    const double side = std::min(width, height) * 0.8;
    // The centre sits at 36% of the width. For example, 200 x 100 gives side = 80 and centre (72,
    // 50).
    const QPointF centre(width * 0.36, height / 2.0);
    p.setPen(QPen(kNavy, side * 0.06));
    p.setBrush(QColor(255, 248, 225));
    // The ring's radius is side/2 less 0.04 side. Half of the 0.06 side pen (0.03 side) then still
    // lies inside a square of the seal's side.
    p.drawEllipse(centre, side / 2 - side * 0.04, side / 2 - side * 0.04);
    p.setPen(QPen(QColor(190, 30, 40), side * 0.025));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, side * 0.36, side * 0.36);
    QPainterPath star;
    // Ten vertices 36 degrees apart from north alternate between radius 0.3 side and 0.12 side,
    // which makes a five-pointed star.
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? side * 0.3 : side * 0.12;
        const double angle = i * M_PI / 5;
        const QPointF point = centre + QPointF(std::sin(angle) * radius, -std::cos(angle) * radius);
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawPath(star);
    return image;
}

// A document with a folded corner and a red "f" badge: a SWF file.
QImage SwfIcon(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width;
    const double h = height;
    // The fold is taken from the width and used on both axes, so the cut corner is square in
    // pixels.
    const double fold = w * 0.2;
    QPainterPath page;
    // The page spans 18% to 82% across and 6% to 94% down, with its top right corner cut off
    // diagonally by the fold.
    page.moveTo(w * 0.18, h * 0.06);
    page.lineTo(w * 0.82 - fold, h * 0.06);
    page.lineTo(w * 0.82, h * 0.06 + fold);
    page.lineTo(w * 0.82, h * 0.94);
    page.lineTo(w * 0.18, h * 0.94);
    page.closeSubpath();
    p.setPen(QPen(QColor(120, 130, 145), w * 0.012));
    p.setBrush(Qt::white);
    p.drawPath(page);
    // The folded-over triangle is drawn in grey over the cut, with the page's outline pen still
    // set.
    QPainterPath corner;
    corner.moveTo(w * 0.82 - fold, h * 0.06);
    corner.lineTo(w * 0.82 - fold, h * 0.06 + fold);
    corner.lineTo(w * 0.82, h * 0.06 + fold);
    corner.closeSubpath();
    p.setBrush(QColor(215, 220, 228));
    p.drawPath(corner);
    const QRectF badge(w * 0.27, h * 0.36, w * 0.46, h * 0.46);
    QLinearGradient red(badge.topLeft(), badge.bottomLeft());
    red.setColorAt(0, QColor(230, 60, 50));
    red.setColorAt(1, QColor(160, 20, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawRoundedRect(badge, w * 0.06, w * 0.06);
    // The letter's pixel size follows the image height (0.4 h). QFont picks another family if this
    // one is not installed.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(static_cast<int>(h * 0.4));
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, QStringLiteral("f"));
    return image;
}

// The shared transparent 16 x 16 canvas that every button painter draws on in fixed pixel
// coordinates.
QImage NewButtonImage() {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A green arrow pointing right.
QImage GoPicture() {
    QImage image = NewButtonImage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // The shaft runs from x 2 to 8 between y 6 and 10. The head runs from x 8 to the tip at (14,
    // 8) and spans y 2.5 to 13.5.
    arrow.moveTo(2, 6);
    arrow.lineTo(8, 6);
    arrow.lineTo(8, 2.5);
    arrow.lineTo(14, 8);
    arrow.lineTo(8, 13.5);
    arrow.lineTo(8, 10);
    arrow.lineTo(2, 10);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(20, 110, 40), 1));
    p.setBrush(QColor(60, 175, 80));
    p.drawPath(arrow);
    return image;
}

// An opened yellow folder.
QImage OpenPicture() {
    QImage image = NewButtonImage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(235, 190, 70));
    // Half-pixel offsets put the 1 px outlines on pixel centres, so they cover whole pixels.
    p.drawRect(QRectF(1.5, 4.5, 11, 9));
    p.drawRect(QRectF(1.5, 3, 5, 2));
    QPainterPath flap;
    // The front flap is slanted and drawn over the body in a lighter yellow.
    flap.moveTo(3.5, 7.5);
    flap.lineTo(15, 7.5);
    flap.lineTo(12.5, 13.5);
    flap.lineTo(1.5, 13.5);
    flap.closeSubpath();
    p.setBrush(QColor(250, 215, 110));
    p.drawPath(flap);
    return image;
}

// A gear with a check mark: registering the runtime.
QImage RegisterPicture() {
    QImage image = NewButtonImage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 80, 100), 2.2));
    // Eight teeth are short thick strokes from radius 4 to 6.8 around (8, 8), one every 45
    // degrees. The 4.5-radius disc drawn next covers their inner ends.
    for (int i = 0; i < 8; ++i) {
        const double angle = i * M_PI / 4;
        p.drawLine(QPointF(8 + std::cos(angle) * 4, 8 + std::sin(angle) * 4),
                   QPointF(8 + std::cos(angle) * 6.8, 8 + std::sin(angle) * 6.8));
    }
    p.setPen(QPen(QColor(70, 80, 100), 1));
    p.setBrush(QColor(160, 170, 190));
    p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
    // The green check is two strokes meeting at (7.5, 10).
    p.setPen(QPen(QColor(20, 130, 40), 1.8));
    p.drawLine(QPointF(5.5, 8), QPointF(7.5, 10));
    p.drawLine(QPointF(7.5, 10), QPointF(11, 5.5));
    return image;
}

}  // namespace

QImage SplashPictureImage(SplashPictureRole role, int width, int height) {
    // Non-positive sizes return a null image before any QImage is allocated.
    if (width <= 0 || height <= 0) return {};
    switch (role) {
        case SplashPictureRole::Card:
            return Card(width, height);
        case SplashPictureRole::Emblem:
            return Emblem(width, height);
        case SplashPictureRole::Seal:
            return Seal(width, height);
        case SplashPictureRole::SwfIcon:
            return SwfIcon(width, height);
        case SplashPictureRole::Empty:
            // Empty, and any role the switch does not list, falls through to the same null image.
            break;
    }
    return {};
}

QImage ButtonPictureImage(const QString& name) {
    // Names must match exactly, case included.
    if (name == QLatin1String("go")) return GoPicture();
    if (name == QLatin1String("open")) return OpenPicture();
    if (name == QLatin1String("register")) return RegisterPicture();
    return {};
}

}  // namespace orlune::qt
