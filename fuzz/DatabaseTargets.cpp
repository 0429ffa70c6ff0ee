// Fuzz targets over whole database files: damaged bytes, and sound files with damaged catalogue
// rows. Every table the catalogue lists is read in each of its index orders.
#include "ByteReader.h"
#include "FuzzTargets.h"

#include "filedb/FileDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

using namespace filedb;

namespace fuzz {

namespace {

const QTemporaryDir& workFolder() {
    static const QTemporaryDir dir;
    return dir;
}

QString workFile() {
    return workFolder().filePath(QStringLiteral("FUZZ.MDB"));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Reads up to 20 records in the current order, every field as a value and a text.
void readRecords(Recordset& rs) {
    if (rs.recordCount() == 0)
        return;
    int n = 0;
    for (rs.moveFirst(); !rs.eof() && n < 20; rs.moveNext(), ++n) {
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const Value v = rs.fields(i).value();
            try {
                if (!v.isNull())
                    (void)v.toString();
            } catch (const DbError&) {
            }
        }
    }
    rs.moveLast();
    rs.movePrevious();
}

void walkTable(Database& db, const QString& name) {
    const TableDef table = db.tableDef(name);
    for (int i = 0; i < table.fields().count(); ++i) {
        const FieldDef f = table.fields()[i];
        (void)f.name();
        (void)f.size();
        (void)f.ordinalPosition();
    }
    Recordset rs = db.openRecordset(name);
    readRecords(rs);
    for (int i = 0; i < table.indexes().count(); ++i) {
        const IndexDef index = table.indexes()[i];
        rs.setIndex(index.name());
        readRecords(rs);
        std::vector<Value> keys;
        rs.moveFirst();
        if (!rs.eof()) {
            for (const QString& field : index.fieldNames())
                keys.push_back(rs.collect(field));
            rs.seek(QStringLiteral(">="), keys);
        }
    }
    rs.close();
}

void walkDatabase(const QString& path) {
    try {
        Workspace ws = DbEngine::createWorkspace(QStringLiteral("wksFUZZ"), QStringLiteral("admin"),
                                                 QString());
        Database db = ws.openDatabase(path);
        for (const QString& name : db.tableDefs().names()) {
            try {
                walkTable(db, name);
            } catch (const DbError&) {
            }
        }
        ws.close();
    } catch (const DbError&) {
    }
}

// A sound database with two tables, their fields of several types and indexes, and rows.
QByteArray soundDatabase() {
    const QString path = workFolder().filePath(QStringLiteral("TEMPLATE.MDB"));
    QFile::remove(path);
    {
        Database db = DbEngine::createDatabase(path);
        TableDef people = db.createTableDef(QStringLiteral("PEOPLE"));
        people.fields().append(people.createField(QStringLiteral("NAME"), DataType::Text, 20));
        people.fields().append(people.createField(QStringLiteral("AGE"), DataType::Long));
        people.fields().append(people.createField(QStringLiteral("BORN"), DataType::Date));
        people.fields().append(people.createField(QStringLiteral("NOTE"), DataType::Memo));
        IndexDef key = people.createIndex(QStringLiteral("PrimaryKey"));
        key.appendField(QStringLiteral("NAME"));
        key.setPrimary(true);
        people.indexes().append(key);
        IndexDef age = people.createIndex(QStringLiteral("AGE"));
        age.appendField(QStringLiteral("AGE"));
        age.appendField(QStringLiteral("BORN"));
        people.indexes().append(age);
        db.tableDefs().append(people);
        TableDef sites = db.createTableDef(QStringLiteral("SITES"));
        sites.fields().append(sites.createField(QStringLiteral("CODE"), DataType::Integer));
        sites.fields().append(sites.createField(QStringLiteral("RATE"), DataType::Double));
        IndexDef code = sites.createIndex(QStringLiteral("CODE"));
        code.appendField(QStringLiteral("CODE"));
        code.setUnique(true);
        sites.indexes().append(code);
        db.tableDefs().append(sites);
        Recordset rs = db.openRecordset(QStringLiteral("PEOPLE"));
        for (int i = 0; i < 3; ++i) {
            rs.addNew();
            rs.setCollect(QStringLiteral("NAME"), QStringLiteral("N%1").arg(i));
            rs.setCollect(QStringLiteral("AGE"), 30 + i);
            rs.setCollect(QStringLiteral("BORN"), Value::date(QDate(1990 + i, 1, 1)));
            rs.update();
        }
        rs.close();
        db.close();
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

struct CatalogueColumn {
    const char* table;
    const char* column;
};

const CatalogueColumn kColumns[] = {
    {"MSysQvTables", "id"},
    {"MSysQvTables", "name"},
    {"MSysQvFields", "table_id"},
    {"MSysQvFields", "name"},
    {"MSysQvFields", "type"},
    {"MSysQvFields", "size"},
    {"MSysQvFields", "ordinal"},
    {"MSysQvFields", "allow_zero_length"},
    {"MSysQvFields", "required"},
    {"MSysQvFields", "seq"},
    {"MSysQvIndexes", "id"},
    {"MSysQvIndexes", "table_id"},
    {"MSysQvIndexes", "name"},
    {"MSysQvIndexes", "is_primary"},
    {"MSysQvIndexes", "is_unique"},
    {"MSysQvIndexes", "ignore_nulls"},
    {"MSysQvIndexFields", "index_id"},
    {"MSysQvIndexFields", "position"},
    {"MSysQvIndexFields", "field_name"},
};

// What other SQLite tools do to a table beside the catalogue.
const char* const kPlainSql[] = {
    "ALTER TABLE PEOPLE ADD COLUMN EXTRA TEXT",
    "ALTER TABLE SITES ADD COLUMN EXTRA INTEGER",
    "CREATE INDEX Extra ON PEOPLE(AGE)",
    "CREATE UNIQUE INDEX Extra2 ON SITES(RATE)",
    "CREATE TABLE OTHER(X INTEGER)",
    "DROP INDEX MSysQvIdx1",
    "ALTER TABLE PEOPLE DROP COLUMN NOTE",
    "UPDATE PEOPLE SET BORN = 1e300",
    "UPDATE SITES SET RATE = 9e999",
    "INSERT INTO PEOPLE(NAME, AGE) VALUES(NULL, 'x')",
};

void bindValue(sqlite3_stmt* statement, int parameter, ByteReader& r) {
    switch (r.byte() % 5) {
    case 0:
        sqlite3_bind_int64(statement, parameter, r.int16());
        break;
    case 1:
        sqlite3_bind_int64(statement, parameter, r.int64());
        break;
    case 2:
        sqlite3_bind_double(statement, parameter, r.real());
        break;
    case 3: {
        const QByteArray text = r.text().toUtf8();
        sqlite3_bind_text(statement, parameter, text.constData(), text.size(), SQLITE_TRANSIENT);
        break;
    }
    default:
        sqlite3_bind_null(statement, parameter);
        break;
    }
}

void runStatement(sqlite3* db, const QByteArray& sql, ByteReader* value, int row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return;
    if (value)
        bindValue(statement, 1, *value);
    sqlite3_bind_int(statement, 2, row);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

// Each edit: an operation byte, a catalogue column or statement, a row, and for an update the
// value. Failing edits (a constraint, say) are skipped as another tool would fail them.
void damageCatalogue(const QString& path, ByteReader& r) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    for (int edits = 0; !r.atEnd() && edits < 16; ++edits) {
        const int op = r.byte() % 4;
        const CatalogueColumn& c = kColumns[r.byte() % std::size(kColumns)];
        const int row = r.byte() % 16;
        const QByteArray rowOf =
            QByteArray("(SELECT rowid FROM ") + c.table + " LIMIT 1 OFFSET ?2)";
        switch (op) {
        case 0:
            runStatement(db,
                         QByteArray("UPDATE ") + c.table + " SET " + c.column +
                             " = ?1 WHERE rowid = " + rowOf,
                         &r, row);
            break;
        case 1:
            runStatement(db, QByteArray("DELETE FROM ") + c.table + " WHERE rowid = " + rowOf,
                         nullptr, row);
            break;
        case 2:
            runStatement(db,
                         QByteArray("INSERT OR IGNORE INTO ") + c.table + " SELECT * FROM " +
                             c.table + " WHERE rowid = " + rowOf,
                         nullptr, row);
            break;
        default:
            sqlite3_exec(db, kPlainSql[row % std::size(kPlainSql)], nullptr, nullptr, nullptr);
            break;
        }
    }
    sqlite3_close(db);
}

} // namespace

void databaseFile(const std::uint8_t* data, std::size_t size) {
    QFile::remove(workFile() + QStringLiteral("-journal"));
    writeFile(workFile(),
              QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    walkDatabase(workFile());
}

void catalogueRows(const std::uint8_t* data, std::size_t size) {
    static const QByteArray sound = soundDatabase();
    QFile::remove(workFile() + QStringLiteral("-journal"));
    writeFile(workFile(), sound);
    ByteReader r(data, size);
    damageCatalogue(workFile(), r);
    walkDatabase(workFile());
}

} // namespace fuzz
