// Small tables for tests: described as field and index lists, created through the data layer's
// own definition objects, filled with rows given as name/value pairs.
#pragma once

#include "Printers.h"
#include "filedb/FileDb.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace testsupport {

struct FieldDesc {
    QString name;
    filedb::DataType type;
    int size = 0;
};

struct IndexDesc {
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
};

using Row = std::vector<std::pair<QString, filedb::Value>>;

// Creates a table with its fields and indexes in one Append.
void createTable(filedb::Database db, const QString& name, const std::vector<FieldDesc>& fields,
                 const std::vector<IndexDesc>& indexes = {});

// AddNew, one value per pair, Update.
void addRow(filedb::Recordset rs, const Row& row);
void addRows(filedb::Recordset rs, const std::vector<Row>& rows);

// A value as CStr gives it, "<Null>" for Null.
QString show(const filedb::Value& value);

// The values of one field from the first record to EOF in the recordset's current order.
QStringList walk(filedb::Recordset rs, const QString& field);

// A new workspace with the arguments stored callers pass.
filedb::Workspace newWorkspace(const QString& name = QStringLiteral("wksTEST"));

} // namespace testsupport
