/*
 * Checks that PosixEnvironment returns variables converted from UTF-8 to UTF-16, and an empty text
 * for unset names and for names holding '=' or a NUL.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "frontends/posix/posix_environment.h"

namespace orlune {
namespace {

TEST(PosixEnvironment, ReadsVariablesAsUtf16) {
    ::setenv("ORLUNE_TEST_APPDATA", "/home/\xEA\xB9\x80/Roaming", 1);
    ::unsetenv("ORLUNE_TEST_UNSET");
    PosixEnvironment env;
    EXPECT_EQ(env.Get(u"ORLUNE_TEST_APPDATA"), u"/home/\uAE40/Roaming");
    EXPECT_EQ(env.Get(u"ORLUNE_TEST_UNSET"), u"");
    EXPECT_EQ(env.Get(u"ORLUNE_TEST_APPDATA=x"), u"");
    // The count 21 keeps the NUL and the trailing x inside the name: 19 letters, the NUL, then x.
    EXPECT_EQ(env.Get(Text(u"ORLUNE_TEST_APPDATA\0x", 21)), u"");
    EXPECT_EQ(env.Get(u""), u"");
    ::unsetenv("ORLUNE_TEST_APPDATA");
}

}  // namespace
}  // namespace orlune
