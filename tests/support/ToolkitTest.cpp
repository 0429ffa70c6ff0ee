/*
 * Creates TEST.MDB and closes it, then reopens it through a new workspace. The relative path lands
 * in the base fixture's temporary folder.
 */
#include "ToolkitTest.h"

using namespace filedb;

namespace toolkittest {

DatabaseTest::DatabaseTest() {
    DbEngine::createDatabase(QStringLiteral("TEST.MDB")).close();
    ws = newWorkspace();
    db = ws.openDatabase(QStringLiteral("TEST.MDB"));
}

DatabaseTest::~DatabaseTest() {
    ws.close();
}

} // namespace toolkittest
