/*
 * Turns schema descriptions into definition-file rows. Each database gets one DATABASES row, and
 * each of its tables gets one NEWDEF row per field and one NEWINDEXES row per index. The rows are
 * collected in memory and then added through addRows, one table at a time.
 */
#include "ReferenceDefinition.h"

#include "Rows.h"
#include "Schemas.h"

#include "filedb/FileDb.h"

namespace sample {

namespace {

// What an absent key position holds in IKEY01 to IKEY10.
const QString kNoKey = QString(20, u' ');

} // namespace

void writeReferenceDefinition(filedb::Database& definitionFile, const QString& dbName,
                              const DatabaseSpec& schema) {
    const QString db = dbName.trimmed().toUpper();
    std::vector<Row> fieldRows;
    std::vector<Row> indexRows;
    for (const TableSpec& table : schema.tables) {
        // OPOS is the field's zero-based place in its table's field list, so the first field gets
        // 0.
        for (int i = 0; i < static_cast<int>(table.fields.size()); ++i) {
            const FieldSpec& f = table.fields[i];
            fieldRows.push_back({{"DBNAME", db},
                                 {"TNAME", table.name.trimmed().toUpper()},
                                 {"FNAME", f.name.toUpper()},
                                 {"FSIZE", filedb::reportedSize(f.type, f.size)},
                                 {"FTYPE", static_cast<int>(f.type)},
                                 {"OPOS", i}});
        }
        // Unlike NEWDEF, table names here are trimmed but keep their case. Key columns past the
        // index's last key get kNoKey: an index on EQUIPNAME, EQUIPNO fills IKEY01 and IKEY02,
        // with KEYSTRING EQUIPNAMEEQUIPNO.
        for (const IndexSpec& index : table.indexes) {
            Row row{{"DBNAME", db},
                    {"TNAME", table.name.trimmed()},
                    {"IName", index.name.trimmed()},
                    {"KEYSTRING", index.keys.join(QString())}};
            for (int k = 1; k <= kIndexKeyColumns; ++k) {
                const QString key = k <= index.keys.size() ? index.keys[k - 1] : kNoKey;
                row.push_back({indexKeyColumn(k), key});
            }
            indexRows.push_back(row);
        }
    }
    addRows(definitionFile, QStringLiteral("NEWDEF"), fieldRows);
    addRows(definitionFile, QStringLiteral("NEWINDEXES"), indexRows);
}

void writeDefinedDatabases(filedb::Database& definitionFile,
                           const std::vector<DefinedDatabase>& databases) {
    std::vector<Row> rows;
    for (const DefinedDatabase& d : databases) {
        rows.push_back({{"DBNAME", d.dbName},
                        {"ALTDBNAME", ""},
                        {"DBDESC", d.description},
                        {"FILLLOC", d.fillLocation},
                        {"PATHCODE", d.pathCode},
                        {"Modules", d.modules},
                        {"Optional", d.optional}});
    }
    addRows(definitionFile, QStringLiteral("DATABASES"), rows);
    // A database without a schema gets only its DATABASES row. All DATABASES rows are added before
    // any reference rows.
    for (const DefinedDatabase& d : databases) {
        if (d.schema)
            writeReferenceDefinition(definitionFile, d.dbName, *d.schema);
    }
}

} // namespace sample
