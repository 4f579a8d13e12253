// Files and folders on a POSIX system, for the Linux front end and for tests on real folders.
//
// Paths: the core builds Windows paths, so "\" is a separator here exactly like "/" (a file whose name
// contains "\" cannot be named through this port). A leading drive ("C:") names the one root. Paths are
// normalised by their text before use, as Windows does: empty and "." components are dropped and ".."
// removes the component before it (never going above the root). When a root folder is given, every path,
// absolute or relative, is taken below it: "C:\Windows", "\Windows" and "Windows" all name
// <root>/Windows. The root confines the paths the core builds (tests, a sandboxed drive); it is no
// security boundary, since links inside it are followed.
//
// Attributes of listed entries: kAttrHidden for a name that begins with "." (other than "." and ".."),
// kAttrReparsePoint for a symbolic link, kAttrDirectory for a folder or a link to one. No entry is
// kAttrSystem. Names are decoded from UTF-8; a byte that is not UTF-8 becomes U+FFFD.
//
// Not thread-safe; one instance per thread.
#pragma once

#include <functional>
#include <string>

#include "core/platform/files.h"

namespace orlune {

class PosixFileSystem : public IFileSystem {
public:
    // root: a folder that every path is taken below; empty for the real root.
    explicit PosixFileSystem(std::string root = {});

    bool FileExists(const Text& path) override;
    bool DirectoryExists(const Text& path) override;
    bool ForceDirectories(const Text& path) override;
    // Writes to a new file beside the target, flushes it to the disk (fsync), renames it over the target
    // and flushes the folder, so readers, and the disk after a power loss, see the old bytes or the new
    // ones, never a part. The folder's flush is the one step that cannot fail the call (the new file is
    // already in place; a file system that cannot flush folders says so with EINVAL). A
    // replaced file keeps its permission bits, and a link keeps pointing at the file it named, which is
    // the one replaced. A read-only file (no write permission for the caller, or no write bit at all
    // even for root, like the read-only attribute of Windows) is not replaced. Throws OsError with errno;
    // on failure the target is left as it was and the file beside it is removed.
    void WriteFile(const Text& path, std::span<const std::byte> bytes) override;
    // Lists "." and "..", as readdir does.
    std::optional<std::vector<DirEntry>> ListDirectory(const Text& folder) override;
    // Device and inode number of the folder.
    std::optional<FolderId> GetFolderId(const Text& folder) override;

    // The POSIX path that path names; empty for an empty path.
    std::string NativePath(const Text& path) const;

    // The steps of WriteFile, in order, at which a test can make the system fail.
    enum class WriteStep { Create, Write, Sync, Close, Rename, SyncFolder };
    // Fault injection for tests: called before each step (Write before each chunk); a non-zero result
    // makes that step fail with it as errno, as the system call would have. Empty: no faults.
    void SetFaultInjector(std::function<int(WriteStep)> injector) { faults_ = std::move(injector); }

private:
    int Fault(WriteStep step) const { return faults_ ? faults_(step) : 0; }

    std::string root_;
    std::function<int(WriteStep)> faults_;
};

}  // namespace orlune
