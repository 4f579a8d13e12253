/*
 * Tests WinUrlCache against the real WinINet cache of the user who runs them. AddToCache commits a
 * small file under a chosen URL, and CachedUrls drains a fresh enumeration into a set. Each test
 * adds URLs under a host unique to its run, so its checks look only for its own entries among
 * whatever else the cache holds. TearDown enumerates again and deletes every entry whose URL
 * contains that host, so even a test that stops at a failed assertion leaves none of its entries
 * behind.
 */
#include "frontends/win32/win_api.h"
#include <wininet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/player/Main.h"
#include "frontends/win32/url_cache_win.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/tests/win_test_support.h"

namespace orlune {
namespace {

// Adds an entry for url to WinINet's cache, the way a download would.
void AddToCache(const Text& url) {
    // MAX_PATH + 1 wide characters; CreateUrlCacheEntryW writes into it the path of the new local
    // file for the entry.
    wchar_t file[MAX_PATH + 1] = {};
    const std::wstring wideUrl = ToWide(url);
    ASSERT_TRUE(CreateUrlCacheEntryW(wideUrl.c_str(), 0, L"swf", file, 0)) << GetLastError();
    wintest::WriteBytes(FromWide(file), "FWS cached bytes");
    // A zero FILETIME is passed for both the expiry and the last-modified time.
    FILETIME never{};
    ASSERT_TRUE(
        CommitUrlCacheEntryW(wideUrl.c_str(), file, never, never, NORMAL_CACHE_ENTRY, nullptr, 0, nullptr, nullptr))
        << GetLastError();
}

std::set<Text> CachedUrls(WinUrlCache& cache) {
    std::set<Text> urls;
    auto entries = cache.Enumerate();
    // Next fills url and returns true for each entry; the loop ends at the first false.
    for (Text url; entries->Next(url);) urls.insert(url);
    Text more;
    EXPECT_FALSE(entries->Next(more)) << "an ended enumeration stays ended";
    return urls;
}

class WinUrlCacheTest : public testing::Test {
protected:
    // Unique per run, so entries of an earlier run never match.
    Text host = u"run" + ToText(GetCurrentProcessId()) + u"-" + ToText(GetTickCount()) + u".example";
    // One cache object serves the whole test, and each Enumerate call starts its own enumeration.
    WinUrlCache cache;

    void TearDown() override {
        for (const Text& url : CachedUrls(cache))
            if (url.find(host) != Text::npos) cache.Delete(url);
    }
};

TEST_F(WinUrlCacheTest, EnumeratesEveryEntryAndDeletesBySourceAddress) {
    std::set<Text> added;
    for (int i = 0; i < 40; ++i) {  // many entries, so the next-entry protocol runs many times
        // The path grows by 5 x's per entry (0 to 195), so entry information of many sizes passes
        // through the buffer-size query; e.g. i = 3 gives /maps/xxxxxxxxxxxxxxx/m3.swf?q=3.
        const Text url = u"http://" + host + u"/maps/" + Text(static_cast<std::size_t>(i * 5), u'x') + u"/m" +
                         ToText(i) + u".swf?q=" + ToText(i);
        AddToCache(url);
        added.insert(url);
    }
    auto urls = CachedUrls(cache);
    for (const Text& url : added) EXPECT_TRUE(urls.count(url)) << wintest::U8(url);

    // The set's smallest URL; any one of the 40 would do.
    const Text gone = *added.begin();
    EXPECT_TRUE(cache.Delete(gone));
    EXPECT_FALSE(cache.Delete(gone)) << "already gone";
    // Delete refuses a URL holding a zero code unit instead of letting the API read it only up to
    // the zero, which here would name gone itself.
    EXPECT_FALSE(cache.Delete(gone + Text(1, u'\0') + u"x"));
    urls = CachedUrls(cache);
    EXPECT_FALSE(urls.count(gone));
    // 39 is the 40 added minus the deleted one.
    EXPECT_EQ(std::count_if(added.begin(), added.end(), [&](const Text& u) { return urls.count(u) > 0; }), 39);
}

TEST_F(WinUrlCacheTest, ClearUrlCacheForDeletesEveryEntryContainingTheName) {
    const Text base = u"http://" + host;
    struct Case {
        Text url;
        bool deleted;
    } cases[] = {
        {base + u"/maps/city/Map.SWF", true}, {base + u"/other/MAP.swf?id=7", true}, {base + u"/x/bigmap.swf", true},
        {base + u"/map.swf.html", true},      {base + u"/maps/map.sw", false},       {base + u"/maps/page.html", false},
    };
    for (const auto& c : cases) AddToCache(c.url);

    // The name is matched anywhere in the URL and without regard to case, so map.swf.html and
    // bigmap.swf go too, while map.sw lacks the last letter and stays.
    ClearUrlCacheFor(cache, u"map.SWF");

    const auto urls = CachedUrls(cache);
    for (const auto& c : cases) EXPECT_EQ(urls.count(c.url) == 0, c.deleted) << wintest::U8(c.url);
}

TEST_F(WinUrlCacheTest, AnEnumerationCanBeAbandonedAndAnotherStarted) {
    AddToCache(u"http://" + host + u"/a.swf");
    AddToCache(u"http://" + host + u"/b.swf");
    // Each pass starts a new enumeration, takes one entry and drops the object, whose destructor
    // closes the handle. After 50 abandoned enumerations, a full listing must still work.
    for (int i = 0; i < 50; ++i) {
        auto entries = cache.Enumerate();
        Text url;
        ASSERT_TRUE(entries->Next(url));
    }
    EXPECT_GE(CachedUrls(cache).size(), 2u);
}

}  // namespace
}  // namespace orlune
