// The program's pictures, drawn by the program itself: the splash window's card, emblem, seal and SWF icon
// at the sizes the splash layout stores them, and the 16 x 16 button pictures. UI thread only (after the
// QApplication exists).
#pragma once

#include <QImage>
#include <QString>

#include "core/splash/layout.h"

namespace orlune::qt {

// The picture of the role at width x height; a null image for SplashPictureRole::Empty. Card and emblem
// are opaque 24-bit pictures (the card's ground is the splash key colour, the emblem's is white); seal
// and icon carry an alpha channel.
QImage SplashPictureImage(SplashPictureRole role, int width, int height);

// A 16 x 16 button picture: "go", "open" or "register"; a null image for other names.
QImage ButtonPictureImage(const QString& name);

}  // namespace orlune::qt
