/*
 * Maps the core's Windows-style paths onto POSIX paths and implements the file system port on
 * them. Each public method first turns its Text path into a native path with NativePath; an empty
 * result means the path is unusable, and the method then fails. WriteFile resolves a link to its
 * target and checks that target. It then creates a file beside it with CreateBeside, copies owner
 * and mode, writes, fsyncs, closes, renames over the target and flushes the folder. TempFile
 * unlinks the new file on any throw before Release. The fault injector is asked before each of
 * these steps.
 */
#include "frontends/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <random>
#include <string_view>
#include <system_error>

#include "core/platform/errors.h"

namespace orlune {

namespace {

// Deleter that closes the directory stream on every return from ListDirectory.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
// realpath with a null buffer returns memory from malloc, so it is released with free.
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The message names the action, the quoted path and the system's text for the errno code.
[[noreturn]] void ThrowOs(int code, const std::string& what, const std::string& path) {
    throw OsError(static_cast<std::uint32_t>(code),
                  what + " \"" + path + "\": " + std::generic_category().message(code));
}

// Closes the descriptor and removes the half-written file unless released.
class TempFile {
public:
    TempFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    // Runs on every exit from WriteFile, so a throw at any step removes the half-written file.
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // Closes the descriptor; false (errno set) when the close reported a failed write.
    bool Close() {
        // fd_ is cleared before the close, so the destructor never closes the descriptor again,
        // even when this close fails.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    // After the rename this path names the target, so unlinking it would delete the new file.
    void Release() { path_.clear(); }

private:
    int fd_;
    std::string path_;
};

// A new file beside target, created exclusively with the umask's permissions.
TempFile CreateBeside(const std::string& target) {
    // The process id, a process-wide atomic counter and 24 random bits from a per-thread generator
    // keep candidate names apart across processes and threads.
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    // For example, "/a/b.txt" gives folder "/a/" and name "b.txt". With no slash, the file is made
    // in the current folder.
    const auto slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = folder + "." + name.substr(0, 200) + ".tmp" + std::to_string(::getpid()) + "-" +
                                std::to_string(counter++) + "-" + std::to_string(random() & 0xFFFFFF);
        // With O_EXCL, an existing name fails with EEXIST instead of being opened. The mode 0666
        // is reduced by the umask.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return TempFile(fd, std::move(candidate));
        // Only a name clash tries another name; any other error throws at once. After 100 clashes,
        // EEXIST is thrown.
        if (errno != EEXIST) ThrowOs(errno, "cannot create a file beside", target);
    }
    ThrowOs(EEXIST, "cannot create a file beside", target);
}

// The file a link names (the link itself stays); the path itself when it is no link or leads nowhere.
std::string FollowLinks(const std::string& path) {
    struct stat st {};
    // lstat tells whether the path itself is a link. realpath then resolves the whole chain, and a
    // dangling link keeps its own path.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::unique_ptr<char, FreeDeleter> resolved(::realpath(path.c_str(), nullptr));
    return resolved ? std::string(resolved.get()) : path;
}

void SyncFolderOf(const std::string& file) {
    const auto slash = file.find_last_of('/');
    // No slash gives ".", a leading slash gives "/", and "/a/b" gives "/a". Failures are ignored,
    // and fsync is retried only on EINTR.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    while (::fsync(fd) != 0 && errno == EINTR) {
    }
    ::close(fd);
}

bool ReadOnlyForCaller(const std::string& path, const struct stat& st) {
    // A file with no write bit at all counts as read-only even for root. Otherwise, only EACCES
    // from the effective-id access check counts, so other check failures let the write go on.
    if ((st.st_mode & 0222) == 0) return true;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

}  // namespace

// Trailing slashes are trimmed, so joining with "/part" never doubles a slash; "/" becomes empty,
// which is the real root.
PosixFileSystem::PosixFileSystem(std::string root) : root_(std::move(root)) {
    while (!root_.empty() && root_.back() == '/') root_.pop_back();
}

std::string PosixFileSystem::NativePath(const Text& path) const {
    // A null character cannot pass through a C path, so such a path and an empty one give empty,
    // which every caller treats as failure.
    if (path.empty() || path.find(u'\0') != Text::npos) return {};
    const std::string utf8 = ToUtf8(path);
    std::string_view rest = utf8;
    bool absolute = false;
    if (rest.size() >= 2 && IsAsciiLetter(rest[0]) && rest[1] == ':') {
        rest.remove_prefix(2);
        absolute = true;
    }
    if (!rest.empty() && IsSeparator(rest.front())) absolute = true;
    // A root makes every path absolute, so ".." can never climb above it. For example, with root
    // "/r", "..\a" gives "/r/a".
    if (!root_.empty()) absolute = true;

    std::vector<std::string_view> parts;
    std::size_t leadingUps = 0;  // ".." that a relative path keeps
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        const std::string_view part = rest.substr(0, end);
        rest.remove_prefix(end < rest.size() ? end + 1 : end);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // ".." removes only a real component. leadingUps protects the ".." already kept, so a
            // relative "../../a" stays "../../a", while an absolute path drops them.
            if (parts.size() > leadingUps) {
                parts.pop_back();
            } else if (!absolute) {
                parts.push_back(part);
                ++leadingUps;
            }
            continue;
        }
        parts.push_back(part);
    }

    std::string out = root_;
    for (const auto part : parts) {
        // A separator goes before each part unless the result is still empty and the path is
        // relative. With no root, "C:\Windows\..\x" gives "/x".
        if (!out.empty() || absolute) out += '/';
        out += part;
    }
    // "C:" or "\" gives "/"; "a\.." gives ".".
    if (out.empty()) out = absolute ? "/" : ".";
    return out;
}

