// Requests to the movie: the exact texts, and failures that never stop the next request.
#include <gtest/gtest.h>

#include "core/bridge/call_function.h"
#include "tests/bridge/bridge_fixture.h"

namespace orlune::test {
namespace {

// Indexed in sending order: three SetLocalSystem calls with two, one and no string arguments, then
// SetFileLoadMode with LOCAL, which FileLoadModeRequest also returns.
TEST(CallRequests, AreTheFormatTextsWithTheValuesPutInAsTheyAre) {
    const auto& requests = InitializationRequests();
    EXPECT_EQ(requests[0],
              u"<invoke name=\"SetLocalSystem\"><arguments><string></string><string></string></arguments></invoke>");
    EXPECT_EQ(requests[1], u"<invoke name=\"SetLocalSystem\"><arguments><string></string></arguments></invoke>");
    EXPECT_EQ(requests[2], u"<invoke name=\"SetLocalSystem\"><arguments></arguments></invoke>");
    EXPECT_EQ(requests[3], u"<invoke name=\"SetFileLoadMode\"><arguments><string>LOCAL</string></arguments></invoke>");
    EXPECT_EQ(FileLoadModeRequest(), requests[3]);
}

TEST(FormatRequest, ReplacesLeftToRightWithoutEscapingAndRefusesMissingValues) {
    // The value containing %s shows that inserted text is not scanned again, and nothing in it is
    // escaped.
    EXPECT_EQ(FormatRequest(u"<a>%s</a><b>%s</b>", {u"1", u"<&\"%s>"}), u"<a>1</a><b><&\"%s></b>");
    EXPECT_EQ(FormatRequest(u"no placeholder", {u"unused"}), u"no placeholder");
    // Spare values are ignored, but a placeholder without a value throws Error.
    EXPECT_THROW(FormatRequest(u"%s and %s", {u"one"}), Error);
}

TEST(ShockwaveFlashCallFunction, HandsTheTextToTheControlUnchangedAndIgnoresTheAnswer) {
    BridgeFixture f;
    const Text request = u"<invoke name=\"Anything\"><arguments><string>한글 &amp;</string></arguments></invoke>";
    f.form->ShockwaveFlashCallFunction(request);
    // Korean text and an entity pass through untouched, and whatever the control answers is
    // dropped.
    EXPECT_EQ(f.view->flash.requests, std::vector<Text>{request});
}

TEST(ShockwaveFlashCallFunction, AFailedRequestIsSwallowedAndTheNextOneStillGoesOut) {
    // The movie has no SetLocalSystem callback; with no movie at all every request fails.
    for (const bool noMovie : {false, true}) {
        BridgeFixture f;
        f.view->flash.failCallFunction = [&](const Text& r) {
            return noMovie || r.find(u"SetLocalSystem") != Text::npos;
        };
        // Both setups send all four requests with no error reaching the application; the one Base
        // read belongs to the module launcher that every event reaches.
        f.Event(u"onApplicationInitialize");
        EXPECT_EQ(f.view->flash.requests.size(), 4u);
        EXPECT_EQ(f.view->flash.requests.back(), FileLoadModeRequest());
        EXPECT_TRUE(f.app.exceptions.empty());
        EXPECT_EQ(f.view->flash.baseReads, 1);
    }
}

}  // namespace
}  // namespace orlune::test
