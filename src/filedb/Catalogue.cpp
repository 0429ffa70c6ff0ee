/*
 * Keeps a table catalogue inside an SQLite file. Five hidden MSysQv tables record each table, its
 * fields with type, size, ordinal and flags, its indexes and their key fields, and the highest row
 * key that dropped tables handed out. Every schema change opens a Savepoint, then does the SQLite
 * DDL together with the matching catalogue rows, and releases it only after every step has run.
 * verify checks a file's mark and the catalogue's shape at open. readTable and loadTable build a
 * TableInfo from the rows, treating any malformed stored number as damage.
 */
#include "Catalogue.h"

#include "DbError.h"
#include "Sqlite.h"
#include "StoredValue.h"

#include <algorithm>

namespace filedb::detail {

// The exact match is tried first, then a case-insensitive one, and -1 is returned when neither
// finds the name. Two fields that differ only in case cannot both be catalogued, because
// MSysQvFields keys on a NOCASE name.
int TableInfo::fieldIndex(const QString& name) const {
    // Callers nearly always spell a field as it was made: that comparison is the cheap one, and
    // windows and reports look fields up by name at every record.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == name)
            return static_cast<int>(i);
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Indexes are matched case-insensitively only, and -1 is returned when none has the name.
int TableInfo::indexIndex(const QString& name) const {
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (indexes[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The hidden row-key column's name, quoted for use in SQL text.
QString rowKeySql() {
    return quoteIdentifier(QLatin1String(kRowKeyColumn));
}

namespace catalogue {

// Integers of every width, Boolean and Currency are declared INTEGER. Single, Double and Date are
// declared REAL. Text and Memo are declared as case-insensitive TEXT, and binary and Guid as BLOB.
// A value outside the enum also gets BLOB.
QString declaredType(DataType type) {
    switch (type) {
    case DataType::Boolean:
    case DataType::Byte:
    case DataType::Integer:
    case DataType::Long:
    case DataType::Currency:
        return QStringLiteral("INTEGER");
    case DataType::Single:
    case DataType::Double:
    case DataType::Date:
        return QStringLiteral("REAL");
    case DataType::Text:
    case DataType::Memo:
        return QStringLiteral("TEXT COLLATE NOCASE");
    case DataType::LongBinary:
    case DataType::Guid:
        return QStringLiteral("BLOB");
    }
    return QStringLiteral("BLOB");
}

namespace {

// Names that the file format or SQLite keep for themselves, or that no table, field or index
// may carry.
void checkName(const QString& name, const QString& what) {
    // The following are refused: a blank or whitespace-only name, more than 64 characters, a
    // leading space, the MSysQv and sqlite_ prefixes in any case, and the row-key column's name.
    // Any control character, '.', '!', backtick or square bracket is refused as well; for example,
    // "Order.Lines" fails on the dot.
    const bool bad = name.trimmed().isEmpty() || name.size() > 64 || name.startsWith(u' ') ||
                     name.startsWith(QStringLiteral("MSysQv"), Qt::CaseInsensitive) ||
                     name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive) ||
                     name.compare(QLatin1String(kRowKeyColumn), Qt::CaseInsensitive) == 0 ||
                     std::any_of(name.begin(), name.end(), [](QChar c) {
                         return c.unicode() < 32 || c == u'.' || c == u'!' || c == u'`' ||
                                c == u'[' || c == u']';
                     });
    if (bad)
        throw DbError(ErrorCode::InvalidName,
                      QStringLiteral("'%1' is not a valid %2 name.").arg(name, what));
}

// A field as it will be stored: known type, a Text size in range, fixed sizes for the rest.
FieldInfo normalised(FieldInfo field) {
    checkName(field.name, QStringLiteral("field"));
    // The type is checked by converting its code back, so an enum value cast from an arbitrary
    // number is refused.
    if (!dataTypeFromCode(static_cast<int>(field.type)))
        throw DbError(ErrorCode::InvalidArgument,
                      QStringLiteral("Invalid field data type for field '%1'.").arg(field.name));
    if (field.type == DataType::Text) {
        // A Text size of 0 or less becomes 50, and a size above kMaxTextSize is refused. Every
        // other type takes the fixed size that reportedSize gives it, whatever size the caller
        // asked for.
        if (field.size <= 0)
            field.size = 50;
        if (field.size > kMaxTextSize)
            throw DbError(ErrorCode::InvalidArgument,
                          QStringLiteral("Invalid field size %1 for Text field '%2'.")
                              .arg(field.size)
                              .arg(field.name));
    } else {
        field.size = reportedSize(field.type, 0);
    }
    return field;
}

// The row's key is table_id plus a NOCASE name, so a second row for the same name in any case
// fails in SQLite.
void insertFieldRow(Connection& c, std::int64_t tableId, const FieldInfo& f) {
    auto q = c.use(QStringLiteral("INSERT INTO MSysQvFields(table_id, name, type, size, ordinal, "
                                  "allow_zero_length, required, seq) "
                                  "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
    q.bindInt64(1, tableId);
    q.bindText(2, f.name);
    q.bindInt64(3, static_cast<int>(f.type));
    q.bindInt64(4, f.size);
    q.bindInt64(5, f.ordinal);
    q.bindInt64(6, f.allowZeroLength ? 1 : 0);
    q.bindInt64(7, f.required ? 1 : 0);
    q.bindInt64(8, f.seq);
    q.run();
}

// The position of a field of the table; ItemNotFound when it has none of that name.
int requireField(const TableInfo& table, const QString& fieldName) {
    const int at = table.fieldIndex(fieldName);
    if (at < 0)
        throw DbError(ErrorCode::ItemNotFound,
                      QStringLiteral("Item not found in this collection: field '%1' of table '%2'.")
                          .arg(fieldName, table.name));
    return at;
}

// `sqlTable`, when given, is the SQLite table the index is built on, under another name than the
// catalogue's table for now (a rebuilt table before it takes the old one's name).
void createIndexIn(Connection& c, const TableInfo& table, IndexInfo index,
                   const QString& sqlTable = {}) {
    // The catalogue rows always go under table.id. Only the SQL index and the Null check use `on`.
    const QString& on = sqlTable.isEmpty() ? table.name : sqlTable;
    checkName(index.name, QStringLiteral("index"));
    // The checks run before anything is written: a name already used by an index, no key fields, a
    // second primary key, and a key field that the table lacks.
    if (table.indexIndex(index.name) >= 0)
        throw DbError(
            ErrorCode::IndexExists,
            QStringLiteral("Index '%1' already exists on table '%2'.").arg(index.name, table.name));
    if (index.fields.isEmpty())
        throw DbError(ErrorCode::NoFields,
                      QStringLiteral("Index '%1' has no fields.").arg(index.name));
    if (index.primary) {
        for (const IndexInfo& other : table.indexes) {
            if (other.primary)
                throw DbError(
                    ErrorCode::PrimaryKeyExists,
                    QStringLiteral("Table '%1' already has a primary key.").arg(table.name));
        }
    }
    QStringList columns;
    for (const QString& field : index.fields) {
        const int at = table.fieldIndex(field);
        if (at < 0)
            throw DbError(
                ErrorCode::ItemNotFound,
                QStringLiteral("Index '%1' names field '%2', which table '%3' does not have.")
                    .arg(index.name, field, table.name));
        // The field's stored spelling is used, so a key given as "age" indexes the column named
        // AGE.
        columns << quoteIdentifier(table.fields[at].name);
    }
    if (index.primary) {
        // SQLite's own index would take the Null keys; the primary key must not.
        auto q = c.use(QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1 WHERE %2 IS NULL)")
                           .arg(quoteIdentifier(on), columns.join(QStringLiteral(" IS NULL OR "))));
        if (q.step() && q.int64(0) != 0)
            throw DbError(
                ErrorCode::NullInPrimaryKey,
                QStringLiteral(
                    "Index or primary key cannot contain a Null value (index '%1' of table '%2').")
                    .arg(index.name, table.name));
    }
    {
        auto q = c.use(QStringLiteral(
            "INSERT INTO MSysQvIndexes(table_id, name, is_primary, is_unique, ignore_nulls) "
            "VALUES(?1, ?2, ?3, ?4, ?5)"));
        q.bindInt64(1, table.id);
        q.bindText(2, index.name);
        q.bindInt64(3, index.primary ? 1 : 0);
        // A primary index is stored as unique, whatever the caller's unique flag says.
        q.bindInt64(4, index.unique || index.primary ? 1 : 0);
        q.bindInt64(5, index.ignoreNulls ? 1 : 0);
        q.run();
    }
    // The new catalogue row's id links the key-field rows below to this index.
    index.id = c.lastInsertRowId();
    for (int i = 0; i < index.fields.size(); ++i) {
        auto q = c.use(QStringLiteral(
            "INSERT INTO MSysQvIndexFields(index_id, position, field_name) VALUES(?1, ?2, ?3)"));
        q.bindInt64(1, index.id);
        q.bindInt64(2, i);
        // Key fields are stored in order at positions 0, 1, 2 and so on, each under the field's
        // own spelling, which is the shape readTable demands back.
        q.bindText(3, table.fields[table.fieldIndex(index.fields[i])].name);
        q.run();
    }
    const bool unique = index.unique || index.primary;
    // The SQLite index is created last, under sqlName rather than the catalogue name. A unique
    // index fails here when the rows already hold duplicate keys, and that error leaves the
    // savepoint unreleased.
    c.exec(QStringLiteral("CREATE %1INDEX %2 ON %3(%4)")
               .arg(unique ? QStringLiteral("UNIQUE ") : QString(),
                    quoteIdentifier(index.sqlName()), quoteIdentifier(on),
                    columns.join(QStringLiteral(", "))));
}

} // namespace

// Marks a new file with the application id and creates the five hidden tables inside one
// savepoint. Their AUTOINCREMENT columns make SQLite keep sqlite_sequence, which createTable and
// replaceField write to. Every name column is NOCASE, so lookups by name ignore case.
void initialise(Connection& c) {
    Savepoint sp(c);
    c.exec(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
    c.exec(QStringLiteral(
        "CREATE TABLE MSysQvTables(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "name TEXT NOT NULL UNIQUE COLLATE NOCASE);"
        "CREATE TABLE MSysQvFields(table_id INTEGER NOT NULL, name TEXT NOT NULL COLLATE NOCASE, "
        "type INTEGER NOT NULL, size INTEGER NOT NULL, ordinal INTEGER NOT NULL, "
        "allow_zero_length INTEGER NOT NULL, required INTEGER NOT NULL, seq INTEGER NOT NULL, "
        "PRIMARY KEY(table_id, name));"
        "CREATE TABLE MSysQvIndexes(id INTEGER PRIMARY KEY AUTOINCREMENT, table_id INTEGER NOT "
        "NULL, "
        "name TEXT NOT NULL COLLATE NOCASE, is_primary INTEGER NOT NULL, is_unique INTEGER NOT "
        "NULL, "
        "ignore_nulls INTEGER NOT NULL, UNIQUE(table_id, name));"
        "CREATE TABLE MSysQvIndexFields(index_id INTEGER NOT NULL, position INTEGER NOT NULL, "
        "field_name TEXT NOT NULL COLLATE NOCASE, PRIMARY KEY(index_id, position));"
        "CREATE TABLE MSysQvKeyFloor(name TEXT PRIMARY KEY COLLATE NOCASE, seq INTEGER NOT "
        "NULL);"));
    sp.release();
}

namespace {

// The columns the layer reads and writes in each hidden table.
constexpr const char* kCatalogueShapes[] = {
    "SELECT id, name FROM MSysQvTables",
    "SELECT table_id, name, type, size, ordinal, allow_zero_length, required, seq FROM "
    "MSysQvFields",
    "SELECT id, table_id, name, is_primary, is_unique, ignore_nulls FROM MSysQvIndexes",
    "SELECT index_id, position, field_name FROM MSysQvIndexFields",
    "SELECT name, seq FROM MSysQvKeyFloor",
};

// The count is 5 only when all five tables are present under exactly these names.
bool hasCatalogueTables(Connection& c) {
    auto q = c.use(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                       "('MSysQvTables', 'MSysQvFields', 'MSysQvIndexes', 'MSysQvIndexFields', "
                       "'MSysQvKeyFloor')"));
    return q.step() && q.int64(0) == 5;
}

// A hidden table without a column the layer uses cannot be read as a catalogue. Preparing each
// query answers that without reading a row; failures other than a missing name are the file's.
bool hasCatalogueColumns(Connection& c) {
    // Any statement that fails to prepare with SQLITE_ERROR is taken as a missing table or column,
    // and the function answers false. Any other failure code is thrown as the file's error.
    for (const char* sql : kCatalogueShapes) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(c.handle(), sql, -1, &raw, nullptr);
        // The statement is held only so that it is finalised; it is never stepped.
        const StatementPtr statement(raw);
        if (rc == SQLITE_ERROR)
            return false;
        if (rc != SQLITE_OK)
            throwSqlite(c.handle(), rc, {}, true);
    }
    return true;
}

} // namespace

// Accepts a file whose application id is this program's or 0, and whose catalogue tables and
// columns are all present. Anything else is UnrecognizedFormat. An id of 0 returns Missing,
// marking a catalogue that restoreMark can mark.
Mark verify(Connection& c) {
    const ReadTogether read(c);
    std::int64_t applicationId = 0;
    {
        auto q = c.use(QStringLiteral("PRAGMA application_id"));
        if (q.step())
            applicationId = q.int64(0);
    }
    if ((applicationId != kApplicationId && applicationId != 0) || !hasCatalogueTables(c) ||
        !hasCatalogueColumns(c))
        throw DbError(ErrorCode::UnrecognizedFormat,
                      QStringLiteral(
                          "Unrecognized database format '%1': the file is not a Quorvane database.")
                          .arg(c.path()));
    // Read every catalogue row once, so that a damaged catalogue shows at open, not mid-work.
    auto q = c.use(QStringLiteral(
        "SELECT (SELECT count(*) FROM MSysQvTables) + (SELECT count(*) FROM MSysQvFields) + "
        "(SELECT count(*) FROM MSysQvIndexes) + (SELECT count(*) FROM MSysQvIndexFields)"));
    // Only the step matters here; the sum it computes is discarded.
    q.step();
    return applicationId == kApplicationId ? Mark::Present : Mark::Missing;
}

// Does nothing on a read-only file. Otherwise it writes the mark and swallows any failure, which
// is why it can be noexcept.
void restoreMark(Connection& c) noexcept {
    if (sqlite3_db_readonly(c.handle(), "main") != 0)
        return;
    try {
        c.exec(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
    } catch (...) {
        // A file another program holds stays unmarked and opens all the same: its catalogue
        // recognised it, and a later open marks it.
    }
}

// Names come in creation order, because the ids only grow.
QStringList tableNames(Connection& c) {
    QStringList names;
    auto q = c.use(QStringLiteral("SELECT name FROM MSysQvTables ORDER BY id"));
    while (q.step())
        names << q.text(0);
    return names;
}

// The name column is NOCASE, so "orders" finds "Orders".
bool hasTable(Connection& c, const QString& name) {
    auto q = c.use(QStringLiteral("SELECT 1 FROM MSysQvTables WHERE name = ?1"));
    q.bindText(1, name);
    return q.step();
}

namespace {

[[noreturn]] void badRow(const Connection& c, const QString& table, const QString& what) {
    throw DbError(ErrorCode::Corrupt,
                  QStringLiteral("The definition of table '%1' in file '%2' is damaged: %3.")
                      .arg(table, c.path(), what));
}

// A number a catalogue row keeps. Another SQLite tool can store anything in those INTEGER
// columns (a text that the column's affinity could not make a number, a fraction, a blob, a Null
// where the table was made again without NOT NULL): that is damage, named as it is stored, never
// read as 0. `what` says whose number it is ("field 'AGE' has the type"), `kind` what it must be.
std::int64_t storedNumber(const Connection& c, const QString& table, const StatementUse& q,
                          int column, const QString& what,
                          const QString& kind = QStringLiteral("a whole number")) {
    // storedWholeNumber gives a value only for a stored whole number. Anything else reaches badRow
    // with the stored value written into the message after `what`.
    const StoredDatum datum = q.datum(column);
    if (const auto n = storedWholeNumber(datum))
        return *n;
    badRow(c, table,
           QStringLiteral("%1 %2, which is not %3").arg(what, storedDatumText(datum), kind));
}

// Ordinal positions are Integers; sizes fit the largest Text size or a fixed size.
int smallNumber(const Connection& c, const QString& table, const QString& field, const char* what,
                std::int64_t n) {
    // Sizes and ordinals must fit the 16-bit signed range from -32768 to 32767; a stored 40000,
    // for example, is reported as damage.
    if (n < -32768 || n > 32767)
        badRow(c, table,
               QStringLiteral("field '%1' has the %2 %3").arg(field, QLatin1String(what)).arg(n));
    return static_cast<int>(n);
}

} // namespace

// Returns nullopt when no table of that name is catalogued. Otherwise it returns readTable's
// result after checkAgainstFile has checked it against the file.
std::optional<TableInfo> loadTable(Connection& c, const QString& name) {
    std::optional<TableInfo> table = readTable(c, name);
    if (table)
        checkAgainstFile(c, *table);
    return table;
}

// Builds a TableInfo purely from the catalogue rows. Fields are ordered by ordinal, with ties
// broken by seq, and indexes are ordered by id, which is creation order. Each index's key fields
// are read in a second pass, once the index rows are complete.
std::optional<TableInfo> readTable(Connection& c, const QString& name) {
    TableInfo table;
    {
        auto q = c.use(QStringLiteral("SELECT id, name FROM MSysQvTables WHERE name = ?1"));
        q.bindText(1, name);
        if (!q.step())
            return std::nullopt;
        table.id = q.int64(0);
        table.name = q.text(1);
    }
    {
        auto q = c.use(QStringLiteral(
            "SELECT name, type, size, ordinal, allow_zero_length, required, seq FROM MSysQvFields "
            "WHERE table_id = ?1 ORDER BY ordinal, seq"));
        q.bindInt64(1, table.id);
        while (q.step()) {
            FieldInfo f;
            f.name = q.text(0);
            const QString field = QStringLiteral("field '%1' has the ").arg(f.name);
            const auto number = [&](int column, const char* what) {
                // number() reads a column and prefixes any damage message with the field's name,
                // as in "field 'AGE' has the size".
                return storedNumber(c, table.name, q, column, field + QLatin1String(what));
            };
            const std::int64_t code = storedNumber(
                c, table.name, q, 1, field + QLatin1String("type"), QStringLiteral("a type code"));
            // Codes outside 0 to 255 are refused before the cast to int, so a huge stored number
            // cannot wrap into a valid code.
            const auto type =
                code >= 0 && code <= 255 ? dataTypeFromCode(static_cast<int>(code)) : std::nullopt;
            if (!type)
                badRow(
                    c, table.name,
                    QStringLiteral("field '%1' has an unknown type code %2").arg(f.name).arg(code));
            f.type = *type;
            f.size = smallNumber(c, table.name, f.name, "size", number(2, "size"));
            f.ordinal = smallNumber(c, table.name, f.name, "ordinal position",
                                    number(3, "ordinal position"));
            // Flags read true for any non-zero number, not only for 1.
            f.allowZeroLength = number(4, "allow-zero-length flag") != 0;
            f.required = number(5, "required flag") != 0;
            f.seq = number(6, "sequence number");
            table.fields.push_back(f);
        }
    }
    {
        auto q = c.use(QStringLiteral(
            "SELECT id, name, is_primary, is_unique, ignore_nulls FROM MSysQvIndexes "
            "WHERE table_id = ?1 ORDER BY id"));
        q.bindInt64(1, table.id);
        while (q.step()) {
            IndexInfo ix;
            ix.id = q.int64(0);
            ix.name = q.text(1);
            const auto flag = [&](int column, const char* what) {
                return storedNumber(c, table.name, q, column,
                                    QStringLiteral("index '%1' has the %2")
                                        .arg(ix.name, QLatin1String(what))) != 0;
            };
            ix.primary = flag(2, "primary flag");
            ix.unique = flag(3, "unique flag");
            ix.ignoreNulls = flag(4, "ignore-nulls flag");
            table.indexes.push_back(ix);
        }
    }
    for (IndexInfo& ix : table.indexes) {
        auto q = c.use(QStringLiteral("SELECT position, field_name FROM MSysQvIndexFields WHERE "
                                      "index_id = ?1 ORDER BY position"));
        q.bindInt64(1, ix.id);
        while (q.step()) {
            // Key positions count 0, 1, 2... with no gap and no repeat.
            const std::int64_t position = storedNumber(
                c, table.name, q, 0,
                QStringLiteral("index '%1' has a key field at the position").arg(ix.name));
            // Rows arrive ordered by position, so the n-th row must say n. Positions 0 and 2 fail
            // at the second row, which claims 2 where 1 belongs, and a repeated position fails the
            // same way.
            if (position != ix.fields.size())
                badRow(c, table.name,
                       QStringLiteral("index '%1' has a key field at position %2 where %3 belongs")
                           .arg(ix.name)
                           .arg(position)
                           .arg(ix.fields.size()));
            ix.fields << q.text(1);
        }
    }
    return table;
}

// When no catalogue row exists, refuseForeignTable is called with the name before TableNotFound is
// thrown.
TableInfo requireTable(Connection& c, const QString& name) {
    auto table = loadTable(c, name);
    if (!table) {
        refuseForeignTable(c, name);
        throw DbError(
            ErrorCode::TableNotFound,
            QStringLiteral("The database engine could not find the table '%1'.").arg(name));
    }
    return *table;
}

void createTable(Connection& c, const TableInfo& wanted) {
    // The name and field-count checks run before the savepoint opens; the existence checks run
    // inside it.
    checkName(wanted.name, QStringLiteral("table"));
    if (wanted.fields.empty())
        throw DbError(ErrorCode::NoFields,
                      QStringLiteral("Table '%1' has no fields.").arg(wanted.name));
    Savepoint sp(c);
    if (hasTable(c, wanted.name))
        throw DbError(ErrorCode::TableExists,
                      QStringLiteral("Table '%1' already exists.").arg(wanted.name));
    refuseForeignTable(c, wanted.name);

    TableInfo table;
    table.name = wanted.name;
    // Every table gets the hidden row-key column first, as an AUTOINCREMENT integer key, so SQLite
    // tracks its highest key in sqlite_sequence.
    QStringList columns{rowKeySql() + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (size_t i = 0; i < wanted.fields.size(); ++i) {
        // Each field is normalised and gets its position in `wanted` as its seq (0, 1, 2 and so
        // on), while the ordinal it came with is kept. A duplicate in any case is caught against
        // the fields already taken.
        FieldInfo f = normalised(wanted.fields[i]);
        if (table.fieldIndex(f.name) >= 0)
            throw DbError(
                ErrorCode::DuplicateName,
                QStringLiteral("Field '%1' appears twice in table '%2'.").arg(f.name, wanted.name));
        f.seq = static_cast<std::int64_t>(i);
        columns << quoteIdentifier(f.name) + u' ' + declaredType(f.type);
        table.fields.push_back(f);
    }
    c.exec(QStringLiteral("CREATE TABLE %1(%2)")
               .arg(quoteIdentifier(wanted.name), columns.join(QStringLiteral(", "))));
    {
        auto q = c.use(QStringLiteral("INSERT INTO MSysQvTables(name) VALUES(?1)"));
        q.bindText(1, wanted.name);
        q.run();
    }
    // This catalogue id is what insertFieldRow and createIndexIn file the table's rows under.
    table.id = c.lastInsertRowId();
    {
        // New row keys start above every key the file has handed out, so that no bookmark of a
        // dropped table can name a record of this one.
        auto q = c.use(QStringLiteral(
            "INSERT INTO sqlite_sequence(name, seq) SELECT ?1, max(coalesce((SELECT max(seq) FROM "
            "sqlite_sequence), 0), coalesce((SELECT max(seq) FROM MSysQvKeyFloor), 0))"));
        // If sqlite_sequence holds at most 120 and a dropped table left a floor of 300, the row
        // written here is 300. The table's first record then gets key 301.
        q.bindText(1, wanted.name);
        q.run();
    }
    for (const FieldInfo& f : table.fields)
        insertFieldRow(c, table.id, f);
    // Indexes are made only after the fields are catalogued, because createIndexIn looks the key
    // fields up in `table`. table.indexes grows as each index is made, so a second primary key or
    // a repeated name among the wanted indexes is refused.
    for (const IndexInfo& ix : wanted.indexes) {
        createIndexIn(c, table, ix);
        table.indexes.push_back(ix);
    }
    sp.release();
}

// Before the drop, the table's last handed-out key is saved in MSysQvKeyFloor, keeping the larger
// of it and any floor already stored under that name. The saved key outlives the table's own
// sqlite_sequence row.
void dropTable(Connection& c, const QString& name) {
    c.lookBetweenStatements();
    Savepoint sp(c);
    const TableInfo table = requireTable(c, name);
    {
        auto q =
            c.use(QStringLiteral("INSERT INTO MSysQvKeyFloor(name, seq) SELECT name, seq FROM "
                                 "sqlite_sequence WHERE name = ?1 "
                                 "ON CONFLICT(name) DO UPDATE SET seq = max(seq, excluded.seq)"));
        q.bindText(1, table.name);
        q.run();
    }
    c.exec(QStringLiteral("DROP TABLE %1").arg(quoteIdentifier(table.name)));
    // Catalogue rows are deleted children first. Key fields go through their index ids while those
    // rows still exist for the subquery, then the indexes, the fields and finally the table row.
    for (const char* sql : {"DELETE FROM MSysQvIndexFields WHERE index_id IN (SELECT id FROM "
                            "MSysQvIndexes WHERE table_id = ?1)",
                            "DELETE FROM MSysQvIndexes WHERE table_id = ?1",
                            "DELETE FROM MSysQvFields WHERE table_id = ?1",
                            "DELETE FROM MSysQvTables WHERE id = ?1"}) {
        auto q = c.use(QString::fromLatin1(sql));
        q.bindInt64(1, table.id);
        q.run();
    }
    sp.release();
}

void renameTable(Connection& c, const QString& name, const QString& newName) {
    checkName(newName, QStringLiteral("table"));
    Savepoint sp(c);
    const TableInfo table = requireTable(c, name);
    // A rename that changes only case, such as Orders to ORDERS, skips the existence check, which
    // would otherwise find the table itself.
    const bool caseOnly = table.name.compare(newName, Qt::CaseInsensitive) == 0;
    if (!caseOnly && hasTable(c, newName))
        throw DbError(ErrorCode::TableExists,
                      QStringLiteral("Table '%1' already exists.").arg(newName));
    if (caseOnly) {
        // SQLite refuses a rename onto a name that differs only in case; go through a spare name.
        const QString spare = QStringLiteral("MSysQvRename%1").arg(table.id);
        c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                   .arg(quoteIdentifier(table.name), quoteIdentifier(spare)));
        c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                   .arg(quoteIdentifier(spare), quoteIdentifier(newName)));
    } else {
        c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                   .arg(quoteIdentifier(table.name), quoteIdentifier(newName)));
    }
    // The catalogue row keeps its id, so the table's fields and indexes follow it without change.
    auto q = c.use(QStringLiteral("UPDATE MSysQvTables SET name = ?1 WHERE id = ?2"));
    q.bindText(1, newName);
    q.bindInt64(2, table.id);
    q.run();
    sp.release();
}

void addField(Connection& c, const QString& tableName, FieldInfo field) {
    Savepoint sp(c);
    const TableInfo table = requireTable(c, tableName);
    field = normalised(field);
    if (table.fieldIndex(field.name) >= 0)
        throw DbError(
            ErrorCode::DuplicateName,
            QStringLiteral("Field '%1' already exists in table '%2'.").arg(field.name, table.name));
    // The new field's seq is one past the largest in use. When the caller gave a negative ordinal,
    // the field is also placed one past the largest ordinal, so existing ordinals 0, 1 and 5 give
    // it 6.
    std::int64_t seq = 0;
    int lastOrdinal = -1;
    for (const FieldInfo& f : table.fields) {
        seq = std::max(seq, f.seq + 1);
        lastOrdinal = std::max(lastOrdinal, f.ordinal);
    }
    field.seq = seq;
    if (field.ordinal < 0)
        field.ordinal = lastOrdinal + 1;
    // SQLite appends the column, and rows already in the table read Null in it.
    c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
               .arg(quoteIdentifier(table.name), quoteIdentifier(field.name),
                    declaredType(field.type)));
    insertFieldRow(c, table.id, field);
    sp.release();
}

void dropField(Connection& c, const QString& tableName, const QString& fieldName) {
    c.lookBetweenStatements();
    Savepoint sp(c);
    const TableInfo table = requireTable(c, tableName);
    const int at = requireField(table, fieldName);
    // A field used as a key of any index cannot be dropped until that index is dropped. The match
    // ignores case.
    for (const IndexInfo& ix : table.indexes) {
        for (const QString& key : ix.fields) {
            if (key.compare(fieldName, Qt::CaseInsensitive) == 0)
                throw DbError(ErrorCode::FieldInIndex,
                              QStringLiteral("Cannot delete field '%1': it is part of index '%2'.")
                                  .arg(fieldName, ix.name));
        }
    }
    // The column is dropped under its stored spelling, which is also used for the catalogue row
    // below.
    c.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
               .arg(quoteIdentifier(table.name), quoteIdentifier(table.fields[at].name)));
    auto q = c.use(QStringLiteral("DELETE FROM MSysQvFields WHERE table_id = ?1 AND name = ?2"));
    q.bindInt64(1, table.id);
    q.bindText(2, table.fields[at].name);
    q.run();
    sp.release();
}

// Changes a field by rebuilding its table. A new table under a spare name gets every other column
// plus the replacement, filled by one INSERT ... SELECT with valueSql computing the new value. The
// indexes are then rebuilt on it, the old table is dropped, and the new table is renamed into its
// place. A DuplicateKey error from an index puts that index's name in failedIndex before the error
// goes on.
void replaceField(Connection& c, const QString& tableName, const QString& fieldName,
                  FieldInfo replacement, const QString& valueSql,
                  const std::function<void(StatementUse&)>& bind,
                  const std::function<void()>& afterFill, QString& failedIndex) {
    Savepoint sp(c);
    const TableInfo old = requireTable(c, tableName);
    const int at = requireField(old, fieldName);
    replacement = normalised(replacement);
    const QString oldColumn = old.fields[at].name;
    // rebuilt starts without the old field and without indexes. Indexes are added back one by one
    // as each is made.
    TableInfo rebuilt = old;
    rebuilt.fields.erase(rebuilt.fields.begin() + at);
    rebuilt.indexes.clear();
    // The replacement may keep the old field's name, but it may not take another field's.
    if (rebuilt.fieldIndex(replacement.name) >= 0)
        throw DbError(ErrorCode::DuplicateName,
                      QStringLiteral("Field '%1' already exists in table '%2'.")
                          .arg(replacement.name, old.name));
    // Placed last, as a field dropped and appended again is.
    std::int64_t seq = 0;
    int lastOrdinal = -1;
    QStringList columns{rowKeySql()};
    QStringList declared{rowKeySql() + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const FieldInfo& f : rebuilt.fields) {
        seq = std::max(seq, f.seq + 1);
        lastOrdinal = std::max(lastOrdinal, f.ordinal);
        columns << quoteIdentifier(f.name);
        declared << quoteIdentifier(f.name) + u' ' + declaredType(f.type);
    }
    // seq also counts the old field, so the replacement's seq is above every one the table used:
    // with seqs 0, 1 and 2 and field 1 replaced, it gets 3.
    for (const FieldInfo& f : old.fields)
        seq = std::max(seq, f.seq + 1);
    replacement.seq = seq;
    // The ordinal given in the replacement is overridden.
    replacement.ordinal = lastOrdinal + 1;
    rebuilt.fields.push_back(replacement);
    declared << quoteIdentifier(replacement.name) + u' ' + declaredType(replacement.type);

    // The one pass over the rows: the new table filled in row-key order, keys kept.
    const QString spare = QStringLiteral("MSysQvRebuild%1").arg(old.id);
    // The spare table's name is MSysQvRebuild followed by the catalogue id, such as
    // MSysQvRebuild7. User names cannot carry that prefix.
    c.exec(QStringLiteral("CREATE TABLE %1(%2)")
               .arg(quoteIdentifier(spare), declared.join(QStringLiteral(", "))));
    {
        // Every %1 in valueSql becomes the old column, so "upper(%1)" reads the old column in
        // upper case. The row-key column is copied, so each record keeps its key, and bind
        // supplies any parameters that valueSql uses.
        auto q = c.use(
            QStringLiteral("INSERT INTO %1(%2, %3) SELECT %2, %4 FROM %5 ORDER BY %6")
                .arg(quoteIdentifier(spare), columns.join(QStringLiteral(", ")),
                     quoteIdentifier(replacement.name),
                     QString(valueSql).replace(QStringLiteral("%1"), quoteIdentifier(oldColumn)),
                     quoteIdentifier(old.name), rowKeySql()));
        bind(q);
        q.run();
    }
    // afterFill runs once the rows are in, before any index is built.
    afterFill();

    // The indexes, built over the filled table in their order, under their names and flags,
    // before anything of the old table is freed: a stop or a failure here undoes only what was
    // added.
    for (const char* sql : {"DELETE FROM MSysQvIndexFields WHERE index_id IN (SELECT id FROM "
                            "MSysQvIndexes WHERE table_id = ?1)",
                            "DELETE FROM MSysQvIndexes WHERE table_id = ?1"}) {
        // The old index rows are removed first because each index is catalogued again under the
        // same table id and name, which UNIQUE(table_id, name) would otherwise refuse.
        auto q = c.use(QString::fromLatin1(sql));
        q.bindInt64(1, old.id);
        q.run();
    }
    // Each index is copied with the old field's name swapped for the replacement's among its keys,
    // so an index on Price keeps working when Price is replaced by Cost.
    for (IndexInfo ix : old.indexes) {
        for (QString& key : ix.fields) {
            if (key.compare(oldColumn, Qt::CaseInsensitive) == 0)
                key = replacement.name;
        }
        c.lookBetweenStatements();
        try {
            createIndexIn(c, rebuilt, ix, spare);
        } catch (const DbError& e) {
            // Only DuplicateKey names the index in failedIndex, and every error is rethrown.
            if (e.code() == ErrorCode::DuplicateKey)
                failedIndex = ix.name;
            throw;
        }
        rebuilt.indexes.push_back(ix);
    }

    // The old table's last handed-out key is read here, before its table is dropped, and set on
    // the renamed table afterwards.
    std::int64_t keySeq = 0;
    {
        auto q = c.use(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"));
        q.bindText(1, old.name);
        if (q.step())
            keySeq = q.int64(0);
    }
    // The old table's indexes go first, each on its own, so that no single statement frees all
    // of the old rows' pages at once (with a look between them when a watch asks for one).
    for (const IndexInfo& ix : old.indexes) {
        c.lookBetweenStatements();
        c.exec(QStringLiteral("DROP INDEX %1").arg(quoteIdentifier(ix.sqlName())));
    }
    c.lookBetweenStatements();
    c.exec(QStringLiteral("DROP TABLE %1").arg(quoteIdentifier(old.name)));
    c.lookBetweenStatements();
    // The rebuilt table takes the old name, and the catalogue table row keeps its id.
    c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
               .arg(quoteIdentifier(spare), quoteIdentifier(old.name)));
    {
        // Keys handed out before stay handed out, whatever rows remain.
        auto q = c.use(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = "
                                      "?1"));
        q.bindText(1, old.name);
        q.bindInt64(2, keySeq);
        q.run();
        // With the old table at 500 and the copied keys reaching 480, seq ends at 500. When no
        // rows were copied there is no row to update, so one is inserted.
        if (c.changes() == 0) {
            auto insert = c.use(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) "
                                               "VALUES(?1, ?2)"));
            insert.bindText(1, old.name);
            insert.bindInt64(2, keySeq);
            insert.run();
        }
    }
    {
        // Last, the old field's catalogue row is replaced by the replacement's, under the same
        // table id.
        auto q =
            c.use(QStringLiteral("DELETE FROM MSysQvFields WHERE table_id = ?1 AND name = ?2"));
        q.bindInt64(1, old.id);
        q.bindText(2, oldColumn);
        q.run();
    }
    insertFieldRow(c, old.id, replacement);
    sp.release();
}

