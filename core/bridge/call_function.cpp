// Requests from the host to the playing movie.
#include "core/bridge/call_function.h"

#include "core/platform/errors.h"
#include "core/player/Main.h"

namespace orlune {

// Walks format from one "%s" to the next, copying the text between them and then the next value.
// For example, kSetLocalSystem1Format with {u""} yields an empty <string></string>. A missing
// value throws before anything more is appended.
Text FormatRequest(TextView format, std::initializer_list<TextView> values) {
    static constexpr TextView kPlaceholder = u"%s";
    Text out;
    out.reserve(format.size() + 16);
    const TextView* value = values.begin();
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = format.find(kPlaceholder, from);
        if (at == TextView::npos) break;
        if (value == values.end()) throw Error("request format has more placeholders than values");
        out.append(format.substr(from, at - from));
        out.append(*value++);
        from = at + kPlaceholder.size();
    }
    out.append(format.substr(from));
    return out;
}

const std::array<Text, 4>& InitializationRequests() {
    // Built once, on the first call; every later call returns the same array.
    static const std::array<Text, 4> requests{
        FormatRequest(kSetLocalSystem2Format, {u"", u""}),
        FormatRequest(kSetLocalSystem1Format, {u""}),
        Text(kSetLocalSystem0Request),
        FormatRequest(kSetFileLoadModeFormat, {kFileLoadModeLocal}),
    };
    return requests;
}

// Index 3 is the SetFileLoadMode request.
const Text& FileLoadModeRequest() { return InitializationRequests()[3]; }

void TFormMain::ShockwaveFlashCallFunction(const Text& command) {
    try {
        // The result of the call is not used.
        static_cast<void>(parts_.flash.CallFunction(command));
    } catch (...) {
        // A request the movie cannot take is dropped; the caller goes on with its next request.
    }
}

}  // namespace orlune
