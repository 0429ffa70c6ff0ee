// zqPrintSetView: a report window laid out for its normal or maximised state.
//
// The window's Left, Top, Width and Height are its outer frame: inside the main window's work
// area for a child window, on the screen for a top-level one. The controls it moves are its
// direct children, placed in its own coordinates; all lengths are twips until they are placed.
#include "framework/PrintWindowControls.h"
#include "framework/zqPrint.h"

#include "platform/Twips.h"
#include "toolkit/FieldValues.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMdiSubWindow>

namespace framework {
namespace {

struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

TwipRect outerFrame(const QWidget& frmReport) {
    QRect frame = frmReport.frameGeometry();
    if (auto* child = qobject_cast<const QMdiSubWindow*>(frmReport.parentWidget()))
        frame = child->geometry();
    return {platform::pixelsToTwips(frame.x()), platform::pixelsToTwips(frame.y()),
            platform::pixelsToTwips(frame.width()), platform::pixelsToTwips(frame.height())};
}

int widthOf(const QWidget& control) {
    return platform::pixelsToTwips(control.width());
}

void moveTo(QWidget& control, int left, int top) {
    control.move(platform::twipsToPixels(left), platform::twipsToPixels(top));
}

void place(QWidget& control, const TwipRect& where) {
    control.setGeometry(platform::twipsToPixels(where.left, where.top, where.width, where.height));
}

// Shows or hides every control of the window except one named "Timer1", which windows leave
// alone.
void setControlsVisible(QWidget& frmReport, bool visible) {
    const auto controls = frmReport.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (control->objectName() != QLatin1String("Timer1"))
            control->setVisible(visible);
    }
}

} // namespace

void zqPrintSetView(QWidget& frmReport, report::ReportControl& ctlReport, int intWindowState,
                    int lngCtlTop, int lngCtlLeft, int lngCtlHeight, int lngCtlWidth,
                    QString& strOrientation, bool bolRoomyFooter) {
    if (toolkit::zqIsBlank(strOrientation))
        strOrientation = QStringLiteral("P");
    strOrientation = strOrientation.toUpper();

    QAbstractButton& exit = printExitButton(frmReport);
    QAbstractButton& begin = printBeginButton(frmReport);
    QLabel& process = printProcessLabel(frmReport);
    const TwipRect window = outerFrame(frmReport);

    if (intWindowState == WindowStateNormal) {
        setControlsVisible(frmReport, true);
        const int top = window.height - 1100;
        moveTo(exit, window.width - (widthOf(exit) + 300), top);
        moveTo(begin, window.width - (widthOf(exit) + 300 + widthOf(begin) + 100), top);
        begin.setText(QStringLiteral("&Max View"));
        moveTo(process, platform::pixelsToTwips(process.x()), top);
        process.setVisible(true);
        place(ctlReport, {lngCtlLeft, lngCtlTop, lngCtlWidth, lngCtlHeight});
        return;
    }

    if (!(window.height > 400 && window.width >= 100))
        return;
    setControlsVisible(frmReport, false);
    const int top = window.top + window.height - (bolRoomyFooter ? 900 : 540);
    const int right = window.left + window.width;
    moveTo(exit, right - (widthOf(exit) + 250), top);
    moveTo(begin, right - (widthOf(exit) + 250 + widthOf(begin) + 150), top);
    begin.setText(QStringLiteral("&Restore"));
    exit.setVisible(true);
    begin.setVisible(true);
    moveTo(process, platform::pixelsToTwips(process.x()), top);
    process.setVisible(true);
    if (window.width > 3000) {
        place(ctlReport, {window.left + 50, window.top + 300, window.width - 100,
                          window.height - (bolRoomyFooter ? 1400 : 1000)});
        ctlReport.setVisible(true);
        ctlReport.setSetting(report::ReportSetting::ZoomMode, strOrientation == QLatin1String("P")
                                                                  ? report::ZoomWholePage
                                                                  : report::ZoomPageWidth);
    }
    if (intWindowState != WindowStateMaximised)
        begin.setFocus();
}

} // namespace framework
