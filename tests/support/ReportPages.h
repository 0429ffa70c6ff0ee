// Looking things up on a laid-out report page, for the tests of the program's reports.
#pragma once

#include "report/DisplayList.h"

#include <QRectF>
#include <QString>
#include <vector>

namespace testsupport {

// Which texts findText reads: those written on the page, or also those inside a band's boxes.
enum class TextItems { OnPage, OnPageAndInBoxes };
// How findText compares: with the blanks around a written text dropped, or exactly as written.
enum class TextCompare { Trimmed, Exact };

// The first text item that reads `text`; null when the page has none.
const report::ReportItem* findText(const report::ReportPage& page, const QString& text,
                                   TextItems items = TextItems::OnPageAndInBoxes,
                                   TextCompare compare = TextCompare::Trimmed);

// The boxes of one column (left edge and width), top to bottom as the page lays them out.
std::vector<QRectF> cellsAt(const report::ReportPage& page, double left, double width);

} // namespace testsupport
