// Keeps a report control's drawing settings across one report procedure.
//
// It saves the fill colour, font name, font size, text alignment, brush style and pen width,
// and writes them back when it goes away, also when drawing failed half-way. The font size
// comes back as a whole number of points (a half to the even neighbour), as the procedures have
// always kept it. Bold and the current position are the caller's to set.
#pragma once

#include "report/ReportDocument.h"

#include <QString>

namespace framework {

class PrintSettingsGuard {
public:
    explicit PrintSettingsGuard(report::ReportDocument& control);
    ~PrintSettingsGuard();
    PrintSettingsGuard(const PrintSettingsGuard&) = delete;
    PrintSettingsGuard& operator=(const PrintSettingsGuard&) = delete;

private:
    report::ReportDocument& control_;
    qint32 fillColor_;
    QString fontName_;
    double fontSize_;
    int textAlign_;
    int brushStyle_;
    int penWidth_;
};

} // namespace framework
