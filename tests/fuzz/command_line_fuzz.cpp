// The command-line tokenizer: NextParamToken over the platform's step and SplitParameters read the same
// arguments, the step is taken at most once per code unit (reading is linear), no argument is empty or
// holds a quote or a zero, arguments written back quoted read the same, and a module address handed over
// by ModuleParameters arrives as exactly one argument.
#include <algorithm>
#include <vector>

#include "core/bridge/module_launcher.h"
#include "core/player/Main.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace orlune;

// CharNext over code units with surrogate pairs kept whole, counting its calls.
class CountingCommandLine : public ICommandLine {
public:
    Text CommandLine() override { return {}; }
    std::size_t CharNext(TextView text, std::size_t pos) override {
        ++steps;
        if (pos >= text.size()) return pos;
        if (text[pos] >= 0xD800 && text[pos] <= 0xDBFF && pos + 1 < text.size() && text[pos + 1] >= 0xDC00 &&
            text[pos + 1] <= 0xDFFF)
            return pos + 2;
        return pos + 1;
    }
    Text ModuleFileName() override { return {}; }
    std::size_t steps = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool wide = size > 0 && (data[0] & 1);
    const Text text = wide ? fuzz::Utf16Of(data + 1, size - 1) : fuzz::Latin1Of(data + (size > 0), size - (size > 0));

    const std::vector<Text> arguments = SplitParameters(text);
    for (const Text& argument : arguments) {
        FUZZ_CHECK(!argument.empty());
        FUZZ_CHECK(argument.find(u'"') == Text::npos);
        FUZZ_CHECK(argument.find(u'\0') == Text::npos);
    }

    CountingCommandLine commandLine;
    std::vector<Text> stepped;
    std::size_t position = 0;
    for (;;) {
        Text token;
        const std::size_t next = NextParamToken(commandLine, text, position, token);
        FUZZ_CHECK(next >= position && next <= text.size());
        position = next;
        if (token.empty()) break;
        stepped.push_back(std::move(token));
    }
    FUZZ_CHECK(stepped == arguments);
    FUZZ_CHECK(commandLine.steps <= text.size());

    // Written back, each argument in quotes, the arguments read the same.
    Text joined;
    for (const Text& argument : arguments) joined += u"\"" + argument + u"\" ";
    FUZZ_CHECK(SplitParameters(joined) == arguments);

    // Any text as a module address reaches the new instance as one argument.
    const Text address = text.substr(0, std::min<std::size_t>(text.size(), 512));
    const std::vector<Text> handed = SplitParameters(ModuleParameters(address));
    if (address.empty()) {
        FUZZ_CHECK(handed.empty());
    } else {
        FUZZ_CHECK(handed.size() == 1);
        Text expected;
        for (const char16_t c : address) expected += c == u'"' ? Text(u"%22") : c == u'\0' ? Text(u"%00") : Text(1, c);
        FUZZ_CHECK(handed[0] == expected);
    }
    return 0;
}
