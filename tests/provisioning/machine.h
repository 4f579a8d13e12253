// A machine for the provisioning tests: a real temporary folder serves as drive C: (through
// PosixFileSystem with it as the root), with a Windows directory and the executable's folder laid out;
// doubles stand in for processes, the process list, the environment, the resources and the system.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/platform/services.h"
#include "frontends/posix/posix_file_system.h"
#include "tests/fakes/fake_provisioning.h"
#include "tests/fakes/fake_system_info.h"
#include "tests/posix/temp_folder.h"

namespace orlune::test {

inline const std::string kControlBytes = std::string("MZ Flash.ocx 32.0.0.445\0\x01\x02", 26);
inline const std::string kPluginBytes = std::string("MZ pepflashplayer.dll 32.0.0.465\0\xFF", 34);
inline const std::string kFingerprintBytes = "1.0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
inline const std::string kManifestBytes = "{\n    \"description\": \"Pepper Flash Player\", \n}\n";

// The executable's path, as FakeCommandLine reports it.
inline constexpr char16_t kExePath[] = u"C:\\Program Files\\Orlune\\OrluneMapSystem.exe";

struct Machine {
    TempFolder disk;
    PosixFileSystem files{disk.path().string()};
    FakeProcesses processes;
    FakeProcessList processList;
    FakeEnvironment environment;
    FakeResources resources;
    FakeSystemInfo system;  // Windows directory "C:\Windows"
    FakeFlashControlProbe flashProbe;
    // Per start of a program: the parameters, and the bytes of the file they name at that moment
    // (nullopt when there is no such file).
    std::vector<std::pair<Text, std::optional<std::string>>> registrations;

    Machine() {
        disk.MakeFolder("Program Files/Orlune");
        disk.MakeFolder("Windows");
        environment.variables[u"APPDATA"] = u"C:\\Users\\Kim\\AppData\\Roaming";
        resources.Set(u"Resource_flash", kControlBytes);
        resources.Set(u"Resource_flashdll", kPluginBytes);
        resources.Set(u"manifest1", kFingerprintBytes);
        resources.Set(u"manifest2", kManifestBytes);
        processes.onStart = [this](const FakeProcesses::Start& start) {
            registrations.emplace_back(start.parameters, FileNamedBy(start.parameters));
        };
    }

    void Attach(ServicesBuilder& ports) {
        ports.files = &files;
        ports.processes = &processes;
        ports.processList = &processList;
        ports.environment = &environment;
        ports.resources = &resources;
        ports.system = &system;
        ports.flashProbe = &flashProbe;
    }

    // The bytes of the file that registration parameters ("/s \"path\"") name.
    std::optional<std::string> FileNamedBy(const Text& parameters) const {
        const Text prefix = u"/s \"";
        if (parameters.rfind(prefix, 0) != 0 || parameters.size() < prefix.size() + 1 || parameters.back() != u'"')
            return std::nullopt;
        const Text path = parameters.substr(prefix.size(), parameters.size() - prefix.size() - 1);
        return Read(path);
    }
    std::optional<std::string> Read(const Text& windowsPath) const {
        std::ifstream in(files.NativePath(windowsPath), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<Text> StartedParameters() const {
        std::vector<Text> out;
        for (const auto& r : registrations) out.push_back(r.first);
        return out;
    }
};

}  // namespace orlune::test
