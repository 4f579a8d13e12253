// The number reader and the map argument grammars. TextToFloat against the C library's strtod: where
// both accept a text they give the same double, bit for bit; a text of the reader's grammar that strtod
// reads whole (and that is not out of range) is accepted; the separator changes nothing but itself. The
// map centre and rectangle read any text, and a rectangle comes out normalised.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/bridge/float_text.h"
#include "core/bridge/map_args.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace orlune;

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The text in the reader's alphabet ("." as the separator) as ASCII; false for any other character.
bool InGrammarAlphabet(TextView text, std::string& ascii) {
    for (const char16_t c : text) {
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-' || c == u'e' || c == u'E' || c == u' '))
            return false;
        ascii += static_cast<char>(c);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text text = fuzz::Latin1Of(data, size);

    const std::optional<double> value = TextToFloat(text, u'.');
    if (value) FUZZ_CHECK(std::isfinite(*value));

    std::string ascii;
    if (InGrammarAlphabet(text, ascii)) {
        std::string trimmed = ascii;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        // strtod skips leading blanks of every kind; only spaces are in the alphabet.
        errno = 0;
        char* end = nullptr;
        const double expected = std::strtod(trimmed.c_str(), &end);
        const bool whole = !trimmed.empty() && end == trimmed.c_str() + trimmed.size();
        const bool overflow = errno == ERANGE && std::isinf(expected);
        if (value) {
            FUZZ_CHECK(whole && !overflow);
            FUZZ_CHECK(SameDouble(*value, expected));
        } else if (whole && !overflow) {
            // strtod reads "1e5" but also the hexadecimal and "inf"/"nan" forms, none of which can be
            // spelt in this alphabet; so anything it reads whole here is of the grammar.
            FUZZ_CHECK(false);
        }
    }

    // Another separator: the same number when the text uses it instead, and "." is then no separator.
    Text comma = text;
    for (auto& c : comma) {
        if (c == u'.') {
            c = u',';
        } else if (c == u',') {
            c = u'.';
        }
    }
    const std::optional<double> withComma = TextToFloat(comma, u',');
    FUZZ_CHECK(withComma.has_value() == value.has_value());
    if (value) FUZZ_CHECK(SameDouble(*withComma, *value));

    const auto number = [](TextView piece) { return TextToFloat(piece, u'.').value_or(0); };
    if (const auto centre = ParseMapCenterArgs(text, number)) {
        FUZZ_CHECK(text.find(u',') != Text::npos);
        FUZZ_CHECK(std::isfinite(centre->X) && std::isfinite(centre->Y));
    } else {
        FUZZ_CHECK(text.find(u',') == Text::npos);
    }
    if (const auto rect = ParseMapRectArgs(text, number)) {
        FUZZ_CHECK(rect->MinX <= rect->MaxX && rect->MinY <= rect->MaxY);
        FUZZ_CHECK(rect->Zoom == 0);
    } else {
        FUZZ_CHECK(text.find(u':') == Text::npos);
    }
    return 0;
}
