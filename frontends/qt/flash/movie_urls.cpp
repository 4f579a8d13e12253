/*
 * Turns the texts the core gives for movies and base addresses into absolute URLs.
 * AbsoluteMovieUrl keeps any text with a scheme. Other texts are resolved against the current
 * folder; when a text holds "#" or "?", the whole text is first tried as an existing name.
 * AbsoluteBaseUrl makes a given base absolute the same way, or otherwise derives the movie's own
 * folder.
 */
#include "frontends/qt/flash/movie_urls.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace orlune::qt {

QUrl AbsoluteMovieUrl(const QString& text) {
    if (text.isEmpty()) return {};
    // The "+" needs at least one more character after the first letter, so a one-letter prefix
    // such as "c:" does not match and the text is taken as a path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(text).hasMatch()) return QUrl(text);

    // A file or folder whose name holds "#" or "?" is named by the whole text.
    if (text.contains(u'#') || text.contains(u'?')) {
        const QString whole = QDir::current().absoluteFilePath(text);
        if (QFileInfo::exists(whole)) {
            QString absolute = QDir::cleanPath(whole);
            if (text.endsWith(u'/') && !absolute.endsWith(u'/')) absolute += u'/';
            return QUrl::fromLocalFile(absolute);
        }
    }

    QString path = text;
    QString fragment;
    QString query;
    if (const qsizetype hash = path.indexOf(u'#'); hash >= 0) {
        fragment = path.mid(hash + 1);
        path.truncate(hash);
    }
    if (const qsizetype question = path.indexOf(u'?'); question >= 0) {
        query = path.mid(question + 1);
        path.truncate(question);
    }
    const bool folder = path.endsWith(u'/');
    QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    if (folder && !absolute.endsWith(u'/')) absolute += u'/';
    QUrl url = QUrl::fromLocalFile(absolute);
    // A text with a bare trailing "?" ("map.swf?") still sets the query, as an empty one.
    if (!query.isEmpty() || text.contains(u'?')) url.setQuery(query);
    if (!fragment.isEmpty()) url.setFragment(fragment);
    return url;
}

QUrl AbsoluteBaseUrl(const QString& base, const QUrl& movie) {
    if (!base.isEmpty()) return AbsoluteMovieUrl(base);
    return movie.resolved(QUrl(QStringLiteral("."))).adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
}

}  // namespace orlune::qt
