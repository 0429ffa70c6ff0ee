// The printed list of access items shared by a template's items and a user's rights: code,
// description and Allowed columns under two heading lines.
#pragma once

#include "rights/AccessItemLookup.h"

#include "framework/ListReport.h"

namespace rights {

// `lookup` must stay open while the report is laid out.
framework::ListReportLayout itemsReportLayout(const QString& title,
                                              const framework::ReportHeadingLine& first,
                                              const framework::ReportHeadingLine& second,
                                              AccessItemLookup& lookup);

} // namespace rights
