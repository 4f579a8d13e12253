/*
 * CreateObject checks the class name and the program file, then gives each RoadViewObject a copy
 * of the RoadViewProgram. The object keeps its geometry, bars and address locally and registers
 * its handle with the desktop. Setting visible to true creates a RoadViewLink, which listens on a
 * local server, starts the program detached and queues encoded messages until the program
 * connects. The object holds the link through a QPointer; on destruction it calls Release, and the
 * link then flushes, disconnects and deletes itself on its own schedule.
 */
#include "frontends/qt/browser/automation_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QUuid>
#include <cmath>
#include <limits>
#include <memory>

#include "core/platform/errors.h"
#include "frontends/qt/browser/road_view_link.h"
#include "frontends/qt/text_qt.h"

namespace orlune::qt {
namespace {

constexpr int kMinimumSize = 100;
// A new window before any size is written.
constexpr int kInitialWidth = 800;
constexpr int kInitialHeight = 600;

// Booleans become -1 or 0, and doubles round through nearbyint, so 2.5 gives 2 under the default
// rounding mode. Text is trimmed and must parse whole: " 42 " gives 42, while "4x" throws. Doubles
// beyond 9e15 in magnitude, or not finite, also throw.
std::int64_t ToInteger(const AutoValue& value) {
    if (const auto* v = std::get_if<std::int32_t>(&value)) return *v;
    if (const auto* v = std::get_if<std::int64_t>(&value)) return *v;
    if (const auto* v = std::get_if<bool>(&value)) return *v ? -1 : 0;
    if (const auto* v = std::get_if<double>(&value)) {
        if (!std::isfinite(*v) || std::fabs(*v) > 9.0e15) throw Error("Type mismatch");
        return static_cast<std::int64_t>(std::nearbyint(*v));
    }
    if (const auto* v = std::get_if<Text>(&value)) {
        bool ok = false;
        const qlonglong n = ToQString(*v).trimmed().toLongLong(&ok);
        if (ok) return n;
    }
    throw Error("Type mismatch");
}

bool ToBool(const AutoValue& value) { return ToInteger(value) != 0; }

// The player's end of the link to one road-view window. It is started with the window and never waits:
// messages sent before the window has connected are kept (a bounded number) and delivered when it does.
// Once its object lets go, it delivers what it holds, leaves the link and deletes itself; so does it when
// the window does not connect in time.
class RoadViewLink : public QObject {
public:
    // When the queue is full, Send drops the oldest frame, so of 70 sends made before connection
    // only the last 64 arrive.
    static constexpr qsizetype kMaxQueued = 64;

