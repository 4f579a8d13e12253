// The messages the Flash page passes to the application through its prompt bridge: the frame
// (ParseBridgeMessage), a movie's command (ParseFsCommand) and the results of calls into the movie
// (ParseCallResults, which renders each result in invoke XML), and long messages sent in parts
// (BridgeAssembler). Asserts that a frame's parts put together again give the message back, that a
// message cut into a part and a last piece comes together whole, and that no result's XML grows out of
// proportion to its input.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frontends/qt/flash/bridge_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString message = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto parsed = orlune::qt::ParseBridgeMessage(message)) {
        const QString again = QLatin1String(orlune::qt::kBridgePrefix) + u'\n' + parsed->kind + u'\n' + parsed->token +
                              u'\n' + parsed->payload;
        if (again != message || parsed->kind.contains(u'\n') || parsed->token.contains(u'\n')) std::abort();
    }
    // Cut anywhere into a part and a last piece, a payload comes together whole.
    orlune::qt::BridgeAssembler assembler;
    const qsizetype cut = message.isEmpty() ? 0 : message.at(0).unicode() % (message.size() + 1);
    if (assembler.Take({QStringLiteral("part"), {}, message.left(cut)})) std::abort();
    const auto whole = assembler.Take({QStringLiteral("results"), {}, message.mid(cut)});
    if (!whole || whole->payload != message) std::abort();
    orlune::qt::ParseFsCommand(message);
    qsizetype rendered = 0;
    for (const orlune::qt::CallResult& result : orlune::qt::ParseCallResults(message))
        rendered += result.resultOrError.size() + result.function.size();
    // Escaping at most multiplies a character by six ("&quot;"), and each value's tags are bounded.
    if (rendered > 64 * (message.size() + 1)) std::abort();
    return 0;
}
