// A browse list view whose window repaints the rows after the list has drawn them: the job-site
// list paints each row in its tag colours, the activity-log list rewrites every cell from the
// list once the live log has written over them.
#pragma once

#include "framework/BrowseListView.h"

#include <functional>

namespace dbupdate {

class PaintedListView : public framework::BrowseListView {
    Q_OBJECT
public:
    PaintedListView(browse::BrowseList& list, QWidget* form);

    // Runs after every redraw of the list.
    void setAfterChange(std::function<void()> paint) { afterChange_ = std::move(paint); }

    void listChanged() override;

private:
    std::function<void()> afterChange_;
};

} // namespace dbupdate
