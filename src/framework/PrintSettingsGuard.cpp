/*
 * Captures six drawing settings of a report control when the guard is built, and writes them back
 * in its destructor. The destructor also runs while an exception unwinds the report procedure, so
 * the settings come back either way.
 */
#include "framework/PrintSettingsGuard.h"

#include "filedb/Value.h"

namespace framework {

using report::ReportSetting;

// The font size is rounded when captured, so 10.5 comes back as 10 and 11.5 as 12.
PrintSettingsGuard::PrintSettingsGuard(report::ReportDocument& control)
    : control_(control), fillColor_(control.fillColor()), fontName_(control.fontName()),
      fontSize_(filedb::roundHalfEven(control.fontSize())), textAlign_(control.textAlign()),
      brushStyle_(control.setting(ReportSetting::BrushStyle)),
      penWidth_(control.setting(ReportSetting::PenWidth)) {}

PrintSettingsGuard::~PrintSettingsGuard() {
    control_.setFillColor(fillColor_);
    control_.setFontName(fontName_);
    control_.setFontSize(fontSize_);
    control_.setTextAlign(textAlign_);
    control_.setSetting(ReportSetting::BrushStyle, brushStyle_);
    control_.setSetting(ReportSetting::PenWidth, penWidth_);
}

} // namespace framework
