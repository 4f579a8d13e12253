// The core links no GUI or OS library: no file of a core folder may include a Qt, GTK or Windows header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kCoreDirs[] = {"app", "player", "hosted", "bridge", "provisioning", "splash", "resources",
                                 "platform"};

// An #include of a Qt class or module, GTK/GLib, or a Windows SDK header.
const std::regex kForbidden(
    R"(^\s*#\s*include\s*[<"]\s*(Q[A-Za-z0-9_]*(\.h)?|qt[A-Za-z0-9_]*/.*|gtk/.*|gdk/.*|glib.*|gio/.*|windows\.h|winsock2?\.h|ws2tcpip\.h|shlobj\.h|shellapi\.h|wininet\.h|objbase\.h|ole2\.h|oleauto\.h|tlhelp32\.h|winreg\.h|winver\.h|winuser\.h|winbase\.h|unistd\.h|sys/.*|dirent\.h|fcntl\.h)\s*[>"])",
    std::regex::icase);

std::vector<std::string> ForbiddenIncludes(const fs::path& root) {
    std::vector<std::string> hits;
    for (const char* dir : kCoreDirs) {
        if (!fs::exists(root / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const auto ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                if (std::regex_search(line, kForbidden))
                    hits.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
        }
    }
    return hits;
}

TEST(Layering, CoreIncludesNoGuiOrOsHeader) {
    const auto hits = ForbiddenIncludes(ORLUNE_SOURCE_DIR);
    std::string report;
    for (const auto& h : hits) report += h + "\n";
    EXPECT_TRUE(hits.empty()) << report;
}

TEST(Layering, PatternCatchesTheHeadersItGuardsAgainst) {
    for (const char* line : {"#include <QString>", "#include <QtWidgets/QWidget>", "# include \"windows.h\"",
                             "#include <gtk/gtk.h>", "#include <Windows.h>", "#include <unistd.h>"})
        EXPECT_TRUE(std::regex_search(std::string(line), kForbidden)) << line;
    for (const char* line : {"#include <string>", "#include \"player/Main.h\"", "// #include <QString> (prose)"})
        EXPECT_FALSE(std::regex_search(std::string(line), kForbidden)) << line;
}

}  // namespace
