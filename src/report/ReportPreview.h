// The preview of a report control: the previewed page drawn on a grey desk.
//
// The fit follows the document's zoom setting: the whole page inside the view, or the page as
// wide as the view with a vertical scroll bar. It takes no keyboard focus, so that the paging
// keys always reach the report window that hosts it.
#pragma once

#include <QAbstractScrollArea>

namespace report {

class ReportDocument;

class ReportPreview final : public QAbstractScrollArea {
    Q_OBJECT
public:
    ReportPreview(const ReportDocument& document, QWidget* parent);

    // Takes in a changed page, page count or fit.
    void refresh();

    // Device pixels per twip for the previewed page in the current view.
    double scale() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF shownPageSize() const;
    void updateScrollRange();

    const ReportDocument& document_;
};

} // namespace report
