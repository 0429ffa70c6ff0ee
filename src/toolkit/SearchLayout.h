// The search window's layout arithmetic (twips): where its columns stand, how wide the list, the
// window and its title lines grow with the columns, and where the buttons go.
//
// Rules:
//  - Column 1 keeps its design Left (285) and takes its width.
//  - A further column of width 0 is hidden and keeps its design Left.
//  - A further visible column starts 15 twips before the right edge of the visible column before
//    it, so that neighbouring cells share their border line.
//  - The right edge (lngRightEdge) is the Left + Width + 10 of the last visible column; the
//    navigation buttons stand there and the focus holder 20 further right.
//  - The list panel, the search box and the title are the navigation buttons' width + the total
//    width of the columns + 10 wide; the window is 600 wider than that (its outer width).
//  - Cancel stands 380 + its width left of the window's right edge, Select 100 left of Cancel.
#pragma once

#include <array>
#include <cstdint>

namespace toolkit {

struct SearchColumnPlace {
    int left = 0;
    int width = 0;
    bool visible = true;
};

struct SearchLayout {
    std::array<SearchColumnPlace, 6> columns;
    int rightEdge = 0;       // lngRightEdge
    int totalWidth = 0;      // lngTotalWidth
    int listWidth = 0;       // lblDisplay, lblSearch, lblSearchTitle
    int windowWidth = 0;     // the window's outer width
    int buttonsLeft = 0;     // the navigation buttons
    int focusHolderLeft = 0; // hsbMAIN
    int cancelLeft = 0;
    int selectLeft = 0;
};

// Design values of the window.
namespace searchdesign {
constexpr std::array<int, 6> kColumnLefts = {285, 810, 1335, 1860, 2385, 2910};
constexpr int kNavigationButtonWidth = 255;
constexpr int kSelectWidth = 765;
constexpr int kCancelWidth = 765;
} // namespace searchdesign

SearchLayout searchWindowLayout(const std::array<std::int32_t, 6>& widths);

} // namespace toolkit
