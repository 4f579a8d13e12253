// The web-browser control: silent pages answer their own dialogs, and it shares nothing with other views.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWidget>

#include "frontends/qt/browser/web_browser_qt.h"
#include "frontends/qt/text_qt.h"

namespace orlune::qt {
namespace {

// Waits (without a timed assertion: the deadline only bounds a hang) until the page's title is not empty.
QString TitleAfterLoad(QtWebBrowser& browser) {
    const QDeadlineTimer deadline(60000);
    while (browser.title().isEmpty() || browser.title().startsWith(QLatin1String("data:"))) {
        if (deadline.hasExpired()) return QString();
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return browser.title();
}

TEST(WebBrowser, SilentPagesRaiseNoDialogs) {
    QtWebBrowser browser;
    browser.resize(400, 300);
    browser.PutSilent(true);
    // Each dialog would block the page if it were shown; silent, they return at once with "no".
    browser.Navigate(
        ToText(QStringLiteral("data:text/html,<script>alert('a');var c=confirm('c');var p=prompt('p','x');"
                              "document.title='confirm='+c+';prompt='+p;</script>")));
    EXPECT_EQ(TitleAfterLoad(browser), QStringLiteral("confirm=false;prompt=null"));
}

TEST(WebBrowser, StaysHiddenWithoutARendererUntilAPageIsOpened) {
    QWidget window;
    window.resize(400, 300);
    auto* browser = new QtWebBrowser(&window);
    browser->resize(400, 300);
    window.show();
    browser->Navigate(u"about:blank");
    browser->Navigate(u"");
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(browser->page()->renderProcessPid(), 0);

    browser->Navigate(ToText(QStringLiteral("data:text/html,<title>opened</title>")));
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(TitleAfterLoad(*browser), QStringLiteral("opened"));
    EXPECT_NE(browser->page()->renderProcessPid(), 0);
    // Once a page was open, about:blank really goes there.
    browser->Navigate(u"about:blank");
    EXPECT_EQ(browser->url(), QUrl(QStringLiteral("about:blank")));
}

TEST(WebBrowser, HasAProfileOfItsOwnInMemory) {
    QtWebBrowser browser;
    QtWebBrowser other;
    ASSERT_NE(browser.page(), nullptr);
    EXPECT_TRUE(browser.page()->profile()->isOffTheRecord());
    EXPECT_NE(browser.page()->profile(), QWebEngineProfile::defaultProfile());
    EXPECT_NE(browser.page()->profile(), other.page()->profile());
}

}  // namespace
}  // namespace orlune::qt
