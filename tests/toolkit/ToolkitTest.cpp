#include "ToolkitTest.h"

using namespace filedb;

namespace toolkittest {

platform::BoxRequest ScriptedBoxes::last() const {
    if (shown().isEmpty()) {
        ADD_FAILURE() << "no message box was shown";
        return {};
    }
    return shown().back();
}

void createTable(Database db, const QString& name, const std::vector<FieldSpec>& fields,
                 const std::vector<IndexSpec>& indexes) {
    TableDef table = db.createTableDef(name);
    for (const FieldSpec& wanted : fields)
        table.fields().append(table.createField(wanted.name, wanted.type, wanted.size));
    for (const IndexSpec& wanted : indexes) {
        IndexDef index = table.createIndex(wanted.name);
        for (const QString& field : wanted.fields)
            index.appendField(field);
        index.setPrimary(wanted.primary);
        index.setUnique(wanted.unique);
        table.indexes().append(index);
    }
    db.tableDefs().append(table);
}

void addRows(Recordset rs, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        rs.addNew();
        for (const auto& [field, value] : row)
            rs.fields(field).setValue(value);
        rs.update();
    }
}

QString show(const Value& value) {
    return value.isNull() ? QStringLiteral("<Null>") : value.toString();
}

QStringList column(Recordset rs, const QString& field) {
    QStringList values;
    if (rs.recordCount() == 0)
        return values;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        values << show(rs.collect(field));
    return values;
}

Workspace newWorkspace(const QString& name) {
    return DbEngine::createWorkspace(name, QStringLiteral("admin"), QString(), dbUseJet);
}

DatabaseTest::DatabaseTest() {
    DbEngine::createDatabase(QStringLiteral("TEST.MDB")).close();
    ws = newWorkspace();
    db = ws.openDatabase(QStringLiteral("TEST.MDB"));
}

DatabaseTest::~DatabaseTest() {
    ws.close();
}

} // namespace toolkittest
