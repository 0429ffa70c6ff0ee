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
//
// A report whose columns are given by its caller (the generic report) instead chooses its
// orientation to fit the columns, centres them between the margins, ends its pages a fixed
// distance above the bottom of the paper, writes a stack of title lines and leaves out the
// heading cells without text and the body cells of columns without width.
#pragma once

#include "browse/BrowseListConfig.h"
#include "filedb/Recordset.h"
#include "toolkit/KeyedRecords.h"

#include <QString>
#include <functional>
#include <vector>

namespace framework {

class ListReport;
class ReportWindow;

struct ReportColumn {
    QString heading;
    int width = 0;
    bool centred = false;
    browse::CellText text;
    bool rightAt95 = false; // the text ends at 95 percent of the cell's width
};

// One line of a stacked title: Times New Roman, centred from the left margin.
struct ReportTitleLine {
    QString text;
    int fontSize = 18;
};

struct ReportHeadingLine {
    QString text;
    int y = 0;
};

// The text of heading line `line` taken from the first line of its page (null on the page of a
// report without lines).
using PageText = std::function<QString(int line, filedb::Recordset* firstLine)>;

struct ListReportLayout {
    QString moduleText = QStringLiteral("Quorvane");
    QString title;
    int titleY = 800;
    QString titleFont = QStringLiteral("Times New Roman"); // bold; heading lines use it too
    int titleFontSize = 16;
    std::vector<ReportHeadingLine> headingLines;
    int headingLinesX = 1800;
    bool headingLinesCentred = false; // centred from the left margin + headingLinesX
    PageText headingLineText;         // when set, the heading lines' texts instead of `text`
    int afterHeadingLinesY = 1600;    // the current Y once the heading lines are written
    int headingGap = 700;             // from the current Y to the heading cells
    int xOffset = 2200;               // from the left margin to the first column
    int lineHeight = 250;
    int pageEnd = 11000;
    QString orientation; // empty: portrait
    std::vector<ReportColumn> columns;

    // ---- Choices of reports whose columns come from the caller ----
    // Landscape when the page width, as the control stands before the document starts, is less
    // than the total width of the columns (`orientation` is then ignored).
    bool orientationFitsColumns = false;
    // xOffset becomes, once the document has started, the offset that centres the columns
    // between the left and right margins (to the nearest twip, halves to even).
    bool centreColumns = false;
    // When above 0, pageEnd becomes the page height less this once the document has started.
    int pageEndAboveBottom = 0;
    // When given, written in place of the title: the first at titleY, each of the others
    // titleLineGap below where the line before it ended; the heading cells then follow at the
    // current Y + headingGap.
    std::vector<ReportTitleLine> titleLines;
    int titleLineGap = 600;
    // When not empty, a report without lines still lays out one page: its header and one line
    // of blank cells but for this text in column `emptyColumn`.
    QString emptyText;
    int emptyColumn = 0;
    // When false, a document that could not start (a printer problem) is left unended: the
    // window stays running until a stop, after which Begin may try the report again.
    bool endAfterPrinterProblem = true;
    // A heading without text gets no heading cell (the next heading cell takes its place); a
    // column of width 0 or less gets no body cells.
    bool sparseColumns = false;
    // The window's own page-header procedure, when it has one: called for every page in place
    // of PrintPageHeader, which it calls to draw the header this layout describes.
    std::function<void(ListReport& report)> pageHeader;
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

    // The orientation and the geometry the report was laid out with.
    const QString& orientation() const { return layout_.orientation; }
    int startOffset() const { return layout_.xOffset; }
    int pageEnd() const { return layout_.pageEnd; }
    int totalWidth() const;

private:
    void startPage(filedb::Recordset* firstLine);
    void printLine(const std::vector<QString>& texts);
    void printTitle();
    void printTitleLines();

    ReportWindow& window_;
    ListReportLayout layout_;
    filedb::Recordset* firstLine_ = nullptr; // the line the next page header is drawn for
};

} // namespace framework