bool PosixFileSystem::FileExists(const Text& path) {
    const std::string native = NativePath(path);
    struct stat st {};
    // stat follows links, so a link to a file counts as a file, and a dangling link counts as
    // nothing.
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool PosixFileSystem::DirectoryExists(const Text& path) {
    const std::string native = NativePath(path);
    struct stat st {};
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixFileSystem::ForceDirectories(const Text& path) {
    const std::string native = NativePath(path);
    if (native.empty()) return false;
    struct stat st {};
    // An existing path succeeds only when it is a folder.
    if (::stat(native.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // Creates every prefix, ignoring results such as EEXIST. The search starts at index 1, so the
    // leading "/" itself is never made.
    for (std::size_t slash = native.find('/', 1); slash != std::string::npos; slash = native.find('/', slash + 1))
        ::mkdir(native.substr(0, slash).c_str(), 0777);
    if (::mkdir(native.c_str(), 0777) == 0) return true;
    // A failed final mkdir still succeeds when the folder exists by now.
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void PosixFileSystem::WriteFile(const Text& path, std::span<const std::byte> bytes) {
    const std::string native = NativePath(path);
    if (native.empty()) ThrowOs(ENOENT, "cannot write", ToUtf8(path));
    // Resolving the link first puts the new file beside the real target and renames over it, so
    // the link keeps naming it.
    const std::string target = FollowLinks(native);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    // Both refusals happen before anything is created, so nothing is left to clean up.
    if (replacing && S_ISDIR(old.st_mode)) ThrowOs(EISDIR, "cannot write", target);
    if (replacing && ReadOnlyForCaller(target, old)) ThrowOs(EACCES, "cannot replace the read-only file", target);

    if (const int e = Fault(WriteStep::Create)) ThrowOs(e, "cannot create a file beside", target);
    TempFile temp = CreateBeside(target);
    if (replacing) {
        // Only root can give the file another owner. chmod comes after, so bits that a change of
        // owner may clear are set again, setuid, setgid and sticky included.
        if (::geteuid() == 0) {
            // Best effort: when the owner cannot be kept, the file becomes root's with the same bytes.
            const int ignored = ::fchown(temp.fd(), old.st_uid, old.st_gid);
            (void)ignored;
        }
        if (::fchmod(temp.fd(), old.st_mode & 07777) != 0) ThrowOs(errno, "cannot set the permissions of", target);
    }
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    std::size_t left = bytes.size();
    while (left > 0) {
        // At most 1 GiB per call. A partial write advances data and loops, EINTR retries, and a
        // zero-byte write throws EIO, so the loop cannot spin.
        const std::size_t chunk = left < (std::size_t{1} << 30) ? left : (std::size_t{1} << 30);
        if (const int e = Fault(WriteStep::Write)) ThrowOs(e, "cannot write", target);
        const ssize_t written = ::write(temp.fd(), data, chunk);
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowOs(errno, "cannot write", target);
        }
        if (written == 0) ThrowOs(EIO, "cannot write", target);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (const int e = Fault(WriteStep::Sync)) ThrowOs(e, "cannot write", target);
    // The data reaches the disk before the rename, so the target is never replaced by unflushed
    // bytes.
    while (::fsync(temp.fd()) != 0)
        if (errno != EINTR) ThrowOs(errno, "cannot write", target);
    if (const int e = Fault(WriteStep::Close)) ThrowOs(e, "cannot write", target);
    // close can report a deferred write error, so it is checked before the target is touched.
    if (!temp.Close()) ThrowOs(errno, "cannot write", target);
    if (const int e = Fault(WriteStep::Rename)) ThrowOs(e, "cannot replace", target);
    // The new file lies in the target's folder, so rename replaces the target in one step on the
    // same file system.
    if (::rename(temp.path().c_str(), target.c_str()) != 0) ThrowOs(errno, "cannot replace", target);
    temp.Release();
    // The rename is durable once the folder is flushed. Best effort: the new file is in place already.
    if (Fault(WriteStep::SyncFolder) == 0) SyncFolderOf(target);
}

std::optional<std::vector<DirEntry>> PosixFileSystem::ListDirectory(const Text& folder) {
    const std::string native = NativePath(folder);
    if (native.empty()) return std::nullopt;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(native.c_str()));
    if (!dir) return std::nullopt;
    const int fd = ::dirfd(dir.get());
    std::vector<DirEntry> entries;
    for (;;) {
        // readdir returns null both at the end and on error, so errno is cleared first to tell
        // them apart.
        errno = 0;
        const dirent* e = ::readdir(dir.get());
        if (!e) {
            if (errno != 0) return std::nullopt;
            break;
        }
        const std::string_view name = e->d_name;
        DirEntry entry{FromUtf8(name), 0};
        struct stat st {};
        // fstatat relative to the folder's descriptor resolves the name in this folder. A link is
        // marked as a directory only when its target is a folder.
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(st.st_mode)) {
                entry.attributes |= kAttrReparsePoint;
                struct stat target {};
                if (::fstatat(fd, e->d_name, &target, 0) == 0 && S_ISDIR(target.st_mode))
                    entry.attributes |= kAttrDirectory;
            } else if (S_ISDIR(st.st_mode)) {
                entry.attributes |= kAttrDirectory;
            }
        } else if (e->d_type == DT_DIR) {
            entry.attributes |= kAttrDirectory;
        }
        // front() is safe because readdir never returns an empty name.
        if (name.front() == '.' && name != "." && name != "..") entry.attributes |= kAttrHidden;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<FolderId> PosixFileSystem::GetFolderId(const Text& folder) {
    const std::string native = NativePath(folder);
    struct stat st {};
    if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    // Device and inode identify the folder however the path is spelled, since stat follows links
    // to it.
    return FolderId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace orlune
