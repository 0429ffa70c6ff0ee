// Paints recorded report pages with QPainter.
//
// One renderer serves the preview, the printer and the PDF writer: paintPage draws one page in
// twips on a painter whose transform already maps twips to the device; renderPages sets up a
// paged device (printer or PDF writer) page by page, each with its own paper size and
// orientation, and paints from the paper's top-left corner.
#pragma once

#include "report/DisplayList.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <vector>

namespace report {

// The page layout (paper, orientation, no margins) that a device needs for one page.
QPageLayout pageLayoutFor(const ReportPage& page);

// Draws the page's border and items; the painter's coordinates are twips.
void paintPage(QPainter& painter, const ReportPage& page);

// Paints pages first..last (1-based, inclusive) onto a printer or PDF writer. Answers false when
// the device cannot be opened for painting.
bool renderPages(QPagedPaintDevice& device, const std::vector<ReportPage>& pages, int first,
                 int last);

} // namespace report
