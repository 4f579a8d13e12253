// The movie routing: a text whose document ends in ".swf" plays in the Flash control, with its base
// address set and stale copies purged from the URL cache; anything else opens in the web browser.
#include "core/player/Main.h"

namespace orlune {
namespace {

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

}  // namespace

Text UriDocument(const Text& text) {
    if (text.empty()) return {};
    Text normal = text;
    const auto at = [&](std::size_t i) -> char16_t { return i < normal.size() ? normal[i] : u'\0'; };

    std::size_t start = 0;
    if (const auto colon = normal.find(u':'); colon != Text::npos) {
        start = colon + 1;
        if (IsSeparator(at(colon + 1)) && IsSeparator(at(colon + 2))) start = colon + 3;
    }
    for (std::size_t i = start; i < normal.size() && normal[i] != u'#' && normal[i] != u'?'; ++i)
        if (normal[i] == u'\\') normal[i] = u'/';

    Text rest;
    if (const auto scheme = normal.find(u"://"); scheme != Text::npos) {
        rest = normal.substr(scheme + 3);
        if (const auto query = rest.find(u'?'); query != Text::npos) rest.resize(query);
        const auto authorityEnd = rest.find(u'/');
        rest = authorityEnd == Text::npos ? Text() : rest.substr(authorityEnd + 1);
    } else {
        rest = normal;
        if (const auto query = rest.find(u'?'); query != Text::npos) rest.resize(query);
    }
    const auto lastSlash = rest.rfind(u'/');
    Text document = lastSlash == Text::npos ? rest : rest.substr(lastSlash + 1);
    if (const auto fragment = document.find(u'#'); fragment != Text::npos) document.resize(fragment);
    return document;
}

void ClearUrlCacheFor(IUrlCache& cache, const Text& name) {
    const Text needle = AsciiLower(name);
    try {
        const auto entries = cache.Enumerate();
        Text source;
        while (entries->Next(source)) {
            if (!Contains(AsciiLower(source), needle)) continue;
            try {
                cache.Delete(source);
            } catch (const std::exception&) {
                // An entry that cannot be deleted is left; the purge goes on.
            }
        }
    } catch (const std::exception&) {
        // A cache that cannot be enumerated is left as it is.
    }
}

MovieRoute RouteOf(const Text& text) {
    MovieRoute route;
    route.document = UriDocument(text);
    route.movie = AsciiLower(ExtractFileExt(route.document)) == u".swf";
    if (route.movie) {
        const auto at = text.find(route.document);
        route.base = text.substr(0, at == Text::npos ? 0 : at);
    }
    return route;
}

MovieRoute LocalFileRoute(const Text& path) {
    MovieRoute route;
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (IsSeparator(path[i])) start = i + 1;
    route.document = path.substr(start);
    route.movie = AsciiLower(ExtractFileExt(route.document)) == u".swf";
    if (route.movie) route.base = path.substr(0, start);
    return route;
}

void TFormMain::OpenSWF(const Text& SWFFile) {
    parts_.browser.Navigate(u"about:blank");
    parts_.flash.LoadMovie(0, settings_.loadingMovie);

    // A text that names an existing file is a path, taken whole: a "?" or "#" in a folder's name is part of
    // the name, not a query or a fragment.
    const MovieRoute route = services_.files.FileExists(SWFFile) ? LocalFileRoute(SWFFile) : RouteOf(SWFFile);
    if (route.movie) ClearUrlCacheFor(services_.urlCache, route.document);

    if (route.movie) {
        parts_.flash.BringToFront();
        parts_.flash.PutBase(route.base);
        parts_.flash.LoadMovie(0, SWFFile);
    } else {
        parts_.browser.BringToFront();
        parts_.browser.Navigate(SWFFile);
    }
}

}  // namespace orlune
