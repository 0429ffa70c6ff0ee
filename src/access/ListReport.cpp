/*
 * Prints a recordset as a columned list report through the window's report control.
 * PrintReportBody walks the records matching the scope and prints one line per record. It calls
 * PrintPageHeader whenever bolNewPage is set, and the two methods share the pen position lngCurX
 * and lngCurY and the page flags.
 */
#include "access/ListReport.h"

#include "access/ReportWindow.h"

#include "report/ReportControl.h"
#include "toolkit/zqPrint.h"

#include <QLabel>

namespace netaccess {

ListReport::ListReport(ReportWindow& window, ListReportLayout layout)
    : window_(window), layout_(std::move(layout)) {}

void ListReport::PrintReportBody(filedb::Recordset& recordset, const toolkit::KeyList& scope,
                                 const std::function<void()>& position) {
    report::ReportControl& control = *window_.VSPrinter;
    // Starting with bolNewPage set and bolPageStarted clear makes the first row print a header
    // without starting an extra page first.
    bolNewPage = true;
    bolPageStarted = false;
    QString orientation = layout_.orientation;
    window_.bolContinue = toolkit::zqPrintStart(window_, control, orientation, false, 0, 0, 0, 0);
    if (window_.bolContinue) {
        // The caller's positioning runs only after printing has started, and it puts the recordset
        // on its first row.
        position();
        while (window_.bolContinue && toolkit::zqRecordMatches(recordset, scope)) {
            std::vector<QString> texts;
            for (const ReportColumn& column : layout_.columns)
                texts.push_back(column.text(recordset));
            if (bolNewPage)
                PrintPageHeader();
            lngCurX = control.marginLeft() + layout_.xOffset;
            for (std::size_t c = 0; c < layout_.columns.size(); ++c) {
                const ReportColumn& column = layout_.columns[c];
                lngCurX = toolkit::zqPrintCell(control, lngCurX, lngCurY, layout_.lineHeight,
                                               column.width, texts[c], column.centred);
            }
            lngCurY += layout_.lineHeight;
            // The page break is deferred. A row that crosses pageEnd still prints, and the next
            // row opens the new page. For example, with a line height of 240 and a pageEnd of
            // 10000, a row at 9800 moves the pen to 10040 and sets the flag.
            if (lngCurY >= layout_.pageEnd)
                bolNewPage = true;
            window_.yieldLine();
            recordset.moveNext();
        }
    }
    // zqPrintFinish runs even when zqPrintStart refused, with bolContinue then false.
    window_.bolFinished =
        toolkit::zqPrintFinish(window_, control, window_.savedOrientation, window_.bolContinue);
}

void ListReport::PrintPageHeader() {
    report::ReportControl& control = *window_.VSPrinter;
    // From the second header on, the previous page is closed first.
    if (bolPageStarted)
        control.newPage();
    toolkit::zqPrintPageFooter(control, layout_.moduleText, layout_.title, true, true, true, 0);

    control.setTextAlign(report::AlignCentre);
    control.setFontName(QStringLiteral("Times New Roman"));
    control.setFontSize(16);
    control.setFontBold(true);
    control.setCurrentX(control.marginLeft());
    control.setCurrentY(layout_.titleY);
    control.printText(layout_.title);
    control.setTextAlign(report::AlignLeft);
    control.setFontBold(false);

    if (!layout_.headingLines.empty()) {
        control.setFontSize(12);
        for (const ReportHeadingLine& line : layout_.headingLines) {
            control.setCurrentY(line.y);
            control.setCurrentX(control.marginLeft() + layout_.headingLinesX);
            control.printText(line.text);
        }
        // Heading lines set their own Y, so the position is moved back below them explicitly.
        control.setCurrentY(layout_.afterHeadingLinesY);
        control.setCurrentX(control.marginLeft());
    }

    control.setFontName(QStringLiteral("Arial"));
    control.setFontSize(8);
    lngCurX = control.marginLeft() + layout_.xOffset;
    // The column headings start headingGap below wherever the title or heading lines left the
    // current Y.
    lngCurY = static_cast<int>(control.currentY()) + layout_.headingGap;
    for (const ReportColumn& column : layout_.columns)
        lngCurX = toolkit::zqPrintHeadingCell(control, lngCurX, lngCurY, layout_.lineHeight,
                                              column.width, column.heading, QString());
    lngCurY += layout_.lineHeight;
    // This reports progress as each page begins.
    window_.lblProcess->setText(QStringLiteral("Printing Page: ") +
                                QString::number(control.currentPage()));
    bolNewPage = false;
    bolPageStarted = true;
}

} // namespace netaccess
