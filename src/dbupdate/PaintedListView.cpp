// A browse list view with a repaint step of its window's own.
#include "PaintedListView.h"

namespace dbupdate {

PaintedListView::PaintedListView(netaccess::BrowseList& list, QWidget* form)
    : netaccess::BrowseListView(list, form) {}

void PaintedListView::listChanged() {
    netaccess::BrowseListView::listChanged();
    if (afterChange_)
        afterChange_();
}

} // namespace dbupdate
