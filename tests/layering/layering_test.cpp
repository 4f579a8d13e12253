// The core's shape, as core/layers.txt states it: no core file includes a GUI or OS header, and a core
// folder includes only itself and the layers below its own (not its peers), apart from the exceptions that
// file lists.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An #include of a Qt class or module, GTK/GLib, or a Windows SDK or POSIX header.
const std::regex kForbidden(
    R"(^\s*#\s*include\s*[<"]\s*(Q[A-Za-z0-9_]*(\.h)?|qt[A-Za-z0-9_]*/.*|gtk/.*|gdk/.*|glib.*|gio/.*|windows\.h|winsock2?\.h|ws2tcpip\.h|shlobj\.h|shellapi\.h|wininet\.h|objbase\.h|ole2\.h|oleauto\.h|tlhelp32\.h|winreg\.h|winver\.h|winuser\.h|winbase\.h|unistd\.h|sys/.*|dirent\.h|fcntl\.h)\s*[>"])",
    std::regex::icase);
// Matches only a quoted include whose path starts with core/ and has nothing but blanks before the
// '#'. Group 1 is the whole path, which the exception globs test, and group 2 is the folder after
// core/, which is looked up in the ranks. A commented-out include such as "// #include" fails the
// anchor.
const std::regex kCoreInclude(R"re(^\s*#\s*include\s*"(core/([^/"]+)/[^"]+)")re");

// One allow line of core/layers.txt. An include is excused only when the including file matches
// fileGlob and the included path matches headerGlob, both taken relative to the source root.
struct Exception {
    std::string fileGlob;
    std::string headerGlob;
};

struct Layers {
    std::map<std::string, int> rank;  // folder -> layer, 0 the lowest
    std::vector<Exception> exceptions;
};

// Parses core/layers.txt; a malformed line fails the calling test.
Layers ParseLayers(std::istream& in) {
    Layers layers;
    std::string line;
    // Counts the layer lines read so far, so the first layer line gets rank 0 and each later one
    // the next rank. Folders on one line share a rank and are peers: the test's text gives low 0,
    // mid and peer 1, high 2.
    int layer = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword;
        // Skips blank lines and lines whose first word starts with '#'. Once the extraction
        // succeeds keyword is non-empty, so keyword[0] is in range.
        if (!(words >> keyword) || keyword[0] == '#') continue;
        if (keyword == "layer") {
            std::string folder;
            while (words >> folder) layers.rank[folder] = layer;
            ++layer;
        } else if (keyword == "allow") {
            Exception e;
            // An allow line without its second word is reported but still kept, with an empty
            // header glob.
            words >> e.fileGlob >> e.headerGlob;
            EXPECT_FALSE(e.headerGlob.empty()) << "allow needs a file and a header: " << line;
            layers.exceptions.push_back(e);
        } else {
            ADD_FAILURE() << "core/layers.txt: unknown line: " << line;
        }
    }
    return layers;
}

// "*" matches any run of characters but "/".
bool GlobMatch(const std::string& glob, const std::string& text) {
    std::string pattern;
    for (char c : glob) {
        if (c == '*')
            pattern += "[^/]*";
        else if (std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_')
            pattern += c;
        else
            pattern += std::string("\\") + c;
    }
    // regex_match succeeds only when the whole text matches, not a part of it.
    return std::regex_match(text, std::regex(pattern));
}

// Every offending line of the core's files under root, as "file:line: text (why)".
std::vector<std::string> Violations(const fs::path& root, const Layers& layers) {
    std::vector<std::string> hits;
    // Only folders named in layers.txt are scanned; rank is the layer of the folder doing the
    // including.
    for (const auto& [folder, rank] : layers.rank) {
        // A named folder that is missing from the tree is reported as a hit, and its scan is
        // skipped.
        if (!fs::is_directory(root / "core" / folder)) {
            hits.push_back("core/layers.txt names core/" + folder + ", which does not exist");
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / "core" / folder)) {
            const auto ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // generic_string gives '/' separators on every platform, so the path compares with the
            // globs and the expected prefixes.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            // n counts from 1, so messages carry 1-based line numbers such as "core/low/b.h:2:".
            for (int n = 1; std::getline(in, line); ++n) {
                const std::string where = file + ":" + std::to_string(n) + ": " + line;
                if (std::regex_search(line, kForbidden)) hits.push_back(where + " (a GUI or OS header)");
                std::smatch m;
                if (!std::regex_search(line, m, kCoreInclude)) continue;
                const std::string header = m[1], target = m[2];
                const auto found = layers.rank.find(target);
                // An include of a folder that layers.txt does not name is reported without
                // consulting the exceptions.
                if (found == layers.rank.end()) {
                    hits.push_back(where + " (core/" + target + " is not in core/layers.txt)");
                } else if (target != folder && found->second >= rank) {
                    bool allowed = false;
                    for (const auto& e : layers.exceptions)
                        allowed = allowed || (GlobMatch(e.fileGlob, file) && GlobMatch(e.headerGlob, header));
                    if (!allowed) hits.push_back(where + " (" + folder + " may not include " + target + ")");
                }
            }
        }
    }
    return hits;
}

