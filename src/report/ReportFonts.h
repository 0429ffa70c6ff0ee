// Fonts of the report layer.
//
// Reports and windows name their fonts as the platform they were laid out on did: "MS Sans
// Serif", Arial, Tahoma, Times New Roman, Courier New. Each name maps here, and only here, to an
// installed family of the same or nearly the same widths (Liberation Sans, Serif and Mono), so
// that a text measures what its layout was made for whatever the font configuration would
// substitute (DejaVu Sans, its usual pick for "MS Sans Serif" and Tahoma, is about a tenth wider
// and cuts captions). Any other name is asked for unchanged. The windows' fonts
// (framework::formFont) resolve through the same mapping.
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
