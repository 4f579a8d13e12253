// The module movies a playing movie opens in new instances of the program, addressed relative to its
// base address. Pure functions, safe on any thread.
#pragma once

#include <array>
#include <optional>

#include "core/platform/text.h"

namespace orlune {

struct ModuleEntry {
    TextView command;
    TextView moviePath;  // relative to the base address of the playing movie
};

inline constexpr std::array<ModuleEntry, 6> kModules{{
    {u"TraceFinder", u"TraceFinder.swf"},
    {u"Trace_Board_M", u"Trace_Board_M.swf"},
    {u"NetworkSpiderPlot", u"NetworkSpiderPlot/NetworkSpiderPlot.swf"},
    {u"edit", u"HydronetEdit.swf"},
    {u"home", u"HydronetDashboard.swf"},
    {u"Hydronet", u"Hydronet.swf"},
}};

inline constexpr TextView kModuleQuery = u"?local=true";

// The module movie path of a command (exact comparison); nullopt when the command names no module.
constexpr std::optional<TextView> FindModuleMovie(TextView command) noexcept {
    for (const auto& entry : kModules) {
        if (entry.command == command) return entry.moviePath;
    }
    return std::nullopt;
}

// The address a module instance opens: base + module path + "?local=true", joined as they are.
Text ModuleAddress(TextView base, TextView moviePath);

// The parameter text that hands address to a new instance as exactly one argument, whatever it holds:
// the address in double quotes, with every double quote in it written %22 and every U+0000 written %00
// (neither can occur in a file name; both are their own percent-encoding in an address). The program's
// tokenizer has no escape character, so only an unencoded quote could end the quoted run.
Text ModuleParameters(TextView address);

}  // namespace orlune
