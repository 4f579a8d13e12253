// The messages that the Flash page passes to the application through its synchronous bridge (a prompt
// answered by RuffleFlashControl), read without a web engine. Pure functions, any thread.
//
//   "orlune-flash\n<kind>\n<token>\n<payload>"
//   kind "fscommand": payload [command, args] (two texts)
//   kind "results":   payload [[function, tagged result], ...], a result ["error", text] for a failed call
//   kind "request":   payload as ParseMovieRequest (movie_sandbox.h) reads it
//   kind "part":      the next piece of a longer message (below)
//
// Chromium cuts the text of a prompt after 10,240 characters, so the page sends a longer message as
// "part" messages with the same token followed by the last piece under the message's own kind;
// BridgeAssembler puts them together again.
#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace orlune::qt {

inline constexpr char kBridgePrefix[] = "orlune-flash";

struct BridgeMessage {
    QString kind;
    QString token;
    QString payload;
};

// nullopt when message is not a bridge message (then the prompt is an ordinary one, and is cancelled).
std::optional<BridgeMessage> ParseBridgeMessage(const QString& message);

// The command and its arguments; nullopt unless the payload is a JSON array of exactly two texts.
std::optional<std::pair<QString, QString>> ParseFsCommand(const QString& payload);

class BridgeAssembler {
public:
    static constexpr qsizetype kMaxMessage = qsizetype{96} * 1024 * 1024;  // characters

    // Takes a message whose token has been checked. Returns nullopt for a part (kept), and the whole
    // message, its parts in front of its payload, for any other kind. A message whose parts ran over
    // kMaxMessage comes out with an empty payload.
    std::optional<BridgeMessage> Take(BridgeMessage message);
    // Forgets the parts kept (a new document).
    void Reset();

private:
    QString parts_;
    bool overflowed_ = false;
};

struct CallResult {
    QString function;
    bool ok = false;
    QString resultOrError;  // the result in invoke XML, or the error
};

// The results of calls into the movie, in order; entries that are not [name, value] pairs are skipped and
// a value that is not a tagged value gives a failed result.
QList<CallResult> ParseCallResults(const QString& payload);

}  // namespace orlune::qt
