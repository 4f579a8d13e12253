// The Qt front end's operating-system services: command line, shell, registry, version, keys, timers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QThread>

#include "core/player/Main.h"
#include "frontends/qt/services/command_line_qt.h"
#include "frontends/qt/services/host_addresses_qt.h"
#include "frontends/qt/services/registry_qt.h"
#include "frontends/qt/services/shell_qt.h"
#include "frontends/qt/services/version_info_qt.h"
#include "frontends/qt/services/web_engine_env.h"
#include "frontends/qt/text_qt.h"
#include "frontends/qt/windows/application_qt.h"
#include "frontends/qt/windows/keys_qt.h"
#include "frontends/qt/windows/timer_qt.h"

namespace orlune::qt {
namespace {

// Collects the tokens NextParamToken finds in the command line that QtCommandLine rebuilt from its
// arguments. Each returned position is fed back into the next call. The loop stops at the first
// empty token, so an empty token never ends up in the result.
std::vector<Text> Tokens(QtCommandLine& commandLine) {
    const Text text = commandLine.CommandLine();
    std::vector<Text> tokens;
    std::size_t position = 0;
    for (;;) {
        Text token;
        position = NextParamToken(commandLine, text, position, token);
        if (token.empty()) return tokens;
        tokens.push_back(token);
    }
}

// Each case builds a command line from the arguments and reads it back through the tokenizer.
// Blanks, tabs, Hangul and a character above U+FFFF must survive that round trip unchanged.
TEST(QtCommandLine, TokenizerReadsBackTheProcessArguments) {
    struct Case {
        std::vector<Text> arguments;
        std::vector<Text> expected;
    };
    const Case cases[] = {
        {{u"/opt/player", u"map.swf?local=true"}, {u"/opt/player", u"map.swf?local=true"}},
        {{u"/opt/my player/bin", u"/home/u/My Maps/a.swf", u"x"},
         {u"/opt/my player/bin", u"/home/u/My Maps/a.swf", u"x"}},
        {{u"p", u"지도 파일.swf", u"tab\there"}, {u"p", u"지도 파일.swf", u"tab\there"}},
        {{u"p", u"\U0001F5FA map.swf"}, {u"p", u"\U0001F5FA map.swf"}},
        // An empty argument is no token; a double quote cannot be carried and is dropped.
        {{u"p", u"", u"a.swf"}, {u"p", u"a.swf"}},
        {{u"p", u"say \"hi\".swf"}, {u"p", u"say hi.swf"}},
    };
    for (const Case& c : cases) {
        QtCommandLine commandLine(c.arguments, u"/opt/player");
        // On failure, printing the rebuilt command line shows how the arguments were quoted.
        EXPECT_EQ(Tokens(commandLine), c.expected) << ToUtf8(commandLine.CommandLine());
    }
}

// The text is 'a', a surrogate pair at 1 and 2, and 'b' at 3, four units in all. So the step from
// 1 lands at 3, and at the end, 4, the position stays where it is.
TEST(QtCommandLine, CharNextStepsOverASurrogatePairAsOneCharacter) {
    QtCommandLine commandLine({}, u"/x");
    const Text text = u"a\U0001F5FAb";
    EXPECT_EQ(commandLine.CharNext(text, 0), 1u);
    EXPECT_EQ(commandLine.CharNext(text, 1), 3u);
    EXPECT_EQ(commandLine.CharNext(text, 4), 4u);
    // The module file name is the second constructor argument, returned as given.
    EXPECT_EQ(commandLine.ModuleFileName(), u"/x");
}

// Polls every 20 ms for up to 20 seconds, since the started program runs on its own and cannot be
// joined. The final check decides the result, so a file that appears just at the deadline still
// counts.
bool WaitForFile(const QString& path) {
    const QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(path) && !deadline.hasExpired()) QThread::msleep(20);
    return QFileInfo::exists(path);
}

TEST(QtShell, StartsTheProgramWithItsArgumentsInTheWorkingFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile source(folder.filePath(QStringLiteral("my map.swf")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("FWS");
    source.close();

    QtShell shell;
    // Relative names: only the working folder makes them resolve; the blanks and the ";" stay inside the
    // arguments, as no command interpreter reads them.
    EXPECT_TRUE(
        shell.ShellExecute(0, u"open", u"cp", u"\"my map.swf\" \"copy of; map.swf\"", ToText(folder.path()), 5));
    EXPECT_TRUE(WaitForFile(folder.filePath(QStringLiteral("copy of; map.swf"))));
    // Had the argument string been split at blanks, cp would have received extra names such as
    // copy. Its absence shows the quoted arguments stayed whole.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("copy"))));
}

// Only the open verb is carried out. An absent program or an empty program name makes ShellExecute
// return false.
TEST(QtShell, RefusesOtherVerbsAndMissingPrograms) {
    QtShell shell;
    EXPECT_FALSE(shell.ShellExecute(0, u"print", u"true", u"", u"", 5));
    EXPECT_FALSE(shell.ShellExecute(0, u"open", u"/nonexistent/orlune-program", u"a", u"", 5));
    EXPECT_FALSE(shell.ShellExecute(0, u"open", u"", u"a", u"", 5));
}

// The registry is served by two callbacks that capture owner and organisation by reference, so
// clearing those texts later changes its answers.
TEST(QtRegistry, AnswersOwnerAndOrganisationFromTheSystemSources) {
    Text owner = u"Kim Minsu";
    Text organisation = u"오르루네";
    QtRegistry registry([&] { return owner; }, [&] { return organisation; });
    const Text nt = u"\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    EXPECT_EQ(registry.ReadString(RegistryRoot::LocalMachine, nt, u"RegisteredOwner"), owner);
    // A lower-case value name under the other key path still yields the organisation.
    EXPECT_EQ(registry.ReadString(RegistryRoot::LocalMachine, u"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                  u"registeredorganization"),
              organisation);
    // Another root, an empty key or an unknown value name each give no answer.
    EXPECT_EQ(registry.ReadString(RegistryRoot::CurrentUser, nt, u"RegisteredOwner"), std::nullopt);
    EXPECT_EQ(registry.ReadString(RegistryRoot::LocalMachine, u"", u"RegisteredOwner"), std::nullopt);
    EXPECT_EQ(registry.ReadString(RegistryRoot::LocalMachine, nt, u"ProductName"), std::nullopt);
    // Once a source yields an empty text, the registry answers with no value rather than with an
    // empty string.
    owner.clear();
    organisation.clear();
    EXPECT_EQ(registry.ReadString(RegistryRoot::LocalMachine, nt, u"RegisteredOwner"), std::nullopt);
    EXPECT_EQ(registry.ReadString(RegistryRoot::LocalMachine, nt, u"RegisteredOrganization"), std::nullopt);
}

// Only the path the object was built with has a version, the one ORLUNE_TEST_VERSION gives. Any
// other file, whether it exists or not, yields none.
TEST(QtVersionInfo, OnlyTheRunningProgramHasAVersion) {
    const Text self = ToText(QCoreApplication::applicationFilePath());
    QtVersionInfo version(self);
    const auto own = version.FileVersion(self);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(*own, (std::array<std::uint16_t, 4>{ORLUNE_TEST_VERSION}));
    EXPECT_EQ(version.FileVersion(u"/bin/sh"), std::nullopt);
    EXPECT_EQ(version.FileVersion(u"/nonexistent"), std::nullopt);
}

TEST(QtHostAddresses, ListsDottedIPv4AddressesWithLoopbackOnlyAlone) {
    const auto addresses = QtHostAddresses().IPv4Addresses();
    // No list at all skips the test rather than failing it. A list that is present must not be
    // empty, and each entry must parse as an IPv4 address.
    if (!addresses) GTEST_SKIP() << "no network interface is up";
    ASSERT_FALSE(addresses->empty());
    bool loopback = false;
    bool other = false;
    for (const std::string& text : *addresses) {
        QHostAddress address;
        ASSERT_TRUE(address.setAddress(QString::fromStdString(text))) << text;
        EXPECT_EQ(address.protocol(), QAbstractSocket::IPv4Protocol) << text;
        (address.isLoopback() ? loopback : other) = true;
    }
    // Loopback may appear only as the sole kind of address, so finding both kinds fails.
    EXPECT_FALSE(loopback && other);
}

// Key codes follow the Windows virtual-key numbering. Return and Enter share 13, letters and
// digits keep their character code, F1 is 0x70, and a key without a code gives 0.
TEST(Keys, VirtualKeyCodes) {
    const std::pair<int, std::uint16_t> cases[] = {
        {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},  {Qt::Key_A, 'A'},     {Qt::Key_Z, 'Z'},   {Qt::Key_0, '0'},
        {Qt::Key_F1, 0x70},   {Qt::Key_Escape, 27}, {Qt::Key_Delete, 46}, {Qt::Key_Left, 37}, {Qt::Key_MediaPlay, 0},
    };
    for (const auto& [key, code] : cases) EXPECT_EQ(VirtualKeyFor(key), code) << key;
    // The modifier flags become separate booleans, and Alt stays false since it was not pressed.
    const ShiftState shift = ShiftStateFor(Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(shift.shift);
    EXPECT_TRUE(shift.ctrl);
    EXPECT_FALSE(shift.alt);
}

TEST(QtTimer, TicksWhileEnabledUntilTheHandlerStopsIt) {
    QtApplication app;
    // The timer takes the application and starts with an interval of 0.
    QtTimer timer(app, 0);
    int ticks = 0;
    timer.SetOnTimer([&] {
        if (++ticks == 3) timer.SetEnabled(false);
    });
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0);  // an interval of 0 keeps the timer from running
    // Giving the enabled timer a non-zero interval is what starts it.
    timer.SetInterval(5);
    const QDeadlineTimer deadline(20000);
    // Pumps events until the handler disables the timer on its third tick, or until 20 seconds
    // pass. Waiting up to 50 ms per round keeps the loop from spinning.
    while (timer.Enabled() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.Enabled());
    // Disabling the timer keeps the interval that was set.
    EXPECT_EQ(timer.Interval(), 5u);
}

// Renderer names of software rasterisers, and the empty name of a machine without OpenGL, count as
// software. Every flag set limits WebAssembly to the baseline compiler, and only the software ones
// turn GPU compositing off.
TEST(WebEngineSettings, SoftwareOpenGlIsCompositedInSoftwareAndWebAssemblyIsAlwaysBaselineOnly) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Mesa softpipe", true},
        {"Google SwiftShader", true},
        {"", true},  // no OpenGL at all
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
    };
    for (const auto& c : cases) {
        const QString renderer = QString::fromLatin1(c.renderer);
        EXPECT_EQ(IsSoftwareRenderer(renderer), c.software) << c.renderer;
        const QByteArray flags = ChromiumFlagsFor(IsSoftwareRenderer(renderer));
        EXPECT_TRUE(flags.contains("--js-flags=--liftoff-only")) << c.renderer;
        EXPECT_EQ(flags.contains("--disable-gpu-compositing"), c.software) << c.renderer;
    }
}

}  // namespace
}  // namespace orlune::qt
