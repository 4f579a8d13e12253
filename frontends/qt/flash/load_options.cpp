#include "frontends/qt/flash/load_options.h"

#include <QRegularExpression>
#include <QString>
#include <optional>
#include <string_view>

namespace orlune::qt {
namespace {

// Base is not among the options: the page passes the base that PutBase stored with every movie.
// The properties Ruffle 0.6.0 has no load option for, and why that does not matter or what stands in.
//   Movie, Src       the movie comes from LoadMovie, never from the stored properties;
//   Loop             Ruffle always loops the main timeline, as Loop "-1" asks;
//   EmbedMovie, MovieData, InlineData   no movie is stored in the window;
//   SWRemote, Profile, ProfileAddress, ProfilePort   Shockwave remoting and the profiler: nothing to run;
//   SeamlessTabbing  tabbing out of the movie is the web view's focus handling;
//   IsDependent, IsTainted   the control's own bookkeeping in its container;
//   BrowserZoom      the web view's zoom stays at 100 %, so the movie is never zoomed.
constexpr std::string_view kWithoutOption[] = {
    "Movie",           "Src",         "Loop",        "EmbedMovie",     "MovieData",
    "InlineData",      "SWRemote",    "Profile",     "ProfileAddress", "ProfilePort",
    "SeamlessTabbing", "IsDependent", "BrowserZoom", "IsTainted",
};

// The control's booleans are texts: "-1", "1" and "true" are true, "0" and "false" false.
std::optional<bool> FlashBool(const QString& value) {
    const QString v = value.trimmed().toLower();
    if (v == u"-1" || v == u"1" || v == u"true") return true;
    if (v == u"0" || v == u"false") return false;
    return std::nullopt;
}

// value when it is one of the choices (compared without letter case), in Ruffle's spelling.
std::optional<QString> Choice(const QString& value, std::initializer_list<const char*> choices) {
    for (const char* choice : choices)
        if (value.trimmed().compare(QLatin1String(choice), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(choice);
    return std::nullopt;
}

}  // namespace

QJsonObject RuffleLoadOptions(std::span<const FlashProperty> properties) {
    QJsonObject options;
    bool fullScreen = false;
    for (const FlashProperty& property : properties) {
        if (property.type != PropertyType::String || property.value == nullptr) continue;
        const std::string_view name = property.name;
        const QString value = QString::fromStdU16String(property.value);
        if (name == "FlashVars") {
            if (!value.isEmpty()) options[QStringLiteral("parameters")] = value;
        } else if (name == "WMode") {
            if (const auto mode = Choice(value, {"window", "opaque", "transparent", "direct", "gpu"}))
                options[QStringLiteral("wmode")] = *mode;
        } else if (name == "Play") {
            if (const auto play = FlashBool(value)) options[QStringLiteral("autoplay")] = *play ? "on" : "off";
        } else if (name == "Quality") {
            if (const auto quality = Choice(value, {"low", "medium", "high", "best", "autolow", "autohigh"}))
                options[QStringLiteral("quality")] = *quality;
        } else if (name == "SAlign") {
            // Any combination of T, B, L and R; empty centres the stage.
            if (QRegularExpression(QStringLiteral("^[TBLRtblr]*$")).match(value.trimmed()).hasMatch())
                options[QStringLiteral("salign")] = value.trimmed().toLower();
        } else if (name == "Menu") {
            if (const auto menu = FlashBool(value)) options[QStringLiteral("menu")] = *menu;
        } else if (name == "AllowScriptAccess") {
            // The control always hands its container the movie's commands and calls; only "never" stops
            // them. Empty means the default, which lets the container talk to the movie.
            const QString access = value.trimmed().toLower();
            options[QStringLiteral("allowScriptAccess")] = access != u"never";
        } else if (name == "Scale") {
            if (const auto scale = Choice(value, {"showAll", "noBorder", "exactFit", "noScale"}))
                options[QStringLiteral("scale")] = *scale;
        } else if (name == "DeviceFont") {
            // Device fonts drawn by the system's text renderer, or Ruffle's own embedded fonts.
            if (const auto device = FlashBool(value))
                options[QStringLiteral("deviceFontRenderer")] = *device ? "canvas" : "embedded";
        } else if (name == "BGColor") {
            // "RRGGBB", with or without "#": overrides the movie's stage colour, as the control does.
            const QString colour = value.trimmed().startsWith(u'#') ? value.trimmed().mid(1) : value.trimmed();
            if (QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{6}$")).match(colour).hasMatch())
                options[QStringLiteral("backgroundColor")] = QStringLiteral("#") + colour.toUpper();
        } else if (name == "AllowNetworking") {
            if (const auto networking = Choice(value, {"all", "internal", "none"}))
                options[QStringLiteral("allowNetworking")] = *networking;
        } else if (name == "AllowFullScreen" || name == "AllowFullScreenInteractive") {
            // Ruffle has one switch for both kinds of full screen.
            fullScreen = fullScreen || FlashBool(value).value_or(false);
        }
    }
    options[QStringLiteral("allowFullscreen")] = fullScreen;
    // The control fills the space around a scaled stage with the background, never with black bars.
    options[QStringLiteral("letterbox")] = QStringLiteral("off");
    return options;
}

QJsonObject RuffleLoadOptions() { return RuffleLoadOptions(FlashInitialProperties()); }

QStringList PropertiesWithoutLoadOption() {
    QStringList names;
    for (const std::string_view name : kWithoutOption) names << QString::fromLatin1(name.data(), name.size());
    return names;
}

}  // namespace orlune::qt
