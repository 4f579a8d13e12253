// One ordered record of the calls that several test doubles saw, so a test can assert their order across
// ports. Each double that is given a log appends "Port.Method(args)" entries to it.
#pragma once

#include <string>
#include <vector>

#include "core/platform/text.h"

namespace orlune::test {

struct CallLog {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    void Clear() { calls.clear(); }
};

// "Port.Method" or "Port.Method(text)" with the text as UTF-8.
inline std::string Call(const char* what) { return what; }
inline std::string Call(const char* what, TextView arg) { return std::string(what) + "(" + ToUtf8(arg) + ")"; }

}  // namespace orlune::test
