// URI splitting and the movie routing: the document is one path segment of the text (no "/", "?" or
// "#" in it) that occurs in the text, a movie's base is what stands in front of it, and the routing
// decision follows the document's extension alone.
#include "core/player/Main.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orlune;
    const bool wide = size > 0 && (data[0] & 1);
    const Text text = wide ? fuzz::Utf16Of(data + 1, size - 1) : fuzz::Latin1Of(data + (size > 0), size - (size > 0));

    const Text document = UriDocument(text);
    FUZZ_CHECK(document.find_first_of(u"/?#") == Text::npos);
    FUZZ_CHECK(document.empty() || text.find(document) != Text::npos);
    FUZZ_CHECK(document.size() <= text.size());

    const MovieRoute route = RouteOf(text);
    FUZZ_CHECK(route.document == document);
    const Text extension = AsciiLower(ExtractFileExt(document));
    FUZZ_CHECK(route.movie == (extension == u".swf"));
    if (route.movie) {
        FUZZ_CHECK(text.compare(0, route.base.size(), route.base) == 0);
        FUZZ_CHECK(text.compare(route.base.size(), document.size(), document) == 0);
    } else {
        FUZZ_CHECK(route.base.empty());
    }
    return 0;
}
