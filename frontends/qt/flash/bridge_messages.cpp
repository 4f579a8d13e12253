/*
 * Splits a bridge prompt into kind, token and payload, joins "part" pieces back into one message,
 * and reads the JSON payloads of fscommand and results messages. Each text goes first through
 * ParseBridgeMessage. BridgeAssembler::Take then keeps parts until a message of another kind
 * arrives and returns it whole, and its payload is read by ParseFsCommand or ParseCallResults. The
 * assembler's parts and overflow flag last across calls until a completed message or Reset clears
 * them.
 */
#include "frontends/qt/flash/bridge_messages.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "core/platform/errors.h"
#include "frontends/qt/flash/external_call.h"

namespace orlune::qt {

std::optional<BridgeMessage> ParseBridgeMessage(const QString& message) {
    const QString prefix = QLatin1String(kBridgePrefix) + u'\n';
    if (!message.startsWith(prefix)) return std::nullopt;
    // Both newlines after the prefix are required, and the payload after the third may itself hold
    // newlines. Example: "orlune-flash\nresults\nT1\n[]" gives kind "results", token "T1" and
    // payload "[]".
    const qsizetype kindEnd = message.indexOf(u'\n', prefix.size());
    const qsizetype tokenEnd = kindEnd < 0 ? -1 : message.indexOf(u'\n', kindEnd + 1);
    if (tokenEnd < 0) return std::nullopt;
    BridgeMessage parsed;
    parsed.kind = message.mid(prefix.size(), kindEnd - prefix.size());
    parsed.token = message.mid(kindEnd + 1, tokenEnd - kindEnd - 1);
    parsed.payload = message.mid(tokenEnd + 1);
    return parsed;
}

std::optional<BridgeMessage> BridgeAssembler::Take(BridgeMessage message) {
    if (message.kind == u"part") {
        // Once over the limit, later parts are dropped rather than kept, so parts_ stays empty
        // until the final piece.
        if (overflowed_ || parts_.size() + message.payload.size() > kMaxMessage) {
            overflowed_ = true;
            parts_.clear();
        } else {
            parts_ += message.payload;
        }
        return std::nullopt;
    }
    if (overflowed_ || parts_.size() + message.payload.size() > kMaxMessage)
        message.payload.clear();
    else if (!parts_.isEmpty())
        message.payload.prepend(parts_);
    Reset();
    return message;
}

void BridgeAssembler::Reset() {
    parts_.clear();
    parts_.squeeze();
    overflowed_ = false;
}

std::optional<std::pair<QString, QString>> ParseFsCommand(const QString& payload) {
    const QJsonArray command = QJsonDocument::fromJson(payload.toUtf8()).array();
    if (command.size() != 2 || !command.at(0).isString() || !command.at(1).isString()) return std::nullopt;
    return std::pair{command.at(0).toString(), command.at(1).toString()};
}

QList<CallResult> ParseCallResults(const QString& payload) {
    QList<CallResult> results;
    for (const QJsonValue& entry : QJsonDocument::fromJson(payload.toUtf8()).array()) {
        const QJsonArray pair = entry.toArray();
        if (pair.size() != 2) continue;
        CallResult result;
        result.function = pair.at(0).toString();
        const QJsonArray value = pair.at(1).toArray();
        // A value that is not an array reads as empty, so it reaches RenderInvokeValue, which
        // throws and gives a failed result.
        if (value.at(0).toString() == u"error") {
            result.resultOrError = value.at(1).toString();
        } else {
            try {
                result.resultOrError = RenderInvokeValue(value);
                result.ok = true;
            } catch (const orlune::Error& e) {
                result.resultOrError = QString::fromUtf8(e.what());
            }
        }
        results.append(result);
    }
    return results;
}

}  // namespace orlune::qt