    // Listens under a fresh name and starts the program with the link's name in front of arguments.
    // Throws Error when either fails.
    RoadViewLink(const QString& program, const QStringList& arguments, std::chrono::milliseconds timeout) {
        // UserAccessOption limits connections to the user running the player.
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        const QString name =
            QStringLiteral("orlune-road-view-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        if (!server_.listen(name)) throw Error("The road-view window cannot be linked");
        const QString folder = QFileInfo(program).absolutePath();
        if (!QProcess::startDetached(
                program, QStringList{QString::fromLatin1(kRoadViewLinkOption), server_.fullServerName()} + arguments,
                folder))
            throw Error("The road-view window cannot be started");
        connect(&server_, &QLocalServer::newConnection, this, &RoadViewLink::OnConnected);
        timer_.setSingleShot(true);
        // If no connection arrives in time, the queued frames are discarded and the link is marked
        // gone. It deletes itself now if already released; otherwise Release does so later.
        connect(&timer_, &QTimer::timeout, this, [this] {
            qWarning("The road-view window did not answer; %d message(s) for it dropped",
                     static_cast<int>(queue_.size()));
            queue_.clear();
            gone_ = true;
            if (released_) deleteLater();
        });
        timer_.start(timeout);
    }

    // False once the window has gone or never answered.
    bool Alive() const { return !gone_ && (socket_ == nullptr || socket_->state() == QLocalSocket::ConnectedState); }

    void Send(const RoadViewMessage& message) {
        if (socket_ != nullptr) {
            socket_->write(EncodeRoadViewMessage(message));
            socket_->flush();
            return;
        }
        if (queue_.size() >= kMaxQueued) queue_.removeFirst();
        queue_.append(EncodeRoadViewMessage(message));
    }

    // The object is gone: deliver, leave and delete.
    void Release() {
        // There are three cases. A gone link deletes itself now. A connected link leaves, deleting
        // itself once its socket is unconnected. A link still waiting only records the release,
        // and OnConnected or the timer finishes the job.
        released_ = true;
        if (gone_) {
            deleteLater();
        } else if (socket_ != nullptr) {
            Leave();
        }
    }

private:
    // Only the first connection made while the link is not gone is accepted, and the server closes
    // right after. The queue is written out in order before anything newer, since Send writes
    // directly from now on.
    void OnConnected() {
        QLocalSocket* socket = server_.nextPendingConnection();
        if (socket == nullptr || socket_ != nullptr || gone_) return;
        timer_.stop();
        server_.close();
        socket_ = socket;
        connect(socket_, &QLocalSocket::disconnected, this, [this] {
            gone_ = true;
            if (released_) deleteLater();
        });
        for (const QByteArray& frame : std::exchange(queue_, {})) socket_->write(frame);
        socket_->flush();
        if (released_) Leave();
    }

    // If the disconnect completes at once, the link deletes itself here; otherwise the
    // disconnected handler does it, because released_ is already set.
    void Leave() {
        // disconnectFromServer waits for the bytes still to be written, without blocking.
        socket_->disconnectFromServer();
        if (socket_->state() == QLocalSocket::UnconnectedState) deleteLater();
    }

    QLocalServer server_;
    QLocalSocket* socket_ = nullptr;  // a child of server_
    QTimer timer_;
    QList<QByteArray> queue_;
    bool released_ = false;
    bool gone_ = false;
};

// Only values within half the int range are accepted (-1073741824 to 1073741823 for a 32-bit int).
int ToCoordinate(const AutoValue& value) {
    const std::int64_t n = ToInteger(value);
    if (n < std::numeric_limits<int>::min() / 2 || n > std::numeric_limits<int>::max() / 2)
        throw Error("Invalid procedure call or argument");
    return static_cast<int>(n);
}

class RoadViewObject final : public IAutomationObject {
public:
    // The first window is 800 by 600, clamped to the area and centred in it: a 1920 by 1040 area
    // at 0,0 puts it at 560,220. Without an area it lands at -400,-300. Until Start, the desktop's
    // raise request for this handle reports false.
    RoadViewObject(QtDesktop& desktop, const RoadViewProgram& program)
        : desktop_(desktop), program_(program), handle_(desktop.NewHandle()) {
        const QRect area = program_.availableArea ? program_.availableArea() : QRect();
        width_ = ClampWidth(kInitialWidth);
        height_ = ClampHeight(kInitialHeight);
        left_ = area.x() + (area.width() - width_) / 2;
        top_ = area.y() + (area.height() - height_) / 2;
        desktop_.Register(handle_, [] { return false; });
    }

    // The link is not deleted here, because Release lets it deliver first; if the link already
    // deleted itself, link_ is null.
    ~RoadViewObject() override {
        desktop_.Unregister(handle_);
        if (link_ != nullptr) link_->Release();
    }

    // Sizes are clamped but positions are not. Each value is stored before SendGeometry, which
    // throws when the window has gone. The bar flags are only stored.
    void Put(const Text& property, const AutoValue& value) override {
        const Text name = AsciiLower(property);
        if (name == u"width") {
            width_ = ClampWidth(ToCoordinate(value));
            SendGeometry();
        } else if (name == u"height") {
            height_ = ClampHeight(ToCoordinate(value));
            SendGeometry();
        } else if (name == u"left") {
            left_ = ToCoordinate(value);
            SendGeometry();
        } else if (name == u"top") {
            top_ = ToCoordinate(value);
            SendGeometry();
        } else if (name == u"toolbar") {
            toolbar_ = ToBool(value);
        } else if (name == u"statusbar") {
            statusbar_ = ToBool(value);
        } else if (name == u"menubar") {
            menubar_ = ToBool(value);
        } else if (name == u"visible") {
            SetVisible(ToBool(value));
        } else {
            throw Error("Unknown name: " + ToUtf8(property));
        }
    }

    AutoValue Get(const Text& property) override {
        const Text name = AsciiLower(property);
        if (name == u"width") return std::int32_t{width_};
        if (name == u"height") return std::int32_t{height_};
        if (name == u"left") return std::int32_t{left_};
        if (name == u"top") return std::int32_t{top_};
        if (name == u"toolbar") return toolbar_;
        if (name == u"statusbar") return statusbar_;
        if (name == u"menubar") return menubar_;
        if (name == u"visible") return visible_;
        if (name == u"hwnd") return handle_;
        if (name == u"locationurl") return address_;
        throw Error("Unknown name: " + ToUtf8(property));
    }

