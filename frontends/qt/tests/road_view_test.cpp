// The road-view automation object and its link, short of starting the window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "core/platform/errors.h"
#include "frontends/qt/browser/automation_qt.h"
#include "frontends/qt/browser/road_view_link.h"
#include "frontends/qt/services/flash_check_qt.h"

namespace orlune::qt {
namespace {

// Three messages are encoded into one stream, which is then fed to the decoder one byte at a time,
// draining every complete message after each byte. The Hangul query text and the negative geometry
// check that text survives the framing.
TEST(RoadViewLink, MessagesSurviveTheirFramingWhateverArrivesAtOnce) {
    const std::vector<RoadViewMessage> sent = {
        {RoadViewMessageKind::Navigate, QStringLiteral("http://127.0.0.1:8080/Local_DaumRoadView.html?lat=37.5&길=1")},
        {RoadViewMessageKind::Geometry, QStringLiteral("-4,10,1000,500")},
        {RoadViewMessageKind::Raise, QString()},
    };
    QByteArray stream;
    for (const auto& message : sent) stream += EncodeRoadViewMessage(message);
    // Delivered one byte at a time, every message comes out whole and in order.
    QByteArray buffer;
    std::vector<RoadViewMessage> received;
    for (const char byte : stream) {
        buffer.append(byte);
        while (auto message = DecodeRoadViewMessage(buffer)) received.push_back(*message);
    }
    ASSERT_EQ(received.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(received[i].kind, sent[i].kind);
        EXPECT_EQ(received[i].text, sent[i].text);
    }
    // Decoding removes each frame from the buffer, so nothing is left after the last byte.
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(RoadViewLink, MalformedFramesAreRejected) {
    // A header of four 0xff bytes announces a frame too long to accept. The decoder throws at once
    // instead of waiting for more bytes.
    QByteArray huge("\xff\xff\xff\xff", 4);
    EXPECT_THROW(DecodeRoadViewMessage(huge), Error);
    QByteArray badKind = EncodeRoadViewMessage({RoadViewMessageKind::Raise, QString()});
    badKind[7] = 9;  // the kind's low byte
    // A kind value the decoder does not know throws rather than being passed on.
    EXPECT_THROW(DecodeRoadViewMessage(badKind), Error);
    QByteArray trailing = EncodeRoadViewMessage({RoadViewMessageKind::Raise, QString()});
    // The length is raised by one to cover an appended byte that a Raise message does not use, so
    // the frame has data left over.
    trailing[3] = static_cast<char>(trailing[3] + 1);
    trailing.append('x');
    EXPECT_THROW(DecodeRoadViewMessage(trailing), Error);
}

// The fixture uses a program path that exists and a fixed 900 by 700 available area, so the
// geometry limits are known.
class AutomationTest : public testing::Test {
protected:
    AutomationTest() {
        program.path = QStringLiteral("/bin/true");
        program.availableArea = [] { return QRect(0, 0, 900, 700); };
    }
    QtDesktop desktop;
    RoadViewProgram program;
};

// Class names compare without regard to case and other classes are refused. A program path that
// does not exist makes even the browser class fail.
TEST_F(AutomationTest, OnlyTheBrowserClassWithItsProgramIsAvailable) {
    QtAutomationServer server(desktop, program);
    EXPECT_NE(server.CreateObject(u"InternetExplorer.Application"), nullptr);
    EXPECT_NE(server.CreateObject(u"Internetexplorer.Application"), nullptr);
    EXPECT_THROW(server.CreateObject(u"Shell.Application"), Error);
    program.path = QStringLiteral("/nonexistent/orlune-road-view");
    QtAutomationServer missing(desktop, program);
    EXPECT_THROW(missing.CreateObject(u"Internetexplorer.Application"), Error);
}

TEST_F(AutomationTest, PropertiesKeepWhatIsWrittenWithinTheScreen) {
    QtAutomationServer server(desktop, program);
    auto object = server.CreateObject(u"Internetexplorer.Application");
    object->Put(u"Width", std::int32_t{1000});
    object->Put(u"height", std::int32_t{500});
    // The screen is narrower than asked: the window takes what there is, and says so.
    EXPECT_EQ(object->Get(u"Width"), AutoValue(std::int32_t{900}));
    EXPECT_EQ(object->Get(u"Height"), AutoValue(std::int32_t{500}));
    // Other numeric types are accepted and read back as int32: int64 -8 stays -8 and double 12.0
    // becomes 12. A negative Left is kept as it is.
    object->Put(u"Left", std::int64_t{-8});
    object->Put(u"Top", 12.0);
    EXPECT_EQ(object->Get(u"Left"), AutoValue(std::int32_t{-8}));
    EXPECT_EQ(object->Get(u"Top"), AutoValue(std::int32_t{12}));
    object->Put(u"Toolbar", false);
    EXPECT_EQ(object->Get(u"Toolbar"), AutoValue(false));
    // A text for a number, the Silent and Document properties, GoHome, and Navigate without
    // arguments all throw.
    EXPECT_THROW(object->Put(u"Width", Text(u"wide")), Error);
    EXPECT_THROW(object->Put(u"Silent", true), Error);
    EXPECT_THROW(object->Get(u"Document"), Error);
    EXPECT_THROW(object->Call(u"GoHome", {}), Error);
    EXPECT_THROW(object->Call(u"Navigate", {}), Error);

    auto other = server.CreateObject(u"Internetexplorer.Application");
    // Each object has its own HWND, an int64, even before any window is shown.
    const AutoValue first = object->Get(u"HWND");
    const AutoValue second = other->Get(u"HWND");
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(first));
    EXPECT_NE(first, second);
    // A window that was never shown cannot be brought to the front.
    EXPECT_FALSE(desktop.SetForegroundWindow(std::get<std::int64_t>(first)));
}

TEST_F(AutomationTest, StartingTheWindowWaitsForNothing) {
    // /bin/true never connects: the calls after Visible are kept for it until it has had its time.
    program.connectTimeout = std::chrono::milliseconds(300);
    QtAutomationServer server(desktop, program);
    auto object = server.CreateObject(u"Internetexplorer.Application");
    object->Put(u"Visible", true);
    EXPECT_NO_THROW(object->Call(u"Navigate", {Text(u"http://127.0.0.1/Local_DaumRoadView.html")}));
    EXPECT_NO_THROW(object->Put(u"Width", std::int32_t{700}));
    const auto handle = std::get<std::int64_t>(object->Get(u"HWND"));
    // After Visible, the desktop can raise the handle even though the program has not connected.
    EXPECT_TRUE(desktop.SetForegroundWindow(handle));
    // A window that never answered counts as gone.
    QElapsedTimer clock;
    clock.start();
    // Events are processed so the connection timeout can fire. The loop ends once the handle can
    // no longer be raised, or after 30 seconds.
    while (desktop.SetForegroundWindow(handle) && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(desktop.SetForegroundWindow(handle));
    EXPECT_THROW(object->Call(u"Navigate", {Text(u"http://127.0.0.1/")}), Error);
}

// One probe fails the way a missing runtime file would, and the other succeeds.
struct FailingProbe : IFlashControlProbe {
    void CreateAndRelease() override { throw Error("ruffle.js is missing"); }
};
struct WorkingProbe : IFlashControlProbe {
    void CreateAndRelease() override {}
};

TEST(FlashRuntimeCheck, MissingFilesAreReportedWithTheFolder) {
    std::vector<QString> reports;
    const auto report = [&](const QString& message) { reports.push_back(message); };
    WorkingProbe working;
    CheckFlashRuntime(working, QStringLiteral("/opt/orlune/bin/web"), report);
    EXPECT_TRUE(reports.empty());
    FailingProbe failing;
    CheckFlashRuntime(failing, QStringLiteral("/opt/orlune/bin/web"), report);
    ASSERT_EQ(reports.size(), 1u);
    // The message names the folder and carries the exception's text as its detail.
    EXPECT_TRUE(reports[0].contains(QStringLiteral("/opt/orlune/bin/web")));
    EXPECT_TRUE(reports[0].contains(QStringLiteral("ruffle.js is missing")));
    // A report that fails does not stop the start.
    EXPECT_NO_THROW(CheckFlashRuntime(failing, QString(), [](const QString&) { throw Error("no display"); }));
}

}  // namespace
}  // namespace orlune::qt
