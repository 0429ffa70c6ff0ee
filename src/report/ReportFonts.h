// Fonts of the report layer.
//
// Report windows ask for fonts by the names of their original platform. Arial, Times New Roman
// and Courier New resolve to the metric-compatible Liberation Sans, Serif and Mono (installed with
// the program), so that texts keep the widths the layouts were made for; "MS Sans Serif" resolves
// to the system's sans font. Any other name goes to the font system unchanged.
//
// A report font is sized in pixels of one twip each (20 pixels to the point), so the same font
// measures and draws in twips on the PDF writer (1440 dpi), on a printer and on the preview,
// where the painter's scale takes twips to device pixels. Hinting is off so that widths do not
// depend on the device.
#pragma once

#include "report/DisplayList.h"

#include <QFont>
#include <QString>

namespace report {

QString resolveFontFamily(const QString& name);

QFont twipFont(const ReportFont& wanted);

} // namespace report
