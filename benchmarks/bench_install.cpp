// Installing the Flash control (22,874,520 bytes) three times, as the registration command does, through
// PosixFileSystem::WriteFile, against `cp` of the same bytes three times. Prints the median of several
// rounds and their ratio; asserts nothing.
//   bench_install [folder]   (default: a new folder under $TMPDIR or /tmp, removed at the end)
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "frontends/posix/posix_file_system.h"

// Handed to posix_spawnp so the spawned cp runs with this process's own environment.
extern char** environ;

namespace {

// The payload size in bytes; it is a multiple of 8 (2,859,315 × 8), so the fill loop below sets
// every byte.
constexpr std::size_t kControlSize = 22'874'520;
constexpr int kInstalls = 3;
// An odd count, so Median picks the true middle: with 7 sorted values it returns v[3].
constexpr int kRounds = 7;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Spawns cp found on PATH and waits for it; true only when cp exited normally with status 0, so a
// failed spawn, a signal or a non-zero exit gives false.
bool Copy(const std::string& from, const std::string& to) {
    std::string cp = "cp", a = from, b = to;
    char* argv[] = {cp.data(), a.data(), b.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Sorts its own copy and returns the middle element, the upper one of the two middles for an even
// count; needs at least one value.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path folder;
    bool own = false;
    if (argc > 1) {
        folder = argv[1];
    } else {
        const char* tmp = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp; mkdtemp rewrites the XXXXXX in place, so
        // pattern then holds the created folder.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orlune-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = pattern;
        // Only a folder made here is removed at the end; a folder named on the command line is
        // left as it is.
        own = true;
    }

    std::vector<std::byte> control(kControlSize);
    // The fixed seed gives the same bytes on every run.
    std::mt19937_64 random(445);
    for (std::size_t i = 0; i + 8 <= control.size(); i += 8) {
        const auto v = random();
        // Each 64-bit draw fills eight bytes, lowest byte first.
        for (int k = 0; k < 8; ++k) control[i + k] = static_cast<std::byte>(v >> (8 * k));
    }
    const std::string source = (folder / "payload.bin").string();
    {
        std::ofstream out(source, std::ios::binary);
        out.write(reinterpret_cast<const char*>(control.data()), static_cast<std::streamsize>(control.size()));
    }
    const std::string copied = (folder / "copied.ocx").string();
    orlune::PosixFileSystem files(folder.string());

    const auto writeThrice = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < kInstalls; ++i) files.WriteFile(u"C:\\Flash.ocx", control);
        return Milliseconds(Clock::now() - start);
    };
    const auto copyThrice = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < kInstalls; ++i)
            if (!Copy(source, copied)) throw std::runtime_error("cp failed");
        return Milliseconds(Clock::now() - start);
    };

    int rc = 0;
    try {
        // Both results are discarded.
        writeThrice();  // warm-up: files exist, caches are filled
        copyThrice();
        std::vector<double> written, copies;
        for (int round = 0; round < kRounds; ++round) {
            // The order alternates each round so neither method always runs right after the other.
            if (round % 2 == 0) {
                written.push_back(writeThrice());
                copies.push_back(copyThrice());
            } else {
                copies.push_back(copyThrice());
                written.push_back(writeThrice());
            }
        }
        const double w = Median(written), c = Median(copies);
        std::printf("payload: %zu bytes, %d installs per round, median of %d rounds, in %s\n", kControlSize, kInstalls,
                    kRounds, folder.c_str());
        std::printf("PosixFileSystem::WriteFile x%d: %8.2f ms\n", kInstalls, w);
        std::printf("cp x%d:                        %8.2f ms\n", kInstalls, c);
        std::printf("ratio WriteFile / cp:          %8.3f\n", w / c);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_install: %s\n", e.what());
        rc = 1;
    }
    // Reached after success and after a caught failure alike.
    if (own) fs::remove_all(folder);
    return rc;
}
