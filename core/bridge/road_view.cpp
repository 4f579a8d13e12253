// Opening the road-view page in an Internet Explorer window of its own.
#include "core/bridge/road_view.h"

#include <cmath>
#include <limits>

#include "core/platform/errors.h"
#include "core/player/Main.h"

namespace orlune {

// Looks only at the fraction above the floor to settle ties, so the current rounding mode has no
// effect: 2.5 gives 2, 3.5 gives 4, and -2.5 has the odd floor -3, so it gives -2.
double RoundHalfToEven(double value) noexcept {
    const double lower = std::floor(value);
    const double fraction = value - lower;  // exact for every finite double
    if (fraction < 0.5) return lower;
    if (fraction > 0.5) return lower + 1;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

namespace {

// Only the two integer widths and double count as numbers; bool, text and the empty value throw.
double AutoNumber(const AutoValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* l = std::get_if<std::int64_t>(&value)) return static_cast<double>(*l);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    throw Error("automation value is not a number");
}

}  // namespace

// Example: outerStart 100, outerSize 1201 and an inner size of 1000 give (1201 - 1000) / 2 =
// 100.5, which ties down to 100, so the result is 200.
std::int32_t CentredCoordinate(std::int32_t outerStart, std::int32_t outerSize, const AutoValue& innerSize) {
    const double inner = AutoNumber(innerSize);
    if (!std::isfinite(inner)) throw Error("automation value is not a finite number");
    // Exact for 32-bit sizes: their difference and its half are exact doubles.
    const double offset = RoundHalfToEven((static_cast<double>(outerSize) - inner) / 2);
    const double result = static_cast<double>(outerStart) + offset;
    // The negated test also throws for a result that is not a number, so the cast below only sees
    // values inside the int32 range.
    if (!(result >= std::numeric_limits<std::int32_t>::min() && result <= std::numeric_limits<std::int32_t>::max())) {
        throw Error("centred coordinate out of range");
    }
    return static_cast<std::int32_t>(result);
}

std::int64_t AutoWindowHandle(const AutoValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* l = std::get_if<std::int64_t>(&value)) return *l;
    throw Error("automation value is not a window handle");
}

// Sets the size first and reads Width and Height back, so the window is centred on the size it
// actually took. Navigation comes last, after the window is shown and brought forward.
void TFormMain::OpenRoadViewWindow(const Text& args) {
    try {
        if (!AdmitStart(roadViewStarts_, u"road-view window", args)) return;
        const Text address = settings_.roadViewPage + args;
        const std::unique_ptr<IAutomationObject> ie = services_.automation.CreateObject(Text(kRoadViewProgId));
        if (!ie) throw Error("automation server returned no object");
        ie->Put(u"Width", kRoadViewWidth);
        ie->Put(u"Height", kRoadViewHeight);
        const WindowBounds player = parts_.window.Bounds();
        ie->Put(u"Left", CentredCoordinate(player.left, player.width, ie->Get(u"Width")));
        ie->Put(u"Top", CentredCoordinate(player.top, player.height, ie->Get(u"Height")));
        ie->Put(u"Toolbar", false);
        ie->Put(u"Statusbar", false);
        ie->Put(u"Menubar", false);
        ie->Put(u"Visible", true);
        // A refused foreground request is ignored; the window is already visible.
        static_cast<void>(services_.desktop.SetForegroundWindow(AutoWindowHandle(ie->Get(u"HWND"))));
        ie->Call(u"Navigate", {AutoValue(address)});
    } catch (...) {
        // Nothing is reported; the object is released on the way out and a window already shown stays.
    }
}

}  // namespace orlune