// Loads the table and makes the index inside a savepoint of its own, with all of createIndexIn's
// checks.
void createIndex(Connection& c, const QString& tableName, const IndexInfo& index) {
    c.lookBetweenStatements();
    Savepoint sp(c);
    const TableInfo table = requireTable(c, tableName);
    createIndexIn(c, table, index);
    sp.release();
}

// Drops the SQLite index, then its key rows and its catalogue row. A name that no index of the
// table has, compared case-insensitively, is ItemNotFound.
void dropIndex(Connection& c, const QString& tableName, const QString& indexName) {
    c.lookBetweenStatements();
    Savepoint sp(c);
    const TableInfo table = requireTable(c, tableName);
    const int at = table.indexIndex(indexName);
    if (at < 0)
        throw DbError(ErrorCode::ItemNotFound,
                      QStringLiteral("Item not found in this collection: index '%1' of table '%2'.")
                          .arg(indexName, table.name));
    const IndexInfo& ix = table.indexes[at];
    c.exec(QStringLiteral("DROP INDEX %1").arg(quoteIdentifier(ix.sqlName())));
    for (const char* sql : {"DELETE FROM MSysQvIndexFields WHERE index_id = ?1",
                            "DELETE FROM MSysQvIndexes WHERE id = ?1"}) {
        auto q = c.use(QString::fromLatin1(sql));
        q.bindInt64(1, ix.id);
        q.run();
    }
    sp.release();
}

