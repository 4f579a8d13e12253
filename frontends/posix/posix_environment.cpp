/*
 * Reads one environment variable through getenv, passing the name as UTF-8 and decoding the value.
 */
#include "frontends/posix/posix_environment.h"

#include <cstdlib>

namespace orlune {

Text PosixEnvironment::Get(const Text& name) {
    // getenv cannot look up such names, so they give empty.
    if (name.empty() || name.find_first_of(Text(u"=\0", 2)) != Text::npos) return {};
    const char* value = std::getenv(ToUtf8(name).c_str());
    return value ? FromUtf8(value) : Text();
}

}  // namespace orlune
