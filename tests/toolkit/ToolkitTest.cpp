/*
 * Helpers behind the toolkit fixtures: reading one field down a recordset, opening a named
 * workspace, and giving each database test a fresh TEST.MDB.
 */
#include "ToolkitTest.h"

using namespace filedb;

namespace toolkittest {

QStringList column(Recordset rs, const QString& field) {
    QStringList values;
    // An empty recordset returns an empty list before moveFirst is ever called on it.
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
    // The file is created and closed first, so that the workspace can then open it by name.
    DbEngine::createDatabase(QStringLiteral("TEST.MDB")).close();
    ws = newWorkspace();
    db = ws.openDatabase(QStringLiteral("TEST.MDB"));
}

DatabaseTest::~DatabaseTest() {
    ws.close();
}

} // namespace toolkittest
