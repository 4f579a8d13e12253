// The frames of the link between the player and its road-view window (DecodeRoadViewMessage), read from
// a stream that arrives in pieces. Asserts that each decoded message encodes back to the bytes it was
// read from, that the buffer only ever shrinks by whole frames, and that errors are reported, not crashed on.
//
// The link's code belongs to the front end's browser library, not to the Flash library that Qt fuzz
// targets link, so it is compiled in here.
#include "frontends/qt/browser/road_view_link.cpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orlune::qt;
    const QByteArray stream(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The first byte, when there is one, chooses the piece size.
    const qsizetype piece = size > 0 ? 1 + data[0] % 16 : 1;
    QByteArray buffer;
    try {
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            buffer.append(stream.mid(at, piece));
            for (;;) {
                const QByteArray before = buffer;
                const std::optional<RoadViewMessage> message = DecodeRoadViewMessage(buffer);
                if (!message) {
                    if (buffer != before) std::abort();
                    break;
                }
                const QByteArray frame = EncodeRoadViewMessage(*message);
                if (!before.startsWith(frame) || before.mid(frame.size()) != buffer) std::abort();
            }
        }
    } catch (const orlune::Error&) {
        // A malformed frame ends the link.
    }
    return 0;
}
