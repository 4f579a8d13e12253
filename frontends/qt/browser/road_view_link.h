// The link between a player and the road-view window it started: a local socket over which the player
// sends framed messages. The road-view process connects back to the player's server at start-up and
// leaves the link when the player lets go; the window itself stays open.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace orlune::qt {

enum class RoadViewMessageKind : quint32 { Navigate = 1, Raise = 2, Geometry = 3, Visible = 4 };

struct RoadViewMessage {
    RoadViewMessageKind kind = RoadViewMessageKind::Raise;
    QString text;  // Navigate: the address; Geometry: "left,top,width,height"; Visible: "1" or "0"
};

// One message as it travels: a 32-bit length of the rest, the kind, and the text.
QByteArray EncodeRoadViewMessage(const RoadViewMessage& message);
// Takes the first whole message off the front of buffer; nullopt while it is incomplete. Throws
// orlune::Error when the buffer holds a malformed frame.
std::optional<RoadViewMessage> DecodeRoadViewMessage(QByteArray& buffer);

// Command-line options of the road-view program.
inline constexpr char kRoadViewLinkOption[] = "--link";
inline constexpr char kRoadViewGeometryOption[] = "--geometry";
inline constexpr char kRoadViewUrlOption[] = "--url";
inline constexpr char kRoadViewProgram[] = "orlune-road-view";

}  // namespace orlune::qt
