// A diagnostic log that keeps its lines for a test to read.
#pragma once

#include <vector>

#include "core/platform/log.h"

namespace orlune::test {

class FakeLog : public ILog {
public:
    void Write(const Text& line) override { lines.push_back(line); }
    std::vector<Text> lines;
};

}  // namespace orlune::test
