/*
 * Each row is started with addNew, given only its named fields and stored by update before the
 * next row begins.
 */
#include "Rows.h"

#include "filedb/FileDb.h"

namespace sample {

void addRows(filedb::Database& db, const QString& table, const std::vector<Row>& rows) {
    filedb::Recordset rs = db.openRecordset(table);
    for (const Row& row : rows) {
        rs.addNew();
        for (const auto& [field, value] : row)
            rs.setCollect(field, value);
        rs.update();
    }
    rs.close();
}

} // namespace sample
