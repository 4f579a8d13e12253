// How the Flash page names movies and base addresses: the texts the core puts (web addresses or local file
// paths) made absolute. Pure functions, any thread (they read the process's current folder).
#pragma once

#include <QString>
#include <QUrl>

namespace orlune::qt {

// A text with a scheme of two or more letters (http:, https:, file:, ...) is taken as a URL unchanged.
// Anything else is a local path: made absolute against the current folder and turned into a file:// URL.
// A text that names an existing file or folder as a whole is taken whole ("/tmp/maps #1/map.swf");
// otherwise a "?query" and "#fragment" behind the path stay query and fragment. An empty text gives an
// empty URL.
QUrl AbsoluteMovieUrl(const QString& text);

// The base address for a movie: the base text made absolute like a movie address, or, when it is empty,
// the folder of the movie's own address.
QUrl AbsoluteBaseUrl(const QString& base, const QUrl& movie);

}  // namespace orlune::qt
