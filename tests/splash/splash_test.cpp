// The splash window: fade, clicks, closing and freeing, the four information labels.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/services.h"
#include "core/splash/USplash.h"
#include "tests/fakes/fake_forms.h"
#include "tests/fakes/fake_splash.h"
#include "tests/fakes/fake_system_info.h"

namespace orlune {
namespace {

using test::FakeApplication;
using test::FakeClock;
using test::FakeHostAddresses;
using test::FakeRegistry;
using test::FakeSplashView;
using test::FakeSystemInfo;
using test::FakeVersionInfo;
using test::SplashViewRecord;

// Module path that ExeCommandLine reports; the FormShow tests expect the version lookup to query
// exactly this path once per Show.
const Text kExePath = u"C:\\Program Files\\Orlune\\OrluneMapSystem.exe";
// Key path where RegisteredOwner and RegisteredOrganization are expected when the platform id is
// 2; the label tests plant their values here because the default platform id must select it.
const Text kNtKey = u"\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
// Key path expected for platform id 1 in RegisteredOwnerIsReadUnderTheKeyOfThePlatform.
const Text k9xKey = u"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

// Command line whose only difference from NullCommandLine is a fixed module file name, so the
// version query can be checked against kExePath.
class ExeCommandLine : public NullCommandLine {
public:
    Text ModuleFileName() override { return kExePath; }
};

class SplashTest : public ::testing::Test {
protected:
    // The destructor body runs before the member fakes are destroyed, so any window left in
    // FrmSplash and any queued release still find the fakes they refer to.
    ~SplashTest() override {
        delete FrmSplash;  // a window not yet freed; its pending release then does nothing
        app.RunPosted();
    }

    // Called from the initializer of services, which works only because every fake and the builder
    // are declared above services and so are constructed first.
    Services BuildServices() {
        builder.app = &app;
        builder.commandLine = &commandLine;
        builder.system = &system;
        builder.registry = &registry;
        builder.hostAddresses = &hosts;
        builder.versionInfo = &versions;
        return builder.Build();
    }

    // Creates the window as the program entry does and keeps it in FrmSplash.
    TFrmSplash& Create() {
        // Reset so that tests that create several windows in a loop see only the latest window's
        // shows, labels, alphas and flags.
        record = SplashViewRecord{};
        // The view gets the fake clock so clock.Advance can drive both timers; the raw pointer
        // stays usable after ownership moves into the window.
        auto v = std::make_unique<FakeSplashView>(record, &clock);
        view = v.get();
        // Stored in the global FrmSplash, which closing and destruction are expected to clear.
        FrmSplash = new TFrmSplash(std::move(v), services);
        return *FrmSplash;
    }

    // The entry's sequence after creation.
    TFrmSplash& CreateAndStart() {
        // Timers are enabled last, after the window is shown, repainted and set to blend, so no
        // tick can happen before it is visible.
        TFrmSplash& splash = Create();
        splash.Show();
        splash.Repaint();
        splash.SetAlphaBlend(true);
        splash.Timer1().SetEnabled(true);
        splash.Timer2().SetEnabled(true);
        return splash;
    }

