/*
 * Runs the splash window's logic over an ISplashView. The constructor wires both view timers from
 * SplashLayout; the first timer's tick closes the window held in the global FrmSplash, and each
 * tick of the second lowers that window's opacity with FadeAlpha until the fade spans the first
 * timer's interval. Closing frees the object through a message posted to the application, guarded
 * by a shared flag that the destructor clears, so a posted deletion that runs after destruction
 * does nothing. Showing fills the labels from registry, user name, address and version lookups.
 */
#include "core/splash/USplash.h"

#include <limits>

#include "core/splash/layout.h"

namespace orlune {

TFrmSplash* FrmSplash = nullptr;

namespace {

constexpr std::uint8_t kOpaque = 255;

// numerator / denominator rounded to the nearest integer, ties to even; both non-negative, denominator > 0.
std::uint64_t DivideRoundHalfEven(std::uint64_t numerator, std::uint64_t denominator) {
    std::uint64_t quotient = numerator / denominator;
    const std::uint64_t twice = 2 * (numerator % denominator);
    // Example: 7/2 gives quotient 3 and twice equals 2, and since 3 is odd the result is 4; 5/2
    // stays 2; 8/3 gives 2 with twice 4 > 3, so 3.
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
    return quotient;
}

}  // namespace

std::uint8_t FadeAlpha(std::int32_t step, std::uint32_t interval1, std::uint32_t interval2) {
    // Checked first because interval1 is the divisor below; the throw happens even when step is 0.
    if (interval1 == 0) throw Error("fade: the closing interval must not be 0");
    if (step <= 0 || interval2 == 0) return kOpaque;
    // s = 255 - 255 * p / I1 with p = step * I2 (below 2^63). From p >= I1 on, s <= 0.
    const std::uint64_t p = static_cast<std::uint64_t>(step) * interval2;
    if (p >= interval1) return 0;
    // Example: interval1 3000, interval2 100, step 10: p = 1000, 255 * 2000 / 3000 = 170; step 15:
    // 127.5, rounded half to even, gives 128.
    return static_cast<std::uint8_t>(DivideRoundHalfEven(255 * (interval1 - p), interval1));
}

// Only ids 1 and 2 give a key path; any other id gives an empty path, which the registry reads
// receive as it stands.
Text RegisteredOwnerKeyPath(std::uint32_t platformId) {
    switch (platformId) {
        case 1:
            return u"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
        case 2:
            return u"\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
        default:
            return {};
    }
}

Text ReadRegString(IRegistry& registry, RegistryRoot root, const Text& keyPath, const Text& valueName,
                   const Text& defaultValue) {
    std::optional<Text> value;
    try {
        value = registry.ReadString(root, keyPath, valueName);
    } catch (const Error&) {
        return defaultValue;  // the value exists but holds no text
    }
    // A missing value and an empty one are treated alike, both giving the default.
    if (!value || value->empty()) return defaultValue;
    return *value;
}

// The timer callbacks capture this, so the destructor has to detach them before the object goes;
// they are wired before Bind and FormCreate.
TFrmSplash::TFrmSplash(std::unique_ptr<ISplashView> view, Services& services)
    : view_(std::move(view)), services_(services) {
    if (!view_) throw Error("splash window: no view");
    const auto& layout = SplashLayout();
    ITimer& timer1 = view_->Timer1();
    timer1.SetEnabled(layout.timer1.enabled);
    timer1.SetInterval(layout.timer1.intervalMs);
    timer1.SetOnTimer([this] { Timer1Timer(); });
    ITimer& timer2 = view_->Timer2();
    timer2.SetEnabled(layout.timer2.enabled);
    timer2.SetInterval(layout.timer2.intervalMs);
    timer2.SetOnTimer([this] { Timer2Timer(); });
    view_->Bind(this);
    FormCreate();
}

// FormDestroy runs first so that FrmSplash stops pointing here; the flag is cleared before any
// view call, so a posted deletion cannot run even when those calls throw.
TFrmSplash::~TFrmSplash() {
    FormDestroy();
    *alive_ = false;
    try {
        view_->Bind(nullptr);
        view_->Timer1().SetEnabled(false);
        view_->Timer2().SetEnabled(false);
        view_->Timer1().SetOnTimer(nullptr);
        view_->Timer2().SetOnTimer(nullptr);
    } catch (...) {
        // The view goes with the window; a failing view cannot keep it alive.
    }
}

// nn counts fade steps; starting at 0 makes the first Timer2 tick give step 1.
void TFrmSplash::FormCreate() { nn = 0; }

void TFrmSplash::FormShow() {
    // The user label is set first without the owner, then again with "(owner)" appended when the
    // owner text is not empty.
    const auto [owner, organisation] = GetRegisteredOwnerInfo();
    const Text user = GetLoginUserName();
    Text userLine = u"User Name : " + user;
    view_->SetLabel(SplashLabel::UserName, userLine);
    view_->SetLabel(SplashLabel::Company, organisation);
    if (!owner.empty()) {
        userLine += u"(" + owner + u")";
        view_->SetLabel(SplashLabel::UserName, userLine);
    }
    view_->SetLabel(SplashLabel::IP, GetLocalIPList());
    view_->SetLabel(SplashLabel::Version, u"version " + GetExeVersion());
}

// Both timers stop before freeing begins, so no pending tick reaches an object about to be
// deleted.
void TFrmSplash::FormClose(TCloseAction& Action) {
    view_->Timer1().SetEnabled(false);
    view_->Timer2().SetEnabled(false);
    Action = TCloseAction::caFree;
}

void TFrmSplash::FormDestroy() {
    if (FrmSplash == this) FrmSplash = nullptr;
}

// Closes whatever window FrmSplash points to, which need not be this one; a null FrmSplash makes
// the tick do nothing.
void TFrmSplash::Timer1Timer() {
    if (FrmSplash) FrmSplash->Close();
}

void TFrmSplash::Timer2Timer() {
    const std::uint32_t interval1 = view_->Timer1().Interval();
    const std::uint32_t interval2 = view_->Timer2().Interval();
    // Example: interval1 3000, interval2 100: ticks raise nn to 30, when 30 * 100 is no longer
    // below 3000; the last alpha set is FadeAlpha(30) = 0, and the next tick stops the timer. The
    // 64-bit products cannot overflow.
    if (nn < std::numeric_limits<std::int32_t>::max() &&
        std::int64_t{nn} * std::int64_t{interval2} < std::int64_t{interval1}) {
        ++nn;
        const std::uint8_t alpha = FadeAlpha(nn, interval1, interval2);
        if (FrmSplash) FrmSplash->SetAlphaBlendValue(alpha);
    } else {
        view_->Timer2().SetEnabled(false);
    }
}

void TFrmSplash::Image_Map2Click() { Close(); }

void TFrmSplash::Click(SplashComponent component) {
    if (SplashClickCloses(component)) Image_Map2Click();
}

void TFrmSplash::Show() {
    view_->Show();
    FormShow();
}

void TFrmSplash::Repaint() { view_->Repaint(); }

void TFrmSplash::SetAlphaBlend(bool on) { view_->SetAlphaBlend(on); }

void TFrmSplash::SetAlphaBlendValue(std::uint8_t alpha) { view_->SetAlphaBlendValue(alpha); }

ITimer& TFrmSplash::Timer1() { return view_->Timer1(); }

ITimer& TFrmSplash::Timer2() { return view_->Timer2(); }

void TFrmSplash::Close() {
    // Once freeing has begun, a further Close is ignored, so only one deletion is ever posted from
    // here.
    if (releasing_) return;
    TCloseAction action = TCloseAction::caHide;
    FormClose(action);
    // FormClose sets caFree, so control goes on below to the freeing path.
    switch (action) {
        case TCloseAction::caNone:
            return;
        case TCloseAction::caHide:
            view_->Hide();
            return;
        case TCloseAction::caFree:
            break;
    }
    releasing_ = true;
    // Posted first, so that a failing Hide still leaves the window to be freed.
    services_.app.Post([this, alive = std::weak_ptr<bool>(alive_)] {
        // A destroyed object leaves the weak pointer unlockable or the flag false, so the deletion
        // runs at most once and only on a live window.
        if (const auto a = alive.lock(); a && *a) delete this;
    });
    view_->Hide();
}

Text TFrmSplash::GetExeVersion() {
    const auto version = services_.versionInfo.FileVersion(services_.commandLine.ModuleFileName());
    if (!version) return {};
    const auto& v = *version;
    return ToText(v[0]) + u"." + ToText(v[1]) + u"." + ToText(v[2]) + u"." + ToText(v[3]);
}

Text TFrmSplash::GetLocalIPList() {
    const auto addresses = services_.hostAddresses.IPv4Addresses();
    Text list;
    if (!addresses) return list;
    for (std::size_t i = 0; i < addresses->size(); ++i) {
        // Addresses are joined by commas without blanks, as in "A,B"; no list gives an empty
        // label.
        if (i > 0) list += u',';
        list += FromUtf8((*addresses)[i]);
    }
    return list;
}

Text TFrmSplash::GetLoginUserName() {
    // A name that cannot be read shows as nothing: the line then reads "User Name : (owner)".
    return services_.system.LoginUserName().value_or(Text{});
}

std::pair<Text, Text> TFrmSplash::GetRegisteredOwnerInfo() {
    const Text keyPath = RegisteredOwnerKeyPath(services_.system.PlatformId());
    // The literal defaults "UserName" and "CompanyName" are shown whenever a value is missing,
    // empty or not readable as text.
    Text owner =
        ReadRegString(services_.registry, RegistryRoot::LocalMachine, keyPath, u"RegisteredOwner", u"UserName");
    Text organisation = ReadRegString(services_.registry, RegistryRoot::LocalMachine, keyPath,
                                      u"RegisteredOrganization", u"CompanyName");
    return {std::move(owner), std::move(organisation)};
}

}  // namespace orlune
