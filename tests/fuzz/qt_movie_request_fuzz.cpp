// The Flash page's description of a movie request (ParseMovieRequest), as the bridge hands it over.
// Asserts that whatever is accepted is safe to send: an absolute address, GET/HEAD/POST, a body only with
// POST, and headers that are tokens without CR, LF or NUL and that the network stack does not manage.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frontends/qt/flash/movie_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString message = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<orlune::qt::MovieRequest> request = orlune::qt::ParseMovieRequest(message, &error);
    if (!request) {
        if (error.isEmpty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (!request->url.isValid() || request->url.isRelative()) std::abort();
    if (request->method != "GET" && request->method != "HEAD" && request->method != "POST") std::abort();
    if (!request->body.isEmpty() && request->method != "POST") std::abort();
    for (const auto& [name, value] : request->headers) {
        if (!orlune::qt::HeaderProblem(name, value).isEmpty()) std::abort();
        if (value.contains('\r') || value.contains('\n') || value.contains('\0') || name.contains(':')) std::abort();
    }
    return 0;
}
