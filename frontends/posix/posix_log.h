// Diagnostic lines on standard error, as UTF-8, one write each (lines of several processes sharing the
// stream do not interleave). Control characters of a line are written as "?", so that a text a movie
// chose cannot forge lines or drive the terminal.
#pragma once

#include "core/platform/log.h"

namespace orlune {

class PosixLog final : public ILog {
public:
    // fd: where the lines go (standard error unless a test says otherwise).
    explicit PosixLog(int fd = 2) : fd_(fd) {}
    void Write(const Text& line) override;

private:
    int fd_;
};

}  // namespace orlune
