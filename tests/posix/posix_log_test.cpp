// PosixLog: one line per write, as UTF-8, with control characters that could forge lines made harmless.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "frontends/posix/posix_log.h"

namespace orlune {
namespace {

TEST(PosixLog, WritesEachLineWholeWithItsControlCharactersReplaced) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    {
        PosixLog log(fds[1]);
        log.Write(u"orlune: dropped 3 road-view window start(s) (latest: ?q=\uC9C0\uB3C4)");
        log.Write(u"a\nforged line\r\x1B[2J\x7F\t");
        log.Write(u"");
    }
    ::close(fds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    EXPECT_EQ(out,
              "orlune: dropped 3 road-view window start(s) (latest: ?q=\xEC\xA7\x80\xEB\x8F\x84)\n"
              "a?forged line??[2J??\n"
              "\n");
}

}  // namespace
}  // namespace orlune
