// Opening the search window, and the fixed search requests over the network database.
//
// zqSearch fills a search window from its arguments, shows it modally and answers the bookmark
// text of the chosen record, or " " when nothing was chosen (the window cancelled or closed, an
// empty key range, a window that failed to load). A failure of the opening itself is reported
// ("Error Opening Window zqSearch") and answers " ".
//
// The requests over the network database open the file that zqNetPath finds for the folder,
// the same file that their callers opened, so that an answer always names a record of the
// caller's table. When zqNetPath finds no file (it has said so in its box) they answer " "
// without opening the window.
#pragma once

#include "filedb/Value.h"

#include <QString>
#include <cstdint>

namespace framework {

// Column lists hold one item per column separated by "|" (at most six). Keys not given are
// Empty values with empty field names.
QString zqSearch(const QString& folder, const QString& database, const QString& table,
                 const QString& indexList, const QString& caption, const QString& searchTitle,
                 const QString& fieldList, const QString& typeList, const QString& sizeList,
                 const QString& headerList, const QString& widthList, const QString& alignList,
                 std::int16_t firstSearchColumn, const filedb::Value& key1 = filedb::Value(),
                 const QString& keyField1 = QString(), const filedb::Value& key2 = filedb::Value(),
                 const QString& keyField2 = QString(), const filedb::Value& key3 = filedb::Value(),
                 const QString& keyField3 = QString(), const filedb::Value& key4 = filedb::Value(),
                 const QString& keyField4 = QString(), const QString& instruction = QString());

// The access items of one module, in description order; the title names the module.
QString zqSearchModuleUAI(const QString& folder, const QString& moduleId,
                          const QString& moduleText);

// Every access item, in code order (or by description).
QString zqSearchUAI(const QString& folder);

// The user-rights templates, by description (or by code).
QString zqSearchURT(const QString& folder);

} // namespace framework
