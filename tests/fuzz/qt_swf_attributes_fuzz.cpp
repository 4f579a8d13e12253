// The start of an SWF file, read for its FileAttributes (SwfUsesNetwork), which decide a local movie's
// sandbox. Asserts that a file that is neither "FWS" nor "CWS" never gets the network, and that the
// answer depends on the file's head only (reading more of it changes nothing).
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frontends/qt/flash/movie_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray head(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool network = orlune::qt::SwfUsesNetwork(head);
    if (network && !head.startsWith("FWS") && !head.startsWith("CWS")) std::abort();
    if (network != orlune::qt::SwfUsesNetwork(head + QByteArray(64, '\0')) && head.startsWith("FWS") &&
        head.size() >= 8 + 64)
        std::abort();
    return 0;
}
