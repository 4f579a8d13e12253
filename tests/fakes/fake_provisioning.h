// Scripted doubles of the ports the Flash provisioning uses: hidden process starts, the process list, the
// environment, embedded resources and the Flash control probe. Each records what it was asked; the
// process starts also go into an optional shared CallLog. Single-threaded, like the ports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/hosted/flash_control.h"
#include "core/platform/environment.h"
#include "core/platform/errors.h"
#include "core/platform/process_list.h"
#include "core/platform/processes.h"
#include "core/platform/resources.h"
#include "tests/fakes/call_log.h"

namespace orlune::test {

// Each start gets a fresh handle (none when withHandle is false). A process reports kStillActive for
// runningPolls reads of its exit code, then exitCode (nullopt: the code cannot be read).
class FakeProcesses : public IProcesses {
public:
    struct Start {
        WindowHandle owner;
        Text file;
        Text parameters;
    };

    explicit FakeProcesses(CallLog* log = nullptr) : log_(log) {}

    HiddenStart ShellExecuteExHidden(WindowHandle owner, const Text& file, const Text& parameters) override {
        starts.push_back({owner, file, parameters});
        if (log_) log_->Add(Call("Processes.Start", file + u" " + parameters));
        if (onStart) onStart(starts.back());
        if (!canStart) return {};
        if (!withHandle) return {true, 0};
        const ProcessHandle handle = nextHandle++;
        polls_[handle] = 0;
        return {true, handle};
    }
    std::optional<std::uint32_t> GetExitCode(ProcessHandle process) override {
        ++exitCodeReads;
        const auto it = polls_.find(process);
        if (it == polls_.end()) return std::nullopt;
        if (it->second++ < runningPolls) return kStillActive;
        return exitCode;
    }
    void WaitForExitOrMessage(ProcessHandle process, std::uint32_t timeoutMs) override {
        waits.push_back({process, timeoutMs});
        if (log_) log_->Add("Processes.Wait");
    }
    void CloseHandle(ProcessHandle process) override {
        closed.push_back(process);
        if (log_) log_->Add("Processes.Close");
        polls_.erase(process);
    }

    bool canStart = true;
    bool withHandle = true;
    int runningPolls = 0;
    std::optional<std::uint32_t> exitCode = 0;
    ProcessHandle nextHandle = 0x700;
    std::function<void(const Start&)> onStart;  // runs when a start is asked, before it is answered
    std::vector<Start> starts;
    std::vector<ProcessHandle> closed;
    std::vector<std::pair<ProcessHandle, std::uint32_t>> waits;  // (process, timeout) of each wait
    int exitCodeReads = 0;

private:
    CallLog* log_;
    std::map<ProcessHandle, int> polls_;
};

class FakeProcessList : public IProcessList {
public:
    std::vector<Text> ExecutableNames() override {
        ++snapshots;
        if (failSnapshot) throw OsError(5, "CreateToolhelp32Snapshot failed");
        return names;
    }
    std::vector<Text> names;
    bool failSnapshot = false;
    int snapshots = 0;
};

class FakeEnvironment : public IEnvironment {
public:
    Text Get(const Text& name) override {
        const auto it = variables.find(name);
        return it == variables.end() ? Text() : it->second;
    }
    std::map<Text, Text> variables;
};

// Resources by name, matched without regard to ASCII case; Find throws Error for an unknown name.
class FakeResources : public IResources {
public:
    void Set(const Text& name, std::string_view bytes) {
        auto& stored = resources_[AsciiLower(name)];
        stored.resize(bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) stored[i] = static_cast<std::byte>(bytes[i]);
    }
    std::span<const std::byte> Find(const Text& name) override {
        ++finds;
        const auto it = resources_.find(AsciiLower(name));
        if (it == resources_.end()) throw Error("no such resource: " + ToUtf8(name));
        return it->second;
    }
    int finds = 0;

private:
    std::map<Text, std::vector<std::byte>> resources_;
};

class FakeFlashControlProbe : public IFlashControlProbe {
public:
    void CreateAndRelease() override {
        ++creations;
        if (!registered) throw Error("Class not registered");
    }
    bool registered = true;
    int creations = 0;
};

}  // namespace orlune::test
