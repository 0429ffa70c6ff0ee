/*
 * Test-side readers that turn a filedb database into plain values. readTable copies each record
 * into a map of field name to value. longValues pulls one integer column out of those maps.
 * dumpDatabase writes one line per table, field, index and row, so two files can be compared as
 * text.
 */
#include "DatabaseReading.h"

namespace sampletest {

std::vector<Record> readTable(filedb::Database& db, const QString& table, const QString& index) {
    std::vector<Record> records;
    filedb::Recordset rs = db.openRecordset(table);
    if (!index.isEmpty())
        rs.setIndex(index);
    // moveFirst is skipped for an empty recordset, and the loop then relies on eof already
    // reporting true.
    if (rs.recordCount() > 0)
        rs.moveFirst();
    for (; !rs.eof(); rs.moveNext()) {
        Record record;
        for (int i = 0; i < rs.fieldCount(); ++i)
            record[rs.fields(i).name()] = rs.fields(i).value();
        records.push_back(record);
    }
    rs.close();
    return records;
}

std::vector<long> longValues(filedb::Database& db, const QString& table, const QString& field) {
    std::vector<long> values;
    for (const Record& r : readTable(db, table)) {
        // std::map::at throws std::out_of_range for an absent field, so a misspelt name fails
        // loudly instead of reading as Null.
        const filedb::Value& v = r.at(field);
        if (!v.isNull())
            values.push_back(v.toLong());
    }
    return values;
}

QStringList dumpDatabase(filedb::Database& db) {
    QStringList lines;
    const filedb::TableDefs tables = db.tableDefs();
    for (int t = 0; t < tables.count(); ++t) {
        const filedb::TableDef table = tables[t];
        lines << QStringLiteral("table %1").arg(table.name());
        const filedb::FieldDefs fields = table.fields();
        for (int f = 0; f < fields.count(); ++f) {
            const filedb::FieldDef field = fields[f];
            // The type is printed as its enum's integer, so any change of type, size, position or
            // flag changes the line.
            lines << QStringLiteral("  field %1 type %2 size %3 pos %4 zerolength %5 required %6")
                         .arg(field.name())
                         .arg(static_cast<int>(field.type()))
                         .arg(field.size())
                         .arg(field.ordinalPosition())
                         .arg(field.allowZeroLength())
                         .arg(field.required());
        }
        const filedb::IndexDefs indexes = table.indexes();
        for (int i = 0; i < indexes.count(); ++i) {
            const filedb::IndexDef index = indexes[i];
            // Keys are joined with commas in index order, so the same keys in another order give a
            // different line.
            lines << QStringLiteral("  index %1 keys %2 primary %3 unique %4 ignorenulls %5")
                         .arg(index.name(), index.fieldNames().join(u','))
                         .arg(index.primary())
                         .arg(index.unique())
                         .arg(index.ignoreNulls());
        }
        // Rows come in stored order; within a row, fields follow std::map key order, sorted by
        // name and not by ordinal position.
        for (const Record& r : readTable(db, table.name())) {
            QStringList values;
            for (const auto& [name, value] : r)
                values << name + u'=' + value.debugText();
            lines << QStringLiteral("  row ") + values.join(u'|');
        }
    }
    return lines;
}

} // namespace sampletest
