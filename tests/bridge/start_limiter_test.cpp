// The bound on what a movie can start: the limiter alone over given times, and the module launcher and
// the road-view window behind it over the fake clock.
#include <gtest/gtest.h>

#include "core/bridge/start_limiter.h"
#include "tests/bridge/bridge_fixture.h"

namespace orlune::test {
namespace {

// Admits starts at the given times; the admitted ones' indices.
std::vector<int> Admitted(StartLimiter& limiter, const std::vector<std::int64_t>& times) {
    // The times go to Admit in order, so the limiter's state carries from one time to the next, as
    // it would for starts in real use.
    std::vector<int> out;
    for (std::size_t i = 0; i < times.size(); ++i)
        if (limiter.Admit(times[i]).admitted) out.push_back(static_cast<int>(i));
    return out;
}

TEST(StartLimiter, AdmitsAtMostPerSecondInAnySecondAndAliveWithinTheLifetime) {
    struct Case {
        const char* name;
        StartLimits limits;
        std::vector<std::int64_t> times;
        std::vector<int> admitted;
    };
    // Limits are per second, alive at once, and lifetime in ms. In the sliding case, 1899 is
    // dropped because 900 is only 999 ms earlier; at 1900 the start at 900 leaves the window; 1951
    // is admitted once 950 is 1001 ms old. In the lifetime case, five starts fill the alive bound,
    // 9999 is refused while the start at 0 lives, and at 10000 it expires.
    const Case cases[] = {
        {"a burst: the first four", {4, 16, 600000}, {0, 0, 0, 0, 0, 0}, {0, 1, 2, 3}},
        {"the second refills after 1000 ms", {4, 16, 600000}, {0, 0, 0, 0, 999, 1000, 1000}, {0, 1, 2, 3, 5, 6}},
        {"a sliding second, not a calendar one", {2, 16, 600000}, {900, 950, 1100, 1899, 1900, 1951}, {0, 1, 4, 5}},
        {"at most alive within the lifetime",
         {4, 5, 10000},
         {0, 1000, 2000, 3000, 4000, 5000, 9999, 10000},
         {0, 1, 2, 3, 4, 7}},
        {"a clock going back stands still", {2, 16, 600000}, {5000, 5000, 100, 5999, 6000}, {0, 1, 4}},
        {"nothing when alive is zero", {4, 0, 600000}, {0, 5000}, {}},
    };
    for (const auto& c : cases) {
        StartLimiter limiter(c.limits);
        EXPECT_EQ(Admitted(limiter, c.times), c.admitted) << c.name;
    }
}

TEST(StartLimiter, KeepsNoMoreThanAliveStartsWhateverItIsSent) {
    StartLimiter limiter({4, 16, 600000});
    // There is one start every 10 ms for 200 s; however many are admitted or dropped, the limiter
    // keeps no more than the alive bound.
    for (std::int64_t t = 0; t < 200000; t += 10) static_cast<void>(limiter.Admit(t));
    EXPECT_EQ(limiter.Counted(), 16u);
}

TEST(StartLimiter, ReportsTheFirstDropAtOnceAndLaterOnesAtMostOnceASecond) {
    // With one start a second, 1009 is admitted because the start at 0 is by then 1009 ms old, and
    // 1010 is refused because 1009 lies within its second.
    StartLimiter limiter({1, 16, 600000});
    std::vector<std::pair<std::int64_t, std::uint64_t>> reports;
    for (const std::int64_t t : {0, 10, 20, 30, 500, 1009, 1010, 1500, 2020})
        if (const auto d = limiter.Admit(t); d.dropsToReport > 0) reports.emplace_back(t, d.dropsToReport);
    // Admitted: 0, 1009 and 2020. Dropped: 10 (reported at once); 20, 30, 500 and 1010 (reported together
    // at 1010, a second after the first report); 1500 (reported with the next start, at 2020).
    EXPECT_EQ(reports, (std::vector<std::pair<std::int64_t, std::uint64_t>>{{10, 1}, {1010, 4}, {2020, 1}}));
}

TEST(LaunchModuleMovie, AFloodOfModuleCommandsStartsOnlyTheBoundAndLogsTheDrops) {
    BridgeFixture f;
    // All 1000 commands come at the same fake-clock time, so only the per-second bound of 4
    // admits. The first drop is reported at once and the other 995 wait for a later report.
    for (int i = 0; i < 1000; ++i) f.Event(u"TraceFinder");
    EXPECT_EQ(f.shell.starts.size(), 4u);
    ASSERT_EQ(f.diagnostics.lines.size(), 1u);
    EXPECT_EQ(f.diagnostics.lines[0],
              u"orlune: dropped 1 module instance start(s) over the limit of 4 a second and 16 in 600 s (latest: "
              u"TraceFinder)");
    EXPECT_TRUE(f.app.exceptions.empty());

    // Second by second, four more until sixteen may still be running.
    for (int second = 1; second <= 5; ++second) {
        // Each second admits four more, reaching 8, 12 and then 16 after three seconds; the fourth
        // and fifth seconds add none because 16 are still alive within the 600 s lifetime.
        f.clock.Advance(1000);
        for (int i = 0; i < 10; ++i) f.Event(u"home");
    }
    EXPECT_EQ(f.shell.starts.size(), 16u);
    // After a further 600 s every earlier start has expired, so the next command is admitted, and
    // the drops still held are reported along with it.
    f.clock.Advance(600000);
    f.Event(u"edit");
    EXPECT_EQ(f.shell.starts.size(), 17u);
    // Every dropped command was counted in some report.
    std::uint64_t reported = 0;
    for (const Text& line : f.diagnostics.lines) {
        const std::string text = ToUtf8(line);
        // Each line's count follows "dropped "; stoull stops at the space after the number.
        reported += std::stoull(text.substr(text.find("dropped ") + 8));
    }
    // 1000 + 50 + 1 = 1051 commands were sent and 17 started, so the reports must add up to 1034
    // drops.
    EXPECT_EQ(reported, 1051u - 17u);
}

TEST(LaunchModuleMovie, CommandsThatNameNoModuleDoNotCountAgainstTheBound) {
    BridgeFixture f;
    // onMapLoad starts no module, so even 100 of them leave the whole bound to the two home
    // commands, and no drop is reported.
    for (int i = 0; i < 100; ++i) f.Event(u"onMapLoad");
    f.Event(u"home");
    f.Event(u"home");
    EXPECT_EQ(f.shell.starts.size(), 2u);
    EXPECT_TRUE(f.diagnostics.lines.empty());
}

TEST(OpenRoadViewWindow, AFloodOpensOnlyTheBoundAndModulesAreCountedApart) {
    BridgeFixture f;
    // Road-view windows have their own bound: only ?x=0 to ?x=3 open, and the drop line names
    // road-view windows rather than module instances.
    for (int i = 0; i < 1000; ++i) f.Event(u"navigate_To_URL", u"?x=" + ToText(i));
    ASSERT_EQ(f.automation.windows.size(), 4u);
    EXPECT_EQ(f.automation.windows[3].calls.back(), "Navigate(http://maker.test/Local_DaumRoadView.html?x=3)");
    ASSERT_EQ(f.diagnostics.lines.size(), 1u);
    EXPECT_EQ(ToUtf8(f.diagnostics.lines[0]).rfind("orlune: dropped 1 road-view window start(s)", 0), 0u);
    // The window flood has not used the module bound, so home still starts a module at the same
    // instant.
    f.Event(u"home");
    EXPECT_EQ(f.shell.starts.size(), 1u);
    f.clock.Advance(1000);
    f.Event(u"navigate_To_URL", u"?later");
    EXPECT_EQ(f.automation.windows.size(), 5u);
}

}  // namespace
}  // namespace orlune::test
