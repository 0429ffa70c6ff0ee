// zqPrint: the layout procedures every report window uses on its report control.
//
// A report window calls, in this order: zqPrintStart once; for each page its own page header,
// which calls zqPrintPageFooter once and zqPrintHeadingCell once per column; zqPrintCell once
// per column of each line; zqPrintFinish once. Afterwards it hands its KeyDown key codes to
// zqPrintPreviewKey and calls zqPrintSetView when it is resized or maximised.
//
// The procedures keep no state between calls. Positions and sizes are twips, font sizes points.
// The window handed in (frmReport) carries the controls named "cmdBegin", "cmdExit" (buttons) and
// "lblProcess" (a label); the procedures caption and place them by those names.
//
// Invariants:
//  1. The drawing procedures (page footer, heading cell, cell) leave the control's fill colour,
//     font name, font size (as a whole number), alignment, brush style and pen width as they
//     found them, also when they fail. They leave bold off.
//  2. Only zqPrintPageFooter traps failures (it answers 0); the others let them reach the caller.
//  3. The page band's date is month/day/year and its time a 12-hour clock, whatever the locale;
//     both come from printClockNow() (PrintClock.h).
#pragma once

#include "report/ReportControl.h"

#include <QString>

class QWidget;

namespace framework {

// Window states as report windows pass them.
inline constexpr int WindowStateNormal = 0;
inline constexpr int WindowStateMaximised = 2;

// Starts the document. `strOrientation` "L" is landscape, anything else portrait; one blank
// becomes "P" and the text is upper-cased in place. A margin of 0 means 500. Answers false, after
// the "Printer Problem Detected" box, when the control cannot print at all.
bool zqPrintStart(QWidget& frmReport, report::ReportControl& ctlReport, QString& strOrientation,
                  bool bolNoBorder, int lngLeftMargin, int lngRightMargin, int lngTopMargin,
                  int lngBottomMargin);

// Ends the document, puts the orientation the window saved at load back (0 when it saved none)
// and shows the outcome in lblProcess. Answers true.
bool zqPrintFinish(QWidget& frmReport, report::ReportControl& ctlReport, int varSavedOrientation,
                   bool bolCompleted);

// Pages the preview on Page Down, Page Up, End and Home; other key codes do nothing.
void zqPrintPreviewKey(report::ReportDocument& ctlReport, int intKeyCode);

// Draws the band of labelled boxes (module, report title, date, time, page) along the bottom
// margin of the current page. `intPageNumber` 0 means the control's current page. Answers 1, or
// 0 when drawing failed.
int zqPrintPageFooter(report::ReportDocument& ctlReport, const QString& strModuleText,
                      const QString& strReportTitle, bool bolShowDate, bool bolShowTime,
                      bool bolShowPage, int intPageNumber);

// Draws one shaded column heading cell, two lines high when `strText2` has text. Answers the X
// of the next cell.
int zqPrintHeadingCell(report::ReportDocument& ctlReport, int lngCellX, int lngCellY,
                       int lngCellHeight, int lngCellWidth, const QString& strText1,
                       const QString& strText2 = QStringLiteral(" "), bool bolLeftAligned = false,
                       bool bolLargeFont = false);

// Draws one bordered body cell with its text in Courier New 8 (6 when it does not fit). Answers
// the X of the next cell.
int zqPrintCell(report::ReportDocument& ctlReport, int lngCellX, int lngCellY, int lngCellHeight,
                int lngCellWidth, const QString& strText, bool bolCentred = false,
                bool bolBold = false, bool bolRightAt95 = false, bool bolRightAligned = false,
                bool bolParagraph = false, int intIndent = 0);

// Lays the report window out for the window state just set: the saved placement of the control
// in the normal state, the control stretched over the window when maximised. A blank
// orientation becomes "P" and the text is upper-cased in place.
void zqPrintSetView(QWidget& frmReport, report::ReportControl& ctlReport, int intWindowState,
                    int lngCtlTop, int lngCtlLeft, int lngCtlHeight, int lngCtlWidth,
                    QString& strOrientation, bool bolRoomyFooter);

} // namespace framework
