// The ExternalInterface invoke requests the host sends to a playing movie.
#pragma once

#include <array>
#include <initializer_list>

#include "core/platform/text.h"

namespace orlune {

// Formats of the requests; each "%s" takes one value.
inline constexpr TextView kSetLocalSystem2Format =
    u"<invoke name=\"SetLocalSystem\"><arguments><string>%s</string><string>%s</string></arguments></invoke>";
inline constexpr TextView kSetLocalSystem1Format =
    u"<invoke name=\"SetLocalSystem\"><arguments><string>%s</string></arguments></invoke>";
inline constexpr TextView kSetLocalSystem0Request = u"<invoke name=\"SetLocalSystem\"><arguments></arguments></invoke>";
inline constexpr TextView kSetFileLoadModeFormat =
    u"<invoke name=\"SetFileLoadMode\"><arguments><string>%s</string></arguments></invoke>";
inline constexpr TextView kFileLoadModeLocal = u"LOCAL";

// format with each "%s", left to right, replaced by the next value as it is (nothing escaped). Values
// beyond the last "%s" are not used; throws Error when format holds more "%s" than there are values.
Text FormatRequest(TextView format, std::initializer_list<TextView> values);

// The four requests answering a movie's initialisation, in the order they are sent.
const std::array<Text, 4>& InitializationRequests();
// The request that switches a movie to local file loading (the last of the initialisation requests).
const Text& FileLoadModeRequest();

}  // namespace orlune
