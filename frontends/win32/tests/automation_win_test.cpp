/*
 * Tests the automation client against a COM server DLL that sits next to the test program. The
 * fixture loads and registers the DLL before each test, and unregisters and frees it after. The
 * tests set and read properties by name and call methods with mixed argument types. They expect
 * OsError for unknown members, wrong argument counts and read-only properties, and they check that
 * the Flash probe fails once the control is unregistered.
 */
#include "frontends/win32/win_api.h"

#include <gtest/gtest.h>

#include "frontends/win32/automation_win.h"
#include "frontends/win32/com_apartment.h"
#include "frontends/win32/flash_probe_win.h"
#include "core/platform/errors.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/tests/win_test_support.h"

namespace orlune {
namespace {

// The stand-in Flash control beside the test program, registered for the test and unregistered after it.
class StandInServer : public testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryW(ToWide(wintest::SelfFolder() + u"flash_stand_in.dll").c_str());
        ASSERT_NE(module_, nullptr);
        // Registration goes through the DLL's own exported entry point, which is looked up by
        // name.
        ASSERT_EQ(Entry("DllRegisterServer")(), S_OK);
    }
    void TearDown() override {
        // If SetUp could not load the DLL, there is nothing to unregister or free.
        if (module_ == nullptr) return;
        EXPECT_EQ(Entry("DllUnregisterServer")(), S_OK);
        FreeLibrary(module_);
    }
    using EntryPoint = HRESULT(STDAPICALLTYPE*)();
    EntryPoint Entry(const char* name) {
        return reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

    // Constructed before SetUp and destroyed after TearDown, so COM stays initialised through
    // registration and every call.
    ComApartment com_;
    HMODULE module_ = nullptr;
};

TEST_F(StandInServer, PropertiesAndMethodsByName) {
    WinAutomationServer server;
    auto object = server.CreateObject(u"ShockwaveFlash.ShockwaveFlash");
    ASSERT_NE(object, nullptr);

    object->Put(u"Base", Text(u"http://server/dir/지도/"));
    // Member names match regardless of case: "base" reads what "Base" wrote.
    EXPECT_EQ(object->Get(u"base"), AutoValue(Text(u"http://server/dir/지도/")));
    object->Put(u"Base", std::int32_t{42});
    // An integer put into this property reads back as text.
    EXPECT_EQ(object->Get(u"Base"), AutoValue(Text(u"42")));

    object->Call(u"LoadMovie", {std::int32_t{0}, Text(u"C:\\maps\\map.swf")});
    EXPECT_EQ(object->Get(u"Movie"), AutoValue(Text(u"C:\\maps\\map.swf")));
    // Arguments keep their order and their types.
    struct Case {
        AutoValue first;
        AutoValue second;
        Text joined;
    } cases[] = {
        {Text(u"a"), Text(u"b"), u"a|b"},
        {std::int32_t{-7}, std::int64_t{1} << 40, u"-7|1099511627776"},
        {true, 3.0, u"-1|3"},
        {Text(u""), Text(u"x\0y", 3), Text(u"|x\0y", 4)},
    };
    // In the cases above, 64-bit integers survive intact, true joins as -1 (VARIANT_TRUE), 3.0
    // joins as 3, and an embedded zero is kept rather than cutting the text short.
    for (const auto& c : cases) EXPECT_EQ(object->Call(u"Join", {c.first, c.second}), AutoValue(c.joined));

    EXPECT_THROW(object->Get(u"NoSuchMember"), OsError);
    EXPECT_THROW(object->Call(u"Join", {Text(u"only one")}), OsError);
    EXPECT_THROW(object->Put(u"Movie", Text(u"read-only")), OsError);
}

TEST_F(StandInServer, FlashProbeCreatesTheRegisteredControl) {
    WinFlashControlProbe probe;
    EXPECT_NO_THROW(probe.CreateAndRelease());
    // Unregistering mid-test makes creation fail. Registering again lets TearDown unregister as
    // usual.
    ASSERT_EQ(Entry("DllUnregisterServer")(), S_OK);
    EXPECT_THROW(probe.CreateAndRelease(), Error);
    ASSERT_EQ(Entry("DllRegisterServer")(), S_OK);
}

TEST(WinAutomationServer, UnknownProgramIdentifiersThrow) {
    WinAutomationServer server;
    EXPECT_THROW(server.CreateObject(u"Orlune.NoSuchServer"), OsError);
    // A program identifier that contains a zero unit must also throw.
    EXPECT_THROW(server.CreateObject(u"ShockwaveFlash.ShockwaveFlash" + Text(1, u'\0')), Error);
}

}  // namespace
}  // namespace orlune
