// A browse list view with a repaint step of its window's own.
#include "PaintedListView.h"

namespace dbupdate {

PaintedListView::PaintedListView(browse::BrowseList& list, QWidget* form)
    : framework::BrowseListView(list, form) {}

void PaintedListView::listChanged() {
    framework::BrowseListView::listChanged();
    if (afterChange_)
        afterChange_();
}

} // namespace dbupdate
