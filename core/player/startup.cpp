// The start-up timers and the command line: which movie the program opens first.
#include <algorithm>

#include "core/player/Main.h"

namespace orlune {
namespace {

constexpr char16_t kQuote = u'"';

// Steps over text the way the tokenizer does: by the given next-character operation, always forward,
// never past text.size() nor past a zero code unit (the end of a zero-terminated text). The zero is found
// while stepping, so reading a token costs the length of what it passes over, not of the whole text.
template <typename Step>
std::size_t NextToken(TextView text, std::size_t position, Text& token, Step step) {
    const auto at = [&](std::size_t i) -> char16_t { return i < text.size() ? text[i] : u'\0'; };
    const auto next = [&](std::size_t i) {
        if (at(i) == u'\0') return i;
        std::size_t n = std::clamp<std::size_t>(step(text, i), i + 1, text.size());
        // A step across a zero stops at the zero.
        for (std::size_t k = i + 1; k < n; ++k)
            if (text[k] == u'\0') return k;
        return n;
    };
    const auto blank = [](char16_t c) { return c >= 1 && c <= 32; };

    position = std::min(position, text.size());
    for (;;) {
        while (blank(at(position))) position = next(position);
        if (at(position) == kQuote && at(position + 1) == kQuote) {
            position = next(next(position));
            continue;
        }
        break;
    }

    token.clear();
    bool quoted = false;
    while (at(position) != u'\0') {
        const char16_t c = at(position);
        if (c == kQuote) {
            quoted = !quoted;
            position = next(position);
            continue;
        }
        if (!quoted && blank(c)) break;
        const std::size_t after = next(position);
        token.append(text.substr(position, after - position));
        position = after;
    }
    return position;
}

// One character is one code unit, or a surrogate pair.
std::size_t CodeUnitStep(TextView text, std::size_t i) {
    if (i >= text.size()) return i;
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        return i + 2;
    return i + 1;
}

}  // namespace

std::size_t NextParamToken(ICommandLine& commandLine, TextView text, std::size_t position, Text& token) {
    return NextToken(text, position, token, [&](TextView t, std::size_t i) { return commandLine.CharNext(t, i); });
}

std::vector<Text> SplitParameters(TextView parameters) {
    std::vector<Text> arguments;
    std::size_t position = 0;
    for (;;) {
        Text token;
        position = NextToken(parameters, position, token, CodeUnitStep);
        if (token.empty()) return arguments;
        arguments.push_back(std::move(token));
    }
}

Text TFormMain::GetCommandParam(std::int32_t n) {
    Text result;
    if (n == 0) return services_.commandLine.ModuleFileName();
    const Text commandLine = services_.commandLine.CommandLine();
    std::size_t position = 0;
    for (;;) {
        position = NextParamToken(services_.commandLine, commandLine, position, result);
        if (n == 0 || result.empty()) break;
        --n;
    }
    return result;
}

bool TFormMain::OpenCommandLineMovie() {
    try {
        const Text argument = GetCommandParam(1);
        if (argument.empty()) return false;
        parts_.editURL.SetText(argument.substr(0, argument.find(u'?')));
        OpenSWF(argument);
        return true;
    } catch (...) {
        return false;
    }
}

void TFormMain::TimerAppInitializeTimer() {
    parts_.timerAppInitialize.SetEnabled(false);
    services_.app.SetShowMainForm(true);
    parts_.window.Show();
    parts_.window.SetWindowState(WindowState::Maximized);
    parts_.timerInitialize.SetEnabled(true);
}

void TFormMain::TimerInitializeTimer() {
    parts_.timerInitialize.SetEnabled(false);
    parts_.flash.AlignClient();
    if (!OpenCommandLineMovie()) {
        parts_.editURL.SetText(settings_.defaultStartMovie);
        OpenSWF(settings_.defaultStartMovie);
    }
    parts_.flash.SendUIActivate();
    FocusFlashControl();
}

void TFormMain::FocusFlashControl() {
    parts_.panelMap.SetFocus();
    if (parts_.flash.Visible()) parts_.flash.SetFocus();
}

}  // namespace orlune