namespace {

// Writes one number into one catalogue column of a field's row after checking that the table and
// field exist. The row is matched by a NOCASE name, so the caller's spelling may differ in case.
void setFieldColumn(Connection& c, const QString& tableName, const QString& fieldName,
                    const QString& column, std::int64_t value) {
    Savepoint sp(c);
    const TableInfo table = requireTable(c, tableName);
    if (table.fieldIndex(fieldName) < 0)
        throw DbError(ErrorCode::ItemNotFound,
                      QStringLiteral("Item not found in this collection: field '%1' of table '%2'.")
                          .arg(fieldName, table.name));
    // `column` is one of our own catalogue column names, never outside text.
    auto q =
        c.use(QStringLiteral("UPDATE MSysQvFields SET %1 = ?1 WHERE table_id = ?2 AND name = ?3")
                  .arg(column));
    q.bindInt64(1, value);
    q.bindInt64(2, table.id);
    q.bindText(3, fieldName);
    q.run();
    sp.release();
}

} // namespace

void setOrdinal(Connection& c, const QString& table, const QString& field, int ordinal) {
    // Ordinals are checked against the same range that readTable accepts, so a value stored here
    // reads back without being taken for damage.
    if (ordinal < -32768 || ordinal > 32767)
        throw DbError(
            ErrorCode::InvalidArgument,
            QStringLiteral("Invalid ordinal position %1 for field '%2'.").arg(ordinal).arg(field));
    setFieldColumn(c, table, field, QStringLiteral("ordinal"), ordinal);
}

// Stored as 1 or 0; only the catalogue flag changes.
void setAllowZeroLength(Connection& c, const QString& table, const QString& field, bool allow) {
    setFieldColumn(c, table, field, QStringLiteral("allow_zero_length"), allow ? 1 : 0);
}

// Stored as 1 or 0; the table's existing rows are not looked at.
void setRequired(Connection& c, const QString& table, const QString& field, bool required) {
    setFieldColumn(c, table, field, QStringLiteral("required"), required ? 1 : 0);
}

} // namespace catalogue
} // namespace filedb::detail
