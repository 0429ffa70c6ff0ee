/*
 * Builds and fills tables through the data layer. createTable attaches every field and index to
 * one definition before appending it. addRow sets each named value between addNew and update. walk
 * reads one field across every record as text.
 */
#include "TableBuilder.h"

using namespace filedb;

namespace testsupport {

void createTable(Database db, const QString& name, const std::vector<FieldDesc>& fields,
                 const std::vector<IndexDesc>& indexes) {
    TableDef table = db.createTableDef(name);
    for (const FieldDesc& field : fields)
        table.fields().append(table.createField(field.name, field.type, field.size));
    for (const IndexDesc& desc : indexes) {
        IndexDef index = table.createIndex(desc.name);
        for (const QString& field : desc.fields)
            index.appendField(field);
        index.setPrimary(desc.primary);
        index.setUnique(desc.unique);
        table.indexes().append(index);
    }
    // Appended only after all fields and indexes are attached, so the database receives the
    // complete definition in one step.
    db.tableDefs().append(table);
}

void addRow(Recordset rs, const Row& row) {
    rs.addNew();
    for (const auto& [field, value] : row)
        rs.fields(field).setValue(value);
    rs.update();
}

void addRows(Recordset rs, const std::vector<Row>& rows) {
    for (const Row& row : rows)
        addRow(rs, row);
}

// Null shows as "<Null>", so it cannot be mistaken for an empty string.
QString show(const Value& value) { return value.isNull() ? QStringLiteral("<Null>") : value.toString(); }

QStringList walk(Recordset rs, const QString& field) {
    QStringList values;
    // An empty recordset returns at once, before moveFirst is called.
    if (rs.recordCount() == 0)
        return values;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        values << show(rs.collect(field));
    return values;
}

Workspace newWorkspace(const QString& name) {
    // The workspace uses the user "admin" and an empty password.
    return DbEngine::createWorkspace(name, QStringLiteral("admin"), QString(), dbUseJet);
}

} // namespace testsupport
