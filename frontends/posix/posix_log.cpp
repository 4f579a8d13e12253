#include "frontends/posix/posix_log.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace orlune {

void PosixLog::Write(const Text& line) {
    Text clean = line;
    for (auto& c : clean)
        if (c < 0x20 || c == 0x7F) c = u'?';
    const std::string bytes = ToUtf8(clean) + "\n";
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // nowhere to write: the line is lost, nothing else changes
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace orlune
