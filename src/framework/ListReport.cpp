/*
 * Lays out a list report on the window's report control. PrintReportBody starts the document and
 * has the caller position the recordset. For each record in scope it collects the column texts,
 * starts a page when bolNewPage is set, and prints one row of cells. Page headers go through
 * startPage, which defers to the layout's own header procedure when one is given and otherwise
 * calls PrintPageHeader. lngCurX, lngCurY and bolNewPage are the running cursor shared by the line
 * and header steps. Geometry that depends on the started page is settled after zqPrintStart.
 */
#include "framework/ListReport.h"

#include "framework/ReportWindow.h"
#include "framework/zqPrint.h"

#include "report/ReportControl.h"
#include "toolkit/FieldValues.h"

#include <QLabel>
#include <cmath>

namespace framework {

ListReport::ListReport(ReportWindow& window, ListReportLayout layout)
    : window_(window), layout_(std::move(layout)) {}

void ListReport::PrintReportBody(filedb::Recordset& recordset, const toolkit::KeyList& scope,
                                 const std::function<void()>& position) {
    report::ReportControl& control = *window_.VSPrinter;
    bolNewPage = true;
    bolPageStarted = false;
    // Decided before zqPrintStart so the document starts in the chosen orientation: a page width
    // of 12000 with columns totalling 14000 gives landscape.
    if (layout_.orientationFitsColumns) {
        // Equal widths stay portrait.
        layout_.orientation =
            control.pageWidth() < totalWidth() ? QStringLiteral("L") : QStringLiteral("P");
    }
    QString orientation = layout_.orientation;
    // The value zqPrintStart leaves in orientation is stored back, so orientation() reports the
    // one actually used.
    window_.bolContinue = zqPrintStart(window_, control, orientation, false, 0, 0, 0, 0);
    layout_.orientation = orientation;
    if (window_.bolContinue) {
        // Read in the orientation the document started with.
        if (layout_.pageEndAboveBottom > 0)
            layout_.pageEnd = control.pageHeight() - layout_.pageEndAboveBottom;
        if (layout_.centreColumns) {
            const int room = control.pageWidth() - control.marginLeft() - control.marginRight();
            // (room − total) / 2 rounded to the nearest twip: a room of 10000 and columns
            // totalling 7001 give 1499.5, which becomes 1500 under the default rounding mode.
            layout_.xOffset = static_cast<int>(std::nearbyint((room - totalWidth()) / 2.0));
        }
        position();
        int lines = 0;
        while (window_.bolContinue && toolkit::zqRecordMatches(recordset, scope)) {
            // The texts are taken before startPage, which hands the recordset, still on this
            // record, to the header as the page's first line.
            std::vector<QString> texts;
            for (const ReportColumn& column : layout_.columns)
                texts.push_back(column.text(recordset));
            if (bolNewPage)
                startPage(&recordset);
            printLine(texts);
            ++lines;
            window_.yieldLine();
            recordset.moveNext();
        }
        // With no records and emptyText set, one page is still produced, holding blanks in every
        // column except emptyColumn.
        if (lines == 0 && window_.bolContinue && !layout_.emptyText.isEmpty()) {
            startPage(nullptr);
            std::vector<QString> texts(layout_.columns.size(), QStringLiteral(" "));
            // at() throws std::out_of_range when emptyColumn is not a column index.
            texts.at(static_cast<std::size_t>(layout_.emptyColumn)) = layout_.emptyText;
            printLine(texts);
        }
    } else if (!layout_.endAfterPrinterProblem) {
        return;
    }
    window_.bolFinished =
        zqPrintFinish(window_, control, window_.savedOrientation, window_.bolContinue);
}

void ListReport::startPage(filedb::Recordset* firstLine) {
    // firstLine_ is what headingLineText receives; it is null on the page of a report without
    // lines.
    firstLine_ = firstLine;
    if (layout_.pageHeader)
        layout_.pageHeader(*this);
    else
        PrintPageHeader();
}

void ListReport::printLine(const std::vector<QString>& texts) {
    report::ReportControl& control = *window_.VSPrinter;
    // Each line restarts at the left margin plus xOffset; zqPrintCell returns the X where the next
    // cell begins.
    lngCurX = control.marginLeft() + layout_.xOffset;
    for (std::size_t c = 0; c < layout_.columns.size(); ++c) {
        const ReportColumn& column = layout_.columns[c];
        if (layout_.sparseColumns && column.width <= 0)
            continue;
        lngCurX = zqPrintCell(control, lngCurX, lngCurY, layout_.lineHeight, column.width, texts[c],
                              column.centred, false, column.rightAt95);
    }
    lngCurY += layout_.lineHeight;
    // The check follows the line, so a break happens only if another line comes: with lineHeight
    // 250 and pageEnd 11000, a line reaching Y 11000 sets the flag and the next record starts a
    // page.
    if (lngCurY >= layout_.pageEnd)
        bolNewPage = true;
}

void ListReport::PrintPageHeader() {
    report::ReportControl& control = *window_.VSPrinter;
    // The first header is not preceded by newPage, so the document does not open with a blank
    // page.
    if (bolPageStarted)
        control.newPage();
    zqPrintPageFooter(control, layout_.moduleText, layout_.title, true, true, true, 0);
    if (layout_.titleLines.empty())
        printTitle();
    else
        printTitleLines();

    control.setFontName(QStringLiteral("Arial"));
    control.setFontSize(8);
    control.setFontBold(false);
    window_.lblProcess->setText(QStringLiteral("Printing Page: ") +
                                QString::number(control.currentPage()));
    lngCurX = control.marginLeft() + layout_.xOffset;
    // Heading cells sit headingGap below wherever the title step left the current Y.
    lngCurY = static_cast<int>(control.currentY()) + layout_.headingGap;
    for (const ReportColumn& column : layout_.columns) {
        // Under sparseColumns, a blank heading is skipped without advancing X, so the next heading
        // cell takes its place.
        if (layout_.sparseColumns && !toolkit::zqHasText(column.heading))
            continue;
        lngCurX = zqPrintHeadingCell(control, lngCurX, lngCurY, layout_.lineHeight, column.width,
                                     column.heading, QString());
    }
    lngCurY += layout_.lineHeight;
    // Cleared here rather than in startPage, so a window's own header procedure also resets the
    // page state by calling PrintPageHeader.
    bolNewPage = false;
    bolPageStarted = true;
}

int ListReport::totalWidth() const {
    int total = 0;
    // Every column counts, including those skipped under sparseColumns.
    for (const ReportColumn& column : layout_.columns)
        total += column.width;
    return total;
}

void ListReport::printTitle() {
    report::ReportControl& control = *window_.VSPrinter;
    control.setTextAlign(report::AlignCentre);
    control.setFontName(layout_.titleFont);
    control.setFontSize(layout_.titleFontSize);
    control.setFontBold(true);
    control.setCurrentX(control.marginLeft());
    control.setCurrentY(layout_.titleY);
    control.printText(layout_.title);
    // When heading lines are to be centred, the centre alignment is kept for them; otherwise it
    // ends with the title.
    if (!layout_.headingLinesCentred)
        control.setTextAlign(report::AlignLeft);
    control.setFontBold(false);

    if (!layout_.headingLines.empty()) {
        control.setFontSize(12);
        for (std::size_t i = 0; i < layout_.headingLines.size(); ++i) {
            const ReportHeadingLine& line = layout_.headingLines[i];
            control.setCurrentY(line.y);
            control.setCurrentX(control.marginLeft() + layout_.headingLinesX);
            // When headingLineText is set, each line's text comes from the page's first record
            // instead of the stored text.
            control.printText(layout_.headingLineText
                                  ? layout_.headingLineText(static_cast<int>(i), firstLine_)
                                  : line.text);
        }
        control.setCurrentY(layout_.afterHeadingLinesY);
        control.setCurrentX(control.marginLeft());
    }
    control.setTextAlign(report::AlignLeft);
}

void ListReport::printTitleLines() {
    report::ReportControl& control = *window_.VSPrinter;
    control.setTextAlign(report::AlignCentre);
    control.setFontName(QStringLiteral("Times New Roman"));
    control.setCurrentX(control.marginLeft());
    control.setCurrentY(layout_.titleY);
    for (const ReportTitleLine& line : layout_.titleLines) {
        control.setFontSize(line.fontSize);
        control.printText(line.text);
        control.setCurrentX(control.marginLeft());
        // Each title line starts titleLineGap below where the previous one ended: a line ending at
        // Y 1200 puts the next at 1800 with the default gap.
        control.setCurrentY(control.currentY() + layout_.titleLineGap);
    }
    control.setTextAlign(report::AlignLeft);
    control.setCurrentX(control.marginLeft());
}

} // namespace framework