    FakeApplication app;
    ExeCommandLine commandLine;
    FakeSystemInfo system;
    FakeRegistry registry;
    FakeHostAddresses hosts;
    FakeVersionInfo versions;
    ServicesBuilder builder;
    Services services = BuildServices();
    FakeClock clock;
    SplashViewRecord record;
    FakeSplashView* view = nullptr;  // owned by the window
};

// Creation alone only binds the view and sets the intervals; nothing is shown, no timer runs and
// no label is written until Show.
TEST_F(SplashTest, CreationSetsTheLayoutTimersDisabledAndBindsTheWindow) {
    TFrmSplash& splash = Create();
    EXPECT_EQ(view->Bound(), &splash);
    EXPECT_EQ(view->FakeTimer1().Interval(), 5000u);
    EXPECT_EQ(view->FakeTimer2().Interval(), 100u);
    EXPECT_FALSE(view->FakeTimer1().Enabled());
    EXPECT_FALSE(view->FakeTimer2().Enabled());
    EXPECT_EQ(splash.FadeSteps(), 0);
    EXPECT_EQ(record.shows, 0);
    EXPECT_TRUE(record.labels.empty());
}

TEST_F(SplashTest, FadeSetsTheFiftyListedValuesThenTheFiftyFirstTickStopsTimer2) {
    // Each value is 255 − 255·step·100/5000 rounded; tick 1 gives 255 − 5.1 = 249.9 → 250, and
    // tick 50 reaches exactly 0.
    const std::vector<std::uint8_t> expected = {250, 245, 240, 235, 230, 224, 219, 214, 209, 204, 199, 194, 189,
                                                184, 178, 173, 168, 163, 158, 153, 148, 143, 138, 133, 128, 122,
                                                117, 112, 107, 102, 97,  92,  87,  82,  76,  71,  66,  61,  56,
                                                51,  46,  41,  36,  31,  26,  20,  15,  10,  5,   0};
    CreateAndStart();
    for (int tick = 0; tick < 50; ++tick) view->FakeTimer2().Fire();
    EXPECT_EQ(record.alphas, expected);
    EXPECT_TRUE(view->FakeTimer2().Enabled());

    // The 51st tick finds the fade complete, disables Timer2 and appends no alpha, so the record
    // stays at 50 entries.
    view->FakeTimer2().Fire();
    EXPECT_FALSE(view->FakeTimer2().Enabled());
    EXPECT_EQ(record.alphas.size(), 50u);
    EXPECT_EQ(FrmSplash->FadeSteps(), 50);
    EXPECT_TRUE(view->FakeTimer1().Enabled());  // the window still exists, fully transparent
}

// FadeAlpha(step, interval1, interval2) is checked as 255 − 255·step·interval2/interval1, rounded
// half to even and clamped to 0..255; the commented fractions are the unrounded results.
TEST(FadeAlpha, ExactFractionsRoundHalfToEvenAndStayWithinRange) {
    struct Case {
        std::int32_t step;
        std::uint32_t interval1;
        std::uint32_t interval2;
        int alpha;
    };
    // Boundary cases: interval2 of 0 or step 0 keep full opacity, and the largest inputs must not
    // overflow into a wrong sign or wrap.
    const Case cases[] = {
        {5, 5000, 100, 230},                         // 229.5
        {15, 5000, 100, 178},                        // 178.5
        {25, 5000, 100, 128},                        // 127.5
        {35, 5000, 100, 76},                         // 76.5
        {45, 5000, 100, 26},                         // 25.5
        {1, 2, 1, 128},                              // 127.5
        {1, 6, 1, 212},                              // 212.5
        {1, 150, 100, 85},        {2, 150, 100, 0},  // 255 - 340 lies below transparent: limited, not wrapped to 171
        {1, 5000, 0, 255},        {0, 5000, 100, 255}, {2147483647, 4294967295u, 4294967295u, 0},
        {1, 4294967295u, 1, 255},  // 254.99999994
    };
    for (const auto& c : cases)
        EXPECT_EQ(FadeAlpha(c.step, c.interval1, c.interval2), c.alpha)
            << c.step << " " << c.interval1 << " " << c.interval2;
    // A zero interval1 would divide by zero, so FadeAlpha must throw Error instead.
    EXPECT_THROW(FadeAlpha(1, 0, 100), Error);
}

TEST_F(SplashTest, ClicksCloseExceptOnTheNoticeLineTheSealAndTheSwfIcon) {
    // Every clickable component, including the form itself; only Label62, Image2 and Image3 are
    // expected to leave the splash open.
    const SplashComponent all[] = {
        SplashComponent::Form,        SplashComponent::Panel1,        SplashComponent::Image1,
        SplashComponent::Image_Map,   SplashComponent::Image_Map2,    SplashComponent::Label_version,
        SplashComponent::Lb_UserName, SplashComponent::Label_Company, SplashComponent::Label_IP,
        SplashComponent::Label62,     SplashComponent::Image2,        SplashComponent::Label2,
        SplashComponent::Label1,      SplashComponent::Image3};
    for (const auto component : all) {
        SCOPED_TRACE(static_cast<int>(component));
        const bool closes = component != SplashComponent::Label62 && component != SplashComponent::Image2 &&
                            component != SplashComponent::Image3;
        // A fresh window and record per component; windows that stay open are deleted by hand at
        // the end of the iteration.
        CreateAndStart();
        view->Click(component);
        // A closing click hides the window and stops both timers at once, while freeing waits for
        // the posted release run by RunPosted.
        EXPECT_EQ(record.visible, !closes);
        EXPECT_EQ(view->FakeTimer1().Enabled(), !closes);
        EXPECT_EQ(view->FakeTimer2().Enabled(), !closes);
        app.RunPosted();
        EXPECT_EQ(FrmSplash == nullptr, closes);
        EXPECT_EQ(record.destroyed, closes);
        delete FrmSplash;
        FrmSplash = nullptr;
    }
}

// Close must not free the window inside the event that triggered it; it hides and stops the
// timers, then posts one release.
TEST_F(SplashTest, CloseHidesAtOnceAndFreesTheWindowOnceTheEventHasReturned) {
    TFrmSplash& splash = CreateAndStart();
    splash.Close();
    EXPECT_FALSE(record.visible);
    EXPECT_FALSE(view->FakeTimer1().Enabled());
    EXPECT_FALSE(view->FakeTimer2().Enabled());
    EXPECT_EQ(FrmSplash, &splash);  // still referenced until freed
    EXPECT_FALSE(record.destroyed);

    splash.Close();  // e.g. the player window closing meanwhile: no second release
    // A second Close while the release is pending must not queue another, since running two
    // releases would free the window twice.
    EXPECT_EQ(app.posted.size(), 1u);

    app.RunPosted();
    EXPECT_TRUE(record.destroyed);
    EXPECT_EQ(FrmSplash, nullptr);
}

// Timer2 ticks every 100 ms, so at 4999 ms it has fired 49 times and the window is still shown;
// Timer1 fires at 5000 ms and closes it.
TEST_F(SplashTest, Timer1ClosesTheWindowFiveSecondsAfterTheStart) {
    CreateAndStart();
    clock.Advance(4999);
    EXPECT_TRUE(record.visible);
    EXPECT_EQ(record.alphas.size(), 49u);
    clock.Advance(1);
    EXPECT_FALSE(record.visible);
    app.RunPosted();
    EXPECT_EQ(FrmSplash, nullptr);
    EXPECT_TRUE(record.destroyed);
}

// Destroying a window clears the global only when the global points at that window.
TEST_F(SplashTest, DestroyClearsFrmSplashOnlyWhenItReferencesThatWindow) {
    TFrmSplash& first = Create();
    SplashViewRecord otherRecord;
    // A second window destroyed at once must leave FrmSplash pointing at the first.
    delete new TFrmSplash(std::make_unique<FakeSplashView>(otherRecord), services);
    EXPECT_EQ(FrmSplash, &first);
    EXPECT_TRUE(otherRecord.destroyed);

    first.Close();
    // Deleting the first window while its release is still queued clears FrmSplash; the queued
    // release must then find nothing to free.
    delete &first;  // freed before its posted release runs
    EXPECT_EQ(FrmSplash, nullptr);
    app.RunPosted();  // the stale release does nothing
    EXPECT_EQ(FrmSplash, nullptr);
}

// Each label has a fallback: owner "UserName", company "CompanyName", IP empty, and version
// "version " with no number; empty registry values fall back just like missing ones.
TEST_F(SplashTest, FormShowFillsTheFourLabels) {
    struct Case {
        const char* name;
        std::optional<Text> user;
        std::optional<Text> owner;  // nullopt: value missing
        std::optional<Text> organisation;
        std::optional<std::vector<std::string>> addresses;
        std::optional<std::array<std::uint16_t, 4>> version;
        Text userLine, company, ip, versionLine;
    };
    // Addresses are joined by commas without spaces, and version parts are printed in decimal up
    // to 65535.
    const std::vector<Case> cases = {
        {"everything present", u"kim", u"Hong", u"Orlune Corp", std::vector<std::string>{"10.0.0.2", "192.168.0.7"},
         std::array<std::uint16_t, 4>{1, 0, 0, 0}, u"User Name : kim(Hong)", u"Orlune Corp", u"10.0.0.2,192.168.0.7",
         u"version 1.0.0.0"},
        {"Korean texts, one address", u"홍길동", u"소유자", u"오를룬", std::vector<std::string>{"10.0.0.2"},
         std::array<std::uint16_t, 4>{65535, 2, 300, 4}, u"User Name : 홍길동(소유자)", u"오를룬", u"10.0.0.2",
         u"version 65535.2.300.4"},
        {"values missing, no lookup entry, no version", u"kim", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         u"User Name : kim(UserName)", u"CompanyName", u"", u"version "},
        {"empty values, no addresses, no user name", std::nullopt, u"", u"", std::vector<std::string>{}, std::nullopt,
         u"User Name : (UserName)", u"CompanyName", u"", u"version "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Registry and fakes are reset each case; queriedPaths is cleared so each case checks
        // exactly one version query.
        registry = FakeRegistry{};
        if (c.owner) registry.Set(RegistryRoot::LocalMachine, kNtKey, u"RegisteredOwner", *c.owner);
        if (c.organisation)
            registry.Set(RegistryRoot::LocalMachine, kNtKey, u"RegisteredOrganization", *c.organisation);
        system.loginUserName = c.user;
        hosts.addresses = c.addresses;
        versions.version = c.version;
        versions.queriedPaths.clear();

        Create().Show();
        EXPECT_EQ(record.shows, 1);
        EXPECT_EQ(record.labels[SplashLabel::UserName], c.userLine);
        EXPECT_EQ(record.labels[SplashLabel::Company], c.company);
        EXPECT_EQ(record.labels[SplashLabel::IP], c.ip);
        EXPECT_EQ(record.labels[SplashLabel::Version], c.versionLine);
        EXPECT_EQ(versions.queriedPaths, std::vector<Text>{kExePath});
        delete FrmSplash;
    }
}

// The user-name label is written twice: first the bare login name, then, after the company label,
// again with the owner in parentheses.
TEST_F(SplashTest, LabelsAreFilledInOrderWithTheOwnerAppendedAfterTheOrganisation) {
    registry.Set(RegistryRoot::LocalMachine, kNtKey, u"RegisteredOwner", u"Hong");
    system.loginUserName = u"kim";
    Create().Show();
    std::vector<SplashLabel> order;
    for (const auto& call : record.labelCalls) order.push_back(call.first);
    EXPECT_EQ(order, (std::vector<SplashLabel>{SplashLabel::UserName, SplashLabel::Company, SplashLabel::UserName,
                                               SplashLabel::IP, SplashLabel::Version}));
    EXPECT_EQ(record.labelCalls[0].second, u"User Name : kim");
}

TEST_F(SplashTest, RegisteredOwnerIsReadUnderTheKeyOfThePlatform) {
    // Platform ids other than 1 and 2 are expected to read an empty key path; values planted under
    // that path are still found.
    const std::pair<std::uint32_t, Text> cases[] = {{1, k9xKey}, {2, kNtKey}, {0, u""}, {3, u""}};
    for (const auto& [platformId, keyPath] : cases) {
        SCOPED_TRACE(platformId);
        registry = FakeRegistry{};
        registry.Set(RegistryRoot::LocalMachine, keyPath, u"RegisteredOwner", u"Owner");
        registry.Set(RegistryRoot::LocalMachine, keyPath, u"RegisteredOrganization", u"Org");
        system.platformId = platformId;
        system.loginUserName = u"u";
        Create().Show();
        // Exactly two registry reads, owner first and organisation second, both under LocalMachine
        // and the chosen key.
        ASSERT_EQ(registry.reads.size(), 2u);
        for (const auto& read : registry.reads) {
            EXPECT_EQ(read.root, RegistryRoot::LocalMachine);
            EXPECT_EQ(read.keyPath, keyPath);
        }
        EXPECT_EQ(registry.reads[0].valueName, u"RegisteredOwner");
        EXPECT_EQ(registry.reads[1].valueName, u"RegisteredOrganization");
        EXPECT_EQ(record.labels[SplashLabel::UserName], u"User Name : u(Owner)");
        EXPECT_EQ(record.labels[SplashLabel::Company], u"Org");
        delete FrmSplash;
    }
}

// ReadRegString returns the stored text only when it is present, textual and non-empty; every
// other case returns the given default.
TEST(ReadRegString, DefaultForMissingEmptyOrNonTextValues) {
    FakeRegistry registry;
    const Text key = u"\\SOFTWARE\\X";
    registry.Set(RegistryRoot::LocalMachine, key, u"Text", u"value");
    registry.Set(RegistryRoot::LocalMachine, key, u"Empty", u"");
    registry.SetNotText(RegistryRoot::LocalMachine, key, u"Binary");
    const std::pair<Text, Text> cases[] = {
        {u"Text", u"value"}, {u"Empty", u"dflt"}, {u"Binary", u"dflt"}, {u"Missing", u"dflt"}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(ReadRegString(registry, RegistryRoot::LocalMachine, key, name, u"dflt"), expected) << ToUtf8(name);
}

}  // namespace
}  // namespace orlune