    // Only navigate is handled, and extra arguments are ignored. Before start, the address is kept
    // for Start's url option.
    AutoValue Call(const Text& method, const std::vector<AutoValue>& args) override {
        if (AsciiLower(method) != u"navigate") throw Error("Unknown name: " + ToUtf8(method));
        if (args.empty()) throw Error("Argument not optional");
        const auto* address = std::get_if<Text>(&args.front());
        if (address == nullptr) throw Error("Type mismatch");
        address_ = *address;
        if (started_) Send({RoadViewMessageKind::Navigate, ToQString(address_)});
        return std::monostate{};
    }

private:
    // An area narrower than the minimum counts as unknown, so only the lower bound applies. With a
    // 1280-wide area, 2000 gives 1280 and 50 gives 100.
    int ClampWidth(int width) const {
        const QRect area = program_.availableArea ? program_.availableArea() : QRect();
        if (area.width() >= kMinimumSize) width = std::min(width, area.width());
        return std::max(width, kMinimumSize);
    }
    int ClampHeight(int height) const {
        const QRect area = program_.availableArea ? program_.availableArea() : QRect();
        if (area.height() >= kMinimumSize) height = std::min(height, area.height());
        return std::max(height, kMinimumSize);
    }

    // For example "560,220,800,600", the form that both the geometry option and the Geometry
    // message parse.
    QString GeometryText() const { return QStringLiteral("%1,%2,%3,%4").arg(left_).arg(top_).arg(width_).arg(height_); }

    void SendGeometry() {
        if (started_) Send({RoadViewMessageKind::Geometry, GeometryText()});
    }

    // Showing for the first time starts the program instead of sending a message, and hiding
    // before start only records the flag. Once started, a message goes out only when the value
    // changes.
    void SetVisible(bool visible) {
        if (visible && !started_) {
            Start();
        } else if (started_ && visible != visible_) {
            Send({RoadViewMessageKind::Visible, visible ? QStringLiteral("1") : QStringLiteral("0")});
        }
        visible_ = visible;
    }

    // Starts the window without waiting for it: what is sent before it has connected is delivered when it
    // does (RoadViewLink).
    void Start() {
        QStringList arguments{QString::fromLatin1(kRoadViewGeometryOption), GeometryText()};
        if (!address_.empty()) arguments << QString::fromLatin1(kRoadViewUrlOption) << ToQString(address_);
        link_ = new RoadViewLink(program_.path, arguments, program_.connectTimeout);
        started_ = true;
        // The lambda holds its own QPointer copy, so a desktop raise reports false once the link
        // has deleted itself or gone.
        desktop_.Register(handle_, [link = link_] {
            if (link == nullptr || !link->Alive()) return false;
            link->Send({RoadViewMessageKind::Raise, {}});
            return true;
        });
    }

    // A change made after the window has gone fails back to the automation caller.
    void Send(const RoadViewMessage& message) {
        if (link_ == nullptr || !link_->Alive()) throw Error("The road-view window has gone");
        link_->Send(message);
    }

    QtDesktop& desktop_;
    RoadViewProgram program_;
    const std::int64_t handle_;
    int width_ = 0;
    int height_ = 0;
    int left_ = 0;
    int top_ = 0;
    bool toolbar_ = true;
    bool statusbar_ = true;
    bool menubar_ = true;
    bool visible_ = false;
    bool started_ = false;
    Text address_;
    QPointer<RoadViewLink> link_;
};

}  // namespace

QtAutomationServer::QtAutomationServer(QtDesktop& desktop, RoadViewProgram program)
    : desktop_(desktop), program_(std::move(program)) {}

// The program file is checked at each creation, so removing it later makes new objects fail.
std::unique_ptr<IAutomationObject> QtAutomationServer::CreateObject(const Text& progId) {
    if (AsciiLower(progId) != u"internetexplorer.application") throw Error("Invalid class string");
    const QFileInfo program(program_.path);
    if (!program.isFile() || !program.isExecutable()) throw Error("Class not registered");
    return std::make_unique<RoadViewObject>(desktop_, program_);
}

// The area is read again at every clamp, so it follows the current work area; with no screen it is
// empty and only the minimum applies.
RoadViewProgram DefaultRoadViewProgram() {
    RoadViewProgram program;
    program.path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kRoadViewProgram));
    program.availableArea = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->availableGeometry() : QRect();
    };
    return program;
}

}  // namespace orlune::qt
