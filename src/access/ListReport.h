// The body of a list report: one line of bordered cells per record, in the order of the
// recordset, under a page header of band, title, optional heading lines and heading cells.
//
// Page layout (twips; the page band along the bottom is zqPrintPageFooter's):
//   title            Times New Roman 16 pt bold, centred from the left margin, at titleY
//   heading lines    Times New Roman 12 pt at their Y, from the left margin + headingLinesX
//   heading cells    Arial 8 pt, at the current Y + headingGap, from the left margin + xOffset
//   lines            lineHeight apart, directly under the heading cells
// A new page starts when the next line is to be laid out and the last one reached pageEnd, so
// a report never ends with an empty page and a report without lines has no page at all.
#pragma once

#include "access/BrowseListConfig.h"

#include "filedb/Recordset.h"
#include "toolkit/KeyedRecords.h"

#include <QString>
#include <functional>
#include <vector>

namespace netaccess {

class ReportWindow;

struct ReportColumn {
    QString heading;
    int width = 0;
    bool centred = false;
    CellText text;
};

struct ReportHeadingLine {
    QString text;
    int y = 0;
};

struct ListReportLayout {
    QString moduleText = QStringLiteral("Quorvane");
    QString title;
    int titleY = 800;
    std::vector<ReportHeadingLine> headingLines;
    int headingLinesX = 1800;
    int afterHeadingLinesY = 1600; // the current Y once the heading lines are written
    int headingGap = 700;          // from the current Y to the heading cells
    int xOffset = 2200;            // from the left margin to the first column
    int lineHeight = 250;
    int pageEnd = 11000;
    QString orientation; // empty: portrait
    std::vector<ReportColumn> columns;
};

class ListReport {
public:
    ListReport(ReportWindow& window, ListReportLayout layout);

    // Starts the document, calls `position` to put the recordset on the first line's record,
    // lays out a line for each record while it is in `scope` and the report goes on, and ends
    // the document. Engine failures reach the caller.
    void PrintReportBody(filedb::Recordset& recordset, const toolkit::KeyList& scope,
                         const std::function<void()>& position);
    void PrintPageHeader();

    bool bolNewPage = true;
    bool bolPageStarted = false;
    int lngCurX = 0;
    int lngCurY = 0;

private:
    ReportWindow& window_;
    ListReportLayout layout_;
};

} // namespace netaccess
