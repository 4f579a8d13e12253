/*
 * Tests the Windows command-line helpers by starting a copy of the test program in its record
 * child mode and checking what the child logged against the line it was given. RunRecorder builds
 * that line, waits for the child and splits its log into the folder, the module name, the raw
 * command line and then one token per line. The other tests check three more things: the module
 * name when argv[0] lies, ModulePath on a path over 600 characters, and CharNext against CharNextW
 * at every position of a text.
 */
#include "frontends/win32/win_api.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frontends/win32/command_line_win.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/tests/win_test_support.h"

namespace orlune {
namespace {

using wintest::TempFolder;

// The record child's log lines, held in the order the child writes them.
struct Recorded {
    std::string folder;
    std::string module;
    std::string commandLine;
    std::vector<std::string> tokens;
};

// Runs a copy of the test program at exePath with the command line `"exePath" --child=record <log> rest`.
Recorded RunRecorder(const Text& exePath, const Text& log, const Text& rest, const Text& folder = {}) {
    // Both paths are quoted, so blanks in the temporary folder's name stay inside one token; rest
    // is appended as it is, so each case controls its own quoting.
    const Text line = u"\"" + exePath + u"\" --child=record \"" + log + u"\" " + rest;
    EXPECT_EQ(wintest::RunAndWait(exePath, line, folder), 0u);
    std::istringstream in(wintest::ReadText(log));
    Recorded recorded;
    std::getline(in, recorded.folder);
    std::getline(in, recorded.module);
    std::getline(in, recorded.commandLine);
    // Every line after the third is one token, starting with the program path, then the mode, then
    // the log path.
    for (std::string token; std::getline(in, token);) recorded.tokens.push_back(token);
    // The child must see the line exactly as it was passed, compared as UTF-8 on both sides.
    EXPECT_EQ(recorded.commandLine, wintest::U8(line));
    return recorded;
}

TEST(WinCommandLine, ProgramTokenizerReadsTheRealCommandLine) {
    // The folder and file names hold blanks and Hangul, so the first token breaks if a tokenizer
    // splits on blanks or narrows characters.
    TempFolder temp(u"orlune 지도 ");
    const Text exe = temp / u"Orlune Map System.exe";
    wintest::Copy(wintest::SelfPath(), exe);
    struct Case {
        Text rest;
        std::vector<std::string> arguments;  // behind the program, the mode and the log
    } cases[] = {
        {u"\"C:\\My Maps\\a.swf\"", {"C:\\My Maps\\a.swf"}},
        {u"\"\" \"\"  b.swf?local=true", {"b.swf?local=true"}},
        {u"a\"b c\"d e", {"ab cd", "e"}},
        {u"x \"unterminated y z", {"x", "unterminated y z"}},
        {u"\t\x01tab", {"tab"}},
        {u"지도\\\U0001F5FA.swf", {"지도\\\U0001F5FA.swf"}},
        {u"", {}},
    };
    // Cases to note: `a"b c"d e` gives "ab cd" and "e", because quotes only switch blanks off. An
    // unterminated quote runs to the end of the line. Empty quoted pairs add no token. A tab
    // followed by a control character counts as a separator.
    for (const auto& c : cases) {
        const Recorded recorded = RunRecorder(exe, temp / u"log.txt", c.rest);
        // The first three tokens are the program, the mode and the log, so fewer than three means
        // the tokenizer lost the child's own arguments.
        ASSERT_GE(recorded.tokens.size(), 3u) << wintest::U8(c.rest);
        EXPECT_EQ(recorded.tokens[0], wintest::U8(exe)) << "the quoted program path is one token";
        // Only the tokens from index 3 on belong to the case.
        EXPECT_EQ(std::vector<std::string>(recorded.tokens.begin() + 3, recorded.tokens.end()), c.arguments)
            << wintest::U8(c.rest);
        EXPECT_EQ(recorded.module, wintest::U8(exe));
    }
}

TEST(WinCommandLine, ModuleFileNameIsTheFullPathWhateverTheCommandLineSays) {
    TempFolder temp(u"orlune module ");
    const Text exe = temp / u"OrluneMapSystem.exe";
    wintest::Copy(wintest::SelfPath(), exe);
    const Text log = temp / u"log.txt";
    // The line's first token names elsewhere.exe, but the process actually run is the copy at exe.
    ASSERT_EQ(wintest::RunAndWait(exe, u"elsewhere.exe --child=record \"" + log + u"\""), 0u);
    std::istringstream in(wintest::ReadText(log));
    std::string recordedFolder, module;
    std::getline(in, recordedFolder);
    std::getline(in, module);
    EXPECT_EQ(module, wintest::U8(exe));
}

// Nests folders until the path passes 600 characters, well beyond MAX_PATH. A buffer of a fixed
// MAX_PATH size would cut the name short.
TEST(WinCommandLine, ModulePathGrowsItsBufferForLongNames) {
    TempFolder temp;
    Text folder = temp.path();
    while (folder.size() < 600) {
        folder += u"\\a folder name of some length";
        ASSERT_TRUE(CreateDirectoryW(ToWide(folder).c_str(), nullptr));
    }
    const Text dll = folder + u"\\flash_stand_in.dll";
    wintest::Copy(wintest::SelfFolder() + u"flash_stand_in.dll", dll);
    HMODULE module = LoadLibraryW(ToWide(dll).c_str());
    if (module == nullptr) module = LoadLibraryW(ToWide(u"\\\\?\\" + dll).c_str());
    ASSERT_NE(module, nullptr) << GetLastError();
    const Text path = ModulePath(module);
    FreeLibrary(module);
    EXPECT_GT(path.size(), 600u);
    // Only the tail is compared, so a prefix in front of the returned path does not matter.
    EXPECT_EQ(wintest::U8(path.substr(path.size() - dll.size())), wintest::U8(dll));
}

TEST(WinCommandLine, CharNextStepsLikeCharNextWOverTheWholeText) {
    // Combining marks in runs longer than the window that CharNext copies, surrogate pairs, a zero at the
    // end of the view that is not the text's end.
    Text text = u"a\u0301b";
    text += Text(40, u'\u0301');
    text += u"c\U0001F5FAd지도";
    text += Text(3, u'\u0308');
    WinCommandLine commandLine;
    const std::wstring whole = ToWide(text);
    for (std::size_t pos = 0; pos <= text.size(); ++pos) {
        const auto expected = static_cast<std::size_t>(CharNextW(whole.c_str() + pos) - whole.c_str());
        EXPECT_EQ(commandLine.CharNext(text, pos), expected) << "at " << pos;
    }
    // The view holds "a", U+0301 and "b"; position 3 is its end, so the step stays at 3 even
    // though more combining marks follow in the whole text.
    EXPECT_EQ(commandLine.CharNext(TextView(text).substr(0, 3), 3), 3u) << "never past the end of the view";
    // In a one-character view the combining mark after "a" lies outside, so the step is 1, where
    // CharNextW on the whole text gives 2.
    EXPECT_EQ(commandLine.CharNext(TextView(text).substr(0, 1), 0), 1u);
}

}  // namespace
}  // namespace orlune
