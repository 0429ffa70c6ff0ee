/*
 * Looks up parts of a schema description by name and turns a whole description into engine table
 * definitions. The three lookups compare names ignoring letter case and return a pointer to the
 * first match inside the owning vector, or nullptr when none matches. Such a pointer stays valid
 * only while that vector is unchanged. createTables builds each table's fields and indexes on a
 * TableDef before appending it to the database.
 */
#include "SchemaSpec.h"

#include "filedb/FileDb.h"

namespace sample {

const FieldSpec* TableSpec::field(const QString& fieldName) const {
    for (const FieldSpec& f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

const IndexSpec* TableSpec::index(const QString& indexName) const {
    for (const IndexSpec& i : indexes) {
        if (i.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &i;
    }
    return nullptr;
}

const TableSpec* DatabaseSpec::table(const QString& tableName) const {
    for (const TableSpec& t : tables) {
        if (t.name.compare(tableName, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

void createTables(const filedb::Database& db, const DatabaseSpec& layout) {
    for (const TableSpec& table : layout.tables) {
        filedb::TableDef def = db.createTableDef(table.name);
        for (int i = 0; i < static_cast<int>(table.fields.size()); ++i) {
            const FieldSpec& f = table.fields[i];
            filedb::FieldDef field = def.createField(f.name, f.type, f.size);
            // The first field gets position 0.
            field.setOrdinalPosition(i);
            if (filedb::isTextual(f.type))
                field.setAllowZeroLength(true);
            def.fields().append(field);
        }
        for (const IndexSpec& i : table.indexes) {
            filedb::IndexDef index = def.createIndex(i.name);
            for (const QString& key : i.keys)
                index.appendField(key);
            index.setPrimary(i.primary);
            index.setUnique(i.unique);
            index.setIgnoreNulls(i.ignoreNulls);
            def.indexes().append(index);
        }
        // The table is appended only after all its fields and indexes are set on the definition.
        db.tableDefs().append(def);
    }
}

} // namespace sample