// Each line is followed by a newline, for failure messages; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

TEST(Layering, CoreFollowsItsLayers) {
    std::ifstream in(fs::path(ORLUNE_SOURCE_DIR) / "core" / "layers.txt");
    // Without the file nothing else can be checked, so the test stops here.
    ASSERT_TRUE(in) << "core/layers.txt is missing";
    const Layers layers = ParseLayers(in);
    // A layers.txt that names fewer than five folders fails, so an empty or cut-short file cannot
    // pass by scanning nothing.
    EXPECT_GE(layers.rank.size(), 5u);
    const auto hits = Violations(ORLUNE_SOURCE_DIR, layers);
    EXPECT_TRUE(hits.empty()) << Joined(hits);
}

// The checker itself, on a small tree of its own: each wrong include is caught, and only those.
TEST(Layering, CatchesWrongWayIncludesAndForbiddenHeaders) {
    // A folder for this run under the temp directory, named after gtest's random seed; remove_all
    // first clears anything a previous run left there.
    const fs::path root =
        fs::temp_directory_path() / ("layering-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    // Expected hits: b.h:2 includes upwards, m.cpp:2 includes its peer, p.h:1 and p.h:2 are
    // forbidden headers (the second has a blank after '#'), and x.h:2 names an unknown folder.
    // p.h:3 is prose, x.h:1 includes a lower layer, and allowed.cpp is excused by the allow line.
    write("core/low/a.h", "#include <string>\n");
    write("core/low/b.h", "#include \"core/low/a.h\"\n#include \"core/high/x.h\"\n");    // upwards
    write("core/mid/m.cpp", "#include \"core/low/a.h\"\n#include \"core/peer/p.h\"\n");  // sideways
    write("core/peer/p.h", "#include <QString>\n# include \"windows.h\"\n// #include <unistd.h> (prose)\n");
    write("core/high/x.h", "#include \"core/mid/m.h\"\n#include \"core/gone/g.h\"\n");  // unknown folder
    write("core/high/y.cpp", "#include \"core/low/a.h\"\n");
    write("core/low/allowed.cpp", "#include \"core/high/x.h\"\n");  // an exception
    std::istringstream text("# comment\nlayer low\nlayer mid peer\nlayer high\nallow core/low/*.cpp core/high/x.h\n");
    const auto hits = Violations(root, ParseLayers(text));
    // The tree is removed before any expectation is checked, so it goes away whatever the result.
    fs::remove_all(root);

    const std::vector<std::string> expected = {
        "core/low/b.h:2:", "core/mid/m.cpp:2:", "core/peer/p.h:1:", "core/peer/p.h:2:", "core/high/x.h:2:"};
    EXPECT_EQ(hits.size(), expected.size()) << Joined(hits);
    for (const auto& prefix : expected) {
        bool found = false;
        // rfind at position 0 is a starts-with test.
        for (const auto& h : hits) found = found || h.rfind(prefix, 0) == 0;
        EXPECT_TRUE(found) << prefix << " not reported in:\n" << Joined(hits);
    }
}

}  // namespace
