// Writes recorded report pages to a PDF file.
//
// The writer runs at 1440 dpi, so one device unit is one twip and the pages come out exactly as
// recorded, each with its own paper size and orientation.
#pragma once

#include "report/DisplayList.h"

#include <QString>
#include <vector>

namespace report {

// Answers false when there is no page or the file cannot be written.
bool writePdf(const std::vector<ReportPage>& pages, const QString& path);

} // namespace report
