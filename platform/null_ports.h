// Null implementations of the OS-service ports: each does nothing and reports "nothing there" (empty
// texts, no entries, failed starts). A front end uses them for services its platform does not have; tests
// use them for the ports a case does not look at.
#pragma once

#include "platform/services.h"

namespace orlune {

// Keeps the title and the show-main-form flag so that a test can read back what the code under
// test set; every other call does nothing.
class NullApplication : public IApplication {
public:
    void Initialize() override {}
    void SetTitle(const Text& title) override { title_ = title; }
    Text Title() const override { return title_; }
    void SetMainFormOnTaskBar(bool) override {}
    void SetShowMainForm(bool value) override { showMainForm_ = value; }
    bool ShowMainForm() const override { return showMainForm_; }
    void ProcessMessages() override {}
    bool Terminated() const override { return false; }
    void Run() override {}
    // 0 stands for no window.
    WindowHandle Handle() const override { return 0; }
    void ShowException(const Text&) override {}
    // Posted functions are dropped and never run.
    void Post(std::function<void()>) override {}

private:
    Text title_;
    // True until SetShowMainForm is called with false.
    bool showMainForm_ = true;
};

class NullCommandLine : public ICommandLine {
public:
    Text CommandLine() override { return {}; }
    // Steps one code unit at a time and stays put at the end: for a 3-unit text, pos 2 gives 3 and
    // pos 3 gives 3.
    std::size_t CharNext(TextView text, std::size_t pos) override { return pos < text.size() ? pos + 1 : pos; }
    Text ModuleFileName() override { return {}; }
};

class NullUrlCache : public IUrlCache {
    // An enumeration that has ended from its first call.
    struct Empty : IUrlCacheEnumeration {
        bool Next(Text&) override { return false; }
    };

public:
    std::unique_ptr<IUrlCacheEnumeration> Enumerate() override { return std::make_unique<Empty>(); }
    // There is never anything to delete, so every delete reports failure.
    bool Delete(const Text&) override { return false; }
};

class NullFileSystem : public IFileSystem {
public:
    bool FileExists(const Text&) override { return false; }
    bool DirectoryExists(const Text&) override { return false; }
    bool ForceDirectories(const Text&) override { return false; }
    // Only writing throws, because a void result cannot report that the data went nowhere; the
    // other calls say that nothing exists.
    void WriteFile(const Text&, std::span<const std::byte>) override { throw Error("no file system"); }
    std::optional<std::vector<DirEntry>> ListDirectory(const Text&) override { return std::nullopt; }
    std::optional<FolderId> GetFolderId(const Text&) override { return std::nullopt; }
};

class NullShell : public IShell {
public:
    bool ShellExecute(WindowHandle, const Text&, const Text&, const Text&, const Text&, int) override {
        return false;
    }
};

class NullProcesses : public IProcesses {
public:
    // An empty HiddenStart stands for a start that did not happen.
    HiddenStart ShellExecuteExHidden(WindowHandle, const Text&, const Text&) override { return {}; }
    // No handle has an exit code.
    std::optional<std::uint32_t> GetExitCode(ProcessHandle) override { return std::nullopt; }
    void CloseHandle(ProcessHandle) override {}
};

class NullProcessList : public IProcessList {
public:
    // No running executables are listed.
    std::vector<Text> ExecutableNames() override { return {}; }
};

class NullEnvironment : public IEnvironment {
public:
    // Every variable reads as unset.
    Text Get(const Text&) override { return {}; }
};

class NullResources : public IResources {
public:
    // A missing resource throws instead of giving an empty span.
    std::span<const std::byte> Find(const Text&) override { throw Error("no such resource"); }
};

class NullSystemInfo : public ISystemInfo {
public:
    std::optional<Text> WindowsDirectory() override { return std::nullopt; }
    std::optional<Text> LoginUserName() override { return std::nullopt; }
    // These two return fixed values, because their return types cannot express "nothing": a period
    // as the decimal separator, and 2 as the platform id.
    char16_t DecimalSeparator() override { return u'.'; }
    std::uint32_t PlatformId() override { return 2; }
};

class NullRegistry : public IRegistry {
public:
    // Every lookup here and in the next two ports finds nothing and gives nullopt.
    std::optional<Text> ReadString(RegistryRoot, const Text&, const Text&) override { return std::nullopt; }
};

class NullHostAddresses : public IHostAddresses {
public:
    std::optional<std::vector<std::string>> IPv4Addresses() override { return std::nullopt; }
};

class NullVersionInfo : public IVersionInfo {
public:
    std::optional<std::array<std::uint16_t, 4>> FileVersion(const Text&) override { return std::nullopt; }
};

class NullDesktop : public IDesktop {
public:
    // No window is ever brought to the foreground.
    bool SetForegroundWindow(std::int64_t) override { return false; }
};

class NullAutomationServer : public IAutomationServer {
public:
    // Creating any object throws.
    std::unique_ptr<IAutomationObject> CreateObject(const Text&) override {
        throw Error("no automation server");
    }
};

// The control is always available.
class NullFlashControlProbe : public IFlashControlProbe {
public:
    void CreateAndRelease() override {}
};

// Owns one null of every port; point a member at a real or fake port before Build().
struct ServicesBuilder {
    // The nulls are members, so every default pointer below refers into this builder.
    NullApplication nullApp;
    NullCommandLine nullCommandLine;
    NullUrlCache nullUrlCache;
    NullFileSystem nullFiles;
    NullShell nullShell;
    NullProcesses nullProcesses;
    NullProcessList nullProcessList;
    NullEnvironment nullEnvironment;
    NullResources nullResources;
    NullSystemInfo nullSystem;
    NullRegistry nullRegistry;
    NullHostAddresses nullHostAddresses;
    NullVersionInfo nullVersionInfo;
    NullDesktop nullDesktop;
    NullAutomationServer nullAutomation;
    NullFlashControlProbe nullFlashProbe;

    // A pointer must never be set to null, because Build dereferences each one.
    IApplication* app = &nullApp;
    ICommandLine* commandLine = &nullCommandLine;
    IUrlCache* urlCache = &nullUrlCache;
    IFileSystem* files = &nullFiles;
    IShell* shell = &nullShell;
    IProcesses* processes = &nullProcesses;
    IProcessList* processList = &nullProcessList;
    IEnvironment* environment = &nullEnvironment;
    IResources* resources = &nullResources;
    ISystemInfo* system = &nullSystem;
    IRegistry* registry = &nullRegistry;
    IHostAddresses* hostAddresses = &nullHostAddresses;
    IVersionInfo* versionInfo = &nullVersionInfo;
    IDesktop* desktop = &nullDesktop;
    IAutomationServer* automation = &nullAutomation;
    IFlashControlProbe* flashProbe = &nullFlashProbe;

    ServicesBuilder() = default;
    // Not copyable: a copy's pointers would still point at the original builder's nulls.
    ServicesBuilder(const ServicesBuilder&) = delete;
    ServicesBuilder& operator=(const ServicesBuilder&) = delete;

    // The references stay valid as long as this builder and the ports it points at.
    Services Build() {
        // Positional initialization, so these references must follow the order of Services'
        // fields.
        return Services{*app,       *commandLine, *urlCache, *files,         *shell,       *processes,
                        *processList, *environment, *resources, *system,     *registry,    *hostAddresses,
                        *versionInfo, *desktop,    *automation, *flashProbe};
    }
};

}  // namespace orlune
