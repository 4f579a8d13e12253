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

int ToCoordinate(const AutoValue& value) {
    const std::int64_t n = ToInteger(value);
    if (n < std::numeric_limits<int>::min() / 2 || n > std::numeric_limits<int>::max() / 2)
        throw Error("Invalid procedure call or argument");
    return static_cast<int>(n);
}

class RoadViewObject final : public IAutomationObject {
public:
    RoadViewObject(QtDesktop& desktop, const RoadViewProgram& program)
        : desktop_(desktop), program_(program), handle_(desktop.NewHandle()) {
        const QRect area = program_.availableArea ? program_.availableArea() : QRect();
        width_ = ClampWidth(kInitialWidth);
        height_ = ClampHeight(kInitialHeight);
        left_ = area.x() + (area.width() - width_) / 2;
        top_ = area.y() + (area.height() - height_) / 2;
        desktop_.Register(handle_, [] { return false; });
    }

    ~RoadViewObject() override {
        desktop_.Unregister(handle_);
        if (socket_ != nullptr) {
            socket_->flush();
            socket_->disconnectFromServer();
            if (socket_->state() != QLocalSocket::UnconnectedState) socket_->waitForDisconnected(1000);
        }
    }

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

    QString GeometryText() const { return QStringLiteral("%1,%2,%3,%4").arg(left_).arg(top_).arg(width_).arg(height_); }

    void SendGeometry() {
        if (started_) Send({RoadViewMessageKind::Geometry, GeometryText()});
    }

    void SetVisible(bool visible) {
        if (visible && !started_) {
            Start();
        } else if (started_ && visible != visible_) {
            Send({RoadViewMessageKind::Visible, visible ? QStringLiteral("1") : QStringLiteral("0")});
        }
        visible_ = visible;
    }

    // Starts the window and waits until it has answered, so that the calls after this one reach it.
    void Start() {
        auto server = std::make_unique<QLocalServer>();
        server->setSocketOptions(QLocalServer::UserAccessOption);
        const QString name =
            QStringLiteral("orlune-road-view-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        if (!server->listen(name)) throw Error("The road-view window cannot be linked");

        QStringList arguments{QString::fromLatin1(kRoadViewLinkOption), server->fullServerName(),
                              QString::fromLatin1(kRoadViewGeometryOption), GeometryText()};
        if (!address_.empty()) arguments << QString::fromLatin1(kRoadViewUrlOption) << ToQString(address_);
        const QString folder = QFileInfo(program_.path).absolutePath();
        if (!QProcess::startDetached(program_.path, arguments, folder))
            throw Error("The road-view window cannot be started");
        if (!server->waitForNewConnection(static_cast<int>(program_.connectTimeout.count())))
            throw Error("The road-view window does not answer");
        QLocalSocket* socket = server->nextPendingConnection();
        if (socket == nullptr) throw Error("The road-view window does not answer");
        socket->setParent(nullptr);
        socket_.reset(socket);
        server_ = std::move(server);
        started_ = true;
        desktop_.Register(handle_, [socket = QPointer<QLocalSocket>(socket)] {
            if (socket == nullptr || socket->state() != QLocalSocket::ConnectedState) return false;
            socket->write(EncodeRoadViewMessage({RoadViewMessageKind::Raise, {}}));
            return socket->flush() || socket->bytesToWrite() == 0;
        });
    }

    void Send(const RoadViewMessage& message) {
        if (socket_ == nullptr || socket_->state() != QLocalSocket::ConnectedState)
            throw Error("The road-view window has gone");
        socket_->write(EncodeRoadViewMessage(message));
        socket_->flush();
        while (socket_->bytesToWrite() > 0)
            if (!socket_->waitForBytesWritten(2000)) throw Error("The road-view window does not answer");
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
    std::unique_ptr<QLocalServer> server_;
    std::unique_ptr<QLocalSocket> socket_;
};

}  // namespace

QtAutomationServer::QtAutomationServer(QtDesktop& desktop, RoadViewProgram program)
    : desktop_(desktop), program_(std::move(program)) {}

std::unique_ptr<IAutomationObject> QtAutomationServer::CreateObject(const Text& progId) {
    if (AsciiLower(progId) != u"internetexplorer.application") throw Error("Invalid class string");
    const QFileInfo program(program_.path);
    if (!program.isFile() || !program.isExecutable()) throw Error("Class not registered");
    return std::make_unique<RoadViewObject>(desktop_, program_);
}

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
