// The player window's own handlers: creation, show, activation, address bar, file dialog and drops.
#include <gtest/gtest.h>

#include "core/player/layout.h"
#include "tests/fakes/fake_player_view.h"
#include "tests/fakes/test_names.h"

namespace orlune::test {
namespace {

// The 22 texts are assigned with indices 0 to 21 in order, and some texts repeat at different
// indices. The app-initialize timer starts enabled at 500 ms, while the initialize timer waits
// disabled at 1000 ms until the first tick enables it.
TEST(FormCreate, AssignsTheSkinTextsInOrderThenStartsTheTimerAcceptsDropsAndSilencesTheBrowser) {
    PlayerFixture f;
    f.Create();
    const auto& assigned = f.view->skinTexts.assigned;
    ASSERT_EQ(assigned.size(), 22u);
    const std::vector<Text> expected = {u"예",
                                        u"아니오",
                                        u"확인",
                                        u"취소",
                                        u"열기",
                                        u"저장",
                                        u"최소화",
                                        u"최대화",
                                        u"닫기",
                                        u"이전 크기로 복원",
                                        u"트라이얼 아이콘",
                                        u"롤업",
                                        u"최소화",
                                        u"최대화",
                                        u"닫기",
                                        u"트라이얼 아이콘",
                                        u"롤업",
                                        u"시스템 메뉴",
                                        u"알림",
                                        u"오류",
                                        u"정보",
                                        u"확인"};
    for (std::size_t i = 0; i < assigned.size(); ++i) {
        EXPECT_EQ(static_cast<int>(assigned[i].first), static_cast<int>(i));
        EXPECT_EQ(assigned[i].second, expected[i]) << "text " << i + 1;
    }
    EXPECT_TRUE(f.view->timerAppInitialize.Enabled());
    EXPECT_EQ(f.view->timerAppInitialize.Interval(), 500u);
    EXPECT_FALSE(f.view->timerInitialize.Enabled());
    EXPECT_EQ(f.view->timerInitialize.Interval(), 1000u);
    EXPECT_TRUE(f.view->window.acceptsDrops);
    EXPECT_TRUE(f.view->browser.silent);
}

TEST(FormCreate, AFailureIsSwallowedAndSkipsTheLaterSteps) {
    PlayerFixture f;
    // The failure comes from the drop registration: the browser stays unsilenced, the timer runs.
    auto services = f.ports.Build();
    auto view = std::make_unique<FakePlayerView>(f.clock);
    auto* v = view.get();
    v->window.failDragAcceptFiles = true;
    TFormMain form(std::move(view), services, f.settings);
    EXPECT_TRUE(v->timerAppInitialize.Enabled());
    EXPECT_FALSE(v->browser.silent);
}

TEST(FormShow, NavigatesTheBrowserToABlankPage) {
    PlayerFixture f;
    auto& form = f.Create();
    form.FormShow();
    // Showing the form puts about:blank in the browser.
    EXPECT_EQ(f.view->browser.page, u"about:blank");
}

// Both activation handlers behave alike. The first call focuses the window, the panel and the
// Flash control in that order, and a second call does nothing while the Flash control has focus.
// With focus on the panel and the Flash control hidden, activation stops after the panel.
TEST(FormActivate, FocusesWindowPanelAndFlashUnlessTheFlashAlreadyHasIt) {
    for (const bool skinned : {false, true}) {
        PlayerFixture f;
        auto& form = f.Create();
        f.log.Clear();
        skinned ? form.bsBusinessSkinForm1Activate() : form.FormActivate();
        EXPECT_EQ(f.log.calls, (std::vector<std::string>{"Window.SetFocus", "Panel_Map.SetFocus", "Flash.SetFocus"}));
        EXPECT_TRUE(f.view->flash.Focused());

        f.log.Clear();
        skinned ? form.bsBusinessSkinForm1Activate() : form.FormActivate();
        EXPECT_TRUE(f.log.calls.empty());

        f.view->panelMap.SetFocus();
        f.view->flash.visible = false;
        f.log.Clear();
        form.FormActivate();
        EXPECT_EQ(f.log.calls, (std::vector<std::string>{"Window.SetFocus", "Panel_Map.SetFocus"}));
    }
}

// Only key 13 opens the address-bar text, with either modifier set as well, and the key is handed
// back unchanged; keys 10 and 65 open nothing.
TEST(AddressBar, EnterOrGoOpensTheTextWhateverTheModifiers) {
    struct Case {
        std::uint16_t key;
        ShiftState shift;
        bool opens;
    };
    for (const auto& c : {Case{13, {}, true}, Case{13, {true, false, false}, true},
                          Case{13, {false, true, false}, true}, Case{10, {}, false}, Case{65, {}, false}}) {
        PlayerFixture f;
        auto& form = f.Create();
        f.view->editURL.SetText(u"http://s/m.swf");
        std::uint16_t key = c.key;
        form.editURLKeyDown(key, c.shift);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(f.view->flash.movie == u"http://s/m.swf", c.opens) << c.key;
    }
    PlayerFixture f;
    auto& form = f.Create();
    form.Btn_RunClick();  // empty address bar: the browser gets the empty text
    EXPECT_EQ(f.view->browser.page, u"");
}

// A chosen file goes to the address bar and is opened, and a cancelled dialog changes neither.
// Each use starts with an empty file name, even after an earlier choice, and offers one SWF
// filter.
TEST(OpenDialog, OffersOneSwfFilterWithAnEmptyNameOnEveryUse) {
    PlayerFixture f;
    auto& form = f.Create();
    auto& dialog = f.view->openDialog;
    dialog.choice = u"C:\\maps\\a.swf";
    form.Btn_OpenClick();
    EXPECT_EQ(f.view->editURL.GetText(), u"C:\\maps\\a.swf");
    EXPECT_EQ(f.view->flash.movie, u"C:\\maps\\a.swf");

    dialog.choice.reset();
    f.view->editURL.SetText(u"kept");
    form.Btn_OpenClick();
    EXPECT_EQ(dialog.fileNameAtExecute, u"");
    EXPECT_EQ(dialog.filtersAtExecute, (std::vector<std::pair<Text, Text>>{{u"SWF file", u"*.swf"}}));
    EXPECT_EQ(f.view->editURL.GetText(), u"kept");
    EXPECT_EQ(f.view->flash.movie, u"C:\\maps\\a.swf");
}

struct DropCase {
    const char* what;
    std::vector<Text> files;
    std::vector<Text> opened;
};

class Drops : public ::testing::TestWithParam<DropCase> {};

// The loading movie is filtered out because each open loads it first. The address bar ends at the
// last movie opened or keeps its old text. The drop is finished once, the inherited handler runs
// once, and each path buffer asked for is one unit longer than its path.
TEST_P(Drops, OpensMoviesInOrderUntilTheFirstFileThatIsNot) {
    PlayerFixture f;
    auto& form = f.Create();
    f.view->editURL.SetText(u"before");
    FakeDropHandle drop(GetParam().files);
    form.WMDropFiles(drop);
    std::vector<Text> opened;
    for (const auto& m : f.view->flash.movies)
        if (m != f.settings.loadingMovie) opened.push_back(m);
    EXPECT_EQ(opened, GetParam().opened);
    EXPECT_EQ(f.view->editURL.GetText(), opened.empty() ? Text(u"before") : opened.back());
    EXPECT_EQ(drop.finishCalls, 1);
    EXPECT_EQ(f.view->window.inheritedDrops, 1);
    for (std::size_t i = 0; i < drop.capacities.size(); ++i) EXPECT_EQ(drop.capacities[i], drop.paths[i].size() + 1);
}

// Opening stops at the first file whose name does not end in .swf in any case. So a first file
// ending in .swf.bak, or a .swf only in a folder's name, opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Drops,
    ::testing::Values(DropCase{"three movies",
                               {u"C:\\a.swf", u"C:\\b.swf", u"C:\\c.swf"},
                               {u"C:\\a.swf", u"C:\\b.swf", u"C:\\c.swf"}},
                      DropCase{"stops at a text file", {u"C:\\a.swf", u"C:\\b.txt", u"C:\\c.swf"}, {u"C:\\a.swf"}},
                      DropCase{"capitals accepted", {u"C:\\MAP.SWF"}, {u"C:\\MAP.SWF"}},
                      DropCase{"backup stops", {u"C:\\a.swf.bak", u"C:\\b.swf"}, {}},
                      DropCase{"dot in folder only", {u"C:\\maps.swf\\readme"}, {}},
                      DropCase{"nothing dropped", {}, {}}),
    NameFromWhat());

// Loading b throws and the error leaves WMDropFiles. The drop is still finished, the bar shows b
// because it is set before the load, and c is never loaded.
TEST(Drops, AFailingOpenEndsTheDropStillReleasesItAndReachesTheDispatch) {
    PlayerFixture f;
    auto& form = f.Create();
    f.view->flash.failLoadMovie = [](const Text& u) { return u == u"C:\\b.swf"; };
    FakeDropHandle drop({u"C:\\a.swf", u"C:\\b.swf", u"C:\\c.swf"});
    EXPECT_THROW(form.WMDropFiles(drop), Error);
    EXPECT_EQ(drop.finishCalls, 1);
    EXPECT_EQ(f.view->editURL.GetText(), u"C:\\b.swf");
    EXPECT_EQ(std::count(f.view->flash.movies.begin(), f.view->flash.movies.end(), Text(u"C:\\c.swf")), 0);
}

TEST(FormClose, LeavesTheWindowAloneWhenNoSplashExists) {
    PlayerFixture f;
    auto& form = f.Create();
    // Closing with no splash window must not throw.
    EXPECT_NO_THROW(form.FormClose());
}

// Components are collected in layout order, so this checks their left-to-right order inside
// Panel_URL; components without a parent are skipped.
TEST(Layout, TopBarHoldsTheControlsLeftToRight) {
    const auto& layout = PlayerWindowLayout();
    EXPECT_EQ(Text(layout.caption), u"Orlune/Professional :: SWF Player");
    std::vector<std::string> inUrlPanel;
    for (const auto& c : layout.components)
        if (c.parent && std::string(c.parent) == "Panel_URL") inUrlPanel.push_back(c.name);
    EXPECT_EQ(inUrlPanel,
              (std::vector<std::string>{"StaticText_URL", "editURL", "Btn_Run", "Btn_Open", "bt_FlashOCX"}));
}

}  // namespace
}  // namespace orlune::test
