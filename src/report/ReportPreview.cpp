/*
 * Draws the document's previewed page on a grey desk, scaled to the zoom setting, with a vertical
 * scroll bar for the part that does not fit. scale works out device pixels per twip from the
 * viewport, less a gap on each side, and the page size. updateScrollRange and paintEvent both use
 * it, so refresh must follow any change of page or zoom to keep the range and the drawing in step.
 * A preview page below 1 draws nothing.
 */
#include "report/ReportPreview.h"

#include "report/ReportDocument.h"
#include "report/ReportRenderer.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace report {
namespace {
constexpr int Gap = 8; // pixels of desk around the page
}

ReportPreview::ReportPreview(const ReportDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document) {
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(true);
    QPalette desk = viewport()->palette();
    desk.setColor(viewport()->backgroundRole(), QColor(128, 128, 128));
    viewport()->setPalette(desk);
}

QSizeF ReportPreview::shownPageSize() const {
    const int page = document_.previewPage();
    // Before any page is previewed, the document's own page size keeps the scale and scroll range
    // defined.
    if (page < 1)
        return QSizeF(document_.pageWidth(), document_.pageHeight());
    return document_.pages()[page - 1].size;
}

double ReportPreview::scale() const {
    const QSizeF page = shownPageSize();
    // For a viewport 816 pixels wide and a page 12240 twips wide: (816 - 16) / 12240 ≈ 0.065
    // pixels per twip. The max with 1 keeps the factor positive in a tiny viewport.
    const double byWidth = std::max(1, viewport()->width() - 2 * Gap) / page.width();
    if (document_.setting(ReportSetting::ZoomMode) == ZoomPageWidth)
        return byWidth;
    const double byHeight = std::max(1, viewport()->height() - 2 * Gap) / page.height();
    // Whole-page fit takes the smaller factor, so both the width and the height fit.
    return std::min(byWidth, byHeight);
}

void ReportPreview::updateScrollRange() {
    const int pageHeight = qRound(shownPageSize().height() * scale()) + 2 * Gap;
    QScrollBar* bar = verticalScrollBar();
    // The range is the shown page height plus both gaps, less the viewport height, and zero when
    // everything fits.
    bar->setRange(0, std::max(0, pageHeight - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(std::max(1, viewport()->height() / 20));
}

void ReportPreview::refresh() {
    updateScrollRange();
    viewport()->update();
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void ReportPreview::scrollContentsBy(int, int) {
    viewport()->update();
}

void ReportPreview::paintEvent(QPaintEvent*) {
    const int number = document_.previewPage();
    if (number < 1)
        return;
    const ReportPage& page = document_.pages()[number - 1];
    const double factor = scale();
    const QSizeF shown = page.size * factor;
    // The page is centred horizontally but never closer than Gap to the left edge.
    const double left = std::max<double>(Gap, (viewport()->width() - shown.width()) / 2);

    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    // Translation comes before scaling, so the gap and the scroll offset stay in pixels while the
    // page content is in twips.
    painter.translate(left, Gap - verticalScrollBar()->value());
    // The white paper is filled in pixels, before the twip scale is applied.
    painter.fillRect(QRectF(QPointF(0, 0), shown), Qt::white);
    painter.scale(factor, factor);
    paintPage(painter, page);
}

} // namespace report
