// Real temporary folders for tests of the POSIX services: a fresh folder removed with its content at the
// end, helpers to lay out and read files in it, and a way to run a check without root's right to read
// and write anything (permission bits are ignored for root).
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orlune::test {

class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/orlune-test-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // Folders a test locked must be opened again before they can be emptied.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 path_, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0755);
        ::chmod(path_.c_str(), 0755);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

    // Writes content to the file at relative, creating its folders.
    void Write(std::string_view relative, std::string_view content) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!out) throw std::runtime_error("cannot write " + file.string());
    }
    void MakeFolder(std::string_view relative) const { std::filesystem::create_directories(path_ / relative); }

    // The file's bytes; nullopt when it cannot be read.
    std::optional<std::string> Read(std::string_view relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Every path below the folder, relative and sorted, folders with a trailing "/"; links not followed.
    std::set<std::string> Tree() const {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(
                 path_, std::filesystem::directory_options::skip_permission_denied)) {
            auto rel = e.path().lexically_relative(path_).string();
            if (e.is_directory() && !e.is_symlink()) rel += "/";
            out.insert(rel);
        }
        return out;
    }

    // Lets every user reach and change the folder's whole tree (for a check run as "nobody").
    void OpenToAll() const {
        ::chmod(path_.c_str(), 0777);
        for (const auto& e : std::filesystem::recursive_directory_iterator(path_))
            if (!e.is_symlink()) ::chmod(e.path().c_str(), e.is_directory() ? 0777 : 0666);
    }

private:
    std::filesystem::path path_;
};

// In a child process: gives up root (to the user "nobody", 65534) so that permission bits apply. False
// when it could not. A non-root caller is left as it is.
inline bool GiveUpRoot() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

}  // namespace orlune::test
