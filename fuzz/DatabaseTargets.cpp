// Fuzz targets over whole database files: damaged bytes, sound files with damaged catalogue
// rows, and writes through the layer after that damage. Every table the catalogue lists is read
// in each of its index orders.
#include "ByteReader.h"
#include "CaughtErrors.h"
#include "FuzzTargets.h"

#include "filedb/FileDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

using namespace filedb;

namespace fuzz {

namespace {

// One temporary folder for the whole process, created on first call; its files are reused run
// after run.
const QTemporaryDir& workFolder() {
    static const QTemporaryDir dir;
    return dir;
}

QString workFile() {
    return workFolder().filePath(QStringLiteral("FUZZ.MDB"));
}

// If the file cannot be opened, nothing is written and the walk meets whatever file is already
// there.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Runs `step`; the layer's refusals are answers, noted for the replay.
template <typename Step> void noting(Step&& step) {
    // Only DbError is caught; any other exception leaves the fuzz body.
    try {
        step();
    } catch (const DbError& e) {
        noteCaught(e);
    }
}

// Reads up to 20 records in the current order, every field as a value and a text.
void readRecords(Recordset& rs) {
    // An empty table is left before any move.
    if (rs.recordCount() == 0)
        return;
    int n = 0;
    for (rs.moveFirst(); !rs.eof() && n < 20; rs.moveNext(), ++n) {
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const Value v = rs.fields(i).value();
            // Each field is converted in its own noting, so one unreadable value does not stop the
            // rest of the row.
            noting([&] {
                if (!v.isNull())
                    (void)v.toString();
            });
        }
    }
    // Ends with a move to the last record and one back, so backward movement is exercised too.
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
    // For each index, reads in that order, then seeks ">=" using the first record's values for the
    // index's fields, so the keys have the index's own types.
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

// Opens the file through the layer for `use`, as a window would.
template <typename Use> void withDatabase(const QString& path, Use&& use) {
    // Open, use and close all sit inside noting. An open the layer refuses ends as a noted error,
    // and a throw from use skips ws.close().
    noting([&] {
        Workspace ws = DbEngine::createWorkspace(QStringLiteral("wksFUZZ"), QStringLiteral("admin"),
                                                 QString());
        Database db = ws.openDatabase(path);
        use(db);
        ws.close();
    });
}

void walkDatabase(const QString& path) {
    withDatabase(path, [](Database& db) {
        // Each table is walked in its own noting, so one damaged table does not keep the others
        // from being read.
        for (const QString& name : db.tableDefs().names())
            noting([&] { walkTable(db, name); });
    });
}

// A sound database with two tables, their fields of several types and indexes, and rows.
QByteArray soundDatabase() {
    const QString path = workFolder().filePath(QStringLiteral("TEMPLATE.MDB"));
    // Removed first so createDatabase starts from no file.
    QFile::remove(path);
    {
        // Scoped so the records and database are closed before the file's bytes are read.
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
        // Three PEOPLE rows, N0 to N2 aged 30 to 32, with NOTE left null; SITES stays empty.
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
    // The open is unchecked; on failure readAll returns no bytes.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

struct CatalogueColumn {
    const char* table;
    const char* column;
};

// The 19 catalogue columns an edit can address, chosen by byte % 19.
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
    // One byte mod 5 picks the kind; byte 7 gives 2, a double from raw bits, so NaN and infinities
    // occur. Kind 4 binds null.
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
        // SQLITE_TRANSIENT, since text is destroyed when this case ends.
        sqlite3_bind_text(statement, parameter, text.constData(), text.size(), SQLITE_TRANSIENT);
        break;
    }
    default:
        sqlite3_bind_null(statement, parameter);
        break;
    }
}

// ?1 is bound only when a reader is given; ?2 is always the row offset. A statement that fails to
// prepare, say against a dropped table, is skipped, and the step result is ignored.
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
void damageCatalogue(const QString& path, ByteReader& r, int maxEdits) {
    sqlite3* db = nullptr;
    // Opened without CREATE so a missing file stays missing. The handle is closed even on failure,
    // since sqlite3_open_v2 can return one.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    // Each edit reads an operation byte mod 4, a column byte and a row byte mod 16; an update then
    // reads its value. Edits stop at the end of input or at maxEdits.
    for (int edits = 0; !r.atEnd() && edits < maxEdits; ++edits) {
        const int op = r.byte() % 4;
        const CatalogueColumn& c = kColumns[r.byte() % std::size(kColumns)];
        const int row = r.byte() % 16;
        // Picks the row-th row the table scan returns; row 3 targets the fourth. With fewer rows
        // the subquery yields null and no row matches.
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
            // Copies a row onto itself; a copy that breaks a uniqueness rule is dropped by OR
            // IGNORE.
            runStatement(db,
                         QByteArray("INSERT OR IGNORE INTO ") + c.table + " SELECT * FROM " +
                             c.table + " WHERE rowid = " + rowOf,
                         nullptr, row);
            break;
        default:
            // The row byte, 0 to 15, mod 10 picks the statement, so the first six are chosen twice
            // as often as the last four.
            sqlite3_exec(db, kPlainSql[row % std::size(kPlainSql)], nullptr, nullptr, nullptr);
            break;
        }
    }
    sqlite3_close(db);
}

