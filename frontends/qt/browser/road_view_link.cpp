/*
 * Uses QDataStream at a fixed version: the body is the kind as a 32-bit number followed by the
 * string, and the frame puts the body's byte length in front as a big-endian 32-bit number.
 * Decoding takes only whole frames from the front of the buffer and leaves a partial frame for the
 * next read.
 */
#include "frontends/qt/browser/road_view_link.h"

#include <QDataStream>
#include <QIODevice>

#include "core/platform/errors.h"

namespace orlune::qt {
namespace {
// A frame is never larger than this: addresses are short texts.
constexpr quint32 kMaxFrame = 1u << 20;
constexpr auto kStreamVersion = QDataStream::Qt_6_4;
}  // namespace

QByteArray EncodeRoadViewMessage(const RoadViewMessage& message) {
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << static_cast<quint32>(message.kind) << message.text;
    }
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << static_cast<quint32>(body.size());
    frame.append(body);
    return frame;
}

std::optional<RoadViewMessage> DecodeRoadViewMessage(QByteArray& buffer) {
    if (buffer.size() < 4) return std::nullopt;
    quint32 length = 0;
    {
        QDataStream in(buffer.left(4));
        in.setVersion(kStreamVersion);
        in >> length;
    }
    // The length is checked before waiting for the body, so an oversized header throws at once.
    if (length > kMaxFrame) throw Error("road-view link: frame too large");
    if (static_cast<quint64>(buffer.size()) < 4ull + length) return std::nullopt;
    const QByteArray body = buffer.mid(4, static_cast<qsizetype>(length));
    buffer.remove(0, 4 + static_cast<qsizetype>(length));

    QDataStream in(body);
    in.setVersion(kStreamVersion);
    quint32 kind = 0;
    RoadViewMessage message;
    in >> kind >> message.text;
    // The frame has already been removed when a body with trailing bytes, or a kind outside 1 to
    // 4, throws.
    if (in.status() != QDataStream::Ok || !in.atEnd() || kind < 1 || kind > 4)
        throw Error("road-view link: malformed message");
    message.kind = static_cast<RoadViewMessageKind>(kind);
    return message;
}

}  // namespace orlune::qt
