// A shell that records every start request instead of starting anything, and can be told to fail.
#pragma once

#include <vector>

#include "core/platform/errors.h"
#include "core/platform/shell.h"
#include "tests/fakes/call_log.h"

namespace orlune::test {

class FakeShell : public IShell {
public:
    struct Start {
        WindowHandle owner;
        Text verb;
        Text file;
        Text parameters;
        Text directory;
        int showCommand;
    };

    explicit FakeShell(CallLog* log = nullptr) : log_(log) {}

    bool ShellExecute(WindowHandle owner, const Text& verb, const Text& file, const Text& parameters,
                      const Text& directory, int showCommand) override {
        if (log_) log_->Add(Call("Shell.Execute", file + u" " + parameters));
        starts.push_back(Start{owner, verb, file, parameters, directory, showCommand});
        if (throwOnStart) throw Error("shell refused the request");
        return result;
    }

    std::vector<Start> starts;
    bool result = true;         // what ShellExecute reports
    bool throwOnStart = false;  // ShellExecute records the request, then throws Error

private:
    CallLog* log_;
};

}  // namespace orlune::test