const DataType kTypes[] = {DataType::Boolean, DataType::Byte,       DataType::Integer,
                           DataType::Long,    DataType::Currency,   DataType::Single,
                           DataType::Double,  DataType::Date,       DataType::Text,
                           DataType::Memo,    DataType::LongBinary, DataType::Guid};

// A value of the kind a window or a tool would assign, chosen by the bytes.
Value assignedValue(ByteReader& r) {
    // One byte mod 7 picks the kind; a date comes from a raw double, so it may be far out of range
    // or NaN.
    switch (r.byte() % 7) {
    case 0:
        return Value::null();
    case 1:
        return Value(static_cast<int>(r.int16()));
    case 2:
        // The 64-bit number is narrowed to int by the cast.
        return Value(static_cast<int>(r.int64()));
    case 3:
        return Value(r.real());
    case 4:
        return Value::date(r.real());
    case 5:
        // The next byte's low bit gives the boolean.
        return Value(r.byte() % 2 == 1);
    default:
        return Value(r.text());
    }
}

QString nameFrom(ByteReader& r, const QStringList& names) {
    // An empty list yields "NONE", so the operation still runs against a name the list lacks.
    return names.isEmpty() ? QStringLiteral("NONE") : names[r.byte() % names.size()];
}

QStringList fieldNames(const TableDef& table) {
    QStringList names;
    for (int i = 0; i < table.fields().count(); ++i)
        names << table.fields()[i].name();
    return names;
}

// Moves up to a few records on, so that edits and deletes meet other records than the first.
void moveSome(Recordset& rs, ByteReader& r) {
    rs.moveFirst();
    // Zero to three moves that stop at eof; with few records the edit or delete that follows may
    // meet eof.
    for (int n = r.byte() % 4; n > 0 && !rs.eof(); --n)
        rs.moveNext();
}

void setSomeFields(Recordset& rs, ByteReader& r) {
    // Up to three assignments. max(1, ...) keeps the modulo from dividing by zero when the
    // recordset has no fields.
    for (int n = r.byte() % 4; n > 0; --n)
        rs.fields(r.byte() % std::max(1, rs.fieldCount())).setValue(assignedValue(r));
}

