// The map state the movie reports: plain value records, zero when the player window is created.
#pragma once

#include <cstdint>

namespace orlune {

struct TMapPoint {
    double X = 0;
    double Y = 0;
    double Z = 0;
    std::int32_t Zoom = 0;
    double MapAngle = 0;
};

struct TMapRectMBR {
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;
    std::int32_t Zoom = 0;
};

}  // namespace orlune
