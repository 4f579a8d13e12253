// The two start-up timer steps and the choice of the first movie.
#include <gtest/gtest.h>

#include "tests/fakes/fake_player_view.h"
#include "tests/fakes/form_peer.h"

namespace orlune::test {
namespace {

// The first timer fires at exactly 500 ms; it shows and maximises the window and enables the
// second timer, which fires 1000 ms later. Each timer disables itself on its own tick, so neither
// runs again.
TEST(StartupTimers, ShowMaximisedAt500msThenOpenTheDefaultMovieAndFocusTheFlash) {
    PlayerFixture f;
    f.commandLine.commandLine = u"player.exe";
    f.Create();
    f.app.showMainForm = false;
    f.log.Clear();
    f.clock.Advance(499);
    EXPECT_TRUE(f.log.calls.empty());
    f.clock.Advance(1);
    EXPECT_EQ(f.log.calls,
              (std::vector<std::string>{"TimerAppInitialize.Tick", "TimerAppInitialize.Disable",
                                        "App.ShowMainForm(true)", "Window.Show", "Browser.Navigate(about:blank)",
                                        "Window.State(Maximized)", "TimerInitialize.Enable"}));
    f.log.Clear();
    f.clock.Advance(999);
    EXPECT_TRUE(f.log.calls.empty());
    f.clock.Advance(1);
    const Text start = f.settings.defaultStartMovie;
    EXPECT_EQ(f.log.calls,
              (std::vector<std::string>{"TimerInitialize.Tick", "TimerInitialize.Disable", "Flash.AlignClient",
                                        "editURL.SetText(" + ToUtf8(start) + ")", "Browser.Navigate(about:blank)",
                                        "Flash.LoadMovie(0," + ToUtf8(f.settings.loadingMovie) + ")",
                                        "Flash.BringToFront", "Flash.PutBase(http://maker.test/OrlunePro/)",
                                        "Flash.LoadMovie(0," + ToUtf8(start) + ")", "Flash.UIActivate",
                                        "Panel_Map.SetFocus", "Flash.SetFocus"}));
    f.log.Clear();
    f.clock.Advance(10000);  // each step runs once
    EXPECT_TRUE(f.log.calls.empty());
}

// shown is the expected address-bar text; opened is the text that reaches the Flash control or the
// browser.
struct FirstMovieCase {
    Text commandLine;
    Text shown;
    Text opened;
};

class FirstMovie : public ::testing::TestWithParam<FirstMovieCase> {};

// 1500 ms covers both timer steps. The bar shows the first argument up to its query, so
// "a.swf?local=true" shows a.swf and "?x.swf" an empty text, while the whole text is opened. With
// no argument the default movie is both shown and opened.
TEST_P(FirstMovie, AddressBarShowsTheTextUpToItsQuery) {
    PlayerFixture f;
    f.commandLine.commandLine = GetParam().commandLine;
    f.Create();
    f.clock.Advance(1500);
    EXPECT_EQ(f.view->editURL.GetText(), GetParam().shown);
    const auto& v = *f.view;
    EXPECT_EQ(v.FlashInFront() ? v.flash.movie : v.browser.page, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstMovie,
                         ::testing::Values(FirstMovieCase{u"p a.swf?local=true", u"a.swf", u"a.swf?local=true"},
                                           FirstMovieCase{u"p \"C:\\My Maps\\a.swf\"", u"C:\\My Maps\\a.swf",
                                                          u"C:\\My Maps\\a.swf"},
                                           FirstMovieCase{u"p ?x.swf", u"", u"?x.swf"},
                                           FirstMovieCase{u"p", u"http://maker.test/OrlunePro/AppraisalView.swf",
                                                          u"http://maker.test/OrlunePro/AppraisalView.swf"}));

// The failure is set after Create but before the timers fire. A failing command-line movie is not
// reported, and the default movie replaces it in both the Flash control and the address bar.
TEST(FirstMovie, AFailingCommandLineMovieFallsBackToTheDefault) {
    PlayerFixture f;
    f.commandLine.commandLine = u"p http://s/broken.swf";
    f.Create();
    f.view->flash.failLoadMovie = [](const Text& u) { return u == u"http://s/broken.swf"; };
    f.clock.Advance(1500);
    EXPECT_EQ(f.view->flash.movie, f.settings.defaultStartMovie);
    EXPECT_EQ(f.view->editURL.GetText(), f.settings.defaultStartMovie);
    EXPECT_TRUE(f.app.exceptions.empty());
}

// A failing default movie reaches the application's exception list once, and activation and focus
// are skipped.
TEST(FirstMovie, AFailingDefaultMovieIsReportedAndSkipsActivationAndFocus) {
    PlayerFixture f;
    f.commandLine.commandLine = u"p";
    f.Create();
    f.view->flash.failLoadMovie = [&](const Text& u) { return u == f.settings.defaultStartMovie; };
    f.clock.Advance(1500);
    EXPECT_EQ(f.app.exceptions.size(), 1u);
    EXPECT_EQ(f.view->flash.uiActivations, 0);
    EXPECT_FALSE(f.view->flash.Focused());
    // Another 5000 ms adds no report, because the timer disabled itself on its tick before the
    // load failed.
    f.clock.Advance(5000);  // not retried
    EXPECT_EQ(f.app.exceptions.size(), 1u);
}

// The fake returns its value whatever name is asked for. An http root ending in '/' gets the three
// settings' paths appended to it. An empty value, another scheme, no scheme, a blank or a query
// all fall back to ORLUNE_DEFAULT_SERVER_FOR_TESTS.
TEST(Settings, ServerRootComesFromTheEnvironmentWhenItIsAnHttpAddress) {
    struct Env : IEnvironment {
        Text value;
        Text Get(const Text&) override { return value; }
    } env;
    env.value = u"http://127.0.0.1:8765/";
    EXPECT_EQ(LoadSettings(env).defaultStartMovie, u"http://127.0.0.1:8765/OrlunePro/AppraisalView.swf");
    EXPECT_EQ(LoadSettings(env).loadingMovie, u"http://127.0.0.1:8765/OrluneSWF/loading.swf");
    EXPECT_EQ(LoadSettings(env).roadViewPage, u"http://127.0.0.1:8765/Local_DaumRoadView.html");
    for (const Text bad : {u"", u"ftp://x", u"127.0.0.1:8765", u"http://a b", u"http://x/?q"}) {
        env.value = bad;
        EXPECT_EQ(ServerRoot(env), FromUtf8(ORLUNE_DEFAULT_SERVER_FOR_TESTS)) << ToUtf8(bad);
    }
}

}  // namespace
}  // namespace orlune::test
