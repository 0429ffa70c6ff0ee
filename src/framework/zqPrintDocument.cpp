// zqPrintStart, zqPrintFinish and zqPrintPreviewKey: a report's document from start to paging.
#include "framework/PrintWindowControls.h"
#include "framework/zqPrint.h"

#include "platform/KeyCodes.h"
#include "platform/MessageBoxes.h"

#include <QAbstractButton>
#include <QLabel>

namespace framework {

using report::ReportSetting;

// Prepares the window and the control for a new document. When errorState is nonzero it shows a
// box and answers false before any setting is applied. Otherwise it applies the orientation,
// margins, border and pen, then starts the document.
bool zqPrintStart(QWidget& frmReport, report::ReportControl& ctlReport, QString& strOrientation,
                  bool bolNoBorder, int lngLeftMargin, int lngRightMargin, int lngTopMargin,
                  int lngBottomMargin) {
    // A margin of 0 means not given and becomes 500; any other value passes through unchanged.
    const auto margin = [](int asked) { return asked == 0 ? 500 : asked; };

    // Only exactly one blank means "not given": an empty text stays empty (and portrait).
    if (strOrientation == QLatin1String(" "))
        strOrientation = QStringLiteral("P");
    // strOrientation is written back, so the caller sees the upper-cased value; only "L" selects
    // landscape.
    strOrientation = strOrientation.toUpper();

    printBeginButton(frmReport).setText(QStringLiteral("&Cancel"));
    printProcessLabel(frmReport).setVisible(true);

    // Checked after the window is switched to Cancel but before any report setting, so a failed
    // start leaves the control's settings untouched.
    if (ctlReport.errorState() != 0) {
        platform::messageBox(QStringLiteral("Printer Problem Detected"), platform::BoxButtons::Ok,
                             platform::BoxIcon::Critical, QStringLiteral("Printer Error"));
        return false;
    }

    ctlReport.setSetting(ReportSetting::Option14, -4);
    ctlReport.setOrientation(strOrientation == QLatin1String("L") ? 1 : 0);
    ctlReport.setSetting(ReportSetting::Option17, 2);
    ctlReport.setMarginLeft(margin(lngLeftMargin));
    ctlReport.setMarginRight(margin(lngRightMargin));
    ctlReport.setMarginTop(margin(lngTopMargin));
    ctlReport.setMarginBottom(margin(lngBottomMargin));
    if (!bolNoBorder)
        ctlReport.setSetting(ReportSetting::PageBorder, 7);
    ctlReport.setSetting(ReportSetting::PenStyle, 0);
    ctlReport.setSetting(ReportSetting::PenWidth, 10);
    // Comes last, so that the document begins with every setting above in force.
    ctlReport.startDoc();
    return true;
}

// Ends the document and returns the control to preview: whole-page zoom, no border, pen width 0
// and the orientation the caller saved. The label tells whether the report ran to the end. Always
// answers true.
bool zqPrintFinish(QWidget& frmReport, report::ReportControl& ctlReport, int varSavedOrientation,
                   bool bolCompleted) {
    ctlReport.endDoc();
    ctlReport.setSetting(ReportSetting::ZoomMode, report::ZoomWholePage);
    ctlReport.setSetting(ReportSetting::PageBorder, 0);
    ctlReport.setSetting(ReportSetting::PenWidth, 0);
    ctlReport.setOrientation(varSavedOrientation);

    QAbstractButton& begin = printBeginButton(frmReport);
    begin.setText(QStringLiteral("&Max View"));
    begin.setVisible(true);
    QLabel& process = printProcessLabel(frmReport);
    process.setVisible(true);
    process.setText(bolCompleted ? QStringLiteral("Report Finished, Press 'P' to Print")
                                 : QStringLiteral("Report STOPPED BY USER (INCOMPLETE)"));
    return true;
}

// Maps the paging keys to preview pages; any other key does nothing.
void zqPrintPreviewKey(report::ReportDocument& ctlReport, int intKeyCode) {
    // Pages before the first and after the last are written as they come; the control clamps.
    switch (intKeyCode) {
    case platform::vk::Next:
        // Relative to the current page, so repeated presses step one page at a time.
        ctlReport.setPreviewPage(ctlReport.currentPage() + 1);
        break;
    case platform::vk::Prior:
        ctlReport.setPreviewPage(ctlReport.currentPage() - 1);
        break;
    case platform::vk::End:
        ctlReport.setPreviewPage(ctlReport.pageCount());
        break;
    case platform::vk::Home:
        ctlReport.setPreviewPage(1);
        break;
    default:
        break;
    }
}

} // namespace framework
