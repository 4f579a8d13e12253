// What the fuzz targets share: reading the fuzzer's bytes as UTF-16 text, and a check that stops the run
// with a message (libFuzzer then saves the input as a crash file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/platform/text.h"

#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

namespace orlune::fuzz {

// The bytes as UTF-16 code units, two bytes each (little-endian); an odd last byte is one unit of its own.
inline Text Utf16Of(const std::uint8_t* data, std::size_t size) {
    Text text;
    text.reserve(size / 2 + 1);
    for (std::size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (size % 2 != 0) text += static_cast<char16_t>(data[size - 1]);
    return text;
}

// The bytes as Latin-1 code units: what a mostly ASCII grammar is best fuzzed with.
inline Text Latin1Of(const std::uint8_t* data, std::size_t size) { return Text(data, data + size); }

}  // namespace orlune::fuzz
