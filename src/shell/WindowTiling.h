// The arrangements of the main window's child windows.
//
// Tiled horizontally, the windows lie one above the other, each as wide as the client area and
// sharing its height; tiled vertically, they stand side by side, each as high as the client area
// and sharing its width. The first window gets the first place; a share that does not divide
// evenly leaves the spare pixels to the last window, so the places cover the area exactly.
//
// In cascade the windows keep their sizes; each lies one step (a title bar's height) lower and
// further right than the one beneath it, the first at the top left corner.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace shell {

enum class TileDirection { Horizontally, Vertically };

std::vector<QRect> tilePlaces(QSize area, int windowCount, TileDirection direction);

std::vector<QPoint> cascadePositions(int windowCount, int step);

} // namespace shell
