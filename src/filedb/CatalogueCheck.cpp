// A table's catalogue rows checked against what SQLite itself holds for the table.
//
// The file may have been changed by any SQLite tool. Everything the layer later does with a
// table (key columns, statements, field positions in a record buffer) is built from its
// catalogue rows, so a definition is used only once its rows and the SQLite schema agree.
// Columns and indexes that another tool added without catalogue rows are refused, not adopted:
// the layer cannot know their size, required flag or key meaning, and guessing would let a
// later write or seek use them wrongly.
#include "Catalogue.h"
#include "DbError.h"
#include "Sqlite.h"

#include <QSet>

namespace filedb::detail::catalogue {

namespace {

[[noreturn]] void mismatch(const Connection& c, const QString& table, const QString& what) {
    throw DbError(
        ErrorCode::Corrupt,
        QStringLiteral("The definition of table '%1' in file '%2' does not match the file: %3.")
            .arg(table, c.path(), what));
}

struct Column {
    QString name;
    QString type; // declared type, upper case, without collation
    bool key = false;
};

// The pragmas below name the schema "main": without it they look at every file attached to the
// connection and lock each for as long as the read lasts.
std::vector<Column> columnsOf(Connection& c, const QString& table) {
    std::vector<Column> columns;
    auto q =
        c.use(QStringLiteral("SELECT name, upper(type), pk FROM pragma_table_xinfo(?1, 'main')"));
    q.bindText(1, table);
    while (q.step())
        columns.push_back({q.text(0), q.text(1), q.int64(2) != 0});
    return columns;
}

void checkFields(Connection& c, const TableInfo& t) {
    const std::vector<Column> columns = columnsOf(c, t.name);
    if (columns.empty())
        mismatch(c, t.name, QStringLiteral("the file holds no such table"));
    bool rowKey = false;
    QSet<QString> named;
    for (const FieldInfo& f : t.fields) {
        if (named.contains(f.name.toLower()))
            mismatch(c, t.name, QStringLiteral("field '%1' is listed twice").arg(f.name));
        named.insert(f.name.toLower());
        const bool sizeOk = f.type == DataType::Text ? f.size >= 1 && f.size <= kMaxTextSize
                                                     : f.size == reportedSize(f.type, 0);
        if (!sizeOk)
            mismatch(c, t.name,
                     QStringLiteral("field '%1' has the size %2, which a %3 field cannot have")
                         .arg(f.name)
                         .arg(f.size)
                         .arg(dataTypeName(f.type)));
    }
    for (const Column& column : columns) {
        if (column.name == QLatin1String(kRowKeyColumn)) {
            rowKey = column.key && column.type == QLatin1String("INTEGER");
            continue;
        }
        const int at = t.fieldIndex(column.name);
        if (at < 0)
            mismatch(c, t.name,
                     QStringLiteral("column '%1' was made by another program and has no field "
                                    "definition; remove it or recreate the table")
                         .arg(column.name));
        const FieldInfo& f = t.fields[at];
        // The pragma gives the declared type without its collation.
        if (column.type != declaredType(f.type).section(u' ', 0, 0))
            mismatch(c, t.name,
                     QStringLiteral("field '%1' is listed as %2 but its column holds %3")
                         .arg(f.name, dataTypeName(f.type), column.type));
    }
    if (!rowKey)
        mismatch(c, t.name, QStringLiteral("the row key column is missing"));
    if (columns.size() != t.fields.size() + 1) {
        for (const FieldInfo& f : t.fields) {
            const bool present =
                std::any_of(columns.begin(), columns.end(), [&](const Column& column) {
                    return column.name.compare(f.name, Qt::CaseInsensitive) == 0;
                });
            if (!present)
                mismatch(c, t.name, QStringLiteral("field '%1' has no column").arg(f.name));
        }
    }
}

struct SqliteIndex {
    QString name;
    bool unique = false;
};

void checkIndexes(Connection& c, const TableInfo& t) {
    std::vector<SqliteIndex> inFile;
    {
        auto q =
            c.use(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?1, 'main')"));
        q.bindText(1, t.name);
        while (q.step())
            inFile.push_back({q.text(0), q.int64(1) != 0});
    }
    int primaries = 0;
    QSet<QString> ours;
    for (const IndexInfo& ix : t.indexes) {
        primaries += ix.primary ? 1 : 0;
        if (ix.fields.isEmpty())
            mismatch(c, t.name, QStringLiteral("index '%1' has no key fields").arg(ix.name));
        for (const QString& field : ix.fields) {
            if (t.fieldIndex(field) < 0)
                mismatch(
                    c, t.name,
                    QStringLiteral("index '%1' names field '%2', which the table does not have")
                        .arg(ix.name, field));
        }
        const auto found = std::find_if(inFile.begin(), inFile.end(), [&](const SqliteIndex& s) {
            return s.name == ix.sqlName();
        });
        if (found == inFile.end())
            mismatch(c, t.name, QStringLiteral("index '%1' is missing from the file").arg(ix.name));
        if (found->unique != (ix.unique || ix.primary))
            mismatch(
                c, t.name,
                QStringLiteral("index '%1' is listed as %2 but the file's index is %3")
                    .arg(ix.name,
                         ix.unique || ix.primary ? QStringLiteral("unique")
                                                 : QStringLiteral("not unique"),
                         found->unique ? QStringLiteral("unique") : QStringLiteral("not unique")));
        QStringList keyColumns;
        auto q =
            c.use(QStringLiteral("SELECT name FROM pragma_index_info(?1, 'main') ORDER BY seqno"));
        q.bindText(1, ix.sqlName());
        while (q.step())
            keyColumns << q.text(0);
        bool same = keyColumns.size() == ix.fields.size();
        for (int i = 0; same && i < keyColumns.size(); ++i)
            same = keyColumns[i].compare(ix.fields[i], Qt::CaseInsensitive) == 0;
        if (!same)
            mismatch(c, t.name,
                     QStringLiteral("index '%1' lists the keys (%2) but the file's index has (%3)")
                         .arg(ix.name, ix.fields.join(QStringLiteral(", ")),
                              keyColumns.join(QStringLiteral(", "))));
        ours.insert(ix.sqlName());
    }
    if (primaries > 1)
        mismatch(c, t.name, QStringLiteral("it lists %1 primary keys").arg(primaries));
    for (const SqliteIndex& s : inFile) {
        if (!ours.contains(s.name))
            mismatch(c, t.name,
                     QStringLiteral("index '%1' was made by another program and has no index "
                                    "definition; remove it or recreate it through the program")
                         .arg(s.name));
    }
}

} // namespace

void checkAgainstFile(Connection& c, const TableInfo& table) {
    checkFields(c, table);
    checkIndexes(c, table);
}

void refuseForeignTable(Connection& c, const QString& name) {
    auto q = c.use(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE "
        "AND name NOT LIKE 'MSysQv%' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'"));
    q.bindText(1, name);
    if (q.step())
        throw DbError(
            ErrorCode::Corrupt,
            QStringLiteral("Table '%1' in file '%2' was made by another program and has no table "
                           "definition; it cannot be opened.")
                .arg(q.text(0), c.path()));
}

} // namespace filedb::detail::catalogue
