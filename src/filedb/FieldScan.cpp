// Database::scanFields: a read of chosen fields of a whole table, one statement over the rows.
#include "DbError.h"
#include "State.h"
#include "StoredValue.h"
#include "Workspace.h"

namespace filedb {

void Database::scanFields(const QString& tableName, const QStringList& fields,
                          const std::function<void(const FieldsRow& row)>& row) const {
    // A closed or never-opened handle has no state, so the call is refused before any connection
    // is touched.
    if (!state_)
        throw DbError(ErrorCode::ObjectClosed,
                      QStringLiteral("Object invalid or no longer set: the database is not open."));
    detail::Connection& c = state_->live();
    const detail::TableInfo table = state_->catalogue.requireTable(c, tableName);
    std::vector<DataType> types;
    QStringList columns;
    // Every name is resolved before the query runs, so an unknown field fails before any row is
    // read; columns follow the caller's order and quote the table's stored spelling, e.g. fields
    // {B, A} give SELECT "B", "A".
    for (const QString& name : fields) {
        const int at = table.fieldIndex(name);
        if (at < 0)
            throw DbError(
                ErrorCode::ItemNotFound,
                QStringLiteral("Item '%1' not found in table '%2'.").arg(name, table.name));
        types.push_back(table.fields[at].type);
        columns << detail::quoteIdentifier(table.fields[at].name);
    }
    auto q =
        c.use(QStringLiteral("SELECT %1 FROM %2")
                  .arg(columns.join(QStringLiteral(", ")), detail::quoteIdentifier(table.name)));
    // One vector is reused for every row, and the next row overwrites it, so the callback must
    // copy any values it keeps.
    FieldsRow values(fields.size());
    // There is no ORDER BY, so rows arrive in whatever order SQLite returns them.
    while (q.step()) {
        for (std::size_t i = 0; i < types.size(); ++i)
            values[i] = detail::storedValue(q.datum(static_cast<int>(i)), types[i]);
        row(values);
    }
}

} // namespace filedb
