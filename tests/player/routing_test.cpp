// The movie routing: the document of a text, the route it takes, the base address and the cache purge.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/fakes/fake_player_view.h"

namespace orlune::test {
namespace {

// One routing row: document is what UriDocument must return, movie whether the Flash control ends
// in front, and base the address given to the Flash control.
struct RouteCase {
    Text text;
    Text document;
    bool movie;
    Text base;  // movies only
};

class Routing : public ::testing::TestWithParam<RouteCase> {};

// A non-movie leaves the loading movie in the Flash control, shows the text in the browser and
// never opens the URL cache, so the purge runs only for movies.
TEST_P(Routing, DocumentRouteAndBase) {
    const auto& c = GetParam();
    EXPECT_EQ(UriDocument(c.text), c.document);

    PlayerFixture f;
    auto& form = f.Create();
    f.log.Clear();
    form.OpenSWF(c.text);
    auto& v = *f.view;
    EXPECT_EQ(v.FlashInFront(), c.movie);
    if (c.movie) {
        EXPECT_EQ(v.flash.base, c.base);
        EXPECT_EQ(v.flash.movie, c.text);  // the whole text, query and fragment included
        EXPECT_EQ(v.browser.page, u"about:blank");
    } else {
        EXPECT_EQ(v.flash.movie, f.settings.loadingMovie);
        EXPECT_EQ(v.browser.page, c.text);
        EXPECT_EQ(f.urlCache.opened, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Routing,
    ::testing::Values(RouteCase{u"C:\\maps\\city\\map.swf", u"map.swf", true, u"C:\\maps\\city\\"},
                      RouteCase{u"\\\\server\\share\\map.swf", u"map.swf", true, u"\\\\server\\share\\"},
                      RouteCase{u"map.swf", u"map.swf", true, u""},
                      RouteCase{u"http://server/dir/map.swf?id=7", u"map.swf", true, u"http://server/dir/"},
                      RouteCase{u"http://server/dir/map.swf#part", u"map.swf", true, u"http://server/dir/"},
                      RouteCase{u"http://server/dir/page.html?q=1#top", u"page.html", false, u""},
                      RouteCase{u"C:\\maps\\", u"", false, u""}, RouteCase{u"C:\\maps", u"maps", false, u""},
                      RouteCase{u"http://server", u"", false, u""}, RouteCase{u"", u"", false, u""},
                      RouteCase{u"C:\\Maps\\City\\Map.SWF", u"Map.SWF", true, u"C:\\Maps\\City\\"},
                      RouteCase{u"C:\\maps\\map.swf\\map.swf", u"map.swf", true, u"C:\\maps\\"},
                      RouteCase{u"/home/user/maps/a.swf?local=true", u"a.swf", true, u"/home/user/maps/"},
                      RouteCase{u"http://s/a.swf.bak", u"a.swf.bak", false, u""},
                      RouteCase{u"http://s/dir\\sub\\m.swf", u"m.swf", true, u"http://s/dir\\sub\\"}));

// Files that exist: a path is taken whole, so "?" and "#" in a folder's name are part of the name.
class ExistingFiles : public NullFileSystem {
public:
    explicit ExistingFiles(std::vector<Text> files) : files_(std::move(files)) {}
    // Only the exact paths given exist; any other path gets false.
    bool FileExists(const Text& path) override { return std::find(files_.begin(), files_.end(), path) != files_.end(); }

private:
    std::vector<Text> files_;
};

// When the whole text names an existing file, '?' and '#' are part of the path: the base keeps
// "maps ?1/" and the movie is the whole text. An existing file that is not .swf still goes to the
// browser.
TEST(OpenSWF, APathThatNamesAFileIsTakenWhole) {
    const RouteCase cases[] = {
        {u"/tmp/maps ?1/map.swf", u"map.swf", true, u"/tmp/maps ?1/"},
        {u"/tmp/maps #1/map.swf", u"map.swf", true, u"/tmp/maps #1/"},
        {u"C:\\maps #2\\city\\Map.SWF", u"Map.SWF", true, u"C:\\maps #2\\city\\"},
        {u"/tmp/maps ?1/notes.txt", u"notes.txt", false, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        PlayerFixture f;
        ExistingFiles files({c.text});
        f.ports.files = &files;
        auto& form = f.Create();
        form.OpenSWF(c.text);
        auto& v = *f.view;
        EXPECT_EQ(v.FlashInFront(), c.movie);
        if (c.movie) {
            EXPECT_EQ(v.flash.base, c.base);
            EXPECT_EQ(v.flash.movie, c.text);
        } else {
            EXPECT_EQ(v.browser.page, c.text);
        }
    }
    // The same text without such a file is read as an address: "?" starts its query.
    PlayerFixture f;
    f.Create().OpenSWF(u"/tmp/maps ?1/map.swf");
    // Read as an address, the query "?1/map.swf" is cut, which leaves the document "maps ". That
    // is not a movie.
    EXPECT_FALSE(f.view->FlashInFront());
}

// The Flash control is brought to front with the loading movie before the base is set and the real
// movie is loaded.
TEST(OpenSWF, ShowsBlankPageAndLoadingMovieFirstThenPurgesThenLoads) {
    PlayerFixture f;
    auto& form = f.Create();
    f.urlCache.entries = {u"http://maker.test/a/MAP.swf", u"http://other/x/map.swf?v=1", u"http://s/mymap.swf",
                          u"http://s/map.html", u"file:///C:/Map.SwF"};
    f.log.Clear();
    form.OpenSWF(u"http://maker.test/a/map.swf?x=1");
    EXPECT_EQ(f.log.calls, (std::vector<std::string>{
                               "Browser.Navigate(about:blank)",
                               "Flash.LoadMovie(0,http://maker.test/OrluneSWF/loading.swf)",
                               "Flash.BringToFront",
                               "Flash.PutBase(http://maker.test/a/)",
                               "Flash.LoadMovie(0,http://maker.test/a/map.swf?x=1)",
                           }));
    // Any entry whose address contains the document, in any letter case, went before the load.
    EXPECT_EQ(f.urlCache.deleted, (std::vector<Text>{u"http://maker.test/a/MAP.swf", u"http://other/x/map.swf?v=1",
                                                     u"http://s/mymap.swf", u"file:///C:/Map.SwF"}));
    // map.html is the only entry whose address lacks map.swf in any letter case; mymap.swf goes
    // too, because it contains it.
    EXPECT_EQ(f.urlCache.entries, std::vector<Text>{u"http://s/map.html"});
    // Every cache enumeration that is opened is closed again.
    EXPECT_EQ(f.urlCache.closed, f.urlCache.opened);
}

// An empty text is not a movie. The loading movie is still loaded, then the browser is brought to
// front and navigated to the empty text.
TEST(OpenSWF, APageLeavesTheLoadingMovieBehindTheBrowser) {
    PlayerFixture f;
    auto& form = f.Create();
    f.log.Clear();
    form.OpenSWF(u"");
    EXPECT_EQ(f.log.calls, (std::vector<std::string>{"Browser.Navigate(about:blank)",
                                                     "Flash.LoadMovie(0,http://maker.test/OrluneSWF/loading.swf)",
                                                     "Browser.BringToFront", "Browser.Navigate()"}));
}

// The loading movie's error propagates out of OpenSWF. The blank page is already shown, but the
// cache is never opened and the Flash control is never brought to front.
TEST(OpenSWF, AFailingLoadingMovieStopsTheOpenAndReachesTheCaller) {
    PlayerFixture f;
    auto& form = f.Create();
    f.view->flash.failLoadMovie = [&](const Text& u) { return u == f.settings.loadingMovie; };
    EXPECT_THROW(form.OpenSWF(u"http://s/a.swf"), Error);
    EXPECT_EQ(f.view->browser.page, u"about:blank");
    EXPECT_EQ(f.urlCache.opened, 0);
    EXPECT_FALSE(f.view->FlashInFront());
}

// A failing delete is still attempted and counted, keeps only its own entry and does not stop the
// rest. The match ignores case, so X.SWF finds x.swf.
TEST(ClearUrlCacheFor, CacheFailuresEndOrSkipTheirEntryQuietly) {
    FakeUrlCache cache;
    cache.entries = {u"http://a/x.swf", u"http://b/x.swf", u"http://c/x.swf"};
    cache.failDelete = [](const Text& u) { return u == u"http://a/x.swf"; };
    ClearUrlCacheFor(cache, u"X.SWF");
    EXPECT_EQ(cache.deleted.size(), 3u);
    EXPECT_EQ(cache.entries, std::vector<Text>{u"http://a/x.swf"});

    FakeUrlCache broken;
    broken.failEnumerate = true;
    // A failing enumeration is swallowed rather than thrown.
    EXPECT_NO_THROW(ClearUrlCacheFor(broken, u"x.swf"));

    FakeUrlCache empty;
    ClearUrlCacheFor(empty, u"x.swf");
    // Even with no entries the enumeration is opened and closed exactly once.
    EXPECT_EQ(empty.opened, 1);
    EXPECT_EQ(empty.closed, 1);
}

}  // namespace
}  // namespace orlune::test
