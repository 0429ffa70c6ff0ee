// SQL text run on an open database's own connection, for the work the layer has no call of its
// own for (rows written by set statements, a count, an attach): statements are prepared once per
// text and cached, identifiers reach the text only through quoteIdentifier, values only through
// bindings. Whoever writes rows this way tells the layer (noteSqlWrites), so that recordsets on
// the database read their tables afresh.
#pragma once

#include "Workspace.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace filedb {

namespace detail {
class StatementUse;
}

// "name" with inner quotes doubled: the form every identifier takes in SQL text.
QString quoteIdentifier(const QString& name);

// The column that keys every row in the order it was stored, as SQL names it: rows ordered by it
// come in the order a recordset without an index visits them.
QString rowKeySql();

// One use of a prepared statement: bind, step, read columns. The statement is reset when the use
// ends, so that it holds no lock between two calls of the layer.
class SqlStatement {
public:
    // ObjectClosed when the database is closed; the SQLite error when `sql` does not prepare.
    SqlStatement(const Database& db, const QString& sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    void bindInt64(int index, std::int64_t value);
    void bindText(int index, const QString& value);

    // Steps once; true when a row is available.
    bool step();
    // Steps until done; for statements that return no rows.
    void run();

    std::int64_t int64(int column) const;

private:
    friend void replaceField(const Database&, const QString&, const QString&, DataType, int, bool,
                             const QString&, const std::function<void(SqlStatement&)>&,
                             const std::function<void()>&, QString&);
    // A use the layer itself holds, lent for binding.
    explicit SqlStatement(detail::StatementUse& lent);

    std::unique_ptr<detail::StatementUse> owned_;
    detail::StatementUse& use_;
};

// Rows were written through SQL on the database's connection: recordsets on it read their tables
// afresh at their next read.
void noteSqlWrites(const Database& db);

} // namespace filedb
