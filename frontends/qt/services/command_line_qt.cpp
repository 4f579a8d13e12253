/*
 * Rebuilds one command-line text by quoting each argument with QuoteArgument and joining the
 * results with single spaces. CharNext steps through UTF-16 text for the tokenizer.
 */
#include "frontends/qt/services/command_line_qt.h"

namespace orlune::qt {

Text QuoteArgument(TextView argument) {
    Text plain;
    bool blanks = argument.empty();
    for (const char16_t c : argument) {
        if (c == u'"') continue;
        // Any control character or space (code 1 to 32) forces quotes: a b becomes "a b", while
        // a"b becomes ab.
        if (c >= 1 && c <= 32) blanks = true;
        plain.push_back(c);
    }
    return blanks ? u"\"" + plain + u"\"" : plain;
}

QtCommandLine::QtCommandLine(std::vector<Text> arguments, Text executable) : executable_(std::move(executable)) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) commandLine_.push_back(u' ');
        commandLine_ += QuoteArgument(arguments[i]);
    }
}

Text QtCommandLine::CommandLine() { return commandLine_; }

std::size_t QtCommandLine::CharNext(TextView text, std::size_t pos) {
    if (pos >= text.size() || text[pos] == u'\0') return pos;
    const char16_t c = text[pos];
    // A high surrogate followed by a low one is a single character, so the step covers two units.
    if (c >= 0xD800 && c <= 0xDBFF && pos + 1 < text.size() && text[pos + 1] >= 0xDC00 && text[pos + 1] <= 0xDFFF)
        return pos + 2;
    return pos + 1;
}

Text QtCommandLine::ModuleFileName() { return executable_; }

}  // namespace orlune::qt
