// zqPrintOpenWindow: one call asks for a generic report (frmzqPrint) of one table.
#pragma once

#include "filedb/Value.h"

#include <QString>
#include <optional>

class QWidget;

namespace framework {

class frmzqPrint;

// Creates a new frmzqPrint, sets its inputs, gives it `caption` (which loads it: the report is
// finished before the window shows) and shows it without blocking, as a child window in the
// work area that holds `opener` (a window of its own when there is none). Column lists are
// "|"-separated, at most 13 items. A missing quiet flag is False; a missing key value is the
// Integer 0. A failure shows "Error Opening Window zqPrint" unless quiet. Answers the window, or
// null after a failure.
frmzqPrint*
zqPrintOpenWindow(QWidget* opener, const QString& strPathText, const QString& strDBNAME,
                  const QString& strTable, const QString& strIndex, const QString& caption,
                  const QString& strReportTitle, const QString& strModule,
                  const QString& strColFName, const QString& strColFType,
                  const QString& strColFSize, const QString& strColHText,
                  const QString& strColWidth, const QString& strColAlign, const QString& strCONAME,
                  const QString& strJOBTEXT, std::optional<bool> quiet = std::nullopt,
                  const filedb::Value& varIndexKey1 = {}, const QString& strIndexField1 = {},
                  const filedb::Value& varIndexKey2 = {}, const QString& strIndexField2 = {},
                  const filedb::Value& varIndexKey3 = {}, const QString& strIndexField3 = {});

} // namespace framework
