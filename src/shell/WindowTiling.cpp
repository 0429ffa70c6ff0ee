/*
 * Works out tile rectangles and cascade offsets as plain geometry in client-area coordinates; no
 * window is touched here.
 */
#include "WindowTiling.h"

namespace shell {

std::vector<QRect> tilePlaces(QSize area, int windowCount, TileDirection direction) {
    std::vector<QRect> places;
    if (windowCount <= 0)
        return places;
    const bool stacked = direction == TileDirection::Horizontally;
    const int length = stacked ? area.height() : area.width();
    const int share = length / windowCount;
    for (int i = 0; i < windowCount; ++i) {
        const int start = i * share;
        // The last place takes whatever integer division left over. For a height of 100 and 3
        // windows, share is 33, so the places start at 0, 33 and 66 with extents 33, 33 and 34.
        const int extent = i + 1 == windowCount ? length - start : share;
        places.push_back(stacked ? QRect(0, start, area.width(), extent)
                                 : QRect(start, 0, extent, area.height()));
    }
    return places;
}

std::vector<QPoint> cascadePositions(int windowCount, int step) {
    std::vector<QPoint> positions;
    for (int i = 0; i < windowCount; ++i)
        positions.emplace_back(i * step, i * step);
    return positions;
}

} // namespace shell
