/*
 * Builds the benchmark's two table files once per row count and hands out their paths from a
 * cache. build shuffles the numbers 0 to rows-1. It writes the same codes and names, in that one
 * order, to a data-layer file and to a direct SQLite file, both in a shared temporary folder.
 * listTables is the entry point: a repeated call with the same count returns the same ListTables
 * without building again.
 */
#include "ListTables.h"

#include "DirectList.h"

#include "filedb/FileDb.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>

namespace benchaccess {

namespace {

// Zero-pads to seven digits, so n = 42 gives "M0000042" and text order matches number order below
// 10,000,000.
QString codeOf(long n) {
    return QStringLiteral("M%1").arg(n, 7, 10, QLatin1Char('0'));
}
QString nameOf(long n) {
    return QStringLiteral("Module number %1").arg(n);
}

// The folder is made on the first call and kept, with its files, for the rest of the program; if
// it cannot be created, this throws.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    return dir;
}

// One transaction defines MODULES and its index and inserts every row of `order`; the definition
// is appended to tableDefs before a recordset is opened on the table.
void buildLayerFile(const QString& path, const std::vector<long>& order) {
    filedb::DbEngine::createDatabase(path).close();
    auto ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksBENCH"), QStringLiteral("admin"),
                                                QString());
    filedb::Database db = ws.openDatabase(path);
    ws.beginTrans();
    filedb::TableDef def = db.createTableDef(QStringLiteral("MODULES"));
    def.fields().append(def.createField(QStringLiteral("MODULEID"), filedb::DataType::Text, 10));
    def.fields().append(def.createField(QStringLiteral("MODULENAME"), filedb::DataType::Text, 50));
    filedb::IndexDef index = def.createIndex(QStringLiteral("MODULES"));
    index.appendField(QStringLiteral("MODULEID"));
    def.indexes().append(index);
    db.tableDefs().append(def);
    filedb::Recordset rs = db.openRecordset(QStringLiteral("MODULES"));
    for (long n : order) {
        rs.addNew();
        rs.setCollect(QStringLiteral("MODULEID"), codeOf(n));
        rs.setCollect(QStringLiteral("MODULENAME"), nameOf(n));
        rs.update();
    }
    rs.close();
    ws.commitTrans();
    ws.close();
}

void buildDirectFile(const QString& path, const std::vector<long>& order) {
    Connection db = openConnection(path, true);
    execute(db.get(), "BEGIN");
    execute(db.get(), "CREATE TABLE modules (rk INTEGER PRIMARY KEY AUTOINCREMENT, "
                      "code TEXT, name TEXT)");
    // Matches the (code COLLATE NOCASE, rk) order of DirectList's queries. rk is handed out in
    // insertion order, so it follows the shuffle, not the codes.
    execute(db.get(), "CREATE INDEX modules_code ON modules (code COLLATE NOCASE, rk)");
    Statement insert = prepare(db.get(), "INSERT INTO modules (code, name) VALUES (?1, ?2)");
    for (long n : order) {
        bindText(insert.get(), 1, codeOf(n));
        bindText(insert.get(), 2, nameOf(n));
        step(db.get(), insert.get());
        sqlite3_reset(insert.get());
    }
    insert.reset();
    execute(db.get(), "COMMIT");
}

std::unique_ptr<ListTables> build(long rows) {
    auto t = std::make_unique<ListTables>();
    t->rows = rows;
    // The row count in the file names keeps files of different sizes apart in the shared folder.
    t->layerPath = folder().filePath(QStringLiteral("layer-%1.MDB").arg(rows));
    t->directPath = folder().filePath(QStringLiteral("direct-%1.db").arg(rows));
    std::vector<long> order(rows);
    std::iota(order.begin(), order.end(), 0L);
    // The fixed seed gives the same shuffle on every run, and the one order vector feeds both
    // files.
    std::shuffle(order.begin(), order.end(), std::mt19937(20241214));
    std::fprintf(stderr, "Building the %ld-row tables in %s ...\n", rows,
                 qPrintable(folder().path()));
    buildLayerFile(t->layerPath, order);
    buildDirectFile(t->directPath, order);
    return t;
}

} // namespace

const ListTables& listTables(long rows) {
    // The map owns each ListTables, so the references returned stay valid for the rest of the
    // program.
    static std::map<long, std::unique_ptr<ListTables>> built;
    auto it = built.find(rows);
    if (it == built.end())
        it = built.emplace(rows, build(rows)).first;
    return *it->second;
}

} // namespace benchaccess
