// The command-line tokenizer and argument selection.
#include <gtest/gtest.h>

#include "tests/fakes/fake_player_view.h"
#include "tests/fakes/form_peer.h"
#include "tests/fakes/test_names.h"

namespace orlune::test {
namespace {

struct TokenCase {
    const char* what;
    Text commandLine;
    std::vector<Text> arguments;  // GetCommandParam(1), (2), ... until the first empty one
};

class ArgumentSelection : public ::testing::TestWithParam<TokenCase> {};

// Each expected argument is read at index i + 1 because index 0 is the program. The index just
// past the list must give the empty text, which is how a caller finds the end.
TEST_P(ArgumentSelection, YieldsTheArgumentsInOrder) {
    PlayerFixture f;
    f.commandLine.commandLine = GetParam().commandLine;
    auto& form = f.Create();
    const auto& expected = GetParam().arguments;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(TFormMainTestPeer::GetCommandParam(form, static_cast<std::int32_t>(i + 1)), expected[i])
            << "argument " << i + 1;
    EXPECT_EQ(TFormMainTestPeer::GetCommandParam(form, static_cast<std::int32_t>(expected.size() + 1)), u"");
}

// The program token is never an argument, even when it is quoted with blanks. An empty quote pair
// yields no argument, and quotes inside a token are dropped while the blanks they enclose stay. An
// unclosed quote keeps everything after it, and control characters split tokens as blanks do.
INSTANTIATE_TEST_SUITE_P(
    Tokenizer, ArgumentSelection,
    ::testing::Values(
        TokenCase{"no argument", u"player.exe", {}}, TokenCase{"plain", u"player.exe a.swf b", {u"a.swf", u"b"}},
        TokenCase{"quoted path with blanks", u"player.exe \"C:\\My Maps\\a.swf\"", {u"C:\\My Maps\\a.swf"}},
        TokenCase{"quoted program path", u"\"C:\\Program Files\\p.exe\" a.swf", {u"a.swf"}},
        TokenCase{"empty pair before the argument", u"player.exe \"\" a.swf", {u"a.swf"}},
        TokenCase{"pairs and blanks mixed", u"player.exe  \"\"\t\"\"  a.swf", {u"a.swf"}},
        TokenCase{"quoted run inside a token", u"p a\"b c\"d", {u"ab cd"}},
        TokenCase{"unterminated quote runs to the end", u"p \"a b  c", {u"a b  c"}},
        TokenCase{"query kept", u"p http://s/a.swf?local=true", {u"http://s/a.swf?local=true"}},
        TokenCase{"control characters are blanks",
                  u"p\x01"
                  u"a\x1f"
                  u"b",
                  {u"a", u"b"}},
        TokenCase{"trailing blanks", u"p a   ", {u"a"}}, TokenCase{"only blanks after program", u"p \"\"   ", {}}),
    NameFromWhat());

// "  ab cd": from 0 the two blanks are skipped and "ab" ends at the blank at 4. From 4, "cd" runs
// to the end at 7. From 7 nothing is left, so the token is empty and the position stays 7, which
// marks the end.
TEST(NextParamToken, ReturnsThePositionOfTheBlankThatEndedTheToken) {
    FakeCommandLine cl;
    Text token;
    const Text text = u"  ab cd";
    EXPECT_EQ(NextParamToken(cl, text, 0, token), 4u);
    EXPECT_EQ(token, u"ab");
    EXPECT_EQ(NextParamToken(cl, text, 4, token), 7u);
    EXPECT_EQ(token, u"cd");
    EXPECT_EQ(NextParamToken(cl, text, 7, token), 7u);
    EXPECT_EQ(token, u"");
}

TEST(NextParamToken, CopiesWhatOneCharacterStepPassesOver) {
    // The platform counts "x\u0301" as one character: the step may pass a blank-looking unit inside it.
    FakeCommandLine cl;
    // The fake treats "x\t" as one character, so the tab inside it does not end the token: in
    // "ax\tb c" the token is "ax\tb" and it ends at the blank at 4.
    cl.multiUnitCharacters = {Text(u"x\x0009")};
    Text token;
    const Text text =
        u"ax\x0009"
        u"b c";
    EXPECT_EQ(NextParamToken(cl, text, 0, token), 4u);
    EXPECT_EQ(token,
              u"ax\x0009"
              u"b");
    // A nonzero count shows the fake's character step was used.
    EXPECT_GT(cl.steps, 0);
}

// An embedded zero ends the whole command line. The token before it ends at 2, and a call starting
// at the zero returns the same position with an empty token, so "cd" is never read.
TEST(NextParamToken, StopsAtAnEmbeddedZero) {
    FakeCommandLine cl;
    Text token;
    const Text text(u"ab\0cd", 5);
    EXPECT_EQ(NextParamToken(cl, text, 0, token), 2u);
    EXPECT_EQ(token, u"ab");
    EXPECT_EQ(NextParamToken(cl, text, 2, token), 2u);
    EXPECT_EQ(token, u"");
}

// The step over "x\0y" would cross the zero, so the token stops at the zero, at 2, and keeps only
// "ax".
TEST(NextParamToken, AStepAcrossAZeroStopsAtTheZero) {
    FakeCommandLine cl;
    cl.multiUnitCharacters = {Text(u"x\0y", 3)};
    Text token;
    const Text text(u"ax\0yb c", 7);
    EXPECT_EQ(NextParamToken(cl, text, 0, token), 2u);
    EXPECT_EQ(token, u"ax");
}

// 40000 units alternate "ab\t" with a quoted "a b", giving 20000 tokens. The first empty token
// must come exactly at the end, and the step count may not exceed the number of units in the text.
TEST(NextParamToken, ReadingAWholeCommandLineStepsOncePerCharacter) {
    FakeCommandLine cl;
    Text text;
    for (int i = 0; i < 20000; ++i) text += i % 2 ? u"\"a b\" " : u"ab\t";
    std::size_t position = 0, tokens = 0;
    for (Text token;; ++tokens) {
        position = NextParamToken(cl, text, position, token);
        if (token.empty()) break;
    }
    EXPECT_EQ(tokens, 20000u);
    EXPECT_EQ(position, text.size());
    EXPECT_LE(static_cast<std::size_t>(cl.steps), text.size());
    EXPECT_EQ(SplitParameters(text).size(), 20000u);
}

// Index 0 comes from the module file name, not from the first token, so another program path on
// the command line has no effect.
TEST(GetCommandParam, ZeroIsTheExecutablePathWhateverTheCommandLineSays) {
    PlayerFixture f;
    f.commandLine.commandLine = u"\"D:\\elsewhere\\other.exe\" a.swf";
    auto& form = f.Create();
    EXPECT_EQ(TFormMainTestPeer::GetCommandParam(form, 0), f.commandLine.moduleFileName);
}

// Unlike GetCommandParam, SplitParameters keeps the first token as an argument. Empty quote pairs
// give no argument and an empty text gives an empty list.
TEST(SplitParameters, ReadsAQuotedParameterTextAsOneArgument) {
    EXPECT_EQ(SplitParameters(u"\"http://s/my maps/TraceFinder.swf?local=true\""),
              std::vector<Text>{u"http://s/my maps/TraceFinder.swf?local=true"});
    EXPECT_EQ(SplitParameters(u"a \"b c\" \"\" d"), (std::vector<Text>{u"a", u"b c", u"d"}));
    EXPECT_EQ(SplitParameters(u""), std::vector<Text>{});
    // A surrogate pair is one character and is copied whole.
    EXPECT_EQ(SplitParameters(u"\U0001F5FA.swf"), std::vector<Text>{u"\U0001F5FA.swf"});
}

}  // namespace
}  // namespace orlune::test
