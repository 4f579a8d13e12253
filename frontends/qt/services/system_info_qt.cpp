#include "frontends/qt/services/system_info_qt.h"

#include <pwd.h>
#include <unistd.h>

#include <QLocale>
#include <QString>

#include "frontends/qt/text_qt.h"

namespace orlune::qt {

namespace {
// The longest name the Windows call returns with its buffer of 254 units (253 with the closing zero).
constexpr qsizetype kMaxUserName = 252;
}  // namespace

std::optional<Text> QtSystemInfo::WindowsDirectory() { return std::nullopt; }

std::optional<Text> QtSystemInfo::LoginUserName() {
    QString name;
    if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_name != nullptr)
        name = QString::fromLocal8Bit(entry->pw_name);
    if (name.isEmpty()) name = qEnvironmentVariable("USER");
    if (name.isEmpty() || name.size() > kMaxUserName) return std::nullopt;
    return ToText(name);
}

char16_t QtSystemInfo::DecimalSeparator() {
    // A separator of more than one unit cannot stand in a number's text as one character.
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? static_cast<char16_t>(point.at(0).unicode()) : u'.';
}

std::uint32_t QtSystemInfo::PlatformId() { return 2; }

}  // namespace orlune::qt
