#include "toolkit/SearchLayout.h"

namespace toolkit {

using namespace searchdesign;

SearchLayout searchWindowLayout(const std::array<std::int32_t, 6>& widths) {
    SearchLayout layout;
    int previous = 0; // the last visible column so far
    layout.columns[0] = {kColumnLefts[0], widths[0], true};
    for (int c = 1; c < 6; ++c) {
        SearchColumnPlace& place = layout.columns[c];
        if (widths[c] == 0) {
            place = {kColumnLefts[c], 0, false};
            continue;
        }
        // A hidden column between two visible ones takes no room: the next visible column
        // follows the visible one before it.
        const SearchColumnPlace& before = layout.columns[previous];
        place = {before.left + before.width - 15, widths[c], true};
        previous = c;
    }
    const SearchColumnPlace& last = layout.columns[previous];
    layout.rightEdge = last.left + last.width + 10;
    for (const std::int32_t width : widths)
        layout.totalWidth += width;
    layout.listWidth = kNavigationButtonWidth + layout.totalWidth + 10;
    layout.windowWidth = layout.listWidth + 600;
    layout.buttonsLeft = layout.rightEdge;
    layout.focusHolderLeft = layout.rightEdge + 20;
    layout.cancelLeft = layout.windowWidth - (kCancelWidth + 380);
    layout.selectLeft = layout.cancelLeft - (kSelectWidth + 100);
    return layout;
}

} // namespace toolkit
