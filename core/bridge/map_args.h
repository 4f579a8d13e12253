// The argument grammars of the movie's map commands: the map centre "x,y" and the map rectangle
// "x1,y1:x2,y2", cut from the left one separator at a time. Pure functions, safe on any thread.
#pragma once

#include <optional>

#include "core/bridge/map_state.h"
#include "core/platform/text.h"

namespace orlune {

// The part of text in front of the first c; empty when text does not contain c.
constexpr TextView BeforeFirst(TextView text, char16_t c) noexcept {
    const auto at = text.find(c);
    return at == TextView::npos ? TextView{} : text.substr(0, at);
}

// The part of text behind the first c; the whole text when it does not contain c.
constexpr TextView AfterFirst(TextView text, char16_t c) noexcept {
    const auto at = text.find(c);
    return at == TextView::npos ? text : text.substr(at + 1);
}

struct MapCenterArgs {
    double X = 0;
    double Y = 0;
};

// The centre a "CallMapCenterlatlong" argument reports; nullopt (nothing to store) when it holds no ",".
// number converts one piece of text (TextView -> double) and never fails.
template <typename Number>
std::optional<MapCenterArgs> ParseMapCenterArgs(TextView args, Number&& number) {
    if (args.find(u',') == TextView::npos) return std::nullopt;
    MapCenterArgs centre;
    centre.X = number(BeforeFirst(args, u','));
    centre.Y = number(AfterFirst(args, u','));
    return centre;
}

// The normalised rectangle a "CallMapMBRlatlong" argument reports, Zoom 0; nullopt (nothing to store)
// when it holds no ":". A separator missing further on gives 0 for that number and keeps the rest whole.
// number converts one piece of text (TextView -> double) and never fails.
template <typename Number>
std::optional<TMapRectMBR> ParseMapRectArgs(TextView args, Number&& number) {
    if (args.find(u':') == TextView::npos) return std::nullopt;
    TextView rest = args;
    const double x1 = number(BeforeFirst(rest, u','));
    rest = AfterFirst(rest, u',');
    const double y1 = number(BeforeFirst(rest, u':'));
    rest = AfterFirst(rest, u':');
    const double x2 = number(BeforeFirst(rest, u','));
    rest = AfterFirst(rest, u',');
    const double y2 = number(AfterFirst(rest, u','));

    TMapRectMBR rect;
    rect.MinX = x1 >= x2 ? x2 : x1;
    rect.MinY = y1 >= y2 ? y2 : y1;
    rect.MaxX = x1 > x2 ? x1 : x2;
    rect.MaxY = y1 > y2 ? y1 : y2;
    rect.Zoom = 0;
    return rect;
}

}  // namespace orlune