// One change a user's action or a definition update makes.
void writeOnce(Database& db, ByteReader& r) {
    // Op byte mod 9, then a table name. 0 to 2 change data, 3 to 6 change fields or indexes, 7
    // adds a table and 8 drops the chosen one.
    const int op = r.byte() % 9;
    const QString table = nameFrom(r, db.tableDefs().names());
    switch (op) {
    case 0:
    case 1: {
        Recordset rs = db.openRecordset(table);
        if (op == 0) {
            rs.addNew();
        } else {
            moveSome(rs, r);
            rs.edit();
        }
        setSomeFields(rs, r);
        rs.update();
        break;
    }
    case 2: {
        Recordset rs = db.openRecordset(table);
        moveSome(rs, r);
        rs.deleteRecord();
        break;
    }
    case 3: {
        TableDef def = db.tableDef(table);
        const DataType type = kTypes[r.byte() % std::size(kTypes)];
        // Names F0 to F3 only, so later additions can clash with earlier ones; text fields get
        // sizes 1 to 40.
        def.fields().append(def.createField(QStringLiteral("F%1").arg(r.byte() % 4), type,
                                            type == DataType::Text ? 1 + r.byte() % 40 : 0));
        break;
    }
    case 4: {
        TableDef def = db.tableDef(table);
        def.fields().remove(nameFrom(r, fieldNames(def)));
        break;
    }
    case 5: {
        TableDef def = db.tableDef(table);
        IndexDef index = def.createIndex(QStringLiteral("I%1").arg(r.byte() % 4));
        const QStringList fields = fieldNames(def);
        // One or two fields, possibly the same field twice.
        for (int n = 1 + r.byte() % 2; n > 0; --n)
            index.appendField(nameFrom(r, fields));
        // The low three bits of one byte set primary, unique and ignore-nulls; byte 5 gives
        // primary and ignore-nulls.
        const int flags = r.byte();
        index.setPrimary(flags & 1);
        index.setUnique(flags & 2);
        index.setIgnoreNulls(flags & 4);
        def.indexes().append(index);
        break;
    }
    case 6: {
        TableDef def = db.tableDef(table);
        QStringList indexes;
        for (int i = 0; i < def.indexes().count(); ++i)
            indexes << def.indexes()[i].name();
        def.indexes().remove(nameFrom(r, indexes));
        break;
    }
    case 7: {
        // Names T0 to T3 only, so a repeated add can clash with an existing table.
        TableDef def = db.createTableDef(QStringLiteral("T%1").arg(r.byte() % 4));
        def.fields().append(def.createField(QStringLiteral("K"), DataType::Long));
        def.fields().append(def.createField(QStringLiteral("S"), DataType::Text, 10));
        db.tableDefs().append(def);
        break;
    }
    default:
        db.tableDefs().remove(table);
        break;
    }
}

void writeThroughLayer(const QString& path, ByteReader& r) {
    withDatabase(path, [&](Database& db) {
        // Up to 24 writes, each in its own noting, so a refused write does not end the sequence.
        for (int writes = 0; !r.atEnd() && writes < 24; ++writes)
            noting([&] { writeOnce(db, r); });
    });
}

// The sound file written afresh for one run.
void startFromSound() {
    // The sound bytes are built once, on the first run. The journal is removed so a leftover from
    // an earlier run is not rolled back onto the fresh file.
    static const QByteArray sound = soundDatabase();
    QFile::remove(workFile() + QStringLiteral("-journal"));
    writeFile(workFile(), sound);
}

} // namespace

void databaseFile(const std::uint8_t* data, std::size_t size) {
    startCaughtErrors();
    QFile::remove(workFile() + QStringLiteral("-journal"));
    // The whole input becomes the file's bytes, read as a database.
    writeFile(workFile(),
              QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    walkDatabase(workFile());
}

void catalogueRows(const std::uint8_t* data, std::size_t size) {
    startCaughtErrors();
    startFromSound();
    ByteReader r(data, size);
    // Starts from the sound file and applies up to 16 catalogue edits before walking it.
    damageCatalogue(workFile(), r, 16);
    walkDatabase(workFile());
}

void databaseWrites(const std::uint8_t* data, std::size_t size) {
    startCaughtErrors();
    startFromSound();
    ByteReader r(data, size);
    // The first byte allows only 0 to 3 edits, leaving most of the input for the layer's writes.
    // The final walk reads what those writes left.
    damageCatalogue(workFile(), r, r.byte() % 4);
    writeThroughLayer(workFile(), r);
    walkDatabase(workFile());
}

} // namespace fuzz
